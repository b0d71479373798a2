/*
 * Runs the level editor's scene: it turns mouse and keyboard input into changes of a live
 * sim::Map, its views and the ground. A finished edit changes the map first, then rebuilds the
 * ground, then calls CommitEdit, which writes the map as text into the document. Undo, Redo,
 * opening and resuming go the other way: ApplyDocument parses the document's current text and
 * SetMap replaces the map and creates new views. Town pointers therefore do not survive these
 * calls. Awake must run first, as it makes the map and the preview that the other methods use.
 */
#include "editor/LevelEditor.h"

#include "engine/app/Time.h"
#include "engine/camera/Camera.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/rendering/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "input/Layers.h"
#include "presentation/pool/Pool.h"
#include "presentation/sites/BridgeObject.h"
#include "presentation/sites/NarrowPassageObject.h"
#include "presentation/terrain/GroundMesh.h"
#include "presentation/town/TownObject.h"
#include "simulation/Bridge.h"
#include "simulation/Configs.h"
#include "simulation/Dungeon.h"
#include "simulation/LevelFile.h"
#include "simulation/Map.h"
#include "simulation/NarrowPassage.h"
#include "simulation/SceneryPiece.h"
#include "simulation/Town.h"
#include "simulation/config/DungeonConfig.h"
#include "simulation/config/SharedVector2.h"
#include "simulation/config/SiteLevelConfig.h"

#include <cmath>
#include <limits>

