#pragma once

#include "engine/core/Event.h"

#include <memory>

namespace engine {
class DebugPanel;
}

namespace Varnel::Debug {
class DebugManager;
class DebugOptions;
} // namespace Varnel::Debug

namespace diag {

// Puts the debug settings on a debug panel: when DebugManager runs its panel
// set-up (its first use), it sets the panel's UI scale to 1, makes the
// DebugOptions object, lets it follow the panel's visibility and adds it to
// the panel; when the manager is torn down, or this binding goes, the option
// object is taken off the panel again. Made by the app next to the panel it
// borrows, before the first use of DebugManager::Instance() (a manager that
// already exists is bound at once); it must go before the panel does.
class DebugPanelBinding {
public:
    explicit DebugPanelBinding(engine::DebugPanel& panel);
    ~DebugPanelBinding();
    DebugPanelBinding(const DebugPanelBinding&) = delete;
    DebugPanelBinding& operator=(const DebugPanelBinding&) = delete;

    // The option object while it is on the panel, else null.
    Varnel::Debug::DebugOptions* Options() const { return m_Options.get(); }

private:
    void SetUp();
    void TearDown();

    engine::DebugPanel& m_Panel;
    std::unique_ptr<Varnel::Debug::DebugOptions> m_Options;
    engine::Subscription m_SetUp;
    engine::Subscription m_TearDown;
};

} // namespace diag
