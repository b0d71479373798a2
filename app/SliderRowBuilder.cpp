/*
 * Builds labelled slider rows from nested UI objects and ties two of them to the sound volumes.
 * SliderRow splits a row's width into caption, slider and value, and returns the slider and the
 * value label without giving them any behaviour. VolumeControls puts two such rows on a host, adds
 * read and write callbacks to each channel, and binds the component last, once both channels are
 * complete.
 */
#include "app/SliderRowBuilder.h"

#include "app/ScreenLayout.h"
#include "app/UiKit.h"
#include "app/audio/AudioSetup.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "screens/VolumeSettingsUI.h"

#include <optional>
#include <tuple>

namespace app {

namespace {

using engine::Vector2;

constexpr float VOLUME_ROW = 56.0f;
constexpr float VOLUME_KNOB = 44.0f;

// A horizontal volume slider over `object`: a bar with a gold fill and a
// round knob. The slider itself is the knob's run (inset by half a knob at
// both ends), so the knob's centre follows the pointer; the whole element
// catches the pointer.
engine::Slider* VolumeSlider(const UiKit& ui, engine::GameObject* object)
{
    // In a 460-wide volume row the element is 214 wide, so the run is 214 - 44 = 170 and the
    // knob's centre stops 22 short of each end. With the slider on the element itself, the knob
    // would hang over the ends.
    engine::GameObject* run = ui.Stretched(object, "KnobRun");
    run->GetComponent<engine::RectTransform>()->SetSizeDelta({-VOLUME_KNOB, 0.0f});
    auto* slider = run->AddComponent<engine::Slider>();
    engine::GameObject* hit = ui.Stretched(run, "HitArea");
    // Adds the knob's width back, so a press on the outer 22 units still lands on the slider. The
    // fill is fully transparent and is there only to be hit.
    hit->GetComponent<engine::RectTransform>()->SetSizeDelta({VOLUME_KNOB, 0.0f});
    ui.Fill(hit, {0.0f, 0.0f, 0.0f, 0.0f});
    engine::GameObject* track = ui.Stretched(run, "Track");
    auto* trackRect = track->GetComponent<engine::RectTransform>();
    // Both vertical anchors sit at the middle, which makes 22 a fixed height instead of an
    // addition to the parent's. The width reaches 11 past the run at each end, less than half a
    // knob, so the knob covers the bar's end at either extreme.
    trackRect->SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    trackRect->SetSizeDelta({VOLUME_KNOB * 0.5f, 22.0f});
    auto* frame = track->AddComponent<engine::UIImage>();
    frame->SetSprite(UiKit::Art("bar/frame", 0.5f));
    frame->SetType(engine::EImageType::Sliced);
    frame->SetRaycastTarget(false);
    engine::GameObject* fillArea = ui.Stretched(track, "FillArea");
    fillArea->GetComponent<engine::RectTransform>()->SetSizeDelta({-6.0f, -6.0f});
    engine::GameObject* fill = ui.Stretched(fillArea, "Fill");
    auto* fillImage = fill->AddComponent<engine::UIImage>();
    fillImage->SetSprite(UiKit::Art("bar/fill", 0.5f));
    fillImage->SetType(engine::EImageType::Sliced);
    fillImage->SetColor(UiKit::GOLD);
    fillImage->SetRaycastTarget(false);
    slider->SetFillRect(fill->GetComponent<engine::RectTransform>());
    engine::GameObject* handle = ui.Stretched(run, "Handle");
    auto* handleRect = handle->GetComponent<engine::RectTransform>();
    handleRect->SetPivot(CENTRE);
    handleRect->SetSizeDelta({VOLUME_KNOB, 0.0f});
    auto* knob = ui.Image(handle, "button/round/normal", engine::Color::White(), true);
    knob->SetPreserveAspect(false);
    slider->SetTargetGraphic(knob);
    slider->SetHandleRect(handleRect);
    return slider;
}

// One labelled volume row: caption, slider, percentage.
screens::VolumeSettingsUI::Channel VolumeRow(const UiKit& ui, engine::GameObject* parent, const std::string& name,
                                             const std::string& caption, float y, float width, engine::Color ink)
{
    screens::VolumeSettingsUI::Channel channel;
    std::tie(channel.slider, channel.valueLabel) =
        SliderRow(ui, parent, name, caption, y, {width, 150.0f, 96.0f, 28.0f, 26.0f, ink});
    return channel;
}

} // namespace

std::pair<engine::Slider*, engine::Text*> SliderRow(const UiKit& ui, engine::GameObject* parent,
                                                    const std::string& name, const std::string& caption, float y,
                                                    const SliderRowLayout& layout)
{
    engine::GameObject* row = ui.Element(parent, name, CENTRE, {0.0f, y}, {layout.width, VOLUME_ROW});
    ui.Label(row, "Caption", caption, layout.captionSize, layout.ink, {0.0f, 0.5f}, {0.0f, 2.0f},
             {layout.caption, VOLUME_ROW}, engine::EHorizontalAlign::Left);
    // The slider takes what the two labels leave: 460 - 150 - 96 = 214. A width no larger than
    // caption plus value leaves it no room.
    engine::Slider* slider =
        VolumeSlider(ui, ui.Element(row, "Slider", {0.0f, 0.5f}, {0.0f, 0.5f}, {layout.caption, 0.0f},
                                    {layout.width - layout.caption - layout.value, VOLUME_ROW}));
    // Starts empty, and is 8 narrower than its share to keep a gap after the slider.
    engine::Text* value = ui.Label(row, "Value", "", layout.valueSize, layout.ink, {1.0f, 0.5f}, {0.0f, 2.0f},
                                   {layout.value - 8.0f, VOLUME_ROW}, engine::EHorizontalAlign::Right);
    return {slider, value};
}

screens::VolumeSettingsUI* VolumeControls(const UiKit& ui, engine::GameObject* host, float y, float width,
                                          engine::Color ink)
{
    auto* volume = host->AddComponent<screens::VolumeSettingsUI>();
    volume->music = VolumeRow(ui, host, "MusicVolume", "Music", y, width, ink);
    // The callbacks look up the current set-up on each call and capture nothing, so they hold no
    // pointer that could outlive it. With none, read yields nullopt and write does nothing.
    volume->music.read = []() -> std::optional<float> {
        const AudioSetup* audio = AudioSetup::Current();
        return audio != nullptr ? std::optional<float>(audio->MusicVolume()) : std::nullopt;
    };
    volume->music.write = [](float value) {
        if (AudioSetup* audio = AudioSetup::Current()) {
            audio->SetMusicVolume(value);
        }
    };
    // One row height and a gap of 14 lower: with y = 8 this row is centred at -62.
    volume->effects = VolumeRow(ui, host, "EffectsVolume", "Effects", y - VOLUME_ROW - 14.0f, width, ink);
    volume->effects.read = []() -> std::optional<float> {
        const AudioSetup* audio = AudioSetup::Current();
        return audio != nullptr ? std::optional<float>(audio->EffectsVolume()) : std::nullopt;
    };
    volume->effects.write = [](float value) {
        if (AudioSetup* audio = AudioSetup::Current()) {
            audio->SetEffectsVolume(value);
        }
    };
    volume->Bind();
    return volume;
}

} // namespace app
