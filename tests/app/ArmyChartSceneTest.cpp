/*
 * Plays a small battle to its end through the built scene, then compares the result screen with
 * the recorded army history and measures its layout. SetUp prepares screen size, level data,
 * current scene and frame time before it builds the scene, and then presses through to the running
 * battle. From there Run advances time and scene together, and RunUntil does so until a condition
 * holds. The tests reach the screens through the handles in built and the simulation through its
 * global state, and run once per screen shape.
 */
#include "app/BattleClock.h"
#include "app/BattleSceneBuilder.h"
#include "engine/app/Screen.h"
#include "engine/app/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "levelmap/MetamapUI.h"
#include "screens/EndScreen.h"
#include "screens/GameUi.h"
#include "screens/stats/ArmyChart.h"
#include "screens/stats/ArmyChartPlot.h"
#include "screens/stats/RaceStats.h"
#include "screens/stats/ResultPanelLayout.h"
#include "screens/stats/StatsUi.h"
#include "simulation/ArmyHistory.h"
#include "simulation/Configs.h"
#include "simulation/Game.h"
#include "simulation/GameState.h"
#include "simulation/Map.h"
#include "simulation/PlayerCommands.h"
#include "simulation/Town.h"
#include "simulation/config/RacesConfig.h"
#include "support/TestResources.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A short battle won through the real battle scene on each screen shape the
// game supports: the player takes a village, then the enemy's town. The
// result screen's army chart must show the two armies that fought, one line
// each, as many points as the battle clock took samples, both captures
// marked, and the whole result panel (chart, legend and end portraits) must
// fit the screen above the buttons without the chart covering the table.
namespace {

// Twenty frames make one second of battle.
constexpr float FRAME_TIME = 0.05f;

// The three towns are all linked to each other. The player's 60 people against 4 and 3 make both
// attacks succeed quickly; town 3, with owner 0, is the village to be taken first.
const char* LEVEL =
    R"({"towns":[)"
    R"({"id":1,"attachedTownsIds":[2,3],"townUiPosition":0,"owner":1,"level":1,"basePopulation":60,"position":{"x":-3.0,"y":0.0}},)"
    R"({"id":2,"attachedTownsIds":[1,3],"townUiPosition":0,"owner":2,"level":1,"basePopulation":4,"position":{"x":3.0,"y":0.0}},)"
    R"({"id":3,"attachedTownsIds":[1,2],"townUiPosition":0,"owner":0,"level":1,"basePopulation":3,"position":{"x":0.0,"y":2.0}}]})";

// tall is the layout the result panel must choose for this size, not an input to it.
struct Shape {
    const char* name;
    int width, height;
    bool tall;
};

const Shape SHAPES[] = {
    {"Small", 800, 450, false},
    {"Hd", 1280, 720, false},
    {"FullHd", 1920, 1080, false},
    {"Portrait", 720, 1280, true},
};

// The object must carry a RectTransform; the result is not checked for null.
engine::Rect RectOf(const engine::GameObject& object)
{
    return object.GetComponent<engine::RectTransform>()->ScreenRect();
}

// The slack lets an edge stick out by up to one pixel, as rounding may cause: against an outer
// edge at 0, an x of -0.5 passes and -1.5 fails.
bool Inside(const engine::Rect& inner, const engine::Rect& outer, float slack = 1.0f)
{
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

// Touching edges count as apart: a rectangle from 0 to 10 and one starting at 10 do not overlap.
// One separating axis is enough.
bool Apart(const engine::Rect& a, const engine::Rect& b)
{
    return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
}

class ArmyChartSceneTest : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override
    {
        // Screen and input get the same size before anything is built, so layout and pointer
        // positions agree.
        engine::Screen::SetSize(GetParam().width, GetParam().height);
        engine::Input::SetOutputSize(GetParam().width, GetParam().height);
        // The level must be in place before the configuration is pointed at this folder and the
        // scene is built from it.
        resources.SetLevels(1, LEVEL);
        sim::Configs::UseResourceRoot(resources.Root());
        engine::Scene::MakeCurrent(scene.get());
        engine::Time::SetFixedFrameTime(FRAME_TIME);
        // Without the clock the frames would run but the simulation would not advance, and no
        // samples would be taken.
        scene->CreateGameObject("App")->AddComponent<app::BattleClock>();
        built = app::BuildBattleScene(*scene);
        built.metamap->button_Play();
        built.gameUi->button_Start();
        Run(2.0f); // the start flight resumes the battle
    }
    // Destroys the scene while the test resources still exist. The handles in built must not be
    // used after this.
    void TearDown() override { scene.reset(); }

    void Run(float seconds)
    {
        // Time moves first, so the frame sees the new time. Run(FRAME_TIME) gives exactly one
        // frame, because the second comparison is 0.05 < 0.05.
        for (float t = 0.0f; t < seconds; t += FRAME_TIME) {
            engine::Time::Advance();
            scene->RunFrame();
        }
    }
    // The id must be one of the level's towns, 1 to 3, as the lookup result is dereferenced at
    // once.
    static sim::Town& Town(int id) { return *sim::Game::Instance().Map().GetTownById(id); }
    // Gives the condition at most 1200 frames, or 60 seconds of game time, so a stuck battle fails
    // instead of hanging. A condition that already holds runs no frame. The return type is void
    // because ASSERT_TRUE requires it.
    template <class F> void RunUntil(F done)
    {
        for (int i = 0; i < 1200 && !done(); ++i) {
            Run(FRAME_TIME);
        }
        ASSERT_TRUE(done());
    }

    rs::test::TestResources resources;
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>("Battle");
    app::BattleScene built;
};

TEST_P(ArmyChartSceneTest, TheResultScreenChartsTheArmiesAndFitsTheScreen)
{
    ASSERT_EQ(sim::Game::State(), sim::EGameState::GameProgress);
    ASSERT_TRUE(sim::PlayerCommands::IssueOrder(Town(1), Town(3)));
    // The second order starts from the village, so it has to wait until the village has changed
    // hands.
    RunUntil([] { return Town(3).Owner() == sim::ERace::Nyan; });
    // The player's soldiers are in the village now.
    ASSERT_TRUE(sim::PlayerCommands::IssueOrder(Town(3), Town(2)));
    RunUntil([this] { return built.endScreen->GetGameObject().ActiveInHierarchy(); });
    // One more second lets the result screen run its own frames before its contents and rectangles
    // are read.
    Run(1.0f);

    screens::ArmyChart* chart = built.endScreen->armyChart;
    ASSERT_NE(chart, nullptr);
    ASSERT_TRUE(chart->GetGameObject().ActiveInHierarchy());
    // Shown lists the player first, the reverse of the order in which the lines are drawn.
    ASSERT_EQ(chart->Shown(), (std::vector<sim::ERace>{sim::ERace::Nyan, sim::ERace::Zombies}));
    ASSERT_TRUE(chart->plot->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(chart->emptyNote->ActiveInHierarchy());

    const auto& samples = sim::ArmyHistory::Samples();
    ASSERT_GE(samples.size(), 4u);
    const auto& lines = chart->plot->Lines();
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines) {
        ASSERT_EQ(line.points.size(), samples.size());
        // x is the share of the recorded battle, so the first sample lies at 0 and the last at 1.
        EXPECT_EQ(line.points.front().x, 0.0f);
        EXPECT_EQ(line.points.back().x, 1.0f);
    }
    // The player's line is drawn last, over the other.
    const engine::Color nyan = sim::Configs::RacesConfig().GetRaceColor(sim::ERace::Nyan);
    EXPECT_EQ(lines.back().color.r, nyan.r);
    EXPECT_EQ(lines.back().color.g, nyan.g);
    // Each point is its sample on the scale the axis label names.
    const float top = std::stof(chart->topLabel->GetText());
    const sim::ERace order[] = {sim::ERace::Zombies, sim::ERace::Nyan};
    for (std::size_t l = 0; l < 2; ++l) {
        for (std::size_t i = 0; i < samples.size(); ++i) {
            EXPECT_NEAR(lines[l].points[i].y * top, static_cast<float>(samples[i].Soldiers(order[l])), 1e-3f);
            // No army may rise above the top label, or its line would leave the plot.
            EXPECT_LE(lines[l].points[i].y, 1.0f);
        }
    }
    // One mark for the village and one for the enemy's town.
    EXPECT_EQ(chart->plot->Marks().size(), 2u);

    for (const auto& faction : chart->factions) {
        // Factions that took no part must hide both their legend entry and their end portrait.
        const bool shown = faction.race == sim::ERace::Nyan || faction.race == sim::ERace::Zombies;
        EXPECT_EQ(faction.legendEntry->ActiveInHierarchy(), shown) << sim::RaceName(faction.race);
        EXPECT_EQ(faction.endEmblem->GetGameObject().ActiveInHierarchy(), shown) << sim::RaceName(faction.race);
    }

    // The layout: the panel inside the screen, the chart and its parts inside
    // the panel, clear of the statistics table and of the buttons.
    const auto* layout = built.endScreen->GetGameObject().GetComponent<screens::ResultPanelLayout>();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->Tall(), GetParam().tall);
    const engine::Rect screen{0.0f, 0.0f, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
    const engine::Rect panel = RectOf(*layout->panel);
    EXPECT_TRUE(Inside(panel, screen));
    const engine::Rect chartRect = RectOf(chart->GetGameObject());
    EXPECT_TRUE(Inside(chartRect, panel));
    for (const auto& faction : chart->factions) {
        if (faction.legendEntry->ActiveInHierarchy()) {
            EXPECT_TRUE(Inside(RectOf(*faction.legendEntry), chartRect)) << sim::RaceName(faction.race);
            EXPECT_TRUE(Inside(RectOf(faction.endEmblem->GetGameObject()), panel)) << sim::RaceName(faction.race);
        }
    }
    // Counts visible cells, not rows. Two factions with four cells each make 8, which also proves
    // that the loop below really compared something.
    int rowsShown = 0;
    for (const screens::RaceStats& row : built.endScreen->statsUi->racesStats) {
        for (const engine::GameObject* cell :
             {row.unitsCreated, row.unitsKilled, row.townsCaptured, &row.portraitImage->GetGameObject()}) {
            if (cell->ActiveInHierarchy()) {
                EXPECT_TRUE(Apart(chartRect, RectOf(*cell))) << sim::RaceName(row.race) << " " << cell->Name();
                EXPECT_TRUE(Inside(RectOf(*cell), panel)) << sim::RaceName(row.race) << " " << cell->Name();
                ++rowsShown;
            }
        }
    }
    EXPECT_EQ(rowsShown, 2 * 4);
    EXPECT_TRUE(Apart(panel, RectOf(*built.endScreen->nextLevelButton)));
    EXPECT_TRUE(Apart(panel, RectOf(*built.endScreen->homeButton)));
}

TEST_P(ArmyChartSceneTest, WithoutABattleToShowTheChartSaysSo)
{
    // A level ended before its first second (or an empty history): the
    // note stands instead of the plot, the legend and the end portraits.
    screens::ArmyChart* chart = built.endScreen->armyChart;
    // A single sample is no better than none, since a line needs two points. Taking the front
    // relies on SetUp having run long enough to record one.
    for (const auto& samples : {std::vector<sim::ArmyHistory::Sample>{},
                                std::vector<sim::ArmyHistory::Sample>{sim::ArmyHistory::Samples().front()}}) {
        chart->Show(samples, {});
        // ActiveSelf is asked here because the battle is still running and the result screen
        // around the chart is not shown, so ActiveInHierarchy could not tell the parts apart.
        EXPECT_TRUE(chart->emptyNote->ActiveSelf());
        EXPECT_FALSE(chart->plot->GetGameObject().ActiveSelf());
        for (const auto& faction : chart->factions) {
            EXPECT_FALSE(faction.legendEntry->ActiveSelf()) << sim::RaceName(faction.race);
            EXPECT_FALSE(faction.endEmblem->GetGameObject().ActiveSelf()) << sim::RaceName(faction.race);
        }
    }
}

// The shape's name becomes the end of the test's name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Shapes, ArmyChartSceneTest, ::testing::ValuesIn(SHAPES),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

} // namespace
