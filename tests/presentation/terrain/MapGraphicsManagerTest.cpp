#include "presentation/terrain/MapGraphicsManager.h"

#include "../BattleViewsFixture.h"
#include "presentation/pool/Pool.h"

#include <gtest/gtest.h>

namespace {

class MapGraphicsManagerTest : public rs::test::BattleViewsFixture {
protected:
    void InstallPictureGround() { views = pres::InstallBattleViews(*scene, nullptr, {}, pres::EGround::LevelPicture); }
};

// The level-picture ground replaces the terrain mesh: each load shows the
// level's picture (the fallback when the level names none or the art lacks
// it) and lays one road view per road, removing the previous level's first.
TEST_F(MapGraphicsManagerTest, EachLoadShowsThePictureAndLaysTheRoadsAfresh)
{
    InstallPictureGround();
    ASSERT_NE(views.picture, nullptr);
    EXPECT_EQ(views.ground, nullptr);

    Load(0);
    EXPECT_EQ(views.picture->ShownPicture(), views.picture->fallbackPicture);
    ASSERT_NE(views.pool, nullptr);
    const std::size_t roads = views.pool->RoadsInSceneCount();
    EXPECT_EQ(roads, 3u);
    EXPECT_NE(views.pool->GetRoadViewBetween(&TownById(1), &TownById(2)), nullptr);

    Load(1);
    Frame();
    EXPECT_EQ(views.pool->RoadsInSceneCount(), roads);
    EXPECT_NE(views.pool->GetRoadViewBetween(&TownById(2), &TownById(3)), nullptr);
}

} // namespace
