#pragma once

#include "engine/core/MathTypes.h"

#include <cstddef>

namespace fw {

// A line segment between two points, in map units. Line also serves as the
// equality comparer of lines: two segments are equal when they have the same
// end points in either direction, so a segment and its reverse are one line
// (and hash alike). It knows nothing of what the segment joins.
class Line {
public:
    engine::Vector2 pointA;
    engine::Vector2 pointB;

    Line() = default;
    Line(engine::Vector2 pointA, engine::Vector2 pointB);

    // The Euclidean distance between the end points.
    float Distance() const;

    // Same end points in either direction, by approximate vector equality.
    static bool Equals(const Line& x, const Line& y);
    // The length truncated towards zero.
    static int GetHashCode(const Line& line);

    // The comparer's two operations as function objects, for hashed containers.
    struct Equal {
        bool operator()(const Line& x, const Line& y) const { return Equals(x, y); }
    };
    struct Hash {
        std::size_t operator()(const Line& line) const { return static_cast<std::size_t>(GetHashCode(line)); }
    };
};

} // namespace fw
