/*
 * Draws registered option containers as an ImGui window with its own context, on top of an SDL
 * renderer. ProcessEvent feeds input and tells the caller whether the panel took it; NewFrame
 * opens a frame and builds the window; Render closes and draws it. m_FrameStarted ties the last
 * two together, so extra or missing calls do no harm. With no window the SDL platform backend is
 * left out, and input and display size are supplied by hand.
 */
#include "engine/debugpanel/DebugPanel.h"

#include "engine/debugpanel/DebugOptionContainer.h"

#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <algorithm>
#include <string>

namespace engine {

namespace {

// Makes the panel's context current for the length of a call and restores the
// one that was current before.
class ContextScope {
public:
    explicit ContextScope(ImGuiContext* context) : m_Previous(ImGui::GetCurrentContext())
    {
        ImGui::SetCurrentContext(context);
    }
    ~ContextScope() { ImGui::SetCurrentContext(m_Previous); }
    // A copy would restore the previous context a second time, so copying is barred.
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

private:
    ImGuiContext* m_Previous;
};

bool IsMouseEvent(Uint32 type)
{
    return type == SDL_MOUSEMOTION || type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP ||
           type == SDL_MOUSEWHEEL;
}

bool IsKeyboardEvent(Uint32 type)
{
    return type == SDL_KEYDOWN || type == SDL_KEYUP || type == SDL_TEXTINPUT;
}

} // namespace

DebugPanel::DebugPanel(SDL_Renderer* renderer, SDL_Window* window) : m_Renderer(renderer), m_Window(window)
{
    ImGuiContext* previous = ImGui::GetCurrentContext();
    m_Context = ImGui::CreateContext();
    // The backends attach themselves to the current context, so this must come before their Init
    // calls.
    ImGui::SetCurrentContext(m_Context);
    ImGuiIO& io = ImGui::GetIO();
    // The panel keeps no layout file in the working folder.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    if (m_Window != nullptr) {
        ImGui_ImplSDL2_InitForSDLRenderer(m_Window);
    }
    ImGui_ImplSDLRenderer_Init(m_Renderer);
    // If no context was current before, the panel's own stays current.
    ImGui::SetCurrentContext(previous != nullptr ? previous : m_Context);
}

DebugPanel::~DebugPanel()
{
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(m_Context);
    // A frame begun by NewFrame but never rendered is closed before its context goes.
    if (m_FrameStarted) {
        ImGui::EndFrame();
    }
    // The backends keep their data in the context, so they shut down while it still exists and is
    // current.
    ImGui_ImplSDLRenderer_Shutdown();
    if (m_Window != nullptr) {
        ImGui_ImplSDL2_Shutdown();
    }
    ImGui::DestroyContext(m_Context);
    // Putting back the context just destroyed would leave ImGui with a dangling pointer.
    ImGui::SetCurrentContext(previous == m_Context ? nullptr : previous);
}

void DebugPanel::AddOptionContainer(DebugOptionContainer* container)
{
    // A container listed twice would draw its options twice under the same ImGui IDs. The pointer
    // is not owned.
    if (container != nullptr && std::find(m_Containers.begin(), m_Containers.end(), container) == m_Containers.end()) {
        m_Containers.push_back(container);
    }
}

void DebugPanel::RemoveOptionContainer(DebugOptionContainer* container)
{
    std::erase(m_Containers, container);
}

void DebugPanel::SetUIScale(float scale)
{
    // Zero and negative scales end up at 0.1.
    m_UIScale = std::max(scale, 0.1f);
    ContextScope scope(m_Context);
    // Starts from a fresh style because ScaleAllSizes multiplies the sizes it finds: going from 2
    // to 1.5 on the old style would give 3.
    ImGuiStyle style;
    ImGui::StyleColorsDark(&style);
    style.ScaleAllSizes(m_UIScale);
    ImGui::GetStyle() = style;
    ImGui::GetIO().FontGlobalScale = m_UIScale;
}

void DebugPanel::Show()
{
    if (!m_Visible) {
        // The flag changes before the event is raised, so a handler that calls Show again does
        // nothing.
        m_Visible = true;
        OnVisibilityChanged.Raise(true);
    }
}

