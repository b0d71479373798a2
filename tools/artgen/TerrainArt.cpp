// Tileable textures: grass, dirt, sand, water, the water edge, the road (tiles along x), the
// arrow strip of the road-use highlight (white, tiles along x) and the white highlight ring.
// Every scattered detail is drawn at all its wrapped positions so the edges meet.

#include "Factions.h"
#include "Families.h"

#include <cmath>
#include <stdexcept>

namespace artgen {

namespace {

// Paints one terrain texture per call: AddTerrainTile picks a painter by kind and registers it
// with the atlas. The ground painters lay down a base colour, then scatter details whose places
// and shades come from an Rng with a fixed seed. Random values are drawn once, before the copies
// of a detail are made; a draw inside the copying would give the copies different shapes and break
// the seam. Road, arrows and shore repeat along x, the other tiles in both directions.
constexpr int TILE = 256;

// Runs `fn(dx, dy)` for the 3x3 wrapped copies of a detail near the tile's edges.
template <class Fn> void Wrapped(double w, double h, Fn fn)
{
    // A speckle at x 250 with radius 22 overruns a 256 tile by 16; its copy at -6 supplies those
    // 16 pixels on the left. One ring of copies is enough while details stay smaller than the
    // tile. fn runs before this returns, so lambdas may capture locals by reference.
    for (double dy : {-h, 0.0, h}) {
        for (double dx : {-w, 0.0, w}) {
            fn(dx, dy);
        }
    }
}

// The four random values are separate initialisers, which run in written order, so a seed keeps
// its layout. A higher count leaves the earlier speckles in place, while an extra draw inside the
// loop would shift those that follow.
void Speckle(cairo_t* cr, double w, double h, uint32_t seed, int count, const Rgb& a, const Rgb& b, double rmin,
             double rmax)
{
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        double x = rng.Uniform(0, w), y = rng.Uniform(0, h), r = rng.Uniform(rmin, rmax), t = rng.Uniform(0, 1);
        Rgb c = Mix(a, b, t);
        Wrapped(w, h, [&](double dx, double dy) {
            Ellipse(cr, x + dx, y + dy, r, r * 0.7);
            SetColor(cr, c);
            cairo_fill(cr);
        });
    }
}

void Grass(cairo_t* cr)
{
    SetColor(cr, Hex(0x86C75A));
    cairo_paint(cr);
    Speckle(cr, TILE, TILE, 11, 70, Hex(0x7DBD52, 0.6), Hex(0x97D468, 0.6), 8, 22);
    // Blades and flowers have generators of their own, so altering the number of one does not move
    // the other.
    Rng rng(12);
    for (int i = 0; i < 160; ++i) {
        double x = rng.Uniform(0, TILE), y = rng.Uniform(0, TILE), h = rng.Uniform(5, 9), lean = rng.Uniform(-2, 2);
        // Decided here and not in the lambda, so that the nine copies share one colour.
        bool light = rng.Next() % 3 == 0;
        Wrapped(TILE, TILE, [&](double dx, double dy) {
            cairo_move_to(cr, x + dx - 2, y + dy);
            cairo_line_to(cr, x + dx + lean, y + dy - h);
            cairo_line_to(cr, x + dx + 2, y + dy);
            cairo_close_path(cr);
            SetColor(cr, light ? Hex(0xA9DE78) : Hex(0x5FA23E, 0.8));
            cairo_fill(cr);
        });
    }
    Rng flowers(13);
    for (int i = 0; i < 10; ++i) {
        double x = flowers.Uniform(0, TILE), y = flowers.Uniform(0, TILE);
        Wrapped(TILE, TILE, [&](double dx, double dy) {
            Ellipse(cr, x + dx, y + dy, 2.4, 2.4);
            SetColor(cr, i % 2 ? Hex(0xFFF3B0) : Hex(0xFFFFFF, 0.9));
            cairo_fill(cr);
        });
    }
}

void Dirt(cairo_t* cr)
{
    SetColor(cr, Hex(0xB98A5A));
    cairo_paint(cr);
    Speckle(cr, TILE, TILE, 21, 60, Hex(0xA77A4C, 0.6), Hex(0xC99C6C, 0.6), 10, 24);
    Speckle(cr, TILE, TILE, 22, 120, Hex(0x8E6440, 0.8), Hex(0xD8B48A, 0.8), 1.5, 3.5);
}

// Also the backdrop of WaterEdge, so a change here alters the beach as well.
void Sand(cairo_t* cr)
{
    SetColor(cr, Hex(0xEBD498));
    cairo_paint(cr);
    Speckle(cr, TILE, TILE, 31, 50, Hex(0xE0C684, 0.6), Hex(0xF6E3AE, 0.6), 10, 26);
    Speckle(cr, TILE, TILE, 32, 140, Hex(0xC9AE70, 0.7), Hex(0xFFF4CF, 0.7), 0.8, 2);
}

void Waves(cairo_t* cr, double w, double h, uint32_t seed, int count)
{
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        // l is half the length, so a wave may span up to 44 pixels and cross a side of the tile.
        double x = rng.Uniform(0, w), y = rng.Uniform(0, h), l = rng.Uniform(10, 22);
        Wrapped(w, h, [&](double dx, double dy) {
            cairo_move_to(cr, x + dx - l, y + dy);
            cairo_curve_to(cr, x + dx - l / 2, y + dy - 4, x + dx + l / 2, y + dy + 4, x + dx + l, y + dy);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
            cairo_set_line_width(cr, 2.4);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        });
    }
}

