/*
 * Turns army samples and captures into lines and marks measured as fractions of the plot, and lays
 * out the legend and the portraits at the line ends. Show first settles which factions appear and
 * switches their objects on or off, then builds the plot data and calls the two placing methods,
 * which depend on that result. m_Shown and m_Ends are parallel lists in the order of the faction
 * rows. The late update places the end portraits again from them, so a resized plot needs no new
 * data.
 */
#include "screens/stats/ArmyChart.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "presentation/ArtCatalogue.h"
#include "screens/stats/ArmyChartPlot.h"
#include "screens/stats/StatsUi.h"
#include "simulation/Configs.h"
#include "simulation/config/RacesConfig.h"

#include <algorithm>
#include <exception>
#include <numeric>
#include <string>

namespace screens {

namespace {

void SetShown(engine::GameObject* object, bool shown)
{
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

engine::Color RaceColor(sim::ERace race)
{
    // A race whose colour lookup throws gets an opaque mid grey, so the chart is still drawn.
    try {
        return sim::Configs::RacesConfig().GetRaceColor(race);
    } catch (const std::exception&) {
        return {0.5f, 0.5f, 0.5f, 1.0f};
    }
}

// The soldiers of `race` at `time`, read off the samples' straight lines.
float SoldiersAt(const std::vector<sim::ArmyHistory::Sample>& samples, sim::ERace race, float time)
{
    // Needs at least one sample, in rising time order; Show calls it only with two or more. Times
    // outside the samples take the first or last count. With 4 soldiers at time 10 and 10 at time
    // 20, time 15 gives t = 0.5 and 7 soldiers.
    const auto after = std::find_if(samples.begin(), samples.end(),
                                    [time](const sim::ArmyHistory::Sample& s) { return s.time >= time; });
    if (after == samples.begin()) {
        return static_cast<float>(samples.front().Soldiers(race));
    }
    if (after == samples.end()) {
        return static_cast<float>(samples.back().Soldiers(race));
    }
    const auto before = after - 1;
    const float span = after->time - before->time;
    const float t = span > 0.0f ? (time - before->time) / span : 1.0f;
    return static_cast<float>(before->Soldiers(race)) +
           t * static_cast<float>(after->Soldiers(race) - before->Soldiers(race));
}

} // namespace

void ArmyChart::Awake()
{
    for (const Faction& f : factions) {
        const engine::Color color = RaceColor(f.race);
        if (f.legendSwatch != nullptr) {
            f.legendSwatch->SetColor(color);
        }
        // Caught per faction, so one missing portrait costs a warning and the other rows still get
        // theirs.
        try {
            const engine::Sprite portrait =
                pres::ArtCatalogue::Instance().Get(sim::Configs::RacesConfig().GetRacePortrait(f.race));
            for (engine::UIImage* image : {f.legendEmblem, f.endEmblem}) {
                if (image != nullptr) {
                    image->SetSprite(portrait);
                    image->SetPreserveAspect(true);
                }
            }
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("ArmyChart: no portrait for ") + sim::RaceName(f.race) + ": " + e.what());
        }
    }
}

int ArmyChart::ScaleTop(int peak)
{
    // Tries 1, 2, 5, 10, 20, 50, 100 and so on, and takes the first that reaches both 10 and the
    // peak: 130 gives 200, and 0 gives 10.
    long long step = 1;
    while (true) {
        for (const long long k : {1LL, 2LL, 5LL}) {
            const long long top = k * step;
            if (top >= 10 && top >= peak) {
                return static_cast<int>(top);
            }
        }
        step *= 10;
    }
}

std::vector<float> ArmyChart::Spread(std::vector<float> heights, float gap, float low, float high)
{
    // Sorts indices rather than the heights, so the result keeps the caller's order; the stable
    // sort leaves equal heights in their given order. For {100, 95, 20} with gap 30 in 0 to 110,
    // the upward pass gives {125, 95, 20} and the downward pass {110, 80, 20}.
    std::vector<std::size_t> order(heights.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return heights[a] < heights[b]; });
    // Up from the lowest, then back down from the top where that ran over.
    for (std::size_t i = 0; i < order.size(); ++i) {
        float& h = heights[order[i]];
        h = std::max(h, i == 0 ? low : heights[order[i - 1]] + gap);
    }
    // This pass does not check `low` again: when the room is too small the gap wins and the lowest
    // go below it. Three zeros with gap 30 under a top of 50 end at -10, 20 and 50.
    for (std::size_t i = order.size(); i-- > 0;) {
        float& h = heights[order[i]];
        h = std::min(h, i + 1 == order.size() ? high : heights[order[i + 1]] - gap);
    }
    return heights;
}

void ArmyChart::Set()
{
    Show(sim::ArmyHistory::Samples(), sim::ArmyHistory::Captures());
}

