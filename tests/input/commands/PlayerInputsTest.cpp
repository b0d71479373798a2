#include "input/commands/PlayerInputs.h"

#include "engine/core/AudioList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "input/InputTestSupport.h"
#include "input/camera/CameraControls.h"
#include "input/commands/ILegacyTutorial.h"
#include "simulation/GameAudio.h"
#include "simulation/config/SharedVector2.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using controls::PlayerInputs;
using engine::Vector2;
using rs::test::input::FakeRoad;
using rs::test::input::Finger;
using rs::test::input::MouseButton;
using rs::test::input::MouseMove;
using sim::ETownInternalState;
using IS = sim::ETownInternalState;

// Town 1 (the player's) at the centre is linked to the neutral town 2 east of
// it and the Zombies town 3 north of it; the neutral town 4 south-west is
// linked only to town 3.
const char* COMMANDS_LEVEL =
    R"({"towns":[)"
    R"({"id":1,"attachedTownsIds":[2,3],"owner":1,"level":1,"basePopulation":10,"position":{"x":0.0,"y":0.0}},)"
    R"({"id":2,"attachedTownsIds":[1],"owner":0,"level":1,"basePopulation":5,"position":{"x":5.0,"y":0.0}},)"
    R"({"id":3,"attachedTownsIds":[1,4],"owner":2,"level":1,"basePopulation":5,"position":{"x":0.0,"y":3.0}},)"
    R"({"id":4,"attachedTownsIds":[3],"owner":0,"level":1,"basePopulation":5,"position":{"x":-5.0,"y":-2.0}}],)"
    R"("dungeons":[],"bridges":[],"narrowPassages":[]})";

class RecordingTutorial : public controls::ILegacyTutorial {
public:
    void PrepareToPlay(controls::ETutorialType, float) override { ++prepared; }
    void StopTutorial(controls::ETutorialType) override { ++stopped; }
    int prepared = 0;
    int stopped = 0;
};

class PlayerInputsTest : public rs::test::input::BattleFixture {
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        mapSize.value = {20.0f, 12.0f};
        cameraControls = AddCameraControls(mapSize);
        LoadLevel(COMMANDS_LEVEL);
        inputs = scene.CreateGameObject("Inputs")->AddComponent<PlayerInputs>();
        inputs->cameraControls = cameraControls;
        inputs->views = &views;
        inputs->tutorialControllerLegacy = &tutorial;
        sim::DefaultRecordingAudio().Clear();
    }

    Vector2 At(int townId) { return ScreenOf(TownById(townId).position); }

    void Press(Vector2 screen) { Frame({MouseMove(screen), MouseButton(SDL_MOUSEBUTTONDOWN, screen)}); }
    void MoveTo(Vector2 screen) { Frame({MouseMove(screen)}); }
    void Release(Vector2 screen) { Frame({MouseMove(screen), MouseButton(SDL_MOUSEBUTTONUP, screen)}); }
    // Press at `from`, move in `steps` frames to `to`.
    void PressAndDrag(Vector2 from, Vector2 to, int steps = 4)
    {
        Press(from);
        for (int i = 1; i <= steps; ++i) {
            MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        }
    }
    void Tap(Vector2 screen)
    {
        Press(screen);
        Release(screen);
    }

    static int Plays(int sound) { return sim::DefaultRecordingAudio().PlayCount(sound); }

    sim::SharedVector2 mapSize;
    controls::CameraControls* cameraControls = nullptr;
    PlayerInputs* inputs = nullptr;
    RecordingTutorial tutorial;
};