namespace editor {

namespace {

// Asks for level 0 for Neutral and level 1 for the other races, falling back to level 0 when level
// 1 has no entry. A race without a level 0 entry either lets the KeyNotFoundError through to the
// caller.
const sim::TownLevelConfig& FirstConfigOf(sim::ERace race)
{
    try {
        return sim::Configs::GetTownConfig(race == sim::ERace::Neutral ? 0 : 1, race);
    } catch (const engine::KeyNotFoundError&) {
        return sim::Configs::GetTownConfig(0, race);
    }
}

} // namespace

// Both are defined here, where sim::Map and sim::Town are complete types, as a unique_ptr needs in
// order to destroy them.
LevelEditor::LevelEditor() = default;
LevelEditor::~LevelEditor() = default;

void LevelEditor::Awake()
{
    m_Map = std::make_unique<sim::Map>();
    m_PreviewTown = std::make_unique<sim::Town>(FirstConfigOf(m_CurrentRace), m_CurrentRace);
    // Points at the preview town's own configuration, so a town can be placed before a panel entry
    // is chosen.
    m_CurrentConfig = m_PreviewTown->TownConfig();
    m_PreviewObject = GetScene().Instantiate(townTemplate, &GetGameObject());
    m_PreviewObject->SetName("Preview");
    // The preview is never hit by the editor's own rays.
    for (engine::Collider* c : m_PreviewObject->GetComponentsInChildren<engine::Collider>(true)) {
        c->SetEnabled(false);
    }
    if (auto* view = m_PreviewObject->GetComponent<pres::TownObject>()) {
        view->Init(*m_PreviewTown);
        // The count label lives on the pool's canvas, not under the view: the
        // preview shows the building only.
        if (view->UnitCountUiText() != nullptr) {
            view->UnitCountUiText()->GetGameObject().SetActive(false);
        }
        if (view->UnitCountEmblem() != nullptr) {
            view->UnitCountEmblem()->GetGameObject().SetActive(false);
        }
    }
    m_PreviewObject->GetTransform().SetPosition({0.0f, 0.0f, -0.5f});
    TintPreview({1.0f, 1.0f, 1.0f, PREVIEW_ALPHA});
    m_PreviewObject->SetActive(false);
    // Set directly and not through SetMode, so onMenuBack is not called while the editor is still
    // waking.
    m_Mode = ELevelEditorMode::Edit;
}

void LevelEditor::OnDestroy()
{
    if (m_Map) {
        m_Map->Reset();
    }
}

// Switches what the mouse does and shows the preview only in the three building modes. An unknown
// mode throws before m_Mode is touched, so the old mode stays in force.
void LevelEditor::SetMode(ELevelEditorMode mode)
{
    switch (mode) {
    case ELevelEditorMode::TownBuilding:
    case ELevelEditorMode::DungeonBuilding:
    case ELevelEditorMode::SpecialBuilding:
        m_Mode = mode;
        // BuildingStep compares this with the current frame to ignore the mouse release that chose
        // the mode.
        m_ModeFrame = engine::Time::FrameCount();
        m_OnRoad = true;
        // Must follow the assignment of m_Mode, because the mode decides the preview's owner.
        RefreshPreview();
        m_PreviewObject->SetActive(true);
        break;
    case ELevelEditorMode::None:
        m_Mode = mode;
        m_PreviewObject->SetActive(false);
        break;
    case ELevelEditorMode::Edit:
        m_Mode = mode;
        m_PreviewObject->SetActive(false);
        // Runs last, when the mode and the preview are already settled, and also when the mode was
        // Edit before.
        if (onMenuBack) {
            onMenuBack();
        }
        break;
    default:
        throw engine::ArgumentOutOfRangeError("LevelEditor.Mode: " + std::to_string(static_cast<int>(mode)) +
                                              " is not an editor mode");
    }
}

// Stores the race only; the preview takes it over at the next RefreshPreview, in the modes that
// use it.
void LevelEditor::SetCurrentRace(sim::ERace race)
{
    m_CurrentRace = race;
}

// Keeps a pointer, so the configuration must outlive its use here. Dungeon and special choices
// pass through this method too: m_CurrentConfig holds the latest choice of whatever kind, and
// TownBuilding places from it.
void LevelEditor::SetCurrentConfig(const sim::TownLevelConfig& config)
{
    m_CurrentConfig = &config;
    RefreshPreview();
}

void LevelEditor::SetCurrentDungeon(const sim::DungeonConfig& config)
{
    // Kept beside m_CurrentConfig because PlaceAt needs the dungeon's own type, while the preview
    // needs only the town part.
    m_CurrentDungeon = &config;
    SetCurrentConfig(config);
}

void LevelEditor::SetCurrentSpecial(const sim::SpecialLevelConfig& config)
{
    m_CurrentSpecial = &config;
    SetCurrentConfig(config);
}

// Brings the preview town in line with the mode, race and configuration. Without a preview town or
// a configuration it does nothing.
void LevelEditor::RefreshPreview()
{
    if (!m_PreviewTown || m_CurrentConfig == nullptr) {
        return;
    }
    const sim::ERace owner = m_Mode == ELevelEditorMode::DungeonBuilding   ? sim::ERace::Beast
                             : m_Mode == ELevelEditorMode::SpecialBuilding ? sim::ERace::Neutral
                                                                           : m_CurrentRace;
    // The event is raised only for a real change of owner, after the new owner is stored, so that
    // listeners reading the town see the new value.
    if (owner != m_PreviewTown->owner) {
        const sim::ERace before = m_PreviewTown->owner;
        m_PreviewTown->owner = owner;
        m_PreviewTown->OnTownOwnerChange.Raise(before, owner);
    }
    m_PreviewTown->level = m_CurrentConfig->level;
    m_PreviewTown->SetTownConfig(*m_CurrentConfig);
    TintPreview(m_OnRoad ? engine::Color{1.0f, 1.0f, 1.0f, PREVIEW_ALPHA}
                         : engine::Color{1.0f, 0.2f, 0.2f, PREVIEW_ALPHA});
}

void LevelEditor::TintPreview(engine::Color color)
{
    for (engine::SpriteRenderer* sprite : m_PreviewObject->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        const engine::Color old = sprite->GetColor();
        // White keeps each sprite's own colour; red replaces it.
        const bool keep = color.r == 1.0f && color.g == 1.0f && color.b == 1.0f;
        sprite->SetColor(keep ? engine::Color{old.r, old.g, old.b, color.a} : color);
    }
}

// The focused element may be another kind of widget; the cast then gives null and the shortcuts
// stay with the level.
bool LevelEditor::TypingInField()
{
    const auto* field = dynamic_cast<const engine::InputField*>(engine::EventSystem::Focused());
    return field != nullptr && field->IsFocused();
}

// Shortcuts run before the mode's step, so after an undo the step already works on the rebuilt
// map. SetMap has then cleared the selection and the drag, so neither points into the old one.
void LevelEditor::Update()
{
    // Ctrl+Z in a field being edited is the field's, not the level's.
    const bool ctrl = !TypingInField() && (engine::Input::GetKey(SDLK_LCTRL) || engine::Input::GetKey(SDLK_RCTRL));
    if (ctrl && engine::Input::GetKeyDown(SDLK_z)) {
        const bool shift = engine::Input::GetKey(SDLK_LSHIFT) || engine::Input::GetKey(SDLK_RSHIFT);
        shift ? Redo() : Undo();
    } else if (ctrl && engine::Input::GetKeyDown(SDLK_y)) {
        Redo();
    }
    switch (m_Mode) {
    case ELevelEditorMode::None:
        return;
    case ELevelEditorMode::Edit:
        EditStep();
        return;
    case ELevelEditorMode::TownBuilding:
    case ELevelEditorMode::DungeonBuilding:
    case ELevelEditorMode::SpecialBuilding:
        BuildingStep();
        return;
    default:
        throw engine::ArgumentOutOfRangeError("LevelEditor.Update: mode " + std::to_string(static_cast<int>(m_Mode)));
    }
}

// Gives the map point under a screen position, or nothing when there is no main camera or the ray
// meets no ground collider within `length`. Callers must handle the empty result, which is normal
// when the mouse is off the ground.
std::optional<engine::Vector2> LevelEditor::GroundPoint(engine::Vector2 screen, float length) const
{
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        return std::nullopt;
    }
    const auto hit = engine::Physics::Raycast(camera->ScreenPointToRay(screen), length,
                                              engine::LayerMask::Of(controls::Layers::GroundLayer()));
    if (!hit) {
        return std::nullopt;
    }
    return hit->point.XY();
}

