#pragma once

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "simulation/Enums.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {
class Font;
class TextMesh;
} // namespace engine

namespace pres {

class TownObject;
class UnitObject;

// Lays out the battlefield's count labels once per frame, after the battle
// has moved: it scales every town and group label (and a town's emblem) up to
// the smallest readable size on this screen (ReadableSize) and keeps labels
// from lying on each other. Town labels stay at their anchors (moved outwards
// by what they grew); a group label that would overlap a label of its own
// side's group is folded into it (the larger group shows the sum, the other
// none), and one that would overlap any other label moves up, or below,
// to the first free place. Reads the views of the scene pool and the town
// view list; it owns nothing and never changes the model. One per battle
// scene, made with the battlefield views.
class CountLabelLayout : public engine::Component {
public:
    // Digit height per line height of the label font, a little under what
    // DejaVu Sans Bold draws (20 rows of "0" on its 33-row line at 28 px), so
    // labels come out at least as large as asked.
    static constexpr float DIGIT_HEIGHT_PER_LINE = 0.6f;
    // A town's emblem: its size and its gap to the number, per line height.
    static constexpr float EMBLEM_PER_LINE = 0.9f;
    static constexpr float EMBLEM_GAP_PER_LINE = 0.1f;

    // The display's pixels per millimetre; negative asks SDL (tests set it).
    float pixelsPerMillimetre = -1.0f;

    // Places every label now (also run after each battle step).
    void Layout();

    // The scale applied to town and to group labels in the last layout.
    float TownLabelScale() const { return townScale; }
    float UnitLabelScale() const { return unitScale; }
    // The digit height in output pixels that the last layout aimed at.
    float MinNumberPixels() const { return minNumberPixels; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Box {
        float x0 = 0.0f;
        float y0 = 0.0f;
        float x1 = 0.0f;
        float y1 = 0.0f;
        bool Overlaps(const Box& other) const
        {
            return x0 < other.x1 && other.x0 < x1 && y0 < other.y1 && other.y0 < y1;
        }
        Box Moved(float dy) const { return {x0, y0 + dy, x1, y1 + dy}; }
    };
    struct Group {
        UnitObject* view = nullptr;
        engine::TextMesh* label = nullptr;
        sim::ERace owner = sim::ERace::Neutral;
        std::int32_t id = 0;
        std::int32_t count = 0;
        std::int32_t total = 0;
        engine::Vector3 centre;
        Box box;
        std::size_t leader = 0;
    };

    // World width of `digits` characters of a label `lineHeight` high.
    float TextWidth(std::size_t digits, float lineHeight) const;
    float ScaleFor(float lineHeight, float pixelsPerUnit) const;
    void PlaceTown(TownObject& view, float pixelsPerUnit);
    void CollectGroups(float pixelsPerUnit);
    void FoldGroups();
    void PlaceGroups();
    std::size_t Leader(std::size_t index);

    engine::Subscription afterLateUpdate;
    const engine::Font* font = nullptr;
    float digitAdvance = 0.0f;
    float fontLine = 0.0f;
    float townScale = 1.0f;
    float unitScale = 1.0f;
    float minNumberPixels = 0.0f;
    // The authored offset of each group label from its group, by label.
    std::unordered_map<engine::TextMesh*, engine::Vector3> groupLabelOffsets;
    // Kept between frames so that a layout allocates nothing once warm.
    std::vector<Box> placed;
    std::vector<Group> groups;
    std::vector<std::size_t> order;
};

} // namespace pres
