/*
 * A handler withdraws itself from the EventSystem when it is destroyed.
 */
#include "engine/ui/UIPointerHandler.h"

#include "engine/ui/EventSystem.h"

namespace engine {

UIPointerHandler::~UIPointerHandler()
{
    EventSystem::Forget(this);
}

} // namespace engine
