/*
 * Drives player commands through the battlefield views installed in the scene, with a two-town
 * level as the ground. The fixture loads the level, sets the game running and unpaused, then puts
 * the command views and the inputs on one object and joins them. One test feeds a mouse drag frame
 * by frame and reads the outcome from the inputs, the ordering town and the road view. The other
 * uses no pointer at all and asks the command views directly which town an object belongs to.
 */
#include "input/commands/BattleCommandViews.h"

#include "input/InputTestSupport.h"
#include "input/commands/PlayerInputs.h"
#include "presentation/BattleViews.h"
#include "presentation/pool/Pool.h"
#include "presentation/pool/RoadView.h"
#include "presentation/town/TownObject.h"
#include "simulation/Configs.h"
#include "simulation/Game.h"
#include "simulation/GameState.h"
#include "simulation/Map.h"
#include "simulation/Town.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using rs::test::input::MouseButton;
using rs::test::input::MouseMove;

// The player's town has no soldiers yet: the order stands without a unit
// leaving (unit views are the pool's concern, tested with it).
const char* LEVEL =
    R"({"towns":[)"
    R"({"id":1,"attachedTownsIds":[2],"owner":1,"level":1,"basePopulation":0,"position":{"x":0.0,"y":0.0}},)"
    R"({"id":2,"attachedTownsIds":[1],"owner":0,"level":1,"basePopulation":5,"position":{"x":5.0,"y":0.0}}],)"
    R"("dungeons":[],"bridges":[],"narrowPassages":[]})";

// Compares the four channels exactly, with no tolerance, so it suits colours that were assigned
// whole and would reject one still part way through a blend.
bool SameColour(engine::Color a, engine::Color b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Player commands over the real battlefield views: town views from the scene
// pool with their touch colliders, and its road views.
class BattleCommandViewsTest : public rs::test::input::SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        sim::Configs::UseResourceRoot(std::string(RS_FIXTURES_DIR) + "/resources/battle");
        pres::InstallBattleViews(scene);
        sim::Game::Instance().LoadLevelText(LEVEL);
        sim::GameState::Set(sim::EGameState::GameProgress);
        sim::Game::SetPaused(false);
        // As the scene builder does: the views beside the inputs on one object.
        engine::GameObject* object = scene.CreateGameObject("Inputs");
        views = object->AddComponent<controls::BattleCommandViews>();
        inputs = object->AddComponent<controls::PlayerInputs>();
        // The inputs get their views by this assignment, made before any test runs a frame.
        inputs->views = views;
    }

    // The lookup is dereferenced unchecked, so pass only an id that LEVEL defines: 1 or 2.
    sim::Town& TownById(int id) { return *sim::Game::Instance().Map().GetTownById(id); }

    controls::BattleCommandViews* views = nullptr;
    controls::PlayerInputs* inputs = nullptr;
};

TEST_F(BattleCommandViewsTest, DragOverTheRealViewsTintsTheRoadAndSetsTheTarget)
{
    sim::Town& s = TownById(1);
    sim::Town& t = TownById(2);
    // Taken straight from the pool, so the colour checks below read the road view itself and not
    // the wrapper.
    pres::RoadView* road = pres::Pool::InstanceIfAny()->GetRoadViewBetween(&s, &t);
    ASSERT_NE(road, nullptr);
    // The same road answers the same wrapper in either order.
    EXPECT_EQ(views->GetRoadViewBetween(s, t), views->GetRoadViewBetween(t, s));

    const engine::Vector2 from = ScreenOf(s.position);
    const engine::Vector2 to = ScreenOf(t.position);
    Frame({MouseMove(from), MouseButton(SDL_MOUSEBUTTONDOWN, from)});
    ASSERT_EQ(inputs->SelectedTown(), &s);
    // Halfway between the towns, about (2.5, 0) in the world, so the pointer travels along the
    // road before it reaches town 2.
    Frame({MouseMove((from + to) * 0.5f)});
    Frame({MouseMove(to)});
    EXPECT_EQ(inputs->DestinationTown(), &t);
    // Must be read before the button goes up, because the release gives the road its default
    // colour back.
    EXPECT_TRUE(SameColour(road->Color(), road->highLightColor));
    Frame({MouseButton(SDL_MOUSEBUTTONUP, to)});
    EXPECT_EQ(s.Target(), &t);
    EXPECT_TRUE(SameColour(road->Color(), road->DefaultColor()));
}

TEST_F(BattleCommandViewsTest, AnObjectInsideATownViewAnswersItsTownActiveOrNot)
{
    sim::Town& s = TownById(1);
    pres::TownObject* view = nullptr;
    for (pres::TownObject* v : scene.FindObjectsOfType<pres::TownObject>(true)) {
        if (v->Town() == &s) {
            view = v;
        }
    }
    ASSERT_NE(view, nullptr);
    // The child gets no TownObject of its own, so the answer has to come from its parent.
    engine::GameObject* inner = scene.CreateGameObject("Inner", &view->GetGameObject());
    EXPECT_EQ(views->TownOfObject(*inner), &s);
    view->GetGameObject().SetActive(false);
    EXPECT_EQ(views->TownOfObject(*inner), &s) << "the walk looks through inactive objects too";
    view->GetGameObject().SetActive(true);
    // This object is created without a parent, so no town view stands above it and the answer is
    // null.
    EXPECT_EQ(views->TownOfObject(*scene.CreateGameObject("Elsewhere")), nullptr);
}

} // namespace
