#include "simulation/Road.h"

#include "simulation/Unit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sim {

void Road::Reset(engine::Vector2 from, engine::Vector2 to)
{
    units.clear();
    order.clear();
    ++changes;
    originX = from.x;
    originY = from.y;
    const double dx = static_cast<double>(to.x) - from.x;
    const double dy = static_cast<double>(to.y) - from.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    // Any unit axis keeps the bound between projections and distances; a
    // degenerate road only loses the pruning.
    if (length > 0.0 && std::isfinite(length)) {
        axisX = dx / length;
        axisY = dy / length;
    } else {
        axisX = 1.0;
        axisY = 0.0;
    }
    if (!std::isfinite(originX) || !std::isfinite(originY)) {
        originX = 0.0;
        originY = 0.0;
    }
}

double Road::Projection(engine::Vector2 point) const
{
    // In double: exact enough that the margin of the collision check covers
    // the rounding, and finite for every finite float position.
    const double p = (point.x - originX) * axisX + (point.y - originY) * axisY;
    return std::isfinite(p) ? p : std::numeric_limits<double>::infinity();
}

void Road::Append(Unit& unit)
{
    units.push_back(&unit);
    ++changes;
    const Entry entry = MakeEntry(Projection(unit.Position()), unit, static_cast<std::uint32_t>(units.size() - 1));
    const auto at = std::upper_bound(order.begin(), order.end(), entry.projection,
                                     [](double p, const Entry& e) { return p < e.projection; });
    order.insert(at, entry);
}

bool Road::Remove(const Unit& unit)
{
    const auto it = std::find(units.begin(), units.end(), &unit);
    if (it == units.end()) {
        return false;
    }
    const auto index = static_cast<std::uint32_t>(it - units.begin());
    units.erase(it);
    ++changes;
    // Drops the entry and renumbers the later units, keeping the order.
    std::size_t kept = 0;
    for (const Entry& e : order) {
        if (e.index != index) {
            Entry moved = e;
            moved.index = e.index > index ? e.index - 1 : e.index;
            order[kept++] = moved;
        }
    }
    order.resize(kept);
    return true;
}

Road::Entry Road::MakeEntry(double projection, const Unit& unit, std::uint32_t index)
{
    return Entry{projection, unit.Destination(), index, unit.Owner()};
}

double Road::Window(double at, float reach)
{
    if (!(reach >= 0.0f) || !std::isfinite(reach) || !std::isfinite(at)) {
        return -1.0;
    }
    const double r = reach;
    return r + 1e-4 * r + 1e-6 * (std::abs(at) + r) + 1e-6;
}

void Road::Refresh()
{
    // Plain pointers and counts: the loops below write through them, which
    // would otherwise make every bound be read again.
    Entry* const o = order.data();
    const std::size_t n = order.size();
    Unit* const* const u = units.data();
    // Insertion sort, each entry projected anew as its turn comes (the same
    // order as projecting all first): the order of the last frame is nearly
    // right, so most entries stay where they are.
    // The new entry is written field by field where it lands: built whole
    // first, it would go through the stack in pieces and be read back in
    // one, which the processor cannot forward.
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t index = o[i].index;
        const Unit& unit = *u[index];
        const double projection = Projection(unit.Position());
        const Town* const destination = unit.Destination();
        const ERace owner = unit.Owner();
        std::size_t j = i;
        while (j > 0 && o[j - 1].projection > projection) {
            o[j] = o[j - 1];
            --j;
        }
        o[j].projection = projection;
        o[j].destination = destination;
        o[j].index = index;
        o[j].owner = owner;
    }
    FindCandidates();
}

void Road::FindCandidates()
{
    const std::size_t n = units.size();
    pairedAt = changes;
    candidateCount.assign(n, 0);
    candidateSlots.resize(n * SLOTS);
    // One window for the whole road, wide enough for the largest projection
    // on it: that of the engage distance of the first unit; a unit with
    // another engage distance is looked at anew in its turn.
    pairedReach = n == 0 ? -1.0f : units.front()->EngageDistance();
    const Entry* const o = order.data();
    double largest = 0.0;
    // The order runs from the smallest projection to the largest, the
    // infinite ones last.
    std::size_t finite = n;
    while (finite > 0 && !std::isfinite(o[finite - 1].projection)) {
        --finite;
    }
    if (finite > 0) {
        largest = std::max(std::abs(o[0].projection), std::abs(o[finite - 1].projection));
    }
    const double window = Window(largest, pairedReach);
    pairedWindow = window;
    if (window < 0.0) {
        return;
    }
    // A sweep along the order finds each close pair once; it is kept for the
    // unit earlier in the list. A pair of one owner's units bound for
    // different towns is left out: their collision does nothing (they pass
    // each other). Owners and destinations hold while the candidates do:
    // owners change only with a new trip, which files the unit again, and
    // destinations only when a bridge moves units, which refiles them.
    std::uint8_t* const count = candidateCount.data();
    std::uint32_t* const slots = candidateSlots.data();
    for (std::size_t r = 0; r + 1 < finite; ++r) {
        const double from = o[r].projection;
        for (std::size_t q = r + 1; q < finite && o[q].projection - from <= window; ++q) {
            if (o[q].owner == o[r].owner && o[q].destination != o[r].destination) {
                continue;
            }
            const std::uint32_t a = std::min(o[r].index, o[q].index);
            const std::uint32_t b = std::max(o[r].index, o[q].index);
            const std::uint8_t c = count[a];
            if (c < SLOTS) {
                // Kept in list order as they come (there are few).
                std::uint32_t* const mine = slots + a * SLOTS;
                std::size_t k = c;
                while (k > 0 && mine[k - 1] > b) {
                    mine[k] = mine[k - 1];
                    --k;
                }
                mine[k] = b;
            }
            if (c <= SLOTS) {
                count[a] = static_cast<std::uint8_t>(c + 1);
            }
        }
    }
}

void Road::SortSmall(std::uint32_t* first, std::uint32_t* last)
{
    for (std::uint32_t* i = first + (first != last ? 1 : 0); i < last; ++i) {
        const std::uint32_t v = *i;
        std::uint32_t* j = i;
        while (j > first && *(j - 1) > v) {
            *j = *(j - 1);
            --j;
        }
        *j = v;
    }
}

void Road::Near(double low, double high, std::size_t after, std::vector<std::uint32_t>& out) const
{
    out.clear();
    auto it =
        std::lower_bound(order.begin(), order.end(), low, [](const Entry& e, double p) { return e.projection < p; });
    for (; it != order.end() && it->projection <= high; ++it) {
        if (it->index > after) {
            out.push_back(it->index);
        }
    }
    if (out.size() <= 16) {
        SortSmall(out.data(), out.data() + out.size());
    } else {
        std::sort(out.begin(), out.end());
    }
}

} // namespace sim
