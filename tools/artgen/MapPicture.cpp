// The level map picture: an island of three regions from left to right (spring meadows,
// forests and rivers, autumn highlands under snowy peaks), one for each tier of ten levels,
// with the sea along the west and south, a dirt trail through the marker places in level
// order, bridges where the trail crosses a river, and a small clearing under each marker.
// Everything is laid out from the marker layout, so moving a marker redraws the picture
// around it; every scattered detail comes from fixed seeds.

#include "Draw.h"
#include "Factions.h"
#include "Families.h"
#include "MapLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

namespace artgen {

namespace {

using Pts = std::vector<MapPoint>;

MapPoint Add(MapPoint a, MapPoint b)
{
    return {a.x + b.x, a.y + b.y};
}
MapPoint Sub(MapPoint a, MapPoint b)
{
    return {a.x - b.x, a.y - b.y};
}
MapPoint Scale(MapPoint a, double s)
{
    return {a.x * s, a.y * s};
}
double Len(MapPoint a)
{
    return std::hypot(a.x, a.y);
}
double Dist(MapPoint a, MapPoint b)
{
    return Len(Sub(a, b));
}

// The marker plates are drawn about 96 units across; their clearing is a bit larger.
constexpr double CLEARING = 58;
// Width of the trail's dirt in map units. The darker edges, the bridge deck and the strip kept
// clear of details are all derived from it, so they follow when it changes.
constexpr double TRAIL_W = 22;
// Size of the occupancy masks' cells in map units.
constexpr double MASK_CELL = 2;

// A smooth curve through `p` (Catmull-Rom with a softened tangent so that the curve stays
// close to the straight lines between the points), sampled about every `step` units.
Pts Smooth(const Pts& p, double step, double tension = 0.75)
{
    // Each pair of neighbours becomes a cubic Hermite piece whose tangents point along the line
    // between the surrounding points; at the ends the missing neighbour is replaced by the end
    // point itself. A piece starts exactly on its first input point, so the curve passes through
    // all of them. Fewer than two points come back unchanged.
    Pts out;
    if (p.size() < 2) {
        return p;
    }
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        MapPoint p0 = i > 0 ? p[i - 1] : p[i], p1 = p[i], p2 = p[i + 1], p3 = i + 2 < p.size() ? p[i + 2] : p[i + 1];
        MapPoint m1 = Scale(Sub(p2, p0), 0.5 * tension), m2 = Scale(Sub(p3, p1), 0.5 * tension);
        // A gap of 100 with step 4 gives 25 samples at t = 0, 0.04 ... 0.96. t = 1 is left out
        // because the next piece starts there; the last input point is added once after the loop.
        // The minimum of 2 covers points closer together than a step.
        int n = std::max(2, int(Dist(p1, p2) / step));
        for (int k = 0; k < n; ++k) {
            double t = double(k) / n, t2 = t * t, t3 = t2 * t;
            double h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
            out.push_back(
                {h00 * p1.x + h10 * m1.x + h01 * p2.x + h11 * m2.x, h00 * p1.y + h10 * m1.y + h01 * p2.y + h11 * m2.y});
        }
    }
    out.push_back(p.back());
    return out;
}

// Offsets each point of a dense polyline along its normal by `wobble(arc length)`.
Pts Wobble(const Pts& p, const std::function<double(double)>& wobble)
{
    Pts out;
    double s = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        // The direction comes from the neighbours on both sides, or from one side at the ends.
        // With y pointing down, a path heading east is moved down by a positive offset and one
        // heading west is moved up. Coinciding neighbours give a zero direction, so the point
        // stays put; the 1e-9 floor avoids dividing by zero.
        MapPoint d = Sub(p[std::min(i + 1, p.size() - 1)], p[i > 0 ? i - 1 : 0]);
        double l = std::max(1e-9, Len(d));
        if (i > 0) {
            s += Dist(p[i], p[i - 1]);
        }
        double o = wobble(s);
        out.push_back({p[i].x - d.y / l * o, p[i].y + d.x / l * o});
    }
    return out;
}

// Adds the points to the context's current path without clearing what is already there, so callers
// start from an empty path or clear it with cairo_new_path. An empty list adds nothing.
void PathOf(cairo_t* cr, const Pts& p, bool close = false)
{
    for (size_t i = 0; i < p.size(); ++i) {
        i == 0 ? cairo_move_to(cr, p[i].x, p[i].y) : cairo_line_to(cr, p[i].x, p[i].y);
    }
    if (close) {
        cairo_close_path(cr);
    }
}

// Strokes but keeps the path, so callers can lay several strokes over one outline, widest first.
// They must clear or consume the path afterwards, or it would join the next shape. Width, round
// caps and round joins stay set on the context.
void StrokeWith(cairo_t* cr, const Rgb& c, double width)
{
    SetColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
}

// Projects q onto each segment and clamps the result to the segment's ends. For the segment (0,0)
// to (10,0), q = (5,3) gives t = 0.5 and distance 3, while q = (14,3) clamps to t = 1 and gives 5.
// A zero-length segment counts as a point. With fewer than two points the answer is 1e18, which
// callers see as far away.
double DistToPolyline(MapPoint q, const Pts& p)
{
    double best = 1e18;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        MapPoint a = p[i], ab = Sub(p[i + 1], a);
        double l2 = ab.x * ab.x + ab.y * ab.y;
        double t = l2 > 0 ? std::clamp(((q.x - a.x) * ab.x + (q.y - a.y) * ab.y) / l2, 0.0, 1.0) : 0.0;
        best = std::min(best, Dist(q, Add(a, Scale(ab, t))));
    }
    return best;
}

// Where two polylines cross (the first crossing of segment pairs), with the direction of `a`.
bool Crossing(const Pts& a, const Pts& b, MapPoint& at, double& angle)
{
    for (size_t i = 0; i + 1 < a.size(); ++i) {
        for (size_t j = 0; j + 1 < b.size(); ++j) {
            // Solves a[i] + t * r = b[j] + u * s. With r = (10,0), s = (0,10) and b[j] - a[i] =
            // (4,-5), den is 100, t is 0.4 and u is 0.5, so they cross 4 units along r. Parallel
            // pairs are skipped. Because `a` is the outer loop, the hit is on its earliest
            // crossing segment; without a hit, `at` and `angle` are left untouched.
            MapPoint r = Sub(a[i + 1], a[i]), s = Sub(b[j + 1], b[j]);
            double den = r.x * s.y - r.y * s.x;
            if (std::abs(den) < 1e-12) {
                continue;
            }
            MapPoint qp = Sub(b[j], a[i]);
            double t = (qp.x * s.y - qp.y * s.x) / den, u = (qp.x * r.y - qp.y * r.x) / den;
            if (t >= 0 && t <= 1 && u >= 0 && u <= 1) {
                at = Add(a[i], Scale(r, t));
                angle = std::atan2(r.y, r.x);
                return true;
            }
        }
    }
    return false;
}

// A coarse 8-bit picture of "taken" places, drawn with cairo and read back, so that the
// scattered details can ask whether a spot is free.
class Mask {
public:
    // Rounds the size up so that a part cell at the right or bottom edge is still covered: 1281
    // units need 641 cells. A new image surface starts fully clear, and the scale lets callers
    // draw in map units.
    Mask(double w, double h)
        : m_w(int(std::ceil(w / MASK_CELL))), m_h(int(std::ceil(h / MASK_CELL))),
          m_surface(cairo_image_surface_create(CAIRO_FORMAT_A8, m_w, m_h)), m_cr(cairo_create(m_surface))
    {
        cairo_scale(m_cr, 1 / MASK_CELL, 1 / MASK_CELL);
        cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
    }
    ~Mask()
    {
        cairo_destroy(m_cr);
        cairo_surface_destroy(m_surface);
    }
    // The mask owns its surface and context; a copy would destroy both a second time.
    Mask(const Mask&) = delete;
    Mask& operator=(const Mask&) = delete;

