// Interface pieces: 9-slice panels and buttons, icons, stars, the growth bar, the highlight
// and cursor rings, faction flags and portraits. Icons, the rings and the bar fill are white so that the
// drawing layer can tint them.

#include "Factions.h"
#include "Families.h"
#include "UnitArt.h"

#include <cmath>
#include <string>

namespace artgen {

namespace {

const Rgb WHITE = Hex(0xFFFFFF);
// Rim width shared by the icons. InkedStroke shows all of it on each side of a line, and the
// filled shapes hand it to Flat or Shade.
constexpr double ICON_LINE = 3.5;

// Strokes the current path as a white line of width `w` with an ink rim.
void InkedStroke(cairo_t* cr, double w)
{
    // The round cap and join stay set on the context after the call, so they also apply to later
    // strokes in the same picture that do not set their own.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, INK);
    // A stroke is centred on its path, so the rim is added twice: for w = 7 the ink is 14 wide and
    // the white laid over it leaves 3.5 of ink on each side.
    cairo_set_line_width(cr, w + 2 * ICON_LINE);
    // Preserving keeps the path for the white pass. The plain stroke at the end clears it, so the
    // caller's next shape starts from an empty path.
    cairo_stroke_preserve(cr);
    SetColor(cr, WHITE);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
}

// Paints shadow, face and inset from back to front. The curves must stay inside the 40-unit slice
// borders set in AddUi, or stretching would distort them: the face corner ends at 4 + 26 = 30 and
// the inset corner at 12 + 18 = 30, which also makes the two concentric.
void Panel(cairo_t* cr, double w, double h, bool dark)
{
    // The shadow's lower edge is at h - 2 and the face's at h - 8, so six units of shadow lie
    // below the face.
    RoundRect(cr, 6, 10, w - 12, h - 12, 26);
    SetColor(cr, Hex(0x000000, 0.25));
    cairo_fill(cr);
    RoundRect(cr, 4, 4, w - 8, h - 12, 26);
    Flat(cr, dark ? Hex(0x4A3F5C) : Hex(0xFFF4DC), 4);
    RoundRect(cr, 12, 12, w - 24, h - 28, 18);
    SetColor(cr, dark ? Hex(0x5A4E6E) : Hex(0xFFE9BE));
    cairo_fill(cr);
    // A thin bright line at the top edge for a soft bevel.
    cairo_move_to(cr, 30, 9);
    cairo_line_to(cr, w - 30, 9);
    cairo_set_source_rgba(cr, 1, 1, 1, dark ? 0.25 : 0.8);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// Draws a base and then a face over it. Pressing moves only the face: y goes from 4 to 9 while
// drop goes from 7 to 2, so the base starts at y + drop = 11 in both states and the button seems
// to sink without its foot moving.
void Button(cairo_t* cr, double w, double h, bool round, bool pressed)
{
    Rgb face = Hex(0x52C46A);
    double drop = pressed ? 2 : 7;
    double r = round ? std::min(w, h) / 2 - 6 : 30;
    double x = 6, y = 4 + (pressed ? 5 : 0), bw = w - 12, bh = h - 16;
    // Base (the button's thickness).
    if (round) {
        Ellipse(cr, w / 2, y + bh / 2 + drop, bw / 2, bh / 2);
    } else {
        // The corners end at 6 + 30 = 36 from the side, inside the wide button's slice borders,
        // which are at least 44.
        RoundRect(cr, x, y + drop, bw, bh, r);
    }
    Flat(cr, Darken(face, pressed ? 0.45 : 0.35), 4);
    if (round) {
        Ellipse(cr, w / 2, y + bh / 2, bw / 2, bh / 2);
    } else {
        RoundRect(cr, x, y, bw, bh, r);
    }
    Shade(cr, pressed ? Darken(face, 0.12) : face, 4);
    if (round) {
        Gloss(cr, w / 2 - bw * 0.12, y + bh * 0.25, bw * 0.26, bh * 0.12, pressed ? 0.2 : 0.4);
    } else {
        // The radius is half the band's height, which gives it round ends. At h = 112, bh is 96
        // and the band is 26.88 high. When pressed it runs from 17 to 43.88, just inside a 44-unit
        // border, so a larger offset or height would reach into the stretched middle.
        RoundRect(cr, x + 16, y + 8, bw - 32, bh * 0.28, bh * 0.14);
        cairo_set_source_rgba(cr, 1, 1, 1, pressed ? 0.15 : 0.35);
        cairo_fill(cr);
    }
}

// Builds the outline from 16 arcs of 22.5 degrees that alternate between r and 0.76 r, then cuts a
// round hole of 0.32 r. For r = 24 the radii are 24, 18.24 and 7.68.
void Gear(cairo_t* cr, double cx, double cy, double r)
{
    const int teeth = 8;
    for (int i = 0; i < teeth * 2; ++i) {
        double a0 = i * M_PI / teeth, a1 = (i + 1) * M_PI / teeth;
        double rr = i % 2 == 0 ? r : r * 0.76;
        if (i == 0) {
            cairo_move_to(cr, cx + rr * std::cos(a0), cy + rr * std::sin(a0));
        }
        // cairo_arc first draws a line from the current point to the start of the arc. Where the
        // radius changes, that line becomes the flank of a tooth.
        cairo_arc(cr, cx, cy, rr, a0, a1);
    }
    cairo_close_path(cr);
    // After closing, the current point is back at the outline's start. Without a new sub-path the
    // hole's arc would be joined to it by a line.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx, cy, r * 0.32, 2 * M_PI, 0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Flat(cr, WHITE, ICON_LINE);
    // The fill rule is part of the context's state, so it is put back to cairo's default for
    // whatever is drawn next.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// Coordinates are fixed for the 64 x 64 picture that AddUi registers, so another size there would
// not scale the icon. A name that matches no branch draws nothing and raises no error.
void Icon(cairo_t* cr, const std::string& name)
{
    if (name == "pause") {
        RoundRect(cr, 16, 12, 11, 40, 4);
        RoundRect(cr, 37, 12, 11, 40, 4);
        Flat(cr, WHITE, ICON_LINE);
    } else if (name == "play") {
        Polygon(cr, {{20, 12}, {52, 32}, {20, 52}});
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        Flat(cr, WHITE, ICON_LINE);
    } else if (name == "restart") {
        // Angles grow clockwise on the screen because y runs down. The arc covers 324 degrees and
        // leaves a gap of 36 at the top.
        cairo_arc(cr, 32, 33, 16, -M_PI * 0.35, M_PI * 1.45);
        InkedStroke(cr, 7);
        // The head covers the arc's start, near (39, 19), and points right, so the arrow reads as
        // clockwise.
        Polygon(cr, {{38, 8}, {54, 20}, {36, 27}});
        Flat(cr, WHITE, ICON_LINE);
    } else if (name == "next") {
        Polygon(cr, {{14, 12}, {42, 32}, {14, 52}});
        Flat(cr, WHITE, ICON_LINE);
        RoundRect(cr, 42, 12, 9, 40, 3);
        Flat(cr, WHITE, ICON_LINE);
    } else if (name == "home") {
        Polygon(cr, {{32, 8}, {56, 30}, {49, 30}, {49, 54}, {15, 54}, {15, 30}, {8, 30}});
        Flat(cr, WHITE, ICON_LINE);
        RoundRect(cr, 27, 38, 10, 16, 2);
        Flat(cr, INK, 0);
    } else if (name == "speed1" || name == "speed2") {
        // Chevrons over the label "x1" / "x2" so the two speeds differ by shape too.
        bool two = name == "speed2";
        // Both versions are centred: one chevron spans 24 to 42, two span 14 to 50.
        double x0 = two ? 14 : 24;
        Polygon(cr, {{x0, 6}, {x0 + 18, 20}, {x0, 34}});
        Flat(cr, WHITE, ICON_LINE);
        if (two) {
            Polygon(cr, {{x0 + 18, 6}, {x0 + 36, 20}, {x0 + 18, 34}});
            Flat(cr, WHITE, ICON_LINE);
        }
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 22);
        cairo_text_extents_t ext;
        const char* label = two ? "x2" : "x1";
        cairo_text_extents(cr, label, &ext);
        // The glyphs' ink starts at x_bearing from the text origin, so both the bearing and half
        // the width are subtracted. With a width of 26 and a bearing of 1 the origin is 18 and the
        // ink runs from 19 to 45, centred on 32.
        cairo_move_to(cr, 32 - ext.width / 2 - ext.x_bearing, 59);
        // The label is taken as a path rather than shown as text, so that Flat can give it the
        // same kind of rim as the shapes.
        cairo_text_path(cr, label);
        Flat(cr, WHITE, ICON_LINE * 0.8);
    } else if (name == "music") {
        cairo_move_to(cr, 24, 46);
        cairo_line_to(cr, 24, 14);
        cairo_line_to(cr, 50, 9);
        cairo_line_to(cr, 50, 41);
        InkedStroke(cr, 5);
        // The note heads come after the stems to cover their lower ends.
        Ellipse(cr, 18, 47, 8, 6);
        Flat(cr, WHITE, ICON_LINE);
        Ellipse(cr, 44, 42, 8, 6);
        Flat(cr, WHITE, ICON_LINE);
    } else if (name == "sound") {
        Polygon(cr, {{8, 24}, {20, 24}, {34, 12}, {34, 52}, {20, 40}, {8, 40}});
        Flat(cr, WHITE, ICON_LINE);
        cairo_arc(cr, 34, 32, 10, -0.8, 0.8);
        InkedStroke(cr, 4);
        cairo_arc(cr, 34, 32, 19, -0.8, 0.8);
        InkedStroke(cr, 4);
    } else if (name == "close") {
        cairo_move_to(cr, 17, 17);
        cairo_line_to(cr, 47, 47);
        cairo_move_to(cr, 47, 17);
        cairo_line_to(cr, 17, 47);
        // Both diagonals are stroked as one path, so all the ink goes down before the white and no
        // rim cuts across the crossing.
        InkedStroke(cr, 9);
    } else if (name == "settings") {
        Gear(cr, 32, 32, 24);
    } else if (name == "quit") {
        // A door frame with an arrow leaving through it.
        cairo_move_to(cr, 34, 19);
        cairo_line_to(cr, 34, 10);
        cairo_line_to(cr, 12, 10);
        cairo_line_to(cr, 12, 54);
        cairo_line_to(cr, 34, 54);
        cairo_line_to(cr, 34, 45);
        InkedStroke(cr, 6);
        cairo_move_to(cr, 24, 32);
        cairo_line_to(cr, 44, 32);
        InkedStroke(cr, 7);
        // The shaft ends at 44, two units inside the head, so the head painted afterwards hides
        // its round cap.
        Polygon(cr, {{42, 19}, {58, 32}, {42, 45}});
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        Flat(cr, WHITE, ICON_LINE);
    } else if (name == "unlock") {
        // The lock with its shackle raised and swung open.
        cairo_move_to(cr, 20, 30);
        cairo_line_to(cr, 20, 14);
        cairo_arc(cr, 32, 14, 12, M_PI, 2 * M_PI);
        // The right leg stops at 17, well above the body's top at 28, while the left leg reaches
        // 30 and ends behind the body. That difference is what shows the lock as open.
        cairo_line_to(cr, 44, 17);
        InkedStroke(cr, 6);
        RoundRect(cr, 12, 28, 40, 28, 6);
        Shade(cr, Hex(0xF2C94C), ICON_LINE);
        Ellipse(cr, 32, 39, 4, 4);
        Flat(cr, INK, 0);
        RoundRect(cr, 30, 40, 4, 9, 2);
        Flat(cr, INK, 0);
    } else if (name == "reset") {
        // An arrow turning back (anticlockwise, unlike restart) round a star: the stars won
        // are cleared.
        cairo_arc_negative(cr, 32, 33, 19, M_PI * 1.35, -M_PI * 0.45);
        InkedStroke(cr, 6);
        // The head sits on the arc's start, near (23, 16), and points left, the way an
        // anticlockwise turn leaves the top.
        Polygon(cr, {{26, 6}, {10, 18}, {28, 25}});
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        Flat(cr, WHITE, ICON_LINE);
        for (int i = 0; i < 10; ++i) {
            // Ten points 36 degrees apart, starting straight up. The outer radius of 10 fits
            // within the ring's inner ink edge at 19 - 3 - 3.5 = 12.5.
            double a = -M_PI / 2 + i * M_PI / 5, rr = i % 2 == 0 ? 10 : 4.5;
            double x = 32 + rr * std::cos(a), y = 34 + rr * std::sin(a);
            i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
        }
        cairo_close_path(cr);
        Flat(cr, WHITE, ICON_LINE * 0.8);
    } else if (name == "options") {
        // Three sliders, so it differs from the settings gear at a glance.
        const double knobs[3] = {22, 42, 30};
        for (int i = 0; i < 3; ++i) {
            double y = 15 + i * 17;
            cairo_move_to(cr, 10, y);
            cairo_line_to(cr, 54, y);
            InkedStroke(cr, 4);
        }
        // The knobs get their own loop after the rails, so each covers its rail with its own rim.
        for (int i = 0; i < 3; ++i) {
            Ellipse(cr, knobs[i], 15 + i * 17, 6.5, 6.5);
            Flat(cr, WHITE, ICON_LINE);
        }
    } else if (name == "lock") {
        cairo_arc(cr, 32, 26, 12, M_PI, 2 * M_PI);
        cairo_line_to(cr, 44, 30);
        // The left leg is a separate sub-path that meets the arc's start at (20, 26). Both legs
        // end at 30, behind the body that is painted next from 28 down.
        cairo_move_to(cr, 20, 30);
        cairo_line_to(cr, 20, 26);
        InkedStroke(cr, 6);
        RoundRect(cr, 12, 28, 40, 28, 6);
        Shade(cr, Hex(0xF2C94C), ICON_LINE);
        Ellipse(cr, 32, 39, 4, 4);
        Flat(cr, INK, 0);
        RoundRect(cr, 30, 40, 4, 9, 2);
        Flat(cr, INK, 0);
    }
}

// A five-pointed star: gold when filled, a faint hole when empty, and white
// (for a colour tint: the town's level stars take their owner's colour) when
// `tintable`.
void Star(cairo_t* cr, double cx, double cy, double r, bool filled, bool tintable = false)
{
    for (int i = 0; i < 10; ++i) {
        double a = -M_PI / 2 + i * M_PI / 5;
        double rr = i % 2 == 0 ? r : r * 0.47;
        double x = cx + rr * std::cos(a), y = cy + rr * std::sin(a);
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Tested before `filled`, which therefore has no effect on a tintable star.
    if (tintable) {
        Shade(cr, Hex(0xFFFFFF), 3.5);
        Gloss(cr, cx - r * 0.2, cy - r * 0.25, r * 0.22, r * 0.12, 0.55);
    } else if (filled) {
        Shade(cr, Hex(0xFFC93C), 3.5);
        Gloss(cr, cx - r * 0.2, cy - r * 0.25, r * 0.22, r * 0.12, 0.55);
    } else {
        Flat(cr, Hex(0x000000, 0.22), 3.5);
    }
}

// Strokes one ellipse seven times. The first six passes, 25 down to 10 wide at 0.08 opacity, add
// up to about 0.39 near the line and fade outwards in steps. The opaque line, 7 wide, must come
// last to stay crisp.
void Ring(cairo_t* cr, double w, double h)
{
    // Soft glow band around a bright line, all white.
    for (int i = 6; i >= 0; --i) {
        Ellipse(cr, w / 2, h / 2, w / 2 - 10, h / 2 - 10);
        cairo_set_source_rgba(cr, 1, 1, 1, i == 0 ? 1.0 : 0.08);
        cairo_set_line_width(cr, i == 0 ? 7 : 7 + i * 3);
        cairo_stroke(cr);
    }
}

// The keyboard and pad cursor's ring: a broad white band between ink rims, so
// that tinted in a faction's colour it stands out on any ground and does not
// read as a town's own soft highlight ring.
void CursorRing(cairo_t* cr, double w, double h)
{
    // With its rims the stroke is 12 + 7 = 19 wide, so it reaches 9.5 beyond the ellipse and the
    // inset of 14 leaves 4.5 units free at the picture's edge.
    Ellipse(cr, w / 2, h / 2, w / 2 - 14, h / 2 - 14);
    InkedStroke(cr, 12);
}

void Portrait(cairo_t* cr, Faction f, double w, double h)
{
    const FactionStyle& st = Style(f);
    Ellipse(cr, w / 2, h / 2, w / 2 - 4, h / 2 - 4);
    Shade(cr, st.light, 4);
    // A clip can only be narrowed, so save and restore are what lift it again. The restore also
    // drops the soldier's scaling before the rim is drawn.
    cairo_save(cr);
    Ellipse(cr, w / 2, h / 2, w / 2 - 6, h / 2 - 6);
    cairo_clip(cr);
    DrawEmblem(cr, f, w * 0.78, h * 0.26, w * 0.26, WithAlpha(st.main, 0.5));
    // The soldier's head and shoulders, facing the viewer.
    cairo_translate(cr, w / 2, h * 0.5);
    cairo_scale(cr, 2.9, 2.9);
    // The transforms reach a point in reverse order of the calls: the soldier's point (32, 26)
    // moves to the origin, is scaled, and lands in the middle of the picture. At 128 x 128, (32,
    // 36) lands at (64, 93).
    cairo_translate(cr, -32, -26);
    DrawSoldier(cr, f, false, 4, 0, -1);
    cairo_restore(cr);
    Ellipse(cr, w / 2, h / 2, w / 2 - 4, h / 2 - 4);
    SetColor(cr, st.main);
    // The rim spans radii w/2 - 7.5 to w/2 - 0.5, so it hides the clip's edge at w/2 - 6.
    cairo_set_line_width(cr, 7);
    cairo_stroke_preserve(cr);
    Ink(cr, 2.5);
}

// The badge beside a town's count: the faction's emblem in white on a disc of
// its dark colour with a rim of its main colour. White on dark keeps the shape
// readable at 24 px and in greyscale, where the colours alone may not differ.
void EmblemBadge(cairo_t* cr, Faction f, double w, double h)
{
    const FactionStyle& st = Style(f);
    Ellipse(cr, w / 2, h / 2, w / 2 - 3, h / 2 - 3);
    Flat(cr, st.dark, 0);
    Ellipse(cr, w / 2, h / 2, w / 2 - 4, h / 2 - 4);
    SetColor(cr, st.main);
    // At w = 64 this rim spans radii 25.5 to 30.5 and covers the disc's edge at 29.
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    Ellipse(cr, w / 2, h / 2, w / 2 - 2, h / 2 - 2);
    Ink(cr, 2.5);
    DrawEmblem(cr, f, w / 2, h / 2, w * 0.6, Hex(0xFFFFFF));
}

void BarFrame(cairo_t* cr, double w, double h)
{
    // The radius is half the height, so the ends are semicircles. At h = 32 they end at 2 + 14 =
    // 16, exactly the slice border, and only the straight part stretches.
    RoundRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
    Flat(cr, Hex(0x3A3046, 0.85), 3);
    RoundRect(cr, 6, 6, w - 12, h / 2 - 6, (h / 2 - 6) / 2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
    cairo_fill(cr);
}

void BarFill(cairo_t* cr, double w, double h)
{
    // At h = 24 the round ends are 12 wide, equal to the slice border in AddUi, so change the
    // height and the borders together.
    RoundRect(cr, 0, 0, w, h, h / 2);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.78, 0.78, 0.78);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this releases only the one taken at
    // creation.
    cairo_pattern_destroy(g);
    RoundRect(cr, 4, 2, w - 8, h * 0.3, h * 0.15);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
}

} // namespace

void AddUi(Atlas& atlas)
{
    atlas.Add({"panel/light", 128, 128, 0.5, 0.5, {40, 40, 40, 40}, [](cairo_t* cr, double w, double h) {
                   Panel(cr, w, h, false);
               }});
    atlas.Add({"panel/dark", 128, 128, 0.5, 0.5, {40, 40, 40, 40}, [](cairo_t* cr, double w, double h) {
                   Panel(cr, w, h, true);
               }});
    for (bool pressed : {false, true}) {
        std::string state = pressed ? "pressed" : "normal";
        atlas.Add(
            {"button/round/" + state, 112, 112, 0.5, 0.5, {0, 0, 0, 0}, [pressed](cairo_t* cr, double w, double h) {
                 Button(cr, w, h, true, pressed);
             }});
        atlas.Add(
            {"button/wide/" + state, 256, 112, 0.5, 0.5, {44, 48, 44, 44}, [pressed](cairo_t* cr, double w, double h) {
                 Button(cr, w, h, false, pressed);
             }});
    }
    // Each name here needs a branch of the same spelling in Icon, otherwise the atlas gets an
    // empty picture.
    for (const char* icon : {"pause", "play", "restart", "next", "home", "speed1", "speed2", "music", "sound", "close",
                             "settings", "lock", "quit", "unlock", "reset", "options"}) {
        std::string name = icon;
        atlas.Add(
            {"icon/" + name, 64, 64, 0.5, 0.5, {0, 0, 0, 0}, [name](cairo_t* cr, double, double) { Icon(cr, name); }});
    }
    // The centre is at 33 because a star reaches less far down than up: with r = 28 the top point
    // is at 5 and the lower points at about 55.7.
    atlas.Add({"star/filled", 64, 64, 0.5, 0.5, {0, 0, 0, 0}, [](cairo_t* cr, double, double) {
                   Star(cr, 32, 33, 28, true);
               }});
    atlas.Add({"star/tint", 64, 64, 0.5, 0.5, {0, 0, 0, 0}, [](cairo_t* cr, double, double) {
                   Star(cr, 32, 33, 28, true, true);
               }});
    atlas.Add({"star/empty", 64, 64, 0.5, 0.5, {0, 0, 0, 0}, [](cairo_t* cr, double, double) {
                   Star(cr, 32, 33, 28, false);
               }});
    atlas.Add({"bar/frame", 128, 32, 0.5, 0.5, {16, 16, 16, 16}, [](cairo_t* cr, double w, double h) {
                   BarFrame(cr, w, h);
               }});
    // The pivot is on the left edge, so a bar that is widened about it grows to the right.
    atlas.Add(
        {"bar/fill", 128, 24, 0.0, 0.5, {12, 12, 12, 12}, [](cairo_t* cr, double w, double h) { BarFill(cr, w, h); }});
    atlas.Add(
        {"ring/highlight", 256, 128, 0.5, 0.5, {0, 0, 0, 0}, [](cairo_t* cr, double w, double h) { Ring(cr, w, h); }});
    atlas.Add({"ring/cursor", 256, 128, 0.5, 0.5, {0, 0, 0, 0}, [](cairo_t* cr, double w, double h) {
                   CursorRing(cr, w, h);
               }});
}

void AddFactionPictures(Atlas& atlas)
{
    for (Faction f : AllFactions()) {
        // The pivot, measured from the lower left, falls at about (19, 88) from the top left, next
        // to the point (20, 90) given to DrawFlag. Move the two together. The faction is captured
        // by value, so the painter does not depend on the loop variable.
        atlas.Add({"flag/" + Style(f).name, 96, 96, 0.2, 0.08, {0, 0, 0, 0}, [f](cairo_t* cr, double, double) {
                       DrawFlag(cr, f, 20, 90, 82, 0.8);
                   }});
    }
    // Emblems are made only for the playing factions, while flags and portraits cover the whole of
    // AllFactions, so code that looks up an emblem must not assume one for every faction with a
    // flag.
    for (Faction f : PlayingFactions()) {
        atlas.Add({"emblem/" + Style(f).name, 64, 64, 0.5, 0.5, {0, 0, 0, 0}, [f](cairo_t* cr, double w, double h) {
                       EmblemBadge(cr, f, w, h);
                   }});
    }
    for (Faction f : AllFactions()) {
        atlas.Add({"portrait/" + Style(f).name, 128, 128, 0.5, 0.5, {0, 0, 0, 0}, [f](cairo_t* cr, double w, double h) {
                       Portrait(cr, f, w, h);
                   }});
    }
}

} // namespace artgen
