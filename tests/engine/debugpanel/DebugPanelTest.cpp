/*
 * Feeds hand-made SDL events to the debug panel and draws it with a software renderer, to check
 * toggling, drawing and layout. ProcessEvent returns whether the panel takes the event, and a
 * frame is NewFrame followed by Render. The options sit in containers owned by the test, which the
 * panel refers to by pointer; they read and write the test's local variables through getter and
 * setter functions.
 */
#include "engine/debugpanel/DebugPanel.h"

#include "engine/core/Errors.h"
#include "engine/debugpanel/DebugOptionContainer.h"
#include "engine/render/SoftwareCanvas.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <vector>

namespace {

SDL_Event Key(SDL_Keycode key, bool repeat = false)
{
    // Zeroed first, so the fields that are not set below hold no stray values.
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    // SDL marks the key-down events of a held key with a non-zero repeat.
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id)
{
    SDL_Event e{};
    e.type = type;
    // The position stays at 0, so the fingers differ by their id alone.
    e.tfinger.fingerId = id;
    return e;
}

} // namespace

TEST(DebugPanelTest, BackquoteTogglesVisibilityAndRaisesTheEvent)
{
    rs::test::SoftwareCanvas canvas(320, 240);
    engine::DebugPanel panel(canvas.Renderer());
    std::vector<bool> seen;
    panel.OnVisibilityChanged.Subscribe([&](bool visible) { seen.push_back(visible); });
    EXPECT_FALSE(panel.Visible());
    EXPECT_TRUE(panel.ProcessEvent(Key(SDLK_BACKQUOTE)));
    EXPECT_TRUE(panel.Visible());
    EXPECT_TRUE(panel.ProcessEvent(Key(SDLK_BACKQUOTE, true))); // a held key does not flip it back
    EXPECT_TRUE(panel.Visible());
    // A fresh press hides the panel. Of the two Show calls after it only the first changes
    // anything, so the list ends with one true and one false rather than two trues.
    panel.ProcessEvent(Key(SDLK_BACKQUOTE));
    panel.Show();
    panel.Show();
    panel.Hide();
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false}));
    EXPECT_FALSE(panel.ProcessEvent(Key(SDLK_a)));
}

TEST(DebugPanelTest, ThirdFingerDownTogglesThePanel)
{
    rs::test::SoftwareCanvas canvas(320, 240);
    engine::DebugPanel panel(canvas.Renderer());
    EXPECT_FALSE(panel.ProcessEvent(Finger(SDL_FINGERDOWN, 1)));
    panel.ProcessEvent(Finger(SDL_FINGERDOWN, 2));
    EXPECT_FALSE(panel.Visible());
    EXPECT_TRUE(panel.ProcessEvent(Finger(SDL_FINGERDOWN, 3)));
    EXPECT_TRUE(panel.Visible());
    // Lifting one and touching again is a new third finger.
    panel.ProcessEvent(Finger(SDL_FINGERUP, 3));
    // Fingers 1, 2 and 4 are down now, so this touch is a third one again and closes the open
    // panel.
    panel.ProcessEvent(Finger(SDL_FINGERDOWN, 4));
    EXPECT_FALSE(panel.Visible());
    // Two fingers after all were lifted do not open it.
    for (const SDL_FingerID id : {1, 2, 4}) {
        // Finger 3 is already up, so these lifts leave none down. If one were still counted,
        // finger 6 below would be the third and open the panel.
        panel.ProcessEvent(Finger(SDL_FINGERUP, id));
    }
    panel.ProcessEvent(Finger(SDL_FINGERDOWN, 5));
    panel.ProcessEvent(Finger(SDL_FINGERDOWN, 6));
    EXPECT_FALSE(panel.Visible());
}

