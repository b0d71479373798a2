/*
 * Runs a ray against the enabled colliders, filtered by layer. Raycast is the first entry of
 * RaycastAll, so both share one ordering, and it costs a full pass over the list.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask)
{
    std::vector<RaycastHit> hits;
    // NaN needs its own test: comparisons with it are false, so it would pass the colliders'
    // distance limits.
    if (std::isnan(maxDistance) || maxDistance < 0.0f) {
        return hits;
    }
    for (Collider* c : Collider::Enabled()) {
        if (!mask.Contains(c->GetGameObject().Layer())) {
            continue;
        }
        if (const auto t = c->Intersect(ray, maxDistance)) {
            hits.push_back(RaycastHit{c, ray.GetPoint(*t), *t});
        }
    }
    // The sort must be stable, as it keeps equally distant hits in the enable order they were
    // collected in.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, LayerMask mask)
{
    auto hits = RaycastAll(ray, maxDistance, mask);
    if (hits.empty()) {
        return std::nullopt;
    }
    return hits.front();
}

} // namespace engine
