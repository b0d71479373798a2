#pragma once

#include "engine/camera/Ray.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"

namespace engine {

// An orthographic camera on a scene object: it sees a box centred on its
// object's position, OrthographicSize() world units from the centre to the top
// edge, as wide as the aspect of its viewport demands, looking along +z
// (objects nearer to the viewer have smaller z). The object's rotation turns
// the view about that axis.
//
// Screen points are output pixels with x right and y DOWN, (0, 0) at the
// top-left corner of the output and (width, height) at the bottom-right; world
// y is up. So the top-right corner of the screen is (width, 0). The viewport
// is a rectangle in fractions of the output, also measured from the top-left.
// The output size is Screen's unless SetOutputSize gives another (a render
// target). The z of a screen point is the distance in front of the camera.
//
// Enabled cameras are listed class-wide in enable order; Main() is the first
// marked as main, else the first. Never draws anything itself.
class Camera : public Component {
public:
    float OrthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float size) { m_OrthographicSize = size; }
    float NearClipPlane() const { return m_Near; }
    void SetNearClipPlane(float n) { m_Near = n; }
    float FarClipPlane() const { return m_Far; }
    void SetFarClipPlane(float f) { m_Far = f; }
    Color BackgroundColor() const { return m_Background; }
    void SetBackgroundColor(Color c) { m_Background = c; }

    Rect Viewport() const { return m_Viewport; }
    void SetViewport(Rect normalised) { m_Viewport = normalised; }
    // Output pixels covered by the viewport: x, y from the top-left.
    Rect PixelRect() const;
    float PixelWidth() const { return PixelRect().width; }
    float PixelHeight() const { return PixelRect().height; }
    float Aspect() const;

    // width, height <= 0 go back to following Screen.
    void SetOutputSize(int width, int height);
    Vector2Int OutputSize() const;

    Vector3 Position() const;

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // From the near plane through the screen point, along +z.
    Ray ScreenPointToRay(Vector2 screen) const;
    // World units per output pixel.
    float WorldUnitsPerPixel() const;

    bool IsMain() const { return m_IsMain; }
    void SetMain(bool main) { m_IsMain = main; }
    static Camera* Main();
    static std::size_t EnabledCount();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float m_OrthographicSize = 5.0f;
    float m_Near = 0.3f;
    float m_Far = 1000.0f;
    Color m_Background{0.0f, 0.0f, 0.0f, 1.0f};
    Rect m_Viewport{0.0f, 0.0f, 1.0f, 1.0f};
    Vector2Int m_OutputOverride{0, 0};
    bool m_IsMain = true;
};

} // namespace engine
