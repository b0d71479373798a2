#pragma once

#include "engine/scene/Component.h"
#include "simulation/ArmyHistory.h"
#include "simulation/Enums.h"

#include <vector>

namespace engine {
class GameObject;
class Text;
class UIImage;
} // namespace engine

namespace screens {

class ArmyChartPlot;

// The army-over-time chart of the result screen: the soldiers of each
// faction through the level just played (sim::ArmyHistory), one line per
// faction in its colour, the captures marked in the new owner's colour, the
// scale's top and the level's length written on the axes. So that it reads
// without colour, each shown faction's portrait stands in the legend beside
// a swatch of its line and again at the end of its line (moved apart where
// lines end close together). A faction that never had a soldier in the
// level is left out; with fewer than two samples the chart shows its note
// instead. Set fills it from the model each time the end screen shows; the
// pictures and colours come from the races configuration when it wakes.
// Rows and references are authoring data; it reads the model only.
class ArmyChart : public engine::Component {
public:
    struct Faction {
        sim::ERace race = sim::ERace::Neutral;
        engine::GameObject* legendEntry = nullptr;
        engine::UIImage* legendEmblem = nullptr;
        engine::UIImage* legendSwatch = nullptr;
        // At the end of the line; anchored to the plot's lower-left corner.
        engine::UIImage* endEmblem = nullptr;
    };

    ArmyChartPlot* plot = nullptr;
    std::vector<Faction> factions;
    engine::Text* topLabel = nullptr;
    engine::Text* endTimeLabel = nullptr;
    // Shown instead of the plot when there is nothing to draw.
    engine::GameObject* emptyNote = nullptr;
    // Canvas units kept between end emblems stacked at one height.
    float emblemSpacing = 30.0f;
    // How far right of the plot the end emblems sit.
    float emblemOffset = 26.0f;
    // Canvas units between the centres of the shown legend entries, which
    // stand centred in a row.
    float legendSpacing = 112.0f;

    void Set();
    // Fills the chart from given samples and captures (Set passes the model's).
    void Show(const std::vector<sim::ArmyHistory::Sample>& samples,
              const std::vector<sim::ArmyHistory::Capture>& captures);

    // The top of the scale for a peak: 1, 2 or 5 times a power of ten, at
    // least the peak (and at least 10).
    static int ScaleTop(int peak);
    // Heights (in any unit) moved apart by at least `gap`, in their order,
    // kept inside [low, high] where the room allows.
    static std::vector<float> Spread(std::vector<float> heights, float gap, float low, float high);

    // The factions drawn by the last Set or Show, in display order.
    const std::vector<sim::ERace>& Shown() const { return m_Shown; }

protected:
    void Awake() override;
    // The plot's size follows the screen's shape: the end emblems follow it.
    void LateUpdate() override { PlaceEndEmblems(); }

private:
    void PlaceLegend();
    void PlaceEndEmblems();

    std::vector<sim::ERace> m_Shown;
    // Where each shown faction's line ends, as a fraction of the plot's height.
    std::vector<float> m_Ends;
};

} // namespace screens
