/*
 * Schedules, starts, repeats and stops two hand hints, keeping a waiting and a playing flag for
 * each type. PrepareToPlay queues an event that calls PlayTutorial, which clears the waiting flag,
 * sets the playing one and starts the hint. The send hint queues a second event that stops it and
 * prepares it again; the cancel hint repeats inside the hand's own routine. StopTutorial clears
 * both flags and removes the queued events, so a later request is accepted.
 */
#include "screens/tutorial/TutorialControllerLegacy.h"

#include "engine/scene/GameObject.h"
#include "engine/video/VideoPlayer.h"
#include "screens/tutorial/TutorialHand.h"
#include "simulation/Game.h"
#include "simulation/Map.h"
#include "simulation/TimeEvents.h"
#include "simulation/Town.h"

namespace screens {

namespace {

// The first town the player owns, in the map's order, or null.
const sim::Town* FirstPlayerTown()
{
    for (const auto& town : sim::Game::Instance().Map().Towns()) {
        if (town->Owner() == sim::ERace::Nyan) {
            return town.get();
        }
    }
    return nullptr;
}

} // namespace

TutorialControllerLegacy::TutorialControllerLegacy()
{
    // Both entries exist from the start because IsPlaying and IsScheduled use at(), which throws
    // for a missing key.
    tutorialInfos[ETutorialType::SendUnit] = {};
    tutorialInfos[ETutorialType::CancelUnitSend] = {};
}

void TutorialControllerLegacy::Awake()
{
    // Leaving a level clears the scheduler without telling anyone: forget
    // the hints with it, so the next level can ask again.
    m_LevelInterrupted = engine::Subscribe(sim::Game::Instance().OnLevelInterrupted, [this] {
        StopTutorial(ETutorialType::SendUnit);
        StopTutorial(ETutorialType::CancelUnitSend);
    });
}

void TutorialControllerLegacy::OnDestroy()
{
    m_LevelInterrupted.Reset();
    // The queued callbacks capture this, so none may stay in the scheduler once the component is
    // gone.
    for (const auto& [type, id] : tutorialEventId) {
        sim::TimeEvents::RemoveAction(id, false);
    }
    sim::TimeEvents::RemoveAction(loopSendUnitTutorialEventId, false);
}

void TutorialControllerLegacy::PrepareToPlay(ETutorialType type, float delay)
{
    Info& info = tutorialInfos[type];
    // Asking again while the hint waits or plays changes nothing: the first delay stands and no
    // second event is queued.
    if (info.isPlaying || info.scheduled) {
        return;
    }
    info.scheduled = true;
    sim::TimeEvents::AddEvent(tutorialEventId[type], false, delay, [this, type] { PlayTutorial(type); });
}

void TutorialControllerLegacy::PlayTutorial(ETutorialType type)
{
    Info& info = tutorialInfos[type];
    info.scheduled = false;
    info.isPlaying = true;
    if (type == ETutorialType::SendUnit) {
        PlaySendUnit();
    } else {
        PlayCancelSend();
    }
}

void TutorialControllerLegacy::PlaySendUnit()
{
    GetGameObject().SetActive(true);
    if (tutorialVideo != nullptr) {
        tutorialVideo->Stop();
        tutorialVideo->Play();
    }
    const sim::Town* town = FirstPlayerTown();
    if (town != nullptr && !town->attachedTowns.empty() && tutorialHand != nullptr) {
        // A glide ends by deactivating the hand, so every repeat has to activate it again.
        ShowHand(true);
        tutorialHand->PlayMoveHandAnim(town->position, town->attachedTowns.front()->position, MOVE_HAND_TIME);
    }
    // The loop waits for the clip in game time, less the hand's glide.
    const float length = tutorialVideo != nullptr ? static_cast<float>(tutorialVideo->Length()) : 0.0f;
    // A 4-second clip at speed 2 gives a delay of 2 * 4 - 1.5 = 6.5.
    sim::TimeEvents::AddEvent(loopSendUnitTutorialEventId, false, sim::TimeEvents::speed * length - MOVE_HAND_TIME,
                              [this] {
                                  // Stopping comes first, since PrepareToPlay returns at once
                                  // while isPlaying is set.
                                  StopTutorial(ETutorialType::SendUnit);
                                  PrepareToPlay(ETutorialType::SendUnit, 0.0f);
                              });
}

void TutorialControllerLegacy::PlayCancelSend()
{
    const sim::Town* town = FirstPlayerTown();
    if (town == nullptr || town->attachedTowns.empty() || tutorialHand == nullptr) {
        return;
    }
    ShowHand(true);
    tutorialHand->PlayDoubleTapAnim(town->position, town->attachedTowns.front()->position);
}

void TutorialControllerLegacy::StopTutorial(ETutorialType type)
{
    Info& info = tutorialInfos[type];
    info.isPlaying = false;
    info.scheduled = false;
    if (type == ETutorialType::SendUnit) {
        sim::TimeEvents::RemoveAction(tutorialEventId[type], false);
        sim::TimeEvents::RemoveAction(loopSendUnitTutorialEventId, false);
    } else {
        sim::TimeEvents::RemoveAction(tutorialEventId[type], false);
    }
    // The two hints share one hand, so stopping either hides it; hiding also makes the hand give
    // back its trail.
    ShowHand(false);
}

void TutorialControllerLegacy::ShowHand(bool shown)
{
    if (tutorialHand != nullptr) {
        tutorialHand->GetGameObject().SetActive(shown);
    }
}

} // namespace screens
