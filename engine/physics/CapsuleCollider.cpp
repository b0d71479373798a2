/*
 * Intersects rays with a capsule in world space. WorldShape reduces the transformed collider to a
 * segment and a radius; Intersect then tests the cylinder around that segment and a sphere at each
 * end, and keeps the nearest entry.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Errors.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

float Dot(Vector3 a, Vector3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Distance to where the ray enters the sphere, or a negative value.
float EnterSphere(Vector3 origin, Vector3 dir, Vector3 centre, float r)
{
    const Vector3 oc = origin - centre;
    const float b = Dot(oc, dir);
    const float c = Dot(oc, oc) - r * r;
    // A quarter of the quadratic's discriminant, with the leading coefficient taken as 1, so dir
    // must have unit length. Below zero the line misses the sphere.
    const float h = b * b - c;
    if (h < 0.0f) {
        return -1.0f;
    }
    return -b - std::sqrt(h);
}

float DistanceToSegment(Vector3 p, Vector3 a, Vector3 b)
{
    const Vector3 ab = b - a;
    const float len2 = Dot(ab, ab);
    // Clamping keeps the nearest point between the ends; a zero-length segment, as in a capsule
    // shrunk to a sphere, is treated as the point a.
    const float t = len2 > 0.0f ? std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).Magnitude();
}

} // namespace

void CapsuleCollider::SetDirection(int axis)
{
    if (axis < 0 || axis > 2) {
        throw ArgumentOutOfRangeError("CapsuleCollider: direction " + std::to_string(axis) + " is not 0, 1 or 2");
    }
    m_Direction = axis;
}

void CapsuleCollider::WorldShape(Vector3& a, Vector3& b, float& radius) const
{
    const Transform& t = GetTransform();
    const Vector3 s = t.LossyScale();
    const float scales[3] = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    // The constructor stores its direction unchecked, so this keeps the index within scales.
    const int axis = std::clamp(m_Direction, 0, 2);
    const float axisScale = scales[axis];
    const float otherScale = std::max(scales[(axis + 1) % 3], scales[(axis + 2) % 3]);
    radius = m_Radius * otherScale;
    // Half the distance between the cap centres: height 2 and radius 0.5 at scale 1 give 1 - 0.5 =
    // 0.5. The floor at 0 leaves a sphere when the caps would overlap.
    const float half = std::max(0.0f, m_Height * axisScale * 0.5f - radius);
    const Vector3 localAxis = axis == 0 ? Vector3{1, 0, 0} : (axis == 1 ? Vector3{0, 1, 0} : Vector3{0, 0, 1});
    const Vector3 dir = t.TransformDirection(localAxis);
    const Vector3 centre = t.TransformPoint(m_Center);
    a = centre - dir * half;
    b = centre + dir * half;
}

std::optional<float> CapsuleCollider::Intersect(const Ray& ray, float maxDistance) const
{
    Vector3 pa, pb;
    float r = 0.0f;
    WorldShape(pa, pb, r);
    // Rejects origins inside the capsule up front, since the entry distances below assume an
    // outside start.
    if (r <= 0.0f || DistanceToSegment(ray.origin, pa, pb) < r) {
        return std::nullopt;
    }
    const Vector3 rd = ray.direction;
    // With the origin outside, the first part (cylinder body or cap sphere)
    // the ray enters is where it enters the capsule.
    float best = -1.0f;
    auto consider = [&](float t) {
        if (t >= 0.0f && (best < 0.0f || t < best)) {
            best = t;
        }
    };
    const Vector3 ba = pb - pa;
    const Vector3 oa = ray.origin - pa;
    const float baba = Dot(ba, ba);
    const float bard = Dot(ba, rd);
    const float a = baba - bard * bard;
    // a nears zero when the ray runs along the axis, and baba is zero for a sphere. The division
    // by a is then skipped and the caps alone decide.
    if (baba > 1e-12f && a > 1e-9f * baba) {
        const float baoa = Dot(ba, oa);
        const float b = baba * Dot(rd, oa) - baoa * bard;
        const float c = baba * Dot(oa, oa) - baoa * baoa - r * r * baba;
        const float h = b * b - a * c;
        if (h >= 0.0f) {
            const float t = (-b - std::sqrt(h)) / a;
            const float y = baoa + t * bard;
            // y is the hit's position along the axis scaled by baba, so 0 is at pa and baba at pb.
            // Hits beyond either end belong to the infinite cylinder, not the capsule.
            if (y > 0.0f && y < baba) {
                consider(t);
            }
        }
    }
    consider(EnterSphere(ray.origin, rd, pa, r));
    consider(EnterSphere(ray.origin, rd, pb, r));
    if (best < 0.0f || best > maxDistance) {
        return std::nullopt;
    }
    return best;
}

} // namespace engine
