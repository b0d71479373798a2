/*
 * Provides the colours, lists, emblems and flags of the factions. Style builds its table once from
 * the loaded faction palette: MakeStyle looks up the main colour with MainColour and derives a
 * dark and a light shade, while the skin colours are fixed here. DrawFlag takes its colours from
 * Style and places DrawEmblem on the cloth, whereas DrawEmblem alone gets its fill from the caller
 * and needs no palette.
 */
#include "Factions.h"

#include "FactionPalette.h"

#include <cmath>
#include <stdexcept>
#include <vector>

namespace artgen {

namespace {

// The faction's main colour from the game's colour table (RacesConfig), the one
// place the faction colours are chosen (tools/palette checks them for
// colour-blind players); the art's darker and lighter shades follow from it.
Rgb MainColour(const std::vector<palette::FactionColour>& table, const std::string& id)
{
    // The id must match the table's spelling exactly, and the first match wins. A missing faction
    // stops the run instead of falling back to some other colour.
    for (const palette::FactionColour& c : table) {
        if (c.faction == id) {
            return {c.colour.r, c.colour.g, c.colour.b, 1.0};
        }
    }
    throw std::runtime_error("the faction colours of '" + std::string(ARTGEN_RACES_CONFIG) + "' lack " + id);
}

FactionStyle MakeStyle(const std::vector<palette::FactionColour>& table, Faction f, const char* name, const char* id,
                       Rgb skin)
{
    const Rgb main = MainColour(table, id);
    // Both shades follow the main colour: a channel of 0.5 becomes 0.5 + 0.5 * 0.58 = 0.79 in the
    // light one. Darken pulls towards its dark violet, so a red of 1.0 becomes 1.0 - 0.9 * 0.42 =
    // 0.622.
    return {f, name, main, Darken(main, 0.42), Lighten(main, 0.58), skin};
}

} // namespace

const FactionStyle& Style(Faction f)
{
    // Built on the first call and kept until the program ends, so returned references stay valid.
    // If loading throws, the table remains unbuilt and the next call tries again.
    static const std::array<FactionStyle, 6> styles = [] {
        const std::vector<palette::FactionColour> table = palette::LoadFactionPalette(ARTGEN_RACES_CONFIG);
        return std::array<FactionStyle, 6>{{
            MakeStyle(table, Faction::Neutral, "neutral", "Neutral", Hex(0xF2C9A0)),
            MakeStyle(table, Faction::Nyan, "nyan", "Nyan", Hex(0xFFB255)),
            MakeStyle(table, Faction::Zombies, "zombies", "Zombies", Hex(0xA8D98C)),
            MakeStyle(table, Faction::Toasters, "toasters", "Toasters", Hex(0xC5CED8)),
            MakeStyle(table, Faction::Frog, "frog", "Frog", Hex(0xC98AD6)),
            MakeStyle(table, Faction::Beast, "beast", "Beast", Hex(0xB8413A)),
        }};
    }();
    // The enumerator's value is the index, so the entries above must stand in the order of those
    // values.
    return styles[static_cast<int>(f)];
}

// Same order as the table in Style.
const std::array<Faction, 6>& AllFactions()
{
    static const std::array<Faction, 6> all = {Faction::Neutral,  Faction::Nyan, Faction::Zombies,
                                               Faction::Toasters, Faction::Frog, Faction::Beast};
    return all;
}

// Leaves out Neutral and Beast, which still have a style and an emblem.
const std::array<Faction, 4>& PlayingFactions()
{
    static const std::array<Faction, 4> playing = {Faction::Nyan, Faction::Zombies, Faction::Toasters, Faction::Frog};
    return playing;
}

// Shapes are given in units of s, half the emblem's size, around the centre and with y pointing
// down, so -0.95 * s lies near the top edge. The fill is the caller's choice; outlines and facial
// details use INK.
void DrawEmblem(cairo_t* cr, Faction f, double cx, double cy, double size, const Rgb& fill)
{
    double s = size / 2;
    // Grows with the emblem but never drops below one pixel: size 20 gives 1.8, size 10 gives 1.
    double line = std::max(1.0, size * 0.09);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    switch (f) {
    case Faction::Nyan: // cat head with pointed ears
        cairo_move_to(cr, -0.85 * s, -0.95 * s);
        cairo_line_to(cr, -0.35 * s, -0.55 * s);
        cairo_line_to(cr, 0.35 * s, -0.55 * s);
        cairo_line_to(cr, 0.85 * s, -0.95 * s);
        cairo_curve_to(cr, 1.05 * s, -0.2 * s, 1.0 * s, 0.85 * s, 0, 0.85 * s);
        cairo_curve_to(cr, -1.0 * s, 0.85 * s, -1.05 * s, -0.2 * s, -0.85 * s, -0.95 * s);
        cairo_close_path(cr);
        Flat(cr, fill, line);
        Ellipse(cr, -0.35 * s, 0.05 * s, 0.13 * s, 0.18 * s);
        Ellipse(cr, 0.35 * s, 0.05 * s, 0.13 * s, 0.18 * s);
        Polygon(cr, {{-0.12 * s, 0.35 * s}, {0.12 * s, 0.35 * s}, {0, 0.48 * s}});
        Flat(cr, INK, 0);
        break;
    case Faction::Zombies: // skull
        cairo_move_to(cr, -0.42 * s, 0.95 * s);
        cairo_line_to(cr, -0.42 * s, 0.55 * s);
        cairo_curve_to(cr, -1.05 * s, 0.4 * s, -1.0 * s, -0.95 * s, 0, -0.95 * s);
        cairo_curve_to(cr, 1.0 * s, -0.95 * s, 1.05 * s, 0.4 * s, 0.42 * s, 0.55 * s);
        cairo_line_to(cr, 0.42 * s, 0.95 * s);
        cairo_close_path(cr);
        Flat(cr, fill, line);
        Ellipse(cr, -0.38 * s, -0.05 * s, 0.25 * s, 0.28 * s);
        Ellipse(cr, 0.38 * s, -0.05 * s, 0.25 * s, 0.28 * s);
        Polygon(cr, {{0, 0.28 * s}, {-0.12 * s, 0.5 * s}, {0.12 * s, 0.5 * s}});
        Flat(cr, INK, 0);
        // Two open strokes divide the jaw into teeth. They are lines without an area, so they need
        // Ink rather than a fill.
        cairo_move_to(cr, -0.14 * s, 0.7 * s);
        cairo_line_to(cr, -0.14 * s, 0.95 * s);
        cairo_move_to(cr, 0.14 * s, 0.7 * s);
        cairo_line_to(cr, 0.14 * s, 0.95 * s);
        Ink(cr, line * 0.8);
        break;
    case Faction::Toasters: // lightning bolt
        Polygon(cr, {{0.25 * s, -1.0 * s},
                     {-0.75 * s, 0.15 * s},
                     {-0.05 * s, 0.15 * s},
                     {-0.3 * s, 1.0 * s},
                     {0.75 * s, -0.2 * s},
                     {0.05 * s, -0.2 * s}});
        Flat(cr, fill, line);
        break;
    case Faction::Frog: // frog face: wide head with two eye domes
        cairo_move_to(cr, -1.0 * s, 0.2 * s);
        cairo_curve_to(cr, -1.0 * s, -0.3 * s, -0.9 * s, -0.95 * s, -0.5 * s, -0.95 * s);
        cairo_curve_to(cr, -0.2 * s, -0.95 * s, -0.15 * s, -0.6 * s, 0, -0.6 * s);
        cairo_curve_to(cr, 0.15 * s, -0.6 * s, 0.2 * s, -0.95 * s, 0.5 * s, -0.95 * s);
        cairo_curve_to(cr, 0.9 * s, -0.95 * s, 1.0 * s, -0.3 * s, 1.0 * s, 0.2 * s);
        cairo_curve_to(cr, 1.0 * s, 0.8 * s, -1.0 * s, 0.8 * s, -1.0 * s, 0.2 * s);
        cairo_close_path(cr);
        Flat(cr, fill, line);
        // The pupils sit inside the two domes of the outline, whose tops are at -0.95 * s.
        Ellipse(cr, -0.5 * s, -0.55 * s, 0.16 * s, 0.16 * s);
        Ellipse(cr, 0.5 * s, -0.55 * s, 0.16 * s, 0.16 * s);
        Flat(cr, INK, 0);
        // The mouth stays an open curve; closing it would add a straight line between its corners.
        cairo_move_to(cr, -0.55 * s, 0.15 * s);
        cairo_curve_to(cr, -0.2 * s, 0.45 * s, 0.2 * s, 0.45 * s, 0.55 * s, 0.15 * s);
        Ink(cr, line * 0.9);
        break;
    case Faction::Beast: // three claw marks
        // i shifts the same slanted mark to the left, centre and right, 0.42 * s apart. Each one
        // is painted before the next begins, so every mark gets its own outline.
        for (int i = -1; i <= 1; ++i) {
            double x = i * 0.42 * s;
            cairo_move_to(cr, x + 0.25 * s, -0.95 * s);
            cairo_curve_to(cr, x + 0.05 * s, -0.3 * s, x - 0.05 * s, 0.3 * s, x - 0.25 * s, 0.95 * s);
            cairo_curve_to(cr, x + 0.15 * s, 0.3 * s, x + 0.2 * s, -0.3 * s, x + 0.25 * s, -0.95 * s);
            cairo_close_path(cr);
            Flat(cr, fill, line * 0.8);
        }
        break;
    case Faction::Neutral: // plain diamond
        Polygon(cr, {{0, -0.9 * s}, {0.7 * s, 0}, {0, 0.9 * s}, {-0.7 * s, 0}});
        Flat(cr, fill, line);
        break;
    }
    // Undoes the move to the centre, so the caller's coordinates hold again.
    cairo_restore(cr);
}

// The point (x, y) is the foot of the pole and h its height, with the cloth flying to the right.
// wave is an angle in radians, so frames that step evenly through 2 * pi form a loop.
void DrawFlag(cairo_t* cr, Faction f, double x, double y, double h, double wave, bool torn)
{
    const FactionStyle& st = Style(f);
    double line = std::max(1.2, h * 0.045);
    // With h = 100 the cloth is 62 long and 42 high, and the pole's top lies 100 above y.
    double fw = h * 0.62, fh = h * 0.42, top = y - h;
    // Pole.
    RoundRect(cr, x - line, top, 2 * line, h, line);
    Flat(cr, Hex(0x7A5230), line * 0.8);
    Ellipse(cr, x, top, line * 1.6, line * 1.6);
    Flat(cr, Hex(0xF2C94C), line * 0.7);
    // Cloth, waving along its length.
    double w1 = fh * 0.12 * std::sin(wave), w2 = fh * 0.12 * std::cos(wave);
    // The cloth starts at the pole's right edge, a little below the knob.
    double x0 = x + line, y0 = top + line;
    // A torn flag is also shorter: 62 becomes 43.4.
    double endW = torn ? fw * 0.7 : fw;
    cairo_move_to(cr, x0, y0);
    // The top edge is fixed at the pole and swings more towards the free end. For a cloth 42 high,
    // w1 and w2 reach at most 42 * 0.12 = 5.04.
    cairo_curve_to(cr, x0 + endW * 0.35, y0 - w1 * 2, x0 + endW * 0.65, y0 + w2 * 2, x0 + endW, y0 + w1);
    if (torn) {
        // Three points between the upper and lower corners make the ragged end: in, out to full
        // length, and in again.
        cairo_line_to(cr, x0 + endW * 0.85, y0 + fh * 0.3);
        cairo_line_to(cr, x0 + endW, y0 + fh * 0.55);
        cairo_line_to(cr, x0 + endW * 0.8, y0 + fh * 0.75);
    }
    cairo_line_to(cr, x0 + endW, y0 + fh + w1);
    // Runs back to the pole with the offsets of the top edge, shifted down by fh, so both edges
    // wave in step and the cloth keeps its height.
    cairo_curve_to(cr, x0 + endW * 0.65, y0 + fh + w2 * 2, x0 + endW * 0.35, y0 + fh - w1 * 2, x0, y0 + fh);
    cairo_close_path(cr);
    Shade(cr, st.main, line);
    // Painted after the cloth so that it lies on top, in the light shade to stand out from the
    // main colour. Half of w2 lets it ride with the wave.
    DrawEmblem(cr, f, x0 + endW * 0.48, y0 + fh * 0.5 + w2 * 0.5, fh * 0.66, st.light);
}

} // namespace artgen
