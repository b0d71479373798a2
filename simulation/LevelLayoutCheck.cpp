/*
 * Looks over a map's layout and returns a sentence for each thing that would look or play badly,
 * leaving the map unchanged. Unlike CheckLevelCanBeBuilt it does not throw on a finding, and an
 * empty list means none was made. Sites are judged first, alone and in pairs. Their links are then
 * gathered into a list of distinct roads, which is compared with the sites and finally with
 * itself.
 */
#include "simulation/LevelLayoutCheck.h"

#include "simulation/Map.h"
#include "simulation/NarrowPassage.h"
#include "simulation/Town.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <utility>

namespace sim {

namespace {

// What lies over the top of the field, as a share of the start view's half
// height: the top bar, the start panel and the Paused banner.
struct TopOverlay {
    const char* what;
    // Measured downwards from the top edge: 0.25 covers the top quarter of the upper half of the
    // view.
    float band;
};
// The widest band stands first. Warnings stops at the first overlay that hits, so the highest y it
// advises clears the narrower bands (0.25 and about 0.267) as well.
constexpr TopOverlay TOP_OVERLAYS[] = {
    {"the battle's top bar", 0.27f}, {"the start panel", 90.0f / 360.0f}, {"the Paused banner", 96.0f / 360.0f}};

// Rounds to two decimals, so a distance just under a limit can be printed as equal to it. snprintf
// cuts off text that does not fit.
std::string Fixed(float v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
    return text;
}

std::string At(engine::Vector2 p)
{
    return "(" + Fixed(p.x) + ", " + Fixed(p.y) + ")";
}

// Projects p onto the line through a and b; t is the share of the way from a to b, clamped so that
// a point beyond an end is measured to that end. With a (0,0), b (4,0) and p (6,1), t is 24/16 =
// 1.5, clamped to 1, and the distance is hypot(2, 1), about 2.24.
float SegmentDistance(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b)
{
    const float ax = b.x - a.x;
    const float ay = b.y - a.y;
    const float length2 = ax * ax + ay * ay;
    // When a and b coincide the division would be by zero; t = 0 then gives the distance to a.
    float t = length2 == 0.0f ? 0.0f : ((p.x - a.x) * ax + (p.y - a.y) * ay) / length2;
    t = std::clamp(t, 0.0f, 1.0f);
    return std::hypot(p.x - (a.x + t * ax), p.y - (a.y + t * ay));
}

// The sign of the cross product of q-p and r-p: 1 when r lies left of the direction p to q, -1
// when right, 0 when practically on the line. For (0,0), (1,0), (0,1) it is 1. Doubles keep small
// differences that float products would lose.
int Orient(engine::Vector2 p, engine::Vector2 q, engine::Vector2 r)
{
    const double v = (static_cast<double>(q.x) - p.x) * (static_cast<double>(r.y) - p.y) -
                     (static_cast<double>(q.y) - p.y) * (static_cast<double>(r.x) - p.x);
    return std::abs(v) < 1e-9 ? 0 : (v > 0 ? 1 : -1);
}

// True when each segment has the other's ends on different sides. An end that just touches the
// other segment counts too, as 0 differs from 1 and -1. Segments along one line give 0 four times
// and do not count.
bool SegmentsCross(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, engine::Vector2 d)
{
    return Orient(a, b, c) != Orient(a, b, d) && Orient(c, d, a) != Orient(c, d, b);
}

} // namespace

std::vector<std::string> LevelLayoutCheck::Warnings(const Map& map, engine::Vector2 mapSize)
{
    std::vector<std::string> warnings;
    const std::vector<Town*> all = map.GetAllTownLikeEntities();
    // With a repeated id the first entity stays in the map, so links to that id lead to the first
    // one.
    std::map<std::int32_t, const Town*> sites;
    for (const Town* t : all) {
        if (!sites.emplace(t->id, t).second) {
            warnings.push_back("id " + std::to_string(t->id) + " is used twice");
        }
    }
    const auto name = [](const Town* t) { return "site " + std::to_string(t->id); };
    for (const Town* t : all) {
        // Positions are measured from the centre of the field, so mapSize acts as half the width
        // and half the height here.
        if (std::abs(t->position.x) > mapSize.x - EDGE_MARGIN_X ||
            std::abs(t->position.y) > mapSize.y - EDGE_MARGIN_Y) {
            warnings.push_back(name(t) + " at " + At(t->position) + " is outside the playing field");
        }
    }
    // Half the height of the start view, limited by the field's width or its height, whichever is
    // tighter. For a mapSize of 16 by 10 it is min(9, 10) - 0.15 = 8.85.
    const float view = std::min(mapSize.x * 9.0f / 16.0f, mapSize.y) - 0.15f;
    for (const Town* t : all) {
        for (const TopOverlay& overlay : TOP_OVERLAYS) {
            // The top of the label, not the site itself, must stay below the band. With a view of
            // 8.85 and a band of 0.27 the limit is 8.85 * 0.73, about 6.46. The small tolerance
            // keeps a site placed right on the limit from being reported through rounding.
            if (t->position.y + LABEL_ABOVE > view * (1.0f - overlay.band) + 1e-6f) {
                warnings.push_back(name(t) + " at " + At(t->position) + " is under " + overlay.what +
                                   " (keep y at most " + Fixed(view * (1.0f - overlay.band) - LABEL_ABOVE) + ")");
                break;
            }
        }
        if (t->position.y - LABEL_BELOW < -view - 1e-6f) {
            warnings.push_back(name(t) + " at " + At(t->position) +
                               " has its label below the screen (keep y at least " + Fixed(LABEL_BELOW - view) + ")");
        }
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Starting at i + 1 compares each pair once and no site with itself.
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            const float d =
                std::hypot(all[i]->position.x - all[j]->position.x, all[i]->position.y - all[j]->position.y);
            if (d < MIN_SITE_DISTANCE) {
                warnings.push_back("sites " + std::to_string(all[i]->id) + " and " + std::to_string(all[j]->id) +
                                   " are " + Fixed(d) + " apart, less than " + Fixed(MIN_SITE_DISTANCE));
            }
        }
    }

