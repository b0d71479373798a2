/*
 * Drives the complete battle scene with made-up mouse events at a fixed frame time and checks how
 * a level's tutorial behaves in it. The fixture writes its own level files, points the configs at
 * them and then builds the scene; StartLevel loads one level, leaves the start screen and runs
 * past the camera's flight. From there the tests turn pages by tapping button centres and read the
 * results from the container, the hand and the simulation. Configs, screen, input and time are set
 * through statics, so SetUp sets them before it builds the scene.
 */
#include "app/BattleClock.h"
#include "app/BattleSceneBuilder.h"
#include "engine/app/Screen.h"
#include "engine/app/Time.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "input/camera/CameraControls.h"
#include "levelmap/MetamapUI.h"
#include "presentation/pool/Pool.h"
#include "screens/GameUi.h"
#include "screens/TopLevelUI.h"
#include "screens/tutorial/TutorialArrowDynamic.h"
#include "screens/tutorial/TutorialArrows_2_03.h"
#include "screens/tutorial/TutorialContainer.h"
#include "screens/tutorial/TutorialControllerLegacy.h"
#include "screens/tutorial/TutorialHand.h"
#include "screens/tutorial/Tutorial_2_04.h"
#include "simulation/Configs.h"
#include "simulation/Game.h"
#include "simulation/Map.h"
#include "simulation/TimeEvents.h"
#include "simulation/Town.h"
#include "support/MouseEvent.h"
#include "support/SceneFrame.h"
#include "support/TestResources.h"

#include <gtest/gtest.h>

#include <SDL_events.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

