#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace app {

// The one message a player sees when progress cannot be saved (a full,
// read-only or missing data folder): a small banner saying so, with a close
// button. It never pauses the game and never covers the screen's buttons for
// long: closing it keeps it closed until a save has worked again and then
// failed anew. The banner object and its text are set by the scene builder;
// the settings auto-save tells it about every save.
class SaveNotice : public engine::Component {
public:
    engine::GameObject* banner = nullptr;
    engine::Text* message = nullptr;

    // After every save attempt: the problem, or empty when the save worked.
    void OnSaveResult(const std::string& problem);
    void button_Dismiss();
    bool Shown() const;

private:
    bool m_Failing = false;
    bool m_Dismissed = false;
};

} // namespace app
