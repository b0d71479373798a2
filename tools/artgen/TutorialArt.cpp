// The tutorial's pictures: the speech bubble of the tutorial pages (9-sliced, its tail in
// the lower-left corner so it stays whole at every size), the gloved hand of the first
// level's hints (pivot at the fingertip), the cross of the double-tap hint, the arrow that
// stands over a town, the dot and the sixteen heads of the stretchable arrow (turned in
// steps of 22.5 degrees, anticlockwise from pointing right) and the "previous page" icon.
// Arrows, dots and heads are white with an ink rim, to be tinted by the game.

#include "Draw.h"
#include "Families.h"

#include <cmath>
#include <string>

namespace artgen {

namespace {

const Rgb WHITE = Hex(0xFFFFFF);
const Rgb CREAM = Hex(0xFFF6DE);

void Bubble(cairo_t* cr, double w, double h)
{
    // Shadow, then the body and the tail as one outline.
    auto outline = [&](double dx, double dy) {
        cairo_new_path(cr);
        const double x0 = 26 + dx, y0 = 6 + dy, x1 = w - 8 + dx, y1 = h - 12 + dy, r = 24;
        cairo_move_to(cr, x0 + r, y0);
        cairo_line_to(cr, x1 - r, y0);
        cairo_arc(cr, x1 - r, y0 + r, r, -M_PI / 2, 0);
        cairo_line_to(cr, x1, y1 - r);
        cairo_arc(cr, x1 - r, y1 - r, r, 0, M_PI / 2);
        cairo_line_to(cr, x0 + 34, y1);
        // The tail points down and left, towards the speaker.
        cairo_curve_to(cr, x0 + 20, y1 + 2, x0 - 10, y1 + 8, x0 - 22, y1 + 6);
        cairo_curve_to(cr, x0 - 8, y1 - 2, x0, y1 - 14, x0, y1 - 30);
        cairo_line_to(cr, x0, y0 + r);
        cairo_arc(cr, x0 + r, y0 + r, r, M_PI, 3 * M_PI / 2);
        cairo_close_path(cr);
    };
    outline(3, 5);
    SetColor(cr, Hex(0x000000, 0.28));
    cairo_fill(cr);
    outline(0, 0);
    Flat(cr, CREAM, 4);
    // A soft light band along the top edge.
    RoundRect(cr, 40, 14, w - 62, 10, 5);
    SetColor(cr, Hex(0xFFFFFF, 0.6));
    cairo_fill(cr);
}

void Hand(cairo_t* cr)
{
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Shadow of the whole hand.
    cairo_save(cr);
    cairo_translate(cr, 5, 6);
    RoundRect(cr, 30, 8, 24, 70, 12);
    RoundRect(cr, 28, 54, 74, 58, 20);
    SetColor(cr, Hex(0x000000, 0.25));
    cairo_fill(cr);
    cairo_restore(cr);
    // Folded fingers behind the palm.
    for (int i = 0; i < 3; ++i) {
        RoundRect(cr, 54 + i * 15, 50 + i * 2, 18, 30, 9);
        Shade(cr, WHITE, 3);
    }
    // The thumb, then the palm, then the pointing finger.
    RoundRect(cr, 18, 62, 30, 22, 11);
    Shade(cr, WHITE, 3);
    RoundRect(cr, 28, 56, 74, 56, 20);
    Shade(cr, WHITE, 3.5);
    RoundRect(cr, 30, 6, 24, 74, 12);
    Shade(cr, WHITE, 3.5);
    // The glove's stitching and cuff.
    cairo_move_to(cr, 40, 72);
    cairo_line_to(cr, 40, 96);
    cairo_move_to(cr, 62, 80);
    cairo_line_to(cr, 62, 100);
    SetColor(cr, Hex(0x9A8F99));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    RoundRect(cr, 34, 106, 64, 18, 6);
    Shade(cr, Hex(0x3E7BD6), 3);
}

void Cross(cairo_t* cr, double w, double h)
{
    const double cx = w / 2, cy = h / 2, a = w * 0.32;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    auto strokes = [&](double dx, double dy) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - a + dx, cy - a + dy);
        cairo_line_to(cr, cx + a + dx, cy + a + dy);
        cairo_move_to(cr, cx + a + dx, cy - a + dy);
        cairo_line_to(cr, cx - a + dx, cy + a + dy);
    };
    strokes(3, 4);
    SetColor(cr, Hex(0x000000, 0.3));
    cairo_set_line_width(cr, 26);
    cairo_stroke(cr);
    strokes(0, 0);
    SetColor(cr, INK);
    cairo_set_line_width(cr, 26);
    cairo_stroke(cr);
    strokes(0, 0);
    SetColor(cr, Hex(0xE8443A));
    cairo_set_line_width(cr, 17);
    cairo_stroke(cr);
}

