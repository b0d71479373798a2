#include "engine/render/Blur.h"

#include "engine/render/Image.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

namespace {

// The index of a mirrored sample: -1 → 0, -2 → 1, n → n - 1 (the edge pixel is
// repeated once, so every pixel weighs the same in the sum).
int Mirror(int i, int n)
{
    const int period = 2 * n;
    i %= period;
    if (i < 0) {
        i += period;
    }
    return i < n ? i : period - 1 - i;
}

// One box pass over lines of `count` samples `stride` apart, starting at each of
// `lines` starts `lineStep` apart; four channels per sample.
void BoxPass(std::vector<float>& data, int count, int stride, int lines, int lineStep, int radius)
{
    std::vector<float> line(static_cast<std::size_t>(count) * 4);
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    for (int l = 0; l < lines; ++l) {
        float* base = data.data() + static_cast<std::size_t>(l) * lineStep * 4;
        for (int i = 0; i < count; ++i) {
            for (int c = 0; c < 4; ++c) {
                line[static_cast<std::size_t>(i) * 4 + c] = base[static_cast<std::size_t>(i) * stride * 4 + c];
            }
        }
        for (int c = 0; c < 4; ++c) {
            double sum = 0.0;
            for (int k = -radius; k <= radius; ++k) {
                sum += line[static_cast<std::size_t>(Mirror(k, count)) * 4 + c];
            }
            for (int i = 0; i < count; ++i) {
                base[static_cast<std::size_t>(i) * stride * 4 + c] = static_cast<float>(sum) * scale;
                sum += line[static_cast<std::size_t>(Mirror(i + radius + 1, count)) * 4 + c];
                sum -= line[static_cast<std::size_t>(Mirror(i - radius, count)) * 4 + c];
            }
        }
    }
}

} // namespace

void Blur::Box(Image& image, int radius, int iterations)
{
    if (radius < 1 || iterations < 1 || image.Empty()) {
        return;
    }
    const int w = image.Width();
    const int h = image.Height();
    std::vector<std::uint8_t>& pixels = image.Pixels();
    // Work in floats so rounding happens once, at the end.
    std::vector<float> data(pixels.begin(), pixels.end());
    for (int it = 0; it < iterations; ++it) {
        BoxPass(data, w, 1, h, w, radius);
        BoxPass(data, h, w, w, 1, radius);
    }
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const float v = std::nearbyint(data[i]);
        pixels[i] = static_cast<std::uint8_t>(v < 0.0f ? 0.0f : (v > 255.0f ? 255.0f : v));
    }
}

void Blur::Gaussian(Image& image, float sigma)
{
    if (!(sigma > 0.0f)) {
        return;
    }
    // Three passes of width w have variance 3·(w² − 1)/12 = σ².
    const float width = std::sqrt(4.0f * sigma * sigma + 1.0f);
    const int radius = static_cast<int>(std::lround((width - 1.0f) * 0.5f));
    Box(image, radius < 1 ? 1 : radius, 3);
}

} // namespace engine
