/*
 * Drives scripted mouse and keyboard events through a small UI scene and checks which control
 * reacts, what it reports and how its look changes. Each test builds its own UITestScene; those
 * that use the pointer add elements, run a frame, and then press, move or release. Lambdas
 * subscribed to the controls count or record what is raised, in order. Every pointer step runs a
 * whole frame, so its effect can be checked on the next line. Raycasts, the pressed control and
 * typed input are reached through static EventSystem functions rather than through the scene
 * object.
 */
#include "engine/ui/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UITestScene.h"

#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <vector>

using engine::Button;
using engine::CanvasGroup;
using engine::GameObject;
using rs::test::UITestScene;

namespace {

// Screen points of an 800×600 output: reference (x, y) is screen (x, 600 - y).
constexpr int CentreX = 400;
// The middle row is its own mirror image, 600 - 300 = 300, so the same number works as reference y
// and as screen y.
constexpr int CentreY = 300;

TEST(EventSystemTest, ClickReachesTheTopMostButtonAndAnswersPointerOverUI)
{
    UITestScene ui;
    GameObject* back = ui.Element("back", {400, 300}, {200, 200});
    GameObject* front = ui.Element("front", {400, 300}, {100, 100});
    int backClicks = 0;
    int frontClicks = 0;
    back->AddComponent<Button>()->OnClick().Subscribe([&] { ++backClicks; });
    front->AddComponent<Button>()->OnClick().Subscribe([&] { ++frontClicks; });
    ui.Frame();

    // Both buttons share this centre, and the sibling created later is hit first. Back spans x 300
    // to 500 and front 350 to 450, so x = 480 below reaches back alone.
    ui.Click(CentreX, CentreY);
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);
    ui.Click(CentreX + 80, CentreY); // only the back one is there
    EXPECT_EQ(backClicks, 1);

    // The second point lies outside both buttons but still within the canvas, so the bare canvas
    // does not count as UI.
    EXPECT_TRUE(engine::Input::IsPointOverUI({CentreX + 80.0f, CentreY}));
    EXPECT_FALSE(engine::Input::IsPointOverUI({10.0f, 10.0f}));
}

TEST(EventSystemTest, ReleaseAwayFromTheButtonIsNoClick)
{
    UITestScene ui;
    int clicks = 0;
    ui.Element("button", {400, 300}, {100, 100})->AddComponent<Button>()->OnClick().Subscribe([&] { ++clicks; });
    ui.Frame();
    // A click needs the press and the release on the same button. The button spans x 350 to 450,
    // so the release at x = 700 is well outside it.
    ui.Press(CentreX, CentreY);
    ui.Move(700, 100);
    ui.Release(700, 100);
    EXPECT_EQ(clicks, 0);
}

// Canvas groups on the button's parent panel decide whether the click lands.
struct GroupCase {
    // Becomes the suffix of the generated test name, so it must be unique in the list and made of
    // characters GoogleTest accepts in names.
    const char* name;
    bool blocksRaycasts;
    bool interactable;
    int frontClicks;
    int backClicks;
    // Asked at the centre, where the panel, the front button and the back button all overlap.
    bool overUI;
};

class CanvasGroupClickTest : public testing::TestWithParam<GroupCase> {};

TEST_P(CanvasGroupClickTest, GroupSettingsDecideWhoGetsTheClick)
{
    const GroupCase c = GetParam();
    UITestScene ui;
    int back = 0;
    int front = 0;
    ui.Element("back", {400, 300}, {300, 300})->AddComponent<Button>()->OnClick().Subscribe([&] { ++back; });
    GameObject* panel = ui.Element("panel", {400, 300}, {200, 200});
    // The group sits on the panel, so it governs the panel and the front button beneath it in the
    // hierarchy. The back button hangs directly from the canvas and is not affected.
    auto* group = panel->AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(c.blocksRaycasts);
    group->SetInteractable(c.interactable);
    // The position counts from the panel's lower-left corner, reference (300, 200), so (100, 100)
    // puts the button at (400, 300), under the click.
    GameObject* button = ui.Element("front", {100, 100}, {100, 100}, panel); // centred on the panel
    button->GetComponent<engine::RectTransform>()->SetAnchors({0, 0}, {0, 0});
    button->AddComponent<Button>()->OnClick().Subscribe([&] { ++front; });
    ui.Frame();

    ui.Click(CentreX, CentreY);
    EXPECT_EQ(front, c.frontClicks);
    EXPECT_EQ(back, c.backClicks);
    // The panel area outside the front button.
    EXPECT_EQ(engine::EventSystem::Raycast({CentreX + 80.0f, CentreY})->GetGameObject().Name(),
              c.blocksRaycasts ? "panel" : "back");
    // With raycasts let through, the back button below still answers, so this holds even when the
    // panel and its child are skipped.
    EXPECT_EQ(engine::Input::IsPointOverUI({CentreX, CentreY}), c.overUI);
}

