#pragma once

#include "engine/core/MathTypes.h"
#include "simulation/Enums.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sim {

class Town;
class Unit;

// One road of the registry: the units walking on it in the order they were
// filed (the list that the collision check walks by index) and, beside it,
// the same units ordered by their projection on the road's axis, so that the
// units near a given one are found without looking at every other. Two
// units' projections differ by no more than their distance, whatever their
// paths (units start off the town centre, a unit re-routed by a bridge keeps
// its direction), so every unit within a distance d of another is among those
// whose projection lies within d of its own. The order follows every change of
// the list and is restored by Refresh after the units have moved (they walk
// at one speed, so it changes only when units pass each other); Refresh also
// finds, for every unit, the later units of the list within its window: the
// candidates of its collision turn, valid until the list changes.
// The PathsManager owns its roads and keeps them for its whole life; a road
// holds plain pointers to units and never owns one.
class Road {
public:
    // Candidates kept per unit; a unit with more is looked up in its turn.
    static constexpr std::size_t SLOTS = 4;

    Road() = default;
    Road(const Road&) = delete;
    Road& operator=(const Road&) = delete;

    // Empties the road and sets its axis: from `from` towards `to` (along x
    // when the two points coincide).
    void Reset(engine::Vector2 from, engine::Vector2 to);

    const std::vector<Unit*>& Units() const { return units; }
    // Counts the changes of the list, so that a walk over it can tell.
    std::uint64_t Changes() const { return changes; }

    void Append(Unit& unit);
    // Removes the first entry of `unit`; false when it is not on the road.
    bool Remove(const Unit& unit);

    // Where a point lies along the axis; infinite for a point that is not finite.
    double Projection(engine::Vector2 point) const;
    // The half-width of the window of projections around `at` that holds
    // every unit within `reach` of a unit at `at`: reach and a margin for the
    // rounding of the float distance and of the projections. Negative when
    // there is no window (reach not a finite number of at least 0, or `at`
    // not finite).
    static double Window(double at, float reach);

    // Projects every unit again (they moved), restores the order and finds
    // every unit's candidates: the later units of the list whose projections
    // lie within one window of its own (leaving out those of its owner bound
    // for another town, with which a collision does nothing), made for the engage distance of the
    // first unit (Window of it and of the largest projection on the road).
    void Refresh();
    // True from Refresh until the list changes: the candidates hold.
    bool Paired() const { return pairedAt == changes; }
    // The engage distance the candidates were found for; negative when none
    // were (no unit, or no window).
    float PairedReach() const { return pairedWindow < 0.0 ? -1.0f : pairedReach; }
    // The candidates of the unit at list index `index`, in increasing order,
    // or null when it has more than CANDIDATE_SLOTS (they are then looked up
    // with Near); `count` is set to their number.
    const std::uint32_t* Candidates(std::size_t index, std::size_t& count) const
    {
        count = candidateCount[index];
        return count <= SLOTS ? &candidateSlots[index * SLOTS] : nullptr;
    }
    // Fills `out` with the list indices above `after` whose units' projections
    // (as of the last Refresh or, for units filed since, their filing) lie in
    // [low, high], in increasing order.
    void Near(double low, double high, std::size_t after, std::vector<std::uint32_t>& out) const;

private:
    struct Entry {
        double projection;
        // As of the projection: with the owner, what decides whether the
        // two units of a pair act on each other at all.
        const Town* destination;
        std::uint32_t index; // into units
        ERace owner;
    };
    static Entry MakeEntry(double projection, const Unit& unit, std::uint32_t index);
    static void SortSmall(std::uint32_t* first, std::uint32_t* last);
    void FindCandidates();

    double originX = 0.0;
    double originY = 0.0;
    double axisX = 1.0;
    double axisY = 0.0;
    std::vector<Unit*> units;
    std::vector<Entry> order; // by projection
    std::uint64_t changes = 0;

    // Made by Refresh.
    float pairedReach = -1.0f;
    double pairedWindow = -1.0;
    // By list index: how many candidates (SLOTS + 1: more than fit), and
    // SLOTS places for them.
    std::vector<std::uint8_t> candidateCount;
    std::vector<std::uint32_t> candidateSlots;
    std::uint64_t pairedAt = ~0ULL; // `changes` when the candidates were found
};

} // namespace sim