sim::Town* LevelEditor::TownUnder(engine::Vector2 screen, float length) const
{
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        return nullptr;
    }
    const auto hit = engine::Physics::Raycast(camera->ScreenPointToRay(screen), length,
                                              engine::LayerMask::Of(controls::Layers::TownLayer()));
    if (!hit || hit->collider == nullptr) {
        return nullptr;
    }
    return TownOfObject(hit->collider->GetGameObject());
}

// Finds the view at or above the hit object and then looks its town up in the map. The preview's
// town is refused, and so is a town no longer in the map, whose view may still be in the scene;
// the pointers are only compared, so a stale one is not followed.
sim::Town* LevelEditor::TownOfObject(engine::GameObject& hit) const
{
    const auto* view = hit.GetComponentInParent<pres::TownObject>(true);
    if (view == nullptr || view->Town() == nullptr || view->Town() == m_PreviewTown.get()) {
        return nullptr;
    }
    for (sim::Town* t : m_Map->GetAllTownLikeEntities()) {
        if (t == view->Town()) {
            return t;
        }
    }
    return nullptr;
}

// Finds the closest road and translates the mesh's const towns into the map's own entries. The
// largest float is returned unless both towns are found, so a result below SNAP_DISTANCE also
// guarantees two usable pointers; PlaceAt dereferences them on that ground. On failure `point` is
// not to be used.
float LevelEditor::NearestRoad(engine::Vector2 at, engine::Vector2& point, std::array<sim::Town*, 2>& towns) const
{
    towns = {nullptr, nullptr};
    if (groundMesh == nullptr) {
        return std::numeric_limits<float>::max();
    }
    std::array<const sim::Town*, 2> found{nullptr, nullptr};
    const float distance = groundMesh->FindDistanceToClosestRoadAndGetRoadPoint(at, point, found);
    for (sim::Town* t : m_Map->GetAllTownLikeEntities()) {
        for (int k = 0; k < 2; ++k) {
            if (t == found[k]) {
                towns[k] = t;
            }
        }
    }
    return towns[0] != nullptr && towns[1] != nullptr ? distance : std::numeric_limits<float>::max();
}

