/*
 * Creates the option object and puts it on the panel when the manager is set up, and takes it off
 * when the manager or this binding goes. A non-null m_Options marks the object as on the panel, so
 * repeated calls of SetUp or TearDown do nothing.
 */
#include "diagnostics_display/DebugPanelBinding.h"

#include "diagnostics/DebugManager.h"
#include "diagnostics_display/DebugOptions.h"
#include "engine/debugpanel/DebugPanel.h"

namespace diag {

using Varnel::Debug::DebugManager;

DebugPanelBinding::DebugPanelBinding(engine::DebugPanel& panel) : m_Panel(panel)
{
    auto& setUp = DebugManager::OnPanelSetUp();
    m_SetUp = engine::Subscription(setUp, setUp.Subscribe([this](DebugManager&) { SetUp(); }));
    auto& tearDown = DebugManager::OnPanelTearDown();
    m_TearDown = engine::Subscription(tearDown, tearDown.Subscribe([this](DebugManager&) { TearDown(); }));
    // An existing manager has already raised its set-up event, so that step is done here.
    if (DebugManager::HasInstance()) {
        SetUp();
    }
}

DebugPanelBinding::~DebugPanelBinding()
{
    TearDown();
}

void DebugPanelBinding::SetUp()
{
    if (m_Options) {
        return;
    }
    m_Panel.SetUIScale(1.0f);
    m_Options = std::make_unique<Varnel::Debug::DebugOptions>();
    m_Options->ListenTo(m_Panel);
    m_Panel.AddOptionContainer(&m_Options->Container());
}

void DebugPanelBinding::TearDown()
{
    if (!m_Options) {
        return;
    }
    // The panel was given a raw pointer into the options, so it has to drop that before they are
    // freed.
    m_Panel.RemoveOptionContainer(&m_Options->Container());
    m_Options.reset();
}

} // namespace diag
