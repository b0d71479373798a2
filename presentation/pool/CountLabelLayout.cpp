/*
 * Keeps the soldier counts of towns and groups legible at the current zoom and screen size. After
 * each late update, Layout works out how many pixels a world unit covers, places the town labels,
 * then collects, folds and places the group labels. The order matters: `placed` gathers the boxes
 * already taken, so towns, which go first, do not give way, while groups dodge them and one
 * another. The last three steps share `groups`, whose entries refer to each other by index, so it
 * must not be reordered once folding starts.
 */
#include "presentation/pool/CountLabelLayout.h"

#include "engine/app/Screen.h"
#include "engine/camera/Camera.h"
#include "engine/render/Font.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/rendering/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "presentation/ArtCatalogue.h"
#include "presentation/pool/Pool.h"
#include "presentation/pool/ReadableSize.h"
#include "presentation/town/TownObject.h"
#include "presentation/town/TownObjectRuntimeRepository.h"
#include "presentation/unit/UnitObject.h"
#include "simulation/Town.h"
#include "simulation/Unit.h"

#include <algorithm>
#include <string>

namespace pres {

namespace {

// The part of a line that a label's box covers: the digits and their outline.
constexpr float BOX_HEIGHT_PER_LINE = 0.8f;
// Without a font (tests without pictures): a digit's width per line height.
constexpr float DIGIT_WIDTH_PER_LINE = 0.55f;
// Steps, in box heights, that a group label tries in turn to find a free place.
constexpr float GROUP_STEPS[] = {0.0f, 1.0f, 2.0f, -1.0f, 3.0f, -2.0f};

// Counts the characters of the decimal form, so 120 gives 3. A minus sign would count too, but the
// caller passes only counts above zero.
std::size_t Digits(std::int32_t value)
{
    return std::to_string(value).size();
}

} // namespace

// The callback captures this component, so the subscription must not outlive it; OnDestroy ends
// it.
void CountLabelLayout::Awake()
{
    afterLateUpdate = engine::Subscribe(GetScene().OnAfterLateUpdate(), [this] { Layout(); });
}

void CountLabelLayout::OnDestroy()
{
    afterLateUpdate.Reset();
}

float CountLabelLayout::TextWidth(std::size_t digits, float lineHeight) const
{
    if (digitAdvance > 0.0f && fontLine > 0.0f) {
        return static_cast<float>(digits) * digitAdvance / fontLine * lineHeight;
    }
    return static_cast<float>(digits) * DIGIT_WIDTH_PER_LINE * lineHeight;
}

float CountLabelLayout::ScaleFor(float lineHeight, float pixelsPerUnit) const
{
    const float digitPixels = DIGIT_HEIGHT_PER_LINE * lineHeight * pixelsPerUnit;
    return digitPixels > 0.0f ? std::max(1.0f, minNumberPixels / digitPixels) : 1.0f;
}

void CountLabelLayout::Layout()
{
    const engine::Camera* camera = engine::Camera::Main();
    const float screenHeight = static_cast<float>(engine::Screen::Height());
    if (camera == nullptr || camera->OrthographicSize() <= 0.0f || screenHeight <= 0.0f) {
        return;
    }
    // Asked for again on each layout until the catalogue has a font, then measured once. The line
    // height is kept at 1 or more because TextWidth divides by it.
    if (font == nullptr) {
        font = ArtCatalogue::Instance().LabelFont();
        if (font != nullptr) {
            digitAdvance = static_cast<float>(font->Measure("0").x);
            fontLine = static_cast<float>(std::max(font->LineHeight(), 1));
        }
    }
    // The orthographic size is half the visible height, so a screen of 720 pixels at size 9 gives
    // 720 / 18 = 40 pixels per unit.
    const float pixelsPerUnit = screenHeight / (2.0f * camera->OrthographicSize());
    const float perMillimetre = pixelsPerMillimetre >= 0.0f ? pixelsPerMillimetre : ReadableSize::PixelsPerMillimetre();
    const float shortSide = std::min(screenHeight, static_cast<float>(engine::Screen::Width()));
    minNumberPixels = ReadableSize::MinNumberPixels(shortSide, perMillimetre);

    placed.clear();
    if (auto* repository = TownObjectRuntimeRepository::InstanceIfAny()) {
        for (TownObject* view : repository->TownObjects()) {
            PlaceTown(*view, pixelsPerUnit);
        }
    }
    CollectGroups(pixelsPerUnit);
    FoldGroups();
    PlaceGroups();
}

// Works on the row of emblem and number as a whole: `at` is the row's centre until the shift near
// the end turns it into the number's centre.
void CountLabelLayout::PlaceTown(TownObject& view, float pixelsPerUnit)
{
    engine::TextMesh* label = view.UnitCountUiText();
    if (label == nullptr || view.Town() == nullptr || !view.GetGameObject().ActiveInHierarchy()) {
        return;
    }
    const float line = label->LineHeight();
    const float s = ScaleFor(line, pixelsPerUnit);
    townScale = s;
    engine::Transform& t = label->GetTransform();
    t.SetLocalScale({s, s, 1.0f});

    // The number and, left of it, the emblem, as one row centred on the anchor.
    const float textWidth = TextWidth(label->Text().size(), line);
    float rowWidth = textWidth;
    float textShift = 0.0f;
    engine::SpriteRenderer* emblem = view.UnitCountEmblem();
    if (emblem != nullptr && emblem->IsEnabled()) {
        const float size = EMBLEM_PER_LINE * line;
        const float gap = EMBLEM_GAP_PER_LINE * line;
        rowWidth += size + gap;
        // The number sits right of the row's centre by half of what the emblem adds. With a line
        // of 1 and a text width of 1.1, the row is 1.1 + 0.9 + 0.1 = 2.1 wide and the shift is
        // 0.5.
        textShift = (size + gap) * 0.5f;
        engine::Transform& e = emblem->GetTransform();
        // Measured from the number's centre in unscaled units; s is deliberately absent here,
        // unlike in the label's own position below.
        e.SetLocalPosition({-(textWidth * 0.5f + gap + size * 0.5f), 0.0f, 0.0f});
        const float spriteHeight = emblem->GetSprite().WorldSize().y;
        // A sprite without height keeps scale 1, which avoids a division by zero.
        const float k = spriteHeight > 0.0f ? size / spriteHeight : 1.0f;
        e.SetLocalScale({k, k, 1.0f});
    }

    // Grown labels move outwards from the town by what they grew, so they
    // never come over the building or the stars.
    engine::Vector3 at = view.LabelAnchor();
    // Half of the growth, so the edge facing the town stays where it was. At scale 1.5 and a line
    // of 1, the digits grow by 0.3 and the centre moves by 0.15; at scale 1 nothing moves.
    const float grownHalfHeight = (s - 1.0f) * line * DIGIT_HEIGHT_PER_LINE * 0.5f;
    const float grownHalfWidth = (s - 1.0f) * rowWidth * 0.5f;
    switch (view.Town()->TownUiPosition()) {
    case sim::ETownUIPosition::Top:
        at.y += grownHalfHeight;
        break;
    case sim::ETownUIPosition::Bottom:
        at.y -= grownHalfHeight;
        break;
    case sim::ETownUIPosition::Left:
        at.x -= grownHalfWidth;
        break;
    case sim::ETownUIPosition::Right:
        at.x += grownHalfWidth;
        break;
    }
    at.x += textShift * s;
    t.SetPosition(at);
    // A disabled label is still positioned, but it reserves no space that groups would have to
    // avoid.
    if (!label->IsEnabled()) {
        return;
    }
    const float halfWidth = rowWidth * s * 0.5f;
    const float halfHeight = BOX_HEIGHT_PER_LINE * line * s * 0.5f;
    // Takes the shift back out, so that the reserved box covers the emblem as well as the number.
    const float centreX = at.x - textShift * s;
    placed.push_back({centreX - halfWidth, at.y - halfHeight, centreX + halfWidth, at.y + halfHeight});
}

void CountLabelLayout::CollectGroups(float pixelsPerUnit)
{
    groups.clear();
    Pool* pool = Pool::InstanceIfAny();
    if (pool == nullptr) {
        return;
    }
    for (UnitObject* view : pool->UnitViews()) {
        engine::TextMesh* label = view->countText;
        const sim::Unit* unit = view->Unit();
        if (label == nullptr || unit == nullptr || !view->GetGameObject().ActiveInHierarchy()) {
            continue;
        }
        // try_emplace stores the offset only the first time a label is seen. PlaceGroups later
        // overwrites the label's position, so reading it afresh each frame would add the last
        // shift to the next one and the label would drift away.
        const auto offset = groupLabelOffsets.try_emplace(label, label->GetTransform().LocalPosition()).first->second;
        if (!view->CountWanted() || unit->SoldierCount() <= 0) {
            label->SetEnabled(false);
            continue;
        }
        const float line = label->LineHeight();
        const float s = ScaleFor(line, pixelsPerUnit);
        // PlaceGroups applies this one value to all group labels, which relies on their sharing a
        // line height.
        unitScale = s;
        const engine::Vector3 p = view->GetTransform().Position();
        Group g;
        g.view = view;
        g.label = label;
        g.owner = unit->Owner();
        g.id = unit->Id();
        g.count = unit->SoldierCount();
        g.total = g.count;
        // Raised by half of the digits' growth, so an enlarged number grows upwards and its lower
        // edge stays put.
        g.centre = {p.x + offset.x, p.y + offset.y + (s - 1.0f) * line * DIGIT_HEIGHT_PER_LINE * 0.5f, offset.z};
        const float halfWidth = TextWidth(Digits(g.count), line) * s * 0.5f;
        const float halfHeight = BOX_HEIGHT_PER_LINE * line * s * 0.5f;
        g.box = {g.centre.x - halfWidth, g.centre.y - halfHeight, g.centre.x + halfWidth, g.centre.y + halfHeight};
        g.leader = groups.size();
        groups.push_back(g);
    }
    // Older groups first: they keep their places from frame to frame.
    std::sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.id < b.id; });
    // Sorting moved the entries, so the indices given while collecting no longer fit. Each group
    // starts again as its own leader.
    for (std::size_t i = 0; i < groups.size(); ++i) {
        groups[i].leader = i;
    }
}

