/*
 * Draws the progress of a capture as an arc over a closed circle. Refresh does the work, every
 * frame and whenever a town is set: it reads the town's state, notes the game time when a capture
 * is first seen, turns the elapsed time into a fraction and hands that to DrawArc and Show.
 * Leaving the captured state clears the progress, so the next capture starts from zero.
 */
#include "presentation/town/CaptureRing.h"

#include "engine/rendering/LineRenderer.h"
#include "simulation/Configs.h"
#include "simulation/Engagement.h"
#include "simulation/TimeEvents.h"
#include "simulation/Town.h"
#include "simulation/config/RacesConfig.h"
#include "simulation/config/TownLevelConfig.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace pres {

namespace {

constexpr float TWO_PI = 6.28318530718f;
// Segments of the whole circle; the arc grows by one at a time.
constexpr int SEGMENTS = 48;

// Returns one point more than the segments asked for. The step is a fixed 1/48 of the circle, so
// 12 segments run from the top (0, radii.y) to the right-hand side (radii.x, 0).
std::vector<engine::Vector3> Arc(engine::Vector2 radii, int segments)
{
    std::vector<engine::Vector3> points;
    points.reserve(static_cast<std::size_t>(segments) + 1);
    for (int i = 0; i <= segments; ++i) {
        // Clockwise from the top, as a clock hand turns.
        const float a = TWO_PI * static_cast<float>(i) / static_cast<float>(SEGMENTS);
        points.push_back({radii.x * std::sin(a), radii.y * std::cos(a), 0.0f});
    }
    return points;
}

// The side that would take the town now: the strongest attacker, the earlier
// one on a tie, as the capture itself decides.
sim::ERace Attacker(const sim::Town& town)
{
    sim::ERace attacker = sim::ERace::Neutral;
    // Starting below zero lets an attacker with 0 soldiers still be chosen. Counts of 5, 8 and 8
    // pick the second one; without engagements the result stays Neutral.
    std::int32_t best = -1;
    for (const sim::Engagement* e : town.Engagements()) {
        const std::int32_t count = e->UnitHolderA().SoldierCount();
        if (count > best) {
            best = count;
            attacker = e->UnitHolderA().Owner();
        }
    }
    return attacker;
}

} // namespace

void CaptureRing::Awake()
{
    if (track != nullptr) {
        std::vector<engine::Vector3> circle = Arc(radii, SEGMENTS);
        // The last point of a full circle lies on the first, and the loop set below already joins
        // the ends.
        circle.pop_back();
        track->SetPoints(std::move(circle));
        track->SetLoop(true);
    }
    Show(false);
}

void CaptureRing::SetTown(sim::Town* value)
{
    town = value;
    // Forgets the previous town's start time; a new town already being captured is timed from this
    // moment.
    capturing = false;
    Refresh();
}

void CaptureRing::Update()
{
    Refresh();
}

void CaptureRing::Refresh()
{
    const sim::TownLevelConfig* config = town != nullptr ? town->TownConfig() : nullptr;
    const bool now = config != nullptr && town->TownState() == sim::ETownState::BeingCaptured;
    if (!now) {
        capturing = false;
        progress = 0.0f;
        Show(false);
        return;
    }
    if (!capturing) {
        capturing = true;
        captureStart = sim::TimeEvents::GameTime();
    }
    const float total = static_cast<float>(config->timeToCapture);
    // A capture time of zero counts as complete instead of dividing by zero. With a time of 8, 2
    // seconds in gives 0.25.
    progress = total > 0.0f ? std::clamp((sim::TimeEvents::GameTime() - captureStart) / total, 0.0f, 1.0f) : 1.0f;
    if (fill != nullptr) {
        fill->SetColor(sim::Configs::RacesConfig().GetRaceColor(Attacker(*town)));
    }
    DrawArc(progress);
    Show(true);
}

void CaptureRing::DrawArc(float fraction)
{
    if (fill == nullptr) {
        return;
    }
    // At least one segment, so the arc shows from the first frame.
    const int segments = std::clamp(static_cast<int>(std::ceil(fraction * SEGMENTS)), 1, SEGMENTS);
    // The points are rebuilt only when the segment count changes, not on each frame.
    if (segments != drawnSegments) {
        drawnSegments = segments;
        fill->SetPoints(Arc(radii, segments));
    }
}

void CaptureRing::Show(bool show)
{
    shown = show;
    for (engine::LineRenderer* line : {track, fill}) {
        if (line != nullptr && line->IsEnabled() != show) {
            line->SetEnabled(show);
        }
    }
}

engine::Color CaptureRing::FillColor() const
{
    return fill != nullptr ? fill->GetColor() : engine::Color::Clear();
}

} // namespace pres