void Water(cairo_t* cr)
{
    SetColor(cr, Hex(0x4FA8E0));
    cairo_paint(cr);
    Speckle(cr, TILE, TILE, 41, 40, Hex(0x459CD6, 0.7), Hex(0x62B8EA, 0.7), 14, 30);
    Waves(cr, TILE, TILE, 42, 22);
}

// Sand on top, water below, with a foamy wavy shore; tiles along x.
void WaterEdge(cairo_t* cr)
{
    Sand(cr);
    // One and three full sine periods fit in the tile, so the shore is at 118 on both sides and
    // the edges meet. At x 64 it is 118 + 8 - 4 = 122.
    auto shore = [](double x) { return 118 + 8 * std::sin(x * 2 * M_PI / TILE) + 4 * std::sin(x * 6 * M_PI / TILE); };
    cairo_move_to(cr, 0, TILE);
    for (int x = 0; x <= TILE; x += 4) {
        cairo_line_to(cr, x, shore(x));
    }
    cairo_line_to(cr, TILE, TILE);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 110, 0, TILE);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.49, 0.78, 0.93);
    cairo_pattern_add_color_stop_rgb(g, 0.3, 0.31, 0.66, 0.88);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.27, 0.6, 0.84);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    for (int band = 0; band < 2; ++band) {
        for (int x = 0; x <= TILE; x += 4) {
            // Both foam lines are the shore curve shifted down, by 2 and by 14, and therefore meet
            // at the edges too.
            double y = shore(x) + band * 12 + 2;
            x == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
        }
        cairo_set_source_rgba(cr, 1, 1, 1, band ? 0.4 : 0.85);
        cairo_set_line_width(cr, band ? 2.5 : 4);
        cairo_stroke(cr);
    }
}

// A dirt road running along x: grass-side edges, wheel ruts and pebbles.
void Road(cairo_t* cr, double w, double h)
{
    // Six pixels at the top and bottom stay unpainted apart from the edge lines.
    cairo_rectangle(cr, 0, 6, w, h - 12);
    SetColor(cr, Hex(0xD9B98A));
    cairo_fill(cr);
    Rng rng(51);
    for (int i = 0; i < 40; ++i) {
        // Pebbles keep 14 from top and bottom with a radius of at most 3.5, so copies along x are
        // enough.
        double x = rng.Uniform(0, w), y = rng.Uniform(14, h - 14), r = rng.Uniform(1.5, 3.5);
        bool dark = rng.Next() % 2;
        for (double dx : {-w, 0.0, w}) {
            Ellipse(cr, x + dx, y, r, r * 0.7);
            SetColor(cr, dark ? Hex(0xB89467) : Hex(0xF0D9B0));
            cairo_fill(cr);
        }
    }
    for (double y : {h * 0.35, h * 0.65}) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
        SetColor(cr, Hex(0xC4A275, 0.8));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    // Soft dark edges so the road reads on any ground.
    for (double y : {6.0, h - 6}) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
        SetColor(cr, Hex(0x8A6A44));
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
    }
}

