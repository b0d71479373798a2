#pragma once

#include "engine/di/IInstaller.h"

namespace engine {

// Installs the event bus: binds the container's SignalBus as a single
// instance so that objects can receive it. Signals may be declared before or
// after. Holds nothing.
class SignalBusInstaller : public IInstaller {
public:
    void InstallBindings(Container& container) override;
    static void Install(Container& container);
};

} // namespace engine
