#pragma once

namespace analytics {

// Starts the social app-events back end when made (if ENABLED): reports the
// app's activation, initialising the SDK first when needed; it keeps no state of
// its own. Meant to be owned by the app's start-up, and used by tests until the
// start-up makes it.
class SocialAppEventsManager {
public:
    static bool ENABLED;

    SocialAppEventsManager();
    // The application paused (true) or resumed (false).
    void OnApplicationPause(bool paused);
};

} // namespace analytics
