#pragma once

namespace pres {

// The smallest sizes on screen, in output pixels, at which the battlefield's
// numbers and emblems still read at a glance. Two floors, the larger wins: a
// share of the output's height, so the battle keeps its proportions in any
// window (and, where the display's size is unknown, stands in for it: a
// landscape phone is about 65 mm tall, so 4 % of its height is 2.6 mm), and a
// physical size from the display's DPI as SDL reports it, which raises the
// sizes on dense small screens. Plain functions; the DPI is asked of SDL only
// when its video part runs (never in headless runs).
class ReadableSize {
public:
    // The height of a digit: 18 px at 450 px high.
    static constexpr float NUMBER_SHARE_OF_HEIGHT = 0.04f;
    static constexpr float NUMBER_MILLIMETRES = 2.5f;

    // Output pixels per millimetre of the display; 0 when not known.
    static float PixelsPerMillimetre();
    // The smallest digit height for an output `screenHeight` pixels high, on
    // a display of `pixelsPerMillimetre` (0: unknown).
    static float MinNumberPixels(float screenHeight, float pixelsPerMillimetre);
};

} // namespace pres