// The tutorial as the game builds it (BuildBattleScene): the pages a level
// asset lists, shown when the battle starts, paged through with the
// container's own buttons by pointer taps; the pulsing HUD buttons; and the
// first level's hand, which glides until the player sends soldiers. Frames
// run with the app's battle clock at a fixed frame time.
namespace {

using State = screens::GameUi::EGameUIState;

// At 20 frames a second Run(0.25f) is about five frames. The waits in the tests are tuned to this
// step, so changing it shifts how far a tween or a flight has come when a test looks.
constexpr float FRAME_TIME = 0.05f;
// Screen and input get the same size, so a point computed on the screen serves unchanged as a
// mouse position.
constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;

// The test levels: 0 is the first level (the hand), with three pages.
const std::vector<std::vector<std::string>> LEVEL_PAGES = {
    {"SendSoldiers", "TutorialArrows_2_03", "StreamAndCancel"},
    {},
    {"Tutorial_3_01", "Tutorial_3_02"},
    {"Tutorial_2_04", "NoSuchPage"},
};

class TutorialSceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resources.SetLevels(static_cast<int>(LEVEL_PAGES.size()), rs::test::THREE_TOWN_LEVEL);
        // Each level starts as the same three-town save and differs only in its page list. The
        // whole save is parsed and written back, so its other fields survive.
        for (std::size_t i = 0; i < LEVEL_PAGES.size(); ++i) {
            const std::string file = "Saves/" + rs::test::TestResources::LevelName(static_cast<int>(i)) + ".json";
            std::ifstream in(resources.Root() / file);
            nlohmann::json save = nlohmann::json::parse(in);
            save["tutorialPages"] = LEVEL_PAGES[i];
            resources.Write(file, save);
        }
        // The level files are finished before the configs are pointed at their folder.
        sim::Configs::UseResourceRoot(resources.Root());
        engine::Screen::SetSize(WIDTH, HEIGHT);
        engine::Input::SetOutputSize(WIDTH, HEIGHT);
        engine::Time::SetFixedFrameTime(FRAME_TIME);
        engine::Scene::MakeCurrent(scene.get());
        scene->CreateGameObject("App")->AddComponent<app::BattleClock>();
        built = app::BuildBattleScene(*scene);
        // The top-level UI is switched off and one frame is run, so a test begins with a scene
        // that has already been through an update.
        built.topLevelUi->DisableUi();
        Frame();
    }
    // The scene goes while the resource files still exist, since the resources member is destroyed
    // later. Nothing reached through built may be used after this.
    void TearDown() override { scene.reset(); }

    // All the events given here arrive within one frame; anything that has to happen over time
    // needs several calls.
    void Frame(std::initializer_list<SDL_Event> events = {}) { rs::test::RunFrame(*scene, events); }
    // Rounds up to whole frames: 0.12 s runs three. The sum is kept in floats, so a long run can
    // come out one frame longer than the division suggests.
    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += FRAME_TIME) {
            Frame();
        }
    }
    // The fraction of a pixel is cut off, not rounded: 318.9 becomes 318.
    static SDL_Event Mouse(Uint32 type, engine::Vector2 at)
    {
        return rs::test::MouseEvent(type, static_cast<int>(at.x), static_cast<int>(at.y));
    }
    // Press and release fall in two separate frames, as with a real click, so a tap costs 0.1 s of
    // frame time. The motion event comes first in each frame to put the pointer in place before
    // the button changes.
    void Tap(engine::Vector2 at)
    {
        Frame({Mouse(SDL_MOUSEMOTION, at), Mouse(SDL_MOUSEBUTTONDOWN, at)});
        Frame({Mouse(SDL_MOUSEMOTION, at), Mouse(SDL_MOUSEBUTTONUP, at)});
    }
    // Takes eight frames: the press, six equal moves and the release. Dragging from x 100 to x 700
    // passes 200, 300 and so on up to 700, so the scene sees the pointer travel instead of jump.
    void Drag(engine::Vector2 from, engine::Vector2 to)
    {
        Frame({Mouse(SDL_MOUSEMOTION, from), Mouse(SDL_MOUSEBUTTONDOWN, from)});
        for (int i = 1; i <= 6; ++i) {
            Frame({Mouse(SDL_MOUSEMOTION, from + (to - from) * (static_cast<float>(i) / 6.0f))});
        }
        Frame({Mouse(SDL_MOUSEMOTION, to), Mouse(SDL_MOUSEBUTTONUP, to)});
    }
    // Needs an element with a RectTransform. A rectangle at (100, 40) of 60 x 20 gives (130, 50).
    static engine::Vector2 Centre(const engine::GameObject& element)
    {
        const engine::Rect r = element.GetComponent<engine::RectTransform>()->ScreenRect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    // Goes through the pointer instead of calling the handler, so a button that is hidden or
    // covered shows up as a failure. The assertion leaves only this helper; the calling test
    // carries on after it.
    void Press(engine::Button* button)
    {
        ASSERT_TRUE(button->GetGameObject().ActiveInHierarchy()) << button->GetGameObject().Name();
        Tap(Centre(button->GetGameObject()));
    }
    // Computed afresh from the camera on each call, so it is right only for the camera's present
    // place; ask after the flight, not before. The id must exist in the loaded map.
    engine::Vector2 TownOnScreen(int id) const
    {
        const sim::Town* town = sim::Game::Instance().Map().GetTownById(id);
        const engine::Vector3 s = built.camera->WorldToScreenPoint({town->position.x, town->position.y, 0.0f});
        return {s.x, s.y};
    }

    // Loads the level and presses Start; the battle begins after the camera's flight.
    void StartLevel(int level)
    {
        sim::Game::Instance().LoadMap(level);
        Frame();
        // Start is pressed only from the start screen. On a wrong state the helper returns early
        // and the test goes on, so its later checks fail as well.
        ASSERT_EQ(built.gameUi->State(), State::Start);
        built.gameUi->button_Start();
        Run(2.5f);
    }

    screens::TutorialContainer& Container() const { return *built.tutorial; }
    // Which of next, previous and close show.
    std::vector<bool> Buttons() const
    {
        return {Container().nextPageButton->GetGameObject().ActiveInHierarchy(),
                Container().previousPageButton->GetGameObject().ActiveInHierarchy(),
                Container().closeTutorialButton->GetGameObject().ActiveInHierarchy()};
    }
    // One flag per bubble in the container's own order. Comparing the result with a list also
    // checks how many bubbles there are.
    std::vector<bool> Bubbles() const
    {
        std::vector<bool> shown;
        for (const screens::BubbleTypePair& b : Container().bubbleTypeObjects) {
            shown.push_back(b.bubbleGo->ActiveInHierarchy());
        }
        return shown;
    }
    // The hint in the battle and the double tap on the stream page both use this one hand.
    screens::TutorialHand& Hand() const { return *built.legacyTutorial->tutorialHand; }

    // Declared before the scene, so it is destroyed after it.
    rs::test::TestResources resources;
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
    app::BattleScene built;
};

