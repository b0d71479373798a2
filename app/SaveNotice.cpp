/*
 * Turns a stream of save results into one banner through two flags: one marks a run of failures in
 * progress, the other that the player closed the banner, and only a successful save clears both.
 */
#include "app/SaveNotice.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace app {

void SaveNotice::OnSaveResult(const std::string& problem)
{
    if (problem.empty()) {
        m_Failing = false;
        m_Dismissed = false;
        if (banner != nullptr) {
            banner->SetActive(false);
        }
        return;
    }
    // The text keeps the first problem of a run; later failures don't rewrite it.
    if (!m_Failing && message != nullptr) {
        message->SetText("Your progress could not be saved (" + problem +
                         "). It is kept while the game runs, and saving is tried again.");
    }
    m_Failing = true;
    if (banner != nullptr && !m_Dismissed) {
        banner->SetActive(true);
    }
}

void SaveNotice::button_Dismiss()
{
    m_Dismissed = true;
    if (banner != nullptr) {
        banner->SetActive(false);
    }
}

bool SaveNotice::Shown() const
{
    return banner != nullptr && banner->ActiveSelf();
}

} // namespace app
