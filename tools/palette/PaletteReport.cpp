/*
 * Measures how far apart the faction colours look in each view, once, in the constructor, and
 * answers later questions from the stored list. A colour passes through Simulate and ToLab before
 * DeltaE2000 compares it with the others. The stored pairs refer to the palette by index, so
 * m_Colours must keep its order and size.
 */
#include "PaletteReport.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace palette {

// The parameter is emptied by the move, so the body must read m_Colours.
PaletteReport::PaletteReport(std::vector<FactionColour> colours) : m_Colours(std::move(colours))
{
    for (const EVision vision : ALL_VISIONS) {
        std::vector<Lab> seen;
        for (const FactionColour& c : m_Colours) {
            seen.push_back(ToLab(Simulate(c.colour, vision)));
        }
        for (std::size_t i = 0; i < seen.size(); ++i) {
            // Starting at i + 1 skips a colour against itself and the mirrored pair: six colours
            // give 15 pairs per view, 60 in all.
            for (std::size_t j = i + 1; j < seen.size(); ++j) {
                m_Pairs.push_back({vision, i, j, DeltaE2000(seen[i], seen[j])});
            }
        }
    }
}

const PaletteReport::Pair& PaletteReport::Closest(EVision vision) const
{
    const Pair* closest = nullptr;
    for (const Pair& p : m_Pairs) {
        // The strict comparison keeps the earlier pair in palette order on a tie.
        if (p.vision == vision && (closest == nullptr || p.deltaE < closest->deltaE)) {
            closest = &p;
        }
    }
    static const Pair NONE{vision, 0, 0, 0.0};
    return closest != nullptr ? *closest : NONE;
}

// The views are mixed in the result, so the same two factions can appear up to four times, once
// per view.
std::vector<PaletteReport::Pair> PaletteReport::Below(double threshold) const
{
    std::vector<Pair> below;
    std::copy_if(m_Pairs.begin(), m_Pairs.end(), std::back_inserter(below),
                 [threshold](const Pair& p) { return p.deltaE < threshold; });
    std::sort(below.begin(), below.end(), [](const Pair& a, const Pair& b) { return a.deltaE < b.deltaE; });
    return below;
}

void PaletteReport::Print(std::ostream& out) const
{
    char line[160];
    for (const EVision vision : ALL_VISIONS) {
        std::vector<Pair> pairs;
        // Works on a copy, because sorting m_Pairs itself would break the order Pairs() promises.
        std::copy_if(m_Pairs.begin(), m_Pairs.end(), std::back_inserter(pairs),
                     [vision](const Pair& p) { return p.vision == vision; });
        std::sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) { return a.deltaE < b.deltaE; });
        out << VisionName(vision) << ":\n";
        for (const Pair& p : pairs) {
            std::snprintf(line, sizeof line, "  %-10s %-10s %6.1f\n", m_Colours[p.first].faction.c_str(),
                          m_Colours[p.second].faction.c_str(), p.deltaE);
            out << line;
        }
    }
    out << "closest:";
    for (const EVision vision : ALL_VISIONS) {
        const Pair& p = Closest(vision);
        std::snprintf(line, sizeof line, " %s %s/%s %.1f;", VisionName(vision), m_Colours[p.first].faction.c_str(),
                      m_Colours[p.second].faction.c_str(), p.deltaE);
        out << line;
    }
    out << "\n";
}

} // namespace palette
