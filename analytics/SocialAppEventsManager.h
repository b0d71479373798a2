#pragma once

namespace analytics {

// Starts the social app-events back end when made (if ENABLED): reports the
// app's activation, initialising the SDK first when needed. Owned by the app's
// start-up scene; it keeps no state of its own.
class SocialAppEventsManager {
public:
    static bool ENABLED;

    SocialAppEventsManager();
    // The application paused (true) or resumed (false).
    void OnApplicationPause(bool paused);
};

} // namespace analytics
