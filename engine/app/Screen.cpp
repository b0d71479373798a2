/*
 * Keeps one process-wide record of output settings behind static accessors. Setters only store
 * what they are given; nothing here touches a window.
 */
#include "engine/app/Screen.h"

#include "engine/core/ClassWide.h"

#include <algorithm>

namespace engine {

namespace {

// These initial values are also what Reset() restores.
struct State {
    int width = 1280;
    int height = 720;
    int targetFrameRate = 0;
    bool fullScreen = false;
};

State& S()
{
    static State state;
    return state;
}

const bool registered = ClassWide::Register("Screen", [] { Screen::Reset(); });

} // namespace

int Screen::Width()
{
    return S().width;
}
int Screen::Height()
{
    return S().height;
}

void Screen::SetSize(int width, int height)
{
    // Keeps both sides at least 1, so code dividing by the width or height never meets zero.
    S().width = std::max(1, width);
    S().height = std::max(1, height);
}

int Screen::TargetFrameRate()
{
    return S().targetFrameRate;
}
void Screen::SetTargetFrameRate(int framesPerSecond)
{
    S().targetFrameRate = framesPerSecond;
}
bool Screen::FullScreen()
{
    return S().fullScreen;
}
void Screen::SetFullScreen(bool fullScreen)
{
    S().fullScreen = fullScreen;
}
void Screen::Reset()
{
    S() = State{};
}

} // namespace engine