// Follows the links to the group that leads itself, shortening the path on the way. With 4 linked
// to 2 and 2 to 0, group 4 is relinked straight to 0, and 0 is returned.
std::size_t CountLabelLayout::Leader(std::size_t index)
{
    while (groups[index].leader != index) {
        groups[index].leader = groups[groups[index].leader].leader;
        index = groups[index].leader;
    }
    return index;
}

void CountLabelLayout::FoldGroups()
{
    // Groups of one side whose labels touch read as one number: the larger
    // group (the older on a tie) shows the sum.
    order.resize(groups.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::sort(order.begin(), order.end(),
              [this](std::size_t a, std::size_t b) { return groups[a].box.x0 < groups[b].box.x0; });
    for (std::size_t a = 0; a < order.size(); ++a) {
        const Group& first = groups[order[a]];
        // Boxes are sorted by left edge, so the scan can stop at the first one starting at or
        // beyond this right edge. If the first box spans 0 to 2, one starting at 1.5 is tested and
        // one at 2 ends the scan.
        for (std::size_t b = a + 1; b < order.size() && groups[order[b]].box.x0 < first.box.x1; ++b) {
            const Group& second = groups[order[b]];
            if (second.owner != first.owner || !second.box.Overlaps(first.box)) {
                continue;
            }
            const std::size_t ra = Leader(order[a]);
            const std::size_t rb = Leader(order[b]);
            // Both already belong to one number, perhaps through a third group; joining them again
            // would count their soldiers twice.
            if (ra == rb) {
                continue;
            }
            // Compares the leaders' own counts, not their sums. A leader of 7 showing 12 yields to
            // a group of 8, which then shows 20. A lower index means an older group, as the array
            // is sorted by id.
            const bool aLeads =
                groups[ra].count > groups[rb].count || (groups[ra].count == groups[rb].count && ra < rb);
            const std::size_t lead = aLeads ? ra : rb;
            const std::size_t folded = aLeads ? rb : ra;
            groups[folded].leader = lead;
            groups[lead].total += groups[folded].total;
        }
    }
}

// Runs in id order and reserves each chosen box at once, so later groups give way to earlier ones.
void CountLabelLayout::PlaceGroups()
{
    for (std::size_t i = 0; i < groups.size(); ++i) {
        Group& g = groups[i];
        if (Leader(i) != i) {
            g.label->SetEnabled(false);
            continue;
        }
        std::string text = std::to_string(g.total);
        if (g.total != g.count) {
            // The sum may be wider than the group's own number.
            const float halfWidth = TextWidth(text.size(), g.label->LineHeight()) * unitScale * 0.5f;
            g.box.x0 = g.centre.x - halfWidth;
            g.box.x1 = g.centre.x + halfWidth;
        }
        const float step = g.box.y1 - g.box.y0;
        // Stays 0 when every step is blocked, so the label then keeps its own place despite the
        // overlap. With a box 0.8 high, the shifts tried are 0, 0.8, 1.6, -0.8, 2.4 and -1.6.
        float chosen = 0.0f;
        for (const float k : GROUP_STEPS) {
            const Box candidate = g.box.Moved(k * step);
            const bool free = std::none_of(placed.begin(), placed.end(),
                                           [&candidate](const Box& other) { return candidate.Overlaps(other); });
            if (free) {
                chosen = k * step;
                break;
            }
        }
        placed.push_back(g.box.Moved(chosen));
        engine::Transform& t = g.label->GetTransform();
        t.SetLocalScale({unitScale, unitScale, 1.0f});
        // Only x and y come from the layout; the label keeps the depth it already has.
        t.SetPosition({g.centre.x, g.centre.y + chosen, t.Position().z});
        if (g.label->Text() != text) {
            g.label->SetText(std::move(text));
        }
        g.label->SetEnabled(true);
    }
}

} // namespace pres
