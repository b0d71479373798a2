// Soldier figures: every faction, two looks (spear, shield), walking (4 frames) and dying
// (4 frames) in the eight directions N, NE, E, SE, S, SW, W, NW. The figure is built from
// parts placed on the ground plane and projected, so each direction is the same soldier
// turned, and parts further north are drawn first.

#include "UnitArt.h"
#include "Factions.h"
#include "Families.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace artgen {

namespace {

// Registers a sprite for each soldier frame and draws it when the atlas calls back. AddUnits loops
// over faction, look, direction and frame and stores a callback that goes through DrawSoldier to a
// short-lived Figure. Figure::Draw sets out the joints in the soldier's own right, forward and up
// terms, turns them with At, queues one draw call per part and runs the queue from north to south.
// The part methods project through Sx and Sy. ApplyDeath changes the cairo matrix, so it has to
// come before the parts and after the ground shadow.
constexpr int SIZE = 64;
constexpr double FEET_X = 32, FEET_Y = 58;
// Outline thickness. Limbs are stroked twice along one path, ink first, so the coloured core is
// the full width minus 2 * LINE: 2.1 for the leg's 6.5 and 1.6 for the arm's 6. At 3 or more the
// arm would have no core left.
constexpr double LINE = 2.2;
// Indexed by the same number as Pose::dir. The strings go into the sprite names, so another order
// here would label figures with a direction they don't face.
const char* DIRS[8] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};

// Holds world axes, not the soldier's own, so offsets relative to the body pass through At first.
// The origin is the point between the feet, which lets y double as the depth for the drawing
// order.
struct V3 {
    double x, y, z;
};

struct Pose {
    int dir;        // 0 = N ... 7 = NW
    double phase;   // walk phase in radians
    // Counts 0 to 3 through the fall. Frame 0 also gets the white flash, and from frame 2 on the
    // colours turn greyer and the eyes become crosses.
    int deathFrame; // -1 when alive
    bool spear;     // the look: spear or shield
};

class Figure {
public:
    // Turns the direction into two unit vectors on the ground, forward (m_fx, m_fy) and right
    // (m_rx, m_ry). North gives forward (0, 1) and right (1, 0); east gives forward (1, 0) and
    // right (0, -1), so a soldier facing east has his right hand to the south, nearer the viewer.
    // The style is kept by reference and must outlive the figure.
    Figure(cairo_t* cr, Faction f, const Pose& p) : m_cr(cr), m_f(f), m_p(p), m_st(Style(f))
    {
        double a = p.dir * M_PI / 4;
        m_fx = std::sin(a);
        m_fy = std::cos(a);
        m_rx = std::cos(a);
        m_ry = -std::sin(a);
    }