void DownArrow(cairo_t* cr, double w, double h)
{
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Polygon(cr, {{w * 0.32, 6},
                 {w * 0.68, 6},
                 {w * 0.68, h * 0.5},
                 {w - 6, h * 0.5},
                 {w * 0.5, h - 6},
                 {6, h * 0.5},
                 {w * 0.32, h * 0.5}});
    Shade(cr, WHITE, 4);
}

void Dot(cairo_t* cr, double w, double h)
{
    Ellipse(cr, w / 2, h / 2, w / 2 - 3, h / 2 - 3);
    Flat(cr, WHITE, 3);
}

void Head(cairo_t* cr, double w, double h, double turn)
{
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_translate(cr, w / 2, h / 2);
    // Cairo's y runs down: a turn anticlockwise on the screen is a negative angle here.
    cairo_rotate(cr, -turn);
    Polygon(cr, {{w * 0.40, 0}, {-w * 0.30, -h * 0.32}, {-w * 0.16, 0}, {-w * 0.30, h * 0.32}});
    Shade(cr, WHITE, 3.5);
}

void Previous(cairo_t* cr)
{
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Polygon(cr, {{50, 12}, {22, 32}, {50, 52}});
    Flat(cr, WHITE, 4);
    RoundRect(cr, 13, 12, 9, 40, 3);
    Flat(cr, WHITE, 4);
}

} // namespace

void AddTutorial(Atlas& atlas)
{
    atlas.Add({"tutorial/bubble", 192, 160, 0.5, 0.5, {56, 60, 40, 40}, [](cairo_t* cr, double w, double h) {
                   Bubble(cr, w, h);
               }});
    atlas.Add({"tutorial/hand", 128, 128, 42.0 / 128, 1.0 - 8.0 / 128, {0, 0, 0, 0}, [](cairo_t* cr, double, double) {
                   Hand(cr);
               }});
    atlas.Add(
        {"tutorial/cross", 96, 96, 0.5, 0.5, {0, 0, 0, 0}, [](cairo_t* cr, double w, double h) { Cross(cr, w, h); }});
    atlas.Add({"tutorial/arrow", 64, 96, 0.5, 0.0, {0, 0, 0, 0}, [](cairo_t* cr, double w, double h) {
                   DownArrow(cr, w, h);
               }});
    atlas.Add({"tutorial/dot", 24, 24, 0.5, 0.5, {0, 0, 0, 0}, [](cairo_t* cr, double w, double h) { Dot(cr, w, h); }});
    for (int i = 0; i < 16; ++i) {
        const double turn = i * M_PI / 8;
        atlas.Add({"tutorial/head/" + std::to_string(i),
                   64,
                   64,
                   0.5,
                   0.5,
                   {0, 0, 0, 0},
                   [turn](cairo_t* cr, double w, double h) { Head(cr, w, h, turn); }});
    }
    atlas.Add({"tutorial/previous", 64, 64, 0.5, 0.5, {0, 0, 0, 0}, [](cairo_t* cr, double, double) { Previous(cr); }});
}

} // namespace artgen
