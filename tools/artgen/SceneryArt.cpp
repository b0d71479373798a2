// Scenery: the decorations a level scatters over its ground (trees, bushes, rocks, flowers),
// the pieces by the water (reeds, lily pads, a pond) and the ambient life of the rivers (a
// school of fish). They share the terrain's palette (the grass and water tiles' greens and
// blues) and the towns' ink outline, and keep to few, large shapes so that they still read
// as what they are at about 40 px on a phone. Each stands on its pivot, the middle of its
// ground shadow, so that its foot is where the level file places it.

#include "Draw.h"
#include "Families.h"

#include <cmath>
#include <string>

namespace artgen {

namespace {

constexpr double LINE = 3.0;

// The grass tile's greens, darker and lighter, so that foliage sits on the ground's hue.
const Rgb LEAF = Hex(0x4E9A3A);
const Rgb LEAF_DARK = Hex(0x3C7F31);
const Rgb PINE = Hex(0x2F7A4A);
const Rgb BARK = Hex(0x8A5A36);
const Rgb STONE = Hex(0xA8A39A);
const Rgb WATER = Hex(0x4F9FD8);

void Trunk(cairo_t* cr, double cx, double foot, double w, double h)
{
    Polygon(cr, {{cx - w / 2, foot}, {cx - w * 0.35, foot - h}, {cx + w * 0.35, foot - h}, {cx + w / 2, foot}});
    Shade(cr, BARK, LINE);
}

// A round leafy tree: three overlapping crowns on a short trunk.
void RoundTree(cairo_t* cr, double w, double h, int variant)
{
    const double cx = w / 2, foot = h - 22;
    GroundShadow(cr, cx, foot, w * 0.36, 12);
    Trunk(cr, cx, foot, 20, 46);
    const Rgb base = variant == 0 ? LEAF : Mix(LEAF, Hex(0x8DB83C), 0.45);
    const double top = foot - 44;
    struct Blob {
        double x, y, r;
    };
    const Blob blobs[] = {{cx - 22, top - 14, 28}, {cx + 22, top - 16, 28}, {cx, top - 44, 34}};
    // The outline first, all crowns at once, so no inner seams break the silhouette.
    for (const Blob& b : blobs) {
        Ellipse(cr, b.x, b.y, b.r + LINE / 2, b.r + LINE / 2);
    }
    SetColor(cr, INK);
    cairo_fill(cr);
    for (const Blob& b : blobs) {
        Ellipse(cr, b.x, b.y, b.r - LINE / 2, b.r - LINE / 2);
        Shade(cr, base, 0);
    }
    // Darker leaves underneath and a light patch on top give the crown its volume.
    Ellipse(cr, cx, top - 4, 30, 10);
    SetColor(cr, WithAlpha(LEAF_DARK, 0.55));
    cairo_fill(cr);
    Gloss(cr, cx - 10, top - 58, 14, 9, 0.3);
}

// A pine: three stacked triangles, darker than the leafy trees.
void PineTree(cairo_t* cr, double w, double h)
{
    const double cx = w / 2, foot = h - 20;
    GroundShadow(cr, cx, foot, w * 0.34, 11);
    Trunk(cr, cx, foot, 16, 30);
    const double widths[] = {w * 0.86, w * 0.68, w * 0.48};
    double bottom = foot - 22;
    for (int i = 0; i < 3; ++i) {
        const double half = widths[i] / 2;
        const double tall = 52 - i * 4;
        Polygon(cr, {{cx - half, bottom}, {cx, bottom - tall - 10}, {cx + half, bottom}});
        Shade(cr, Lighten(PINE, 0.08 * i), LINE);
        bottom -= tall * 0.62;
    }
}

void Bush(cairo_t* cr, double w, double h)
{
    const double cx = w / 2, foot = h - 14;
    GroundShadow(cr, cx, foot, w * 0.4, 9);
    const double blobs[][3] = {{cx - 18, foot - 18, 18}, {cx + 18, foot - 18, 18}, {cx, foot - 30, 22}};
    for (const auto& b : blobs) {
        Ellipse(cr, b[0], b[1], b[2] + LINE / 2, b[2] * 0.9 + LINE / 2);
    }
    SetColor(cr, INK);
    cairo_fill(cr);
    for (const auto& b : blobs) {
        Ellipse(cr, b[0], b[1], b[2] - LINE / 2, b[2] * 0.9 - LINE / 2);
        Shade(cr, Mix(LEAF, LEAF_DARK, 0.4), 0);
    }
    // A few berries: a red cue that tells a bush from a tree crown at a glance.
    const double berries[][2] = {{cx - 16, foot - 22}, {cx + 10, foot - 34}, {cx + 22, foot - 16}};
    for (const auto& b : berries) {
        Ellipse(cr, b[0], b[1], 3.5, 3.5);
        SetColor(cr, Hex(0xD9483B));
        cairo_fill(cr);
    }
}

void Stone(cairo_t* cr, double cx, double foot, double rx, double ry, const Rgb& colour)
{
    cairo_move_to(cr, cx - rx, foot);
    cairo_curve_to(cr, cx - rx, foot - ry * 1.3, cx - rx * 0.3, foot - ry * 2.0, cx + rx * 0.15, foot - ry * 1.9);
    cairo_curve_to(cr, cx + rx * 0.8, foot - ry * 1.8, cx + rx, foot - ry * 0.9, cx + rx, foot);
    cairo_close_path(cr);
    Shade(cr, colour, LINE);
    // The lit face.
    cairo_move_to(cr, cx - rx * 0.55, foot - ry * 1.1);
    cairo_curve_to(cr, cx - rx * 0.4, foot - ry * 1.6, cx, foot - ry * 1.75, cx + rx * 0.2, foot - ry * 1.6);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void Rock(cairo_t* cr, double w, double h, bool pair)
{
    const double foot = h - 12;
    GroundShadow(cr, w / 2, foot, w * 0.42, 8);
    if (pair) {
        Stone(cr, w * 0.66, foot, w * 0.2, 14, Darken(STONE, 0.12));
        Stone(cr, w * 0.38, foot, w * 0.26, 19, STONE);
    } else {
        Stone(cr, w / 2, foot, w * 0.36, 20, STONE);
        // A tuft of grass at its foot ties the stone to the ground.
        for (double x : {w * 0.16, w * 0.22}) {
            Polygon(cr, {{x - 3, foot + 1}, {x, foot - 10}, {x + 3, foot + 1}});
            SetColor(cr, LEAF_DARK);
            cairo_fill(cr);
        }
    }
}

void Flowers(cairo_t* cr, double w, double h, int variant)
{
    Rng rng(variant == 0 ? 71 : 72);
    const Rgb petals = variant == 0 ? Hex(0xFFF4B8) : Hex(0xF2A0C8);
    // A soft darker patch of grass under the flowers, so the patch reads as one piece.
    Ellipse(cr, w / 2, h * 0.62, w * 0.42, h * 0.26);
    SetColor(cr, WithAlpha(LEAF_DARK, 0.35));
    cairo_fill(cr);
    // Few large blossoms rather than many small ones: at phone size a patch of
    // small ones blurs into a speck.
    for (int i = 0; i < 5; ++i) {
        const double x = rng.Uniform(w * 0.2, w * 0.8), y = rng.Uniform(h * 0.32, h * 0.72);
        cairo_move_to(cr, x, y + 11);
        cairo_line_to(cr, x, y);
        SetColor(cr, LEAF_DARK);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        for (int p = 0; p < 5; ++p) {
            const double a = p * 2 * M_PI / 5;
            Ellipse(cr, x + std::cos(a) * 6.5, y + std::sin(a) * 6.5, 5.5, 5.5);
        }
        Flat(cr, petals, 1.8);
        Ellipse(cr, x, y, 3.8, 3.8);
        SetColor(cr, Hex(0xF0A020));
        cairo_fill(cr);
    }
}

void Reeds(cairo_t* cr, double w, double h)
{
    const double foot = h - 10;
    Ellipse(cr, w / 2, foot, w * 0.4, 7);
    SetColor(cr, WithAlpha(Hex(0x2F6F9F), 0.35));
    cairo_fill(cr);
    const double stalks[][2] = {{-20, 46}, {-10, 62}, {0, 54}, {10, 66}, {20, 48}, {27, 38}};
    for (const auto& s : stalks) {
        const double x = w / 2 + s[0];
        cairo_move_to(cr, x, foot);
        cairo_curve_to(cr, x + 2, foot - s[1] * 0.5, x - 2, foot - s[1] * 0.8, x + 3, foot - s[1]);
        SetColor(cr, INK);
        cairo_set_line_width(cr, 5);
        cairo_stroke_preserve(cr);
        SetColor(cr, Hex(0x6FA845));
        cairo_set_line_width(cr, 2.6);
        cairo_stroke(cr);
    }
    // Brown cattail heads on the tallest stalks.
    for (const auto& s : stalks) {
        if (s[1] < 50) {
            continue;
        }
        RoundRect(cr, w / 2 + s[0] - 1, foot - s[1] - 2, 8, 16, 4);
        Flat(cr, Hex(0x7A4B2A), 1.5);
    }
}

void LilyPads(cairo_t* cr, double w, double h)
{
    const double pads[][3] = {{w * 0.32, h * 0.58, 17}, {w * 0.66, h * 0.46, 14}, {w * 0.62, h * 0.76, 11}};
    for (const auto& p : pads) {
        // A pad with its notch.
        cairo_move_to(cr, p[0], p[1]);
        cairo_arc(cr, p[0], p[1], p[2], 0.35, 2 * M_PI - 0.05);
        cairo_close_path(cr);
        Shade(cr, Hex(0x5DAA3E), 2.2);
    }
    Ellipse(cr, w * 0.32, h * 0.5, 6, 5);
    Flat(cr, Hex(0xFFFFFF), 1.5);
    Ellipse(cr, w * 0.32, h * 0.5, 2.4, 2.4);
    SetColor(cr, Hex(0xF5C842));
    cairo_fill(cr);
}

void Pond(cairo_t* cr, double w, double h)
{
    const double cx = w / 2, cy = h / 2;
    // Sandy rim, then the water with the water tile's blue and a light ripple.
    Ellipse(cr, cx, cy, w * 0.47, h * 0.44);
    Flat(cr, Hex(0xD9C48E), 0);
    Ellipse(cr, cx, cy, w * 0.4, h * 0.34);
    cairo_pattern_t* water = cairo_pattern_create_linear(0, cy - h * 0.34, 0, cy + h * 0.34);
    cairo_pattern_add_color_stop_rgb(water, 0, 0.30, 0.58, 0.84);
    cairo_pattern_add_color_stop_rgb(water, 1, 0.42, 0.74, 0.94);
    cairo_set_source(cr, water);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(water);
    SetColor(cr, WithAlpha(INK, 0.6));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    for (double dy : {-8.0, 8.0}) {
        cairo_move_to(cr, cx - 24, cy + dy);
        cairo_curve_to(cr, cx - 10, cy + dy - 5, cx + 10, cy + dy + 5, cx + 24, cy + dy);
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    Ellipse(cr, cx + w * 0.26, cy + h * 0.1, 7, 5);
    Shade(cr, Hex(0x5DAA3E), 1.5);
}

// A school of fish seen through the water: darker fish shapes and a ripple ring.
void Fish(cairo_t* cr, double w, double h)
{
    Ellipse(cr, w / 2, h / 2, w * 0.44, h * 0.36);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    const double fish[][3] = {
        {w * 0.34, h * 0.42, 0.2}, {w * 0.56, h * 0.36, -0.1}, {w * 0.48, h * 0.62, 0.1}, {w * 0.7, h * 0.56, 0.0}};
    for (const auto& f : fish) {
        cairo_save(cr);
        cairo_translate(cr, f[0], f[1]);
        cairo_rotate(cr, f[2]);
        Ellipse(cr, 0, 0, 10, 4.5);
        Polygon(cr, {{8, 0}, {15, -5}, {15, 5}});
        SetColor(cr, Mix(WATER, INK, 0.55));
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

} // namespace

void AddScenery(Atlas& atlas)
{
    // The pivot lies at the foot (the middle of the ground shadow): pieces stand where the
    // level file puts them. Flat pieces (flowers, water) are centred.
    auto foot = [](int h, double fromBottom) { return fromBottom / h; };
    atlas.Add({"scenery/tree/round", 128, 176, 0.5, foot(176, 22), {0, 0, 0, 0}, [](cairo_t* cr, double w, double h) {
                   RoundTree(cr, w, h, 0);
               }});
    atlas.Add({"scenery/tree/light", 128, 176, 0.5, foot(176, 22), {0, 0, 0, 0}, [](cairo_t* cr, double w, double h) {
                   RoundTree(cr, w, h, 1);
               }});
    atlas.Add({"scenery/tree/pine", 112, 176, 0.5, foot(176, 20), {0, 0, 0, 0}, PineTree});
    atlas.Add({"scenery/bush", 104, 80, 0.5, foot(80, 14), {0, 0, 0, 0}, Bush});
    atlas.Add({"scenery/rock", 88, 64, 0.5, foot(64, 12), {0, 0, 0, 0}, [](cairo_t* cr, double w, double h) {
                   Rock(cr, w, h, false);
               }});
    atlas.Add({"scenery/rocks", 104, 64, 0.5, foot(64, 12), {0, 0, 0, 0}, [](cairo_t* cr, double w, double h) {
                   Rock(cr, w, h, true);
               }});
    atlas.Add({"scenery/flowers/yellow", 112, 72, 0.5, 0.4, {0, 0, 0, 0}, [](cairo_t* cr, double w, double h) {
                   Flowers(cr, w, h, 0);
               }});
    atlas.Add({"scenery/flowers/pink", 112, 72, 0.5, 0.4, {0, 0, 0, 0}, [](cairo_t* cr, double w, double h) {
                   Flowers(cr, w, h, 1);
               }});
    atlas.Add({"scenery/reeds", 88, 88, 0.5, foot(88, 10), {0, 0, 0, 0}, Reeds});
    atlas.Add({"scenery/lilies", 96, 72, 0.5, 0.5, {0, 0, 0, 0}, LilyPads});
    atlas.Add({"scenery/pond", 176, 112, 0.5, 0.5, {0, 0, 0, 0}, Pond});
    atlas.Add({"scenery/fish", 96, 64, 0.5, 0.5, {0, 0, 0, 0}, Fish});
}

} // namespace artgen
