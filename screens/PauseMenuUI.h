#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace screens {

class VolumeSettingsUI;

// The pause menu panel: its Resume, Restart and Home buttons call the three
// operations, which only raise the matching events (GameUi listens); its
// volume sliders (authoring data, on the same panel) store the music and
// effects volumes. Owned by its object; never touches the game itself.
class PauseMenuUI : public engine::Component {
public:
    VolumeSettingsUI* volumeSettings = nullptr;

    engine::Event<> ResumeClicked;
    engine::Event<> RestartLevelClicked;
    engine::Event<> HomeClicked;

    void ResumeGame() { ResumeClicked.Raise(); }
    void RestartLevel() { RestartLevelClicked.Raise(); }
    void Home() { HomeClicked.Raise(); }
};

} // namespace screens
