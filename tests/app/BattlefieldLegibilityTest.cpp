#include "app/BattleClock.h"
#include "app/BattleSceneBuilder.h"
#include "engine/app/Screen.h"
#include "engine/app/Time.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/rendering/SlicedSpriteRenderer.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/rendering/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "input/commands/PlayerInputs.h"
#include "levelmap/MetamapUI.h"
#include "presentation/BattleViews.h"
#include "presentation/pool/CountLabelLayout.h"
#include "presentation/pool/Pool.h"
#include "presentation/pool/RoadView.h"
#include "presentation/town/CaptureRing.h"
#include "presentation/town/TownObject.h"
#include "presentation/town/TownObjectRuntimeRepository.h"
#include "presentation/unit/UnitObject.h"
#include "screens/GameUi.h"
#include "screens/TopLevelUI.h"
#include "screens/status/PlayerUnitStatusController.h"
#include "screens/status/PlayerUnitStatusUI.h"
#include "simulation/Configs.h"
#include "simulation/Game.h"
#include "simulation/Map.h"
#include "simulation/PlayerCommands.h"
#include "simulation/TimeEvents.h"
#include "simulation/Town.h"
#include "simulation/Unit.h"
#include "simulation/config/RacesConfig.h"
#include "simulation/config/TownLevelConfig.h"
#include "support/MouseEvent.h"
#include "support/TestResources.h"

#include <SDL_events.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// What the battlefield shows a player at a glance, checked in the battle
// scene the app builds (BuildBattleScene with the app's battle clock): the
// level stars after captures and level-ups, the 0 of an empty town, the
// capture ring, count labels that never lie on each other, the army panel's
// count right after a send, the level-start ring of the player's towns, the
// way strip of a drag and the crossed ring of a town no road reaches.
namespace {

using sim::ERace;

constexpr float FRAME_TIME = 0.05f;

// A town of a test level: id, linked ids, owner, level, garrison, position.
struct TownSpec {
    int id;
    std::vector<int> links;
    int owner;
    int level;
    int soldiers;
    float x;
    float y;
};

std::string Level(const std::vector<TownSpec>& towns)
{
    std::string out = R"({"towns":[)";
    for (std::size_t i = 0; i < towns.size(); ++i) {
        const TownSpec& t = towns[i];
        std::string links;
        for (std::size_t k = 0; k < t.links.size(); ++k) {
            links += (k > 0 ? "," : "") + std::to_string(t.links[k]);
        }
        out += (i > 0 ? "," : "") + std::string(R"({"id":)") + std::to_string(t.id) + R"(,"attachedTownsIds":[)" +
               links + R"(],"townUiPosition":0,"owner":)" + std::to_string(t.owner) + R"(,"level":)" +
               std::to_string(t.level) + R"(,"basePopulation":)" + std::to_string(t.soldiers) + R"(,"position":{"x":)" +
               std::to_string(t.x) + R"(,"y":)" + std::to_string(t.y) + "}}";
    }
    return out + R"(],"dungeons":[],"bridges":[],"narrowPassages":[]})";
}

SDL_Event Mouse(Uint32 type, engine::Vector2 p)
{
    return rs::test::MouseEvent(type, static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
}

engine::Color RaceColor(ERace race)
{
    return sim::Configs::RacesConfig().GetRaceColor(race);
}

class BattlefieldLegibilityTest : public ::testing::Test {
protected:
    // Builds the app's battle scene over the level, plays it from the map
    // and, with `start`, presses Start and waits out the start flight.
    void Build(const std::string& level, bool start = true)
    {
        resources.SetLevels(1, level);
        sim::Configs::UseResourceRoot(resources.Root());
        engine::Scene::MakeCurrent(scene.get());
        engine::Screen::SetSize(1280, 720);
        engine::Input::SetOutputSize(1280, 720);
        engine::Time::SetFixedFrameTime(FRAME_TIME);
        scene->CreateGameObject("App")->AddComponent<app::BattleClock>();
        built = app::BuildBattleScene(*scene);
        // Into the battle as --skip-intro=battle goes: past the splash and
        // the versus card, so that nothing of them covers the battlefield.
        built.metamap->button_Play();
        built.metamap->FinishVsScreen();
        built.topLevelUi->DisableUi();
        ASSERT_EQ(built.gameUi->State(), screens::GameUi::EGameUIState::Start);
        if (start) {
            built.gameUi->button_Start();
            Run(2.0f);
            ASSERT_FALSE(sim::Game::Paused());
        }
    }

    void TearDown() override { scene.reset(); }

    void Frame(const std::vector<SDL_Event>& events = {})
    {
        engine::Time::Advance();
        engine::Input::BeginFrame();
        for (const SDL_Event& e : events) {
            engine::Input::HandleEvent(e);
        }
        scene->RunFrame();
    }

    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += FRAME_TIME) {
            Frame();
        }
    }

