/*
 * Runs one endless tween per image and remembers a single resting colour, taken from the first
 * image, which Stop writes back to all of them.
 */
#include "screens/tutorial/TutorialButtonPulse.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UIImage.h"

namespace screens {

void TutorialButtonPulse::Start(const std::vector<engine::UIImage*>& images, engine::Color color, float time)
{
    // Restores the old images first; otherwise a restart during a pulse would record a half-way
    // colour as the original.
    Stop();
    m_Images = images;
    if (m_Images.empty()) {
        return;
    }
    m_OriginalColor = m_Images.front()->GetColor();
    m_Found = true;
    for (engine::UIImage* image : m_Images) {
        m_Tweeners.push_back(engine::Tweens::ColorTo(
                                 *image, [image] { return image->GetColor(); },
                                 [image](engine::Color c) { image->SetColor(c); }, color, time)
                                 .SetLoops(-1, engine::ELoopType::Yoyo));
    }
}

void TutorialButtonPulse::Kill()
{
    for (engine::TweenHandle& tween : m_Tweeners) {
        tween.Kill(false);
    }
    m_Tweeners.clear();
}

void TutorialButtonPulse::Stop()
{
    // Kill comes first so that no live tween writes over the restored colour.
    Kill();
    if (m_Found) {
        for (engine::UIImage* image : m_Images) {
            image->SetColor(m_OriginalColor);
        }
    }
}

} // namespace screens