    // Hands out the context and assumes it will be drawn on, so the next Set flushes first. Ask
    // for it again after a Set rather than keeping the pointer, or later drawing could go
    // unflushed.
    cairo_t* Cr()
    {
        m_dirty = true;
        return m_cr;
    }
    void Circle(MapPoint c, double r)
    {
        cairo_arc(Cr(), c.x, c.y, r, 0, 2 * M_PI);
        cairo_fill(m_cr);
    }
    // The round caps and joins set in the constructor make the strip reach width / 2 past its ends
    // too.
    void Line(const Pts& p, double width)
    {
        PathOf(Cr(), p);
        cairo_set_line_width(m_cr, width);
        cairo_stroke(m_cr);
    }
    // Reads one cell. cairo may hold back drawing, so the surface is flushed before its bytes are
    // read, but just once after each round of drawing. A cell counts as set when more than about
    // half of it is covered.
    bool Set(MapPoint p)
    {
        if (m_dirty) {
            cairo_surface_flush(m_surface);
            m_dirty = false;
        }
        int x = int(p.x / MASK_CELL), y = int(p.y / MASK_CELL);
        // Places off the map count as set. A test for clear ground therefore fails near the map's
        // edge, while a test for land passes there.
        if (x < 0 || y < 0 || x >= m_w || y >= m_h) {
            return true;
        }
        return cairo_image_surface_get_data(m_surface)[y * cairo_image_surface_get_stride(m_surface) + x] > 127;
    }
    // True when the centre and eight points around it at radius r are all set (or all clear).
    bool All(MapPoint c, double r, bool set)
    {
        if (Set(c) != set) {
            return false;
        }
        // This samples the rim, not the whole disc: at r = 40 neighbouring samples are about 31
        // units apart, so something small can lie between them. The radii used by callers suit the
        // fairly large shapes drawn in the masks.
        for (int i = 0; i < 8; ++i) {
            double a = i * M_PI / 4;
            if (Set({c.x + r * std::cos(a), c.y + r * std::sin(a)}) != set) {
                return false;
            }
        }
        return true;
    }

private:
    // Members are initialised in this order: the surface needs the cell counts and the context
    // needs the surface. Keep the order when adding fields.
    int m_w, m_h;
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
    bool m_dirty = false;
};

// Ground colours of the three regions (meadow, forest, autumn highland).
struct Biome {
    Rgb ground, patchDark, patchLight, clearing;
};
// Indexed by RegionAt's result, so the order must stay west to east.
const Biome BIOMES[3] = {
    {Hex(0x9ED35E), Hex(0x8DC653), Hex(0xB2E073), Hex(0xE4E2A0)},
    {Hex(0x6DB24C), Hex(0x5FA443), Hex(0x80C25A), Hex(0xD6D68E)},
    {Hex(0xD8B057), Hex(0xC99D45), Hex(0xE6C46E), Hex(0xF1DDA6)},
};
const Rgb SEA = Hex(0x3F95D6), SEA_DEEP = Hex(0x2F78C0), SHALLOW = Hex(0x74C6EC), SAND = Hex(0xEED79B);
const Rgb RIVER = Hex(0x58B2E6), RIVER_EDGE = Hex(0x2E6FA8), DIRT = Hex(0xE6C792), DIRT_EDGE = Hex(0x95693F);
// Base outline width in map units; smaller details use a fraction of it, such as LINE * 0.8 = 1.6.
constexpr double LINE = 2.0;

// A scattered detail that stands on the ground; drawn back to front by its foot's y.
struct Item {
    enum Kind { Tree, Pine, Bush, House, Mountain, Hill, Rock, Castle, Windmill } kind;
    MapPoint at;
    // A factor on the base dimensions in the kind's draw function. DrawCastle and DrawWindmill use
    // fixed dimensions and ignore it.
    double size;
    Rgb color;
    // Its meaning depends on the kind: the lean of a tree's crown, the sideways shift of a
    // mountain's peak (0 to 2), or whether a house has a chimney. Other kinds ignore it.
    int variant = 0;
};

// Everything the picture is made of, decided before the first stroke.
struct Plan {
    double w = 0, h = 0;
    Pts markers;
    // Runs from the landing through the markers in order. PlaceDetails may append the road to the
    // castle, so its last point is not necessarily the last marker.
    Pts trail;
    Pts coast; // closed land outline
    std::vector<Pts> rivers;
    struct Bridge {
        MapPoint at;
        double angle;
        double span;
    };
    std::vector<Bridge> bridges;
    struct Lake {
        MapPoint at;
        double rx, ry;
    };
    std::vector<Lake> lakes;
    struct Jetty {
        // Filled in only for two or more markers, and drawn under the same condition.
        MapPoint at;
        double angle = 0;
    } jetty;
    struct Field {
        MapPoint at;
        double w, h, angle;
        Rgb color;
    };
    std::vector<Field> fields;
    std::vector<Item> items;
    // Mean x of the two region borders, before Border adds its waves.
    double bounds[2] = {0, 0};
};

// The x of the border between region k and k + 1 at height y: wavy, so that it reads drawn.
double Border(const Plan& p, int k, double y)
{
    // The waves add at most 26 + 11 = 37 units, so the border stays within that distance of
    // bounds[k]. Placement and ground painting both use this function, which keeps trees and
    // ground colour in step.
    return p.bounds[k] + 26 * std::sin(y * 0.011 + k * 1.7) + 11 * std::sin(y * 0.034 + k);
}

int RegionAt(const Plan& p, MapPoint q)
{
    return q.x < Border(p, 0, q.y) ? 0 : q.x < Border(p, 1, q.y) ? 1 : 2;
}

// Where the trail passes half-way between markers i and i + 1.
MapPoint TrailMiddle(const Plan& p, size_t i)
{
    // The first term favours points equally far from both markers, the second those close to them,
    // so a distant stretch that happens to be equidistant loses. For markers 100 apart, the
    // midpoint between them costs 0.2 * 200 / 2 = 20, while a point 150 from both costs 60. i + 1
    // must be a valid marker index; an empty trail gives the straight midpoint.
    MapPoint a = p.markers[i], b = p.markers[i + 1], best = Scale(Add(a, b), 0.5);
    double bestD = 1e18;
    for (const MapPoint& q : p.trail) {
        double d = std::abs(Dist(q, a) - Dist(q, b)) + 0.2 * (Dist(q, a) + Dist(q, b));
        if (d < bestD) {
            bestD = d;
            best = q;
        }
    }
    return best;
}

// Keeps a river's bend away from the marker clearings by sliding it sideways.
MapPoint AwayFromMarkers(const Plan& p, MapPoint q, double room)
{
    // Only x changes, so the bends keep their order from north to south. With room 82, a bend 50
    // units due east of a marker moves 34 east and ends 84 away. A diagonal gap grows by less than
    // the shift, and leaving one marker can bring the bend near another, hence the repeated
    // passes; four is a limit, not a guarantee.
    for (int pass = 0; pass < 4; ++pass) {
        for (const MapPoint& m : p.markers) {
            double d = Dist(q, m);
            if (d < room) {
                q.x += (q.x >= m.x ? 1 : -1) * (room - d + 2);
            }
        }
    }
    return q;
}

// Builds the closed outline that the land mask, the beach and the ground clip all use. seaEnd is
// the x around which the south shore leaves the bottom edge; east of it the land runs off the map.
Pts Coast(double w, double h, double seaEnd)
{
    // The coast runs from the south shore of the highlands west along the bottom, up the
    // west side and round a bay in the north-west corner.
    Pts anchors = {
        {seaEnd + 40, h + 60}, {seaEnd - 10, h - 70}, {seaEnd - 120, h - 112}, {w * 0.5, h - 98}, {w * 0.32, h - 118},
        {w * 0.16, h - 96},    {70, h - 150},         {44, h * 0.7},           {52, h * 0.46},    {60, h * 0.3},
        {130, h * 0.21},       {210, h * 0.16},       {265, h * 0.07},         {300, -60}};
    Pts dense = Smooth(anchors, 6, 1.0);
    Pts coast = Wobble(dense, [](double s) {
        return 13 * std::sin(s * 0.019) + 7 * std::sin(s * 0.047 + 1.0) + 3 * std::sin(s * 0.13 + 2.0);
    });
    // The corners are added after smoothing and wobbling so that the outer sides stay straight.
    // They lie 60 units outside the map, beyond the 45-unit half of the widest coast stroke, so
    // those sides are not seen.
    coast.insert(coast.begin(), MapPoint{w + 60, h + 60});
    coast.push_back({w + 60, -60});
    return coast;
}

// A bend is an x offset from the crossing and an absolute y, listed from north to south. A y of
// exactly 0 stands for the crossing point itself, which is not moved away from markers because the
// trail position fixes it.
Pts River(const Plan& p, MapPoint cross, std::initializer_list<std::pair<double, double>> bends, double room)
{
    Pts anchors;
    for (const auto& [dx, y] : bends) {
        anchors.push_back(y == 0 ? cross : AwayFromMarkers(p, {cross.x + dx, y}, room));
    }
    Pts dense = Smooth(anchors, 5, 1.0);
    // The wobble can move the river up to 10 units off the planned crossing, so MakePlan looks for
    // the real intersection before it places a bridge.
    return Wobble(dense, [](double s) { return 7 * std::sin(s * 0.035) + 3 * std::sin(s * 0.09 + 1.3); });
}

