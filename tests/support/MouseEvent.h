#pragma once

#include <SDL.h>

namespace rs::test {

// The SDL event of the left mouse button (SDL_MOUSEBUTTONDOWN or
// SDL_MOUSEBUTTONUP) or of the mouse moving (SDL_MOUSEMOTION) at (x, y) in
// output pixels, as scene tests hand them to engine::Input.
inline SDL_Event MouseEvent(Uint32 type, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

} // namespace rs::test