// After the name, each row gives blocksRaycasts, interactable, the front and back clicks expected,
// and whether the centre is over UI.
INSTANTIATE_TEST_SUITE_P(Groups, CanvasGroupClickTest,
                         testing::Values(GroupCase{"Normal", true, true, 1, 0, true},
                                         // Clicks pass through to what lies below.
                                         GroupCase{"NoRaycasts", false, true, 0, 1, true},
                                         // Caught, but the button does nothing.
                                         GroupCase{"NotInteractable", true, false, 0, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EventSystemTest, InactiveAndDisabledElementsAreNotHit)
{
    UITestScene ui;
    int back = 0;
    ui.Element("back", {400, 300}, {300, 300})->AddComponent<Button>()->OnClick().Subscribe([&] { ++back; });
    // Both covering elements come after the back button and would be hit before it. One is taken
    // out by deactivating its object, the other by disabling just its image, so the click must
    // pass through two different exclusions to be counted.
    GameObject* hidden = ui.Element("hidden", {400, 300}, {100, 100});
    hidden->AddComponent<Button>();
    hidden->SetActive(false);
    GameObject* disabled = ui.Element("disabled", {400, 300}, {100, 100});
    disabled->GetComponent<engine::UIImage>()->SetEnabled(false);
    ui.Frame();
    ui.Click(CentreX, CentreY);
    EXPECT_EQ(back, 1);
}

TEST(EventSystemTest, CanvasGroupAlphaMultipliesDownTheHierarchy)
{
    UITestScene ui;
    GameObject* outer = ui.Element("outer", {400, 300}, {300, 300});
    outer->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    GameObject* inner = ui.Element("inner", {150, 150}, {100, 100}, outer);
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    innerGroup->SetAlpha(0.5f);
    GameObject* leaf = ui.Element("leaf", {50, 50}, {10, 10}, inner);
    // The leaf has no group of its own and takes the product of those above it: 0.5 * 0.5 = 0.25.
    // DrawColor then applies that factor to the image's own alpha.
    EXPECT_FLOAT_EQ(CanvasGroup::Evaluate(*leaf).alpha, 0.25f);
    EXPECT_FLOAT_EQ(leaf->GetComponent<engine::UIImage>()->DrawColor(CanvasGroup::Evaluate(*leaf).alpha).a, 0.25f);
    // Ignoring parents cuts the outer group off, which leaves the inner 0.5 alone.
    innerGroup->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(CanvasGroup::Evaluate(*leaf).alpha, 0.5f);
    // A disabled group drops out together with its ignore-parents setting. The result is 0.5
    // again, but now it comes from the outer group.
    innerGroup->SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::Evaluate(*leaf).alpha, 0.5f);
}

TEST(EventSystemTest, ButtonTintFollowsHoverPressAndInteractable)
{
    UITestScene ui;
    GameObject* o = ui.Element("button", {400, 300}, {100, 100});
    auto* button = o->AddComponent<Button>();
    auto* image = o->GetComponent<engine::UIImage>();
    std::vector<engine::ESelectionState> states;
    // Subscribed before the first frame, yet the expected list starts with Highlighted: settling
    // into the normal state raises no event.
    button->OnStateChanged().Subscribe([&](engine::ESelectionState s) { states.push_back(s); });
    ui.Frame();
    EXPECT_EQ(image->TransitionTint(), button->Colors().normalColor);
    ui.Move(CentreX, CentreY);
    EXPECT_EQ(image->TransitionTint(), button->Colors().highlightedColor);
    ui.Press(CentreX, CentreY);
    EXPECT_EQ(image->TransitionTint(), button->Colors().pressedColor);
    // The pointer is still over the button after the release, so the state goes back to
    // Highlighted and not to Normal. That is the third entry in the list below.
    ui.Release(CentreX, CentreY);
    button->SetInteractable(false);
    ui.Frame();
    EXPECT_EQ(image->TransitionTint(), button->Colors().disabledColor);
    EXPECT_EQ(states, (std::vector<engine::ESelectionState>{
                          engine::ESelectionState::Highlighted, engine::ESelectionState::Pressed,
                          engine::ESelectionState::Highlighted, engine::ESelectionState::Disabled}));
}

TEST(EventSystemTest, ToggleClickFlipsAndRaisesOnlyOnChange)
{
    UITestScene ui;
    GameObject* o = ui.Element("toggle", {400, 300}, {100, 100});
    auto* toggle = o->AddComponent<engine::Toggle>();
    GameObject* check = ui.Element("check", {50, 50}, {20, 20}, o);
    // The toggle starts off, and it shows its state by enabling or disabling this image.
    toggle->SetGraphic(check->GetComponent<engine::UIImage>());
    std::vector<bool> values;
    toggle->OnValueChanged().Subscribe([&](bool v) { values.push_back(v); });
    ui.Frame();
    EXPECT_FALSE(check->GetComponent<engine::UIImage>()->IsEnabled());

    ui.Click(CentreX, CentreY);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(check->GetComponent<engine::UIImage>()->IsEnabled());
    toggle->SetIsOn(true); // no change, no event
    toggle->SetIsOn(false);
    // Changes the value without raising the event. The list therefore holds the click's true and
    // the one false, and nothing for this call or for the repeated true.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_EQ(values, (std::vector<bool>{true, false}));
}

TEST(EventSystemTest, SliderFollowsPressAndDragAndKeepsItsRange)
{
    UITestScene ui;
    // 400 reference units wide from x = 200 to 600, whole numbers 0..10.
    GameObject* o = ui.Element("slider", {400, 300}, {400, 40});
    auto* slider = o->AddComponent<engine::Slider>();
    slider->SetRange(0.0f, 10.0f);
    slider->SetWholeNumbers(true);
    GameObject* fill = ui.Element("fill", {0, 0}, {0, 0}, o);
    slider->SetFillRect(fill->GetComponent<engine::RectTransform>());
    std::vector<float> values;
    slider->OnValueChanged().Subscribe([&](float v) { values.push_back(v); });
    ui.Frame();

    // (300 - 200) / 400 = 0.25 of the range 0 to 10, which is 2.5. The half goes up to 3, where
    // rounding to the nearest even number would give 2.
    ui.Press(300, CentreY);                 // a quarter along
    EXPECT_FLOAT_EQ(slider->Value(), 3.0f); // 2.5 rounds to a whole number
    // (500 - 200) / 400 = 0.75, so 7.5 becomes 8.
    ui.Move(500, CentreY);
    EXPECT_FLOAT_EQ(slider->Value(), 8.0f);
    ui.Move(780, 20); // past the end, off the slider: still dragging
    EXPECT_FLOAT_EQ(slider->Value(), 10.0f);
    ui.Release(780, 20);
    // x = 200 is the slider's left end and would give 0 if the drag were still on, so an unchanged
    // 10 shows that the release ended it.
    ui.Move(200, CentreY); // no longer held
    EXPECT_FLOAT_EQ(slider->Value(), 10.0f);
    EXPECT_EQ(values, (std::vector<float>{3.0f, 8.0f, 10.0f}));
    // The fill's right anchor follows the value as a fraction of the range: 10 of 10 gives 1.
    EXPECT_FLOAT_EQ(fill->GetComponent<engine::RectTransform>()->AnchorMax().x, 1.0f);

    slider->SetValue(-5.0f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
    // Comparisons with NaN are false, so a plain range clamp can let it through. The value has to
    // stay a usable number.
    slider->SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
}

TEST(EventSystemTest, InputFieldTakesTextWhileFocusedAndEndsEditOnReturn)
{
    UITestScene ui;
    GameObject* o = ui.Element("field", {400, 300}, {200, 40});
    auto* field = o->AddComponent<engine::InputField>();
    field->SetCharacterLimit(4);
    std::vector<std::string> changes;
    std::vector<std::string> ends;
    field->OnValueChanged().Subscribe([&](const std::string& s) { changes.push_back(s); });
    field->OnEndEdit().Subscribe([&](const std::string& s) { ends.push_back(s); });
    // These events go straight to EventSystem::HandleEvent, with no frame in between, so the field
    // must react within the call.
    auto text = [](const char* s) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, s, sizeof(e.text.text));
        return e;
    };
    auto key = [](SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        return e;
    };
    ui.Frame();
    EXPECT_FALSE(engine::EventSystem::HandleEvent(text("x"))); // not focused yet
    ui.Click(CentreX, CentreY);
    // The typing checks below mean nothing without focus, so the test stops here if the click did
    // not give it.
    ASSERT_TRUE(field->IsFocused());
    engine::EventSystem::HandleEvent(text("ab"));
    engine::EventSystem::HandleEvent(text("\xC3\xA9")); // é, one character of two bytes
    engine::EventSystem::HandleEvent(text("cd"));       // cut at four characters
    // The literal is split because a hex escape takes in every hex digit that follows, and "c" is
    // one. Joined, it would be read as part of \xA9.
    EXPECT_EQ(field->GetText(), "ab\xC3\xA9"
                                "c");
    engine::EventSystem::HandleEvent(key(SDLK_BACKSPACE));
    engine::EventSystem::HandleEvent(key(SDLK_BACKSPACE)); // removes both bytes of é
    EXPECT_EQ(field->GetText(), "ab");
    engine::EventSystem::HandleEvent(key(SDLK_RETURN));
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"ab"}));
    // Five changes: "ab", then é, then the "c" that still fitted, then two backspaces. The
    // rejected "x" and the Return add none.
    EXPECT_EQ(changes.size(), 5u);

    ui.Click(CentreX, CentreY);
    ui.Click(10, 10); // a press elsewhere ends the edit
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends.size(), 2u);
}

TEST(EventSystemTest, ADestroyedPressedButtonIsForgotten)
{
    UITestScene ui;
    GameObject* o = ui.Element("button", {400, 300}, {100, 100});
    o->AddComponent<Button>();
    ui.Frame();
    ui.Press(CentreX, CentreY);
    EXPECT_NE(engine::EventSystem::Pressed(), nullptr);
    ui.scene.Destroy(o);
    // The frame after Destroy must clear the pressed control. Otherwise the release below would be
    // sent to an object that is gone.
    ui.Frame();
    EXPECT_EQ(engine::EventSystem::Pressed(), nullptr);
    ui.Release(CentreX, CentreY); // nothing to call
}

} // namespace
