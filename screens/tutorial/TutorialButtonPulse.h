#pragma once

#include "engine/core/MathTypes.h"
#include "engine/tween/TweenHandle.h"

#include <vector>

namespace engine {
class GameObject;
class UIImage;
} // namespace engine

namespace screens {

// The colour pulse the button pages give a HUD button: every image taken
// tweens to the pulse colour and back without end; Stop kills the tweens
// without completing them and gives every image the colour the first one had
// when the pulse started. A value held by a page; it keeps plain pointers to
// images of the in-battle screens, which outlive the page.
class TutorialButtonPulse {
public:
    void Start(const std::vector<engine::UIImage*>& images, engine::Color color, float time);
    void Stop();
    // Kills the tweens and leaves the colours alone (the images may be
    // going with the scene).
    void Kill();
    bool Running() const { return !m_Tweeners.empty(); }
    engine::Color OriginalColor() const { return m_OriginalColor; }

private:
    std::vector<engine::UIImage*> m_Images;
    std::vector<engine::TweenHandle> m_Tweeners;
    engine::Color m_OriginalColor = engine::Color::White();
    bool m_Found = false;
};

} // namespace screens