// A smooth, repeatable value between -1.95 and 1.95 that changes slowly across the map, so
// neighbouring places get similar values and trees gather into woods. A different seed shifts the
// pattern.
double Noise(MapPoint q, double seed)
{
    return std::sin(q.x * 0.0093 + seed) * std::cos(q.y * 0.011 + seed * 1.7) +
           0.6 * std::sin((q.x + q.y) * 0.021 + seed * 2.3) + 0.35 * std::sin(q.x * 0.043 - q.y * 0.037 + seed);
}

// Makes the decisions that depend on one another, in order: region borders, coast, trail (which
// needs a shore to land on), rivers (which cross the trail), then lake and bridges. PlaceDetails
// fills in the rest from this result.
Plan MakePlan(const MapLayout& layout)
{
    Plan p;
    p.w = layout.Width();
    p.h = layout.Height();
    p.markers = layout.Markers();
    const Pts& m = p.markers;
    size_t n = m.size();
    // The border falls half-way between the last marker of one tier and the first of the next: x
    // values of 600 and 680 give 640. With too few markers for that, the map is cut into thirds,
    // so a width of 1200 gives 400 and 800.
    p.bounds[0] = n > 10 ? (m[9].x + m[10].x) / 2 : p.w / 3;
    p.bounds[1] = n > 20 ? (m[19].x + m[20].x) / 2 : p.w * 2 / 3;
    p.coast = Coast(p.w, p.h, p.bounds[1] + 110);
    if (n >= 2) {
        // The trail comes up from a jetty on the nearest shore below the first marker (the
        // player lands there) and ends at a castle east of the last marker.
        MapPoint landing = m[0];
        double best = 1e18;
        for (const MapPoint& c : p.coast) {
            // Shores north of the marker count double, so the landing lies west or south.
            double d = Dist(c, m[0]) + 2 * std::max(0.0, m[0].y - c.y);
            // Shore points off the map are skipped, as a landing there would not be seen. A point
            // 50 units straight north scores 50 + 2 * 50 = 150 and loses to one 140 units south.
            // If no point qualifies, the landing stays on the first marker.
            if (c.x > 0 && c.y > 0 && c.x < p.w && c.y < p.h && d < best) {
                best = d;
                landing = c;
            }
        }
        MapPoint out = Sub(landing, m[0]);
        // `out` points from the first marker towards the sea; its angle turns the jetty. The floor
        // keeps the division finite when landing and marker coincide.
        out = Scale(out, 1 / std::max(1e-9, Len(out)));
        p.jetty = {landing, std::atan2(out.y, out.x)};
        // Two points on the line from landing to marker make the trail leave the shore straight.
        // The second is at most 40 units inland, or less when the marker is near: a best of 60
        // gives 24, which still lies before the marker.
        Pts through = {Sub(landing, Scale(out, 4)), Sub(landing, Scale(out, std::min(40.0, best * 0.4)))};
        through.insert(through.end(), m.begin(), m.end());
        p.trail = Smooth(through, 4);
    } else {
        p.trail = m;
    }

    // Distance kept between river bends and marker centres: 58 + 24 = 82.
    double room = CLEARING + 24;
    // TrailMiddle(p, 15) reads marker index 16, so seventeen markers are the least this block can
    // work with.
    if (n >= 17) {
        // A river through the forest region crossing the trail at the valley between levels
        // 12 and 13 (through a lake), and another crossing at the crest between 16 and 17;
        // both run down to the south sea.
        MapPoint a = TrailMiddle(p, 11), b = TrailMiddle(p, 15);
        // The first and last bends lie 30 units above and below the map, so the river's ends are
        // out of the picture. The bends between are shares of the way to and from the crossing, so
        // they follow when the markers move.
        p.rivers.push_back(River(p, a,
                                 {{40, -30},
                                  {-10, a.y * 0.25},
                                  {30, a.y * 0.55},
                                  {-25, a.y * 0.8},
                                  {0, 0},
                                  {25, a.y + (p.h - a.y) * 0.45},
                                  {-10, p.h + 30}},
                                 room));
        p.rivers.push_back(River(p, b,
                                 {{-30, -30},
                                  {10, b.y * 0.5},
                                  {0, 0},
                                  {35, b.y + (p.h - b.y) * 0.3},
                                  {-30, b.y + (p.h - b.y) * 0.6},
                                  {15, p.h + 30}},
                                 room));
        // The lake sits on the first river, north of the crossing, where it fits.
        for (double t = 0.45; t <= 0.8; t += 0.05) {
            // Takes the river's points as roughly even in height: with 200 points, a.y = 360, p.h
            // = 720 and t = 0.45, it picks index 45, near y = 162. The loop moves downstream
            // towards the crossing and stops at the first spot that fits; if none does, there is
            // no lake.
            MapPoint c = p.rivers[0][size_t(p.rivers[0].size() * t * a.y / p.h)];
            bool fits = true;
            for (const MapPoint& mk : m) {
                // With a half-width of 64, this leaves at least 128 - 64 - 58 = 6 units between
                // the lake and a clearing. The trail test below leaves 80 - 64 - 11 = 5 beside the
                // dirt.
                fits = fits && Dist(c, mk) > CLEARING + 70;
            }
            fits = fits && DistToPolyline(c, p.trail) > 80;
            if (fits) {
                p.lakes.push_back({c, 64, 40});
                break;
            }
        }
    }
    for (const Pts& r : p.rivers) {
        MapPoint at;
        double angle;
        if (Crossing(p.trail, r, at, angle)) {
            // A river with its dark edge is at most 26 units wide, so where it meets the trail
            // squarely a deck of 52 rests 13 units on each bank. Each river gets one bridge at
            // most, at the first crossing along the trail.
            p.bridges.push_back({at, angle, 52});
        }
    }
    return p;
}

