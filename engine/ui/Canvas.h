#pragma once

#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {

class Camera;

enum class ERenderMode { ScreenSpaceOverlay = 0, WorldSpace = 1 };

// The root of a UI tree: the elements below its object are laid out in its
// reference units and drawn in the UI pass, after the world. A screen-space
// overlay canvas covers the output; its reference size is the output size
// divided by the scale factor of its CanvasScaler (1 without one). A
// world-space canvas is `WorldSize()` reference units big, centred on its
// object and placed by the object's transform (its scale turns reference units
// into world units), and seen through the main camera. Canvases draw in
// SortedCanvases() order: world-space ones first, then by sorting order, then
// in enable order; the last drawn is top-most for the pointer. A canvas under
// another canvas is a root of its own. Enabled canvases are listed
// class-wide. Never owns its elements (the scene does).
class Canvas : public Component {
public:
    ERenderMode RenderMode() const { return m_RenderMode; }
    void SetRenderMode(ERenderMode mode) { m_RenderMode = mode; }
    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }
    Vector2 WorldSize() const { return m_WorldSize; }
    void SetWorldSize(Vector2 size) { m_WorldSize = size; }
    // The camera of a world-space canvas; nullptr means Camera::Main().
    void SetWorldCamera(Camera* camera) { m_WorldCamera = camera; }

    // The output size the canvas lays out for: the Screen's unless overridden
    // (a render target); width, height <= 0 go back to the Screen.
    void SetOutputSizeOverride(int width, int height) { m_Output = {width, height}; }
    Vector2Int OutputSize() const;
    // Output pixels per reference unit of a screen-space canvas.
    float ScaleFactor() const;
    // The canvas's size in reference units.
    Vector2 ReferenceSize() const;

    // Canvas units (origin lower-left, y up) to output pixels (y down).
    Vector2 CanvasToScreen(Vector2 canvasPoint) const;
    // Output pixels back to canvas units.
    Vector2 ScreenToCanvas(Vector2 screenPoint) const;
    // A canvas rectangle as the output pixels it covers (top-left corner).
    Rect CanvasToScreenRect(Rect canvasRect) const;

    static const std::vector<Canvas*>& Enabled();
    // Enabled canvases in draw order (bottom first).
    static std::vector<Canvas*> SortedCanvases();
    static void Reset();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 WorldLocal(Vector2 canvasPoint) const;

    ERenderMode m_RenderMode = ERenderMode::ScreenSpaceOverlay;
    int m_SortingOrder = 0;
    Vector2 m_WorldSize{100.0f, 100.0f};
    Camera* m_WorldCamera = nullptr;
    Vector2Int m_Output{0, 0};
};

} // namespace engine
