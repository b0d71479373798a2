#pragma once

// Shared set-up of the input tests: a scene with a main camera, frames driven
// through the real engine Input with injected SDL events and a fixed frame
// time, and a small battle level whose towns have collider views on the
// "Town" layer.

#include "engine/app/Screen.h"
#include "engine/app/Time.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "input/Layers.h"
#include "input/camera/CameraControls.h"
#include "input/commands/ICommandViews.h"
#include "input/commands/IRoadHighlight.h"
#include "simulation/Configs.h"
#include "simulation/Game.h"
#include "simulation/Map.h"
#include "simulation/Town.h"
#include "simulation/config/SharedVector2.h"

#include <SDL_events.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace rs::test::input {

inline SDL_Event MouseButton(Uint32 type, engine::Vector2 p)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(std::lround(p.x));
    e.button.y = static_cast<int>(std::lround(p.y));
    return e;
}

inline SDL_Event MouseMove(engine::Vector2 p)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<int>(std::lround(p.x));
    e.motion.y = static_cast<int>(std::lround(p.y));
    return e;
}

inline SDL_Event Wheel(int notches)
{
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = notches;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return e;
}

// A touch at a screen point in pixels (SDL gives fractions of the output).
inline SDL_Event Finger(Uint32 type, SDL_FingerID id, engine::Vector2 p)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = p.x / static_cast<float>(engine::Screen::Width());
    e.tfinger.y = p.y / static_cast<float>(engine::Screen::Height());
    return e;
}

// The town a view object shows.
class FakeTownView : public engine::Component {
public:
    sim::Town* town = nullptr;
};

// A road view that remembers its colour and how often it was set.
class FakeRoad : public controls::IRoadHighlight {
public:
    void SetHighLightColor() override
    {
        highlighted = true;
        ++highlightCalls;
    }
    void SetDefaultColor() override { highlighted = false; }
    bool highlighted = false;
    int highlightCalls = 0;
};

// Town views found on hit objects, and one road view per linked pair (either
// order gives the same road here).
class FakeViews : public controls::ICommandViews {
public:
    sim::Town* TownOfObject(engine::GameObject& hitObject) override
    {
        auto* view = hitObject.GetComponent<FakeTownView>();
        return view != nullptr ? view->town : nullptr;
    }
    controls::IRoadHighlight* GetRoadViewBetween(sim::Town& a, sim::Town& b) override { return &Road(a.id, b.id); }
    FakeRoad& Road(int a, int b) { return roads[{std::min(a, b), std::max(a, b)}]; }

    std::map<std::pair<int, int>, FakeRoad> roads;
};

class SceneFixture : public ::testing::Test {
protected:
    static constexpr float FRAME_TIME = 1.0f / 60.0f;

    void SetUp() override
    {
        engine::Time::SetFixedFrameTime(FRAME_TIME);
        UseScreen(1280, 720);
        cameraObject = scene.CreateGameObject("Main Camera");
        cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(5.0f);
    }

    // The scene goes first: its components hold subscriptions to the
    // fixtures' objects.
    void TearDown() override { scenePtr.reset(); }

    static void UseScreen(int width, int height)
    {
        engine::Screen::SetSize(width, height);
        engine::Input::SetOutputSize(width, height);
    }

    void Frame(const std::vector<SDL_Event>& events = {})
    {
        engine::Time::Advance();
        engine::Input::BeginFrame();
        for (const SDL_Event& e : events) {
            engine::Input::HandleEvent(e);
        }
        scene.RunFrame();
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }

    // Camera controls as a scene builder makes them: authored values set
    // before the component wakes.
    controls::CameraControls* AddCameraControls(sim::SharedVector2& mapSize)
    {
        controls::CameraControls* made = nullptr;
        scene.Instantiate([&](engine::Scene& s, engine::GameObject* parent) {
            engine::GameObject* o = s.CreateGameObject("Camera Controls", parent);
            made = o->AddComponent<controls::CameraControls>();
            made->mapSize = &mapSize;
            made->mainCamera = camera;
            return o;
        });
        return made;
    }

    engine::Vector2 ScreenOf(engine::Vector2 world) const
    {
        const engine::Vector3 s = camera->WorldToScreenPoint({world.x, world.y, 0.0f});
        return {s.x, s.y};
    }

    engine::Vector2 WorldOf(engine::Vector2 screen) const
    {
        return camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f}).XY();
    }

    std::unique_ptr<engine::Scene> scenePtr = std::make_unique<engine::Scene>("Battle");
    engine::Scene& scene = *scenePtr;
    engine::GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
};

// The battle model with a level loaded from the text given, unpaused and in
// progress, and a collider view on the "Town" layer for every town.
class BattleFixture : public SceneFixture {
protected:
    void LoadLevel(const std::string& levelFile)
    {
        sim::Configs::UseResourceRoot(std::string(RS_FIXTURES_DIR) + "/resources/battle");
        sim::Game::Instance().Map().Load(levelFile);
        for (sim::Town* t : sim::Game::Instance().Map().GetAllTownLikeEntities()) {
            engine::GameObject* view = scene.CreateGameObject("Town " + std::to_string(t->id));
            view->SetLayer(controls::Layers::TownLayer());
            view->GetTransform().SetPosition({t->position.x, t->position.y, 0.0f});
            view->AddComponent<engine::BoxCollider>(engine::Vector3{1.0f, 1.0f, 1.0f});
            view->AddComponent<FakeTownView>()->town = t;
        }
        sim::GameState::Set(sim::EGameState::GameProgress);
        sim::Game::SetPaused(false);
    }

    sim::Town& TownById(int id)
    {
        for (sim::Town* t : sim::Game::Instance().Map().GetAllTownLikeEntities()) {
            if (t->id == id) {
                return *t;
            }
        }
        ADD_FAILURE() << "no town " << id;
        return *sim::Game::Instance().Map().GetAllTownLikeEntities().front();
    }

    FakeViews views;
};

} // namespace rs::test::input
