#pragma once

#include "engine/core/MathTypes.h"
#include "simulation/Town.h"

#include <cstdint>

namespace sim {

// A site that narrows the road between its first two attached towns: at most
// MAX_SEND_SOLDIERS leave per send along that road. Saved with the town fields
// plus three placement values the editor writes and the game does not read;
// loading forces the owner to Neutral. Owned by the map's narrow-passage list.
class NarrowPassage : public Town {
public:
    static constexpr std::int32_t MAX_SEND_SOLDIERS = 5;

    NarrowPassage() = default;
    // The editor's new passage: a town of `config` with the passage's kind.
    NarrowPassage(const TownLevelConfig& config, ERace newOwner);

    // Saved after the town fields, in this order.
    engine::Vector2 perpendicularVector;
    std::int32_t orientation = 0;
    float angleOffset = 0.0f;

    void InitFromSave() override;
    void InitFromSaveInEditor() override;
    // The same passage configuration again, without OnConfigChange.
    void GetNewConfig() override;

    // Tells the first two attached towns that the road between them runs
    // through this passage. Fewer than two attached towns fails with
    // IndexOutOfRangeError and changes nothing.
    void SetNarrowPassage();
};

} // namespace sim
