// Special sites: bridges (built, destroyed) and narrow-passage rocks in the eight road
// directions, and the tornado's animation frames. A direction sprite is drawn along the
// east axis and turned, so all eight share one design.

#include "Factions.h"
#include "Families.h"

#include <cmath>
#include <string>

namespace artgen {

namespace {

// Registers bridge, rock and whirlwind sprites with the atlas, handing over a name, size, pivot
// and painting callback for each. Bridge and PassageRocks call TurnTo first, which moves the
// origin to the sprite's centre and turns the axes, then draw in local coordinates with x along
// the road and y across it. The index d picks both the name in DIRS and the turn, so the two must
// keep the same clockwise order from north. Tornado is not turned; its frame number sets the phase
// of its motion.
constexpr double LINE = 3.0;
const char* DIRS[8] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};

// Turns the context so that +x runs along direction `dir` (0 = N, clockwise) on screen.
void TurnTo(cairo_t* cr, double cx, double cy, int dir)
{
    // The shift has to come first so that the rotation turns about the sprite's centre. Cairo's y
    // axis points down, which makes positive angles clockwise: dir 0 gives -90 degrees and +x
    // points up, dir 2 gives 0, dir 3 gives 45 and points down right.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, dir * M_PI / 4 - M_PI / 2);
}

void River(cairo_t* cr, double len, double width)
{
    // A short river stretch across the road, fading out at both ends.
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, -len / 2, 0, len / 2);
    // Just the alpha of these stops matters, since the pattern serves as a mask. With len 150 the
    // river is opaque from y -37.5 to 37.5 and thins to nothing at -75 and 75.
    cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(fade, 0.25, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(fade, 0.75, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
    // Banks, water and waves are collected in a group so that the fade acts once on the finished
    // picture; masking them one by one would let the sand show through the thinning water.
    cairo_push_group(cr);
    cairo_rectangle(cr, -width / 2 - 6, -len / 2, width + 12, len);
    SetColor(cr, Hex(0xD9C48E));
    cairo_fill(cr);
    cairo_rectangle(cr, -width / 2, -len / 2, width, len);
    cairo_pattern_t* water = cairo_pattern_create_linear(-width / 2, 0, width / 2, 0);
    cairo_pattern_add_color_stop_rgb(water, 0, 0.30, 0.62, 0.86);
    cairo_pattern_add_color_stop_rgb(water, 0.5, 0.42, 0.76, 0.95);
    cairo_pattern_add_color_stop_rgb(water, 1, 0.30, 0.62, 0.86);
    cairo_set_source(cr, water);
    cairo_fill(cr);
    cairo_pattern_destroy(water);
    for (double y = -len / 2 + 12; y < len / 2 - 8; y += 22) {
        cairo_move_to(cr, -width / 4, y);
        cairo_curve_to(cr, -width / 8, y - 4, width / 8, y + 4, width / 4, y);
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_pop_group_to_source(cr);
    cairo_mask(cr, fade);
    cairo_pattern_destroy(fade);
}

void Bridge(cairo_t* cr, int dir, bool built)
{
    cairo_save(cr);
    TurnTo(cr, 96, 96, dir);
    River(cr, 150, 70);
    const Rgb plank = Hex(0xC08A52);
    const Rgb stone = Hex(0xB9B2A6);
    // Abutments on both banks.
    for (int side : {-1, 1}) {
        // The factor side mirrors a shape across the river. Abutments cover x 38 to 66 and the
        // mirror of that, just clear of the water, which ends at 35.
        RoundRect(cr, side * 52 - 14, -30, 28, 60, 6);
        Shade(cr, stone, LINE);
    }
    if (built) {
        RoundRect(cr, -62, -22, 124, 44, 5);
        Shade(cr, plank, LINE);
        for (double x = -50; x <= 50; x += 12.5) {
            cairo_move_to(cr, x, -20);
            cairo_line_to(cr, x, 20);
        }
        SetColor(cr, Darken(plank, 0.35));
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        for (int side : {-1, 1}) {
            RoundRect(cr, -62, side * 22 - 4, 124, 8, 4);
            Shade(cr, Hex(0x9A6A3A), LINE * 0.8);
            for (double x = -54; x <= 54; x += 27) {
                Ellipse(cr, x, side * 22, 5, 5);
                Shade(cr, Hex(0x8A5A2E), LINE * 0.7);
            }
        }
    } else {
        // Broken ends and posts sticking out of the water.
        for (int side : {-1, 1}) {
            cairo_move_to(cr, side * 62, -22);
            cairo_line_to(cr, side * 30, -22);
            cairo_line_to(cr, side * 22, -10);
            cairo_line_to(cr, side * 32, 0);
            cairo_line_to(cr, side * 20, 12);
            cairo_line_to(cr, side * 28, 22);
            cairo_line_to(cr, side * 62, 22);
            cairo_close_path(cr);
            Shade(cr, Darken(plank, 0.15), LINE);
        }
        for (double y : {-14.0, 14.0}) {
            Ellipse(cr, 0, y, 5, 5);
            Shade(cr, Hex(0x6E4A2A), LINE * 0.8);
        }
        cairo_save(cr);
        cairo_rotate(cr, 0.5);
        RoundRect(cr, -10, -3, 22, 7, 2);
        Shade(cr, Darken(plank, 0.2), LINE * 0.7);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

void PassageRocks(cairo_t* cr, int dir)
{
    cairo_save(cr);
    TurnTo(cr, 64, 64, dir);
    // Entries hold centre x, centre y, half width and height scale. Their order is the painting
    // order, so the two small rocks at the end lie in front.
    const double rocks[][4] = {
        {-36, 4, 22, 16}, {34, 6, 20, 14}, {-4, -2, 30, 22}, {-22, 14, 16, 10}, {18, 14, 16, 10}};
    for (const auto& r : rocks) {
        // Shadows get a pass of their own; drawn together with the rocks they would fall on
        // neighbours already painted.
        GroundShadow(cr, r[0], r[1] + r[3] * 0.5, r[2] * 1.1, r[3] * 0.6, 0.25);
    }
    int i = 0;
    for (const auto& r : rocks) {
        double x = r[0], y = r[1], w = r[2], h = r[3];
        cairo_move_to(cr, x - w, y + h * 0.4);
        cairo_curve_to(cr, x - w, y - h * 0.6, x - w * 0.3, y - h, x + w * 0.2, y - h * 0.9);
        cairo_curve_to(cr, x + w * 0.8, y - h * 0.8, x + w, y - h * 0.1, x + w, y + h * 0.4);
        cairo_curve_to(cr, x + w * 0.4, y + h * 0.75, x - w * 0.4, y + h * 0.75, x - w, y + h * 0.4);
        cairo_close_path(cr);
        Shade(cr, i % 2 ? Hex(0xA39A8C) : Hex(0x978E86), LINE);
        Gloss(cr, x - w * 0.3, y - h * 0.45, w * 0.3, h * 0.18, 0.3);
        ++i;
    }
    // A tuft of grass and moss.
    for (double x : {-14.0, 22.0}) {
        Ellipse(cr, x, -12, 6, 3);
        Flat(cr, Hex(0x7DBF52), LINE * 0.6);
    }
    cairo_restore(cr);
}

void Tornado(cairo_t* cr, int frame, int frames)
{
    // A frame numbered `frames` would equal frame 0, so the sequence closes without a jump; six
    // frames are 60 degrees apart.
    double phase = frame * 2 * M_PI / frames;
    GroundShadow(cr, 64, 150, 34, 9, 0.35);
    // Stacked rings, swaying with the phase, wider towards the top.
    const int rings = 9;
    for (int i = 0; i < rings; ++i) {
        // t runs from 0 at the ground to 1 at the top, taking y from 146 to 26 and the half width
        // from 8 to 44. The 3.2 t in the sway is close to half a turn, so the top leans nearly
        // opposite to the foot.
        double t = double(i) / (rings - 1);
        double y = 146 - t * 120;
        double rx = 8 + t * t * 32 + t * 4;
        double sway = std::sin(phase + t * 3.2) * (3 + t * 8);
        Ellipse(cr, 64 + sway, y, rx, 6 + t * 7);
        Shade(cr, Mix(Hex(0xBFC6D6), Hex(0x8E97AC), t * 0.6), LINE * 0.9);
        cairo_move_to(cr, 64 + sway - rx * 0.7, y + 2);
        cairo_curve_to(cr, 64 + sway - rx * 0.2, y + 5, 64 + sway + rx * 0.3, y + 5, 64 + sway + rx * 0.75, y);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // Debris circling.
    for (int k = 0; k < 5; ++k) {
        double a = phase + k * 2 * M_PI / 5;
        double y = 120 - k * 18, r = 22 + k * 7;
        double x = 64 + std::cos(a) * r;
        double yy = y + std::sin(a) * 4;
        cairo_save(cr);
        cairo_translate(cr, x, yy);
        cairo_rotate(cr, a * 2);
        RoundRect(cr, -4, -2.5, 8, 5, 1.5);
        // The path survives the restore, because cairo does not save it with the state, so the
        // turned piece is still there to be painted.
        cairo_restore(cr);
        Flat(cr, k % 2 ? Hex(0x8A5A2E) : Hex(0x6FAE48), 1.6);
    }
}

} // namespace

void AddSites(Atlas& atlas)
{
    // d is captured by value, so a callback that runs later still has its own direction. Pivot
    // 0.5, 0.5 matches the centre 96, 96 that Bridge turns about.
    for (int d = 0; d < 8; ++d) {
        atlas.Add({std::string("bridge/built/") + DIRS[d],
                   192,
                   192,
                   0.5,
                   0.5,
                   {0, 0, 0, 0},
                   [d](cairo_t* cr, double, double) { Bridge(cr, d, true); }});
    }
    for (int d = 0; d < 8; ++d) {
        atlas.Add({std::string("bridge/destroyed/") + DIRS[d],
                   192,
                   192,
                   0.5,
                   0.5,
                   {0, 0, 0, 0},
                   [d](cairo_t* cr, double, double) { Bridge(cr, d, false); }});
    }
    for (int d = 0; d < 8; ++d) {
        atlas.Add({std::string("passage/built/") + DIRS[d],
                   128,
                   128,
                   0.5,
                   0.5,
                   {0, 0, 0, 0},
                   [d](cairo_t* cr, double, double) { PassageRocks(cr, d); }});
    }
}

void AddTornado(Atlas& atlas)
{
    constexpr int FRAMES = 6;
    for (int k = 0; k < FRAMES; ++k) {
        // Pivot y counts from the bottom: 10 of 160 is y 150, the centre of the ground shadow.
        // FRAMES is a constant expression, so the lambda can use it without capturing it.
        atlas.Add(
            {"tornado/" + std::to_string(k), 128, 160, 0.5, 10.0 / 160, {0, 0, 0, 0}, [k](cairo_t* cr, double, double) {
                 Tornado(cr, k, FRAMES);
             }});
    }
}

} // namespace artgen
