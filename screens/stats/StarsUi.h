#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class UIImage;
}

namespace screens {

// The gained-star images of the result panel. SetStars makes every star
// invisible and then lets the first `starsGained` pop in one after another:
// each waits its turn (startDelay, then interval per star before it), grows
// from nothing to full size over transitionTime and plays the star sound
// when it is full. It runs on engine frame time, so it plays while the
// battle is paused. The images and timings are authoring data; it never
// touches the game.
class StarsUi : public engine::Component {
public:
    std::vector<engine::UIImage*> stars;
    float startDelay = 0.5f;
    float interval = 0.45f;
    float transitionTime = 0.25f;

    void SetStars(int starsGained);

    int StarsGained() const { return m_StarsGained; }
    // Stars that have finished popping in since the last SetStars.
    int StarsShown() const { return m_StarsShown; }

protected:
    void Update() override;

private:
    int m_StarsGained = 0;
    int m_StarsShown = 0;
    float m_Elapsed = 0.0f;
};

} // namespace screens
