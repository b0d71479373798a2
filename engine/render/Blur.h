#pragma once

#include <span>

namespace engine {

class Image;

// CPU blur of an RGBA image in two passes, horizontal then vertical. Each pass
// averages 2·radius + 1 pixels; beyond the edges the picture is mirrored, which
// keeps the image's mean. Repeating a box blur approaches a gaussian. Stateless.
// The pause menu's backdrop (screens::Overlay) blurs its small picture of the
// battlefield with Taps.
class Blur {
public:
    // One horizontal and one vertical box pass of `radius` pixels, `iterations`
    // times. A radius or iteration count below 1 leaves the image as it is.
    static void Box(Image& image, int radius, int iterations = 1);
    // Three box passes whose combined spread matches a gaussian of `sigma` pixels.
    static void Gaussian(Image& image, float sigma);
    // For each entry of `sizes`, one horizontal and one vertical pass of nine
    // taps `size` pixels apart, weighted 0.05, 0.09, 0.12, 0.15, 0.18, 0.15,
    // ... from one end to the other (a spread of about 2.1 · size pixels):
    // the blur a two-pass shader with a size parameter draws, on the CPU.
    // Between pixels a tap reads linearly, as a filtered texture does, so a
    // size below 1 still blurs a little. Rounds to bytes once, at the end; a
    // size that is 0 or not finite leaves the image as it is.
    static void Taps(Image& image, std::span<const float> sizes);
};

} // namespace engine
