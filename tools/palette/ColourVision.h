#pragma once

#include <array>
#include <string>

namespace palette {

// An sRGB colour, each channel 0..1 (gamma-encoded, as colour tables and
// pictures store it).
struct Srgb {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
};

// CIELAB under D65: L* 0..100, a* and b* about -128..128.
struct Lab {
    double L = 0.0;
    double a = 0.0;
    double b = 0.0;
};

// How a colour is seen: normal trichromatic vision or one of the three
// dichromacies (no L, M or S cones: protanopia, deuteranopia, tritanopia).
enum class EVision { Normal, Deuteranopia, Protanopia, Tritanopia };

inline constexpr std::array<EVision, 4> ALL_VISIONS{EVision::Normal, EVision::Deuteranopia, EVision::Protanopia,
                                                    EVision::Tritanopia};

// "normal", "deuteranopia", "protanopia", "tritanopia".
const char* VisionName(EVision vision);

// The colour a viewer with `vision` sees, as the sRGB colour a trichromat
// would match it with. The matrices are those of Machado, Oliveira and
// Fernandes, "A Physiologically-based Model for Simulation of Color Vision
// Deficiency", IEEE TVCG 15(6), 2009, at severity 1.0, applied to linear RGB;
// the result is clipped to the sRGB gamut.
Srgb Simulate(const Srgb& colour, EVision vision);

// sRGB (IEC 61966-2-1) to CIELAB with the D65 white.
Lab ToLab(const Srgb& colour);

// The CIEDE2000 colour difference (CIE 142-2001; k_L = k_C = k_H = 1), as
// written out by Sharma, Wu and Dalal, "The CIEDE2000 Color-Difference
// Formula: Implementation Notes, Supplementary Test Data, and Mathematical
// Observations", Color Research & Application 30(1), 2005.
double DeltaE2000(const Lab& x, const Lab& y);

} // namespace palette
