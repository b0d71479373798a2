// The versus card's pieces: a parchment panel (9-sliced: its edges are straight and its
// middle plain, so it stretches to any card) and the "VS" emblem, whose letters are drawn
// as strokes, not from a font.

#include "Draw.h"
#include "Families.h"

#include <cmath>

namespace artgen {

namespace {

// Paints the versus card and its badge as layers of plain cairo paths, from the shadow at the
// bottom to the highlights on top. AddVersus registers both pieces with callbacks that receive the
// sprite's size. Card measures everything from the edges, while Badge centres its star on the size
// but takes the letters from Letters at fixed coordinates for a 256 box. Burst and Letters only
// build a path, and the caller fills or strokes it before asking for the next.
void Card(cairo_t* cr, double w, double h)
{
    RoundRect(cr, 8, 12, w - 14, h - 16, 22);
    SetColor(cr, Hex(0x000000, 0.3));
    cairo_fill(cr);
    RoundRect(cr, 5, 5, w - 12, h - 14, 22);
    Flat(cr, Hex(0xF6E7C4), 0);
    // A darker, aged rim fading inwards.
    for (int i = 0; i < 4; ++i) {
        // Strokes 8 wide at steps of 4 overlap, so two layers lie between 5 and 17 units from the
        // left edge and one from there to 21, where the tint ends.
        RoundRect(cr, 5 + i * 4, 5 + i * 4, w - 12 - i * 8, h - 14 - i * 8, 22 - i * 3);
        SetColor(cr, Hex(0xB8864A, 0.14));
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
    }
    RoundRect(cr, 5, 5, w - 12, h - 14, 22);
    Ink(cr, 4);
    // The double ruled border.
    RoundRect(cr, 20, 20, w - 42, h - 44, 12);
    SetColor(cr, Hex(0x8A5A34));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    RoundRect(cr, 27, 27, w - 56, h - 58, 8);
    SetColor(cr, Hex(0x8A5A34, 0.6));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Gold studs in the corners.
    for (double x : {20.0, w - 22}) {
        for (double y : {20.0, h - 24}) {
            Polygon(cr, {{x, y - 9}, {x + 9, y}, {x, y + 9}, {x - 9, y}});
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            Shade(cr, Hex(0xF5C542), 2.5);
        }
    }
}

// Leaves a closed star of 2 * spikes points as the current path, outer and inner radius in turn.
// With 14 spikes the points are about 12.9 degrees apart.
void Burst(cairo_t* cr, double cx, double cy, double outer, double inner, int spikes, double turn)
{
    for (int i = 0; i < spikes * 2; ++i) {
        double a = turn + i * M_PI / spikes, r = i % 2 == 0 ? outer : inner;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

// The offset is added to the coordinates, so the shadow needs no change to the matrix. Both
// letters are open lines, and their thickness comes from the caller's stroke.
void Letters(cairo_t* cr, double dx, double dy)
{
    cairo_new_path(cr);
    cairo_move_to(cr, 54 + dx, 82 + dy);
    cairo_line_to(cr, 88 + dx, 176 + dy);
    cairo_line_to(cr, 122 + dx, 82 + dy);
    cairo_move_to(cr, 204 + dx, 96 + dy);
    cairo_curve_to(cr, 192 + dx, 74 + dy, 146 + dx, 74 + dy, 147 + dx, 104 + dy);
    cairo_curve_to(cr, 148 + dx, 132 + dy, 204 + dx, 122 + dy, 204 + dx, 154 + dy);
    cairo_curve_to(cr, 204 + dx, 186 + dy, 156 + dx, 188 + dy, 140 + dx, 164 + dy);
}

void Badge(cairo_t* cr, double w, double h)
{
    double cx = w / 2, cy = h / 2;
    Burst(cr, cx + 4, cy + 6, 122, 92, 14, 0.1);
    SetColor(cr, Hex(0x000000, 0.3));
    cairo_fill(cr);
    Burst(cr, cx, cy, 122, 92, 14, 0.1);
    cairo_pattern_t* red = cairo_pattern_create_radial(cx, cy - 30, 10, cx, cy, 122);
    cairo_pattern_add_color_stop_rgb(red, 0, 1.0, 0.45, 0.2);
    cairo_pattern_add_color_stop_rgb(red, 1, 0.78, 0.16, 0.14);
    cairo_set_source(cr, red);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(red);
    Ink(cr, 5);
    // Turned by one point step, so the yellow tips lie over the notches of the red star.
    Burst(cr, cx, cy, 96, 74, 14, 0.1 + M_PI / 14);
    Shade(cr, Hex(0xFFC93C), 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const double stroke = 30, rim = 9;
    // Shadow, ink rim, gold face, then a gloss line along the upper parts.
    Letters(cr, 5, 7);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    // 48 wide under a 30 wide face leaves 9 of rim on each side. Each layer paints both letters
    // before the next starts; otherwise the rim of the S, reaching left to about x = 123, would
    // cut into the gold of the V.
    cairo_set_line_width(cr, stroke + 2 * rim);
    cairo_stroke(cr);
    Letters(cr, 0, 0);
    SetColor(cr, INK);
    cairo_set_line_width(cr, stroke + 2 * rim);
    cairo_stroke(cr);
    Letters(cr, 0, 0);
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, 70, 0, 190);
    cairo_pattern_add_color_stop_rgb(gold, 0, 1.0, 0.96, 0.7);
    cairo_pattern_add_color_stop_rgb(gold, 0.45, 1.0, 0.78, 0.25);
    cairo_pattern_add_color_stop_rgb(gold, 1, 0.93, 0.45, 0.1);
    cairo_set_source(cr, gold);
    cairo_set_line_width(cr, stroke);
    cairo_stroke(cr);
    cairo_pattern_destroy(gold);
    cairo_move_to(cr, 58, 88);
    cairo_line_to(cr, 70, 122);
    cairo_move_to(cr, 188, 88);
    cairo_curve_to(cr, 176, 80, 160, 84, 158, 96);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
}

} // namespace

// Borders of 64 on a 192 card leave a plain 64 in the middle to stretch. Corners and studs have to
// stay within the outer 64.
void AddVersus(Atlas& atlas)
{
    atlas.Add(
        {"vs/card", 192, 192, 0.5, 0.5, {64, 64, 64, 64}, [](cairo_t* cr, double w, double h) { Card(cr, w, h); }});
    atlas.Add({"vs/badge", 256, 256, 0.5, 0.5, {0, 0, 0, 0}, [](cairo_t* cr, double w, double h) { Badge(cr, w, h); }});
}

} // namespace artgen