void DebugPanel::Hide()
{
    if (m_Visible) {
        m_Visible = false;
        OnVisibilityChanged.Raise(false);
    }
}

void DebugPanel::Toggle()
{
    m_Visible ? Hide() : Show();
}

bool DebugPanel::ProcessEvent(const SDL_Event& event)
{
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_BACKQUOTE) {
        // A held key sends repeats, which must not flip the panel back and forth; they are still
        // consumed.
        if (event.key.repeat == 0) {
            Toggle();
        }
        return true;
    }
    if (event.type == SDL_FINGERDOWN) {
        // Fingers are tracked while the panel is hidden too, so the gesture can open it.
        m_Fingers.insert(event.tfinger.fingerId);
        // Equality makes the third finger toggle once; a fourth does not. The first two touches
        // have already been passed on to the caller.
        if (m_Fingers.size() == 3) {
            Toggle();
            return true;
        }
    } else if (event.type == SDL_FINGERUP) {
        m_Fingers.erase(event.tfinger.fingerId);
    }
    if (!m_Visible) {
        return false;
    }
    ContextScope scope(m_Context);
    if (m_Window != nullptr) {
        ImGui_ImplSDL2_ProcessEvent(&event);
    } else {
        FeedHeadless(event);
    }
    // ImGui works out these flags in NewFrame, so they describe the last frame built, not this
    // event.
    const ImGuiIO& io = ImGui::GetIO();
    if (IsMouseEvent(event.type)) {
        return io.WantCaptureMouse;
    }
    if (IsKeyboardEvent(event.type)) {
        return io.WantCaptureKeyboard;
    }
    // Other events, touches included, have reached ImGui but stay available to the caller.
    return false;
}

bool DebugPanel::FeedHeadless(const SDL_Event& event)
{
    ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
    case SDL_MOUSEMOTION:
        io.MousePos = ImVec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        io.MousePos = ImVec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        // ImGui numbers the buttons left 0, right 1, middle 2, unlike SDL. Other buttons give -1
        // and just move the pointer.
        const int button = event.button.button == SDL_BUTTON_LEFT     ? 0
                           : event.button.button == SDL_BUTTON_RIGHT  ? 1
                           : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                      : -1;
        if (button >= 0) {
            io.MouseDown[button] = event.type == SDL_MOUSEBUTTONDOWN;
        }
        return true;
    }
    case SDL_MOUSEWHEEL:
        // Added up because several wheel events can arrive within one frame.
        io.MouseWheel += static_cast<float>(event.wheel.y);
        io.MouseWheelH += static_cast<float>(event.wheel.x);
        return true;
    case SDL_TEXTINPUT:
        io.AddInputCharactersUTF8(event.text.text);
        return true;
    default:
        return false;
    }
}

void DebugPanel::NewFrame(float deltaTime)
{
    // A second call before Render is ignored, as ImGui does not allow a frame to be opened twice.
    if (!m_Visible || m_FrameStarted) {
        return;
    }
    ContextScope scope(m_Context);
    ImGui_ImplSDLRenderer_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    if (m_Window != nullptr) {
        ImGui_ImplSDL2_NewFrame();
    } else {
        // The zeros remain if the query fails; the clamp below then gives a 1 by 1 display.
        int w = 0;
        int h = 0;
        SDL_GetRendererOutputSize(m_Renderer, &w, &h);
        io.DisplaySize = ImVec2(static_cast<float>(std::max(w, 1)), static_cast<float>(std::max(h, 1)));
        io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    }
    // ImGui needs a positive time step, so a paused or first frame counts as 1/60 second.
    io.DeltaTime = deltaTime > 0.0f ? deltaTime : 1.0f / 60.0f;
    ImGui::NewFrame();
    m_FrameStarted = true;
    BuildWindow();
}