void ArmyChart::Show(const std::vector<sim::ArmyHistory::Sample>& samples,
                     const std::vector<sim::ArmyHistory::Capture>& captures)
{
    m_Shown.clear();
    int peak = 0;
    for (const Faction& f : factions) {
        int most = 0;
        for (const auto& s : samples) {
            most = std::max(most, s.Soldiers(f.race));
        }
        // Filled in row order, which the legend and the end portraits rely on.
        if (most > 0) {
            m_Shown.push_back(f.race);
        }
        peak = std::max(peak, most);
    }
    const bool drawable = samples.size() >= 2 && !m_Shown.empty();
    SetShown(emptyNote, !drawable);
    if (plot != nullptr) {
        SetShown(&plot->GetGameObject(), drawable);
    }
    for (const Faction& f : factions) {
        const bool shown = drawable && std::find(m_Shown.begin(), m_Shown.end(), f.race) != m_Shown.end();
        SetShown(f.legendEntry, shown);
        if (f.endEmblem != nullptr) {
            SetShown(&f.endEmblem->GetGameObject(), shown);
        }
    }
    // Emptied before the early return: m_Shown may still name factions when there is just one
    // sample, and the differing sizes then make PlaceEndEmblems stop.
    m_Ends.clear();
    if (!drawable) {
        if (plot != nullptr) {
            plot->SetData({}, {});
        }
        return;
    }

    const float start = samples.front().time;
    // The lower bound keeps x from dividing by zero when the samples share one time.
    const float length = std::max(samples.back().time - start, 1e-3f);
    const int top = ScaleTop(peak);
    const auto x = [&](float time) { return (time - start) / length; };
    const auto y = [&](float soldiers) { return soldiers / static_cast<float>(top); };

    std::vector<ArmyChartPlot::Line> lines;
    std::vector<float> ends;
    for (const sim::ERace race : m_Shown) {
        ArmyChartPlot::Line line{RaceColor(race), {}};
        line.points.reserve(samples.size());
        for (const auto& s : samples) {
            line.points.push_back({x(s.time), y(static_cast<float>(s.Soldiers(race)))});
        }
        // Taken in m_Shown order; the rotation below reorders the lines only, so each end still
        // matches its race.
        ends.push_back(line.points.back().y);
        lines.push_back(std::move(line));
    }
    // The player's line goes last, on top of the others.
    if (const auto player = std::find(m_Shown.begin(), m_Shown.end(), sim::ERace::Nyan); player != m_Shown.end()) {
        // Moves one line to the back and keeps the order of the rest: A, Nyan, B, C becomes A, B,
        // C, Nyan.
        const auto at = lines.begin() + (player - m_Shown.begin());
        std::rotate(at, at + 1, lines.end());
    }
    std::vector<ArmyChartPlot::Mark> marks;
    for (const auto& c : captures) {
        // The small allowance keeps a capture at the very end despite rounding; SoldiersAt then
        // gives the last count, and the plot clamps the point to its edge.
        if (c.time < start || c.time > samples.back().time + 1e-3f) {
            continue;
        }
        marks.push_back({{x(c.time), y(SoldiersAt(samples, c.newOwner, c.time))}, RaceColor(c.newOwner)});
    }
    if (plot != nullptr) {
        plot->SetData(std::move(lines), std::move(marks));
    }

    if (topLabel != nullptr) {
        topLabel->SetText(std::to_string(top));
    }
    if (endTimeLabel != nullptr) {
        endTimeLabel->SetText(StatsUi::FormatTime(length));
    }
    // Must be stored before PlaceEndEmblems, which reads it.
    m_Ends = std::move(ends);
    PlaceLegend();
    PlaceEndEmblems();
}

void ArmyChart::PlaceLegend()
{
    std::size_t index = 0;
    for (const Faction& f : factions) {
        // Counts active entries only, so Show has to switch them before this runs; hidden ones
        // leave no hole in the row.
        if (f.legendEntry == nullptr || !f.legendEntry->ActiveSelf()) {
            continue;
        }
        if (auto* rt = f.legendEntry->GetComponent<engine::RectTransform>()) {
            // With three shown and a spacing of 112 the middle is 1, so the entries stand at -112,
            // 0 and 112; their authored height is kept.
            const float middle = (static_cast<float>(m_Shown.size()) - 1.0f) * 0.5f;
            rt->SetAnchoredPosition({(static_cast<float>(index) - middle) * legendSpacing, rt->AnchoredPosition().y});
        }
        ++index;
    }
}

void ArmyChart::PlaceEndEmblems()
{
    const engine::RectTransform* area =
        plot != nullptr ? plot->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (area == nullptr || m_Ends.size() != m_Shown.size()) {
        return;
    }
    const engine::Vector2 size = area->Size();
    std::vector<float> heights;
    for (const float e : m_Ends) {
        // Scaled to canvas units before spreading, because emblemSpacing is in those units.
        heights.push_back(e * size.y);
    }
    heights = Spread(std::move(heights), emblemSpacing, 0.0f, size.y);
    for (std::size_t i = 0; i < m_Shown.size(); ++i) {
        for (const Faction& f : factions) {
            // Matched by race, since hidden rows make positions in `factions` differ from those in
            // m_Shown.
            if (f.race != m_Shown[i] || f.endEmblem == nullptr) {
                continue;
            }
            if (auto* rt = f.endEmblem->GetGameObject().GetComponent<engine::RectTransform>()) {
                rt->SetAnchoredPosition({size.x + emblemOffset, heights[i]});
            }
        }
    }
}

} // namespace screens