// Places the details from large to small and marks most of them in `taken`, so later ones fit
// around earlier ones. Changing the order, a seed or the number of random draws moves whatever
// follows. The mountains, villages and plants have generators of their own, so extra draws in one
// group do not shift the numbers of another.
void PlaceDetails(Plan& p)
{
    Mask land(p.w, p.h), taken(p.w, p.h);
    PathOf(land.Cr(), p.coast, true);
    cairo_fill(land.Cr());
    for (const MapPoint& mk : p.markers) {
        taken.Circle(mk, CLEARING + 6);
    }
    // Keeps 19 units clear on either side of the trail's middle, 8 more than the dirt covers.
    taken.Line(p.trail, TRAIL_W + 16);
    for (const Pts& r : p.rivers) {
        taken.Line(r, 40);
    }
    for (const Plan::Lake& l : p.lakes) {
        // A unit circle under this transform becomes the lake's ellipse, 14 units larger all
        // round. Without the restore, everything marked later would be moved and stretched as
        // well.
        cairo_save(taken.Cr());
        cairo_translate(taken.Cr(), l.at.x, l.at.y);
        cairo_scale(taken.Cr(), l.rx + 14, l.ry + 14);
        taken.Circle({0, 0}, 1);
        cairo_restore(taken.Cr());
    }
    // A spot is free when it is on land with 12 extra units of room, which keeps details back from
    // the beach, and clear of earlier things. A tree of size 1 (r = 10) is tested against land at
    // 22 units and against `taken` at 10. Rims that leave the map fail the second test.
    auto free = [&](MapPoint q, double r) { return land.All(q, r + 12, true) && taken.All(q, r, false); };

    // The castle at the trail's end, on the last marker's far side.
    if (!p.markers.empty()) {
        MapPoint last = p.markers.back();
        for (double dy : {-150.0, 150.0, -120.0, 120.0}) {
            // The place above the marker is tried first, then below, then both closer in. The
            // tests centre 30 units above the foot because the castle is drawn upwards from it.
            // When no place is free, there is neither castle nor road.
            MapPoint c{std::min(p.w - 50, last.x + 60), last.y + dy};
            if (c.y > 60 && c.y < p.h - 20 && free({c.x, c.y - 30}, 34)) {
                p.items.push_back({Item::Castle, c, 1.0, Hex(0xE9DEC6)});
                taken.Circle({c.x, c.y - 30}, 50);
                Pts lead = Smooth({last, {(last.x + c.x) / 2 + 20, (last.y + c.y) / 2}, {c.x, c.y + 6}}, 4);
                // The trail already ends on the last marker, so the road's first point is skipped.
                // Because the road joins p.trail, DrawTrail paints it in one stroke with the rest,
                // and villages measure their distance to it too.
                p.trail.insert(p.trail.end(), lead.begin() + 1, lead.end());
                taken.Line(lead, TRAIL_W + 16);
                break;
            }
        }
    }

    // Snowy peaks along the top of the highlands, and a few hills further down.
    Rng rng(2024);
    for (double x = p.bounds[1] - 30; x < p.w + 60; x += rng.Uniform(70, 105)) {
        for (double y : {110.0, 190.0}) {
            // Members in braces are evaluated from left to right, so x takes its random number
            // before y. Function arguments have no such fixed order; keep the braces so that a
            // seed gives the same map with other compilers.
            MapPoint c{x + rng.Uniform(-20, 20), y + rng.Uniform(-15, 20)};
            double s = rng.Uniform(0.8, 1.2) * (y < 150 ? 1.15 : 0.9);
            // The tested radius of 55 * s is less than the 70 * s half-width DrawMountain uses, so
            // slopes may overlap and read as a range. The circles sit above the foot, around the
            // middle of the body.
            if (RegionAt(p, c) == 2 && taken.All({c.x, c.y - 30}, 55 * s, false) && land.Set(c)) {
                p.items.push_back({Item::Mountain, c, s, Hex(0xA396A8), int(rng.Next() % 3)});
                taken.Circle({c.x, c.y - 25}, 50 * s);
            }
        }
    }
    // Mountains down the east edge.
    for (double y = 250; y < p.h + 40; y += rng.Uniform(80, 110)) {
        MapPoint c{p.w - rng.Uniform(20, 50), y};
        double s = rng.Uniform(0.8, 1.05);
        if (taken.All({c.x, c.y - 30}, 45 * s, false)) {
            p.items.push_back({Item::Mountain, c, s, Hex(0xA396A8), int(rng.Next() % 3)});
            taken.Circle({c.x, c.y - 25}, 48 * s);
        }
    }

    // Villages near the trail, two or three per region, with fields in the meadows.
    Rng vr(77);
    int villages[3] = {0, 0, 0};
    for (int tries = 0; tries < 1500; ++tries) {
        MapPoint c{vr.Uniform(60, p.w - 60), vr.Uniform(60, p.h - 60)};
        int region = RegionAt(p, c);
        double d = DistToPolyline(c, p.trail);
        // A village lies 60 to 170 units from the trail: near enough to belong to it, far enough
        // to leave it open. Three per region is a ceiling; the limit on tries lets a crowded map
        // end with fewer. Without a trail the distance is 1e18 and no village appears.
        if (villages[region] >= 3 || d < 60 || d > 170 || !free(c, 42)) {
            continue;
        }
        ++villages[region];
        taken.Circle(c, 40);
        int houses = 3 + int(vr.Next() % 3);
        static const uint32_t roofs[3][3] = {
            {0xE0573D, 0xF08A3A, 0xC9483C}, {0xB9583C, 0x8E5B3E, 0xD0763A}, {0x7A6A86, 0x9A5040, 0x6E7C8C}};
        for (int i = 0; i < houses; ++i) {
            // The first house stands in the middle and the others round it on a flattened ring;
            // with four houses they are about 90 degrees apart. The farthest is 30 * 1.2 = 36
            // units out, inside the circle of 40 marked for the village, so the houses need no
            // marks of their own.
            double a = i * 2 * M_PI / houses + vr.Uniform(-0.3, 0.3), r = i == 0 ? 0 : vr.Uniform(18, 30);
            MapPoint h{c.x + std::cos(a) * r * 1.2, c.y + std::sin(a) * r * 0.8};
            p.items.push_back(
                {Item::House, h, vr.Uniform(0.85, 1.15), Hex(roofs[region][vr.Next() % 3]), int(vr.Next() % 2)});
        }
        if (region == 0) {
            static const uint32_t crops[] = {0xEBCB5C, 0xB7D65A, 0xC69A5E, 0xF0D978};
            for (int f = 0; f < 4; ++f) {
                double a = vr.Uniform(0, 2 * M_PI);
                // At 72 units or more from the centre, a field's test radius of 26 stays outside
                // the village's own circle of 40, so only other things can block it.
                MapPoint fc{c.x + std::cos(a) * 84, c.y + std::sin(a) * 72};
                if (free(fc, 26)) {
                    p.fields.push_back(
                        {fc, vr.Uniform(44, 62), vr.Uniform(30, 42), vr.Uniform(-0.5, 0.5), Hex(crops[vr.Next() % 4])});
                    taken.Circle(fc, 34);
                }
            }
            // The count was raised above, so 1 means the first meadow village; the map gets one
            // windmill at most. It stands 60 units to the north-east, again clear of the village's
            // own circle.
            if (villages[0] == 1) {
                MapPoint wm{c.x + 48, c.y - 36};
                if (free(wm, 16)) {
                    p.items.push_back({Item::Windmill, wm, 1.0, Hex(0xF3E6C8)});
                    taken.Circle(wm, 20);
                }
            }
        }
    }

    // Trees, bushes, hills and rocks on a jittered grid; a noise field groups them into
    // woods. The forest region is mostly wood, the meadows have groves, the highlands
    // have autumn copses and rocks.
    Rng tr(99);
    const double cell = 21;
    for (double y = 10; y < p.h; y += cell) {
        for (double x = 10; x < p.w; x += cell) {
            // The jitter of 9 in a cell of 21 hides the grid, yet keeps neighbours in a row at
            // least 3 units apart in x.
            MapPoint c{x + tr.Uniform(-9, 9), y + tr.Uniform(-9, 9)};
            double roll = tr.Uniform(0, 1), hue = tr.Uniform(0, 1), size = tr.Uniform(0.8, 1.2);
            int region = RegionAt(p, c);
            double wood = Noise(c, 1.3 + region);
            Item item{Item::Tree, c, size, {}, int(tr.Next() % 3)};
            if (region == 0) {
                // The noise decides where woods are, the roll how full they are. In open meadow a
                // roll of 0.01 gives a bush, 0.035 a hill and 0.2 nothing. Inside a wood a roll of
                // 0.9 leaves a gap, because it is too high for the later branches as well.
                if (wood > 0.75 && roll < 0.85) {
                    item.color = Mix(Hex(0x5DB040), Hex(0x7CC846), hue);
                } else if (roll < 0.03) {
                    item.kind = Item::Bush;
                    item.color = Hex(0x6CB648);
                } else if (roll < 0.045) {
                    item.kind = Item::Hill;
                    item.size = size * 1.3;
                    item.color = Hex(0x8FCB57);
                } else {
                    continue;
                }
            } else if (region == 1) {
                if (wood > -0.2 && roll < 0.9) {
                    // hue picks the kind and then, stretched to almost 0 to 1, the shade within
                    // it: 0.2 gives a pine mixed at 0.4, and 0.7 a leafy tree mixed at 0.45.
                    bool pine = hue < 0.45;
                    item.kind = pine ? Item::Pine : Item::Tree;
                    item.color = pine ? Mix(Hex(0x2E7D4A), Hex(0x3E9050), hue * 2)
                                      : Mix(Hex(0x3F9A3C), Hex(0x5DB040), (hue - 0.45) * 1.8);
                } else if (roll < 0.05) {
                    item.kind = Item::Hill;
                    item.size = size * 1.4;
                    item.color = Hex(0x68AE48);
                } else {
                    continue;
                }
            } else {
                if (wood > 0.2 && roll < 0.8) {
                    static const uint32_t leaves[] = {0xE8702A, 0xD9452E, 0xF2A93B, 0xC75A2A, 0x7E9A3A};
                    item.color = Hex(leaves[tr.Next() % 5]);
                    // About one wooded spot in five becomes an evergreen; this replaces the autumn
                    // colour chosen above.
                    if (hue < 0.2) {
                        item.kind = Item::Pine;
                        item.color = Hex(0x3E7A4A);
                    }
                } else if (roll < 0.025) {
                    item.kind = Item::Rock;
                    item.color = Hex(0xA89C9A);
                } else if (roll < 0.08) {
                    item.kind = Item::Hill;
                    item.size = size * 1.4;
                    item.color = Hex(0xC99A4E);
                } else {
                    continue;
                }
            }
            double r = item.kind == Item::Hill ? 34 * item.size : 10 * item.size;
            if (!free(c, r)) {
                continue;
            }
            // Hills and rocks keep later details off themselves. Trees and bushes are not marked,
            // which lets crowns overlap into a closed wood.
            if (item.kind == Item::Hill || item.kind == Item::Rock) {
                taken.Circle(c, r);
            }
            p.items.push_back(item);
        }
    }
    // Things lower on the map are nearer the viewer and must be drawn later. The stable sort keeps
    // placement order for equal y, so the picture comes out the same each time.
    std::stable_sort(p.items.begin(), p.items.end(), [](const Item& a, const Item& b) { return a.at.y < b.at.y; });
}

