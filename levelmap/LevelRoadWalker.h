#pragma once

#include "engine/scene/Component.h"

#include <functional>
#include <vector>

namespace engine {
class UIImage;
}

namespace levelmap {

// The trail of footsteps from a beaten level's marker towards the next one.
// Hidden until the level is beaten; walked with animation, the steps appear
// one after another, STEP_INTERVAL seconds apart, each fading in over
// STEP_INTERVAL, the next time the map shows (at once when it shows now).
// The steps are the images under its object in walking order
// (SetImagesFromEditor collects them when the map is authored). Changes only
// its own steps.
class LevelRoadWalker : public engine::Component {
public:
    static constexpr float STEP_INTERVAL = 0.2f;

    std::vector<engine::UIImage*> steps;
    std::function<void()> EnableAction;

    void WalkTheRoad(bool animate);
    void SetImagesFromEditor();
    bool Walking() const;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void AnimateWalk();
};

} // namespace levelmap
