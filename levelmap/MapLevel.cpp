/*
 * Turns progress calls and pointer events into actions on one marker. Unlocking, beating and
 * pinning are passed on to the lock, stars, trail and flag, each skipped when its reference is
 * null. Press and drag go to the scroll view, which can then tell a drag from a tap; only a tap
 * reaches Click, which resumes the level in progress or loads this one.
 */
#include "levelmap/MapLevel.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "levelmap/LevelRoadWalker.h"
#include "levelmap/MapLevelStars.h"
#include "levelmap/MapLevelState.h"
#include "levelmap/MetamapUI.h"
#include "simulation/Game.h"

#include <string>

namespace levelmap {

void MapLevel::Start()
{
    // Players count levels from one.
    if (levelId != nullptr) {
        levelId->SetText(std::to_string(levelIndex + 1));
    }
}

void MapLevel::SetUnlocked()
{
    if (lockImage != nullptr) {
        lockImage->SetActive(false);
    }
    if (levelStars != nullptr) {
        // This runs again on each refresh of the open levels; the stars ignore a level name they
        // already follow.
        levelStars->Activate(levelAssetName);
    }
}

void MapLevel::SetBeaten(bool animate)
{
    m_Beaten = true;
    if (roadWalker != nullptr) {
        roadWalker->WalkTheRoad(animate);
    }
    if (flagState != nullptr) {
        flagState->SetNewOwner(sim::ERace::Nyan, animate);
    }
    if (levelStars != nullptr) {
        levelStars->ShowSlots(true);
    }
}

void MapLevel::DoPinningAnimation(bool activate)
{
    if (flagState != nullptr) {
        flagState->DoPinningAnimation(activate);
    }
}

// The lock object itself holds the state: a marker without one counts as open.
bool MapLevel::Locked() const
{
    return lockImage != nullptr && lockImage->ActiveSelf();
}

void MapLevel::OnUIPointerDown(const engine::PointerEventData& e)
{
    if (scrollRect != nullptr) {
        scrollRect->OnUIPointerDown(e);
    }
}

void MapLevel::OnUIDrag(const engine::PointerEventData& e)
{
    if (scrollRect != nullptr) {
        scrollRect->OnUIDrag(e);
    }
}

void MapLevel::OnUIPointerUp(const engine::PointerEventData& e)
{
    if (scrollRect != nullptr) {
        scrollRect->OnUIPointerUp(e);
    }
}

void MapLevel::OnUIPointerClick(const engine::PointerEventData&)
{
    if (scrollRect != nullptr && scrollRect->DraggedSincePress()) {
        return;
    }
    Click();
}

void MapLevel::Click()
{
    if (Locked()) {
        return;
    }
    // Only a level still in progress resumes: an ended one (clean-up) loads
    // again like any other, so a tap on it never lands on another level.
    const sim::EGameState state = sim::Game::State();
    const bool inProgress = state == sim::EGameState::GameStart || state == sim::EGameState::GameProgress;
    if (inProgress && levelIndex == sim::Game::Level()) {
        if (metamapUI != nullptr) {
            metamapUI->button_Play();
        }
        // Ends here even without a metamapUI, so a tap does not reload the level in progress.
        return;
    }
    sim::Game::Instance().LoadMap(levelIndex);
}

} // namespace levelmap