void ArrowStrip(cairo_t* cr, double w, double h)
{
    // Two chevrons per tile, pointing along +x, white with a soft darker rim for contrast.
    for (int i = 0; i < 2; ++i) {
        // The chevrons cover 0.12 to 0.44 and 0.62 to 0.94 of the width. They stay inside the tile
        // and need no copies, and the half-tile spacing carries on across the seam.
        double x = i * w / 2 + w * 0.12;
        cairo_move_to(cr, x, h * 0.15);
        cairo_line_to(cr, x + w * 0.2, h * 0.5);
        cairo_line_to(cr, x, h * 0.85);
        cairo_line_to(cr, x + w * 0.12, h * 0.85);
        cairo_line_to(cr, x + w * 0.32, h * 0.5);
        cairo_line_to(cr, x + w * 0.12, h * 0.15);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 0.75, 0.75, 0.75, 1);
        cairo_set_line_width(cr, 2);
        // Grey goes first: the white fill hides the inner half of the stroke and leaves a rim one
        // pixel wide.
        cairo_stroke_preserve(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
    }
}

// Soft white haze that wraps both ways: round puffs of falling-off alpha, each
// drawn at the nine offsets of the tile so none is cut at an edge. Drifted
// slowly over the level map.
void CloudHaze(cairo_t* cr)
{
    // No base colour is painted here, so the gaps between puffs are left as they were.
    Rng rng(4242);
    for (int i = 0; i < 26; ++i) {
        const double x = rng.Uniform(0.0, TILE);
        const double y = rng.Uniform(0.0, TILE);
        const double r = rng.Uniform(22.0, 58.0);
        const double a = rng.Uniform(0.25, 0.55);
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                const double cx = x + dx * TILE;
                const double cy = y + dy * TILE;
                // The gradient sits at absolute coordinates and has to be built anew for each
                // copy. Alpha reaches 0 at radius r, where the arc ends, so no rim shows.
                cairo_pattern_t* puff = cairo_pattern_create_radial(cx, cy, 0.0, cx, cy, r);
                cairo_pattern_add_color_stop_rgba(puff, 0.0, 1.0, 1.0, 1.0, a);
                cairo_pattern_add_color_stop_rgba(puff, 1.0, 1.0, 1.0, 1.0, 0.0);
                cairo_set_source(cr, puff);
                cairo_arc(cr, cx, cy, r, 0.0, 2.0 * M_PI);
                cairo_fill(cr);
                cairo_pattern_destroy(puff);
            }
        }
    }
}

} // namespace

// Adds one entry per call. Atlas names do not simply follow kind: arrows becomes road/arrows and
// clouds becomes map/haze. The square tiles ignore the size given to the callback and use TILE, so
// their registered size must stay TILE.
void AddTerrainTile(Atlas& atlas, const std::string& kind)
{
    if (kind == "grass") {
        atlas.Add(
            {"terrain/grass", TILE, TILE, 0.5, 0.5, {0, 0, 0, 0}, [](cairo_t* cr, double, double) { Grass(cr); }});
    } else if (kind == "dirt") {
        atlas.Add({"terrain/dirt", TILE, TILE, 0.5, 0.5, {0, 0, 0, 0}, [](cairo_t* cr, double, double) { Dirt(cr); }});
    } else if (kind == "sand") {
        atlas.Add({"terrain/sand", TILE, TILE, 0.5, 0.5, {0, 0, 0, 0}, [](cairo_t* cr, double, double) { Sand(cr); }});
    } else if (kind == "water") {
        atlas.Add(
            {"terrain/water", TILE, TILE, 0.5, 0.5, {0, 0, 0, 0}, [](cairo_t* cr, double, double) { Water(cr); }});
    } else if (kind == "water_edge") {
        atlas.Add({"terrain/water_edge", TILE, TILE, 0.5, 0.5, {0, 0, 0, 0}, [](cairo_t* cr, double, double) {
                       WaterEdge(cr);
                   }});
    } else if (kind == "road") {
        atlas.Add({"road", 256, 64, 0.5, 0.5, {0, 0, 0, 0}, [](cairo_t* cr, double w, double h) { Road(cr, w, h); }});
    } else if (kind == "arrows") {
        atlas.Add({"road/arrows", 128, 32, 0.5, 0.5, {0, 0, 0, 0}, [](cairo_t* cr, double w, double h) {
                       ArrowStrip(cr, w, h);
                   }});
    } else if (kind == "clouds") {
        atlas.Add({"map/haze", TILE, TILE, 0.5, 0.5, {0, 0, 0, 0}, [](cairo_t* cr, double, double) { CloudHaze(cr); }});
    } else {
        // An unknown kind stops with an exception and adds nothing to the atlas.
        throw std::runtime_error("unknown terrain tile '" + kind + "'");
    }
}

} // namespace artgen
