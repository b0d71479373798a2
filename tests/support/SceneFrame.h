#pragma once

#include "engine/app/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"

#include <SDL.h>

#include <initializer_list>

namespace rs::test {

// One frame of a scene as the application loop runs it: the engine clock
// moves on by its fixed frame time, the input frame begins, `events` arrive
// (mouse, keys, touches), then every component runs.
inline void RunFrame(engine::Scene& scene, std::initializer_list<SDL_Event> events = {})
{
    engine::Time::Advance();
    engine::Input::BeginFrame();
    for (const SDL_Event& e : events) {
        engine::Input::HandleEvent(e);
    }
    scene.RunFrame();
}

} // namespace rs::test
