#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace engine {
class CanvasGroup;
}

namespace levelmap {

// A fog cover of the level map: cloud pictures under one object whose canvas
// group (taken when the component is created) sets their transparency. Told
// to go (Disable), it fades out over `transitionTime` seconds of engine time
// and then deactivates its object for good: now when it is shown, else the
// next time it is shown; a fog that was told to go stays away when its
// parent is shown again. The map manager decides which fogs show; the fog
// never touches anything but its own object and group.
class Warfog : public engine::Component {
public:
    float transitionTime = 1.0f;

    void Disable();
    bool IsDisabled() const { return disabled; }
    bool Fading() const { return m_Fading; }
    engine::CanvasGroup* Group() const { return canvasGroup; }

    engine::Routine FadeOut();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::CanvasGroup* canvasGroup = nullptr;
    bool disabled = false;
    bool fadeOnEnable = false;
    bool m_Fading = false;
};

} // namespace levelmap
