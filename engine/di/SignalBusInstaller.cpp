/*
 * Both entry points bind the container's own bus through BindSignalBus, so repeats add nothing.
 */
#include "engine/di/SignalBusInstaller.h"

#include "engine/di/Container.h"

namespace engine {

void SignalBusInstaller::InstallBindings(Container& container)
{
    container.BindSignalBus();
}

void SignalBusInstaller::Install(Container& container)
{
    container.BindSignalBus();
}

} // namespace engine
