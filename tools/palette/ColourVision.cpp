/*
 * Turns sRGB colours into what a dichromat would see, into CIELAB coordinates, and into a single
 * number for how far apart two colours look. Simulate returns sRGB again, so its result can go
 * straight into ToLab, and two ToLab results go into DeltaE2000. Both conversions first undo the
 * gamma, because their matrices hold only for linear light. The functions share constants and
 * small helpers but keep no state between calls.
 */
#include "ColourVision.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace palette {

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado et al. 2009, severity 1.0, on linear RGB.
constexpr Matrix PROTANOPIA{
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix DEUTERANOPIA{
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix TRITANOPIA{
    {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};

// The two branches meet at the threshold: 0.04045 / 12.92 is about 0.00313, and the power branch
// gives the same there, so dark colours show no jump.
double ToLinear(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The inverse of ToLinear; its threshold is the other one carried over, 0.04045 / 12.92 =
// 0.0031308.
double ToGamma(double c)
{
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

double Degrees(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}

// The hue angle in degrees, 0..360; 0 for a grey.
double Hue(double a, double b)
{
    // With two zeros atan2 goes by their signs and can give 180 degrees, so a grey is caught first
    // and gets hue 0. DeltaE2000 relies on that 0 when it adds hues.
    if (a == 0.0 && b == 0.0) {
        return 0.0;
    }
    const double h = Degrees(std::atan2(b, a));
    // atan2 gives -180..180; a = 0, b = -1 comes out as -90 and becomes 270.
    return h < 0.0 ? h + 360.0 : h;
}

} // namespace

const char* VisionName(EVision vision)
{
    switch (vision) {
    case EVision::Normal:
        return "normal";
    case EVision::Deuteranopia:
        return "deuteranopia";
    case EVision::Protanopia:
        return "protanopia";
    case EVision::Tritanopia:
        return "tritanopia";
    }
    return "normal";
}

Srgb Simulate(const Srgb& colour, EVision vision)
{
    const Matrix* m = nullptr;
    switch (vision) {
    case EVision::Normal:
        // Returned as it came, without the round trip through linear light or the clamp.
        return colour;
    case EVision::Deuteranopia:
        m = &DEUTERANOPIA;
        break;
    case EVision::Protanopia:
        m = &PROTANOPIA;
        break;
    case EVision::Tritanopia:
        m = &TRITANOPIA;
        break;
    }
    const std::array<double, 3> in{ToLinear(colour.r), ToLinear(colour.g), ToLinear(colour.b)};
    std::array<double, 3> out{};
    // The rows of the three matrices sum to 1 within rounding, so greys stay grey. Saturated
    // colours can leave the gamut: pure red under TRITANOPIA gives 1.2555 and -0.0784 in the first
    // two channels, clamped to 1 and 0 before the gamma is applied.
    for (int i = 0; i < 3; ++i) {
        const auto& row = (*m)[static_cast<std::size_t>(i)];
        out[static_cast<std::size_t>(i)] = std::clamp(row[0] * in[0] + row[1] * in[1] + row[2] * in[2], 0.0, 1.0);
    }
    return {ToGamma(out[0]), ToGamma(out[1]), ToGamma(out[2])};
}

Lab ToLab(const Srgb& colour)
{
    const double r = ToLinear(colour.r);
    const double g = ToLinear(colour.g);
    const double b = ToLinear(colour.b);
    // sRGB primaries, D65 white (IEC 61966-2-1).
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    // Y needs no divisor because its coefficients already sum to 1. White therefore gives x = y =
    // z = 1, hence L = 100 and a = b = 0.
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    auto f = [](double t) {
        constexpr double EPSILON = 216.0 / 24389.0;
        constexpr double KAPPA = 24389.0 / 27.0;
        // The straight piece avoids the cube root's endless slope at black. Both pieces give 6/29
        // at EPSILON, and t = 0 gives 16/116, which makes L exactly 0 up to rounding.
        return t > EPSILON ? std::cbrt(t) : (KAPPA * t + 16.0) / 116.0;
    };
    const double fx = f(x);
    const double fy = f(y);
    const double fz = f(z);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double DeltaE2000(const Lab& x, const Lab& y)
{
    const double c1 = std::hypot(x.a, x.b);
    const double c2 = std::hypot(y.a, y.b);
    const double cMean7 = std::pow((c1 + c2) / 2.0, 7.0);
    // Near grey g approaches 0.5 and stretches a by half; at high chroma it fades to 0. A mean
    // chroma of 25 gives about 0.146.
    const double g = 0.5 * (1.0 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7.0))));
    const double a1 = (1.0 + g) * x.a;
    const double a2 = (1.0 + g) * y.a;
    const double c1p = std::hypot(a1, x.b);
    const double c2p = std::hypot(a2, y.b);
    const double h1 = Hue(a1, x.b);
    const double h2 = Hue(a2, y.b);

    const double dL = y.L - x.L;
    const double dC = c2p - c1p;
    double dh = 0.0;
    // A grey has no hue, so the hue difference stays 0 if either colour is one.
    if (c1p * c2p != 0.0) {
        dh = h2 - h1;
        // Takes the short way round the circle: hues 350 and 10 differ by -340, which becomes 20.
        if (dh > 180.0) {
            dh -= 360.0;
        } else if (dh < -180.0) {
            dh += 360.0;
        }
    }
    // Turns the angle into a distance, so the same hue step counts for more between vivid colours
    // than between dull ones.
    const double dH = 2.0 * std::sqrt(c1p * c2p) * std::sin(Radians(dh / 2.0));

    const double lMean = (x.L + y.L) / 2.0;
    const double cpMean = (c1p + c2p) / 2.0;
    // If one colour is grey its hue is 0, so the plain sum is already the other colour's hue.
    double hMean = h1 + h2;
    if (c1p * c2p != 0.0) {
        if (std::fabs(h1 - h2) <= 180.0) {
            hMean = (h1 + h2) / 2.0;
        } else {
            // The mean must lie on the short arc. Hues 350 and 10 sum to 360 and give 0, not 180;
            // 340 and 10 sum to 350 and give 355.
            hMean = h1 + h2 < 360.0 ? (h1 + h2 + 360.0) / 2.0 : (h1 + h2 - 360.0) / 2.0;
        }
    }
    const double t = 1.0 - 0.17 * std::cos(Radians(hMean - 30.0)) + 0.24 * std::cos(Radians(2.0 * hMean)) +
                     0.32 * std::cos(Radians(3.0 * hMean + 6.0)) - 0.20 * std::cos(Radians(4.0 * hMean - 63.0));
    const double dTheta = 30.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2.0));
    const double cpMean7 = std::pow(cpMean, 7.0);
    const double rC = 2.0 * std::sqrt(cpMean7 / (cpMean7 + std::pow(25.0, 7.0)));
    const double l50 = (lMean - 50.0) * (lMean - 50.0);
    // Lightness differences count fully at a mean of 50 and less towards both ends: at 0 or 100 sL
    // is about 1.75.
    const double sL = 1.0 + 0.015 * l50 / std::sqrt(20.0 + l50);
    const double sC = 1.0 + 0.045 * cpMean;
    const double sH = 1.0 + 0.015 * cpMean * t;
    const double rT = -std::sin(Radians(2.0 * dTheta)) * rC;
    const double l = dL / sL;
    const double c = dC / sC;
    const double h = dH / sH;
    // The cross term matters mainly around hue 275, where dTheta peaks at 30. rT stays above -2,
    // so the sum under the root cannot turn negative beyond rounding.
    return std::sqrt(l * l + c * c + h * h + rT * c * h);
}

} // namespace palette
