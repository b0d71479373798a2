/*
 * Checks that the volume panel and the sound store agree in both directions. Bind reads each
 * channel's stored volume into its slider and label, and moving a slider writes back to its own
 * channel only. Fake stores are wired in as the read and write functions and record each write, so
 * the tests can tell a refresh from a real change. A store that is switched off, or functions that
 * are missing, leave the channel labelled off.
 */
#include "screens/VolumeSettingsUI.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// A volume store standing in for the sound set-up: clamps like it, counts
// writes, and can be switched off (a run without sound).
struct FakeStore {
    bool on = true;
    float value = 1.0f;
    std::vector<float> writes;

    // Both functions capture this store by pointer, so it has to stay alive and in place for as
    // long as the channel may call them.
    void Wire(screens::VolumeSettingsUI::Channel& channel)
    {
        channel.read = [this]() -> std::optional<float> { return on ? std::optional<float>(value) : std::nullopt; };
        channel.write = [this](float v) {
            // The raw value is recorded before clamping: a write of 1.5 would appear as 1.5 in
            // writes and as 1 in value.
            writes.push_back(v);
            value = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
        };
    }
};

class VolumeSettingsUITest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Scene::MakeCurrent(scene.get());
        panel = scene->CreateGameObject("Panel");
        panel->AddComponent<engine::RectTransform>();
        volume = panel->AddComponent<screens::VolumeSettingsUI>();
        volume->music = Channel("Music");
        volume->effects = Channel("Effects");
        // The stores are wired after the channels are assigned, because the assignment replaces
        // the whole channel, functions included.
        music.Wire(volume->music);
        effects.Wire(volume->effects);
    }
    // The scene is declared before the stores, so it would be destroyed after them. Resetting it
    // here ends the panel while the stores it points to still exist.
    void TearDown() override { scene.reset(); }

    // Builds the slider and label objects under the panel but leaves read and write empty. The
    // method has the same name as the nested type, so the type is written out in full.
    screens::VolumeSettingsUI::Channel Channel(const std::string& name)
    {
        screens::VolumeSettingsUI::Channel channel;
        engine::GameObject* object = scene->CreateGameObject(name, panel);
        object->AddComponent<engine::RectTransform>();
        channel.slider = object->AddComponent<engine::Slider>();
        engine::GameObject* label = scene->CreateGameObject(name + "Value", panel);
        label->AddComponent<engine::RectTransform>();
        channel.valueLabel = label->AddComponent<engine::Text>();
        return channel;
    }

    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>("Volume");
    engine::GameObject* panel = nullptr;
    screens::VolumeSettingsUI* volume = nullptr;
    FakeStore music;
    FakeStore effects;
};

TEST_F(VolumeSettingsUITest, BindShowsTheStoredVolumesWithoutWritingThem)
{
    music.value = 0.4f;
    effects.value = 0.75f;
    volume->Bind();
    EXPECT_FLOAT_EQ(volume->music.slider->Value(), 0.4f);
    EXPECT_FLOAT_EQ(volume->effects.slider->Value(), 0.75f);
    EXPECT_EQ(volume->music.valueLabel->GetText(), "40%");
    EXPECT_EQ(volume->effects.valueLabel->GetText(), "75%");
    // Setting a slider from the store must not count as a user's change, or opening the panel
    // would write the volumes back.
    EXPECT_TRUE(music.writes.empty());
    EXPECT_TRUE(effects.writes.empty());
    EXPECT_TRUE(volume->music.slider->Interactable());
}

TEST_F(VolumeSettingsUITest, MovingASliderStoresOnlyItsOwnChannel)
{
    volume->Bind();
    volume->effects.slider->SetValue(0.3f);
    ASSERT_EQ(effects.writes.size(), 1u);
    EXPECT_FLOAT_EQ(effects.writes[0], 0.3f);
    EXPECT_TRUE(music.writes.empty());
    EXPECT_EQ(volume->effects.valueLabel->GetText(), "30%");
    EXPECT_EQ(volume->music.valueLabel->GetText(), "100%");

    // This goes through the normalized setter, which has to reach the store like SetValue does.
    // Zero is a real volume and shows 0%, not off.
    volume->music.slider->SetNormalizedValue(0.0f);
    ASSERT_EQ(music.writes.size(), 1u);
    EXPECT_FLOAT_EQ(music.value, 0.0f);
    EXPECT_EQ(volume->music.valueLabel->GetText(), "0%");
}

TEST_F(VolumeSettingsUITest, ShowingThePanelAgainPicksUpVolumesStoredElsewhere)
{
    volume->Bind();
    panel->SetActive(false);
    music.value = 0.2f; // e.g. set on the other panel
    // Activating the panel reads the stores again without another call to Bind, and again without
    // writing.
    panel->SetActive(true);
    EXPECT_FLOAT_EQ(volume->music.slider->Value(), 0.2f);
    EXPECT_EQ(volume->music.valueLabel->GetText(), "20%");
    EXPECT_TRUE(music.writes.empty());
}

TEST_F(VolumeSettingsUITest, BindingTwiceStoresEachChangeOnce)
{
    volume->Bind();
    // A second Bind must not add a second listener, which would show up as two writes for one
    // change.
    volume->Bind();
    volume->music.slider->SetValue(0.5f);
    EXPECT_EQ(music.writes.size(), 1u);
}

TEST_F(VolumeSettingsUITest, WithoutSoundTheSlidersAreOffAndStoreNothing)
{
    music.on = false;
    effects.on = false;
    volume->Bind();
    EXPECT_FALSE(volume->music.slider->Interactable());
    EXPECT_FALSE(volume->effects.slider->Interactable());
    EXPECT_EQ(volume->music.valueLabel->GetText(), "off");
    // The sliders are moved from code, so this checks that nothing is stored even when a value
    // does change, and not just that input is disabled.
    volume->music.slider->SetValue(0.25f);
    volume->effects.slider->SetValue(0.25f);
    EXPECT_TRUE(music.writes.empty());
    EXPECT_TRUE(effects.writes.empty());
}

TEST_F(VolumeSettingsUITest, MissingFunctionsAndSlidersNeverCrash)
{
    // The music channel has a slider but no functions, and the effects channel has functions but
    // nothing to show them on. Bind has to cope with both; a missing read gives the same label as
    // a store without sound.
    volume->music.read = nullptr;
    volume->music.write = nullptr;
    volume->effects.slider = nullptr;
    volume->effects.valueLabel = nullptr;
    volume->Bind();
    volume->music.slider->SetValue(0.5f);
    EXPECT_EQ(volume->music.valueLabel->GetText(), "off");
}

TEST(VolumeSettingsUIText, PercentagesAreWholeAndClamped)
{
    struct Case {
        float volume;
        const char* text;
    };
    // Half a percent rounds up, so 0.005 shows 1%, while 0.333 goes down to 33%. Comparisons with
    // NaN are false, so it can slip through a plain clamp; here it has to end as 0%.
    const Case cases[] = {{0.0f, "0%"},  {1.0f, "100%"}, {0.333f, "33%"},      {0.005f, "1%"},
                          {-0.5f, "0%"}, {2.0f, "100%"}, {std::nanf(""), "0%"}};
    for (const Case& c : cases) {
        EXPECT_EQ(screens::VolumeSettingsUI::PercentText(c.volume), c.text) << c.volume;
    }
}

} // namespace
