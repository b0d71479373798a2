/*
 * Measures a clip's length, loudness, clipping and sample-to-sample steps in one pass over its
 * 16-bit values. Seam and inner steps use the same scale, so SeamIsSmooth can compare them
 * directly.
 */
#include "ClipStats.h"

#include "AudioBuffer.h"
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace sfxgen {

namespace {

double ToDb(double v)
{
    // The logarithm of 0 is minus infinity, so silence gets the same -120 as an unmeasured
    // ClipStats.
    return v > 0.0 ? 20.0 * std::log10(v) : -120.0;
}

} // namespace

ClipStats ClipStats::Measure(const AudioBuffer& buffer)
{
    ClipStats s;
    const std::size_t frames = buffer.Frames();
    const int channels = buffer.Channels();
    s.seconds = static_cast<double>(frames) / SAMPLE_RATE;
    // Without frames there is no last frame to start from below, so the defaults stand.
    if (frames == 0)
        return s;

    double peak = 0.0;
    double sumSq = 0.0;
    std::vector<double> steps;
    steps.reserve(frames * static_cast<std::size_t>(channels));
    for (int c = 0; c < channels; ++c) {
        // Starting from the last frame makes the first step of each channel the loop seam, which
        // is kept apart from the ordinary steps.
        int prev = WavWriter::ToPcm(buffer.At(frames - 1, c));
        for (std::size_t f = 0; f < frames; ++f) {
            const int v = WavWriter::ToPcm(buffer.At(f, c));
            const double x = v / 32768.0;
            peak = std::max(peak, std::fabs(x));
            sumSq += x * x;
            if (v >= 32767 || v <= -32768)
                ++s.clippedSamples;
            const double step = std::abs(v - prev) / 32768.0;
            if (f == 0)
                s.seamStep = std::max(s.seamStep, step);
            else
                steps.push_back(step);
            prev = v;
        }
    }
    s.peakDb = ToDb(peak);
    s.rmsDb = ToDb(std::sqrt(sumSq / static_cast<double>(frames * static_cast<std::size_t>(channels))));
    if (!steps.empty()) {
        // For 1001 steps this picks index 990; nth_element puts the right value there without
        // sorting the rest.
        const auto at = static_cast<std::ptrdiff_t>(static_cast<double>(steps.size() - 1) * 0.99);
        std::nth_element(steps.begin(), steps.begin() + at, steps.end());
        s.typicalStepP99 = steps[static_cast<std::size_t>(at)];
    }
    return s;
}

} // namespace sfxgen
