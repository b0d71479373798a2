#pragma once

#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "support/MouseEvent.h"

#include <SDL_events.h>

#include <string>

namespace rs::test {

// A scene with an event system and one screen-space canvas laid out at
// 800×600 reference units, and helpers to press, move and release the pointer
// through Input's SDL event path, one frame each.
class UITestScene {
public:
    explicit UITestScene(int width = 800, int height = 600)
    {
        SetOutput(width, height);
        scene.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
        canvasObject = scene.CreateGameObject("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        scaler = canvasObject->AddComponent<engine::CanvasScaler>();
        scaler->SetReferenceResolution({800.0f, 600.0f});
    }

    void SetOutput(int width, int height)
    {
        engine::Screen::SetSize(width, height);
        engine::Input::SetOutputSize(width, height);
    }

    // A UI element at `centre` (reference units from the lower-left corner)
    // of `size`, anchored at the parent's lower-left corner, with an Image.
    engine::GameObject* Element(const std::string& name, engine::Vector2 centre, engine::Vector2 size,
                                engine::GameObject* parent = nullptr)
    {
        engine::GameObject* o = scene.CreateGameObject(name, parent != nullptr ? parent : canvasObject);
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rt->SetAnchoredPosition(centre);
        rt->SetSizeDelta(size);
        o->AddComponent<engine::UIImage>();
        return o;
    }

    // One frame with these SDL events.
    void Frame(std::initializer_list<SDL_Event> events = {})
    {
        engine::Input::BeginFrame();
        for (const SDL_Event& e : events) {
            engine::Input::HandleEvent(e);
        }
        scene.RunFrame();
    }
    void Press(int x, int y) { Frame({Mouse(SDL_MOUSEMOTION, x, y), Mouse(SDL_MOUSEBUTTONDOWN, x, y)}); }
    void Move(int x, int y) { Frame({Mouse(SDL_MOUSEMOTION, x, y)}); }
    void Release(int x, int y) { Frame({Mouse(SDL_MOUSEMOTION, x, y), Mouse(SDL_MOUSEBUTTONUP, x, y)}); }
    void Click(int x, int y)
    {
        Press(x, y);
        Release(x, y);
    }

    static SDL_Event Mouse(Uint32 type, int x, int y) { return rs::test::MouseEvent(type, x, y); }

    engine::Scene scene{"UI"};
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::CanvasScaler* scaler = nullptr;
};

} // namespace rs::test
