#pragma once

#include "engine/core/Event.h"

#include <SDL.h>

#include <set>
#include <vector>

struct ImGuiContext;

namespace engine {

class DebugOptionContainer;

// The in-game debug panel, drawn with Dear ImGui over the SDL renderer: a window
// listing the options of every added container, grouped by category (check
// boxes, sliders, buttons). The backquote key or a third finger touching the
// screen opens and closes it; OnVisibilityChanged tells listeners. It has its own
// ImGui context, so it can live next to another. With no SDL window (headless,
// a software renderer on a surface) it feeds ImGui the output size and pointer
// itself. It borrows the renderer, the window and the containers; it never owns
// or changes option values except through the containers' setters and actions.
class DebugPanel {
public:
    explicit DebugPanel(SDL_Renderer* renderer, SDL_Window* window = nullptr);
    ~DebugPanel();
    DebugPanel(const DebugPanel&) = delete;
    DebugPanel& operator=(const DebugPanel&) = delete;

    // Adding a container twice keeps one entry; removing one not added does nothing.
    void AddOptionContainer(DebugOptionContainer* container);
    void RemoveOptionContainer(DebugOptionContainer* container);
    const std::vector<DebugOptionContainer*>& OptionContainers() const { return m_Containers; }

    // Scales text and widgets (1 = ImGui's own size); values below 0.1 are taken as 0.1.
    void SetUIScale(float scale);
    float UIScale() const { return m_UIScale; }

    void Show();
    void Hide();
    void Toggle();
    bool Visible() const { return m_Visible; }
    // Raised with the new visibility on every change.
    Event<bool> OnVisibilityChanged;

    // Gives an input event to the panel; true when the panel used it (its toggle,
    // or input ImGui wants while the panel is open), so the game should ignore it.
    bool ProcessEvent(const SDL_Event& event);

    // Starts the panel's frame (nothing while hidden); `deltaTime` in seconds.
    void NewFrame(float deltaTime);
    // Draws the panel into the renderer's current target, on top of the frame.
    void Render();

private:
    void BuildWindow();
    bool FeedHeadless(const SDL_Event& event);

    SDL_Renderer* m_Renderer;
    SDL_Window* m_Window;
    ImGuiContext* m_Context = nullptr;
    std::vector<DebugOptionContainer*> m_Containers;
    std::set<SDL_FingerID> m_Fingers;
    float m_UIScale = 1.0f;
    bool m_Visible = false;
    bool m_FrameStarted = false;
};

} // namespace engine