    // Frames until `done` holds, at most `seconds`; false when it never did.
    bool RunUntil(const std::function<bool()>& done, float seconds = 60.0f)
    {
        for (float t = 0.0f; t < seconds; t += FRAME_TIME) {
            if (done()) {
                return true;
            }
            Frame();
        }
        return done();
    }

    sim::Town& TownById(int id) const { return *sim::Game::Instance().Map().GetTownById(id); }

    pres::TownObject& ViewOf(int id) const
    {
        for (pres::TownObject* view : pres::TownObjectRuntimeRepository::Instance().TownObjects()) {
            if (view->Town() != nullptr && view->Town()->id == id) {
                return *view;
            }
        }
        throw std::runtime_error("no view of town " + std::to_string(id));
    }

    engine::Vector2 ScreenOf(engine::Vector2 world) const
    {
        const engine::Vector3 s = built.camera->WorldToScreenPoint({world.x, world.y, 0.0f});
        return {s.x, s.y};
    }

    rs::test::TestResources resources;
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>("Battle");
    app::BattleScene built;
};

// A town taken by a strong player town: a neutral one (no stars before) and
// a Zombies town of level 2 (two green stars before).
struct StarCase {
    const char* name;
    int owner;
    int level;
};

class StarsTest : public BattlefieldLegibilityTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(StarsTest, StarsFollowACaptureAndALevelUp)
{
    const StarCase& c = GetParam();
    Build(Level(
        {{1, {2}, 1, 1, 60, -2.0f, 0.0f}, {2, {1}, c.owner, c.level, 1, 2.0f, 0.0f}, {3, {}, 2, 1, 5, 0.0f, 3.0f}}));
    pres::TownObject& view = ViewOf(2);
    EXPECT_EQ(view.StarsShown(), c.owner == 0 ? 0 : c.level);
    ASSERT_TRUE(sim::PlayerCommands::IssueOrder(TownById(1), TownById(2)));
    ASSERT_TRUE(RunUntil([&] { return TownById(2).Owner() == ERace::Nyan; }));
    Frame();
    const sim::TownLevelConfig* config = TownById(2).TownConfig();
    ASSERT_NE(config, nullptr);
    EXPECT_GT(config->level, 0);
    EXPECT_EQ(view.StarsShown(), config->level);
    EXPECT_EQ(view.StarColor(), RaceColor(ERace::Nyan));
    if (TownById(2).CanLevelUp()) {
        TownById(2).LevelUpTown();
        EXPECT_EQ(view.StarsShown(), TownById(2).TownConfig()->level);
        EXPECT_GT(view.StarsShown(), config->level);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StarsTest, ::testing::Values(StarCase{"Neutral", 0, 1}, StarCase{"Zombies", 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattlefieldLegibilityTest, AnEmptyTownShowsZero)
{
    Build(Level({{1, {2}, 1, 1, 8, -2.0f, 0.0f}, {2, {1}, 0, 1, 0, 2.0f, 0.0f}, {3, {}, 2, 1, 5, 0.0f, 3.0f}}));
    EXPECT_TRUE(ViewOf(2).LabelVisible());
    EXPECT_EQ(ViewOf(2).UnitCountUiText()->Text(), "0");
    // Sending the whole garrison empties the player's town.
    ASSERT_TRUE(sim::PlayerCommands::IssueOrder(TownById(1), TownById(2)));
    Frame();
    ASSERT_EQ(TownById(1).SoldierCount(), 0);
    EXPECT_TRUE(ViewOf(1).LabelVisible());
    EXPECT_EQ(ViewOf(1).UnitCountUiText()->Text(), "0");
}

TEST_F(BattlefieldLegibilityTest, ACaptureFillsARingInTheAttackersColour)
{
    // An empty neutral town: the first group to arrive starts the capture.
    Build(Level({{1, {2}, 1, 1, 12, -2.0f, 0.0f}, {2, {1}, 0, 1, 0, 2.0f, 0.0f}, {3, {}, 2, 1, 5, 0.0f, 3.0f}}));
    const pres::CaptureRing* ring = ViewOf(2).GetCaptureRing();
    ASSERT_NE(ring, nullptr);
    EXPECT_FALSE(ring->Shown());
    ASSERT_TRUE(sim::PlayerCommands::IssueOrder(TownById(1), TownById(2)));
    ASSERT_TRUE(RunUntil([&] { return ring->Shown(); }));
    EXPECT_EQ(TownById(2).TownState(), sim::ETownState::BeingCaptured);
    EXPECT_EQ(ring->FillColor(), RaceColor(ERace::Nyan));
    const float seconds = static_cast<float>(TownById(2).TownConfig()->timeToCapture);
    float last = ring->Progress();
    float elapsed = 0.0f;
    while (TownById(2).Owner() != ERace::Nyan && elapsed < seconds + 2.0f) {
        Frame();
        elapsed += FRAME_TIME;
        if (!ring->Shown()) {
            break;
        }
        EXPECT_GE(ring->Progress(), last);
        // Game time runs at the base speed, a little above the frame time.
        EXPECT_NEAR(ring->Progress(), std::min(1.0f, elapsed * sim::TimeEvents::BASE_SPEED / seconds), 0.1f);
        last = ring->Progress();
    }
    EXPECT_GT(last, 0.8f);
    ASSERT_TRUE(RunUntil([&] { return TownById(2).Owner() == ERace::Nyan; }, 2.0f));
    Frame();
    EXPECT_FALSE(ring->Shown());
}

TEST_F(BattlefieldLegibilityTest, TheArmyPanelCountsEverySoldierOnceAroundASend)
{
    // Town 1 sends its 11 soldiers to the player's own town 3; the Zombies
    // town is out of reach, so no soldier dies meanwhile.
    Build(Level({{1, {3}, 1, 1, 11, -2.0f, 0.0f}, {3, {1}, 1, 1, 0, 2.0f, 0.0f}, {2, {}, 2, 1, 5, 0.0f, 3.0f}}));
    screens::PlayerUnitStatusUI* panel = built.status->StatusUI(ERace::Nyan);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->unitCount, nullptr);
    auto total = [&] {
        int count = TownById(1).SoldierCount() + TownById(3).SoldierCount();
        for (const pres::UnitObject* view : built.views.pool->UnitViews()) {
            if (view->Unit() != nullptr && view->Unit()->Active() && view->Unit()->Owner() == ERace::Nyan) {
                count += view->Unit()->SoldierCount();
            }
        }
        return count;
    };
    ASSERT_TRUE(sim::PlayerCommands::IssueOrder(TownById(1), TownById(3)));
    bool onTheRoad = false;
    for (float t = 0.0f; t < 3.0f; t += FRAME_TIME) {
        Frame();
        const int shown = std::stoi(panel->unitCount->GetText());
        // The panel may lag behind growth until its next refresh; it never
        // shows more soldiers than there are.
        EXPECT_LE(shown, total()) << "at " << t << " s";
        onTheRoad = onTheRoad || TownById(1).SoldierCount() == 0;
    }
    EXPECT_TRUE(onTheRoad);
    built.status->RefreshUnitStatusUI();
    EXPECT_EQ(std::stoi(panel->unitCount->GetText()), total());
}

TEST_F(BattlefieldLegibilityTest, ThePlayersTownsGreetTheLevelStart)
{
    Build(Level({{1, {2}, 1, 1, 10, -2.0f, 0.0f}, {2, {1}, 2, 1, 10, 2.0f, 0.0f}}), false);
    built.gameUi->button_Start();
    // The start flight lasts 1.5 s: a third fading in, a third at full.
    Run(0.6f);
    EXPECT_TRUE(ViewOf(1).RingVisible());
    const engine::Color ring = ViewOf(1).RingColor();
    const engine::Color nyan = RaceColor(ERace::Nyan);
    EXPECT_NEAR(ring.r, nyan.r, 1e-4f);
    EXPECT_NEAR(ring.g, nyan.g, 1e-4f);
    EXPECT_NEAR(ring.b, nyan.b, 1e-4f);
    EXPECT_NEAR(ring.a, 0.5f, 0.05f);
    EXPECT_FALSE(ViewOf(2).RingVisible());
    Run(1.5f);
    EXPECT_FALSE(ViewOf(1).RingVisible());
}

// The world box a count label covers on screen: the digits only, a little
// smaller than a layout would reserve, so touching labels still pass.
struct LabelBox {
    float x0, y0, x1, y1;
    bool Overlaps(const LabelBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

LabelBox BoxOf(const engine::TextMesh& label)
{
    const float line = label.LineHeight() * label.GetTransform().LossyScale().y;
    const engine::Vector3 p = label.GetTransform().Position();
    const float halfWidth = 0.25f * line * static_cast<float>(label.Text().size());
    const float halfHeight = 0.3f * line;
    return {p.x - halfWidth, p.y - halfHeight, p.x + halfWidth, p.y + halfHeight};
}

TEST_F(BattlefieldLegibilityTest, GroupLabelsNeverLieOnEachOtherOrOnTownLabels)
{
    // Two player towns send at once to a strong neutral town; their groups
    // close in on each other near it (where the model joins them into one),
    // and the towns keep sending single soldiers after them.
    Build(Level({{1, {3}, 1, 1, 14, -3.0f, 1.5f},
                 {2, {3}, 1, 1, 9, -3.0f, -1.5f},
                 {3, {1, 2}, 0, 2, 80, 3.0f, 0.0f},
                 {4, {}, 2, 1, 5, 0.0f, 2.2f}}));
    ASSERT_TRUE(sim::PlayerCommands::IssueOrder(TownById(1), TownById(3)));
    ASSERT_TRUE(sim::PlayerCommands::IssueOrder(TownById(2), TownById(3)));
    bool closeTogether = false;
    for (float t = 0.0f; t < 8.0f; t += FRAME_TIME) {
        Frame();
        std::vector<std::pair<std::string, LabelBox>> shown;
        for (pres::TownObject* view : pres::TownObjectRuntimeRepository::Instance().TownObjects()) {
            if (view->LabelVisible()) {
                shown.emplace_back("town " + std::to_string(view->Town()->id), BoxOf(*view->UnitCountUiText()));
            }
        }
        const sim::Unit* first = nullptr;
        const sim::Unit* second = nullptr;
        int labelsOfTheTwo = 0;
        std::string labelOfTheTwo;
        for (const pres::UnitObject* view : built.views.pool->UnitViews()) {
            const sim::Unit* unit = view->Unit();
            if (unit == nullptr || !unit->Active() || !view->GetGameObject().ActiveInHierarchy()) {
                continue;
            }
            const bool big = unit->Owner() == ERace::Nyan && unit->SoldierCount() > 2;
            if (big) {
                (first == nullptr ? first : second) = unit;
            }
            if (view->CountTextVisible()) {
                shown.emplace_back("group " + std::to_string(unit->Id()), BoxOf(*view->countText));
                if (big) {
                    ++labelsOfTheTwo;
                    labelOfTheTwo = view->countText->Text();
                }
            }
        }
        for (std::size_t a = 0; a < shown.size(); ++a) {
            for (std::size_t b = a + 1; b < shown.size(); ++b) {
                EXPECT_FALSE(shown[a].second.Overlaps(shown[b].second))
                    << shown[a].first << " and " << shown[b].first << " at " << t << " s";
            }
        }
        // The two big groups marching side by side read as one number.
        if (first != nullptr && second != nullptr &&
            engine::Vector2::Distance(first->Position(), second->Position()) < 0.3f) {
            closeTogether = true;
            EXPECT_EQ(labelsOfTheTwo, 1) << "at " << t << " s";
            EXPECT_EQ(labelOfTheTwo, std::to_string(first->SoldierCount() + second->SoldierCount()))
                << "at " << t << " s";
        }
    }
    EXPECT_TRUE(closeTogether);
}

// Town 1 (the player's) is linked to town 2 east of it and town 4 north of
// it; the Zombies town 3 stands apart with no road.
const std::vector<TownSpec> DRAG_LEVEL = {{1, {2, 4}, 1, 1, 10, -3.0f, -1.0f},
                                          {2, {1}, 0, 1, 5, 3.0f, -1.0f},
                                          {3, {}, 2, 1, 5, 1.5f, 2.0f},
                                          {4, {1}, 0, 1, 5, -3.0f, 2.0f}};

// A drag from town 1 towards a linked town: the strip lies along that road,
// centred between the towns and turned with it.
struct StripCase {
    const char* name;
    int target;
    engine::Vector2 aim; // the pointer's last world point
    engine::Vector2 centre;
    float rotation;
    float roadLength;
};

class WayStripTest : public BattlefieldLegibilityTest, public ::testing::WithParamInterface<StripCase> {
protected:
    void PressOnTownOne()
    {
        const engine::Vector2 from = ScreenOf(TownById(1).position);
        Frame({Mouse(SDL_MOUSEMOTION, from), Mouse(SDL_MOUSEBUTTONDOWN, from)});
    }
    void DragTo(engine::Vector2 world)
    {
        const engine::Vector2 from = TownById(1).position;
        for (float f : {0.4f, 0.7f, 1.0f}) {
            Frame({Mouse(SDL_MOUSEMOTION, ScreenOf(from + (world - from) * f))});
        }
    }
};

TEST_P(WayStripTest, ADragStretchesTheWayStripAlongTheChosenRoad)
{
    const StripCase& c = GetParam();
    Build(Level(DRAG_LEVEL));
    engine::SlicedSpriteRenderer* strip = built.playerInputs->wayHighlight;
    ASSERT_NE(strip, nullptr);
    EXPECT_FALSE(strip->GetGameObject().ActiveInHierarchy());
    PressOnTownOne();
    ASSERT_EQ(built.playerInputs->SelectedTown(), &TownById(1));
    DragTo(c.aim);
    ASSERT_EQ(built.playerInputs->DestinationTown(), &TownById(c.target));
    ASSERT_TRUE(strip->GetGameObject().ActiveInHierarchy());
    EXPECT_NEAR(strip->GetTransform().Position().x, c.centre.x, 1e-3f);
    EXPECT_NEAR(strip->GetTransform().Position().y, c.centre.y, 1e-3f);
    EXPECT_NEAR(strip->GetTransform().Rotation(), c.rotation, 1e-3f);
    EXPECT_GT(strip->Size().x, 0.0f);
    EXPECT_LT(strip->Size().x, c.roadLength);
    pres::RoadView* road = built.views.pool->GetRoadViewBetween(&TownById(1), &TownById(c.target));
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(road->Color(), road->highLightColor);
    // Turning to the other road gives this one its colour back.
    const int other = c.target == 2 ? 4 : 2;
    DragTo(TownById(other).position);
    ASSERT_EQ(built.playerInputs->DestinationTown(), &TownById(other));
    EXPECT_EQ(road->Color(), road->DefaultColor());
    DragTo(c.aim);
    const engine::Vector2 at = ScreenOf(TownById(c.target).position);
    Frame({Mouse(SDL_MOUSEMOTION, at), Mouse(SDL_MOUSEBUTTONUP, at)});
    EXPECT_FALSE(strip->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(TownById(1).Target(), &TownById(c.target));
}

INSTANTIATE_TEST_SUITE_P(Roads, WayStripTest,
                         ::testing::Values(StripCase{"East", 2, {2.0f, -0.9f}, {0.0f, -1.0f}, 0.0f, 6.0f},
                                           StripCase{"North", 4, {-2.9f, 1.5f}, {-3.0f, 0.5f}, 90.0f, 3.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattlefieldLegibilityTest, ADragThatStartsOnTheInterfaceShowsNoWayStrip)
{
    Build(Level(DRAG_LEVEL));
    const engine::Rect pause = built.gameUi->pauseGameButton->GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::Vector2 onButton{pause.x + pause.width / 2.0f, pause.y + pause.height / 2.0f};
    Frame({Mouse(SDL_MOUSEMOTION, onButton), Mouse(SDL_MOUSEBUTTONDOWN, onButton)});
    for (float f : {0.3f, 0.6f, 1.0f}) {
        Frame({Mouse(SDL_MOUSEMOTION, onButton + (ScreenOf(TownById(2).position) - onButton) * f)});
    }
    EXPECT_FALSE(built.playerInputs->wayHighlight->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(built.playerInputs->DestinationTown(), nullptr);
}

TEST_F(BattlefieldLegibilityTest, AimingAtATownWithNoRoadCrossesItsRing)
{
    Build(Level(DRAG_LEVEL));
    pres::RoadView* road = built.views.pool->GetRoadViewBetween(&TownById(1), &TownById(2));
    ASSERT_NE(road, nullptr);
    const engine::Color roadColour = road->Color();
    const engine::Vector2 from = ScreenOf(TownById(1).position);
    const engine::Vector2 unlinked = ScreenOf(TownById(3).position + engine::Vector2{0.0f, 0.3f});
    Frame({Mouse(SDL_MOUSEMOTION, from), Mouse(SDL_MOUSEBUTTONDOWN, from)});
    Frame({Mouse(SDL_MOUSEMOTION, (from + unlinked) / 2.0f)});
    Frame({Mouse(SDL_MOUSEMOTION, unlinked)});
    EXPECT_TRUE(ViewOf(3).RefusedTargetShown());
    EXPECT_FALSE(ViewOf(2).RefusedTargetShown());
    EXPECT_EQ(built.playerInputs->DestinationTown(), nullptr);
    EXPECT_FALSE(built.playerInputs->wayHighlight->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(road->Color(), roadColour);
    // Back over the linked town: the mark goes.
    Frame({Mouse(SDL_MOUSEMOTION, ScreenOf(TownById(2).position))});
    EXPECT_FALSE(ViewOf(3).RefusedTargetShown());
    // A release on the unlinked town sets nothing and flashes the mark.
    Frame({Mouse(SDL_MOUSEMOTION, unlinked)});
    Frame({Mouse(SDL_MOUSEMOTION, unlinked), Mouse(SDL_MOUSEBUTTONUP, unlinked)});
    EXPECT_EQ(TownById(1).Target(), nullptr);
    EXPECT_TRUE(ViewOf(3).RefusedTargetShown());
    Run(1.0f);
    EXPECT_FALSE(ViewOf(3).RefusedTargetShown());
}

} // namespace
