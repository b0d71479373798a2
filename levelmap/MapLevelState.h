#pragma once

#include "engine/scene/Component.h"
#include "simulation/Enums.h"

#include <functional>
#include <string>

namespace engine {
class Animation;
class UIImage;
} // namespace engine

namespace levelmap {

// The flag of a level marker: which faction's flag it shows, the authored
// flag-change clip that swaps the picture (its ChangeSprite event sets the
// new flag at the moment of the swap), and the pulse of the level that is
// next to play. A change of owner asked for with animation waits until the
// component is next enabled (at once when it is enabled now), so progress
// made during a battle plays its clip when the map shows again; a map hidden
// in the middle of the clip ends in the clip's final pose with the new flag.
// The flag image, the clip player (on an object above the image, so the
// clip's scale and the pulse's scale never fight) and the flag picture
// lookup are authoring data. Never changes the game.
class MapLevelState : public engine::Component {
public:
    static constexpr const char* FLAG_CHANGE_CLIP = "FlagChange";
    static constexpr const char* CHANGE_SPRITE_EVENT = "ChangeSprite";
    static constexpr float PIN_SCALE = 0.9f;
    static constexpr float PIN_TIME = 0.6f;

    engine::UIImage* flagImage = nullptr;
    engine::Animation* flagChangeAnimation = nullptr;
    sim::ERace owner = sim::ERace::Neutral;
    // Runs once when the component is next enabled / disabled.
    std::function<void()> EnableAction;
    std::function<void()> DisableAction;

    void SetNewOwner(sim::ERace newOwner, bool animate);
    void DoPinningAnimation(bool activate);
    // The clip's sprite-swap event.
    void AnimationEvent_ChangeSprite();

    // The flag picture shown now ("flag/nyan"); empty before the first.
    const std::string& ShownFlag() const { return m_ShownFlag; }
    bool Pinning() const;
    bool ChangePending() const { return static_cast<bool>(EnableAction); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetFlagSprite();
    void PlayFlagChange();
    void FinishAnimationInstant();

    std::string m_ShownFlag;
};

} // namespace levelmap
