#pragma once

#include "engine/core/MathTypes.h"

namespace engine {

class Texture;

// Where an item falls in the draw order: by sorting layer, then order in layer,
// then depth (larger depth is farther from the viewer and is drawn first), then
// submission order.
struct SortKey {
    int sortingLayer = 0;
    int orderInLayer = 0;
    float depth = 0.0f;
};

// Placement and look of one sprite in the world: position of its pivot, rotation
// in degrees counter-clockwise about the view axis, scale, tint, mirroring about
// the pivot.
struct SpriteDraw {
    Vector2 position;
    float rotation = 0.0f;
    Vector2 scale{1.0f, 1.0f};
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
};

// A line strip's look: width in world units, colour, and optionally a texture
// repeated along the strip every `textureRepeatLength` world units (v runs
// across the line). `loop` joins the last point to the first.
struct LineStyle {
    float width = 0.1f;
    Color color = Color::White();
    const Texture* texture = nullptr;
    float textureRepeatLength = 1.0f;
    bool loop = false;
};

// Placement of a mesh: its vertices are scaled, rotated (degrees CCW) and
// moved. A texture given here is drawn instead of the mesh's own.
struct MeshDraw {
    Vector2 position;
    float rotation = 0.0f;
    Vector2 scale{1.0f, 1.0f};
    Color tint = Color::White();
    const Texture* texture = nullptr;
};

enum class EFillMethod { None = 0, Horizontal = 1, Vertical = 2, Radial360 = 3 };
// Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from the
// bottom, 1 from the top. Radial360: 0 starts at the bottom, 1 right, 2 top,
// 3 left.
using FillOrigin = int;

// A UI image on screen: its rectangle in output pixels (top-left corner, +y
// down), tint, fill (the visible fraction and how it grows) and whether the
// sprite keeps its aspect inside the rectangle.
struct ImageDraw {
    Rect rect;
    Color color = Color::White();
    EFillMethod fillMethod = EFillMethod::None;
    float fillAmount = 1.0f;
    FillOrigin fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
};

} // namespace engine