// With an empty page list the container stays hidden and its index is -1, which is how "no page"
// reads here.
TEST_F(TutorialSceneTest, ALevelWithoutPagesStartsStraightInPlayUnpaused)
{
    StartLevel(1);
    EXPECT_EQ(built.gameUi->State(), State::InGame);
    EXPECT_FALSE(sim::Game::Paused());
    EXPECT_GT(sim::TimeEvents::speed, 0.0f);
    EXPECT_FALSE(Container().GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(Container().PageIdx(), -1);
}

TEST_F(TutorialSceneTest, ThreePagesOfferNextThenNextAndPreviousThenCloseAndPrevious)
{
    StartLevel(0);
    ASSERT_EQ(built.gameUi->State(), State::Tutorial);
    EXPECT_TRUE(sim::Game::Paused());
    ASSERT_EQ(Container().Pages().size(), 3u);
    const float levelTime = sim::TimeEvents::LevelTime();

    // next, previous, close; the bubbles Smallest, Small, Normal.
    struct Step {
        int page;
        std::vector<bool> buttons;
        std::vector<bool> bubbles;
    };
    // The first page has no way back and the last has no next but a close button; the middle page
    // alone offers both directions.
    const Step steps[] = {
        {0, {true, false, false}, {false, true, false}},
        {1, {true, true, false}, {true, false, false}},
        {2, {false, true, true}, {false, false, true}},
    };
    // Besides the buttons and bubbles it walks through all pages, so a page left showing under the
    // current one fails too.
    const auto check = [&](const Step& s) {
        EXPECT_EQ(Container().PageIdx(), s.page);
        EXPECT_EQ(Buttons(), s.buttons) << "page " << s.page;
        EXPECT_EQ(Bubbles(), s.bubbles) << "page " << s.page;
        for (std::size_t i = 0; i < Container().Pages().size(); ++i) {
            EXPECT_EQ(Container().Pages()[i]->GetGameObject().ActiveInHierarchy(), static_cast<int>(i) == s.page);
        }
    };
    check(steps[0]);
    // The pause button does nothing over the pages.
    built.gameUi->button_Pause();
    EXPECT_EQ(built.gameUi->State(), State::Tutorial);
    Press(Container().nextPageButton);
    check(steps[1]);
    Press(Container().nextPageButton);
    check(steps[2]);
    Press(Container().previousPageButton);
    check(steps[1]);
    Press(Container().nextPageButton);
    check(steps[2]);
    // Out of range clamps to the pages.
    Container().SetPageIdx(7);
    check(steps[2]);

    // Paging is paused time: the battle has not moved.
    EXPECT_EQ(sim::TimeEvents::LevelTime(), levelTime);
    Press(Container().closeTutorialButton);
    EXPECT_EQ(built.gameUi->State(), State::InGame);
    EXPECT_FALSE(sim::Game::Paused());
    EXPECT_FALSE(Container().GetGameObject().ActiveInHierarchy());
    // Leaving the state is not enough: the clock has to move again.
    Run(0.5f);
    EXPECT_GT(sim::TimeEvents::LevelTime(), levelTime);
}

TEST_F(TutorialSceneTest, TheNeutralTownPageMarksTheNeutralTownAndTheEnemy)
{
    StartLevel(0);
    Press(Container().nextPageButton);
    // The second name in the level's list must have produced this very page type; any other gives
    // null here.
    auto* page = dynamic_cast<screens::TutorialArrows_2_03*>(Container().Pages()[1]);
    ASSERT_NE(page, nullptr);
    const sim::Map& map = sim::Game::Instance().Map();
    // The page keeps eight arrow slots whatever the map holds. This map's neutral town, id 3,
    // takes the first, and the next stays null with its arrow hidden.
    ASSERT_EQ(page->ArrowTowns().size(), 8u);
    EXPECT_EQ(page->ArrowTowns()[0], map.GetTownById(3));
    EXPECT_EQ(page->ArrowTowns()[1], nullptr);
    EXPECT_EQ(page->HighlightTown(), map.GetTownById(2));
    // The first arrow stands over the village, the highlight on the enemy.
    const engine::Vector2 village = TownOnScreen(3);
    const engine::Vector2 arrow = Centre(*page->neutralTownArrows[0]);
    // Screen y grows downwards, so a smaller y means higher up; sideways the arrow may be off by
    // two pixels.
    EXPECT_NEAR(arrow.x, village.x, 2.0f);
    EXPECT_LT(arrow.y, village.y);
    EXPECT_TRUE(page->neutralTownArrows[0]->ActiveInHierarchy());
    EXPECT_FALSE(page->neutralTownArrows[1]->ActiveInHierarchy());
    const engine::Vector2 ring = Centre(*page->enemyTownHighlight);
    EXPECT_NEAR(ring.x, TownOnScreen(2).x, 2.0f);
    EXPECT_NEAR(ring.y, TownOnScreen(2).y, 2.0f);
    Press(Container().nextPageButton);
    EXPECT_FALSE(page->enemyTownHighlight->ActiveInHierarchy());
}

TEST_F(TutorialSceneTest, TheCountPageAimsAnArrowAtEveryTownNotThePlayers)
{
    StartLevel(3);
    // The unknown page name was left out.
    ASSERT_EQ(Container().Pages().size(), 1u);
    auto* page = dynamic_cast<screens::Tutorial_2_04*>(Container().Pages()[0]);
    ASSERT_NE(page, nullptr);
    Frame();
    // Two towns are not the player's; a label under the bubble would get none.
    ASSERT_GE(page->ArrowsShown(), 1);
    ASSERT_LE(page->ArrowsShown(), 2);
    const engine::Rect bubble = page->bubbleArea->ScreenRect();
    for (std::size_t i = 0; i < page->tutorialArrows.size(); ++i) {
        const screens::TutorialArrowDynamic* arrow = page->tutorialArrows[i];
        // Shown arrows fill the list from the front: with one shown, index 0 is active and the
        // rest are not.
        EXPECT_EQ(arrow->GetGameObject().ActiveInHierarchy(), static_cast<int>(i) < page->ArrowsShown());
        if (!arrow->GetGameObject().ActiveInHierarchy()) {
            continue;
        }
        // It never crosses the words: it starts outside the bubble, and ends
        // near the count label above the enemy or the village.
        const engine::Vector2 start = arrow->StartPos();
        // Fails only when the start lies inside on both axes. The pixel of slack lets an arrow
        // start on the edge: for a bubble from x 400 to 880, x 400.5 does not count as inside.
        EXPECT_FALSE(start.x > bubble.x + 1.0f && start.x < bubble.x + bubble.width - 1.0f &&
                     start.y > bubble.y + 1.0f && start.y < bubble.y + bubble.height - 1.0f)
            << "arrow " << i;
        // The nearer of the two towns counts, so the test need not know which arrow serves which
        // town.
        const float toTown = std::min(engine::Vector2::Distance(arrow->EndPos(), TownOnScreen(2)),
                                      engine::Vector2::Distance(arrow->EndPos(), TownOnScreen(3)));
        EXPECT_LT(toTown, 200.0f) << "arrow " << i;
    }
}

TEST_F(TutorialSceneTest, APulsingButtonPageGivesTheButtonItsColourBack)
{
    StartLevel(2);
    ASSERT_EQ(built.gameUi->State(), State::Tutorial);
    const auto colours = [](engine::GameObject* button) {
        std::vector<engine::Color> c;
        for (engine::UIImage* image : button->GetComponentsInChildren<engine::UIImage>(true)) {
            c.push_back(image->GetColor());
        }
        return c;
    };
    // Adds up the differences in red, green and blue and ignores alpha. A drift of 0.00003 in each
    // channel sums to 0.00009 and still passes.
    const auto same = [](const std::vector<engine::Color>& a, const std::vector<engine::Color>& b) {
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (std::abs(a[i].r - b[i].r) + std::abs(a[i].g - b[i].g) + std::abs(a[i].b - b[i].b) > 1e-4f) {
                return false;
            }
        }
        return a.size() == b.size();
    };
    engine::GameObject* speed = built.gameUi->SpeedButton();
    engine::GameObject* pause = built.gameUi->PauseGameButton();
    // The speed button's page is already up by now, so its present colours may be mid-pulse; white
    // for each image is the reference instead. The pause button is not pulsing yet and can be read
    // as it is.
    const std::vector<engine::Color> speedBefore(colours(speed).size(), engine::Color::White());
    const std::vector<engine::Color> pauseBefore = colours(pause);
    Run(0.25f);
    EXPECT_FALSE(same(colours(speed), speedBefore)) << "the speed button pulses";
    EXPECT_TRUE(same(colours(pause), pauseBefore));

    Press(Container().nextPageButton);
    EXPECT_TRUE(same(colours(speed), speedBefore)) << "the speed button has its colour back";
    Run(0.25f);
    EXPECT_FALSE(same(colours(pause), pauseBefore)) << "the pause button pulses";
    Press(Container().closeTutorialButton);
    EXPECT_TRUE(same(colours(pause), pauseBefore)) << "the pause button has its colour back";
    // A tween that outlived the page would tint the button again within these frames.
    Run(0.5f);
    EXPECT_TRUE(same(colours(pause), pauseBefore)) << "no tween is left running";
}