    void Draw()
    {
        bool alive = m_p.deathFrame < 0;
        // The walk in quarter turns: at phase 0 the feet pass each other with the right one raised
        // by 2, at 90 degrees the right foot is 4.5 ahead and the body dips by 1.2, at 180 the
        // left foot is raised, at 270 it leads. A dying soldier gets zeros here and holds a
        // standing pose, which ApplyDeath then tilts as a whole.
        double swing = alive ? std::sin(m_p.phase) : 0;
        double lift = alive ? std::max(0.0, std::cos(m_p.phase)) : 0;
        double bob = alive ? std::abs(std::sin(m_p.phase)) * 1.2 : 0;

        // Drawn before the save and the death transform, so the shadow stays flat at the feet
        // while the figure falls.
        GroundShadow(m_cr, FEET_X, FEET_Y, 13, 4.5, 0.35);
        cairo_save(m_cr);
        ApplyDeath();

        // One queued draw call with its north coordinate. The lambdas copy the points they need,
        // because the loop variables they come from are gone by the time the queue runs.
        struct Part {
            double depth;
            std::function<void()> draw;
        };
        std::vector<Part> parts;
        // Legs.
        for (int side : {-1, 1}) {
            double s = side * swing * 4.5;
            V3 hip = At(side * 3.2, 0, 11 - bob);
            V3 foot = At(side * 3.6, s, side > 0 ? lift * 2 : (1 - lift) * 0 + std::max(0.0, -std::cos(m_p.phase)) * 2);
            parts.push_back({foot.y, [=, this] { Leg(hip, foot); }});
        }
        // Body.
        parts.push_back({0.0, [=, this] { Body(bob); }});
        // Arms: the right carries the spear or swings free, the left carries the shield.
        double armSwing = -swing * 3.5;
        // The free arm swings against the leg on its own side: when the right foot is 4.5 ahead,
        // the right hand is 3.5 behind. A hand that holds something keeps a fixed forward offset,
        // so the spear or shield only bobs with the body.
        V3 rHand = m_p.spear ? At(7.5, 3, 16 - bob) : At(7.5, armSwing, 15 - bob);
        V3 lHand = m_p.spear ? At(-7.5, -armSwing, 15 - bob) : At(-6.5, 4, 16 - bob);
        // Both arms reach forward at near shoulder height, in place of the swing. With the shield
        // look the left hand keeps its place, since it has to stay by the shield.
        if (m_f == Faction::Zombies) {
            rHand = At(6, 8, 20 - bob);
            if (m_p.spear) {
                lHand = At(-6, 8, 20 - bob);
            }
        }
        V3 rShoulder = At(6, 0, 22 - bob), lShoulder = At(-6, 0, 22 - bob);
        // Small offsets order parts that share a hand: the arm at +0.1 is drawn before the spear
        // at +0.05, so the shaft passes over the fist. Facing north the spear hand lies at y = 3
        // and is drawn before the body; facing south it lies at -3 and comes after it.
        parts.push_back({rHand.y + 0.1, [=, this] { Arm(rShoulder, rHand); }});
        parts.push_back({lHand.y + 0.1, [=, this] { Arm(lShoulder, lHand); }});
        if (m_p.spear) {
            parts.push_back({rHand.y + 0.05, [=, this] { Spear(rHand); }});
        } else {
            // Further forward than the hand at 4, so the arm covers the shield when the soldier
            // faces north and the shield covers the arm when he faces south.
            V3 c = At(-8, 6, 16 - bob);
            parts.push_back({c.y, [=, this] { Shield(c); }});
        }
        // The root sits 5 behind the body, so the sort puts the tail over the body when the
        // soldier faces north and under it when he faces south.
        if (m_f == Faction::Nyan) {
            V3 root = At(0, -5, 12 - bob);
            parts.push_back({root.y, [=, this] { Tail(root); }});
        }
        // The head sits above everything at the body's depth.
        parts.push_back({-0.01, [=, this] { Head(bob); }});

        // The sort must be stable: facing north at phase 0, both feet and the body have depth 0,
        // and the order of queueing keeps the legs under the body.
        std::stable_sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.depth > b.depth; });
        for (const Part& part : parts) {
            part.draw();
        }
        // ATOP tints only pixels that are already painted, so the empty part of the box stays
        // transparent. It has to follow the parts and come before the restore, which also resets
        // the operator. Anything else already on the target within the clip would be whitened too.
        if (m_p.deathFrame == 0) {
            // Hit flash.
            cairo_set_operator(m_cr, CAIRO_OPERATOR_ATOP);
            cairo_set_source_rgba(m_cr, 1, 1, 1, 0.3);
            cairo_paint(m_cr);
        }
        cairo_restore(m_cr);
    }

