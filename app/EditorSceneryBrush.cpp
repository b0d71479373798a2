#include "app/EditorSceneryBrush.h"

#include "editor/Brush.h"
#include "editor/LevelEditor.h"
#include "engine/app/Time.h"
#include "engine/camera/Camera.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "presentation/scenery/SceneryObject.h"
#include "presentation/scenery/SceneryPlacer.h"
#include "presentation/scenery/ScenerySelection.h"
#include "presentation/terrain/GroundMesh.h"
#include "simulation/Configs.h"
#include "simulation/Map.h"
#include "simulation/SceneryPiece.h"
#include "simulation/config/SceneryConfig.h"
#include "simulation/config/SharedVector2.h"

#include <cmath>

namespace app {

// Its own seed: the editor's choices never touch the battle's stream.
EditorSceneryBrush::EditorSceneryBrush() : m_Placer(std::make_unique<pres::SceneryPlacer>(7u))
{
    m_Placer->roadClearance = ROAD_CLEARANCE;
}

EditorSceneryBrush::~EditorSceneryBrush() = default;

void EditorSceneryBrush::Awake()
{
    if (levelEditor != nullptr) {
        m_MapChange = engine::Subscribe(levelEditor->OnMapChange, [this](sim::Map& map) { OnMapChange(map); });
        // The editor may have put a level in place before this woke.
        OnMapChange(levelEditor->Map());
    }
    if (circle != nullptr) {
        circle->SetActive(false);
    }
}

void EditorSceneryBrush::OnDestroy()
{
    m_MapChange.Reset();
}

void EditorSceneryBrush::OnMapChange(sim::Map& map)
{
    // The old map's views went with its pieces (SceneryObject follows the
    // piece); each piece of this one gets its view, and new ones join it.
    m_Placer->makeView = [this, &map](sim::SceneryPiece& piece) { MakeView(piece, map); };
    for (sim::SceneryPiece* piece : map.SceneryPieces()) {
        MakeView(*piece, map);
    }
}

void EditorSceneryBrush::MakeView(sim::SceneryPiece& piece, sim::Map& map)
{
    if (!sceneryTemplate) {
        return;
    }
    engine::GameObject* object = GetScene().Instantiate(sceneryTemplate, sceneryParent);
    try {
        auto* view = object->GetComponent<pres::SceneryObject>();
        view->InitForEditor(piece, map);
        // The battle bakes scenery into the ground's cached picture; here
        // pieces come and go at every brush step, and drawn every frame they
        // leave that picture alone instead of redrawing it ten times a second.
        if (view->sprite != nullptr) {
            view->sprite->SetBackdrop(false);
        }
    } catch (const engine::KeyNotFoundError& e) {
        // A piece of a kind this build does not know stays in the level, unseen.
        engine::Log::Warning(std::string("Editor: scenery not shown: ") + e.what());
        GetScene().Destroy(object);
    }
}

void EditorSceneryBrush::FillSceneryList(engine::GameObject& list)
{
    m_Weights.clear();
    int row = 0;
    for (const auto& config : sim::Configs::GetSceneryConfigs()) {
        auto weight = std::make_unique<pres::ScenerySelection>();
        weight->Init(*config);
        if (makeRow) {
            makeRow(list, row++, config->name, *weight);
        }
        m_Weights.push_back(std::move(weight));
    }
}

void EditorSceneryBrush::SetPlacing(bool placing)
{
    m_Placing = placing;
    m_Placer->SetBrushActive(placing);
    if (circle != nullptr) {
        circle->SetActive(placing);
    }
}

void EditorSceneryBrush::PaintAt(engine::Vector2 groundPoint, bool deleteMode)
{
    if (levelEditor == nullptr || brush == nullptr) {
        return;
    }
    m_Placer->ToggleDeleteMode(deleteMode);
    pres::SceneryPlacer::Ground under;
    if (ground != nullptr) {
        under.distanceToRoad = [this](engine::Vector2 at) { return ground->FindDistanceToClosestRoad(at); };
    }
    // Nothing is scattered outside the field (the map size is its half
    // extent), where no one would see it.
    const engine::Vector2 half = sim::Configs::MapSize().Value();
    under.isGround = [half](engine::Vector2 at) { return std::abs(at.x) <= half.x && std::abs(at.y) <= half.y; };
    m_Placer->Apply(levelEditor->Map(), groundPoint, brush->size, brush->GetPoints(groundPoint),
                    engine::Time::TimeSinceStart(), under);
}

void EditorSceneryBrush::Update()
{
    const engine::Camera* camera = engine::Camera::Main();
    if (!m_Placing || circle == nullptr || camera == nullptr || brush == nullptr) {
        return;
    }
    const engine::Vector2 mouse = engine::Input::MousePosition();
    const engine::Vector3 world = camera->ScreenToWorldPoint({mouse.x, mouse.y, 0.0f});
    const engine::Vector3 old = circle->GetTransform().Position();
    circle->GetTransform().SetPosition({world.x, world.y, old.z});
    circle->GetTransform().SetLocalScale({brush->size, brush->size, 1.0f});
}

} // namespace app
