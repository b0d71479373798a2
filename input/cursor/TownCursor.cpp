#include "input/cursor/TownCursor.h"

#include "engine/app/Screen.h"
#include "engine/app/Time.h"
#include "engine/camera/Camera.h"
#include "engine/core/AudioList.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "input/camera/CameraControls.h"
#include "input/commands/PlayerInputs.h"
#include "input/cursor/TownCursorNavigation.h"
#include "input/cursor/TownCursorView.h"
#include "simulation/Enums.h"
#include "simulation/Game.h"
#include "simulation/GameAudio.h"
#include "simulation/Map.h"
#include "simulation/PlayerCommands.h"
#include "simulation/Town.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace controls {

using engine::Input;
using engine::Vector2;

namespace {

// The strongest of two readings of one direction.
float Strongest(float a, float b)
{
    return std::fabs(a) >= std::fabs(b) ? a : b;
}

} // namespace

TownCursor* TownCursor::Install(engine::Scene& scene, PlayerInputs& playerInputs, CameraControls* cameraControls,
                                std::function<bool()> screenAllowsInput)
{
    engine::GameObject* object = scene.CreateGameObject("TownCursor");
    object->SetActive(false);
    auto* cursor = object->AddComponent<TownCursor>();
    cursor->playerInputs = &playerInputs;
    cursor->cameraControls = cameraControls;
    cursor->screenAllowsInput = std::move(screenAllowsInput);
    TownCursorView::Build(scene, object, *cursor);
    object->SetActive(true);
    return cursor;
}

void TownCursor::Awake()
{
    sim::Game& game = sim::Game::Instance();
    m_LevelStartSubscription = engine::Subscribe(game.OnLevelStart, [this] { ForgetTowns(); });
    m_MapReloadSubscription =
        engine::Subscribe(game.Map().onMapReload, [this](const std::vector<sim::Town*>&) { ForgetTowns(); });
}

void TownCursor::OnDestroy()
{
    m_LevelStartSubscription.Reset();
    m_MapReloadSubscription.Reset();
}

void TownCursor::ForgetTowns()
{
    // The towns are the old level's; PlayerInputs forgets its own choice too.
    // A cursor in use stays shown, at home in the new level.
    m_Cursor = HomeTown();
    m_Source = nullptr;
    m_Following = false;
}

bool TownCursor::CanAct() const
{
    return playerInputs != nullptr && sim::Game::State() == sim::EGameState::GameProgress && !sim::Game::Paused() &&
           (!screenAllowsInput || screenAllowsInput());
}

void TownCursor::Update()
{
    // Read every frame, so that a key still held from a menu is no push here.
    const Vector2 push = m_Steps.Step(Strongest(Input::GetAxis("Horizontal"), Input::GetAxis("DPad1")),
                                      Strongest(Input::GetAxis("Vertical"), Input::GetAxis("DPad2")));
    const bool canAct = CanAct();
    const bool acts = canAct && m_CouldActLastFrame;
    m_CouldActLastFrame = canAct;
    if (Input::GetPointerDown()) {
        // The pointer's own press has already dropped a choice made here
        // (and may have picked the same town again, for a drag of its own).
        m_Source = nullptr;
        m_Shown = false;
        m_Following = false;
    }
    CheckChoice();
    if (!acts) {
        return;
    }
    if (push != Vector2{}) {
        Step(push);
    }
    // Space is Submit for the menus but pauses the battle.
    if (Input::GetButtonDown("Submit") && !Input::GetKeyDown(SDLK_SPACE)) {
        Submit();
    }
    if (Input::GetButtonDown("Cancel")) {
        Cancel();
    }
    FollowCursor();
}

void TownCursor::CheckChoice()
{
    if (m_Source == nullptr) {
        return;
    }
    if (playerInputs == nullptr || playerInputs->SelectedTown() != m_Source) {
        // The pointer took the choice over.
        m_Source = nullptr;
        return;
    }
    if (m_Source->Owner() != sim::ERace::Nyan) {
        // Captured while it was picked.
        EndChoice();
        return;
    }
    if (m_Cursor != m_Source && (m_Cursor == nullptr || !m_Source->IsTownAttached(*m_Cursor))) {
        m_Cursor = m_Source;
        playerInputs->PointAt(nullptr);
    }
}

bool TownCursor::Reveal()
{
    if (m_Cursor == nullptr) {
        m_Cursor = HomeTown();
    }
    const bool wasShown = m_Shown;
    m_Shown = m_Cursor != nullptr;
    if (!wasShown) {
        m_Following = true;
    }
    return wasShown && m_Shown;
}