// ---- Drawing ------------------------------------------------------------------------

// Fills the circles' union with `fill` and outlines only its silhouette.
void Blob(cairo_t* cr, std::initializer_list<std::array<double, 3>> circles, const Rgb& fill, double line)
{
    for (const auto& c : circles) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, c[0], c[1], c[2] + line / 2, 0, 2 * M_PI);
    }
    SetColor(cr, INK);
    cairo_fill(cr);
    for (const auto& c : circles) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, c[0], c[1], c[2] - line / 2, 0, 2 * M_PI);
    }
    SetColor(cr, fill);
    cairo_fill(cr);
}

// The item painters call this before anything else, so the object covers the part of the shadow
// beneath it.
void Shadow(cairo_t* cr, double x, double y, double rx, double ry)
{
    Ellipse(cr, x, y, rx, ry);
    SetColor(cr, Hex(0x1A2A10, 0.22));
    cairo_fill(cr);
}

void DrawTree(cairo_t* cr, const Item& it)
{
    // Dimensions are multiples of s and measured from the foot: at size 1 the crown has radius 11
    // and its centre is about 16 units up.
    double s = it.size * 11, x = it.at.x, y = it.at.y;
    Shadow(cr, x + s * 0.35, y, s * 1.0, s * 0.38);
    RoundRect(cr, x - s * 0.16, y - s * 0.9, s * 0.32, s * 0.95, s * 0.1);
    Flat(cr, Hex(0x7A5230), LINE * 0.7);
    double cy = y - s * 1.45;
    // The variant leans the crown right, left or barely; the third circle goes to the other side
    // to balance it.
    double dx = it.variant == 0 ? 0.5 : it.variant == 1 ? -0.45 : 0.1;
    Blob(cr, {{x, cy, s}, {x + dx * s, cy - s * 0.45, s * 0.7}, {x - dx * s * 0.8, cy + s * 0.2, s * 0.72}}, it.color,
         LINE);
    Ellipse(cr, x - s * 0.3, cy - s * 0.35, s * 0.4, s * 0.28);
    SetColor(cr, WithAlpha(Lighten(it.color, 0.45), 0.8));
    cairo_fill(cr);
    Ellipse(cr, x + s * 0.35, cy + s * 0.4, s * 0.45, s * 0.25);
    SetColor(cr, WithAlpha(Darken(it.color, 0.3), 0.5));
    cairo_fill(cr);
}

void DrawPine(cairo_t* cr, const Item& it)
{
    double s = it.size * 11, x = it.at.x, y = it.at.y;
    Shadow(cr, x + s * 0.3, y, s * 0.85, s * 0.32);
    RoundRect(cr, x - s * 0.14, y - s * 0.6, s * 0.28, s * 0.65, s * 0.08);
    Flat(cr, Hex(0x6A4428), LINE * 0.7);
    for (int tier = 0; tier < 3; ++tier) {
        // Drawn from the bottom up. A tier is 1.3 s high but the next starts 0.7 s above it, so
        // the upper one covers the tip of the lower.
        double base = y - s * (0.45 + tier * 0.7), half = s * (1.0 - tier * 0.22);
        Polygon(cr, {{x - half, base}, {x, base - s * 1.3}, {x + half, base}});
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        Flat(cr, Lighten(it.color, tier * 0.08), LINE);
        Polygon(cr, {{x, base - s * 1.25}, {x + half * 0.9, base - 1}, {x + half * 0.1, base - 1}});
        SetColor(cr, WithAlpha(Darken(it.color, 0.35), 0.45));
        cairo_fill(cr);
    }
}

void DrawBush(cairo_t* cr, const Item& it)
{
    double s = it.size * 8, x = it.at.x, y = it.at.y;
    Shadow(cr, x + s * 0.2, y, s * 1.3, s * 0.4);
    Blob(cr, {{x - s * 0.6, y - s * 0.55, s * 0.65}, {x + s * 0.5, y - s * 0.5, s * 0.7}, {x, y - s * 0.9, s * 0.75}},
         it.color, LINE * 0.8);
    Ellipse(cr, x - s * 0.2, y - s * 1.1, s * 0.3, s * 0.2);
    SetColor(cr, WithAlpha(Lighten(it.color, 0.4), 0.8));
    cairo_fill(cr);
}

void DrawHill(cairo_t* cr, const Item& it)
{
    double w = 38 * it.size, h = 22 * it.size, x = it.at.x, y = it.at.y;
    Shadow(cr, x + w * 0.1, y, w * 1.05, h * 0.3);
    cairo_move_to(cr, x - w, y);
    cairo_curve_to(cr, x - w * 0.7, y - h * 1.3, x + w * 0.5, y - h * 1.4, x + w, y);
    cairo_close_path(cr);
    Shade(cr, it.color, 0);
    // The same curve again, this time left open, so the ink follows the ridge while the foot
    // blends into the ground.
    cairo_move_to(cr, x - w, y);
    cairo_curve_to(cr, x - w * 0.7, y - h * 1.3, x + w * 0.5, y - h * 1.4, x + w, y);
    Ink(cr, LINE);
    cairo_move_to(cr, x - w * 0.55, y - h * 0.55);
    cairo_curve_to(cr, x - w * 0.4, y - h * 0.85, x - w * 0.1, y - h * 0.95, x + w * 0.1, y - h * 0.95);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.4);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void DrawRock(cairo_t* cr, const Item& it)
{
    double s = it.size * 8, x = it.at.x, y = it.at.y;
    Shadow(cr, x + s * 0.3, y, s * 1.2, s * 0.35);
    Polygon(
        cr,
        {{x - s, y}, {x - s * 0.8, y - s * 0.8}, {x - s * 0.1, y - s * 1.2}, {x + s * 0.7, y - s * 0.9}, {x + s, y}});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Shade(cr, it.color, LINE * 0.8);
}

void DrawHouse(cairo_t* cr, const Item& it)
{
    double w = 17 * it.size, h = 11 * it.size, x = it.at.x, y = it.at.y, top = y - h;
    Shadow(cr, x + 4, y, w * 0.75, 4);
    // The chimney is drawn before the wall and roof so that the roof hides its foot.
    if (it.variant) {
        RoundRect(cr, x + w * 0.15, top - h * 0.75, w * 0.16, h * 0.6, 1);
        Flat(cr, Hex(0xB0A48F), LINE * 0.6);
    }
    RoundRect(cr, x - w / 2, top, w, h, 1.5);
    Flat(cr, Hex(0xF6EBD0), LINE * 0.8);
    RoundRect(cr, x - w * 0.12, y - h * 0.55, w * 0.24, h * 0.55, 1);
    Flat(cr, Hex(0x8A5A34), 0);
    Polygon(cr, {{x - w / 2 - 3, top + 1.5}, {x, top - h * 0.95}, {x + w / 2 + 3, top + 1.5}});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Shade(cr, it.color, LINE * 0.8);
}

void DrawWindmill(cairo_t* cr, const Item& it)
{
    double x = it.at.x, y = it.at.y;
    Shadow(cr, x + 5, y, 14, 4);
    Polygon(cr, {{x - 9, y}, {x - 6, y - 30}, {x + 6, y - 30}, {x + 9, y}});
    Shade(cr, it.color, LINE * 0.8);
    Polygon(cr, {{x - 8, y - 29}, {x, y - 38}, {x + 8, y - 29}});
    Shade(cr, Hex(0xC9483C), LINE * 0.8);
    for (int i = 0; i < 4; ++i) {
        double a = i * M_PI / 2 + 0.4;
        cairo_save(cr);
        // Moving the origin to the hub lets one sail be drawn four times by rotation alone. The
        // extra 0.4 radians keeps the sails from standing as an upright cross.
        cairo_translate(cr, x, y - 30);
        cairo_rotate(cr, a);
        RoundRect(cr, 2, -3, 20, 6, 1);
        Flat(cr, Hex(0xFFF8E8), LINE * 0.6);
        cairo_restore(cr);
    }
    Ellipse(cr, x, y - 30, 2.5, 2.5);
    Flat(cr, INK, 0);
}