TEST_F(PlayerInputsTest, DragFromOwnTownToLinkedTownSetsTheTargetWithHighlightsOnTheWay)
{
    sim::Town& s = TownById(1);
    sim::Town& t = TownById(2);
    std::vector<IS> destinationStates;
    t.OnTownInternalStateChange.Subscribe([&](IS state) { destinationStates.push_back(state); });

    Press(At(1));
    EXPECT_EQ(inputs->SelectedTown(), &s);
    EXPECT_EQ(s.TownInternalState(), IS::Selected);
    EXPECT_EQ(t.TownInternalState(), IS::Reachable);
    EXPECT_EQ(TownById(3).TownInternalState(), IS::Reachable);
    EXPECT_EQ(TownById(4).TownInternalState(), IS::None);
    EXPECT_TRUE(cameraControls->Disabled());
    EXPECT_EQ(Plays(engine::AudioList::TOWNSELECTED), 1);

    MoveTo(ScreenOf({3.0f, 0.2f}));
    MoveTo(ScreenOf({4.0f, 0.1f}));
    // The pointed-at town passes SelectedDestination and ends each frame as
    // Selected; the other linked town stays Reachable.
    EXPECT_EQ(inputs->DestinationTown(), &t);
    EXPECT_EQ(t.TownInternalState(), IS::Selected);
    EXPECT_EQ(TownById(3).TownInternalState(), IS::Reachable);
    EXPECT_EQ(s.TownInternalState(), IS::Selected);
    const std::vector<IS> perFrame{IS::Reachable, IS::SelectedDestination, IS::Selected};
    ASSERT_EQ(destinationStates.size(), 6u); // Reachable at the press, then three per frame
    EXPECT_EQ(std::vector<IS>(destinationStates.end() - 3, destinationStates.end()), perFrame);
    FakeRoad& road = views.Road(1, 2);
    EXPECT_TRUE(road.highlighted);
    // The road sound plays once, when the road is first highlighted.
    EXPECT_EQ(Plays(engine::AudioList::TOWNSELECTED), 2);

    Release(At(2));
    EXPECT_EQ(s.Target(), &t);
    EXPECT_FALSE(inputs->SelectMode());
    EXPECT_EQ(inputs->DestinationTown(), nullptr);
    for (int id : {1, 2, 3, 4}) {
        EXPECT_EQ(TownById(id).TownInternalState(), IS::None) << "town " << id;
    }
    EXPECT_FALSE(road.highlighted);
    EXPECT_FALSE(cameraControls->Disabled());
    EXPECT_EQ(Plays(engine::AudioList::UNITSENT), 1);
}

// The way strip along the chosen road is checked in the battle scene the app
// builds (tests/app/BattlefieldLegibilityTest.cpp), which makes the strip.
TEST_F(PlayerInputsTest, TurningToAnotherRoadGivesTheFirstItsColourBack)
{
    PressAndDrag(At(1), ScreenOf({0.1f, 2.5f}));
    ASSERT_EQ(inputs->DestinationTown(), &TownById(3));
    EXPECT_TRUE(views.Road(1, 3).highlighted);
    // Turning towards the other road gives the first one its colour back.
    MoveTo(ScreenOf({3.0f, 0.0f}));
    EXPECT_EQ(inputs->DestinationTown(), &TownById(2));
    EXPECT_FALSE(views.Road(1, 3).highlighted);
    EXPECT_TRUE(views.Road(1, 2).highlighted);
    EXPECT_EQ(TownById(3).TownInternalState(), IS::Reachable);
}

struct RejectedCase {
    const char* name;
    int pressedTown;
    Vector2 releaseAt; // world point
};

class PlayerInputsRejectedTest : public PlayerInputsTest, public ::testing::WithParamInterface<RejectedCase> {};

