/*
 * Shows one panel in two modes, told apart by m_Offering: an offer runs a callback when answered,
 * a plain message just closes. Both buttons go through Hide, which also ends the offer.
 */
#include "app/ResumeOffer.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace app {

void ResumeOffer::Show(const std::string& text, bool offering)
{
    m_Text = text;
    m_Offering = offering;
    if (message != nullptr) {
        message->SetText(text);
    }
    if (continueButton != nullptr) {
        continueButton->SetActive(offering);
    }
    if (panel != nullptr) {
        panel->SetActive(true);
    }
}

void ResumeOffer::Offer(const std::string& text)
{
    Show(text, true);
}

void ResumeOffer::Tell(const std::string& text)
{
    Show(text, false);
}

void ResumeOffer::Hide()
{
    if (panel != nullptr) {
        panel->SetActive(false);
    }
    m_Offering = false;
}

bool ResumeOffer::Shown() const
{
    return panel != nullptr && panel->ActiveSelf();
}

void ResumeOffer::button_Continue()
{
    // Read before Hide clears it. Hiding comes before the callback, so a callback that calls Tell
    // leaves its message on the screen.
    const bool offering = m_Offering;
    Hide();
    if (offering && onContinue) {
        onContinue();
    }
}

void ResumeOffer::button_Discard()
{
    const bool offering = m_Offering;
    Hide();
    if (offering && onDiscard) {
        onDiscard();
    }
}

} // namespace app
