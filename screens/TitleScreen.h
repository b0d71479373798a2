#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "screens/IMetamapUI.h"

namespace engine {
class Text;
}

namespace screens {

class GameUi;
class VolumeSettingsUI;

// The title screen that stands where the level map will be: a panel with a
// Play button. Play resumes a level that was left through Home (still loaded
// and not ended) in the in-game state; otherwise it loads the level after the
// highest beaten one (the highest beaten once it is the last level), as the
// map's play button does. Whenever a level has been loaded (Play, restart,
// next level) it hides itself and puts the in-battle screen into its start
// state, where the versus card would hand over. Activate shows it again. Its
// settings button opens and closes a small panel with the volume sliders,
// which closes whenever the title hides. Its panel object, label, settings
// panel, sliders and GameUi are authoring data.
class TitleScreen : public engine::Component, public IMetamapUI {
public:
    engine::GameObject* panel = nullptr;
    engine::Text* levelLabel = nullptr;
    GameUi* gameUi = nullptr;
    engine::GameObject* settingsPanel = nullptr;
    VolumeSettingsUI* volumeSettings = nullptr;

    void Activate() override;
    void button_Play();
    // Opens the settings panel, or closes it when open.
    void button_Settings();
    bool SettingsShown() const;

    // The level Play loads: highestLevelBeaten + 1 while below the level
    // count, else highestLevelBeaten (never below 0).
    static int LevelToPlay();
    bool Shown() const;

protected:
    void Awake() override;

private:
    void Hide();
    void OnLevelStart();
    void UpdateLabel();

    engine::Subscription m_LevelStart;
};

} // namespace screens
