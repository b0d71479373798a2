/*
 * Turns the display's DPI and the output's shorter side into the smallest digit height that still
 * reads.
 */
#include "presentation/pool/ReadableSize.h"

#include <SDL.h>

#include <algorithm>

namespace pres {

namespace {

constexpr float MILLIMETRES_PER_INCH = 25.4f;

} // namespace

float ReadableSize::PixelsPerMillimetre()
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return 0.0f;
    }
    float diagonal = 0.0f;
    float horizontal = 0.0f;
    float vertical = 0.0f;
    if (SDL_GetDisplayDPI(0, &diagonal, &horizontal, &vertical) != 0 || vertical <= 0.0f) {
        return 0.0f;
    }
    return vertical / MILLIMETRES_PER_INCH;
}

// For 1080 pixels at 20 per millimetre the floors are 43.2 and 50, so 50 wins.
float ReadableSize::MinNumberPixels(float shortSide, float pixelsPerMillimetre)
{
    return std::max(NUMBER_SHARE_OF_SHORT_SIDE * shortSide, NUMBER_MILLIMETRES * pixelsPerMillimetre);
}

} // namespace pres
