#include "engine/ui/ScrollRect.h"
#include "engine/app/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITestScene.h"

#include <gtest/gtest.h>

using engine::Rect;
using engine::ScrollRect;
using rs::test::UITestScene;

namespace {

constexpr float FRAME_TIME = 0.02f;

// A scroll view over the whole 800 x 600 canvas (one pixel per unit) with a
// content of the given size centred in it; drags are scripted through the
// pointer, one frame each.
struct ScrollScene {
    explicit ScrollScene(engine::Vector2 contentSize, int width = 800, int height = 600) : ui(width, height)
    {
        engine::Time::SetFixedFrameTime(FRAME_TIME);
        engine::GameObject* view = ui.scene.CreateGameObject("View", ui.canvasObject);
        view->AddComponent<engine::RectTransform>()->Stretch();
        view->AddComponent<engine::UIImage>();
        scroll = view->AddComponent<ScrollRect>();
        engine::GameObject* content = ui.scene.CreateGameObject("Content", view);
        auto* rect = content->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta(contentSize);
        scroll->content = rect;
        Frame();
    }
    void Frame(std::initializer_list<SDL_Event> events = {})
    {
        engine::Time::Advance();
        ui.Frame(events);
    }
    // Down at (x, y), `steps` moves of (dx, dy) pixels, up where it ended.
    void Drag(int x, int y, int dx, int dy, int steps)
    {
        Frame({UITestScene::Mouse(SDL_MOUSEMOTION, x, y), UITestScene::Mouse(SDL_MOUSEBUTTONDOWN, x, y)});
        for (int i = 1; i <= steps; ++i) {
            Frame({UITestScene::Mouse(SDL_MOUSEMOTION, x + dx * i, y + dy * i)});
        }
        Frame({UITestScene::Mouse(SDL_MOUSEBUTTONUP, x + dx * steps, y + dy * steps)});
    }
    Rect Content() const { return scroll->content->CanvasRect(); }

    UITestScene ui;
    ScrollRect* scroll = nullptr;
};

TEST(ScrollRectTest, TheContentFollowsTheDragAndStopsAtItsEdges)
{
    ScrollScene s({1600.0f, 1200.0f});
    ASSERT_FLOAT_EQ(s.Content().x, -400.0f);
    s.scroll->inertia = false;
    // 100 px left and 50 px down on the screen: y is up on the canvas.
    s.Drag(400, 300, -10, 5, 10);
    EXPECT_NEAR(s.Content().x, -500.0f, 1e-3f);
    EXPECT_NEAR(s.Content().y, -350.0f, 1e-3f);
    EXPECT_TRUE(s.scroll->DraggedSincePress());
    // Far beyond the right edge: the content's right side stays on the view's.
    s.Drag(400, 300, -100, 0, 10);
    EXPECT_NEAR(s.Content().XMax(), 800.0f, 1e-3f);
}

TEST(ScrollRectTest, LetGoWhileMovingTheContentGlidesSlowsAndStops)
{
    ScrollScene s({4000.0f, 600.0f});
    s.Drag(400, 300, -20, 0, 10);
    const float released = s.Content().x;
    EXPECT_LT(s.scroll->Velocity().x, -100.0f);
    for (int i = 0; i < 10; ++i) {
        s.Frame();
    }
    const float gliding = s.Content().x;
    EXPECT_LT(gliding, released - 50.0f);
    for (int i = 0; i < 500 && s.scroll->Velocity().x != 0.0f; ++i) {
        s.Frame();
    }
    EXPECT_EQ(s.scroll->Velocity().x, 0.0f);
    const float stopped = s.Content().x;
    s.Frame();
    EXPECT_FLOAT_EQ(s.Content().x, stopped);
}

TEST(ScrollRectTest, ASwitchedOffAxisDoesNotMove)
{
    ScrollScene s({1600.0f, 1200.0f});
    s.scroll->horizontal = false;
    s.scroll->inertia = false;
    s.Drag(400, 300, -10, 10, 10);
    EXPECT_NEAR(s.Content().x, -400.0f, 1e-3f);
    EXPECT_NEAR(s.Content().y, -400.0f, 1e-3f);
}

// The content always covers the view: on a tall screen a wide map is scaled
// up until it fills the height, and it can still be dragged to either end.
TEST(ScrollRectTest, OnAnyScreenShapeTheContentCoversTheView)
{
    ScrollScene s({1000.0f, 500.0f}, 450, 800);
    const Rect view = s.scroll->GetComponent<engine::RectTransform>()->CanvasRect();
    const float cover = s.scroll->CoverScale();
    EXPECT_FLOAT_EQ(cover, view.height / 500.0f);
    EXPECT_GT(cover, view.width / 1000.0f);
    EXPECT_NEAR(s.scroll->content->GetTransform().LocalScale().x, cover, 1e-4f);
    EXPECT_LE(s.Content().y, view.y + 1e-3f);
    EXPECT_GE(s.Content().YMax(), view.YMax() - 1e-3f);
    s.scroll->inertia = false;
    s.Drag(200, 400, 100, 0, 30);
    EXPECT_NEAR(s.Content().x, view.x, 1e-3f);
}

} // namespace
