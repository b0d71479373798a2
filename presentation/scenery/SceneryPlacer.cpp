/*
 * Paints scenery onto a map with a brush, or wipes it off. Apply is the entry point: it limits how
 * often the brush acts, then either deletes under the pointer or, for each brush point, draws a
 * kind by weight, tests the spot and adds a piece. The weights are kept as running shares, which
 * must be rebuilt whenever the active kinds or their probabilities change. All randomness comes
 * from one seeded generator, so the order of draws affects the result.
 */
#include "presentation/scenery/SceneryPlacer.h"

#include "presentation/scenery/ScenerySelection.h"
#include "presentation/scenery/SceneryZPlacer.h"
#include "simulation/Configs.h"
#include "simulation/Map.h"
#include "simulation/SceneryPiece.h"
#include "simulation/Town.h"

#include <algorithm>

namespace pres {

SceneryPlacer::SceneryPlacer(std::uint32_t seed) : random(seed)
{
    for (const auto& config : sim::Configs::GetSceneryConfigs()) {
        // Keeps plain pointers into the loaded configurations, which must therefore outlive this
        // placer.
        sceneryByName[config->name] = config.get();
        activeScenery.push_back(config->name);
    }
    SetAllProbability();
    engine::Event<>& change = ScenerySelection::OnSceneryConfigChange();
    weightsSubscription = engine::Subscription(change, change.Subscribe([this] { SetAllProbability(); }));
}

// Unknown names are dropped first, because the share and choice code looks names up with at(),
// which throws on a missing one.
void SceneryPlacer::SetActiveScenery(std::vector<std::string> names)
{
    std::erase_if(names, [this](const std::string& name) { return sceneryByName.count(name) == 0; });
    activeScenery = std::move(names);
    SetAllProbability();
}

// Builds running shares in the order of activeScenery: weights 1 and 3 give 0.25 and 1. Both lists
// must keep the same length and order, as ChooseScenery uses one index for both.
void SceneryPlacer::SetAllProbability()
{
    allProbability = 0.0f;
    for (const std::string& name : activeScenery) {
        allProbability += sceneryByName.at(name)->probability;
    }
    probabilities.clear();
    float running = 0.0f;
    for (const std::string& name : activeScenery) {
        // With no weight at all every share is 0 and nothing is ever chosen.
        running += allProbability > 0.0f ? sceneryByName.at(name)->probability / allProbability : 0.0f;
        probabilities.push_back(running);
    }
}

const sim::SceneryConfig* SceneryPlacer::ChooseScenery()
{
    const float draw = static_cast<float>(static_cast<double>(random() - std::mt19937::min()) /
                                          static_cast<double>(std::mt19937::max() - std::mt19937::min()));
    return ChooseScenery(draw);
}

// Takes the first share strictly above the draw: with shares 0.25 and 1, a draw of 0.1 picks the
// first kind and 0.25 the second. A kind of weight 0 adds no width and is never picked. Null means
// no share was above the draw.
const sim::SceneryConfig* SceneryPlacer::ChooseScenery(float draw) const
{
    for (std::size_t i = 0; i < probabilities.size(); ++i) {
        if (probabilities[i] > draw) {
            return sceneryByName.at(activeScenery[i]);
        }
    }
    return nullptr;
}

float SceneryPlacer::Uniform(float lo, float hi)
{
    // The distribution requires its lower bound first, so limits configured the wrong way round
    // are swapped.
    return std::uniform_real_distribution<float>(std::min(lo, hi), std::max(lo, hi))(random);
}

// A spot is refused when it lies inside the new kind's collider distance or that of the piece
// already there, so the larger of the two decides. An existing piece of an unknown kind is tested
// with the new kind's distance only.
bool SceneryPlacer::Rejects(const sim::Map& map, engine::Vector2 point, const sim::SceneryConfig& config,
                            const Ground& ground) const
{
    for (const auto& piece : map.Scenery()) {
        const float distance = engine::Vector2::Distance(piece->Position().XY(), point);
        if (distance < config.colliderSize) {
            return true;
        }
        const auto own = sceneryByName.find(piece->sceneryName);
        if (own != sceneryByName.end() && distance < own->second->colliderSize) {
            return true;
        }
    }
    // The road test runs only if the caller supplied a distance function.
    if (ground.distanceToRoad && ground.distanceToRoad(point) < roadClearance) {
        return true;
    }
    for (const sim::Town* town : map.GetAllTownLikeEntities()) {
        if (engine::Vector2::Distance(town->position, point) < MIN_DISTANCE_FROM_TOWN) {
            return true;
        }
    }
    return false;
}

int SceneryPlacer::DeleteUnder(sim::Map& map, engine::Vector2 pointer, float brushSize)
{
    int removed = 0;
    // Backwards, so that deleting a piece never skips the one after it.
    for (int i = static_cast<int>(map.Scenery().size()) - 1; i >= 0; --i) {
        const auto& piece = map.Scenery()[static_cast<std::size_t>(i)];
        // The brush size is a diameter: a size of 10 reaches pieces less than 5 away.
        if (engine::Vector2::Distance(piece->Position().XY(), pointer) < brushSize * 0.5f) {
            map.DeleteScenery(i);
            ++removed;
        }
    }
    return removed;
}

// Returns -1 when the brush did not act, and otherwise the number of pieces placed or removed,
// which may be 0.
int SceneryPlacer::Apply(sim::Map& map, engine::Vector2 pointer, float brushSize,
                         const std::vector<engine::Vector2>& brushPoints, float now, const Ground& ground)
{
    if (!brushActive || (appliedOnce && now - lastBrushInvokeTime <= BRUSH_INTERVAL)) {
        return -1;
    }
    // Recorded even if nothing ends up placed, so a fruitless stroke also waits out the interval.
    appliedOnce = true;
    lastBrushInvokeTime = now;
    if (deleteMode) {
        return DeleteUnder(map, pointer, brushSize);
    }
    int placed = 0;
    for (const engine::Vector2 point : brushPoints) {
        const sim::SceneryConfig* config = ChooseScenery();
        if (config == nullptr || Rejects(map, point, *config, ground)) {
            continue;
        }
        if (ground.isGround && !ground.isGround(point)) {
            continue;
        }
        // The piece joins the map at once, so the remaining points of this stroke are tested
        // against it too.
        AddScenery(map, point, *config);
        ++placed;
    }
    return placed;
}

// The map takes ownership before the view is made, so the view is given the piece at its lasting
// address. Without makeView only the model changes.
sim::SceneryPiece& SceneryPlacer::AddScenery(sim::Map& map, engine::Vector2 position, const sim::SceneryConfig& config)
{
    sim::SceneryPiece& piece = map.AddScenery(CreateScenery(position, config));
    if (makeView) {
        makeView(piece);
    }
    return piece;
}

std::unique_ptr<sim::SceneryPiece> SceneryPlacer::CreateScenery(engine::Vector2 position,
                                                                const sim::SceneryConfig& config)
{
    const SceneryZPlacer::Placement placement =
        SceneryZPlacer::PlacementAt(position.y, sim::Configs::MapSize().Value().y);
    // Width and height are drawn separately, so a piece may be stretched. Braces evaluate left to
    // right, which keeps the x draw before the y draw for a given seed.
    const engine::Vector2 scale{Uniform(config.minScale.x, config.maxScale.x),
                                Uniform(config.minScale.y, config.maxScale.y)};
    return std::make_unique<sim::SceneryPiece>(config.name, engine::Vector3{position.x, position.y, placement.z},
                                               scale);
}

} // namespace pres
