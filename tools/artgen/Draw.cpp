/*
 * Colour arithmetic, path building and painting on top of cairo, plus a repeatable random source.
 * A caller builds a path from one or more shapes and then paints it with Shade, Flat or Ink, which
 * all end in StrokeInk and leave the path empty for the next shape. Colours pass by value through
 * the mixing functions and reach cairo only when something is painted.
 */
#include "Draw.h"

#include <algorithm>
#include <cmath>

namespace artgen {

// Reads 0xRRGGBB: in 0xF2C94C the red byte 0xF2 is 242, which gives 242 / 255 = 0.949.
Rgb Hex(uint32_t rgb, double alpha)
{
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

// Blends alpha as well. t is not clamped: 0 gives a, 1 gives b, and values outside that range
// overshoot.
Rgb Mix(const Rgb& a, const Rgb& b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgb Lighten(const Rgb& c, double t)
{
    return Mix(c, {1, 1, 1, c.a}, t);
}

// Moves towards a dark violet instead of black, and keeps the alpha.
Rgb Darken(const Rgb& c, double t)
{
    return Mix(c, {0.1, 0.06, 0.12, c.a}, t);
}

Rgb WithAlpha(const Rgb& c, double alpha)
{
    return {c.r, c.g, c.b, alpha};
}

void SetColor(cairo_t* cr, const Rgb& c)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // A radius over half a side would make the corner arcs overlap; 20 on a 60 x 24 box becomes
    // 12.
    r = std::min({r, w / 2, h / 2});
    // Without a new sub-path cairo would join the first arc to the current point with a line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    // A zero scale cannot be inverted and would put the context into an error state.
    if (rx <= 0 || ry <= 0) {
        return;
    }
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // The path keeps its shape after the restore, while a later stroke gets an even width instead
    // of one stretched by rx and ry.
    cairo_restore(cr);
}

void Polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points)
{
    bool first = true;
    for (const auto& [x, y] : points) {
        if (first) {
            cairo_move_to(cr, x, y);
            first = false;
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
}

static void StrokeInk(cairo_t* cr, double line)
{
    if (line > 0) {
        SetColor(cr, INK);
        cairo_set_line_width(cr, line);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    } else {
        // Even without an outline the path must go, or it would become part of the next shape.
        cairo_new_path(cr);
    }
}

void Shade(cairo_t* cr, const Rgb& base, double line)
{
    double x0, y0, x1, y1;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    // The gradient spans the bounds of the whole path, so shapes painted together share one light,
    // slanted by a quarter of their width.
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x0 + (x1 - x0) * 0.25, y1);
    Rgb top = Lighten(base, 0.35);
    Rgb bottom = Darken(base, 0.22);
    cairo_pattern_add_color_stop_rgba(g, 0.0, top.r, top.g, top.b, base.a);
    cairo_pattern_add_color_stop_rgba(g, 0.45, base.r, base.g, base.b, base.a);
    cairo_pattern_add_color_stop_rgba(g, 1.0, bottom.r, bottom.g, bottom.b, base.a);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    StrokeInk(cr, line);
}

void Flat(cairo_t* cr, const Rgb& base, double line)
{
    SetColor(cr, base);
    cairo_fill_preserve(cr);
    StrokeInk(cr, line);
}

void Ink(cairo_t* cr, double line)
{
    StrokeInk(cr, line);
}

// Scaling a unit circle makes the radial gradient elliptical too. Call it with an empty path,
// since the fill takes in whatever is already there.
void GroundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.0, 0.1, 0.08, 0.15, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.7, 0.1, 0.08, 0.15, alpha * 0.8);
    cairo_pattern_add_color_stop_rgba(g, 1.0, 0.1, 0.08, 0.15, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void Gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha)
{
    Ellipse(cr, cx, cy, rx, ry);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
}

// Zero would map to itself for ever, which is why the constructor replaces a zero seed.
uint32_t Rng::Next()
{
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return m_state;
}

// Dividing by 2^32 keeps the fraction below 1.
double Rng::Uniform(double lo, double hi)
{
    return lo + (hi - lo) * (Next() / 4294967296.0);
}

} // namespace artgen