// Moves the preview with the mouse and places on release of the left button. Off the ground it
// stops early: the preview stays where it was, and a release there neither places nor cancels.
void LevelEditor::BuildingStep()
{
    const engine::Vector2 mouse = engine::Input::MousePosition();
    // The click on the panel entry that chose the mode ends in this frame;
    // it is not the click that places.
    const bool fresh = engine::Time::FrameCount() == m_ModeFrame;
    // A release over a panel cancels, wherever the ground is.
    if (!fresh && engine::Input::GetMouseButtonUp(0) && engine::Input::IsPointerOverUI()) {
        SetMode(ELevelEditorMode::Edit);
        return;
    }
    const auto ground = GroundPoint(mouse, BUILD_RAY_LENGTH);
    if (!ground) {
        return;
    }
    engine::Vector2 at = *ground;
    // Only special sites snap to a road; towns and dungeons follow the ground point itself.
    if (m_Mode == ELevelEditorMode::SpecialBuilding) {
        engine::Vector2 roadPoint;
        std::array<sim::Town*, 2> towns;
        const bool onRoad = NearestRoad(at, roadPoint, towns) < SNAP_DISTANCE;
        if (onRoad) {
            at = roadPoint;
        }
        if (onRoad != m_OnRoad) {
            m_OnRoad = onRoad;
            TintPreview(onRoad ? engine::Color{1.0f, 1.0f, 1.0f, PREVIEW_ALPHA}
                               : engine::Color{1.0f, 0.2f, 0.2f, PREVIEW_ALPHA});
        }
    }
    m_PreviewObject->GetTransform().SetPosition({at.x, at.y, -0.5f});
    if (fresh || !engine::Input::GetMouseButtonUp(0)) {
        return;
    }
    // One click places one entity.
    PlaceAt(*ground);
    // The mode ends even when PlaceAt returned null, so a release away from a road also closes the
    // placing of a special site.
    SetMode(ELevelEditorMode::Edit);
}

// Creates the entity the mode calls for, adds it to the map and records one edit. It returns null,
// with the map unchanged, when nothing suitable is chosen, when a special site is too far from a
// road, or when the mode is not a building mode.
sim::Town* LevelEditor::PlaceAt(engine::Vector2 at)
{
    sim::Town* placed = nullptr;
    switch (m_Mode) {
    case ELevelEditorMode::TownBuilding: {
        if (m_CurrentConfig == nullptr) {
            return nullptr;
        }
        auto town = std::make_unique<sim::Town>(*m_CurrentConfig, m_CurrentRace);
        town->position = at;
        // The starting population serves both as the base value and as the soldiers present.
        town->basePopulation = newTownPopulation;
        town->SetSoldierCount(newTownPopulation);
        placed = &m_Map->AddTown(std::move(town));
        break;
    }
    case ELevelEditorMode::DungeonBuilding: {
        if (m_CurrentDungeon == nullptr) {
            return nullptr;
        }
        auto dungeon = std::make_unique<sim::Dungeon>(*m_CurrentDungeon, sim::ERace::Beast);
        dungeon->position = at;
        placed = &m_Map->AddDungeon(std::move(dungeon));
        break;
    }
    case ELevelEditorMode::SpecialBuilding: {
        if (m_CurrentSpecial == nullptr) {
            return nullptr;
        }
        engine::Vector2 roadPoint;
        std::array<sim::Town*, 2> towns;
        // Searches again from the raw ground point instead of relying on the preview's snapped
        // place, so the method also works when called without BuildingStep.
        if (NearestRoad(at, roadPoint, towns) >= SNAP_DISTANCE) {
            return nullptr;
        }
        sim::Town& t0 = *towns[0];
        sim::Town& t1 = *towns[1];
        if (m_CurrentSpecial->type == sim::ETownType::Bridge) {
            auto bridge = std::make_unique<sim::Bridge>(*m_CurrentSpecial, sim::ERace::Neutral);
            bridge->position = roadPoint;
            // Ownership moves into the map here, so the links below go through the returned
            // reference and not the emptied pointer.
            sim::Bridge& b = m_Map->AddBridge(std::move(bridge));
            // The road now runs through the bridge; its first two links are
            // the towns it joins once it is taken.
            t0.RemoveAttachedTown(t1);
            b.AttachTown(t0);
            b.AttachTown(t1);
            placed = &b;
        } else if (m_CurrentSpecial->type == sim::ETownType::NarrowPassage) {
            auto passage = std::make_unique<sim::NarrowPassage>(*m_CurrentSpecial, sim::ERace::Neutral);
            passage->position = roadPoint;
            // The passage names the road it narrows; the two towns stay joined.
            passage->attachedTownsIds = {t0.id, t1.id};
            passage->attachedTowns = {&t0, &t1};
            const engine::Vector2 d = t1.position - t0.position;
            const float length = std::sqrt(d.x * d.x + d.y * d.y);
            // For towns at (0, 0) and (0, 4), d is (0, 4) and the length 4: the perpendicular is
            // (-0.5, 0), half a unit long, and the angle 90 degrees. Two towns on the same spot
            // have no direction, and the passage keeps its initial values.
            if (length > 0.0f) {
                passage->perpendicularVector = {-d.y / length / 2.0f, d.x / length / 2.0f};
                passage->angleOffset = std::atan2(d.y, d.x) * 180.0f / 3.14159265f;
            }
            placed = &m_Map->AddNarrowPassage(std::move(passage));
        } else {
            throw engine::ArgumentOutOfRangeError("LevelEditor: a special site of type " +
                                                  std::to_string(static_cast<int>(m_CurrentSpecial->type)) +
                                                  " cannot be placed");
        }
        break;
    }
    default:
        return nullptr;
    }
    // The view comes after the links, because CreateView gives a bridge or passage its own view
    // only once it has two attached towns. The commit comes last so that the text holds the
    // finished entity.
    CreateView(*placed);
    RebuildGround();
    CommitEdit();
    return placed;
}

