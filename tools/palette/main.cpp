// palette [RACES_CONFIG] [--min DELTA_E]: prints the pairwise CIEDE2000
// differences of the faction colours (the game's RacesConfig asset; by default
// the source tree's) with normal vision and under simulated deuteranopia,
// protanopia and tritanopia, and exits with 1 when a pair is closer than the
// minimum (PaletteReport::MIN_DELTA_E unless given), naming the pairs; 2 when
// the asset cannot be read or the arguments are wrong.

#include "PaletteReport.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    std::string config = PALETTE_DEFAULT_RACES_CONFIG;
    double minimum = palette::PaletteReport::MIN_DELTA_E;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--min" && i + 1 < argc) {
            char* end = nullptr;
            minimum = std::strtod(argv[++i], &end);
            if (end == argv[i] || *end != '\0' || !(minimum >= 0.0)) {
                std::fprintf(stderr, "palette: --min needs a number of at least 0, not '%s'\n", argv[i]);
                return 2;
            }
        } else if (!arg.empty() && arg[0] != '-') {
            config = arg;
        } else {
            std::fprintf(stderr, "usage: palette [RACES_CONFIG] [--min DELTA_E]\n");
            return 2;
        }
    }
    try {
        const palette::PaletteReport report(palette::LoadFactionPalette(config));
        report.Print(std::cout);
        const auto below = report.Below(minimum);
        for (const auto& p : below) {
            std::fprintf(stderr, "palette: %s and %s are %.1f apart under %s, less than %.1f\n",
                         report.Colours()[p.first].faction.c_str(), report.Colours()[p.second].faction.c_str(),
                         p.deltaE, palette::VisionName(p.vision), minimum);
        }
        return below.empty() ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "palette: %s\n", e.what());
        return 2;
    }
}
