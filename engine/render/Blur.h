#pragma once

namespace engine {

class Image;

// CPU blur of an RGBA image in two passes, horizontal then vertical. Each pass
// averages 2·radius + 1 pixels; beyond the edges the picture is mirrored, which
// keeps the image's mean. Repeating a box blur approaches a gaussian. Stateless.
// Used by tests until the pause menu's blurred backdrop needs it.
class Blur {
public:
    // One horizontal and one vertical box pass of `radius` pixels, `iterations`
    // times. A radius or iteration count below 1 leaves the image as it is.
    static void Box(Image& image, int radius, int iterations = 1);
    // Three box passes whose combined spread matches a gaussian of `sigma` pixels.
    static void Gaussian(Image& image, float sigma);
};

} // namespace engine
