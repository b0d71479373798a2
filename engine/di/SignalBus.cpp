/*
 * Applies a signal's missing-subscriber rule when Fire finds its slot without subscribers; under
 * Throw the KeyNotFoundError passes through Fire to its caller.
 */
#include "engine/di/SignalBus.h"

#include "engine/core/Log.h"

namespace engine {

void SignalBus::ReportMissing(const SlotBase& slot)
{
    switch (slot.response) {
    case ESignalMissingHandler::Ignore:
        return;
    case ESignalMissingHandler::Warning:
        Log::Warning("Fired signal '" + slot.name + "' but no subscriber was found");
        return;
    case ESignalMissingHandler::Throw:
        throw KeyNotFoundError("Fired signal '" + slot.name + "' but no subscriber was found");
    }
}

} // namespace engine