void DebugPanel::BuildWindow()
{
    bool open = true;
    // Applies on the window's first appearance, so a later move or resize by the user is kept.
    ImGui::SetNextWindowPos(ImVec2(10.0f * m_UIScale, 10.0f * m_UIScale), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(340.0f * m_UIScale, 420.0f * m_UIScale), ImGuiCond_FirstUseEver);
    // Never narrower than the widest option line (a check box and its name), so
    // no name is cut at the edge; the output width still bounds it.
    const ImGuiStyle& style = ImGui::GetStyle();
    float widest = 0.0f;
    for (const DebugOptionContainer* container : m_Containers) {
        for (const DebugOption& option : container->Options()) {
            widest = std::max(widest, ImGui::CalcTextSize(option.name.c_str()).x + ImGui::GetFrameHeight() +
                                          style.ItemInnerSpacing.x + style.FramePadding.x * 2.0f);
        }
    }
    // With a text 100 wide, frame height 19, inner spacing 4 and frame padding 4, the line takes
    // 100 + 19 + 4 + 8 = 131. Window padding 8 and a scrollbar of 14 make the minimum 131 + 16 +
    // 14 = 161.
    const float minWidth =
        std::min(widest + style.WindowPadding.x * 2.0f + style.ScrollbarSize, ImGui::GetIO().DisplaySize.x);
    ImGui::SetNextWindowSizeConstraints(ImVec2(minWidth, 0.0f), ImVec2(FLT_MAX, FLT_MAX));
    if (ImGui::Begin("Debug", &open)) {
        // Categories in the order they first appear over all containers.
        std::vector<std::string> categories;
        for (const DebugOptionContainer* container : m_Containers) {
            for (const DebugOption& option : container->Options()) {
                if (std::find(categories.begin(), categories.end(), option.category) == categories.end()) {
                    categories.push_back(option.category);
                }
            }
        }
        for (const std::string& category : categories) {
            if (!ImGui::CollapsingHeader(category.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
                continue;
            }
            for (const DebugOptionContainer* container : m_Containers) {
                // Container and index together form the ID, so options with equal names, and all
                // the "##value" sliders, stay distinct.
                ImGui::PushID(container);
                int index = 0;
                for (const DebugOption& option : container->Options()) {
                    // Pushed for options of other categories as well, so an index means the same
                    // option under each header.
                    ImGui::PushID(index++);
                    if (option.category == category) {
                        switch (option.kind) {
                        case EDebugOptionKind::Bool: {
                            // The getter is asked on each frame and the widget edits a local copy;
                            // the setter runs just on a change. Without a setter, a click is gone
                            // by the next frame.
                            bool value = option.getBool ? option.getBool() : false;
                            if (ImGui::Checkbox(option.name.c_str(), &value) && option.setBool) {
                                option.setBool(value);
                            }
                            break;
                        }
                        case EDebugOptionKind::Float: {
                            // ImGui puts a slider's label to its right and clips it at
                            // the window's edge; long option names lost their ends. The
                            // name goes on its own line and the slider takes the width.
                            float value = option.getFloat ? option.getFloat() : option.min;
                            ImGui::TextUnformatted(option.name.c_str());
                            // A tiny negative width makes ImGui stretch the item to the right
                            // edge.
                            ImGui::SetNextItemWidth(-FLT_MIN);
                            // Text after "##" is part of the ID but is not shown.
                            if (ImGui::SliderFloat("##value", &value, option.min, option.max) && option.setFloat) {
                                option.setFloat(value);
                            }
                            break;
                        }
                        case EDebugOptionKind::Action:
                            if (ImGui::Button(option.name.c_str()) && option.action) {
                                // Runs in the middle of the loops over containers and options, so
                                // an action must not add options or add and remove containers.
                                option.action();
                            }
                            break;
                        }
                    }
                    ImGui::PopID();
                }
                ImGui::PopID();
            }
        }
    }
    // ImGui requires End even when Begin returned false for a collapsed window.
    ImGui::End();
    // The window's close button clears `open`. Hiding waits until after End, so visibility
    // handlers run with the window finished.
    if (!open) {
        Hide();
    }
}

void DebugPanel::Render()
{
    // Tests the frame and not m_Visible: the panel may have been hidden while the frame was being
    // built, and that frame must still be closed.
    if (!m_FrameStarted) {
        return;
    }
    ContextScope scope(m_Context);
    ImGui::Render();
    m_FrameStarted = false;
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

} // namespace engine
