/*
 * Checks the views of the special sites: a bridge, a narrow passage and a tornado dungeon, all
 * taken from one level written out below. Loading that level creates the views, which the cases
 * then find in the scene by type. Pictures follow from the direction of the road between the two
 * attached towns, and from the site's state where it has one that changes.
 */
#include "presentation/sites/BridgeObject.h"

#include "../BattleViewsFixture.h"
#include "engine/rendering/SpriteRenderer.h"
#include "presentation/pool/Pool.h"
#include "presentation/sites/NarrowPassageObject.h"
#include "presentation/sites/TornadoObject.h"
#include "simulation/Bridge.h"
#include "simulation/Tornado.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A bridge between B (0, 0) and A (3, 3); a passage on a road 50 degrees
// clockwise from north; a dungeon.
const char* SITES_LEVEL =
    R"({"towns":[)"
    R"({"id":1,"attachedTownsIds":[10],"townUiPosition":0,"owner":1,"level":1,"basePopulation":5,"position":{"x":3.0,"y":3.0}},)"
    R"({"id":2,"attachedTownsIds":[10,7],"townUiPosition":0,"owner":2,"level":1,"basePopulation":5,"position":{"x":0.0,"y":0.0}},)"
    R"({"id":3,"attachedTownsIds":[7],"townUiPosition":0,"owner":0,"level":1,"basePopulation":5,"position":{"x":-3.0640,"y":-2.5712}}],)"
    R"("dungeons":[{"id":20,"attachedTownsIds":[3],"townUiPosition":0,"owner":5,"level":1,"basePopulation":0,"position":{"x":-4.0,"y":3.0},"type":0}],)"
    R"("bridges":[{"id":10,"attachedTownsIds":[1,2],"townUiPosition":0,"owner":0,"level":1,"basePopulation":3,"position":{"x":1.5,"y":1.5}}],)"
    R"("narrowPassages":[{"id":7,"attachedTownsIds":[2,3],"townUiPosition":0,"owner":0,"level":1,"basePopulation":0,"position":{"x":-1.5,"y":-1.3},"perpendicularVector":{"x":0,"y":0.5},"orientation":2,"angleOffset":0}],)"
    R"("scenery":[],"terrainData":{"intValues":[],"mapSize":{"x":8,"y":5},"resolutionMultiplier":2},"baseCameraPosition":{"x":0.0,"y":0.0}})";

class SiteViewsTest : public rs::test::BattleViewsFixture {
protected:
    // Chosen in the constructor, which runs before SetUp, so that the Load there finds this level.
    SiteViewsTest() { levelFile = SITES_LEVEL; }
    void SetUp() override
    {
        // The base prepares the scene first; the pool must be installed before the level is
        // loaded, so that it is there when the sites appear.
        BattleViewsFixture::SetUp();
        Install();
        Load();
    }
};

TEST_F(SiteViewsTest, BridgePictureFollowsTheRoadAndTurnsBuilt)
{
    auto* view = scene->FindObjectOfType<pres::BridgeObject>();
    ASSERT_NE(view, nullptr);
    // The road from (0, 0) to (3, 3) runs at 45 degrees, hence the NE picture. A bridge starts out
    // destroyed.
    EXPECT_EQ(view->CurrentPicture(), "Sprites/Sites/Bridge/Destroyed_NE");
    // The view holds its site as a plain town; the cast is valid because this view's site is a
    // bridge. The picture changes without a frame being run.
    static_cast<sim::Bridge*>(view->Town())->SetState(sim::EBridgeState::Built);
    EXPECT_EQ(view->CurrentPicture(), "Sprites/Sites/Bridge/Built_NE");
}

TEST_F(SiteViewsTest, NarrowPassageTakesTheNearestPictureAndTurnsTheRest)
{
    auto* view = scene->FindObjectOfType<pres::NarrowPassageObject>();
    ASSERT_NE(view, nullptr);
    // A (town 2) − B (town 3) points 50 degrees clockwise from north.
    EXPECT_EQ(view->CurrentPicture(), "Sprites/Sites/NarrowPassage/Built_NE");
    // The difference between the towns is (3.0640, 2.5712), which is 50 degrees from north. The NE
    // picture covers 45, and the remaining 5 are made up by turning.
    EXPECT_NEAR(view->AngleOffset(), 5.0f, 0.01f);
    // Positive rotation is counterclockwise, so a clockwise rest is negative.
    EXPECT_NEAR(view->GetTransform().Rotation(), -5.0f, 0.01f);
    // The two rocks sit a third of a unit either side of the road.
    const engine::Vector3 top = view->topSprite->GetTransform().Position();
    const engine::Vector3 centre = view->GetTransform().Position();
    EXPECT_NEAR(std::hypot(top.x - centre.x, top.y - centre.y), 1.0f / 3.0f, 1e-4f);
}

TEST_F(SiteViewsTest, TornadoShowsNothingUntilItFormsThenBecomesOpaque)
{
    auto* view = scene->FindObjectOfType<pres::TornadoObject>();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->SpriteVisible());
    view->OnTornadoStateChange(sim::ETornadoState::Creating);
    EXPECT_TRUE(view->SpriteVisible());
    // Forming switches the sprite on while it is still fully transparent.
    EXPECT_FLOAT_EQ(view->SpriteAlpha(), 0.0f);
    view->OnTornadoStateChange(sim::ETornadoState::Executing);
    // No frame runs between the two calls, so the full alpha comes from the state change itself.
    EXPECT_FLOAT_EQ(view->SpriteAlpha(), 1.0f);
}

TEST_F(SiteViewsTest, AReloadDropsTheOldTornadoSafely)
{
    EXPECT_EQ(views.pool->TornadoesKept(), 1u);
    Load(1);
    Frame();
    EXPECT_EQ(scene->FindObjectsOfType<pres::TornadoObject>().size(), 1u);
    // One, as before the reload: the old tornado is not kept beside the new one.
    EXPECT_EQ(views.pool->TornadoesKept(), 1u);
}

} // namespace