TEST_P(PlayerInputsRejectedTest, ReleaseSetsNoTargetAndLeavesEveryTownIdle)
{
    const RejectedCase& c = GetParam();
    sim::Town* targetsBefore[4] = {};
    for (int id = 1; id <= 4; ++id) {
        targetsBefore[id - 1] = TownById(id).Target();
    }
    PressAndDrag(At(c.pressedTown), ScreenOf(c.releaseAt));
    Release(ScreenOf(c.releaseAt));
    for (int id = 1; id <= 4; ++id) {
        EXPECT_EQ(TownById(id).Target(), targetsBefore[id - 1]) << "town " << id;
        EXPECT_EQ(TownById(id).TownInternalState(), IS::None) << "town " << id;
    }
    EXPECT_FALSE(inputs->SelectMode());
    EXPECT_FALSE(cameraControls->Disabled());
    EXPECT_EQ(Plays(engine::AudioList::UNITSENT), 0);
    for (auto& [pair, road] : views.roads) {
        EXPECT_FALSE(road.highlighted) << pair.first << "-" << pair.second;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerInputsRejectedTest,
                         ::testing::Values(RejectedCase{"ForeignOrigin", 3, {0.0f, 0.0f}},
                                           RejectedCase{"UnlinkedDestination", 1, {-5.0f, -2.0f}},
                                           RejectedCase{"EmptyGround", 1, {-4.0f, 3.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerInputsTest, PressOnAForeignTownPlaysTheSelectSoundAndSelectsNothing)
{
    Press(At(3));
    EXPECT_FALSE(inputs->SelectMode());
    EXPECT_EQ(TownById(1).TownInternalState(), IS::None);
    EXPECT_EQ(TownById(3).TownInternalState(), IS::None);
    EXPECT_EQ(Plays(engine::AudioList::TOWNSELECTED), 1);
    // A town was hit, so the camera does not drag while the pointer is down.
    EXPECT_TRUE(cameraControls->Disabled());
}

TEST_F(PlayerInputsTest, TapArmsTheTownAndPressingItAgainCancelsItsTarget)
{
    sim::Town& s = TownById(1);
    PressAndDrag(At(1), At(2));
    Release(At(2));
    ASSERT_EQ(s.Target(), &TownById(2));

    Tap(At(1));
    EXPECT_EQ(s.TownInternalState(), IS::Editing);
    EXPECT_EQ(inputs->SelectedTown(), &s);
    EXPECT_EQ(TownById(2).TownInternalState(), IS::None);
    EXPECT_EQ(TownById(3).TownInternalState(), IS::None);
    EXPECT_EQ(s.Target(), &TownById(2));

    Frames(40); // no double tap: the taps were on a town
    Press(At(1));
    EXPECT_EQ(Plays(engine::AudioList::TOWNDESELECTED), 1);
    EXPECT_EQ(s.Target(), nullptr);
    EXPECT_EQ(s.TownInternalState(), IS::Selected);
    EXPECT_EQ(TownById(2).TownInternalState(), IS::Reachable);
}

TEST_F(PlayerInputsTest, DoubleTapOnEmptyGroundTogglesTheOverview)
{
    const Vector2 ground = ScreenOf({-4.0f, -3.0f});
    const engine::Vector3 before = cameraObject->GetTransform().Position();
    Tap(ground);
    Frames(16); // the second tap 0.3 s after the first
    Tap(ground);
    EXPECT_TRUE(cameraControls->CameraInOverview());
    Frames(35);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), cameraControls->OverviewSize());
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 12.0f);

    // A third quick tap starts a new pair instead of pairing with the second.
    Tap(ground);
    EXPECT_TRUE(cameraControls->CameraInOverview());
    Frames(35);
    EXPECT_TRUE(cameraControls->CameraInOverview());
    Tap(ground);
    Frames(35);
    EXPECT_FALSE(cameraControls->CameraInOverview());
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 5.0f);
    EXPECT_EQ(cameraObject->GetTransform().Position(), before);
}

TEST_F(PlayerInputsTest, SlowTapsAndLongPressesAreNoDoubleTap)
{
    const Vector2 ground = ScreenOf({-4.0f, -3.0f});
    Tap(ground);
    Frames(61); // just over a second
    Tap(ground);
    Frames(35);
    EXPECT_FALSE(cameraControls->CameraInOverview());

    // A press longer than half a second is no tap at all.
    Frames(70);
    Press(ground);
    Frames(31);
    Release(ground);
    Tap(ground);
    Frames(35);
    EXPECT_FALSE(cameraControls->CameraInOverview());
    EXPECT_EQ(camera->OrthographicSize(), 5.0f);
}

