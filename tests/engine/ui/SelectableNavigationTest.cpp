/*
 * Places six buttons at fixed points and asks each time which one lies in a given direction. The
 * question goes through two routes: the static search over a list the caller supplies, and the
 * control's own lookup, which also honours explicit neighbours. The first test runs both on an
 * untouched layout and expects the same answer. The second changes one layout step by step, so its
 * later expectations depend on the earlier changes.
 */
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UITestScene.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// Where keyboard navigation goes from a control: the nearest control in a
// direction (near and a little off the line beats far and straight ahead),
// an explicit neighbour over the search, hidden and disabled controls left out.
namespace {

using engine::Button;
using engine::ENavigationDirection;
using engine::Selectable;
using rs::test::UITestScene;

constexpr ENavigationDirection UP = ENavigationDirection::Up;
constexpr ENavigationDirection RIGHT = ENavigationDirection::Right;
constexpr ENavigationDirection DOWN = ENavigationDirection::Down;
constexpr ENavigationDirection LEFT = ENavigationDirection::Left;

// A menu laid out like the game's (reference units, y up):
//
//                                     quit
//        play-left   play   play-right
//                     far
//   corner
struct Layout {
    UITestScene ui;
    // Non-owning pointers to components that live in the scene above.
    std::map<std::string, Button*> buttons;

    Layout()
    {
        const struct {
            const char* name;
            engine::Vector2 centre;
            engine::Vector2 size;
        } places[] = {
            {"play", {400, 300}, {200, 80}}, {"play-left", {160, 300}, {120, 80}}, {"play-right", {620, 310}, {80, 80}},
            {"far", {400, 120}, {200, 60}},  {"quit", {740, 560}, {60, 60}},       {"corner", {40, 40}, {60, 60}},
        };
        for (const auto& p : places) {
            buttons[p.name] = ui.Element(p.name, p.centre, p.size)->AddComponent<Button>();
        }
        ui.Frame();
    }
    // Returns every button, unfiltered: hidden, disabled and non-interactable ones are included,
    // and so is the control the search starts from. The search itself has to skip the starting
    // control.
    std::vector<Selectable*> All() const
    {
        std::vector<Selectable*> all;
        for (const auto& [name, b] : buttons) {
            all.push_back(b);
        }
        return all;
    }
    // A null result reads as "none", so the table can expect the lack of a neighbour like any
    // other answer.
    std::string NameOf(const Selectable* s) const { return s == nullptr ? "none" : s->GetGameObject().Name(); }
};

TEST(SelectableNavigationTest, TheNearestControlInEachDirection)
{
    Layout layout;
    const struct {
        const char* from;
        ENavigationDirection direction;
        const char* expected;
    } cases[] = {
        {"play", RIGHT, "play-right"}, // a little higher, still the nearest that way
        {"play", LEFT, "play-left"},   {"play", DOWN, "far"},    {"play", UP, "quit"}, // the only one above, off to the
                                                                                       // side
        {"play-left", DOWN, "corner"}, // nearer than "far", which is also below
        {"play-right", RIGHT, "quit"}, {"far", UP, "play"},      {"far", LEFT, "corner"},  {"quit", RIGHT, "none"},
        {"quit", UP, "none"},          {"corner", DOWN, "none"}, {"corner", LEFT, "none"},
    };
    // Distance between centres does not decide alone. From "far" going left, "play-left" is about
    // 300 units away and "corner" about 369, yet "corner" is expected. From "quit" going right
    // there is nothing, and the search does not wrap round.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + std::to_string(static_cast<int>(c.direction)));
        const Button* from = layout.buttons.at(c.from);
        EXPECT_EQ(
            layout.NameOf(Selectable::FindSelectable(*from, Selectable::DirectionVector(c.direction), layout.All())),
            c.expected);
        EXPECT_EQ(layout.NameOf(from->FindSelectableOn(c.direction)), c.expected)
            << "the search over every control on screen agrees";
    }
}

TEST(SelectableNavigationTest, AnExplicitNeighbourWinsAndUnusableControlsDropOut)
{
    Layout layout;
    Button* play = layout.buttons.at("play");
    // "corner" lies to the left of "play", so a search to the right could not return it. Getting
    // it shows that the explicit link was used.
    play->SetExplicitNeighbour(RIGHT, layout.buttons.at("corner"));
    EXPECT_EQ(layout.NameOf(play->FindSelectableOn(RIGHT)), "corner");
    // Reports just what was set by hand. The search would have found "play-left" here.
    EXPECT_EQ(layout.NameOf(play->ExplicitNeighbour(LEFT)), "none");
    // Null removes the link, so the lookups below search again.
    play->SetExplicitNeighbour(RIGHT, nullptr);

    layout.buttons.at("play-right")->GetGameObject().SetActive(false);
    EXPECT_EQ(layout.NameOf(play->FindSelectableOn(RIGHT)), "quit") << "a hidden control is passed over";
    // With "far" out, "corner" is the one control left below "play", although it is 360 units off
    // to the side.
    layout.buttons.at("far")->SetInteractable(false);
    EXPECT_EQ(layout.NameOf(play->FindSelectableOn(DOWN)), "corner") << "nor is a non-interactable one";
    EXPECT_EQ(layout.NameOf(Selectable::FindSelectable(*play, Selectable::DirectionVector(DOWN), layout.All())), "far")
        << "a list of candidates is taken as it is given, interactable or not";
    layout.buttons.at("far")->SetEnabled(false);
    EXPECT_EQ(layout.NameOf(Selectable::FindSelectable(*play, Selectable::DirectionVector(DOWN), layout.All())),
              "corner")
        << "a disabled one drops out of any list";
}

} // namespace
