#pragma once

namespace analytics {

// Starts the progression-analytics back end on its first run. Owned by the
// app's start-up scene; it keeps no state of its own.
class ProgressionAnalyticsManager {
public:
    void FirstRun();
};

} // namespace analytics
