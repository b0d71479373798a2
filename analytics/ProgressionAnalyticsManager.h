#pragma once

namespace analytics {

// Starts the progression-analytics back end on its first run; it keeps no state
// of its own. Meant to be owned by the app's start-up, and used by tests until
// the start-up makes it.
class ProgressionAnalyticsManager {
public:
    void FirstRun();
};

} // namespace analytics
