#include "app/BattleClock.h"
#include "app/BattleSceneBuilder.h"
#include "engine/app/Screen.h"
#include "engine/app/Time.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "input/camera/CameraControls.h"
#include "levelmap/MetamapUI.h"
#include "screens/GameUi.h"
#include "screens/TopLevelUI.h"
#include "screens/status/PlayerUnitStatusController.h"
#include "screens/status/PlayerUnitStatusUI.h"
#include "simulation/Configs.h"
#include "simulation/Game.h"
#include "simulation/Map.h"
#include "simulation/Town.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// The battle of the shipped level with the most towns, built as the game
// builds it and started as --skip-intro=battle starts it, on every screen
// shape the game supports: every town shows at the start, and the top bar's
// panels and round buttons neither overlap nor leave the screen.
namespace {

constexpr float FRAME_TIME = 0.04f;

struct ShapeCase {
    const char* name;
    int width, height;
};

const ShapeCase SHAPES[] = {
    {"Small", 800, 450}, {"Hd", 1280, 720},       {"FullHd", 1920, 1080},
    {"Qhd", 2560, 1440}, {"Portrait", 720, 1280}, {"TallPhone", 1080, 2340},
};

class ScreenShapeSceneTest : public ::testing::TestWithParam<ShapeCase> {
protected:
    void SetUp() override
    {
        const ShapeCase& c = GetParam();
        sim::Configs::UseResourceRoot(std::string(RS_SOURCE_DIR) + "/assets/Resources");
        engine::Screen::SetSize(c.width, c.height);
        engine::Input::SetOutputSize(c.width, c.height);
        engine::Time::SetFixedFrameTime(FRAME_TIME);
        engine::Scene::MakeCurrent(scene.get());
        scene->CreateGameObject("App")->AddComponent<app::BattleClock>();
        built = app::BuildBattleScene(*scene);
        Frame();
        // As --skip-intro=battle --level K: past the splash, the map and the
        // versus card, Start pressed and the start flight done at once.
        built.topLevelUi->DisableUi();
        sim::Game::Instance().LoadMap(LargestLevel());
        built.metamap->FinishVsScreen();
        built.gameUi->button_Start();
        built.cameraControls->StopAllRoutines();
        built.cameraControls->MoveCameraToStartLocation(0.0f);
        for (int i = 0; i < 5; ++i) {
            Frame();
        }
    }
    void TearDown() override { scene.reset(); }

    static int LargestLevel()
    {
        int best = 0;
        std::size_t most = 0;
        for (int i = 0; i < sim::Configs::GetLevelCount(); ++i) {
            sim::Game::Instance().LoadMap(i);
            const std::size_t towns = sim::Game::Instance().Map().GetAllTownLikeEntities().size();
            if (towns > most) {
                most = towns;
                best = i;
            }
        }
        return best;
    }

    void Frame()
    {
        engine::Time::Advance();
        engine::Input::BeginFrame();
        scene->RunFrame();
    }

    static engine::Rect ScreenRectOf(const engine::GameObject& object)
    {
        return object.GetComponent<engine::RectTransform>()->ScreenRect();
    }

    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>("Battle");
    app::BattleScene built;
};

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapeSceneTest, ::testing::ValuesIn(SHAPES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(ScreenShapeSceneTest, EveryTownShowsAtTheStart)
{
    const ShapeCase& c = GetParam();
    ASSERT_EQ(built.gameUi->State(), screens::GameUi::EGameUIState::InGame);
    const auto towns = sim::Game::Instance().Map().GetAllTownLikeEntities();
    ASSERT_GE(towns.size(), 10u);
    // A town's picture reaches about 25 pixels of the reference either side.
    const float margin = 20.0f;
    for (const sim::Town* town : towns) {
        const engine::Vector3 s = built.camera->WorldToScreenPoint({town->position.x, town->position.y, 0.0f});
        EXPECT_GE(s.x, margin) << "town " << town->id;
        EXPECT_LE(s.x, c.width - margin) << "town " << town->id;
        EXPECT_GE(s.y, margin) << "town " << town->id;
        EXPECT_LE(s.y, c.height - margin) << "town " << town->id;
    }
}

TEST_P(ScreenShapeSceneTest, TheTopBarsPartsNeitherOverlapNorLeaveTheScreen)
{
    const ShapeCase& c = GetParam();
    std::vector<std::pair<std::string, engine::Rect>> parts;
    for (const screens::PlayerUnitStatusUI* panel : built.status->Panels()) {
        if (panel->GetGameObject().ActiveInHierarchy()) {
            parts.emplace_back("status panel " + std::to_string(parts.size()), ScreenRectOf(panel->GetGameObject()));
        }
    }
    ASSERT_EQ(parts.size(), 4u) << "every faction of the level has its panel";
    for (const char* name : {"PauseButton", "MenuButton"}) {
        const engine::GameObject* button = built.gameUi->pauseGameButton->FindChild(name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->ActiveInHierarchy()) << name;
        parts.emplace_back(name, ScreenRectOf(*button));
    }
    ASSERT_TRUE(built.gameUi->speedButton->ActiveInHierarchy());
    parts.emplace_back("SpeedButton", ScreenRectOf(*built.gameUi->speedButton));

    for (std::size_t i = 0; i < parts.size(); ++i) {
        const engine::Rect& a = parts[i].second;
        EXPECT_GE(a.x, 0.0f) << parts[i].first;
        EXPECT_GE(a.y, 0.0f) << parts[i].first;
        EXPECT_LE(a.XMax(), static_cast<float>(c.width)) << parts[i].first;
        EXPECT_LE(a.y + a.height, static_cast<float>(c.height)) << parts[i].first;
        for (std::size_t j = i + 1; j < parts.size(); ++j) {
            const engine::Rect& b = parts[j].second;
            const bool apart = a.XMax() <= b.x || b.XMax() <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << parts[i].first << " overlaps " << parts[j].first;
        }
    }
}

TEST_P(ScreenShapeSceneTest, TheStartRowStaysWhollyOnScreen)
{
    const ShapeCase& c = GetParam();
    built.gameUi->ChangeState(screens::GameUi::EGameUIState::Start);
    Frame();
    Frame();
    for (const char* name : {"Banner", "StartButton"}) {
        const engine::GameObject* part = built.gameUi->startButton->FindChild(name);
        ASSERT_NE(part, nullptr) << name;
        ASSERT_TRUE(part->ActiveInHierarchy()) << name;
        const engine::Rect r = ScreenRectOf(*part);
        EXPECT_GE(r.x, 0.0f) << name;
        EXPECT_GE(r.y, 0.0f) << name;
        EXPECT_LE(r.XMax(), static_cast<float>(c.width)) << name;
        EXPECT_LE(r.y + r.height, static_cast<float>(c.height)) << name;
    }
}

} // namespace
