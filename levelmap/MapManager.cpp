#include "levelmap/MapManager.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/gestures/SensitivePinchRecognizer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "levelmap/MapLevel.h"
#include "levelmap/Warfog.h"
#include "simulation/Game.h"
#include "simulation/Player.h"

#include <algorithm>
#include <string>

namespace levelmap {

using S = engine::EGestureRecognitionState;

void MapManager::Awake()
{
    // Set up when it wakes rather than at its first frame: a level loaded
    // before the map was ever drawn (a start straight into a level) still
    // finds the markers listening, so its win animates on the next show.
    sim::Game& game = sim::Game::Instance();
    m_Subscriptions.push_back(engine::Subscribe(game.OnLevelStart, [this] { SetCurrentLevelAsBattlefield(); }));
    m_Subscriptions.push_back(engine::Subscribe(game.OnLevelInterrupted, [this] { OnLevelInterrupted(); }));
    m_Subscriptions.push_back(
        engine::Subscribe(game.OnLevelEnd, [this](sim::LevelEndInfo info) { OnBattleEnd(info); }));
    sim::Player& player = game.Player();
    m_Subscriptions.push_back(engine::Subscribe(player.OnLevelBeaten, [this](std::int32_t i) { OnLevelBeaten(i); }));
    m_Subscriptions.push_back(engine::Subscribe(
        player.OnTierBeatenUpdate, [this](sim::TierInfo o, sim::TierInfo n) { OnTierBeatenUpdate(o, n); }));
    try {
        Init(player.HighestTierInfo());
    } catch (const engine::IndexOutOfRangeError& e) {
        // Stored progress beyond the map's markers: the map shows what it can.
        engine::Log::Error(e.what());
    }
}

void MapManager::Start()
{
    // The first scale is the smallest; on a screen shape the map would not
    // cover at its authored scale, that is the covering one.
    if (scrollRect != nullptr) {
        scrollRect->Fit();
    }
    const engine::Vector3 scale = GetTransform().LocalScale();
    minMapScale = {scale.x, scale.y};
    maxMapScale = {std::max(maxMapScaleValue, scale.x), std::max(maxMapScaleValue, scale.y)};
}

void MapManager::BindPinch(engine::SensitivePinchRecognizer& pinch)
{
    m_Pinch = engine::Subscribe(pinch.OnPinch(), [this](const engine::SensitivePinchGesture& g) { ZoomControl(g); });
}

MapLevel& MapManager::Level(int index) const
{
    if (index < 0 || index >= static_cast<int>(mapLevels.size()) || mapLevels[index] == nullptr) {
        throw engine::IndexOutOfRangeError("the level map has no marker " + std::to_string(index) + " (it has " +
                                           std::to_string(mapLevels.size()) + ")");
    }
    return *mapLevels[index];
}

void MapManager::Init(const sim::TierInfo& tier)
{
    engine::Log::Info(tier.ToString());
    const sim::Player& player = sim::Game::Instance().Player();
    for (const std::int32_t index : player.BeatenLevelIndices()) {
        Level(index).SetBeaten(false);
    }
    RefreshUnlockedLevels();
    RefreshHighestBeatenPinAnim();
    for (std::size_t i = 0; i < warFogs.size(); ++i) {
        if (warFogs[i] != nullptr) {
            warFogs[i]->GetGameObject().SetActive(static_cast<int>(i) >= tier.tierConfigIdx);
        }
    }
}

void MapManager::RefreshUnlockedLevels()
{
    const int last = sim::Game::Instance().Player().HighestTierInfo().levelEndIdx;
    for (int i = 0; i <= last; ++i) {
        Level(i).SetUnlocked();
    }
}

void MapManager::RefreshHighestBeatenPinAnim(int beaten)
{
    const int highest = std::max(sim::Game::Instance().Player().HighestLevelBeaten(), beaten);
    for (int i = 0; i <= highest; ++i) {
        Level(i).DoPinningAnimation(false);
    }
    m_Pinned = -1;
    if (highest < static_cast<int>(mapLevels.size()) - 1) {
        Level(highest + 1).DoPinningAnimation(true);
        m_Pinned = highest + 1;
    }
}

void MapManager::OnLevelBeaten(int levelBeatenIdx)
{
    Level(levelBeatenIdx).SetBeaten(true);
    RefreshUnlockedLevels();
    // The player counts the level in its highest only after this event; the
    // pulse moves on now all the same, so no second refresh is needed (a
    // level beaten without a level end, by Unlock all, moves it too).
    RefreshHighestBeatenPinAnim(levelBeatenIdx);
}

void MapManager::OnTierBeatenUpdate(sim::TierInfo oldTierInfo, sim::TierInfo)
{
    RefreshUnlockedLevels();
    OnHighestTierChangedFogUpdate(oldTierInfo);
}

void MapManager::OnHighestTierChangedFogUpdate(sim::TierInfo oldTierInfo)
{
    const int index = oldTierInfo.tierConfigIdx;
    if (index < 0 || index >= static_cast<int>(warFogs.size()) || warFogs[index] == nullptr) {
        throw engine::IndexOutOfRangeError("the level map has no fog " + std::to_string(index) + " (it has " +
                                           std::to_string(warFogs.size()) + ")");
    }
    Warfog& fog = *warFogs[index];
    fog.Disable();
    fog.GetGameObject().SetActive(true);
}

void MapManager::SetCurrentLevelAsBattlefield()
{
    RefreshHighestBeatenPinAnim();
}

void MapManager::OnLevelInterrupted()
{
    RefreshHighestBeatenPinAnim();
}

void MapManager::OnBattleEnd(sim::LevelEndInfo)
{
    RefreshHighestBeatenPinAnim();
}

void MapManager::ZoomControl(const engine::PinchGesture& gesture)
{
    switch (gesture.State) {
    case S::Started:
        pinchDistance = gesture.Gap;
        if (scrollRect != nullptr) {
            scrollRect->horizontal = false;
            scrollRect->vertical = false;
            scrollRect->StopMovement();
        }
        break;
    case S::InProgress: {
        zoom += (gesture.Gap - pinchDistance) * ZOOM_SENSITIVITY;
        pinchDistance = gesture.Gap;
        const float t = std::clamp(zoom, 0.0f, 1.0f);
        ApplyScale({engine::Lerp(minMapScale.x, maxMapScale.x, t), engine::Lerp(minMapScale.y, maxMapScale.y, t)},
                   gesture.Position);
        PanWithFingers(gesture);
        break;
    }
    case S::Failed:
    case S::Ended:
        if (scrollRect != nullptr) {
            scrollRect->horizontal = true;
            scrollRect->vertical = true;
        }
        break;
    case S::Ready:
        break;
    }
}

void MapManager::PanWithFingers(const engine::PinchGesture& gesture)
{
    // The wheel's pinch follows the mouse pointer, which is no pan.
    if (gesture.FromWheel || scrollRect == nullptr || gesture.DeltaMove.SqrMagnitude() == 0.0f) {
        return;
    }
    auto* rect = GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = rect != nullptr ? rect->GetCanvas() : nullptr;
    if (canvas == nullptr) {
        return;
    }
    const engine::Vector2 from = canvas->ScreenToCanvas(gesture.Position - gesture.DeltaMove);
    scrollRect->MoveContent(canvas->ScreenToCanvas(gesture.Position) - from);
    scrollRect->Fit();
}

void MapManager::ApplyScale(engine::Vector2 scale, engine::Vector2 aroundScreenPoint)
{
    engine::Transform& transform = GetTransform();
    const engine::Vector3 before = transform.LocalScale();
    auto* rect = GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = rect != nullptr ? rect->GetCanvas() : nullptr;
    transform.SetLocalScale({scale.x, scale.y, before.z});
    if (canvas == nullptr || scrollRect == nullptr || before.x == 0.0f || before.y == 0.0f) {
        return;
    }
    // The point of the map under the fingers stays under them: the pivot's
    // distance to that point grows with the scale.
    const engine::Vector2 at = canvas->ScreenToCanvas(aroundScreenPoint);
    const engine::Vector2 pivot = rect->LocalToCanvas({0.0f, 0.0f});
    const engine::Vector2 gap = at - pivot;
    scrollRect->MoveContent({gap.x * (1.0f - scale.x / before.x), gap.y * (1.0f - scale.y / before.y)});
    scrollRect->Fit();
}

} // namespace levelmap
