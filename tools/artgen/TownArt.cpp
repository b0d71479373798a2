// Town buildings: four factions x three levels x {base, damaged, build}, neutral villages
// by size and the beast's dungeon. Drawn on a 192 px square; the pivot is the centre of
// the ground plate.

#include "Factions.h"
#include "Families.h"

#include <cmath>
#include <string>

namespace artgen {

namespace {

// Paints towns, villages and a dungeon on square canvases, registered by AddTowns. DrawTown puts
// faction, variant and colours into a Look and hands it to Tower, Wall and Keep, which adapt
// height and detail to the variant themselves. Tower and Keep return the y where a flag belongs,
// so flags follow a building that is lower while under construction. DrawTown paints its parts
// from back to front, in order of rising baseY, then the flags, and smoke, rubble or materials
// last. DrawVillage reuses Tower and Wall with neutral colours and adds cottages.
constexpr int SIZE = 192;
constexpr double LINE = 3.2;
// Sets both the centre of the ground plate and the pivot. Buildings have y values of their own, so
// changing this would slide the plate from under them.
constexpr double GROUND_Y = 150;

// Build lowers the walls and adds scaffolding; Damaged keeps the height but adds holes, cracks and
// smoke.
enum class Variant { Base, Damaged, Build };

// What the building painters need to know about one sprite. wood comes last and has a default, so
// the four-value initialisers in DrawTown and DrawVillage can leave it out.
struct Look {
    Faction faction;
    Variant variant;
    Rgb stone;
    Rgb roof;
    Rgb wood = Hex(0xA8743F);
    bool Damaged() const { return variant == Variant::Damaged; }
    bool Build() const { return variant == Variant::Build; }
};

void GroundPlate(cairo_t* cr)
{
    GroundShadow(cr, 96, GROUND_Y + 6, 92, 36, 0.3);
    Ellipse(cr, 96, GROUND_Y, 84, 30);
    Shade(cr, Hex(0x8CCB5E), LINE);
    Ellipse(cr, 96, GROUND_Y - 4, 70, 20);
    SetColor(cr, Hex(0xA8DB78, 0.7));
    cairo_fill(cr);
}

void Crack(cairo_t* cr, double x, double y, double len)
{
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + len * 0.3, y + len * 0.35);
    cairo_line_to(cr, x - len * 0.1, y + len * 0.6);
    cairo_line_to(cr, x + len * 0.25, y + len);
    Ink(cr, LINE * 0.7);
}

void Scaffold(cairo_t* cr, const Look& l, double x0, double x1, double top, double baseY)
{
    // Poles rise 14 above the wall. Tower returns the same height for its flag, so the two values
    // of 14 belong together.
    double poleTop = top - 14;
    for (double x : {x0 - 3, x1 + 3}) {
        RoundRect(cr, x - 2, poleTop, 4, baseY - poleTop, 2);
        Flat(cr, l.wood, LINE * 0.6);
    }
    // Boards go up in steps of 16 and stop just short of the pole tops. A level 1 tower under
    // construction has top 114 and baseY 140, so poleTop is 100 and boards lie at 128 and 112.
    for (double y = baseY - 12; y > poleTop + 4; y -= 16) {
        RoundRect(cr, x0 - 7, y - 3, x1 - x0 + 14, 5, 2);
        Flat(cr, Lighten(l.wood, 0.15), LINE * 0.6);
    }
    cairo_move_to(cr, x0 - 3, baseY - 6);
    cairo_line_to(cr, x1 + 3, poleTop + 8);
    Ink(cr, LINE * 0.5);
}

void Window(cairo_t* cr, double cx, double y, double w, double h, bool lit)
{
    cairo_move_to(cr, cx - w / 2, y + h);
    cairo_line_to(cr, cx - w / 2, y + w / 2);
    // With y pointing down, angles from pi to 2 pi pass over the top and give a round arch. h must
    // exceed w / 2, or the sides would have no length below the arch.
    cairo_arc(cr, cx, y + w / 2, w / 2, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + w / 2, y + h);
    cairo_close_path(cr);
    Flat(cr, lit ? Hex(0xFFE08A) : Hex(0x3A2C3C), LINE * 0.6);
}

// A round tower with a cone roof; returns the y of the roof tip (where a flag goes).
double Tower(cairo_t* cr, const Look& l, double cx, double baseY, double w, double h, double roofH)
{
    if (l.Build()) {
        // Halved before top is worked out, so scaffold, stones and the returned height all follow.
        // A level 1 tower of 52 on baseY 140 ends at 88 with its roof tip at 66; under
        // construction it ends at 114 and returns 100.
        h *= 0.5;
    }
    double top = baseY - h;
    cairo_move_to(cr, cx - w / 2, top);
    cairo_line_to(cr, cx - w / 2, baseY);
    cairo_curve_to(cr, cx - w / 4, baseY + 4, cx + w / 4, baseY + 4, cx + w / 2, baseY);
    cairo_line_to(cr, cx + w / 2, top);
    cairo_close_path(cr);
    Shade(cr, l.stone, LINE);
    // Stone courses.
    for (double y = top + 10; y < baseY - 4; y += 11) {
        cairo_move_to(cr, cx - w / 2 + 3, y);
        cairo_line_to(cr, cx - w / 2 + w * 0.35, y);
        cairo_move_to(cr, cx + w * 0.05, y + 5);
        cairo_line_to(cr, cx + w / 2 - 4, y + 5);
    }
    SetColor(cr, Darken(l.stone, 0.3));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // An unfinished tower ends here, without window, roof or damage.
    if (l.Build()) {
        Scaffold(cr, l, cx - w / 2, cx + w / 2, top, baseY);
        return top - 14;
    }
    Window(cr, cx, top + h * 0.22, w * 0.3, h * 0.22, false);
    double tip = top - roofH;
    cairo_move_to(cr, cx - w / 2 - 6, top + 2);
    cairo_curve_to(cr, cx - w / 4, top - roofH * 0.4, cx - 3, tip + 6, cx, tip);
    cairo_curve_to(cr, cx + 3, tip + 6, cx + w / 4, top - roofH * 0.4, cx + w / 2 + 6, top + 2);
    cairo_curve_to(cr, cx + w / 4, top + 7, cx - w / 4, top + 7, cx - w / 2 - 6, top + 2);
    cairo_close_path(cr);
    Shade(cr, l.roof, LINE);
    Gloss(cr, cx - w * 0.18, top - roofH * 0.3, w * 0.1, roofH * 0.22, 0.3);
    if (l.Damaged()) {
        Polygon(cr, {{cx + 2, top - roofH * 0.5},
                     {cx + w * 0.3, top - roofH * 0.25},
                     {cx + w * 0.12, top - 1},
                     {cx + w * 0.22, top - roofH * 0.2}});
        Flat(cr, Hex(0x2A1E24), LINE * 0.6);
        Crack(cr, cx - w * 0.2, top + h * 0.45, h * 0.35);
    }
    return tip;
}

// A wall run with battlements between x0 and x1.
void Wall(cairo_t* cr, const Look& l, double x0, double x1, double baseY, double h)
{
    if (l.Build()) {
        h *= 0.55;
    }
    double top = baseY - h;
    RoundRect(cr, x0, top, x1 - x0, h + 2, 2);
    Shade(cr, Darken(l.stone, 0.06), LINE);
    // One battlement for about 14 pixels, but at least two, which also keeps the next line from
    // dividing by zero on a very short wall. From x 40 to 70, 30 / 14 gives 2 and a step of 15.
    int n = std::max(2, int((x1 - x0) / 14));
    double step = (x1 - x0) / n;
    for (int i = 0; i < n; ++i) {
        // Unfinished walls skip the odd battlements, damaged ones lack the one at n / 2. With n =
        // 2 both leave just the first.
        if (l.Build() && i % 2 == 1) {
            continue;
        }
        if (l.Damaged() && i == n / 2) {
            continue;
        }
        RoundRect(cr, x0 + i * step + 2, top - 7, step * 0.55, 8, 1.5);
        Shade(cr, l.stone, LINE * 0.8);
    }
    if (l.Damaged()) {
        Crack(cr, x0 + (x1 - x0) * 0.55, top + 2, h * 0.8);
    }
    if (l.Build()) {
        RoundRect(cr, x0 + (x1 - x0) * 0.6, top - 12, 18, 8, 1);
        Flat(cr, Hex(0xC26A4A), LINE * 0.6);
    }
}

// The main hall with a pitched faction roof, door and emblem shield; returns the roof tip y.
double Keep(cairo_t* cr, const Look& l, double cx, double baseY, double w, double h, double roofH)
{
    if (l.Build()) {
        h *= 0.55;
    }
    double top = baseY - h;
    RoundRect(cr, cx - w / 2, top, w, h + 2, 3);
    Shade(cr, l.stone, LINE);
    // Door.
    double dw = w * 0.26, dh = h * 0.42;
    cairo_move_to(cr, cx - dw / 2, baseY);
    cairo_line_to(cr, cx - dw / 2, baseY - dh + dw / 2);
    cairo_arc(cr, cx, baseY - dh + dw / 2, dw / 2, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + dw / 2, baseY);
    cairo_close_path(cr);
    Shade(cr, l.wood, LINE * 0.8);
    if (l.Build()) {
        // Bare roof beams.
        cairo_move_to(cr, cx - w / 2 - 4, top);
        cairo_line_to(cr, cx, top - roofH * 0.9);
        cairo_line_to(cr, cx + w / 2 + 4, top);
        cairo_move_to(cr, cx - w / 4, top);
        cairo_line_to(cr, cx - w / 4, top - roofH * 0.45);
        cairo_move_to(cr, cx + w / 4, top);
        cairo_line_to(cr, cx + w / 4, top - roofH * 0.45);
        cairo_move_to(cr, cx, top);
        cairo_line_to(cr, cx, top - roofH * 0.9);
        // Rafters and posts form one path, stroked 6 wide in ink and then 3 wide in wood, which
        // leaves an outline of 1.5. The quarter posts stop at 0.45 roofH, just under the rafters.
        SetColor(cr, INK);
        cairo_set_line_width(cr, 6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke_preserve(cr);
        SetColor(cr, l.wood);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        Scaffold(cr, l, cx - w / 2, cx + w / 2, top, baseY);
        // The apex of the bare beams, so a flag stands on the frame and not in the air where the
        // roof tip will be.
        return top - roofH * 0.9;
    }
    Window(cr, cx - w * 0.32, top + h * 0.18, w * 0.13, h * 0.24, true);
    Window(cr, cx + w * 0.32, top + h * 0.18, w * 0.13, h * 0.24, true);
    double tip = top - roofH;
    Polygon(cr, {{cx - w / 2 - 8, top + 4}, {cx - w * 0.12, tip}, {cx + w * 0.12, tip}, {cx + w / 2 + 8, top + 4}});
    Shade(cr, l.roof, LINE);
    // Roof tiles.
    for (double t = 0.33; t < 1; t += 0.33) {
        double y = tip + (top + 4 - tip) * t;
        // Rows fall at t 0.33, 0.66 and 0.99. half grows from the ridge's half width to that of
        // the eaves, so the lines follow the sloping sides and stop 3 short of them.
        double half = w * 0.12 + (w / 2 + 8 - w * 0.12) * t;
        cairo_move_to(cr, cx - half + 3, y);
        cairo_line_to(cr, cx + half - 3, y);
    }
    SetColor(cr, Darken(l.roof, 0.35));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    Gloss(cr, cx - w * 0.2, tip + roofH * 0.35, w * 0.12, roofH * 0.15, 0.3);
    // Emblem shield over the door.
    double sy = top + h * 0.12, sw = w * 0.34;
    cairo_move_to(cr, cx - sw / 2, sy);
    cairo_line_to(cr, cx + sw / 2, sy);
    cairo_line_to(cr, cx + sw / 2, sy + sw * 0.6);
    cairo_curve_to(cr, cx + sw / 2, sy + sw * 0.95, cx, sy + sw * 1.1, cx, sy + sw * 1.15);
    cairo_curve_to(cr, cx, sy + sw * 1.1, cx - sw / 2, sy + sw * 0.95, cx - sw / 2, sy + sw * 0.6);
    cairo_close_path(cr);
    Shade(cr, Style(l.faction).main, LINE * 0.8);
    DrawEmblem(cr, l.faction, cx, sy + sw * 0.5, sw * 0.7, Style(l.faction).light);
    if (l.Damaged()) {
        Polygon(cr, {{cx + w * 0.05, tip + roofH * 0.3},
                     {cx + w * 0.35, top - 2},
                     {cx + w * 0.18, top + 3},
                     {cx + w * 0.02, top - roofH * 0.2}});
        Flat(cr, Hex(0x2A1E24), LINE * 0.6);
        Crack(cr, cx - w * 0.4, top + h * 0.5, h * 0.4);
    }
    return tip;
}

void Smoke(cairo_t* cr, double x, double y, double s)
{
    // s scales offsets and radii alike. Puffs shrink as they climb: with s 0.8 the last is 27
    // above the base with a half width of 3.5.
    const double puffs[][3] = {{0, 0, 1.0}, {5, -12, 0.85}, {-2, -24, 0.7}, {7, -34, 0.55}};
    for (const auto& p : puffs) {
        Ellipse(cr, x + p[0] * s, y + p[1] * s, 8 * s * p[2], 7 * s * p[2]);
        Shade(cr, Hex(0x8C8794, 0.92), LINE * 0.7);
    }
    Ellipse(cr, x - 2 * s, y + 2 * s, 5 * s, 3 * s);
    Flat(cr, Hex(0xFF8A2A), 0);
}

void Rubble(cairo_t* cr, const Look& l, double x, double y)
{
    const double stones[][3] = {{0, 0, 6}, {9, 2, 5}, {4, -5, 4}, {-8, 3, 4}};
    for (const auto& s : stones) {
        Ellipse(cr, x + s[0], y + s[1], s[2], s[2] * 0.7);
        Shade(cr, l.stone, LINE * 0.6);
    }
}

void Materials(cairo_t* cr, const Look& l, double x, double y)
{
    for (int i = 0; i < 3; ++i) {
        RoundRect(cr, x - 16 + i * 2, y - 5 - i * 5, 30, 5, 1.5);
        Shade(cr, l.wood, LINE * 0.6);
    }
    for (int i = 0; i < 2; ++i) {
        RoundRect(cr, x + 18 + i * 9, y - 8, 8, 7, 1);
        Shade(cr, Hex(0xC26A4A), LINE * 0.6);
    }
}

void DarkenDrawn(cairo_t* cr, double amount)
{
    cairo_save(cr);
    // ATOP tints pixels already painted and leaves transparent ones transparent, so no brown
    // square appears around the town. Without the restore, later shapes would be cut off at the
    // existing outlines.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_set_source_rgba(cr, 0.2, 0.12, 0.1, amount);
    cairo_paint(cr);
    cairo_restore(cr);
}

void DrawTown(cairo_t* cr, Faction f, int level, Variant v)
{
    const FactionStyle& st = Style(f);
    Look l{f, v, Mix(Hex(0xEDE2CB), st.light, 0.18), st.main};
    GroundPlate(cr);
    double flagH = 30, wave = 0.8;
    bool torn = l.Damaged();
    if (level == 1) {
        double t = Tower(cr, l, 138, 140, 26, 52, 22);
        double k = Keep(cr, l, 84, 152, 70, 46, 30);
        Wall(cr, l, 40, 70, 166, 14);
        DrawFlag(cr, f, 138, t + 2, flagH, wave, torn);
        // While a level 1 keep is being built its flag is left out; the tower's flag stays.
        if (!l.Build()) {
            DrawFlag(cr, f, 84, k + 2, flagH * 0.8, wave + 1, torn);
        }
    } else if (level == 2) {
        double a = Tower(cr, l, 46, 130, 28, 60, 24);
        double b = Tower(cr, l, 146, 130, 28, 60, 24);
        double k = Keep(cr, l, 96, 150, 68, 48, 32);
        Wall(cr, l, 36, 70, 168, 18);
        Wall(cr, l, 122, 156, 168, 18);
        DrawFlag(cr, f, 46, a + 2, flagH, wave, torn);
        DrawFlag(cr, f, 146, b + 2, flagH, wave + 2, torn);
        DrawFlag(cr, f, 96, k + 2, flagH, wave + 1, torn);
    } else {
        double a = Tower(cr, l, 52, 122, 28, 58, 24);
        double b = Tower(cr, l, 140, 122, 28, 58, 24);
        double k = Keep(cr, l, 96, 146, 74, 54, 34);
        // Front towers come after the keep because they stand lower in the picture. They carry no
        // flag, so the returned y is ignored.
        Tower(cr, l, 30, 170, 30, 50, 22);
        Tower(cr, l, 162, 170, 30, 50, 22);
        Wall(cr, l, 44, 76, 172, 22);
        Wall(cr, l, 116, 148, 172, 22);
        DrawFlag(cr, f, 52, a + 2, flagH, wave, torn);
        DrawFlag(cr, f, 140, b + 2, flagH, wave + 2, torn);
        DrawFlag(cr, f, 96, k + 2, flagH * 1.1, wave + 1, torn);
    }
    if (l.Damaged()) {
        // The dark tint goes over buildings and flags first; smoke and rubble are added afterwards
        // and keep their full colour.
        DarkenDrawn(cr, 0.18);
        Smoke(cr, 120, 96, 1.0);
        Smoke(cr, 62, 112, 0.8);
        Rubble(cr, l, 60, 176);
        Rubble(cr, l, 134, 178);
    }
    if (l.Build()) {
        Materials(cr, l, 70, 182);
    }
}

void Cottage(cairo_t* cr, double cx, double baseY, double w, double h, const Rgb& roof, bool chimney)
{
    double top = baseY - h;
    // Painted before wall and roof, so that the roof covers the chimney's foot and its top sticks
    // out behind.
    if (chimney) {
        RoundRect(cr, cx + w * 0.18, top - h * 0.7, w * 0.14, h * 0.6, 1.5);
        Shade(cr, Hex(0xB0A48F), LINE * 0.8);
    }
    RoundRect(cr, cx - w / 2, top, w, h + 2, 2);
    Shade(cr, Hex(0xF3E6C8), LINE);
    // Timber frame.
    cairo_move_to(cr, cx - w / 2 + 3, top + h * 0.45);
    cairo_line_to(cr, cx + w / 2 - 3, top + h * 0.45);
    SetColor(cr, Hex(0x8A6443));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    RoundRect(cr, cx - w * 0.12, baseY - h * 0.5, w * 0.24, h * 0.5, 2);
    Shade(cr, Hex(0xA8743F), LINE * 0.7);
    Window(cr, cx + w * 0.3, top + h * 0.12, w * 0.16, h * 0.25, true);
    Polygon(cr, {{cx - w / 2 - 6, top + 3}, {cx, top - h * 0.85}, {cx + w / 2 + 6, top + 3}});
    Shade(cr, roof, LINE);
    Gloss(cr, cx - w * 0.15, top - h * 0.35, w * 0.1, h * 0.15, 0.3);
}

void Fence(cairo_t* cr, double x0, double x1, double y)
{
    cairo_move_to(cr, x0, y - 8);
    cairo_line_to(cr, x1, y - 8);
    SetColor(cr, INK);
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    SetColor(cr, Hex(0xB98A55));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Four steps give five posts: from 40 to 80 they stand at 40, 50, 60, 70 and 80, and the 0.1
    // makes up for rounding at the last one. x1 must be greater than x0, since the step is a
    // quarter of their distance.
    for (double x = x0; x <= x1 + 0.1; x += (x1 - x0) / 4) {
        RoundRect(cr, x - 2.5, y - 14, 5, 15, 2);
        Flat(cr, Hex(0xC99A62), LINE * 0.6);
    }
}

void HayStack(cairo_t* cr, double x, double y)
{
    cairo_move_to(cr, x - 14, y);
    // Control points 24 up give a dome 18 high, as this curve reaches three quarters of their
    // height.
    cairo_curve_to(cr, x - 14, y - 24, x + 14, y - 24, x + 14, y);
    cairo_close_path(cr);
    Shade(cr, Hex(0xF2C94C), LINE * 0.8);
}

void DrawVillage(cairo_t* cr, int size)
{
    // Colours for Tower and Wall. Cottages take a roof colour directly, so the small village makes
    // no use of it.
    Look l{Faction::Neutral, Variant::Base, Hex(0xD8D2C4), Hex(0x9C8B73)};
    Rgb roofA = Hex(0xB5876A), roofB = Hex(0x9C8B73);
    GroundPlate(cr);
    if (size == 0) {
        Cottage(cr, 92, 150, 56, 36, roofA, true);
        HayStack(cr, 144, 160);
        Fence(cr, 40, 80, 174);
        DrawFlag(cr, Faction::Neutral, 132, 134, 28, 1.0);
    } else if (size == 1) {
        Cottage(cr, 60, 140, 48, 32, roofB, false);
        double t = Tower(cr, l, 138, 134, 28, 58, 24);
        Cottage(cr, 100, 164, 54, 34, roofA, true);
        DrawFlag(cr, Faction::Neutral, 138, t + 2, 28, 1.0);
        Fence(cr, 140, 176, 176);
    } else {
        double t = Tower(cr, l, 96, 118, 30, 64, 26);
        Cottage(cr, 48, 144, 48, 32, roofB, true);
        Cottage(cr, 146, 144, 48, 32, roofA, false);
        Cottage(cr, 96, 168, 52, 34, roofA, true);
        Wall(cr, l, 22, 50, 174, 16);
        Wall(cr, l, 142, 170, 174, 16);
        DrawFlag(cr, Faction::Neutral, 96, t + 2, 30, 1.0);
    }
}

// Layers build on one another: mound, cave mouth, eyes inside it, then fangs over its upper edge
// and banners in front. Coordinates are absolute and no Look is needed, as there is a single
// variant.
void DrawDungeon(cairo_t* cr)
{
    const FactionStyle& st = Style(Faction::Beast);
    GroundShadow(cr, 96, 158, 94, 34, 0.4);
    Ellipse(cr, 96, 152, 86, 30);
    Shade(cr, Hex(0x5E5A4E), LINE);
    // Rocky mound.
    cairo_move_to(cr, 14, 160);
    cairo_curve_to(cr, 10, 120, 30, 96, 52, 90);
    cairo_curve_to(cr, 60, 60, 92, 44, 112, 58);
    cairo_curve_to(cr, 136, 50, 160, 76, 160, 98);
    cairo_curve_to(cr, 182, 108, 186, 140, 178, 162);
    cairo_curve_to(cr, 130, 176, 60, 176, 14, 160);
    cairo_close_path(cr);
    Shade(cr, Hex(0x6B5F73), LINE);
    // Rock facets.
    const double facets[][4] = {{40, 110, 64, 100}, {120, 72, 140, 90}, {150, 120, 170, 134}, {76, 70, 90, 62}};
    for (const auto& fct : facets) {
        cairo_move_to(cr, fct[0], fct[1]);
        cairo_line_to(cr, fct[2], fct[3]);
    }
    SetColor(cr, Hex(0x3E3446));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    Gloss(cr, 80, 72, 18, 8, 0.18);
    // Cave mouth with a red glow.
    cairo_move_to(cr, 58, 166);
    cairo_curve_to(cr, 56, 120, 72, 100, 96, 100);
    cairo_curve_to(cr, 120, 100, 136, 120, 134, 166);
    cairo_close_path(cr);
    // The glow starts low in the mouth and darkens towards its rim; outside the larger circle
    // cairo extends the last, darkest colour.
    cairo_pattern_t* g = cairo_pattern_create_radial(96, 150, 4, 96, 140, 46);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.75, 0.12, 0.08);
    cairo_pattern_add_color_stop_rgb(g, 0.5, 0.3, 0.04, 0.06);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.08, 0.02, 0.06);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    Ink(cr, LINE);
    // Glowing eyes.
    for (double x : {82.0, 110.0}) {
        GroundShadow(cr, x, 128, 12, 9, 0.0);
        cairo_pattern_t* eg = cairo_pattern_create_radial(x, 128, 0, x, 128, 13);
        // Alpha falls to 0 at radius 13, the radius of the arc, so the halo has no visible edge.
        cairo_pattern_add_color_stop_rgba(eg, 0, 1, 0.9, 0.3, 0.9);
        cairo_pattern_add_color_stop_rgba(eg, 1, 1, 0.4, 0.1, 0);
        cairo_set_source(cr, eg);
        cairo_arc(cr, x, 128, 13, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(eg);
        cairo_save(cr);
        cairo_translate(cr, x, 128);
        // Tilts are mirrored about x 96. The pupil is drawn after the restore so that it stays
        // upright.
        cairo_rotate(cr, x < 96 ? 0.25 : -0.25);
        Ellipse(cr, 0, 0, 7, 4.5);
        cairo_restore(cr);
        Flat(cr, Hex(0xFFE14D), 1.5);
        Ellipse(cr, x, 128, 1.6, 3.5);
        Flat(cr, INK, 0);
    }
    // Fangs of rock at the cave's lip.
    for (double x : {70.0, 88.0, 106.0, 122.0}) {
        // The squared term bends the row along the arch: fangs start at y 110.8 for x 70 and at
        // 104.6 for x 88.
        Polygon(cr, {{x - 5, 104 + (x - 96) * (x - 96) * 0.01},
                     {x + 5, 104 + (x - 96) * (x - 96) * 0.01},
                     {x, 116 + (x - 96) * (x - 96) * 0.01}});
        Shade(cr, Hex(0xE8DCC8), LINE * 0.6);
    }
    // Bones and banners.
    for (double x : {46.0, 146.0}) {
        DrawFlag(cr, Faction::Beast, x, 170, 58, x * 0.1, true);
    }
    RoundRect(cr, 140, 176, 22, 5, 2.5);
    Flat(cr, Hex(0xF1E9D8), LINE * 0.6);
    (void)st;
}

std::string VariantName(Variant v)
{
    return v == Variant::Base ? "base" : v == Variant::Damaged ? "damaged" : "build";
}

} // namespace