sim::Town* TownCursor::HomeTown() const
{
    const sim::Map& map = sim::Game::Instance().Map();
    for (const auto& town : map.Towns()) {
        if (town->Owner() == sim::ERace::Nyan) {
            return town.get();
        }
    }
    const std::vector<sim::Town*> all = map.GetAllTownLikeEntities();
    return all.empty() ? nullptr : all.front();
}

std::vector<sim::Town*> TownCursor::Candidates() const
{
    if (m_Source == nullptr) {
        return sim::Game::Instance().Map().GetAllTownLikeEntities();
    }
    std::vector<sim::Town*> around{m_Source};
    for (sim::Town* t : m_Source->attachedTowns) {
        if (t != nullptr) {
            around.push_back(t);
        }
    }
    return around;
}

void TownCursor::Step(Vector2 direction)
{
    if (!Reveal()) {
        return;
    }
    const std::vector<sim::Town*> candidates = Candidates();
    std::vector<Vector2> places;
    places.reserve(candidates.size());
    for (const sim::Town* t : candidates) {
        places.push_back(t->position);
    }
    const int next = TownCursorNavigation::NearestInDirection(m_Cursor->position, direction, places);
    if (next < 0) {
        return;
    }
    m_Cursor = candidates[static_cast<std::size_t>(next)];
    m_Following = true;
    if (m_Source != nullptr) {
        playerInputs->PointAt(m_Cursor == m_Source ? nullptr : m_Cursor);
    }
}

void TownCursor::Submit()
{
    if (!Reveal()) {
        return;
    }
    if (m_Source == nullptr) {
        if (playerInputs->PickTown(m_Cursor)) {
            m_Source = m_Cursor;
        }
        return;
    }
    if (m_Cursor == m_Source) {
        // Submit on the source without pointing anywhere stops its stream.
        if (sim::PlayerCommands::CanCancelTarget(*m_Source)) {
            sim::GameAudio().PlayAudio(engine::AudioList::TOWNDESELECTED);
            sim::PlayerCommands::CancelTarget(*m_Source);
        }
        EndChoice();
        return;
    }
    playerInputs->LockTarget();
    EndChoice();
}

void TownCursor::Cancel()
{
    if (!m_Shown || m_Source == nullptr) {
        return;
    }
    sim::GameAudio().PlayAudio(engine::AudioList::TOWNDESELECTED);
    m_Cursor = m_Source;
    m_Following = true;
    EndChoice();
}

void TownCursor::EndChoice()
{
    m_Source = nullptr;
    if (playerInputs != nullptr) {
        playerInputs->CancelSelection();
    }
}

void TownCursor::FollowCursor()
{
    const engine::Camera* camera = engine::Camera::Main();
    if (!m_Following || m_Cursor == nullptr || cameraControls == nullptr || camera == nullptr) {
        return;
    }
    // The player's own hand on the camera (a drag, fingers, the wheel) has
    // the last word; a double tap's flight starts with the pointer too.
    if (Input::GetPointer() || Input::TouchCount() > 0 || Input::MouseScrollDelta() != Vector2{}) {
        m_Following = false;
        return;
    }
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    const engine::Vector3 onScreen = camera->WorldToScreenPoint({m_Cursor->position.x, m_Cursor->position.y, 0.0f});
    const Vector2 kept{std::clamp(onScreen.x, width * FOLLOW_MARGIN_SIDE, width * (1.0f - FOLLOW_MARGIN_SIDE)),
                       std::clamp(onScreen.y, height * FOLLOW_MARGIN_TOP, height * (1.0f - FOLLOW_MARGIN_BOTTOM))};
    // Moving the camera by this puts the town where `kept` is now.
    const Vector2 gap = m_Cursor->position - camera->ScreenToWorldPoint({kept.x, kept.y, 0.0f}).XY();
    if (gap.Magnitude() < 0.01f) {
        m_Following = false;
        return;
    }
    const float share = std::min(1.0f, FOLLOW_RATE * engine::Time::DeltaTime());
    const Vector2 move = gap.Magnitude() < 0.05f ? gap : gap * share;
    const engine::Vector3 before = camera->GetTransform().Position();
    cameraControls->MoveCamera({move.x, move.y, 0.0f}, false);
    if ((camera->GetTransform().Position() - before).Magnitude() < 1e-4f) {
        // The field's edge: the camera can go no further that way.
        m_Following = false;
    }
}

} // namespace controls