void DrawMountain(cairo_t* cr, const Item& it)
{
    double w = 70 * it.size, h = 95 * it.size, x = it.at.x, y = it.at.y;
    // Variants 0, 1 and 2 put the peak left, centred or right by 12% of w, or 8.4 units at size 1.
    // Shadow and snow are built from px, so they move with it.
    double px = x + (it.variant - 1) * w * 0.12, py = y - h;
    Shadow(cr, x + 8, y, w * 1.05, 10);
    auto outline = [&] {
        cairo_move_to(cr, x - w, y);
        cairo_line_to(cr, x - w * 0.55, y - h * 0.45);
        cairo_line_to(cr, x - w * 0.4, y - h * 0.5);
        cairo_line_to(cr, px, py);
        cairo_line_to(cr, x + w * 0.35, y - h * 0.58);
        cairo_line_to(cr, x + w * 0.5, y - h * 0.52);
        cairo_line_to(cr, x + w, y);
        cairo_close_path(cr);
    };
    outline();
    Shade(cr, it.color, 0);
    // The shadowed east face.
    cairo_move_to(cr, px, py);
    cairo_line_to(cr, x + w * 0.35, y - h * 0.58);
    cairo_line_to(cr, x + w * 0.5, y - h * 0.52);
    cairo_line_to(cr, x + w, y);
    cairo_line_to(cr, px + w * 0.15, y);
    cairo_line_to(cr, px + w * 0.05, y - h * 0.5);
    cairo_close_path(cr);
    SetColor(cr, WithAlpha(Darken(it.color, 0.35), 0.65));
    cairo_fill(cr);
    // Snow cap with a ragged lower edge.
    double sy = py + h * 0.32;
    cairo_move_to(cr, px, py);
    // The cap's outer corners lie on the ridge lines: 72% of the way from the peak to the east
    // shoulder here, and 62% to the west one below. Keep these expressions in step with `outline`,
    // or the snow would leave the slope.
    cairo_line_to(cr, px + (x + w * 0.35 - px) * 0.72, py + (y - h * 0.58 - py) * 0.72);
    cairo_line_to(cr, px + w * 0.12, sy - h * 0.05);
    cairo_line_to(cr, px + w * 0.02, sy + h * 0.04);
    cairo_line_to(cr, px - w * 0.1, sy - h * 0.04);
    cairo_line_to(cr, px - w * 0.2, sy + h * 0.02);
    cairo_line_to(cr, px + (x - w * 0.4 - px) * 0.62, py + (y - h * 0.5 - py) * 0.62);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xF7FAFF));
    cairo_fill(cr);
    // The shaded half of the snow repeats the cap's first corners so that the two meet along the
    // ridge without a gap.
    cairo_move_to(cr, px, py);
    cairo_line_to(cr, px + (x + w * 0.35 - px) * 0.72, py + (y - h * 0.58 - py) * 0.72);
    cairo_line_to(cr, px + w * 0.12, sy - h * 0.05);
    cairo_line_to(cr, px + w * 0.03, sy);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xC8D6EC));
    cairo_fill(cr);
    // The ink comes last because the shadow and the snow are painted up to the edge and would
    // cover half of it.
    outline();
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Ink(cr, LINE * 1.1);
}

void DrawCastle(cairo_t* cr, const Item& it)
{
    double x = it.at.x, y = it.at.y;
    Shadow(cr, x + 6, y, 42, 8);
    // The towers go first so that the keep, drawn after them, stands in front.
    for (double dx : {-26.0, 26.0}) {
        RoundRect(cr, x + dx - 9, y - 56, 18, 56, 2);
        Shade(cr, it.color, LINE);
        Polygon(cr, {{x + dx - 12, y - 55}, {x + dx, y - 78}, {x + dx + 12, y - 55}});
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        Shade(cr, Style(Faction::Beast).main, LINE);
    }
    RoundRect(cr, x - 20, y - 38, 40, 38, 2);
    Shade(cr, Darken(it.color, 0.05), LINE);
    for (int i = 0; i < 4; ++i) {
        // Four battlements 7 wide at a pitch of 11 end at 33 + 7 = 40, flush with the keep's
        // width.
        RoundRect(cr, x - 20 + i * 11, y - 44, 7, 7, 1);
        Shade(cr, it.color, LINE * 0.8);
    }
    RoundRect(cr, x - 7, y - 18, 14, 18, 6);
    Flat(cr, Hex(0x6A4428), LINE * 0.8);
    // The beast's banner on the keep: the last stronghold.
    cairo_move_to(cr, x, y - 44);
    cairo_line_to(cr, x, y - 70);
    Ink(cr, 1.6);
    Polygon(cr, {{x, y - 70}, {x + 16, y - 65}, {x, y - 60}});
    Flat(cr, Style(Faction::Beast).main, LINE * 0.7);
}

void DrawItem(cairo_t* cr, const Item& it)
{
    // A new Kind needs a case here; one without a case is placed but draws nothing.
    switch (it.kind) {
    case Item::Tree:
        DrawTree(cr, it);
        break;
    case Item::Pine:
        DrawPine(cr, it);
        break;
    case Item::Bush:
        DrawBush(cr, it);
        break;
    case Item::House:
        DrawHouse(cr, it);
        break;
    case Item::Mountain:
        DrawMountain(cr, it);
        break;
    case Item::Hill:
        DrawHill(cr, it);
        break;
    case Item::Rock:
        DrawRock(cr, it);
        break;
    case Item::Castle:
        DrawCastle(cr, it);
        break;
    case Item::Windmill:
        DrawWindmill(cr, it);
        break;
    }
}

