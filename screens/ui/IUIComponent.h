#pragma once

#include "engine/core/MathTypes.h"

namespace screens {

// A user-interface element as the screens, tutorial pages and town views use
// it: where it is (world position, and the screen point it shows at), how big
// it is, showing and hiding it, and destroying it. Implemented by scene
// components; callers hold plain pointers that the scene keeps valid until
// Destroy.
class IUIComponent {
public:
    virtual ~IUIComponent() = default;
    virtual engine::Vector3 Position() const = 0;
    virtual void SetPosition(engine::Vector3 position) = 0;
    virtual engine::Vector2 ScreenPosition() const = 0;
    virtual void SetScreenPosition(engine::Vector2 position) = 0;
    virtual engine::Vector2 Size() const = 0;
    virtual void Show(bool show) = 0;
    virtual void Destroy() = 0;
};

} // namespace screens
