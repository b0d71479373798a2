#pragma once

#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <utility>

namespace artgen {

// An RGBA colour with components in 0..1, the one colour type of the drawing code.
struct Rgb {
    double r = 0, g = 0, b = 0, a = 1;
};

Rgb Hex(uint32_t rgb, double alpha = 1.0);
Rgb Mix(const Rgb& a, const Rgb& b, double t);
Rgb Lighten(const Rgb& c, double t);
Rgb Darken(const Rgb& c, double t);
Rgb WithAlpha(const Rgb& c, double alpha);

// The dark ink of every outline.
inline const Rgb INK = {0.16, 0.12, 0.16, 1.0};

void SetColor(cairo_t* cr, const Rgb& c);

// Path builders: they add to the current path and never fill or stroke.
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void Polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points);

// Fills the current path with a soft top-light gradient of `base` and strokes it with
// the ink outline of width `line` (no outline when line <= 0). Clears the path.
void Shade(cairo_t* cr, const Rgb& base, double line);
// Plain fill plus outline, for small parts where a gradient is lost.
void Flat(cairo_t* cr, const Rgb& base, double line);
// Strokes the current path with the ink colour. Clears the path.
void Ink(cairo_t* cr, double line);
// A soft translucent ellipse on the ground under an object.
void GroundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.28);
// A white glossy highlight ellipse.
void Gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.35);

// A small seedable random source (xorshift) so that every run draws the same picture.
class Rng {
public:
    explicit Rng(uint32_t seed) : m_state(seed ? seed : 0x9E3779B9u) {}
    uint32_t Next();
    double Uniform(double lo, double hi);

private:
    uint32_t m_state;
};

} // namespace artgen