private:
    // Local (right, forward, up) offsets to ground-plane coordinates (x east, y north, z up).
    V3 At(double right, double fwd, double up) const
    {
        return {right * m_rx + fwd * m_fx, right * m_ry + fwd * m_fy, up};
    }
    double Sx(const V3& v) const { return FEET_X + v.x; }
    // North goes up the picture at 0.45 of its length, height at full length. A foot 4.5 to the
    // north therefore appears about 2 units higher.
    double Sy(const V3& v) const { return FEET_Y - v.z - v.y * 0.45; }
    // True for E, SE, S, SW and W, false for N, NE and NW, where m_fy is 1 or about 0.71. The
    // margin above 0 keeps the two side views on the visible side despite rounding in the cosine.
    bool FacingViewer() const { return m_fy < 0.3; }

    Rgb Tint(const Rgb& c) const { return m_p.deathFrame >= 2 ? Mix(c, Hex(0x8C8C96), 0.3) : c; }

    void ApplyDeath()
    {
        if (m_p.deathFrame < 0) {
            return;
        }
        // Degrees of tilt, one per death frame. The index is capped at the last entry, so a higher
        // frame number stays at 88.
        const double angles[] = {14, 40, 70, 88};
        double t = angles[std::min(m_p.deathFrame, 3)] * M_PI / 180;
        // Sign of the rotation on screen: facing east gives -1, which tips the head to the left,
        // and facing west gives 1. The 0.3 limit sends north and south to the other branch even
        // when the sine isn't exactly 0.
        double side = std::abs(m_fx) > 0.3 ? (m_fx > 0 ? -1.0 : 1.0) : 0.0;
        // Pivot at the hips so that the fallen figure stays inside its box, then let it
        // settle onto the ground.
        const double hipY = FEET_Y - 16;
        // Cairo applies the last call to the points first: the hips move to the origin, the figure
        // is squashed, then rotated, then put back up to 11 units lower. Swapping the calls would
        // move the pivot or squash along the wrong axis.
        cairo_translate(m_cr, FEET_X, hipY + std::sin(t) * 11);
        if (side != 0) {
            // Topple backwards, away from the facing, in the picture plane.
            cairo_rotate(m_cr, side * t);
            // Scales the squash by how far the soldier faces along the north-south line. Due east
            // gives 1, so only the rotation shows; a diagonal in the last frame gives about 1 -
            // 0.71 * 0.52 = 0.64.
            double squash = 1 - std::abs(m_fy) * (1 - (std::cos(t) + 0.45 * std::sin(t)));
            cairo_scale(m_cr, 1, squash);
        } else {
            // Falling towards or away from the viewer foreshortens the figure.
            double squash = std::cos(t) + 0.45 * std::sin(t);
            // Upright height shrinks with the cosine while the length laid on the ground grows
            // with the sine at the 0.45 ground scale. Over the four frames this gives about 1.08,
            // 1.06, 0.76 and 0.48.
            cairo_scale(m_cr, 1, squash);
        }
        cairo_translate(m_cr, -FEET_X, -hipY);
    }

    void Leg(const V3& hip, const V3& foot)
    {
        Rgb c = Tint(m_f == Faction::Toasters ? Hex(0x7D8794) : Darken(m_st.main, 0.45));
        cairo_move_to(m_cr, Sx(hip), Sy(hip));
        // The leg ends 1.5 above the sole, at the middle of the shoe, which is drawn last and
        // hides the round end. The shoe is shifted 1.5 towards the facing, so side views show
        // which way the toes point.
        cairo_line_to(m_cr, Sx(foot), Sy(foot) - 1.5);
        SetColor(m_cr, INK);
        cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(m_cr, 6.5);
        cairo_stroke_preserve(m_cr);
        SetColor(m_cr, c);
        cairo_set_line_width(m_cr, 6.5 - 2 * LINE);
        cairo_stroke(m_cr);
        Ellipse(m_cr, Sx(foot) + m_fx * 1.5, Sy(foot) - 1.5, 3.4, 2.4);
        Flat(m_cr, Tint(Hex(0x5A3E2E)), LINE * 0.8);
    }

    void Arm(const V3& shoulder, const V3& hand)
    {
        Rgb sleeve = Tint(m_f == Faction::Toasters ? Hex(0x7D8794) : m_st.main);
        cairo_move_to(m_cr, Sx(shoulder), Sy(shoulder));
        cairo_line_to(m_cr, Sx(hand), Sy(hand));
        SetColor(m_cr, INK);
        cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(m_cr, 6);
        cairo_stroke_preserve(m_cr);
        SetColor(m_cr, sleeve);
        cairo_set_line_width(m_cr, 6 - 2 * LINE);
        cairo_stroke(m_cr);
        Ellipse(m_cr, Sx(hand), Sy(hand), 2.8, 2.8);
        Flat(m_cr, Tint(m_st.skin), LINE * 0.7);
    }

    void Body(double bob)
    {
        // The torso's centre lies on the turning axis, so its outline is the same in all eight
        // directions; the turn shows only in the parts around it.
        V3 c = At(0, 0, 17 - bob);
        double x = Sx(c), y = Sy(c);
        Rgb cloth = Tint(m_st.main);
        // Returns early, so this casing gets neither the belt nor the hem below.
        if (m_f == Faction::Toasters) {
            RoundRect(m_cr, x - 8.5, y - 8, 17, 15, 3);
            Shade(m_cr, cloth, LINE);
            RoundRect(m_cr, x - 5, y - 4, 10, 5, 1.5);
            Flat(m_cr, Tint(Hex(0xDDE4EA)), LINE * 0.6);
            return;
        }
        cairo_move_to(m_cr, x - 7, y - 7);
        cairo_line_to(m_cr, x + 7, y - 7);
        cairo_curve_to(m_cr, x + 10, y - 2, x + 10, y + 5, x + 8.5, y + 7);
        cairo_line_to(m_cr, x - 8.5, y + 7);
        cairo_curve_to(m_cr, x - 10, y + 5, x - 10, y - 2, x - 7, y - 7);
        cairo_close_path(m_cr);
        Shade(m_cr, cloth, LINE);
        // Belt.
        cairo_rectangle(m_cr, x - 8.5, y + 1.5, 17, 2.5);
        SetColor(m_cr, Tint(Hex(0x5A3E2E)));
        cairo_fill(m_cr);
        if (m_f == Faction::Zombies) {
            // Torn hem.
            Polygon(m_cr, {{x - 5, y + 7}, {x - 3, y + 3.5}, {x - 1, y + 7}});
            Flat(m_cr, Tint(m_st.skin), 0);
        }
    }

    void Spear(const V3& hand)
    {
        // The shaft leans with the facing: the butt is 2 behind and 10 below the hand, the tip 5
        // ahead and 26 above it. The blade goes on after the shaft and the collar last, to cover
        // the joint.
        V3 bottom = {hand.x - m_fx * 2, hand.y - m_fy * 2, hand.z - 10};
        V3 top = {hand.x + m_fx * 5, hand.y + m_fy * 5, hand.z + 26};
        cairo_move_to(m_cr, Sx(bottom), Sy(bottom));
        cairo_line_to(m_cr, Sx(top), Sy(top));
        SetColor(m_cr, INK);
        cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(m_cr, 4.2);
        cairo_stroke_preserve(m_cr);
        SetColor(m_cr, Tint(Hex(0xB07A45)));
        cairo_set_line_width(m_cr, 1.8);
        cairo_stroke(m_cr);
        double x = Sx(top), y = Sy(top);
        Polygon(m_cr, {{x, y - 8}, {x + 3.5, y + 1}, {x, y + 2.5}, {x - 3.5, y + 1}});
        Shade(m_cr, Tint(Hex(0xE4E9EE)), LINE * 0.8);
        Ellipse(m_cr, x, y + 3, 2.5, 1.5);
        Flat(m_cr, Tint(m_st.main), LINE * 0.5);
    }

    void Shield(const V3& c)
    {
        double x = Sx(c), y = Sy(c);
        // The shield faces forward; seen from the side it narrows to its rim.
        double face = -m_fy;
        // Half width from the facing: 8 seen from the front or back, about 6.5 on the diagonals,
        // 2.8 from the side. The branches below fill this ellipse: S, SE and SW show the emblem,
        // N, NE and NW the wooden back with its grip, E and W the rim with a light strip on the
        // forward side.
        double rx = 2.8 + 5.2 * std::abs(m_fy) + 0 * face;
        double ry = 8;
        Ellipse(m_cr, x, y, rx, ry);
        if (face > 0.3) {
            Shade(m_cr, Tint(m_st.main), LINE);
            Ellipse(m_cr, x, y, rx - 2.2, ry - 2.2);
            SetColor(m_cr, WithAlpha(Tint(m_st.light), 0.35));
            cairo_fill(m_cr);
            DrawEmblem(m_cr, m_f, x, y, std::min(rx, ry) * 1.35, Tint(m_st.light));
        } else if (face < -0.3) {
            Shade(m_cr, Tint(Hex(0xA8743F)), LINE);
            cairo_move_to(m_cr, x, y - ry + 2);
            cairo_line_to(m_cr, x, y + ry - 2);
            Ink(m_cr, 1.2);
        } else {
            Shade(m_cr, Tint(m_st.main), LINE);
            Ellipse(m_cr, x + m_fx * 1.5, y, 1.2, ry - 2.5);
            Flat(m_cr, Tint(m_st.light), 0);
        }
    }

    void Tail(const V3& root)
    {
        double x = Sx(root), y = Sy(root);
        // Trails away from the facing: -6 for east, 6 for west. The share from the right vector
        // keeps the tail to one side at north (3) and south (-3), where it would otherwise be a
        // straight vertical line.
        double dx = -m_fx * 6 + (m_rx * 3);
        cairo_move_to(m_cr, x, y);
        cairo_curve_to(m_cr, x + dx, y + 2, x + dx * 1.6, y - 8, x + dx * 1.1, y - 14);
        SetColor(m_cr, INK);
        cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(m_cr, 5.5);
        cairo_stroke_preserve(m_cr);
        SetColor(m_cr, Tint(m_st.skin));
        cairo_set_line_width(m_cr, 5.5 - 2 * LINE);
        cairo_stroke(m_cr);
    }

    // Places both eyes on the turned head from a projected centre (hx, hy). `spread` is half the
    // distance between them and `forward` how far they sit in front of the axis.
    void Eyes(double hx, double hy, double spread, double r, double forward)
    {
        if (!FacingViewer()) {
            return;
        }
        bool dead = m_p.deathFrame >= 2;
        for (int side : {-1, 1}) {
            V3 o = At(side * spread, forward, 0);
            double vis = -o.y; // towards the viewer
            // Drops an eye more than 2.5 to the north, round the far side of the head. Facing east
            // with spread 4.2, the left eye is at y = 4.2 and is skipped while the right at -4.2
            // is drawn; on the southern diagonals both remain.
            if (vis < -2.5) {
                continue;
            }
            double ex = hx + o.x, ey = hy - o.y * 0.45 + 1;
            if (dead) {
                cairo_move_to(m_cr, ex - r, ey - r);
                cairo_line_to(m_cr, ex + r, ey + r);
                cairo_move_to(m_cr, ex + r, ey - r);
                cairo_line_to(m_cr, ex - r, ey + r);
                Ink(m_cr, 1.6);
                continue;
            }
            double bigger = (m_f == Faction::Zombies && side > 0) ? 1.35 : 1.0;
            Ellipse(m_cr, ex, ey, r * bigger * 0.8, r * bigger);
            Flat(m_cr, m_f == Faction::Toasters ? Hex(0x5CE1FF) : INK, 0);
            Ellipse(m_cr, ex - r * 0.3, ey - r * 0.4, r * 0.35, r * 0.35);
            SetColor(m_cr, Hex(0xFFFFFF, 0.95));
            cairo_fill(m_cr);
        }
    }

    void Head(double bob)
    {
        V3 c = At(0, 0, 34 - bob);
        double x = Sx(c), y = Sy(c);
        Rgb skin = Tint(m_st.skin);
        // Paint order does the hiding here: ears, horns and toast go first so that the skull or
        // casing covers their lower ends, and the face goes on last. There is no default, so a
        // faction without a case would have no head.
        switch (m_f) {
        case Faction::Nyan:
            for (int side : {-1, 1}) {
                V3 o = At(side * 6.5, -0.5, 0);
                double ex = x + o.x;
                Polygon(m_cr, {{ex - 4.5, y - 6}, {ex + side * 1.5, y - 16}, {ex + 4.5, y - 7}});
                Shade(m_cr, skin, LINE);
            }
            Ellipse(m_cr, x, y, 11, 10);
            Shade(m_cr, skin, LINE);
            if (FacingViewer()) {
                Ellipse(m_cr, x + m_fx * 6, y + 4, 5, 3.5);
                Flat(m_cr, Tint(Hex(0xFFF1DC)), 0);
                Ellipse(m_cr, x + m_fx * 7.5, y + 2.5, 1.6, 1.2);
                Flat(m_cr, Hex(0xE0607A), 0);
                for (int side : {-1, 1}) {
                    double wx = x + m_fx * 6 + side * 5;
                    // `side` is a side of the picture here, not of the soldier. In side and
                    // diagonal views the whiskers at the back of the face are left out; facing
                    // south keeps both pairs.
                    if (std::abs(m_fx) > 0.6 && side * m_fx < 0) {
                        continue;
                    }
                    cairo_move_to(m_cr, wx, y + 3);
                    cairo_line_to(m_cr, wx + side * 5, y + 2);
                    cairo_move_to(m_cr, wx, y + 4.5);
                    cairo_line_to(m_cr, wx + side * 5, y + 5.5);
                }
                Ink(m_cr, 0.9);
            }
            Eyes(x, y - 1, 4.2, 2.2, 8);
            break;
        case Faction::Zombies:
            Ellipse(m_cr, x, y, 10.5, 10.5);
            Shade(m_cr, skin, LINE);
            // Stitches across the scalp.
            cairo_move_to(m_cr, x - 6 + m_fx * 2, y - 6);
            cairo_line_to(m_cr, x + 5 + m_fx * 2, y - 7.5);
            for (double t = -4; t <= 4; t += 4) {
                cairo_move_to(m_cr, x + t + m_fx * 2, y - 9);
                cairo_line_to(m_cr, x + t + m_fx * 2, y - 4.5);
            }
            Ink(m_cr, 1.1);
            Eyes(x, y, 4.2, 2.3, 8);
            if (FacingViewer() && m_p.deathFrame < 2) {
                cairo_move_to(m_cr, x + m_fx * 7 - 3, y + 5);
                cairo_line_to(m_cr, x + m_fx * 7 + 3, y + 5.8);
                Ink(m_cr, 1.4);
            }
            break;
        case Faction::Toasters: {
            // A toaster for a head, two slices of toast popping out.
            for (int side : {-1, 1}) {
                V3 o = At(side * 3.5, 0, 0);
                // The slices end at y - 7 and the casing starts at y - 9, so they seem to stick in
                // it. From the side, the further slice moves up by about 1.6 and still overlaps.
                RoundRect(m_cr, x + o.x - 3.2, y - 15 - o.y * 0.45, 6.4, 8, 2.5);
                Shade(m_cr, Tint(Hex(0xE3A857)), LINE * 0.8);
            }
            RoundRect(m_cr, x - 11, y - 9, 22, 18, 5);
            Shade(m_cr, Tint(Mix(Hex(0xC8D2DC), m_st.main, 0.45)), LINE);
            Gloss(m_cr, x - 5, y - 5, 4, 2, 0.6);
            RoundRect(m_cr, x - 11, y + 3, 22, 3, 1);
            SetColor(m_cr, Tint(m_st.main));
            cairo_fill(m_cr);
            Eyes(x, y - 1, 4.2, 2.2, 8);
            break;
        }
        case Faction::Frog:
            Ellipse(m_cr, x, y + 1, 12.5, 9);
            Shade(m_cr, skin, LINE);
            for (int side : {-1, 1}) {
                V3 o = At(side * 6, 1, 0);
                // The eye bumps belong to the head's outline, so they are drawn in every direction
                // and only the eyeballs depend on the facing. That is why this case doesn't use
                // Eyes.
                Ellipse(m_cr, x + o.x, y - 7 - o.y * 0.45, 4.6, 4.6);
                Shade(m_cr, skin, LINE * 0.9);
                if (FacingViewer()) {
                    double ex = x + o.x + m_fx * 1.5, ey = y - 7 - o.y * 0.45;
                    if (m_p.deathFrame >= 2) {
                        cairo_move_to(m_cr, ex - 2, ey - 2);
                        cairo_line_to(m_cr, ex + 2, ey + 2);
                        cairo_move_to(m_cr, ex + 2, ey - 2);
                        cairo_line_to(m_cr, ex - 2, ey + 2);
                        Ink(m_cr, 1.4);
                    } else {
                        Ellipse(m_cr, ex, ey, 3.2, 3.2);
                        Flat(m_cr, Hex(0xFFFFFF), 0);
                        Ellipse(m_cr, ex + m_fx, ey + 0.5, 1.7, 2);
                        Flat(m_cr, INK, 0);
                    }
                }
            }
            if (FacingViewer()) {
                cairo_move_to(m_cr, x + m_fx * 6 - 5, y + 3);
                cairo_curve_to(m_cr, x + m_fx * 6 - 2, y + 6.5, x + m_fx * 6 + 2, y + 6.5, x + m_fx * 6 + 5, y + 3);
                Ink(m_cr, 1.3);
            }
            break;
        case Faction::Neutral:
            Ellipse(m_cr, x, y, 10.5, 10);
            Shade(m_cr, skin, LINE);
            // Straw hat.
            Ellipse(m_cr, x, y - 5, 14, 4);
            Shade(m_cr, Tint(Hex(0xE8C572)), LINE * 0.9);
            Ellipse(m_cr, x, y - 8, 7, 5);
            Shade(m_cr, Tint(Hex(0xE8C572)), LINE * 0.9);
            Eyes(x, y + 1, 4, 2, 8);
            break;
        case Faction::Beast:
            for (int side : {-1, 1}) {
                V3 o = At(side * 6, 0, 0);
                double hx = x + o.x;
                cairo_move_to(m_cr, hx - 3, y - 6);
                cairo_curve_to(m_cr, hx + side * 2, y - 12, hx + side * 6, y - 14, hx + side * 8, y - 17);
                cairo_curve_to(m_cr, hx + side * 4, y - 10, hx + 3, y - 8, hx + 3, y - 5);
                cairo_close_path(m_cr);
                Shade(m_cr, Tint(Hex(0xF1E4C8)), LINE * 0.8);
            }
            Ellipse(m_cr, x, y, 11, 10);
            Shade(m_cr, skin, LINE);
            // Living beasts get their own yellow eyes, with the same 2.5 limit as in Eyes. The
            // other branch draws crosses once dead and nothing when the soldier faces away, as
            // Eyes returns early then.
            if (FacingViewer() && m_p.deathFrame < 2) {
                for (int side : {-1, 1}) {
                    V3 o = At(side * 4.2, 8, 0);
                    if (-o.y < -2.5) {
                        continue;
                    }
                    Ellipse(m_cr, x + o.x, y - o.y * 0.45, 2.6, 1.8);
                    Flat(m_cr, Hex(0xFFE14D), 0.9);
                }
                Polygon(m_cr, {{x + m_fx * 7 - 3, y + 4}, {x + m_fx * 7 + 3, y + 4}, {x + m_fx * 7, y + 7}});
                Flat(m_cr, Hex(0xFFFFFF), 0.8);
            } else {
                Eyes(x, y, 4.2, 2.2, 8);
            }
            break;
        }
    }

    cairo_t* m_cr;
    Faction m_f;
    Pose m_p;
    const FactionStyle& m_st;
    double m_fx, m_fy, m_rx, m_ry;
};

} // namespace

