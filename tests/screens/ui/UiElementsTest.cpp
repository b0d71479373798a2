/*
 * Puts progress bar and text components on a test canvas and works them through their interfaces.
 * Each test builds an object, adds the component under test, then compares what the interface
 * reports with what the engine image, text or object underneath holds. The canvas belongs to the
 * fixture, which the framework builds anew for each test, so nothing carries over between them.
 */
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UITestScene.h"
#include "screens/ui/ProgressBar.h"
#include "screens/ui/UiText.h"

#include <gtest/gtest.h>

namespace {

// The UI element components on a screen-space canvas: what they show, and
// showing, hiding and destroying them through their interfaces.
class UiElementsTest : public ::testing::Test {
protected:
    rs::test::UITestScene ui{800, 600};
};

TEST_F(UiElementsTest, AProgressBarFillsItsImageToTheFractionClamped)
{
    engine::GameObject* bar = ui.Element("Bar", {400.0f, 300.0f}, {200.0f, 20.0f});
    auto* fill = bar->GetComponent<engine::UIImage>();
    fill->SetType(engine::EImageType::Filled);
    auto* progress = bar->AddComponent<screens::ProgressBar>();
    progress->fillImage = fill;
    screens::IProgressBar& asBar = *progress;
    const struct {
        float given;
        float shown;
    } cases[] = {{0.25f, 0.25f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {1.5f, 1.0f}, {-0.5f, 0.0f}};
    for (const auto& c : cases) {
        asBar.SetProgress(c.given);
        EXPECT_FLOAT_EQ(fill->FillAmount(), c.shown) << c.given;
    }
    // The last case left the image at 0, so a write that still reached the detached image would
    // show here as 0.5.
    progress->fillImage = nullptr;
    asBar.SetProgress(0.5f); // nothing to fill: no effect, no fault
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.0f);
}

TEST_F(UiElementsTest, AUiTextReadsAndWritesTheTextBelowIt)
{
    engine::GameObject* label = ui.Element("Label", {400.0f, 300.0f}, {200.0f, 40.0f});
    // The text sits on a child of the label while the component under test goes on the label
    // itself, so its lookup has to search below its own object.
    auto* text = ui.scene.CreateGameObject("Text", label)->AddComponent<engine::Text>();
    text->SetText("Level 3");
    auto* uiText = label->AddComponent<screens::UiText>();
    screens::IUiText& asText = *uiText;
    EXPECT_EQ(uiText->TextLabel(), text);
    EXPECT_EQ(asText.Text(), "Level 3");
    asText.SetText("Level 4");
    asText.SetColor({1.0f, 0.5f, 0.0f, 1.0f});
    EXPECT_EQ(text->GetText(), "Level 4");
    EXPECT_FLOAT_EQ(text->GetColor().g, 0.5f);
    EXPECT_FLOAT_EQ(asText.Color().g, 0.5f);

    // Without a text component: empty answers, writes ignored.
    auto* bare = ui.Element("Bare", {100.0f, 100.0f}, {50.0f, 20.0f})->AddComponent<screens::UiText>();
    bare->SetText("ignored");
    EXPECT_EQ(bare->Text(), "");
    EXPECT_EQ(bare->TextLabel(), nullptr);
}

TEST_F(UiElementsTest, ShowHidesAndDestroyRemovesOnce)
{
    engine::GameObject* object = ui.Element("Bar", {400.0f, 300.0f}, {200.0f, 20.0f});
    auto* bar = object->AddComponent<screens::ProgressBar>();
    screens::IUIComponent& element = *bar;
    // Screen space: the pivot in output pixels, y down.
    EXPECT_FLOAT_EQ(element.ScreenPosition().x, 400.0f);
    EXPECT_FLOAT_EQ(element.ScreenPosition().y, 300.0f);
    EXPECT_FLOAT_EQ(element.Size().x, 200.0f);
    element.SetScreenPosition({100.0f, 50.0f});
    EXPECT_FLOAT_EQ(element.ScreenPosition().x, 100.0f);
    EXPECT_FLOAT_EQ(element.ScreenPosition().y, 50.0f);

    element.Show(false);
    EXPECT_FALSE(object->ActiveSelf());
    element.Show(true);
    EXPECT_TRUE(object->ActiveSelf());
    element.Destroy();
    element.Destroy();
    // Show(true) left the object active, so a call that still took effect after Destroy would turn
    // ActiveSelf to false. The second Destroy above must likewise pass without a fault.
    element.Show(false);
    EXPECT_TRUE(object->ActiveSelf()) << "a destroyed element is not shown or hidden any more";
    EXPECT_TRUE(bar->Destroyed());
}

} // namespace