void AddTowns(Atlas& atlas)
{
    // Pivot y counts from the bottom: 1 - 150 / 192 = 0.21875, the centre of the plate. GROUND_Y
    // is a double, so the division is not cut to an integer.
    const double pivotY = 1.0 - GROUND_Y / SIZE;
    for (Faction f : PlayingFactions()) {
        for (int level = 1; level <= 3; ++level) {
            for (Variant v : {Variant::Base, Variant::Damaged, Variant::Build}) {
                // Nine sprites per faction. The lambda copies f, level and v, so it does not
                // depend on loop variables that have since changed or gone.
                atlas.Add({"town/" + Style(f).name + "/" + std::to_string(level) + "/" + VariantName(v),
                           SIZE,
                           SIZE,
                           0.5,
                           pivotY,
                           {0, 0, 0, 0},
                           [f, level, v](cairo_t* cr, double, double) { DrawTown(cr, f, level, v); }});
            }
        }
    }
    // The order has to match the values 0, 1 and 2 that DrawVillage takes as small, medium and
    // large.
    const char* sizes[] = {"small", "medium", "large"};
    for (int s = 0; s < 3; ++s) {
        atlas.Add({std::string("town/neutral/") + sizes[s],
                   SIZE,
                   SIZE,
                   0.5,
                   pivotY,
                   {0, 0, 0, 0},
                   [s](cairo_t* cr, double, double) { DrawVillage(cr, s); }});
    }
    atlas.Add({"town/beast/dungeon", SIZE, SIZE, 0.5, pivotY, {0, 0, 0, 0}, [](cairo_t* cr, double, double) {
                   DrawDungeon(cr);
               }});
}

} // namespace artgen
