#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "input/commands/ILegacyTutorial.h"

#include <map>
#include <string>

namespace engine {
class VideoPlayer;
}

namespace screens {

class TutorialHand;

// The first level's hints before the tutorial pages: the hand gliding from
// the player's first town to its first linked town with a trail (the
// send-soldiers hint), repeated with the tutorial clip until the player sends
// soldiers, and the double tap with a cross (cancelling a send). Hints start
// and loop through the battle's scheduler, so they wait while the battle is
// paused (the tutorial pages, the pause menu). The player commands ask for
// and stop the send-soldiers hint; a level that ends or is left stops every
// hint, because leaving a level drops the scheduler's events. The hand and
// the clip's player are authoring data; a scene component.
class TutorialControllerLegacy : public engine::Component, public controls::ILegacyTutorial {
public:
    using ETutorialType = controls::ETutorialType;

    struct TutorialInfo {
        bool isPlaying = false;
    };

    static constexpr const char* loopSendUnitTutorialEventId = "LoopSendUnitTutorial";
    // How long the hand takes from town to town, resting included.
    static constexpr float MOVE_HAND_TIME = 1.5f;

    std::map<ETutorialType, std::string> tutorialEventId{
        {ETutorialType::SendUnit, "PlaySendUnitTutorialClip"},
        {ETutorialType::CancelUnitSend, "PlayCancelSendUnitTutorialClip"}};
    engine::VideoPlayer* tutorialVideo = nullptr;
    TutorialHand* tutorialHand = nullptr;

    TutorialControllerLegacy();

    void PrepareToPlay(ETutorialType type, float delay) override;
    void PlayTutorial(ETutorialType type);
    void StopTutorial(ETutorialType type) override;
    bool IsPlaying(ETutorialType type) const { return tutorialInfos.at(type).isPlaying; }
    // Scheduled with the scheduler and not started yet.
    bool IsScheduled(ETutorialType type) const { return tutorialInfos.at(type).scheduled; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Info : TutorialInfo {
        bool scheduled = false;
    };

    void PlaySendUnit();
    void PlayCancelSend();
    void ShowHand(bool shown);

    std::map<ETutorialType, Info> tutorialInfos;
    engine::Subscription m_LevelInterrupted;
};

} // namespace screens
