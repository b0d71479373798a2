#pragma once

#include "engine/scene/Component.h"

#include <functional>
#include <string>

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace app {

// The question at start-up whether to continue a battle that was left in the
// middle (the window closed, the program ended, the phone suspended): a
// panel with the battle's level and time, Continue and Discard. It also
// tells, with only its close button, that a left battle's record could not
// be used. The app's set-up says what the buttons do; the panel only shows
// and hides. A component of the panel's always-active parent; references are
// authoring data.
class ResumeOffer : public engine::Component {
public:
    engine::GameObject* panel = nullptr;
    engine::Text* message = nullptr;
    engine::GameObject* continueButton = nullptr;

    std::function<void()> onContinue;
    std::function<void()> onDiscard;

    // The offer to continue, with `text` saying which battle.
    void Offer(const std::string& text);
    // A message alone (the record could not be used); Discard closes it.
    void Tell(const std::string& text);
    void Hide();
    bool Shown() const;
    bool Offering() const { return Shown() && m_Offering; }
    const std::string& Message() const { return m_Text; }

    void button_Continue();
    void button_Discard();

private:
    void Show(const std::string& text, bool offering);

    std::string m_Text;
    bool m_Offering = false;
};

} // namespace app
