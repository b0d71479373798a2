#pragma once

#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

namespace sim {

class Map;
class Town;

// The built-in player of battle-sim's --bot: a plain strategy that plays the
// player's faction through the player's command path (ScriptedOrders), a few
// times a second of level time. It attacks a foreign neighbour it can take
// (its garrison, the growth until the soldiers arrive and every foreign stack
// on the road, plus a margin), lets front towns that cannot take anything
// gather, forwards the soldiers of rear towns towards the nearest front town,
// takes bridges like any neutral site, and never sends into a stronger stack.
// Ties are broken by an order drawn from its own seeded generator, so a run is
// the same for a seed and the game's random source is left alone. It holds no
// pointer into the model between steps.
class BattleBot {
public:
    // Level time between two decisions.
    static constexpr float THINK_INTERVAL = 0.25f;
    // Soldiers more than the estimate that an attack must bring.
    static constexpr std::int32_t MARGIN = 2;

    explicit BattleBot(std::uint64_t seed);

    // Called once per frame before the late step; decides when due.
    void Step(Map& map);
    // One round of decisions now.
    void Think(Map& map);

private:
    // Player towns by the number of own roads between them and the front
    // (0 for a town with something to take next to it); towns cut off from
    // the front are left out.
    using FrontDistances = std::unordered_map<const Town*, int>;
    // Whether each player town would fall to the enemy stacks coming at it.
    using Threats = std::unordered_map<const Town*, bool>;

    static FrontDistances MeasureFrontDistances(const std::vector<Town*>& all);
    Threats FindThreatenedTowns(const Map& map, const std::vector<Town*>& all) const;
    // Gives each idle player town its order: rescue a threatened neighbour,
    // attack or gather at the front, forward from the rear. The threats are
    // not const because looking up a town that is not in them adds it (as
    // not threatened).
    void OrderTowns(Map& map, const std::vector<Town*>& all, const FrontDistances& frontDistance,
                    Threats& threatened) const;

    // The foreign neighbour `from` can take now, or null.
    Town* BestAttack(const Map& map, const Town& from) const;
    // Soldiers an attack from `from` on `target` must bring.
    std::int32_t SoldiersNeeded(const Map& map, const Town& from, const Town& target) const;
    // Own soldiers on the road heading for `target`.
    std::int32_t OwnOnTheWay(const Map& map, const Town& from, const Town& target) const;
    // Foreign soldiers on roads into `town` heading for it.
    std::int32_t IncomingEnemies(const Map& map, const Town& town) const;
    static bool Attackable(const Town& town);
    // How many soldiers the strongest computer neighbour of `town` (other than
    // `except`) could send at it beyond a garrison of 0.
    static std::int32_t ComputerThreat(const Town& town, const Town* except);
    std::uint64_t Rank(std::int32_t id) const;

    std::mt19937_64 generator;
    std::unordered_map<std::int32_t, std::uint64_t> ranks;
    double nextThink = 0.0;
};

} // namespace sim