TEST_F(PlayerInputsTest, DraggingIntoTheEdgeBandPushesTheCameraEveryFrame)
{
    const float edge = inputs->EdgePixelSize();
    EXPECT_FLOAT_EQ(edge, 64.0f); // 1280 / 20
    PressAndDrag(At(1), {1280.0f - edge / 2.0f, 360.0f});
    const float x0 = cameraObject->GetTransform().Position().x;
    EXPECT_NEAR(x0, 0.1f, 1e-5f);
    Frames(5);
    EXPECT_NEAR(cameraObject->GetTransform().Position().x, x0 + 0.5f, 1e-4f);
    EXPECT_NEAR(cameraObject->GetTransform().Position().y, 0.0f, 1e-5f);
    // The pointer's world point moved with the camera; the town it points at
    // follows that true position (town 2 lies along it).
    EXPECT_EQ(inputs->DestinationTown(), &TownById(2));
}

TEST_F(PlayerInputsTest, TwoFingersLeaveTheSelectionAlone)
{
    const Vector2 s = At(1);
    Frame({Finger(SDL_FINGERDOWN, 1, s)});
    ASSERT_EQ(inputs->SelectedTown(), &TownById(1));
    Frame({Finger(SDL_FINGERDOWN, 2, {200.0f, 600.0f})});
    Frame({Finger(SDL_FINGERMOTION, 1, At(2))});
    Frame({Finger(SDL_FINGERMOTION, 1, At(2))});
    EXPECT_EQ(inputs->DestinationTown(), nullptr);
    EXPECT_EQ(TownById(2).TownInternalState(), IS::Reachable);
    EXPECT_FALSE(views.Road(1, 2).highlighted);
    Frame({Finger(SDL_FINGERUP, 1, At(2))});
    EXPECT_EQ(inputs->SelectedTown(), &TownById(1));
    EXPECT_EQ(TownById(1).Target(), nullptr);
}

TEST_F(PlayerInputsTest, NothingHappensWhilePaused)
{
    sim::Game::SetPaused(true);
    PressAndDrag(At(1), At(2));
    Release(At(2));
    EXPECT_EQ(TownById(1).Target(), nullptr);
    EXPECT_EQ(TownById(1).TownInternalState(), IS::None);
    EXPECT_EQ(Plays(engine::AudioList::TOWNSELECTED), 0);
}

TEST_F(PlayerInputsTest, TheFirstLevelDrivesTheSendSoldiersHint)
{
    sim::Game::Instance().OnLevelStart.Raise();
    EXPECT_EQ(tutorial.prepared, 1);
    PressAndDrag(At(1), At(2));
    Release(At(2));
    EXPECT_EQ(tutorial.stopped, 1);
}

TEST_F(PlayerInputsTest, InstanceAnswersTheComponentInTheScene)
{
    EXPECT_EQ(PlayerInputs::Instance(), inputs);
    EXPECT_EQ(PlayerInputs::Instance(), inputs);
    const auto count = scene.ObjectCount();
    scene.Destroy(&inputs->GetGameObject());
    Frame();
    PlayerInputs* made = PlayerInputs::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetGameObject().Name(), "PlayerInputs");
    EXPECT_EQ(scene.ObjectCount(), count);
}

// Geometry of the destination choice: town 1 at the centre; town 2 east of
// it comes first in its links, town 3 at 25 degrees second.
const char* GEOMETRY_LEVEL =
    R"({"towns":[)"
    R"({"id":1,"attachedTownsIds":[2,3],"owner":1,"level":1,"basePopulation":10,"position":{"x":0.0,"y":0.0}},)"
    R"({"id":2,"attachedTownsIds":[1],"owner":0,"level":1,"basePopulation":5,"position":{"x":6.0,"y":0.0}},)"
    R"({"id":3,"attachedTownsIds":[1],"owner":0,"level":1,"basePopulation":5,"position":{"x":5.43785,"y":2.53571}}],)"
    R"("dungeons":[],"bridges":[],"narrowPassages":[]})";

