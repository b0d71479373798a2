/*
 * Compares and hashes segments without regard to direction: equality tries both pairings of end
 * points, and the hash uses only the length.
 */
#include "framework/Line.h"

#include <limits>

namespace fw {

Line::Line(engine::Vector2 pointA_, engine::Vector2 pointB_) : pointA(pointA_), pointB(pointB_) {}

float Line::Distance() const
{
    return engine::Vector2::Distance(pointA, pointB);
}

bool Line::Equals(const Line& x, const Line& y)
{
    return (x.pointA == y.pointA && x.pointB == y.pointB) || (x.pointA == y.pointB && x.pointB == y.pointA);
}

int Line::GetHashCode(const Line& line)
{
    const float distance = line.Distance();
    // Out-of-range lengths (overflowed or not a number) would not convert.
    if (!(distance >= 0.0f)) {
        return 0;
    }
    // 2147483648 is 2^31, one past the largest int, so casting from there on, infinity included,
    // would be undefined.
    if (distance >= 2147483648.0f) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(distance);
}

} // namespace fw
