#pragma once

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace sim {
class Map;
class SceneryPiece;
struct SceneryConfig;
} // namespace sim

namespace pres {

// The editor's scenery brush, free of the scene: it chooses kinds of scenery
// by their weights, scatters new pieces over the brush's points (a point is
// refused near another piece, a road or a town) or, in delete mode, removes
// the pieces under the brush. The editor's brush component owns one, calls
// Apply every frame the right button is held and shows the brush circle
// itself; the pieces it adds belong to the map, their views to the scene
// (made through makeView). The scenery configurations stay Configs'; the
// choice follows ScenerySelection's weight changes. Its random stream is its
// own, never the battle's.
class SceneryPlacer {
public:
    static constexpr float MIN_DISTANCE_FROM_TOWN = 1.0f;
    // The least time between two brush applications while the button is held.
    static constexpr float BRUSH_INTERVAL = 0.1f;

    // What the brush asks of the ground under it.
    struct Ground {
        // Distance from a point to the nearest road (GroundMesh::FindDistanceToClosestRoad).
        std::function<float(engine::Vector2)> distanceToRoad;
        // Whether a ray down through the point meets the ground or scenery;
        // empty: every point does.
        std::function<bool(engine::Vector2)> isGround;
    };

    // Authoring data: no piece closer to a road than this (the terrain's
    // GroundMesh::ROAD_SIZE in the editor).
    float roadClearance = 0.0f;
    // Makes the view of a new piece (the scenery template copied under the
    // scenery node, SceneryObject::InitForEditor); may be left empty.
    std::function<void(sim::SceneryPiece&)> makeView;

    // Every scenery configuration of Configs active, in their order.
    explicit SceneryPlacer(std::uint32_t seed = 1);
    SceneryPlacer(const SceneryPlacer&) = delete;
    SceneryPlacer& operator=(const SceneryPlacer&) = delete;

    const std::vector<std::string>& ActiveScenery() const { return activeScenery; }
    // Names without a configuration are left out; recomputes the weights.
    void SetActiveScenery(std::vector<std::string> names);
    bool BrushActive() const { return brushActive; }
    void SetBrushActive(bool active) { brushActive = active; }
    bool DeleteMode() const { return deleteMode; }
    void ToggleDeleteMode(bool value) { deleteMode = value; }

    // Sum of the active kinds' probabilities, and the running sums of each
    // one's share in ActiveScenery order (the last is 1).
    void SetAllProbability();
    float AllProbability() const { return allProbability; }
    const std::vector<float>& Probabilities() const { return probabilities; }

    // The first active kind whose running sum is greater than a uniform draw
    // in [0, 1]; null when there is none (a draw of exactly 1, no weight).
    const sim::SceneryConfig* ChooseScenery();
    const sim::SceneryConfig* ChooseScenery(float draw) const;

    // One application of the brush of diameter `brushSize` over `brushPoints`
    // (the brush's points round the pointer) at time `now` in seconds: nothing
    // while the brush is off or within BRUSH_INTERVAL of the last one. Returns
    // the pieces placed, or removed in delete mode; -1 when it did not apply.
    int Apply(sim::Map& map, engine::Vector2 pointer, float brushSize, const std::vector<engine::Vector2>& brushPoints,
              float now, const Ground& ground);
    // Whether a piece of `config` may not stand at `point`: another piece is
    // closer than either one's collider size, a road closer than the
    // clearance, or a town-like site closer than MIN_DISTANCE_FROM_TOWN.
    bool Rejects(const sim::Map& map, engine::Vector2 point, const sim::SceneryConfig& config,
                 const Ground& ground) const;
    // Removes every piece closer than half the brush size; returns how many.
    int DeleteUnder(sim::Map& map, engine::Vector2 pointer, float brushSize);
    // A new piece of `config` at `position` in the map, its view made.
    sim::SceneryPiece& AddScenery(sim::Map& map, engine::Vector2 position, const sim::SceneryConfig& config);
    // The piece: its depth by its height (SceneryZPlacer), a scale drawn
    // between the config's least and largest.
    std::unique_ptr<sim::SceneryPiece> CreateScenery(engine::Vector2 position, const sim::SceneryConfig& config);

private:
    float Uniform(float lo, float hi);

    std::map<std::string, sim::SceneryConfig*> sceneryByName;
    std::vector<std::string> activeScenery;
    std::vector<float> probabilities;
    float allProbability = 0.0f;
    bool deleteMode = false;
    bool brushActive = false;
    bool appliedOnce = false;
    float lastBrushInvokeTime = 0.0f;
    std::mt19937 random;
    engine::Subscription weightsSubscription;
};

} // namespace pres
