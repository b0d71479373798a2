#include "engine/scene/Scene.h"
#include "app/BattleClock.h"
#include "app/BattleSceneBuilder.h"
#include "engine/app/Time.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "presentation/BattleTemplates.h"
#include "presentation/scenery/SceneryObject.h"
#include "screens/TopLevelUI.h"
#include "simulation/Configs.h"
#include "simulation/Game.h"
#include "simulation/Map.h"
#include "simulation/SceneryPiece.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// The shipped levels' scenery in the battle scene the app builds: a view per
// piece at each level load, drawn on the ground under the roads and towns, in
// the cached backdrop, nearer the lower it stands; a new level replaces them.
namespace {

class SceneryBattleSceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sim::Configs::UseResourceRoot(std::string(RS_SOURCE_DIR) + "/assets/Resources");
        engine::Time::SetFixedFrameTime(0.04f);
        engine::Scene::MakeCurrent(scene.get());
        scene->CreateGameObject("App")->AddComponent<app::BattleClock>();
        built = app::BuildBattleScene(*scene);
        Frame();
        // Past the splash and the level map, as --skip-intro=battle.
        built.topLevelUi->DisableUi();
    }
    void TearDown() override { scene.reset(); }

    void Frame()
    {
        engine::Time::Advance();
        scene->RunFrame();
    }

    std::vector<pres::SceneryObject*> Views() const
    {
        std::vector<pres::SceneryObject*> views = scene->FindObjectsOfType<pres::SceneryObject>();
        std::erase_if(views, [](const pres::SceneryObject* v) { return v->GetGameObject().IsDestroyRequested(); });
        return views;
    }

    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>("Battle");
    app::BattleScene built;
};

TEST_F(SceneryBattleSceneTest, EveryShippedLevelShowsItsSceneryBehindTheTowns)
{
    for (int level = 0; level < sim::Configs::GetLevelCount(); ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        sim::Game::Instance().LoadMap(level);
        Frame();
        Frame();
        const sim::Map& map = sim::Game::Instance().Map();
        ASSERT_FALSE(map.Scenery().empty()) << "every shipped level has scenery";
        const std::vector<pres::SceneryObject*> views = Views();
        ASSERT_EQ(views.size(), map.Scenery().size());
        std::vector<const sim::SceneryPiece*> shown;
        for (const pres::SceneryObject* view : views) {
            shown.push_back(view->Piece());
            ASSERT_NE(view->sprite, nullptr);
            EXPECT_EQ(view->sprite->SortingLayerName(), "Ground");
            EXPECT_EQ(view->sprite->SortingOrder(), pres::BattleTemplates::SCENERY_ORDER);
            EXPECT_TRUE(view->sprite->IsBackdrop());
            const engine::Vector3 at = view->GetTransform().Position();
            EXPECT_NEAR(at.x, view->Piece()->Position().x, 1e-4f);
            EXPECT_NEAR(at.y, view->Piece()->Position().y, 1e-4f);
            // Behind the towns and units (z = 0), inside the placer's range.
            EXPECT_GE(at.z, 1.0f);
            EXPECT_LE(at.z, 3.0f);
        }
        for (const auto& piece : map.Scenery()) {
            EXPECT_NE(std::find(shown.begin(), shown.end(), piece.get()), shown.end()) << piece->sceneryName;
        }
        // Lower on the screen is nearer: depth rises with height.
        std::vector<pres::SceneryObject*> byHeight = views;
        std::sort(byHeight.begin(), byHeight.end(), [](const auto* a, const auto* b) {
            return a->GetTransform().Position().y < b->GetTransform().Position().y;
        });
        for (std::size_t i = 1; i < byHeight.size(); ++i) {
            EXPECT_LE(byHeight[i - 1]->GetTransform().Position().z, byHeight[i]->GetTransform().Position().z);
        }
    }
}

} // namespace
