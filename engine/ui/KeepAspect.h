#pragma once

#include "engine/scene/Component.h"

namespace engine {

// How KeepAspect sizes its element against the parent: not at all, as large
// as fits inside (bars at two sides), or as small as covers it (the overhang
// is cut by the screen's edge).
enum class EKeepAspect { Off = 0, Inside = 1, Cover = 2 };

// Keeps a UI element at a fixed width / height ratio, centred on its parent,
// so a picture of that ratio shows on any screen shape without being
// stretched. A component of the element; each late update it sets the
// element's anchors, pivot and size, and nothing else.
class KeepAspect : public Component {
public:
    EKeepAspect mode = EKeepAspect::Inside;
    float widthOverHeight = 16.0f / 9.0f;

    // Sizes the element now.
    void Fit();

protected:
    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }
};

} // namespace engine
