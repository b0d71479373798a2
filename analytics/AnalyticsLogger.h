#pragma once

#include "engine/core/Event.h"

namespace analytics {

// Forwards every engine log message that is not a plain log line to the engine
// analytics service as the custom event "log." + the lower-case type name
// (log.warning, log.error, log.exception, log.assert) with "logString" and
// "stackTrace". Subscribes when made and unsubscribes when destroyed; meant to
// be owned by the app's start-up, and used by tests until the start-up makes it.
class AnalyticsLogger {
public:
    AnalyticsLogger();

private:
    engine::Subscription m_Subscription;
};

} // namespace analytics
