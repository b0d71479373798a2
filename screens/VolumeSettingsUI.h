#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class Slider;
class Text;
} // namespace engine

namespace screens {

// The music and effects volume sliders of a menu panel (the pause menu, the
// title's settings). Each channel reads the stored volume (0..1) to show it
// and writes it when its slider moves; the value label shows it as a
// percentage. It reads the stored values again whenever its object is shown,
// so two panels never disagree. While `read` gives nothing (a run without
// sound) the slider is not interactable and changes nothing. Owned by its
// object; the sliders, labels and functions are authoring data set before
// Bind. It never stores volumes itself.
class VolumeSettingsUI : public engine::Component {
public:
    struct Channel {
        engine::Slider* slider = nullptr;
        engine::Text* valueLabel = nullptr;
        std::function<std::optional<float>()> read;
        std::function<void(float)> write;
    };

    Channel music;
    Channel effects;

    // Listens to the sliders (once; calling it again rebinds) and shows the
    // stored values.
    void Bind();
    // Shows the stored values without writing anything.
    void Refresh();

    // "75%" for 0.75 (rounded to a whole percent).
    static std::string PercentText(float volume);

protected:
    void OnEnable() override;

private:
    static std::optional<float> Read(const Channel& channel);
    static void Show(Channel& channel);
    static void Changed(Channel& channel, float value);

    engine::Subscription m_Music;
    engine::Subscription m_Effects;
};

} // namespace screens