TEST_F(TutorialSceneTest, RestartingTheLevelRecreatesItsPagesFromTheFirst)
{
    StartLevel(0);
    Press(Container().nextPageButton);
    // A copy of the pointers, kept only to compare addresses; after the restart the old pages must
    // not be used.
    const std::vector<screens::TutorialPage*> before = Container().Pages();
    built.gameUi->OnButtonRestartClicked();
    Frame();
    ASSERT_EQ(Container().Pages().size(), 3u);
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_NE(Container().Pages()[i], before[i]);
    }
    EXPECT_EQ(Container().PageIdx(), 0);
    // The restart does not lead straight back into the battle: Play on the map and Start come
    // first, and then the first page shows again.
    built.metamap->button_Play();
    Frame();
    built.gameUi->button_Start();
    Run(2.5f);
    EXPECT_EQ(built.gameUi->State(), State::Tutorial);
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, false, false}));
}

TEST_F(TutorialSceneTest, TheHandGlidesUntilThePlayerSendsSoldiersAndGivesItsTrailBack)
{
    StartLevel(0);
    // Paused on the pages: the hint waits for the battle.
    EXPECT_FALSE(Hand().GetGameObject().ActiveInHierarchy());
    // The hint is already scheduled while the pages show, but the hand stays hidden.
    EXPECT_TRUE(built.legacyTutorial->IsScheduled(controls::ETutorialType::SendUnit));
    // Ends the tutorial from the first page without tapping through the rest.
    Container().Finish();
    Run(0.3f);
    ASSERT_TRUE(Hand().GetGameObject().ActiveInHierarchy());
    const sim::RoadUseHandle trail = Hand().Road();
    // Handle 0 means that the hand holds no trail.
    ASSERT_NE(trail, 0u);
    pres::Pool& pool = pres::Pool::Instance();
    ASSERT_NE(pool.RoadUseObject(trail), nullptr);
    // From the player's town towards its first linked town (the enemy's).
    const engine::Vector3 at = Hand().GetTransform().Position();
    EXPECT_GT(at.x, -3.0f);
    EXPECT_LT(at.x, 3.0f);

    // It comes round again while nobody sends.
    Run(3.0f);
    // Depending on the moment, the hand is either gliding or waiting for its next round; both
    // count as still going.
    EXPECT_TRUE(built.legacyTutorial->IsPlaying(controls::ETutorialType::SendUnit) ||
                built.legacyTutorial->IsScheduled(controls::ETutorialType::SendUnit));
    Run(0.3f);
    ASSERT_TRUE(Hand().GetGameObject().ActiveInHierarchy());
    // The handle is read again for this round, because the release is checked below against the
    // trail in use when the player sends.
    const sim::RoadUseHandle again = Hand().Road();
    ASSERT_NE(again, 0u);

    Drag(TownOnScreen(1), TownOnScreen(3));
    ASSERT_EQ(sim::Game::Instance().Map().GetTownById(1)->Target(), sim::Game::Instance().Map().GetTownById(3));
    EXPECT_FALSE(Hand().GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(Hand().Road(), 0u);
    EXPECT_EQ(pool.RoadUseObject(again), nullptr) << "the trail went back to the pool";
    // Longer than the 3.3 s in which the hand came round before, so a hint that was merely
    // postponed would show up.
    Run(6.0f);
    EXPECT_FALSE(Hand().GetGameObject().ActiveInHierarchy()) << "it does not come back";
    EXPECT_FALSE(built.legacyTutorial->IsScheduled(controls::ETutorialType::SendUnit));
}

TEST_F(TutorialSceneTest, TheStreamPageShowsTheDoubleTapAndStopsItWhenLeft)
{
    StartLevel(0);
    Press(Container().nextPageButton);
    Press(Container().nextPageButton);
    Run(0.2f);
    EXPECT_TRUE(Hand().GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(built.legacyTutorial->IsPlaying(controls::ETutorialType::CancelUnitSend));
    // The cross shows half-way along the first road once the taps are done.
    Run(1.0f);
    engine::GameObject* cross = Hand().crossImage;
    ASSERT_TRUE(cross->ActiveInHierarchy());
    const sim::Map& map = sim::Game::Instance().Map();
    // The middle in world units: towns at x -2 and 4 would give 1. The player's town needs at
    // least one linked town for this.
    const engine::Vector2 half =
        (map.GetTownById(1)->position + map.GetTownById(1)->attachedTowns.front()->position) * 0.5f;
    EXPECT_NEAR(cross->GetTransform().Position().x, half.x, 1e-3f);
    // Leaving backwards must clean up as well, not only closing the tutorial.
    Press(Container().previousPageButton);
    EXPECT_FALSE(Hand().GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(cross->ActiveInHierarchy());
}

} // namespace
