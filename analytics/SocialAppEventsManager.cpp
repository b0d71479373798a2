/*
 * Reports app activation to the shared social service, at construction and on each resume. The
 * constructor initialises the service first if needed and activates from its completion callback,
 * so activation comes after initialisation either way.
 */
#include "analytics/SocialAppEventsManager.h"

#include "analytics/SocialAppEventsService.h"

#include <string>

namespace analytics {

namespace {
bool ParseBool(const std::string& text)
{
    return text == "true" || text == "True";
}
} // namespace

bool SocialAppEventsManager::ENABLED = false;

SocialAppEventsManager::SocialAppEventsManager()
{
    ENABLED = ParseBool("true");
    if (!ENABLED) {
        return;
    }
    auto& sdk = SocialAppEventsService::Instance();
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
    } else {
        sdk.Init([] { SocialAppEventsService::Instance().ActivateApp(); });
    }
}

void SocialAppEventsManager::OnApplicationPause(bool paused)
{
    auto& sdk = SocialAppEventsService::Instance();
    // A resume before initialisation is ignored; it does not initialise the service.
    if (!paused && sdk.IsInitialized()) {
        sdk.ActivateApp();
    }
}

} // namespace analytics
