// The level map's marks that stand on the map picture: the level plate (open and locked),
// the trail step, the fog bank and the plaque of the star total. The game writes the
// level number over the plate in white, so the open plate's face is a dark, saturated blue
// inside a gold rim; the step and the fog are white so that the drawing layer can tint them.

#include "Draw.h"
#include "Families.h"

#include <cmath>

namespace artgen {

namespace {

void Plate(cairo_t* cr, double w, double h, bool locked)
{
    double cx = w / 2, cy = h * 0.46, r = w * 0.44;
    GroundShadow(cr, cx, cy + r * 0.92, r * 0.95, r * 0.3, 0.4);
    // The plate's thickness, then its rim and face.
    Ellipse(cr, cx, cy + 5, r, r);
    Flat(cr, locked ? Hex(0x5C5A62) : Hex(0xA8741E), 3.5);
    Rgb rim = locked ? Hex(0x9C9AA2) : Hex(0xF5C542);
    Ellipse(cr, cx, cy, r, r);
    Shade(cr, rim, 3.5);
    // A bevel: light on the upper rim, shadow on the lower.
    cairo_arc(cr, cx, cy, r - 4, M_PI * 1.05, M_PI * 1.75);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    double fr = r * 0.76;
    Ellipse(cr, cx, cy, fr, fr);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - fr * 0.3, cy - fr * 0.4, fr * 0.1, cx, cy, fr);
    Rgb a = locked ? Hex(0x8A8892) : Hex(0x3C78D8), b = locked ? Hex(0x5E5C66) : Hex(0x1E3F8A);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    Ink(cr, 2.5);
    // An inner shadow under the rim's top edge makes the face sit lower than the rim.
    cairo_arc(cr, cx, cy, fr - 3, M_PI * 1.1, M_PI * 1.9);
    cairo_set_source_rgba(cr, 0, 0, 0.1, 0.3);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    if (locked) {
        // Cracks and chips in the stone.
        cairo_move_to(cr, cx - fr * 0.7, cy - fr * 0.1);
        cairo_line_to(cr, cx - fr * 0.35, cy + fr * 0.05);
        cairo_line_to(cr, cx - fr * 0.2, cy + fr * 0.35);
        cairo_move_to(cr, cx - fr * 0.35, cy + fr * 0.05);
        cairo_line_to(cr, cx - fr * 0.1, cy - fr * 0.15);
        cairo_move_to(cr, cx + fr * 0.45, cy - fr * 0.6);
        cairo_line_to(cr, cx + fr * 0.3, cy - fr * 0.3);
        cairo_line_to(cr, cx + fr * 0.5, cy - fr * 0.1);
        SetColor(cr, Hex(0x3A3842, 0.8));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        for (double ang : {0.4, 2.2, 3.9, 5.4}) {
            Ellipse(cr, cx + std::cos(ang) * r * 0.88, cy + std::sin(ang) * r * 0.88, 2.5, 2);
            SetColor(cr, Hex(0x6E6C76));
            cairo_fill(cr);
        }
    } else {
        // Rivets round the gold rim.
        for (int i = 0; i < 8; ++i) {
            double ang = i * M_PI / 4 + M_PI / 8;
            Ellipse(cr, cx + std::cos(ang) * r * 0.88, cy + std::sin(ang) * r * 0.88, 2.2, 2.2);
            SetColor(cr, Hex(0xFFF1B0));
            cairo_fill(cr);
        }
    }
    Gloss(cr, cx - fr * 0.3, cy - fr * 0.55, fr * 0.42, fr * 0.16, locked ? 0.18 : 0.28);
}

void Step(cairo_t* cr, double w, double h)
{
    Ellipse(cr, w / 2 + 1, h / 2 + 3, w / 2 - 3, h / 2 - 6);
    SetColor(cr, Hex(0x000000, 0.25));
    cairo_fill(cr);
    Ellipse(cr, w / 2, h / 2, w / 2 - 4, h / 2 - 5);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 4, 0, h - 4);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.8, 0.8, 0.8);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    Ink(cr, 2.2);
}

// A bank of round puffs, back row first; each puff is lit from the top left and fades out
// at its rim, so where puffs overlap the front one's grey rim shades the one behind.
void Fog(cairo_t* cr, double w, double h)
{
    Rng rng(77);
    auto puff = [&](double x, double y, double r, double squash) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1, squash);
        x = y = 0;
        cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.35, r * 0.05, x, y, r);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(g, 0.6, 0.97, 0.98, 1, 1);
        cairo_pattern_add_color_stop_rgba(g, 0.86, 0.85, 0.88, 0.94, 0.75);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.82, 0.85, 0.92, 0);
        cairo_set_source(cr, g);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        cairo_restore(cr);
    };
    // Back row (the billowing crest) to front row (the flatter foot).
    struct Row {
        int count;
        double y, r, from, to, squash;
    };
    const Row rows[] = {
        {5, 0.45, 0.34, 0.24, 0.76, 1.0}, {6, 0.57, 0.27, 0.14, 0.86, 0.9}, {6, 0.7, 0.24, 0.1, 0.9, 0.7}};
    for (const Row& row : rows) {
        for (int i = 0; i < row.count; ++i) {
            double t = double(i) / (row.count - 1);
            double x = w * (row.from + (row.to - row.from) * t) + rng.Uniform(-10, 10);
            double edge = 1 - 0.3 * std::pow(2 * t - 1, 2);
            double r = h * row.r * edge * rng.Uniform(0.85, 1.15);
            double y = h * row.y + (1 - edge) * h * 0.3 + rng.Uniform(-5, 5);
            puff(x, y, r, row.squash);
        }
    }
}

void StarCount(cairo_t* cr, double w, double h)
{
    RoundRect(cr, 5, 8, w - 10, h - 12, (h - 12) / 2);
    SetColor(cr, Hex(0x000000, 0.25));
    cairo_fill(cr);
    RoundRect(cr, 4, 4, w - 8, h - 12, (h - 12) / 2);
    Shade(cr, Hex(0xF5C542), 3.5);
    RoundRect(cr, 11, 10, w - 22, h - 24, (h - 24) / 2);
    Flat(cr, Hex(0x4A3F5C), 2);
    RoundRect(cr, 20, 13, w - 40, (h - 24) * 0.35, (h - 24) * 0.17);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
    cairo_fill(cr);
}

} // namespace

void AddMapMarks(Atlas& atlas)
{
    atlas.Add({"map/marker", 96, 96, 0.5, 0.54, {0, 0, 0, 0}, [](cairo_t* cr, double w, double h) {
                   Plate(cr, w, h, false);
               }});
    atlas.Add({"map/marker/locked", 96, 96, 0.5, 0.54, {0, 0, 0, 0}, [](cairo_t* cr, double w, double h) {
                   Plate(cr, w, h, true);
               }});
    atlas.Add({"map/step", 24, 24, 0.5, 0.5, {0, 0, 0, 0}, [](cairo_t* cr, double w, double h) { Step(cr, w, h); }});
    atlas.Add({"map/fog", 512, 256, 0.5, 0.5, {0, 0, 0, 0}, [](cairo_t* cr, double w, double h) { Fog(cr, w, h); }});
    atlas.Add({"map/starcount", 160, 64, 0.5, 0.5, {40, 30, 40, 30}, [](cairo_t* cr, double w, double h) {
                   StarCount(cr, w, h);
               }});
}

} // namespace artgen