// Drags towns with the right button. Only the view follows the mouse; the town's position changes
// once, on release, so a drag makes at most one history step and the ground is not rebuilt every
// frame.
void LevelEditor::EditStep()
{
    const engine::Vector2 mouse = engine::Input::MousePosition();
    if (engine::Input::GetMouseButtonDown(1)) {
        sim::Town* hit = TownUnder(mouse, EDIT_RAY_LENGTH);
        m_DraggedView = hit != nullptr ? ViewOf(*hit) : nullptr;
        // A press on empty ground stores null here and so clears the selection.
        m_SelectedTown = hit;
    }
    if (m_DraggedView != nullptr && engine::Input::GetMouseButton(1)) {
        if (const auto ground = GroundPoint(mouse, EDIT_RAY_LENGTH)) {
            m_DraggedView->GetTransform().SetPosition({ground->x, ground->y, 0.0f});
        }
    }
    if (m_DraggedView != nullptr && engine::Input::GetMouseButtonUp(1)) {
        const engine::Vector3 p = m_DraggedView->GetTransform().Position();
        // Cleared before MoveTown, so the drag is over by the time the ground is rebuilt and
        // listeners hear of the edit.
        m_DraggedView = nullptr;
        if (m_SelectedTown != nullptr) {
            MoveTown(*m_SelectedTown, {p.x, p.y});
        }
    }
}

// Sets the town and its view together; a town without a view is still moved. The commit reads the
// map, so it has to follow the new position.
void LevelEditor::MoveTown(sim::Town& town, engine::Vector2 to)
{
    town.position = to;
    if (pres::TownObject* view = ViewOf(town)) {
        view->GetTransform().SetPosition({to.x, to.y, 0.0f});
    }
    RebuildGround();
    CommitEdit();
}

// When AttachTown refuses the link, the ground and the history stay untouched and the caller gets
// false.
bool LevelEditor::LinkTowns(sim::Town& a, sim::Town& b)
{
    if (!a.AttachTown(b)) {
        return false;
    }
    RebuildGround();
    CommitEdit();
    return true;
}