void DrawSoldier(cairo_t* cr, Faction f, bool spear, int dir, double phase, int deathFrame)
{
    // The braces fill Pose in field order, which differs from the parameter order: the look comes
    // last.
    Figure(cr, f, {dir, phase, deathFrame, spear}).Draw();
}

void AddUnits(Atlas& atlas)
{
    // The pivot is a fraction measured from the bottom edge: 1 - 58 / 64 = 0.09375, which puts it
    // at the feet.
    const double pivotY = 1.0 - FEET_Y / SIZE;
    for (Faction f : AllFactions()) {
        for (bool spear : {true, false}) {
            std::string look = std::string("unit/") + Style(f).name + (spear ? "/spear" : "/shield");
            for (int d = 0; d < 8; ++d) {
                for (int k = 0; k < WALK_FRAMES; ++k) {
                    // Names look like "unit/<faction>/spear/walk/NE/2". The callback copies its
                    // loop values, so it stays valid after the loops have moved on. Steps of a
                    // quarter turn close the cycle at four frames; another WALK_FRAMES needs
                    // another step.
                    atlas.Add({look + "/walk/" + DIRS[d] + "/" + std::to_string(k),
                               SIZE,
                               SIZE,
                               0.5,
                               pivotY,
                               {0, 0, 0, 0},
                               [=](cairo_t* cr, double, double) { DrawSoldier(cr, f, spear, d, k * M_PI / 2, -1); }});
                }
            }
            for (int d = 0; d < 8; ++d) {
                for (int k = 0; k < DEATH_FRAMES; ++k) {
                    atlas.Add({look + "/death/" + DIRS[d] + "/" + std::to_string(k),
                               SIZE,
                               SIZE,
                               0.5,
                               pivotY,
                               {0, 0, 0, 0},
                               [=](cairo_t* cr, double, double) { DrawSoldier(cr, f, spear, d, 0, k); }});
                }
            }
        }
    }
}

} // namespace artgen
