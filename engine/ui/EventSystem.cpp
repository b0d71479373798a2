/*
 * Turns the pointer's position and button state into handler callbacks. Process hit-tests the
 * canvases, climbs from the top graphic to a handler, then sends exit and enter before down, drag,
 * up and click. The pressed, hovered and focused handlers live in one shared state, so the static
 * queries work without an instance. That state holds plain pointers, so Forget has to be called
 * before a handler is freed.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/ClassWide.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UIPointerHandler.h"
#include "engine/ui/UIRenderer.h"

#include <algorithm>

namespace engine {

namespace {

// Shared by all event systems; the handler pointers are borrowed and may be null.
struct PointerState {
    std::vector<EventSystem*> systems;
    UIPointerHandler* pressed = nullptr;
    UIPointerHandler* hovered = nullptr;
    UIPointerHandler* focused = nullptr;
    Vector2 pressPosition;
    Vector2 lastPosition;
    bool hasLast = false;
};

PointerState& State()
{
    static PointerState state;
    return state;
}

const bool registered = ClassWide::Register("EventSystem", [] { EventSystem::Reset(); });

UIPointerHandler* HandlerOf(const Graphic& graphic)
{
    // The nearest active handler wins. The canvas's own object is still searched before the climb
    // stops there, so a nested canvas never passes the pointer to handlers above it.
    for (const GameObject* o = &graphic.GetGameObject(); o != nullptr; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            // The handler interface is found by a cast across from the component, which gives null
            // for components that don't implement it.
            if (auto* h = dynamic_cast<UIPointerHandler*>(c.get()); h != nullptr && c->IsActiveAndEnabled()) {
                return h;
            }
        }
        if (o->GetComponent<Canvas>() != nullptr) {
            break;
        }
    }
    return nullptr;
}

} // namespace

EventSystem* EventSystem::Current()
{
    const auto& systems = State().systems;
    return systems.empty() ? nullptr : systems.front();
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 p)
{
    std::vector<Graphic*> hits;
    std::vector<Canvas*> canvases = UIRenderer::CanvasesOf(Scene::Current());
    // Both lists come bottom first, so walking them backwards puts the top-most hit at the front,
    // where Raycast takes it.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        std::vector<Graphic*> graphics = UIRenderer::GraphicsInDrawOrder(**it);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            if ((*g)->RaycastTarget() && (*g)->Contains(p) &&
                CanvasGroup::Evaluate((*g)->GetGameObject()).blocksRaycasts) {
                hits.push_back(*g);
            }
        }
    }
    return hits;
}

Graphic* EventSystem::Raycast(Vector2 p)
{
    const std::vector<Graphic*> hits = RaycastAll(p);
    return hits.empty() ? nullptr : hits.front();
}

bool EventSystem::IsPointOverUI(Vector2 p)
{
    return Raycast(p) != nullptr;
}

UIPointerHandler* EventSystem::HandlerAt(Vector2 p)
{
    const Graphic* hit = Raycast(p);
    // Only the top hit is asked: a graphic without a handler blocks those behind it.
    return hit != nullptr ? HandlerOf(*hit) : nullptr;
}

UIPointerHandler* EventSystem::Pressed()
{
    return State().pressed;
}

UIPointerHandler* EventSystem::Hovered()
{
    return State().hovered;
}

UIPointerHandler* EventSystem::Focused()
{
    return State().focused;
}

void EventSystem::SetFocused(UIPointerHandler* handler)
{
    PointerState& s = State();
    UIPointerHandler* old = s.focused;
    // The new focus is stored before the old holder is told. An input field clears the focus on
    // deselect if it still holds it, which would otherwise wipe out the new one.
    s.focused = handler;
    if (old != nullptr && old != handler) {
        old->OnUIDeselect();
    }
}

bool EventSystem::HandleEvent(const SDL_Event& event)
{
    // The cast gives null both for no focus and for a focused handler that isn't an input field,
    // and the event is then reported as unhandled.
    auto* field = dynamic_cast<InputField*>(State().focused);
    return field != nullptr && field->HandleEvent(event);
}

void EventSystem::Forget(const UIPointerHandler* handler)
{
    // Clears the pointers without exit or deselect callbacks.
    PointerState& s = State();
    if (s.pressed == handler) {
        s.pressed = nullptr;
    }
    if (s.hovered == handler) {
        s.hovered = nullptr;
    }
    if (s.focused == handler) {
        s.focused = nullptr;
    }
}

void EventSystem::Reset()
{
    // This also empties the list of systems, so one that is already enabled routes nothing until
    // it is enabled again.
    State() = PointerState{};
}

void EventSystem::Process()
{
    PointerState& s = State();
    // Only the first enabled system routes; a second would send the same events twice in a frame.
    if (Current() != this) {
        return;
    }
    const Vector2 pos = Input::PointerPosition();
    // The first step has no earlier position, so its delta is zero and it can't count as a move.
    PointerEventData data{pos, s.pressPosition, s.hasLast ? pos - s.lastPosition : Vector2{}};
    const bool moved = s.hasLast && !(pos == s.lastPosition);
    s.lastPosition = pos;
    s.hasLast = true;

    // Each call below may free nothing (removal waits for the end of the
    // frame) but may disable handlers, so the state is read again after it.
    UIPointerHandler* under = HandlerAt(pos);
    if (under != s.hovered) {
        if (UIPointerHandler* old = s.hovered) {
            s.hovered = nullptr;
            old->OnUIPointerExit(data);
        }
        s.hovered = under;
        if (under != nullptr) {
            under->OnUIPointerEnter(data);
        }
    }
    if (Input::GetPointerDown()) {
        s.pressPosition = pos;
        data.pressPosition = pos;
        s.pressed = under;
        // Pressing anywhere but on the focused handler, empty space included, ends the focus
        // before the new handler hears of the press.
        if (s.focused != nullptr && s.focused != under) {
            SetFocused(nullptr);
        }
        if (under != nullptr) {
            under->OnUIPointerDown(data);
        }
    } else if (Input::GetPointer() && moved && s.pressed != nullptr) {
        // Drags go to the handler that was pressed, even after the pointer has left it.
        s.pressed->OnUIDrag(data);
    }
    // Tested apart from the press, so a press and release seen in the same frame still give down,
    // up and click.
    if (Input::GetPointerUp() && s.pressed != nullptr) {
        UIPointerHandler* pressed = s.pressed;
        // Cleared before the callbacks, which therefore already see nothing pressed.
        s.pressed = nullptr;
        pressed->OnUIPointerUp(data);
        // The hit test is repeated because the up callback may have changed what lies under the
        // pointer; a release elsewhere gives up but no click.
        if (HandlerAt(pos) == pressed) {
            pressed->OnUIPointerClick(data);
        }
    }
}

void EventSystem::OnEnable()
{
    auto& systems = State().systems;
    if (std::find(systems.begin(), systems.end(), this) == systems.end()) {
        systems.push_back(this);
    }
    Input::SetPointerOverUIQuery([](Vector2 p) { return EventSystem::IsPointOverUI(p); });
}

void EventSystem::OnDisable()
{
    auto& systems = State().systems;
    std::erase(systems, this);
    // The query is shared, so it is removed only when the last enabled system goes.
    if (systems.empty()) {
        Input::SetPointerOverUIQuery(nullptr);
    }
}

} // namespace engine
