/*
 * Turns an object's height on the map into a depth and a size, and keeps both current. Update
 * drives it: an object not yet set up, or a screen height unlike the shared one, goes through
 * Init, and a moved object goes straight to SetPosition. Both paths end in PlacementAt, which
 * holds the formula.
 */
#include "presentation/scenery/SceneryZPlacer.h"

#include "engine/app/Screen.h"
#include "engine/core/ClassWide.h"
#include "engine/scene/Transform.h"
#include "simulation/Configs.h"

namespace pres {

namespace {

int& SharedScreenHeight()
{
    static int height = 0;
    return height;
}

const bool registered = engine::ClassWide::Register("SceneryZPlacer", [] { SharedScreenHeight() = 0; });

// How far an object may drift from its last placement before it is placed
// again (the editor moves pieces; a resting one is never touched).
constexpr float MOVE_TOLERANCE = 0.01f;

} // namespace

// The field counts as one unit taller at each end. With a half height of 9, y = -10 gives t = 0 (z
// 1, scale 1), y = 0 gives z 2 and scale 0.9, and y = 10 gives z 3 and scale 0.8.
SceneryZPlacer::Placement SceneryZPlacer::PlacementAt(float y, float mapHalfHeight)
{
    const float t = (y + (mapHalfHeight + 1.0f)) / ((mapHalfHeight + 1.0f) * 2.0f);
    return {engine::Lerp(1.0f, 3.0f, t), engine::Lerp(1.0f, 0.8f, t)};
}

int SceneryZPlacer::ScreenHeight()
{
    return SharedScreenHeight();
}

void SceneryZPlacer::Init(bool multiplyScale)
{
    savedTransform = GetTransform().Position();
    SharedScreenHeight() = engine::Screen::Height();
    SetPosition(multiplyScale);
    inited = true;
}

void SceneryZPlacer::SetPosition(bool multiplyScale)
{
    engine::Transform& transform = GetTransform();
    engine::Vector3 position = transform.Position();
    const Placement placement = PlacementAt(position.y, sim::Configs::MapSize().Value().y);
    position.z = placement.z;
    transform.SetPosition(position);
    // Multiplying compounds when repeated, which is why Update passes false.
    if (multiplyScale) {
        transform.SetLocalScale(transform.LocalScale() * placement.scale);
    } else {
        transform.SetLocalScale({placement.scale, placement.scale, placement.scale});
    }
    savedTransform = position;
}

void SceneryZPlacer::Update()
{
    if (!inited || engine::Screen::Height() != SharedScreenHeight()) {
        Init(false);
    }
    const engine::Vector2 now = GetTransform().Position().XY();
    if ((now - savedTransform.XY()).Magnitude() > MOVE_TOLERANCE) {
        SetPosition(false);
    }
}

} // namespace pres
