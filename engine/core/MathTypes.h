/*
 * Supplies the small value types for positions, directions, grid cells, colours and rectangles,
 * with the scalar helpers they build on. Objects are passed and returned by value; the compound
 * assignments change their own object, while the other operators return a new one. The Lerp
 * functions limit their factor through Clamp01, so they stay between the two ends, and
 * LerpUnclamped is the one that extrapolates. Equality differs by type: the float vectors compare
 * with a tolerance, whereas integer vectors, Color and Rect compare exactly.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

namespace engine {

// Rounds to the nearest integer, halves to the even neighbour (0.5 → 0,
// 1.5 → 2, 2.5 → 2), as the game's fixed-point and display rules require.
inline float RoundToEven(float v)
{
    // nearbyintf follows the current floating-point rounding mode, so halves go to even while that
    // mode is the default, round to nearest.
    return std::nearbyintf(v);
}
// The rounded value must fit in an int, since the cast is undefined outside that range.
inline int RoundToEvenInt(float v)
{
    return static_cast<int>(std::nearbyintf(v));
}
inline double RoundToEven(double v)
{
    return std::nearbyint(v);
}

constexpr float PI = 3.14159265358979f;
constexpr float DEG2RAD = PI / 180.0f;
constexpr float RAD2DEG = 180.0f / PI;

// Expects lo <= hi. A NaN fails both comparisons and comes back as NaN.
inline float Clamp(float v, float lo, float hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v)
{
    return Clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t)
{
    return a + (b - a) * Clamp01(t);
}
// Goes past the ends: from 10 to 20 with t = 1.5 this gives 25, where Lerp gives 20.
inline float LerpUnclamped(float a, float b, float t)
{
    return a + (b - a) * t;
}
inline float InverseLerp(float a, float b, float v)
{
    // Equal ends would divide by zero, so they give 0. Reversed ends work: a = 10, b = 0, v = 2.5
    // gives -7.5 / -10 = 0.75.
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
inline bool Approximately(float a, float b)
{
    // The tolerance is a millionth of the larger magnitude, about 0.001 at 1000. Near zero that
    // would shrink to nothing, so a floor of about 9.5e-7 takes over.
    return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8.0f);
}

// A 2D vector of 32-bit floats. In map space +x is east and +y is north.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vector2& operator*=(float s)
    {
        x *= s;
        y *= s;
        return *this;
    }

    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // The unit vector in the same direction; a vector too short to normalise
    // gives zero.
    Vector2 Normalized() const
    {
        const float m = Magnitude();
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t)
    {
        t = Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta)
    {
        const Vector2 d = target - current;
        const float dist = d.Magnitude();
        // Landing exactly on the target avoids overshooting. The zero test matters for a negative
        // maxDelta, where the first test fails and the division below would be by zero.
        if (dist <= maxDelta || dist == 0.0f) {
            return target;
        }
        // From (0, 0) towards (3, 4) the distance is 5, so maxDelta = 2 gives (1.2, 1.6).
        return current + d / dist * maxDelta;
    }
    // Unsigned angle in degrees between two vectors.
    static float Angle(Vector2 from, Vector2 to)
    {
        // The root of the product of squares equals the product of both lengths and needs one
        // square root instead of two.
        const float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denom < 1e-15f) {
            return 0.0f;
        }
        // Rounding can push the cosine of nearly parallel vectors just past 1, for which acos
        // returns NaN; the clamp prevents that.
        return std::acos(Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * RAD2DEG;
    }
    // Signed angle in degrees from `from` to `to`, positive counter-clockwise.
    static float SignedAngle(Vector2 from, Vector2 to)
    {
        const float unsignedAngle = Angle(from, to);
        // The sign is that of the 2D cross product: from (1, 0) to (0, -1) it is -1, giving -90. A
        // zero product counts as positive, so opposite vectors give +180.
        const float sign = (from.x * to.y - from.y * to.x) >= 0.0f ? 1.0f : -1.0f;
        return unsignedAngle * sign;
    }
    // Approximate equality: squared distance below 1e-10.
    bool operator==(Vector2 o) const { return (*this - o).SqrMagnitude() < 1e-10f; }
    // Negates the tolerant comparison, so vectors less than about 1e-5 apart are not "different";
    // use Same to detect smaller changes.
    bool operator!=(Vector2 o) const { return !(*this == o); }
    // Exact component equality, for round-trip checks.
    bool Same(Vector2 o) const { return x == o.x && y == o.y; }
};
inline constexpr Vector2 operator*(float s, Vector2 v)
{
    return v * s;
}

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vector2 can be passed where a Vector3 is expected and lands on the z = 0
    // plane. XY goes back and drops z.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}

    constexpr Vector2 XY() const { return {x, y}; }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t)
    {
        t = Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // The same tolerance as Vector2, with z included. Such equality is not transitive, so it does
    // not suit hashing or grouping.
    bool operator==(Vector3 o) const { return (*this - o).SqrMagnitude() < 1e-10f; }
    bool operator!=(Vector3 o) const { return !(*this == o); }
};

struct Vector2Int {
    std::int32_t x = 0;
    std::int32_t y = 0;
    constexpr Vector2Int() = default;
    constexpr Vector2Int(std::int32_t x_, std::int32_t y_) : x(x_), y(y_) {}
    // Compares exactly, unlike the float vectors.
    bool operator==(const Vector2Int&) const = default;
};

struct Vector3Int {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
    constexpr Vector3Int() = default;
    constexpr Vector3Int(std::int32_t x_, std::int32_t y_, std::int32_t z_) : x(x_), y(y_), z(z_) {}
    bool operator==(const Vector3Int&) const = default;
};

// An RGBA colour with float channels in 0..1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // Alpha starts at 1, so a default Color is opaque black; Clear gives the fully transparent
    // one.
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    // Multiplies channel by channel, alpha included, so White leaves a colour unchanged. The
    // result is not clamped.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static Color Lerp(Color x, Color y, float t)
    {
        t = Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // Channel as a byte 0..255 (rounded, clamped).
    static std::uint8_t ToByte(float c) { return static_cast<std::uint8_t>(std::lround(Clamp01(c) * 255.0f)); }
    bool operator==(const Color&) const = default;
};

// An axis-aligned rectangle: position of the lower-left corner and size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // The lower and left edges belong to the rectangle, the upper and right ones do not: a 10 by
    // 10 rectangle at (0, 0) holds (0, 0) but not (10, 5). Rectangles sharing an edge thus do not
    // both claim a point on it, and one with zero width or height contains nothing.
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool operator==(const Rect&) const = default;
};

} // namespace engine
