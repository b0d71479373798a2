/*
 * Ties the music and effects sliders to each channel's read and write callbacks. A moved slider
 * goes through Changed to write, and Show then reads the value back into slider and label. A
 * channel that reads nothing shows "off" with its slider locked.
 */
#include "screens/VolumeSettingsUI.h"

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>
#include <utility>

namespace screens {

void VolumeSettingsUI::Bind()
{
    // Earlier subscriptions go first, so calling Bind again does not handle each move twice.
    m_Music = {};
    m_Effects = {};
    for (auto [channel, subscription] : {std::pair{&music, &m_Music}, std::pair{&effects, &m_Effects}}) {
        if (channel->slider == nullptr) {
            continue;
        }
        channel->slider->SetRange(0.0f, 1.0f);
        // Points at the member channel, so the handler can keep it after the loop's pair is gone.
        Channel* c = channel;
        engine::Event<float>& changed = channel->slider->OnValueChanged();
        *subscription = engine::Subscription(changed, changed.Subscribe([c](float value) { Changed(*c, value); }));
    }
    Refresh();
}

void VolumeSettingsUI::Refresh()
{
    Show(music);
    Show(effects);
}

std::string VolumeSettingsUI::PercentText(float volume)
{
    // Infinity would otherwise clamp to 100%. Finite values are clamped and rounded: 0.756 gives
    // 76%, 1.3 gives 100%.
    if (!std::isfinite(volume)) {
        volume = 0.0f;
    }
    const long percent = std::lround(std::fmin(1.0f, std::fmax(0.0f, volume)) * 100.0f);
    return std::to_string(percent) + "%";
}

void VolumeSettingsUI::OnEnable()
{
    Refresh();
}

void VolumeSettingsUI::Show(Channel& channel)
{
    const std::optional<float> stored = Read(channel);
    const bool on = stored.has_value();
    const float value = stored.value_or(0.0f);
    if (channel.slider != nullptr) {
        channel.slider->SetInteractable(on);
        if (on) {
            // Setting it silently keeps Show from triggering Changed, which calls Show itself.
            channel.slider->SetValueWithoutNotify(value);
        }
    }
    if (channel.valueLabel != nullptr) {
        channel.valueLabel->SetText(on ? PercentText(value) : std::string("off"));
    }
}

std::optional<float> VolumeSettingsUI::Read(const Channel& channel)
{
    if (!channel.read) {
        return std::nullopt;
    }
    return channel.read();
}

void VolumeSettingsUI::Changed(Channel& channel, float value)
{
    if (!Read(channel).has_value()) {
        // No sound: put the slider back where it was shown.
        Show(channel);
        return;
    }
    if (channel.write) {
        channel.write(value);
    }
    Show(channel);
}

} // namespace screens