struct ChoiceCase {
    const char* name;
    Vector2 pointer; // world point
    int chosen;      // 0: none
};

class DestinationChoiceTest : public rs::test::input::BattleFixture,
                              public ::testing::WithParamInterface<ChoiceCase> {};

Vector2 Polar(float degrees, float distance)
{
    const float r = degrees * engine::DEG2RAD;
    return {std::cos(r) * distance, std::sin(r) * distance};
}

TEST_P(DestinationChoiceTest, TheFirstLinkedTownInDirectionAndReachIsChosen)
{
    camera->SetOrthographicSize(10.0f); // 36 pixels per world unit
    LoadLevel(GEOMETRY_LEVEL);
    auto* inputs = scene.CreateGameObject("Inputs")->AddComponent<PlayerInputs>();
    inputs->views = &views;
    const Vector2 s = ScreenOf({0.0f, 0.0f});
    Frame({MouseMove(s), MouseButton(SDL_MOUSEBUTTONDOWN, s)});
    Frame({MouseMove(ScreenOf(GetParam().pointer))});
    sim::Town* chosen = inputs->DestinationTown();
    EXPECT_EQ(chosen != nullptr ? chosen->id : 0, GetParam().chosen);
}

INSTANTIATE_TEST_SUITE_P(Cases, DestinationChoiceTest,
                         ::testing::Values(ChoiceCase{"TooCloseToTheTown", {0.8f, 0.0f}, 0},
                                           ChoiceCase{"WithinReachBeyondTheTown", {10.9f, 0.0f}, 2},
                                           ChoiceCase{"PastReachBeyondTheTown", {11.1f, 0.0f}, 0},
                                           // 15 degrees from town 2, 10 from town 3: the earlier link wins.
                                           ChoiceCase{"EarlierLinkWinsOverCloserAngle", Polar(15.0f, 4.0f), 2},
                                           ChoiceCase{"OnlyTheSecondInItsCone", Polar(30.0f, 4.0f), 3},
                                           ChoiceCase{"OutsideEveryCone", Polar(-40.0f, 4.0f), 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

TEST_F(PlayerInputsTest, ATownCapturedDuringTheDragOrdersNothing)
{
    sim::Town& s = TownById(1);
    PressAndDrag(At(1), At(2));
    ASSERT_EQ(inputs->DestinationTown(), &TownById(2));
    s.owner = sim::ERace::Zombies; // taken while the pointer was down
    Release(At(2));
    EXPECT_EQ(s.Target(), nullptr);
    EXPECT_EQ(Plays(engine::AudioList::UNITSENT), 0);
    EXPECT_FALSE(inputs->SelectMode());
}

} // namespace

namespace {

// The battle with an interface on top: buttons of a screen-space canvas (one
// reference unit per pixel) at given screen points.
class PlayerInputsUnderUITest : public PlayerInputsTest {
protected:
    // A square button centred on a screen point (pixels, y down); counts its
    // clicks so a test can tell the press really landed on it.
    engine::Button* AddButton(Vector2 screenCentre, float size = 80.0f)
    {
        if (canvasObject == nullptr) {
            scene.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
            canvasObject = scene.CreateGameObject("Canvas");
            canvasObject->AddComponent<engine::Canvas>();
        }
        engine::GameObject* o = scene.CreateGameObject("Button", canvasObject);
        auto* rect = o->AddComponent<engine::RectTransform>();
        rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect->SetAnchoredPosition({screenCentre.x, 720.0f - screenCentre.y});
        rect->SetSizeDelta({size, size});
        o->AddComponent<engine::UIImage>();
        auto* button = o->AddComponent<engine::Button>();
        button->OnClick().Subscribe([this] { ++clicks; });
        return button;
    }

    engine::GameObject* canvasObject = nullptr;
    int clicks = 0;
};

TEST_F(PlayerInputsUnderUITest, APressOnAButtonOverAnOwnTownNeitherArmsItNorStartsADrag)
{
    sim::Town& s = TownById(1);
    AddButton(At(1));
    Frame();
    ASSERT_TRUE(engine::Input::IsPointOverUI(At(1)));

    Press(At(1));
    EXPECT_FALSE(inputs->SelectMode());
    EXPECT_EQ(s.TownInternalState(), IS::None);
    EXPECT_EQ(TownById(2).TownInternalState(), IS::None);
    EXPECT_FALSE(cameraControls->Disabled());
    Release(At(1));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(inputs->SelectMode());
    EXPECT_EQ(s.TownInternalState(), IS::None);

    // Dragging off the button towards a linked town and letting go there
    // orders nothing either: the gesture belongs to the button.
    PressAndDrag(At(1), At(2));
    EXPECT_EQ(inputs->DestinationTown(), nullptr);
    EXPECT_FALSE(views.Road(1, 2).highlighted);
    Release(At(2));
    EXPECT_EQ(s.Target(), nullptr);
    EXPECT_EQ(TownById(2).TownInternalState(), IS::None);
    EXPECT_EQ(Plays(engine::AudioList::TOWNSELECTED), 0);
    EXPECT_EQ(Plays(engine::AudioList::UNITSENT), 0);
}

TEST_F(PlayerInputsUnderUITest, ATapPairOnAButtonOverEmptyGroundKeepsTheView)
{
    const Vector2 ground = ScreenOf({-4.0f, -3.0f});
    AddButton(ground);
    Frame();
    Tap(ground);
    Frames(16);
    Tap(ground);
    Frames(35);
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(cameraControls->CameraInOverview());
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 5.0f);

    // A tap on the button then one on the open ground beside it is no pair
    // either; two taps on the open ground still are.
    const Vector2 beside = ground + Vector2{50.0f, 0.0f};
    Frames(70);
    Tap(ground);
    Frames(16);
    Tap(beside);
    EXPECT_FALSE(cameraControls->CameraInOverview());
    Frames(16);
    Tap(beside);
    EXPECT_TRUE(cameraControls->CameraInOverview());
}

TEST_F(PlayerInputsUnderUITest, ADragFromATownStillWorksOverAButtonAndEndsThere)
{
    sim::Town& s = TownById(1);
    AddButton(ScreenOf({2.5f, 0.0f}));
    AddButton(At(2));
    Frame();
    PressAndDrag(At(1), At(2), 6); // passes over the first button on the way
    EXPECT_EQ(inputs->DestinationTown(), &TownById(2));
    EXPECT_TRUE(views.Road(1, 2).highlighted);
    Release(At(2));
    EXPECT_EQ(s.Target(), &TownById(2));
    EXPECT_FALSE(inputs->SelectMode());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Plays(engine::AudioList::UNITSENT), 1);
}

TEST_F(PlayerInputsUnderUITest, AnArmedTownStaysArmedThroughAPressOnAButton)
{
    sim::Town& s = TownById(1);
    const Vector2 button = ScreenOf({3.0f, -3.0f});
    AddButton(button);
    Frame();
    Tap(At(1));
    ASSERT_EQ(s.TownInternalState(), IS::Editing);
    ASSERT_EQ(inputs->SelectedTown(), &s);

    // Held on the button and dragged towards a linked town: the armed town
    // does not follow the pointer.
    PressAndDrag(button, At(2));
    EXPECT_EQ(inputs->DestinationTown(), nullptr);
    EXPECT_EQ(TownById(2).TownInternalState(), IS::None);
    Release(At(2));
    EXPECT_EQ(s.Target(), nullptr);
    EXPECT_EQ(s.TownInternalState(), IS::Editing);
    EXPECT_EQ(inputs->SelectedTown(), &s);
}

} // namespace
