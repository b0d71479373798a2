#pragma once

#include "engine/scene/Component.h"
#include "simulation/config/MapSave.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Text;
}

namespace app {

struct BattleScene;
struct EditorScene;

// One run of the level editor inside the game: entering it hides the battle
// scene's screens and input and shows the editor; Play checks the edited
// level, hands a copy of it to the running game as a level of its own (not
// in the level list) and shows the battle scene from its start screen; the
// editor comes back, its edit untouched, when the player leaves the battle
// (Home from the pause menu or the end screen, or the editor button). Check
// runs the built-in bot on the level in battle-sim over a few seeds and
// proposes star times from its win times. Lives on an always-active object.
class EditorSession : public engine::Component {
public:
    // One bot run of Check.
    struct CheckRun {
        std::uint64_t seed = 0;
        std::string result;
        float time = 0.0f;
    };
    static constexpr int CHECK_SEEDS = 5;
    static constexpr float CHECK_SECONDS = 400.0f;

    const BattleScene* battle = nullptr;
    const EditorScene* editorScene = nullptr;
    // The button that takes a played level back to the editor.
    engine::GameObject* backButton = nullptr;
    engine::GameObject* checkPanel = nullptr;
    engine::Text* checkTable = nullptr;

    bool Editing() const { return m_Editing; }
    bool Playing() const { return m_Playing; }
    void Enter();
    // Answers false (and says why) when the level cannot be played.
    bool Play();
    void ReturnToEditor();
    // The bot's runs and the star times proposed from them (one star
    // first), also shown in the check panel.
    std::vector<CheckRun> Check();
    const std::vector<float>& ProposedStars() const { return m_Proposed; }
    void UseProposedStars();
    // Star times from bot win times: three stars within the slowest win,
    // two within 1.5 times it, one within 2.5 times, rounded up to 5 s.
    static std::vector<float> ProposeStars(const std::vector<CheckRun>& runs);

protected:
    void Update() override;

private:
    void ShowBattle(bool shown);

    bool m_Editing = false;
    bool m_Playing = false;
    int m_FrameAgain = 0;
    std::unique_ptr<sim::MapSave> m_PlaySave;
    std::vector<float> m_Proposed;
};

} // namespace app
