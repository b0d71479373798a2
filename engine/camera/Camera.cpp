/*
 * Converts points between output pixels, viewport fractions and world units, and keeps the list of
 * enabled cameras that Main searches. The conversions start from PixelRect, which follows the
 * output size, so a resize takes effect on the next call with nothing cached. Screen to world goes
 * through viewport fractions; WorldToScreenPoint undoes the same steps in reverse, so a change to
 * one direction needs its match in the other.
 */
#include "engine/camera/Camera.h"

#include "engine/app/Screen.h"
#include "engine/core/ClassWide.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

std::vector<Camera*>& Enabled()
{
    static std::vector<Camera*> cameras;
    return cameras;
}

// The variable exists so that its initialiser registers the callback that empties the list.
const bool registered = ClassWide::Register("Camera", [] { Enabled().clear(); });

// Counter-clockwise with y up: 90 degrees takes (1, 0) to (0, 1). Zero skips the arithmetic and
// returns v exactly.
Vector2 Rotate(Vector2 v, float degrees)
{
    if (degrees == 0.0f) {
        return v;
    }
    const float r = degrees * DEG2RAD;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

} // namespace

void Camera::OnEnable()
{
    Enabled().push_back(this);
}

void Camera::OnDisable()
{
    std::erase(Enabled(), this);
}

// Cameras start out marked as main, so the first enabled one wins until SetMain(false) is called
// on it. Null when none is enabled.
Camera* Camera::Main()
{
    for (Camera* c : Enabled()) {
        if (c->m_IsMain) {
            return c;
        }
    }
    return Enabled().empty() ? nullptr : Enabled().front();
}

std::size_t Camera::EnabledCount()
{
    return Enabled().size();
}

void Camera::SetOutputSize(int width, int height)
{
    m_OutputOverride = (width > 0 && height > 0) ? Vector2Int{width, height} : Vector2Int{0, 0};
}

Vector2Int Camera::OutputSize() const
{
    // Testing x is enough, since SetOutputSize stores two positive sizes or two zeros.
    if (m_OutputOverride.x > 0) {
        return m_OutputOverride;
    }
    return {Screen::Width(), Screen::Height()};
}

Rect Camera::PixelRect() const
{
    const Vector2Int out = OutputSize();
    const auto w = static_cast<float>(out.x);
    const auto h = static_cast<float>(out.y);
    // At least one pixel each way, because Aspect and the conversions divide by these sizes.
    return {m_Viewport.x * w, m_Viewport.y * h, std::max(1.0f, m_Viewport.width * w),
            std::max(1.0f, m_Viewport.height * h)};
}

float Camera::Aspect() const
{
    const Rect r = PixelRect();
    return r.width / r.height;
}

Vector3 Camera::Position() const
{
    return GetTransform().Position();
}

float Camera::WorldUnitsPerPixel() const
{
    return 2.0f * m_OrthographicSize / PixelRect().height;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const
{
    const Rect r = PixelRect();
    return {(screen.x - r.x) / r.width, (screen.y - r.y) / r.height, screen.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const
{
    const float halfHeight = m_OrthographicSize;
    const float halfWidth = halfHeight * Aspect();
    // Viewport y runs downwards like the screen's; world y runs upwards.
    const Vector2 local{(viewport.x * 2.0f - 1.0f) * halfWidth, (1.0f - viewport.y * 2.0f) * halfHeight};
    const Vector3 p = Position();
    const Vector2 w = p.XY() + Rotate(local, GetTransform().Rotation());
    return {w.x, w.y, p.z + viewport.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const
{
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const
{
    const Vector3 p = Position();
    // The position comes off before turning back, the reverse of ViewportToWorldPoint, which turns
    // first and then adds it.
    const Vector2 local = Rotate(world.XY() - p.XY(), -GetTransform().Rotation());
    const float halfHeight = m_OrthographicSize;
    const float halfWidth = halfHeight * Aspect();
    // A view with no extent maps to its centre instead of dividing by zero.
    const float vx = halfWidth != 0.0f ? (local.x / halfWidth + 1.0f) * 0.5f : 0.5f;
    const float vy = halfHeight != 0.0f ? (1.0f - local.y / halfHeight) * 0.5f : 0.5f;
    const Rect r = PixelRect();
    return {r.x + vx * r.width, r.y + vy * r.height, world.z - p.z};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const
{
    const Vector3 origin = ScreenToWorldPoint({screen.x, screen.y, m_Near});
    return Ray(origin, {0.0f, 0.0f, 1.0f});
}

} // namespace engine