// Removes the town and the sites that depended on it as one edit: the ground is rebuilt and the
// step recorded once, after the last removal, so a single undo brings them all back.
void LevelEditor::RemoveTown(sim::Town& town)
{
    RemoveEntity(town);
    // A bridge or a narrow passage stands between two towns: without one of
    // them it goes too.
    for (bool again = true; again;) {
        again = false;
        for (sim::Town* site : m_Map->GetAllTownLikeEntities()) {
            const bool special =
                site->TownType() == sim::ETownType::Bridge || site->TownType() == sim::ETownType::NarrowPassage;
            if (special && site->attachedTownsIds.size() < 2) {
                RemoveEntity(*site);
                again = true;
                break;
            }
        }
    }
    RebuildGround();
    CommitEdit();
}

// Takes one entity out of the map without rebuilding or committing, which RemoveTown does for the
// whole group. Links and editor pointers go first, so that nothing here refers to the town once it
// is freed.
void LevelEditor::RemoveEntity(sim::Town& town)
{
    // A copy, since RemoveAttachedTown may change the list being walked.
    const std::vector<sim::Town*> neighbours = town.attachedTowns;
    for (sim::Town* other : neighbours) {
        other->RemoveAttachedTown(town);
    }
    // A neighbour may list the town without being listed back (a file made
    // elsewhere, a narrow passage); those ids go too.
    for (sim::Town* other : m_Map->GetAllTownLikeEntities()) {
        std::erase(other->attachedTownsIds, town.id);
        std::erase(other->attachedTowns, &town);
    }
    if (m_SelectedTown == &town) {
        m_SelectedTown = nullptr;
    }
    if (m_DraggedView != nullptr && m_DraggedView->Town() == &town) {
        m_DraggedView = nullptr;
    }
    // The local pointer keeps the town alive to the end of the method, so the state change below
    // still has a valid object, already out of the map, to act on.
    std::unique_ptr<sim::Town> removed = m_Map->DeleteTown(town.id);
    town.SetTownInternalState(sim::ETownInternalState::Removed);
}

// Pieces of scenery are not part of the ground's town list, so no rebuild is needed before the
// commit.
void LevelEditor::ClearScenery()
{
    m_Map->ClearScenery();
    CommitEdit();
}

// Instantiates the template for the town's type under townParent, where ViewOf later looks for it.
// The template must carry the matching component, as the result is used without a check.
void LevelEditor::CreateView(sim::Town& town)
{
    engine::Scene& scene = GetScene();
    // A site of a hand-made file without its two towns shows as a plain town
    // (its own view needs the road it sits on).
    const bool special = town.TownType() == sim::ETownType::Bridge || town.TownType() == sim::ETownType::NarrowPassage;
    if (special && town.attachedTowns.size() < 2) {
        scene.Instantiate(townTemplate, townParent)->GetComponent<pres::TownObject>()->Init(town);
        return;
    }
    switch (town.TownType()) {
    case sim::ETownType::Bridge:
        scene.Instantiate(bridgeTemplate, townParent)->GetComponent<pres::BridgeObject>()->Init(town);
        break;
    case sim::ETownType::NarrowPassage:
        scene.Instantiate(narrowPassageTemplate, townParent)->GetComponent<pres::NarrowPassageObject>()->Init(town);
        break;
    case sim::ETownType::Town:
    case sim::ETownType::Dungeon:
        scene.Instantiate(townTemplate, townParent)->GetComponent<pres::TownObject>()->Init(town);
        break;
    default:
        throw engine::ArgumentOutOfRangeError("LevelEditor: town type " +
                                              std::to_string(static_cast<int>(town.TownType())) + " of town " +
                                              std::to_string(town.id) + " is not known");
    }
}

// Searches the children on each call, inactive ones included. It returns null without a townParent
// or when no view shows this very object.
pres::TownObject* LevelEditor::ViewOf(const sim::Town& town) const
{
    if (townParent == nullptr) {
        return nullptr;
    }
    for (pres::TownObject* view : townParent->GetComponentsInChildren<pres::TownObject>(true)) {
        if (view->Town() == &town) {
            return view;
        }
    }
    return nullptr;
}

