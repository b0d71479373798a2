#pragma once

#include "simulation/Enums.h"
#include "simulation/Town.h"

namespace sim {

struct DungeonConfig;

// A Beast site that releases a beast of its type. Saved like a town plus its
// type; loading forces the owner to Beast whatever the file says, and its
// TownType stays Town. Owned by the map's dungeon list.
class Dungeon : public Town {
public:
    Dungeon() = default;
    // The editor's new dungeon of `config`'s kind.
    Dungeon(const DungeonConfig& config, ERace newOwner);

    // Saved after the town fields.
    EDungeonType type = EDungeonType::Tornado;

    EDungeonType Type() const { return type; }

    // Also registers the send tick and releases the beast.
    void InitFromSave() override;
    void InitFromSaveInEditor() override;
    void GetNewConfig() override;
    void SetStateAfterCaptured() override;
};

} // namespace sim
