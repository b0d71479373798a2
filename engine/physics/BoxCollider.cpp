/*
 * Intersects rays with a box that may be rotated and scaled, and computes its world bounds.
 * Intersect moves the ray into local space, where the box is axis-aligned, and clips it against
 * the three pairs of faces. The bounds go the other way, taking the box's corners to world space.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

std::optional<float> BoxCollider::Intersect(const Ray& ray, float maxDistance) const
{
    const Transform& t = GetTransform();
    // The ray in the box's local space; an affine map keeps the ray parameter,
    // so distances found there are world distances along the unit direction.
    const Vector3 o = t.InverseTransformPoint(ray.origin);
    // Transforming a second point keeps d unnormalised, which preserves distances. With scale 2, a
    // unit box at the origin and a ray from x = -5 along +x, the local start is -2.5 and d is 0.5,
    // so the face at -0.5 gives (-0.5 + 2.5) / 0.5 = 4, the world distance.
    const Vector3 far = t.InverseTransformPoint(ray.origin + ray.direction);
    const Vector3 d = far - o;
    const Vector3 lo = m_Center - m_Size * 0.5f;
    const Vector3 hi = m_Center + m_Size * 0.5f;
    const float os[3] = {o.x, o.y, o.z};
    const float ds[3] = {d.x, d.y, d.z};
    const float los[3] = {lo.x, lo.y, lo.z};
    const float his[3] = {hi.x, hi.y, hi.z};
    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces, where dividing would give infinities or NaN. The ray
        // misses unless it starts between them; otherwise this axis sets no limit.
        if (std::fabs(ds[i]) < 1e-12f) {
            if (os[i] < los[i] || os[i] > his[i]) {
                return std::nullopt;
            }
            continue;
        }
        float a = (los[i] - os[i]) / ds[i];
        float b = (his[i] - os[i]) / ds[i];
        // A ray running towards negative coordinates meets the high face first.
        if (a > b) {
            std::swap(a, b);
        }
        tEnter = std::max(tEnter, a);
        tExit = std::min(tExit, b);
    }
    // The first test means the three intervals share no point. A negative tEnter means the ray
    // starts inside or the box lies behind it.
    if (tEnter > tExit || tEnter < 0.0f || tEnter > maxDistance) {
        return std::nullopt;
    }
    return tEnter;
}

Vector3 BoxCollider::BoundsMin() const
{
    const Transform& t = GetTransform();
    Vector3 lo{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
               std::numeric_limits<float>::infinity()};
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the corner: i = 5 is +x, -y, +z.
        const Vector3 corner{m_Center.x + m_Size.x * ((i & 1) ? 0.5f : -0.5f),
                             m_Center.y + m_Size.y * ((i & 2) ? 0.5f : -0.5f),
                             m_Center.z + m_Size.z * ((i & 4) ? 0.5f : -0.5f)};
        const Vector3 w = t.TransformPoint(corner);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
    }
    return lo;
}

Vector3 BoxCollider::BoundsMax() const
{
    const Transform& t = GetTransform();
    // Starts at minus infinity so that the first corner replaces every component.
    Vector3 hi{-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
               -std::numeric_limits<float>::infinity()};
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner{m_Center.x + m_Size.x * ((i & 1) ? 0.5f : -0.5f),
                             m_Center.y + m_Size.y * ((i & 2) ? 0.5f : -0.5f),
                             m_Center.z + m_Size.z * ((i & 4) ? 0.5f : -0.5f)};
        const Vector3 w = t.TransformPoint(corner);
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
    }
    return hi;
}

} // namespace engine
