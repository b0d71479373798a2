#pragma once

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"

#include <cstddef>
#include <string>

namespace engine {
class GameObject;
}

namespace diag {

// Shows errors on screen and reports the log to the engine's analytics. While
// it is alive it listens to the engine log: an error or an exception is
// appended (text, line break, stack trace) to its label, freezes the battle
// (TimeEvents::speed = 0) and shows the label and the clear button; errors,
// exceptions, warnings and asserts are sent as "log.<type>" custom events with
// "logString" and "stackTrace". button_Clear empties and hides the label and
// hides the button; it never restores the game speed. A scene component; the
// label and button objects are set before it wakes and outlive it; the label's
// engine::Text shows the text and the button's engine::Button clears it.
class ErrorLogger : public engine::Component {
public:
    // The label keeps at most this many characters, the newest ones: an error
    // repeated every frame must not grow it without bound.
    static constexpr std::size_t MAX_TEXT_LENGTH = 16000;
    // How many of the newest lines the label shows.
    static constexpr std::size_t LINES_SHOWN = 12;

    engine::GameObject* text = nullptr;
    engine::GameObject* clearButton = nullptr;

    const std::string& Text() const { return m_Text; }
    bool LabelVisible() const;
    bool ClearButtonVisible() const;

    void OnLogMessage(const std::string& message, const std::string& stackTrace, engine::ELogType type);
    void button_Clear();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Puts the text into the label's Text component, when it has one.
    void ShowText();

    engine::Subscription m_LogSubscription;
    engine::Subscription m_ClearSubscription; // the clear button's click
    bool m_Handling = false;
    std::string m_Text;
};

} // namespace diag
