#pragma once

#include "ColourVision.h"
#include "FactionPalette.h"

#include <iosfwd>
#include <vector>

namespace palette {

// The pairwise CIEDE2000 differences of a faction palette as seen with normal
// vision and under the three dichromacy simulations. Made from a palette and
// read only; it holds copies of the names and colours.
class PaletteReport {
public:
    // The smallest difference any two faction colours may have in any of the
    // four views. A difference of 1 is about the smallest a trained eye sees
    // between large patches side by side; the game's colours are small marks
    // (town flags and roofs of about 35 px, counts about 18 px high at
    // 800 x 450) seen one at a time on a grass field, and the difference needed
    // to tell such marks apart grows steeply as they shrink (Stone, Szafir and
    // Setlur, "An Engineering Model for Color Difference as a Function of
    // Size", 2014, find several times the large-patch figure for marks of a
    // fraction of a degree). 20 keeps every pair well past "clearly another
    // colour" at phone size, and six colours can still meet it under all
    // three dichromacies when they differ in lightness as well as hue.
    static constexpr double MIN_DELTA_E = 20.0;

    struct Pair {
        EVision vision;
        std::size_t first; // indices into Colours()
        std::size_t second;
        double deltaE;
    };

    explicit PaletteReport(std::vector<FactionColour> colours);

    const std::vector<FactionColour>& Colours() const { return m_Colours; }
    // Every pair in every view, views in ALL_VISIONS order, pairs in palette order.
    const std::vector<Pair>& Pairs() const { return m_Pairs; }
    // The closest pair in one view.
    const Pair& Closest(EVision vision) const;
    // The pairs closer than `threshold`, closest first.
    std::vector<Pair> Below(double threshold) const;

    // A table per view, closest pairs first, and the closest pair of each view.
    void Print(std::ostream& out) const;

private:
    std::vector<FactionColour> m_Colours;
    std::vector<Pair> m_Pairs;
};

} // namespace palette