TEST(DebugPanelTest, RendersItsOptionsWithTheSoftwareRenderer)
{
    rs::test::SoftwareCanvas canvas(320, 240);
    engine::DebugPanel panel(canvas.Renderer());
    bool flag = true;
    float value = 0.5f;
    engine::DebugOptionContainer options("Debug");
    options.AddBool(
        "ShowFps", [&] { return flag; }, [&](bool v) { flag = v; }, "Display");
    options.AddFloat(
        "RefreshUnitUIInterval", 0.0f, 2.0f, [&] { return value; }, [&](float v) { value = v; });
    options.AddAction(
        "UnlockAll", [] {}, "Progress");
    panel.AddOptionContainer(&options);
    // Adding the same container twice must keep one entry, or its options would show up twice.
    panel.AddOptionContainer(&options);
    EXPECT_EQ(panel.OptionContainers().size(), 1u);
    panel.SetUIScale(1.5f);

    // Hidden: nothing drawn.
    SDL_SetRenderDrawColor(canvas.Renderer(), 0, 0, 0, 255);
    // The ground is black, so a channel other than 0 has to come from the panel.
    SDL_RenderClear(canvas.Renderer());
    panel.NewFrame(1.0f / 60.0f);
    panel.Render();
    EXPECT_EQ(canvas.Pixel(40, 40), (rs::test::Rgba{0, 0, 0, 255}));

    panel.Show();
    for (int frame = 0; frame < 3; ++frame) {
        SDL_RenderClear(canvas.Renderer());
        panel.NewFrame(1.0f / 60.0f);
        panel.Render();
    }
    const engine::Image image = canvas.Read();
    int drawn = 0;
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 200; ++x) {
            // The conditional binds looser than the || chain, so a pixel adds 1 if at least one of
            // its colour channels is lit: (0, 0, 30) counts once, black not at all.
            drawn += image.At(x, y)[0] != 0 || image.At(x, y)[1] != 0 || image.At(x, y)[2] != 0 ? 1 : 0;
        }
    }
    // The area scanned has 200 * 120 = 24000 pixels. The bound is loose, so fonts and colours may
    // change without failing the test.
    EXPECT_GT(drawn, 1000);
    // Pointer over the window is the panel's.
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 60;
    move.motion.y = 60;
    // ImGui works out which window is under the pointer when a frame begins, so this first event
    // only moves the pointer; the result is checked on the second one, after a frame.
    panel.ProcessEvent(move);
    panel.NewFrame(1.0f / 60.0f);
    panel.Render();
    EXPECT_TRUE(panel.ProcessEvent(move));
    panel.RemoveOptionContainer(&options);
    EXPECT_TRUE(panel.OptionContainers().empty());
    // No click was sent, so drawing and hovering must have left the value alone.
    EXPECT_TRUE(flag);
}

TEST(DebugPanelTest, FloatOptionWithAnInvertedRangeIsRefused)
{
    engine::DebugOptionContainer options;
    // The minimum 2 lies above the maximum 1, and the error comes when the option is added, not
    // when it is first drawn.
    EXPECT_THROW(options.AddFloat(
                     "x", 2.0f, 1.0f, [] { return 0.0f; }, [](float) {}),
                 engine::ArgumentOutOfRangeError);
}

// The panel keeps the names whole: the window's contents never reach past its
// working area (a name cut at the edge would), at either scale, for the game's
// own long option names.
TEST(DebugPanelTest, OptionNamesFitInsideTheWindow)
{
    for (const float scale : {1.0f, 2.0f}) {
        rs::test::SoftwareCanvas canvas(1280, 720);
        engine::DebugPanel panel(canvas.Renderer());
        // Shared by both float options below; 1 lies inside both ranges, 0 to 50 and 0 to 5.
        float value = 1.0f;
        bool flag = false;
        engine::DebugOptionContainer options("Debug Options");
        options.AddFloat(
            "HideUnitCountTextWhenUnder", 0.0f, 50.0f, [&] { return value; }, [&](float v) { value = v; });
        options.AddFloat(
            "RefreshUnitUIInterval", 0.0f, 5.0f, [&] { return value; }, [&](float v) { value = v; });
        options.AddBool(
            "ShowTheTownIdsAndTheRoadListOfEveryTown", [&] { return flag; }, [&](bool v) { flag = v; });
        panel.AddOptionContainer(&options);
        panel.SetUIScale(scale);
        panel.Show();
        // The window measures its contents on one frame and is laid out with them on the next.
        for (int frame = 0; frame < 3; ++frame) {
            panel.NewFrame(1.0f / 60.0f);
            panel.Render();
        }
        // With no other context the panel's stays current, so its window can be looked at.
        ImGuiWindow* window = ImGui::FindWindowByName("Debug");
        // An assertion that ends the test, since the next lines read through the pointer. The
        // window has the panel's own name, not the container's "Debug Options".
        ASSERT_NE(window, nullptr);
        // The extra pixel allows for rounding of the layout.
        EXPECT_LE(window->ContentSize.x, window->WorkRect.GetWidth() + 1.0f) << "scale " << scale;
        // The window must not make room for the names by growing wider than the canvas.
        EXPECT_LE(window->Size.x, 1280.0f);
    }
}