void DrawSea(cairo_t* cr, const Plan& p)
{
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, p.w * 0.3, p.h);
    cairo_pattern_add_color_stop_rgb(g, 0, SEA.r, SEA.g, SEA.b);
    cairo_pattern_add_color_stop_rgb(g, 1, SEA_DEEP.r, SEA_DEEP.g, SEA_DEEP.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // Wave marks; the land is drawn over the ones that fall on it.
    Rng rng(5);
    for (int i = 0; i < 260; ++i) {
        double x = rng.Uniform(0, p.w), y = rng.Uniform(0, p.h), l = rng.Uniform(8, 16);
        cairo_move_to(cr, x - l, y);
        cairo_curve_to(cr, x - l / 2, y - 4, x, y - 4, x, y);
        cairo_curve_to(cr, x, y - 4, x + l / 2, y - 4, x + l, y);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
        cairo_set_line_width(cr, 2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // Shallows and foam rings around the land.
    PathOf(cr, p.coast, true);
    // Widest and faintest first, so the water brightens towards the shore. Half of each stroke
    // lies offshore (45, 25 and 15 units); DrawLand covers the inland half afterwards.
    StrokeWith(cr, WithAlpha(SHALLOW, 0.35), 90);
    StrokeWith(cr, WithAlpha(SHALLOW, 0.6), 50);
    StrokeWith(cr, Hex(0xFFFFFF, 0.35), 30);
    cairo_new_path(cr);
    Pts ring = Wobble(p.coast, [](double s) { return 17 + 3 * std::sin(s * 0.05); });
    PathOf(cr, ring, true);
    const double dash[] = {18, 10};
    cairo_set_dash(cr, dash, 2, 0);
    StrokeWith(cr, Hex(0xFFFFFF, 0.6), 2.5);
    // Dashes belong to the context's state; left on, they would break up the strokes that follow.
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_new_path(cr);
}

void DrawIsland(cairo_t* cr, double x, double y, double r)
{
    Ellipse(cr, x, y, r * 1.5, r);
    // Both strokes keep the ellipse, so the sand fill uses the same outline. The shallows reach 13
    // units beyond it.
    StrokeWith(cr, WithAlpha(SHALLOW, 0.6), 26);
    StrokeWith(cr, Hex(0xFFFFFF, 0.4), 12);
    Flat(cr, SAND, LINE);
    Ellipse(cr, x - r * 0.1, y - r * 0.15, r * 1.1, r * 0.65);
    Flat(cr, BIOMES[0].ground, 0);
    Item palm{Item::Tree, {x + r * 0.2, y + r * 0.1}, 0.9, Hex(0x4FA83E), 1};
    DrawTree(cr, palm);
}

void DrawBoat(cairo_t* cr, double x, double y)
{
    cairo_move_to(cr, x - 26, y + 8);
    cairo_curve_to(cr, x - 12, y + 12, x + 12, y + 12, x + 30, y + 8);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    Polygon(cr, {{x - 16, y}, {x + 18, y}, {x + 12, y + 8}, {x - 11, y + 8}});
    Shade(cr, Hex(0x9C6A3E), LINE * 0.8);
    Polygon(cr, {{x + 1, y - 2}, {x + 1, y - 30}, {x + 17, y - 4}});
    Shade(cr, Hex(0xFFF8E8), LINE * 0.8);
    Polygon(cr, {{x - 2, y - 2}, {x - 2, y - 24}, {x - 14, y - 4}});
    Shade(cr, Style(Faction::Nyan).main, LINE * 0.8);
}

void DrawLand(cairo_t* cr, const Plan& p)
{
    // The beach is the seaward half of a wide stroke along the coast, with a darker wet edge.
    PathOf(cr, p.coast, true);
    // The darker stroke is 4 units wider in all, so 2 units of it remain visible as the wet edge.
    StrokeWith(cr, Darken(SAND, 0.3), 22 + LINE * 2);
    StrokeWith(cr, SAND, 22);
    cairo_new_path(cr);

    cairo_save(cr);
    PathOf(cr, p.coast, true);
    // Holds the grounds, patches and tufts to the coastline, leaving the outer beach uncovered. A
    // clip can only be narrowed, so the matching restore further down is what removes it.
    cairo_clip(cr);
    // Region grounds, each drawn over the last from its wavy border eastwards; the
    // borders are blended with a wide soft stroke of the two colours' mix.
    for (int k = 0; k < 3; ++k) {
        Pts border;
        if (k > 0) {
            for (double y = -20; y <= p.h + 20; y += 8) {
                border.push_back({Border(p, k - 1, y), y});
            }
        }
        cairo_new_path(cr);
        if (k == 0) {
            // The first ground fills the whole map; the next two cover it from their border
            // eastwards, so no gap can open between regions.
            cairo_rectangle(cr, -10, -10, p.w + 20, p.h + 20);
        } else {
            PathOf(cr, border);
            cairo_line_to(cr, p.w + 20, p.h + 20);
            cairo_line_to(cr, p.w + 20, -20);
            cairo_close_path(cr);
        }
        // The beach stays visible: the ground is filled inside a band of sand.
        SetColor(cr, BIOMES[k].ground);
        cairo_fill(cr);
        if (k > 0) {
            PathOf(cr, border);
            Rgb mid = Mix(BIOMES[k - 1].ground, BIOMES[k].ground, 0.5);
            StrokeWith(cr, WithAlpha(mid, 0.5), 46);
            StrokeWith(cr, WithAlpha(mid, 0.8), 16);
            cairo_new_path(cr);
        }
    }
    // Soft patches of lighter and darker ground.
    Rng rng(31);
    for (int i = 0; i < 420; ++i) {
        MapPoint c{rng.Uniform(0, p.w), rng.Uniform(0, p.h)};
        double rx = rng.Uniform(18, 46), ry = rx * rng.Uniform(0.45, 0.7);
        const Biome& b = BIOMES[RegionAt(p, c)];
        Ellipse(cr, c.x, c.y, rx, ry);
        SetColor(cr, WithAlpha(rng.Next() % 2 ? b.patchDark : b.patchLight, 0.7));
        cairo_fill(cr);
    }
    // Grass tufts, flowers in the meadows, fallen leaves in the highlands.
    for (int i = 0; i < 1400; ++i) {
        MapPoint c{rng.Uniform(0, p.w), rng.Uniform(0, p.h)};
        int region = RegionAt(p, c);
        const Biome& b = BIOMES[region];
        uint32_t kind = rng.Next() % 5;
        // One mark in five is a flower or a leaf, except in the forest, where it becomes a tuft
        // like the others. That leaves regions 0 and 2, which region / 2 turns into rows 0 and 1
        // of the table.
        if (kind == 0 && region != 1) {
            Ellipse(cr, c.x, c.y, 2.2, 2.2);
            static const uint32_t petals[2][3] = {{0xFFFFFF, 0xFFE066, 0xFF8FB0}, {0xF2A93B, 0xD9452E, 0xFFE066}};
            SetColor(cr, Hex(petals[region / 2][rng.Next() % 3]));
            cairo_fill(cr);
        } else {
            cairo_move_to(cr, c.x - 4, c.y);
            cairo_line_to(cr, c.x - 2, c.y - 5);
            cairo_move_to(cr, c.x, c.y);
            cairo_line_to(cr, c.x, c.y - 7);
            cairo_move_to(cr, c.x + 4, c.y);
            cairo_line_to(cr, c.x + 2, c.y - 5);
            SetColor(cr, Darken(b.patchDark, 0.25));
            cairo_set_line_width(cr, 1.6);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
    // Where the grass meets the beach.
    PathOf(cr, p.coast, true);
    StrokeWith(cr, Hex(0x3A5A20, 0.35), 2);
    cairo_new_path(cr);
}

void DrawField(cairo_t* cr, const Plan::Field& f)
{
    cairo_save(cr);
    cairo_translate(cr, f.at.x, f.at.y);
    cairo_rotate(cr, f.angle);
    RoundRect(cr, -f.w / 2, -f.h / 2, f.w, f.h, 4);
    SetColor(cr, f.color);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    // The inner save and clip cut the furrows off at the field's rounded edge. They are undone
    // before the hedge is stroked, or its outer half would be cut off as well.
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    for (double x = -f.w / 2 + 5; x < f.w / 2; x += 7) {
        cairo_move_to(cr, x, -f.h / 2);
        cairo_line_to(cr, x, f.h / 2);
    }
    SetColor(cr, WithAlpha(Darken(f.color, 0.25), 0.5));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
    RoundRect(cr, -f.w / 2, -f.h / 2, f.w, f.h, 4);
    SetColor(cr, Hex(0x4E8F37));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void DrawWater(cairo_t* cr, const Plan& p)
{
    for (const Plan::Lake& l : p.lakes) {
        Ellipse(cr, l.at.x, l.at.y, l.rx, l.ry);
        StrokeWith(cr, SAND, 12);
        Flat(cr, RIVER, LINE);
    }
    // Rivers widen towards the sea: drawn in pieces, each a little wider.
    for (int pass = 0; pass < 3; ++pass) {
        for (const Pts& r : p.rivers) {
            const size_t pieces = 12;
            for (size_t k = 0; k < pieces; ++k) {
                // Both indices are inclusive and neighbouring pieces share points: with 240 points
                // the first covers 0 to 21 and the second starts at 20. Widths grow from 11 to 22,
                // and the min keeps the last piece inside the list.
                size_t a = r.size() * k / pieces, b = std::min(r.size() - 1, r.size() * (k + 1) / pieces + 1);
                Pts piece(r.begin() + a, r.begin() + b + 1);
                double width = 11 + 12 * double(k) / pieces;
                PathOf(cr, piece);
                if (pass == 0) {
                    StrokeWith(cr, RIVER_EDGE, width + LINE * 2);
                } else if (pass == 1) {
                    StrokeWith(cr, RIVER, width);
                } else {
                    StrokeWith(cr, Hex(0xFFFFFF, 0.35), width * 0.25);
                }
                cairo_new_path(cr);
            }
        }
        if (pass == 1) {
            for (const Plan::Lake& l : p.lakes) {
                // Repainting the lake's water removes the river edges running across it. It is
                // inset by LINE to spare the lake's own outline, and comes before the highlight
                // pass so that the current still shows.
                Ellipse(cr, l.at.x, l.at.y, l.rx - LINE, l.ry - LINE);
                SetColor(cr, RIVER);
                cairo_fill(cr);
                Ellipse(cr, l.at.x - l.rx * 0.25, l.at.y - l.ry * 0.3, l.rx * 0.4, l.ry * 0.18);
                SetColor(cr, Hex(0xFFFFFF, 0.35));
                cairo_fill(cr);
            }
        }
    }
}

void DrawTrail(cairo_t* cr, const Plan& p)
{
    for (const MapPoint& m : p.markers) {
        const Biome& b = BIOMES[RegionAt(p, m)];
        cairo_pattern_t* g = cairo_pattern_create_radial(m.x, m.y, 0, m.x, m.y, CLEARING);
        cairo_pattern_add_color_stop_rgba(g, 0, b.clearing.r, b.clearing.g, b.clearing.b, 1);
        // The clearing is solid up to 46.4 units and fades out at 58, so it has no hard edge
        // against the ground. The trail is painted over it afterwards.
        cairo_pattern_add_color_stop_rgba(g, 0.8, b.clearing.r, b.clearing.g, b.clearing.b, 1);
        cairo_pattern_add_color_stop_rgba(g, 0.9, b.clearing.r, b.clearing.g, b.clearing.b, 0.7);
        cairo_pattern_add_color_stop_rgba(g, 1, b.clearing.r, b.clearing.g, b.clearing.b, 0);
        cairo_set_source(cr, g);
        cairo_arc(cr, m.x, m.y, CLEARING, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    PathOf(cr, p.trail);
    // A soft shadowed edge under the dirt.
    StrokeWith(cr, Hex(0x3A2A10, 0.10), TRAIL_W + 20);
    StrokeWith(cr, Hex(0x3A2A10, 0.16), TRAIL_W + 12);
    StrokeWith(cr, DIRT_EDGE, TRAIL_W + 5);
    StrokeWith(cr, DIRT, TRAIL_W);
    cairo_new_path(cr);
    // Wheel ruts along the middle, and pebbles.
    for (double side : {-4.5, 4.5}) {
        // A constant offset turns the trail into a parallel line, so the two ruts follow its
        // bends.
        PathOf(cr, Wobble(p.trail, [side](double) { return side; }));
        StrokeWith(cr, WithAlpha(Darken(DIRT, 0.18), 0.45), 2);
        cairo_new_path(cr);
    }
    Rng rng(8);
    // Trail points are about 4 units apart; looking at one in three and keeping a third of those
    // gives roughly a pebble every 36 units.
    for (size_t i = 0; i < p.trail.size(); i += 3) {
        if (rng.Next() % 3) {
            continue;
        }
        MapPoint q{p.trail[i].x + rng.Uniform(-8, 8), p.trail[i].y + rng.Uniform(-8, 8)};
        Ellipse(cr, q.x, q.y, 1.8, 1.3);
        SetColor(cr, rng.Next() % 2 ? Hex(0xC9A36E) : Hex(0xF6E4BE));
        cairo_fill(cr);
    }
}

void DrawBridge(cairo_t* cr, const Plan::Bridge& b)
{
    cairo_save(cr);
    cairo_translate(cr, b.at.x, b.at.y);
    // From here x runs along the trail and y across it, so planks are lines in y and rails are
    // lines in x. The deck is 28 wide, 3 more than the dirt on either side.
    cairo_rotate(cr, b.angle);
    double l = b.span / 2, hw = TRAIL_W / 2 + 3;
    RoundRect(cr, -l + 2, -hw + 4, 2 * l, 2 * hw, 3);
    SetColor(cr, Hex(0x10304A, 0.3));
    cairo_fill(cr);
    RoundRect(cr, -l, -hw, 2 * l, 2 * hw, 3);
    Flat(cr, Hex(0xB98A55), LINE);
    for (double x = -l + 5; x < l - 2; x += 6) {
        cairo_move_to(cr, x, -hw + 2);
        cairo_line_to(cr, x, hw - 2);
    }
    SetColor(cr, Hex(0x7A5230, 0.7));
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    for (double y : {-hw, hw}) {
        cairo_move_to(cr, -l - 2, y);
        cairo_line_to(cr, l + 2, y);
        // The brown stroke reuses the rail's path and leaves a thin ink border. The path must be
        // cleared before the posts are added.
        StrokeWith(cr, INK, 5.5);
        StrokeWith(cr, Hex(0x8A5A34), 3);
        cairo_new_path(cr);
        for (double x : {-l - 1, 0.0, l + 1}) {
            Ellipse(cr, x, y, 3, 3);
            Flat(cr, Hex(0x6A4428), LINE * 0.6);
        }
    }
    cairo_restore(cr);
}

// A wooden landing stage reaching out to sea from the trail's first end.
void DrawJetty(cairo_t* cr, const Plan::Jetty& j)
{
    cairo_save(cr);
    cairo_translate(cr, j.at.x, j.at.y);
    // x now points out to sea. The deck starts 6 units behind the landing point, so it overlaps
    // the end of the trail.
    cairo_rotate(cr, j.angle);
    const double len = 46, hw = 8;
    // The posts' shadows go under the deck and the posts themselves on top of it, so this pair of
    // loops and the one below must use the same positions.
    for (double x : {len * 0.45, len - 3}) {
        for (double y : {-hw, hw}) {
            Ellipse(cr, x + 1, y + 4, 3.5, 2);
            SetColor(cr, Hex(0x10304A, 0.35));
            cairo_fill(cr);
        }
    }
    RoundRect(cr, -6, -hw, len + 6, 2 * hw, 2);
    Flat(cr, Hex(0xC49260), LINE);
    for (double x = 0; x < len; x += 6) {
        cairo_move_to(cr, x, -hw + 1.5);
        cairo_line_to(cr, x, hw - 1.5);
    }
    SetColor(cr, Hex(0x7A5230, 0.7));
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    for (double x : {len * 0.45, len - 3}) {
        for (double y : {-hw, hw}) {
            Ellipse(cr, x, y, 3, 3);
            Flat(cr, Hex(0x6A4428), LINE * 0.6);
        }
    }
    cairo_restore(cr);
}

void DrawSeaDetails(cairo_t* cr, const Plan& p)
{
    // Marks the land and a band of 90 units along the rivers, so that nothing is put in a river's
    // path.
    Mask land(p.w, p.h);
    PathOf(land.Cr(), p.coast, true);
    cairo_fill(land.Cr());
    for (const Pts& r : p.rivers) {
        land.Line(r, 90);
    }
    Rng rng(13);
    int islands = 0, boats = 0;
    for (int tries = 0; tries < 400 && (islands < 3 || boats < 2); ++tries) {
        MapPoint c{rng.Uniform(30, p.w - 30), rng.Uniform(30, p.h - 20)};
        // An island spans at most 20 * 1.5 + 13 = 43 units from its centre, shallows included,
        // which fits in this radius. Places off the map count as set, so spots too near the edge
        // are refused as well.
        if (!land.All(c, 50, false)) {
            continue;
        }
        // Islands are placed first as they need more room; boats start once there are three. The
        // tries are limited, so a map with little sea may get fewer of both.
        if (islands < 3) {
            DrawIsland(cr, c.x, c.y, rng.Uniform(14, 20));
            ++islands;
            land.Circle(c, 110);
        } else {
            DrawBoat(cr, c.x, c.y);
            ++boats;
            land.Circle(c, 60);
        }
    }
}

// A hand-drawn map's darker rim, so the edges read as the end of the sheet.
void Vignette(cairo_t* cr, const Plan& p)
{
    for (int side = 0; side < 4; ++side) {
        double x0 = side == 0 ? 0 : side == 1 ? p.w : 0, y0 = side == 2 ? 0 : side == 3 ? p.h : 0;
        double x1 = side == 0 ? 40 : side == 1 ? p.w - 40 : 0, y1 = side == 2 ? 40 : side == 3 ? p.h - 40 : 0;
        // Sides 0 to 3 are left, right, top and bottom, each fading over 40 units. Past its end a
        // gradient keeps its last colour, here fully transparent, so painting the whole map
        // touches just the rim. Two sides overlap in a corner and darken it to about 0.48.
        cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, side < 2 ? x1 : 0, side < 2 ? 0 : y1);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.2, 0.12, 0.05, 0.28);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.2, 0.12, 0.05, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    }
}

// Paints from the bottom layer to the top. The land must follow the sea, whose strokes and wave
// marks spill onto it; bridges must follow both the water and the trail they carry; standing items
// come after all the ground so that they can overlap it.
void DrawMap(cairo_t* cr, const Plan& p)
{
    DrawSea(cr, p);
    DrawSeaDetails(cr, p);
    DrawLand(cr, p);
    for (const Plan::Field& f : p.fields) {
        DrawField(cr, f);
    }
    DrawWater(cr, p);
    DrawTrail(cr, p);
    for (const Plan::Bridge& b : p.bridges) {
        DrawBridge(cr, b);
    }
    if (p.markers.size() >= 2) {
        DrawJetty(cr, p.jetty);
    }
    for (const Item& it : p.items) {
        DrawItem(cr, it);
    }
    Vignette(cr, p);
}

} // namespace

void AddMapPicture(Atlas& atlas, const MapLayout& layout)
{
    // One texel per map unit when it fits in a 2048 x 1024 page, else scaled down to fit.
    double fit = std::min({1.0, 2048.0 / layout.Width(), 1024.0 / layout.Height()});
    int w = std::max(1, int(std::lround(layout.Width() * fit))),
        h = std::max(1, int(std::lround(layout.Height() * fit)));
    // The function keeps its own copy of the layout and so does not depend on the caller's staying
    // alive. It plans in map units and lets one scale convert them to texels; the axes are scaled
    // separately because w and h were rounded separately.
    atlas.Add({"map/picture", w, h, 0.5, 0.5, {0, 0, 0, 0}, [layout](cairo_t* cr, double tw, double th) {
                   Plan plan = MakePlan(layout);
                   PlaceDetails(plan);
                   cairo_scale(cr, tw / layout.Width(), th / layout.Height());
                   DrawMap(cr, plan);
               }});
}

} // namespace artgen
