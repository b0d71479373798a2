// The title picture: a sunny valley, a road winding to a castle, the four factions' flags
// and the name "Roadsiege" in DejaVu Sans Bold.

#include "Factions.h"
#include "Families.h"
#include "UnitArt.h"

#include <array>
#include <cmath>

namespace artgen {

namespace {

// Paints one 1024 by 576 picture from back to front: sky, sun, clouds, far and near hill, road,
// castle, marching soldiers, flags and lettering, with later layers covering earlier ones.
// AddSplash registers it and Splash does the composing, with Hill and Title as helpers. Places are
// largely fractions of the width and height while sizes are in pixels, so another canvas size
// would move things without scaling them.
void Hill(cairo_t* cr, double w, double baseY, double amp, double phase, const Rgb& c)
{
    cairo_move_to(cr, 0, baseY);
    for (int x = 0; x <= int(w); x += 8) {
        // The crest stays between 0.1 amp below baseY and 1.3 amp above it; for the far hill, with
        // baseY 357 and amp 80, that is y 365 to 253. Steps of 8 land exactly on a width of 1024.
        cairo_line_to(cr, x, baseY - amp * (0.6 + 0.4 * std::sin(x * 0.006 + phase)) - amp * 0.3 * std::sin(x * 0.015));
    }
    // Closing far below the canvas keeps the bottom outline out of sight.
    cairo_line_to(cr, w, 1e4);
    cairo_line_to(cr, 0, 1e4);
    cairo_close_path(cr);
    Shade(cr, c, 4);
}

void Title(cairo_t* cr, double cx, double cy, double size)
{
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    const char* text = "Roadsiege";
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text, &ext);
    // Subtracting the bearings centres the visible ink on cx, cy; the text origin itself sits on
    // the baseline.
    double x = cx - ext.width / 2 - ext.x_bearing, y = cy - ext.height / 2 - ext.y_bearing;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Drop shadow, thick ink rim, gradient face, gloss.
    cairo_move_to(cr, x + 6, y + 8);
    cairo_text_path(cr, text);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_set_line_width(cr, size * 0.16);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text);
    SetColor(cr, INK);
    // At size 120 the stroke is 19.2 wide, half of it outside the letters. The gradient fill then
    // covers the inner half and leaves a rim of 9.6.
    cairo_set_line_width(cr, size * 0.16);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - size * 0.5, 0, cy + size * 0.4);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.93, 0.55);
    cairo_pattern_add_color_stop_rgb(g, 0.5, 1.0, 0.72, 0.2);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.93, 0.45, 0.1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void Splash(cairo_t* cr, double w, double h)
{
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.42, 0.74, 0.96);
    cairo_pattern_add_color_stop_rgb(sky, 0.6, 0.74, 0.9, 1.0);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    // Sun and clouds.
    Ellipse(cr, w * 0.85, h * 0.2, 60, 60);
    Shade(cr, Hex(0xFFE36B), 0);
    const double clouds[][3] = {{0.15, 0.16, 1.0}, {0.55, 0.1, 0.8}, {0.72, 0.3, 0.6}};
    for (const auto& c : clouds) {
        double x = w * c[0], y = h * c[1], s = c[2];
        // Naming the type of the first puff gives the list its element type; bare braces alone
        // could not be deduced.
        for (const auto& p : {std::array<double, 3>{0, 0, 40}, {40, 8, 30}, {-38, 10, 28}, {10, 18, 34}}) {
            Ellipse(cr, x + p[0] * s, y + p[1] * s, p[2] * s * 1.3, p[2] * s);
            Flat(cr, Hex(0xFFFFFF), 0);
        }
    }
    Hill(cr, w, h * 0.62, 80, 0.5, Hex(0x9BD672));
    Hill(cr, w, h * 0.78, 50, 2.2, Hex(0x7CC454));
    // A winding road from the front to the castle on the hill.
    cairo_move_to(cr, w * 0.42, h + 10);
    cairo_curve_to(cr, w * 0.2, h * 0.85, w * 0.75, h * 0.72, w * 0.62, h * 0.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, Hex(0x8A6A44));
    cairo_set_line_width(cr, 46);
    // The path is kept and stroked again at 38, leaving a dark rim of 4 on both sides.
    cairo_stroke_preserve(cr);
    SetColor(cr, Hex(0xE3C795));
    cairo_set_line_width(cr, 38);
    cairo_stroke(cr);
    // Castle silhouette with the player's flags.
    double cx = w * 0.62, by = h * 0.5;
    for (double dx : {-70.0, 70.0}) {
        RoundRect(cr, cx + dx - 20, by - 110, 40, 110, 4);
        Shade(cr, Hex(0xEDE2CB), 4);
        Polygon(cr, {{cx + dx - 28, by - 108}, {cx + dx, by - 160}, {cx + dx + 28, by - 108}});
        Shade(cr, Style(Faction::Nyan).main, 4);
        DrawFlag(cr, Faction::Nyan, cx + dx, by - 158, 44, dx * 0.05);
    }
    RoundRect(cr, cx - 52, by - 70, 104, 72, 4);
    Shade(cr, Hex(0xE3D6BC), 4);
    for (int i = 0; i < 5; ++i) {
        RoundRect(cr, cx - 50 + i * 22, by - 82, 14, 14, 2);
        Shade(cr, Hex(0xEDE2CB), 3);
    }
    RoundRect(cr, cx - 14, by - 36, 28, 38, 12);
    Shade(cr, Hex(0xA8743F), 3);
    // Soldiers of the four factions marching in.
    const Faction marchers[] = {Faction::Nyan, Faction::Zombies, Faction::Toasters, Faction::Frog};
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        double x = w * (0.08 + i * 0.075), y = h * 0.93 - i * 4;
        cairo_translate(cr, x, y);
        cairo_scale(cr, 2.0, 2.0);
        // Sprite point 32, 58 lands on x, y. This shift follows the scale and so counts double, 64
        // by 116 pixels.
        cairo_translate(cr, -32, -58);
        DrawSoldier(cr, marchers[i], i % 2 == 0, 2, i * 1.3, -1);
        cairo_restore(cr);
    }
    for (int i = 0; i < 4; ++i) {
        DrawFlag(cr, marchers[i], w * (0.74 + i * 0.06), h * 0.98, 70, i * 0.9);
    }
    Title(cr, w * 0.4, h * 0.17, 120);
}

} // namespace

void AddSplash(Atlas& atlas)
{
    atlas.Add({"splash", 1024, 576, 0.5, 0.5, {0, 0, 0, 0}, [](cairo_t* cr, double w, double h) { Splash(cr, w, h); }});
}

} // namespace artgen
