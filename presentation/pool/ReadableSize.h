#pragma once

namespace pres {

// The smallest sizes on screen, in output pixels, at which the battlefield's
// numbers and emblems still read at a glance. Two floors, the larger wins: a
// share of the output's height, so the battle keeps its proportions in any
// window (and, where the display's size is unknown, stands in for it: a
// phone's shorter side is about 65 mm, so 4 % of it is 2.6 mm), and a
// physical size from the display's DPI as SDL reports it, which raises the
// sizes on dense small screens. The share is of the output's shorter side, so
// a phone held upright gets the sizes it gets held sideways. Plain functions;
// the DPI is asked of SDL only when its video part runs (never in headless
// runs).
class ReadableSize {
public:
    // The height of a digit: 18 px at 800 x 450.
    static constexpr float NUMBER_SHARE_OF_SHORT_SIDE = 0.04f;
    static constexpr float NUMBER_MILLIMETRES = 2.5f;

    // Output pixels per millimetre of the display; 0 when not known.
    static float PixelsPerMillimetre();
    // The smallest digit height for an output whose shorter side is
    // `shortSide` pixels, on a display of `pixelsPerMillimetre` (0: unknown).
    static float MinNumberPixels(float shortSide, float pixelsPerMillimetre);
};

} // namespace pres