// Takes ownership of a new map and replaces everything shown. Pointers into the old map are
// dropped first, then it is reset and its pooled roads removed, and only then is it freed by the
// assignment.
void LevelEditor::SetMap(std::unique_ptr<sim::Map> map)
{
    m_SelectedTown = nullptr;
    m_DraggedView = nullptr;
    m_Map->Reset();
    if (pres::Pool* pool = pres::Pool::InstanceIfAny()) {
        pool->RemoveRoads();
    }
    m_Map = std::move(map);
    // Comes before the views, since CreateView counts the attached towns of bridges and passages.
    m_Map->AttachTowns();
    for (sim::Town* town : m_Map->GetAllTownLikeEntities()) {
        town->InitFromSaveInEditor();
        CreateView(*town);
    }
    engine::Log::Info("scenery count: " + std::to_string(m_Map->Scenery().size()));
    // Listeners hear of the map when its towns have views, but before the ground is rebuilt.
    OnMapChange.Raise(*m_Map);
    RebuildGround();
}

void LevelEditor::RebuildGround()
{
    if (groundMesh != nullptr) {
        // Handed over on each rebuild, because SetMap replaces the map object and an older pointer
        // would dangle.
        groundMesh->editorMap = m_Map.get();
        groundMesh->Set(m_Map->GetAllTownLikeEntities());
    }
}

// Empties the scene while the document keeps the level, so ResumeViews can build it again. Only
// committed edits come back; a drag in progress is dropped.
void LevelEditor::SuspendViews()
{
    // Set first, so that a commit triggered while the map is being emptied is already ignored.
    m_Suspended = true;
    m_SelectedTown = nullptr;
    m_DraggedView = nullptr;
    m_Map->Reset();
    // The ground must not keep the towns that went.
    RebuildGround();
    if (pres::Pool* pool = pres::Pool::InstanceIfAny()) {
        pool->RemoveRoads();
    }
}

void LevelEditor::ResumeViews()
{
    ApplyDocument();
}

void LevelEditor::OpenDocument(LevelDocument document)
{
    m_Document = std::move(document);
    ApplyDocument();
}

// Rebuilds the scene from the document's current step. It also ends a suspension, so edits are
// recorded again from here on.
void LevelEditor::ApplyDocument()
{
    m_Suspended = false;
    // The same size set again would still tell its listeners of a change
    // (the editor's view is framed anew at each).
    if (sim::Configs::MapSize().Value() != m_Document.MapSize()) {
        sim::Configs::MapSize().SetValue(m_Document.MapSize());
    }
    const std::string& text = m_Document.Text();
    // The text is parsed before SetMap is entered, so a parse error leaves the old map and its
    // views standing.
    SetMap(text.empty() ? std::make_unique<sim::Map>() : sim::LevelFile::Parse(text, m_Document.Name()));
    OnDocumentChange.Raise();
}

// PreSave acts on the live map and must come before Write, which reads it.
std::string LevelEditor::LevelText()
{
    m_Map->PreSave();
    return sim::LevelFile::Write(*m_Map);
}

void LevelEditor::CommitEdit()
{
    // The emptied map of a suspended editor is no edit: a stroke that ends
    // as the editor hides (Play pressed while painting) would record it.
    if (m_Suspended) {
        return;
    }
    // The size comes from the shared configuration and not the map, so a changed size alone is
    // recorded as an edit. When neither text nor size differs, no step is added and listeners are
    // not told.
    if (m_Document.Commit(LevelText(), sim::Configs::MapSize().Value())) {
        OnDocumentChange.Raise();
    }
}

void LevelEditor::Undo()
{
    // The document would ignore a step past its end by itself; the check here spares a full
    // rebuild of map, views and ground that would change nothing.
    if (m_Document.CanUndo()) {
        m_Document.Undo();
        ApplyDocument();
    }
}

void LevelEditor::Redo()
{
    // As with Undo, nothing is rebuilt unless there is a step to take.
    if (m_Document.CanRedo()) {
        m_Document.Redo();
        ApplyDocument();
    }
}

} // namespace editor
