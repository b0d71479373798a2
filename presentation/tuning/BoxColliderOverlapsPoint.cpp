/*
 * Tests the point in the collider's local space, so a turned or scaled box needs only plain
 * per-axis comparisons; with centre 0 and size 2, local x 0.9 passes and 1 fails.
 */
#include "presentation/tuning/BoxColliderOverlapsPoint.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Transform.h"

namespace pres {

bool BoxColliderOverlapsPoint::OverlapsPoint(const engine::BoxCollider& col, engine::Vector3 point)
{
    const engine::Vector3 local = col.GetTransform().InverseTransformPoint(point);
    const engine::Vector3 c = col.Center();
    const engine::Vector3 half = col.Size() * 0.5f;
    return local.x > c.x - half.x && local.x < c.x + half.x && local.y > c.y - half.y && local.y < c.y + half.y &&
           local.z > c.z - half.z && local.z < c.z + half.z;
}

} // namespace pres