    // Roads: every link of a town, dungeon or bridge, once. A narrow passage
    // only names the road it narrows and draws none of its own.
    std::vector<std::pair<const Town*, const Town*>> roads;
    std::set<std::pair<std::int32_t, std::int32_t>> seen;
    // Keyed like the roads, smaller id first, so a road finds its passage whichever way round the
    // ids are listed.
    std::map<std::pair<std::int32_t, std::int32_t>, const Town*> passageOnRoad;
    for (const auto& p : map.NarrowPassages()) {
        if (p->attachedTownsIds.size() >= 2) {
            const std::int32_t a = p->attachedTownsIds[0];
            const std::int32_t b = p->attachedTownsIds[1];
            passageOnRoad[{std::min(a, b), std::max(a, b)}] = p.get();
        }
    }
    for (const Town* t : all) {
        if (t->TownType() == ETownType::NarrowPassage) {
            continue;
        }
        for (std::int32_t other : t->attachedTownsIds) {
            // Both ends may list the link; ordering the ids makes 7-3 and 3-7 one key, so the road
            // is taken once.
            const auto key = std::make_pair(std::min(t->id, other), std::max(t->id, other));
            const auto found = sites.find(other);
            // Ids that match no site are dropped before they reach `seen`.
            if (found == sites.end() || !seen.insert(key).second) {
                continue;
            }
            roads.emplace_back(t, found->second);
        }
    }
    for (const auto& [a, b] : roads) {
        const auto key = std::make_pair(std::min(a->id, b->id), std::max(a->id, b->id));
        const auto passage = passageOnRoad.find(key);
        for (const Town* s : all) {
            // The road's own ends lie on it by definition, and its narrow passage is meant to sit
            // there, so none of them is an obstacle.
            if (s == a || s == b || (passage != passageOnRoad.end() && passage->second == s)) {
                continue;
            }
            if (SegmentDistance(s->position, a->position, b->position) < ROAD_CLEARANCE) {
                warnings.push_back("road " + std::to_string(a->id) + "-" + std::to_string(b->id) +
                                   " runs through site " + std::to_string(s->id));
            }
        }
    }
    for (std::size_t i = 0; i < roads.size(); ++i) {
        for (std::size_t j = i + 1; j < roads.size(); ++j) {
            const auto& [a, b] = roads[i];
            const auto& [c, d] = roads[j];
            // Roads that share a site meet there, which the touching rule of SegmentsCross would
            // report as a crossing.
            if (a == c || a == d || b == c || b == d) {
                continue;
            }
            if (SegmentsCross(a->position, b->position, c->position, d->position)) {
                warnings.push_back("roads " + std::to_string(a->id) + "-" + std::to_string(b->id) + " and " +
                                   std::to_string(c->id) + "-" + std::to_string(d->id) + " cross");
            }
        }
    }
    return warnings;
}

} // namespace sim
