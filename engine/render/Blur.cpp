#include "engine/render/Blur.h"

#include "engine/render/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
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

// One weight of a blur kernel at a whole-pixel offset from the centre.
struct Tap {
    int offset;
    float weight;
};

// The nine taps `size` apart as whole-pixel taps: a tap between two pixels
// is shared between them as linear filtering would.
std::vector<Tap> NineTapKernel(float size)
{
    static constexpr float WEIGHTS[9] = {0.05f, 0.09f, 0.12f, 0.15f, 0.18f, 0.15f, 0.12f, 0.09f, 0.05f};
    std::vector<Tap> taps;
    const auto add = [&taps](int offset, float weight) {
        if (weight <= 0.0f) {
            return;
        }
        for (Tap& t : taps) {
            if (t.offset == offset) {
                t.weight += weight;
                return;
            }
        }
        taps.push_back({offset, weight});
    };
    for (int k = -4; k <= 4; ++k) {
        const float at = static_cast<float>(k) * size;
        const float below = std::floor(at);
        const float f = at - below;
        const int i = static_cast<int>(below);
        add(i, WEIGHTS[k + 4] * (1.0f - f));
        add(i + 1, WEIGHTS[k + 4] * f);
    }
    return taps;
}

// One pass of `taps` over lines laid out as BoxPass's. Each line is copied
// once with a mirrored margin, so the sum itself never looks at the edges.
void KernelPass(std::vector<float>& data, int count, int stride, int lines, int lineStep, const std::vector<Tap>& taps)
{
    int margin = 0;
    for (const Tap& t : taps) {
        margin = std::max(margin, std::abs(t.offset));
    }
    std::vector<float> line(static_cast<std::size_t>(count + 2 * margin) * 4);
    for (int l = 0; l < lines; ++l) {
        float* base = data.data() + static_cast<std::size_t>(l) * lineStep * 4;
        for (int j = 0; j < count + 2 * margin; ++j) {
            const float* from = base + static_cast<std::size_t>(Mirror(j - margin, count)) * stride * 4;
            std::copy(from, from + 4, line.begin() + static_cast<std::ptrdiff_t>(j) * 4);
        }
        for (int i = 0; i < count; ++i) {
            float sum[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            for (const Tap& t : taps) {
                const float* p = line.data() + static_cast<std::size_t>(i + margin + t.offset) * 4;
                for (int c = 0; c < 4; ++c) {
                    sum[c] += t.weight * p[c];
                }
            }
            std::copy(sum, sum + 4, base + static_cast<std::size_t>(i) * stride * 4);
        }
    }
}

void StoreBytes(const std::vector<float>& data, std::vector<std::uint8_t>& pixels)
{
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const float v = std::nearbyint(data[i]);
        pixels[i] = static_cast<std::uint8_t>(v < 0.0f ? 0.0f : (v > 255.0f ? 255.0f : v));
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
    StoreBytes(data, pixels);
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

void Blur::Taps(Image& image, std::span<const float> sizes)
{
    if (image.Empty()) {
        return;
    }
    const int w = image.Width();
    const int h = image.Height();
    std::vector<std::uint8_t>& pixels = image.Pixels();
    std::vector<float> data(pixels.begin(), pixels.end());
    bool changed = false;
    for (const float size : sizes) {
        if (!std::isfinite(size) || size == 0.0f) {
            continue;
        }
        const std::vector<Tap> taps = NineTapKernel(size);
        KernelPass(data, w, 1, h, w, taps);
        KernelPass(data, h, w, w, 1, taps);
        changed = true;
    }
    if (changed) {
        StoreBytes(data, pixels);
    }
}

} // namespace engine
