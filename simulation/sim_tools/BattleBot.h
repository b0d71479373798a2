#pragma once

#include "simulation/sim_tools/BotProfile.h"

#include <cstdint>
#include <random>
#include <string>
#include <unordered_map>
#include <unordered_set>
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
// the same for a seed and the game's random source is left alone. Its profile
// grades it (how often it decides, how many orders a decision gives, which
// parts of the strategy it uses); the full bot also reads the tornadoes. It
// holds no pointer into the model between steps.
class BattleBot {
public:
    explicit BattleBot(std::uint64_t seed, BotProfile profile = BotProfile::For(EBotSkill::Full));

    const BotProfile& Profile() const { return profile; }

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
    // What the tornadoes about to strike will sweep: the towns whose garrison
    // they will wipe and the roads they run along.
    struct Storm {
        std::unordered_set<const Town*> towns;
        std::unordered_set<std::string> roads;
    };

    static FrontDistances MeasureFrontDistances(const Map& map, const std::vector<Town*>& all, bool leaveFedSieges);
    // Whether own soldiers besiege the empty computer town `town` while its
    // owner keeps walking soldiers in.
    static bool FedSiege(const Map& map, const Town& town);
    Threats FindThreatenedTowns(const Map& map, const std::vector<Town*>& all) const;
    static Storm ForecastStorm(const Map& map);
    // Whether an order from `from` to `to` sends soldiers into the storm.
    bool IntoStorm(const Town& from, const Town& to) const;
    // Sends the soldiers of every player town the storm will sweep to a
    // neighbour off its path.
    void EvacuateStorm(Map& map, const std::vector<Town*>& all);
    // Gives each idle player town its order: rescue a threatened neighbour,
    // attack or gather at the front, forward from the rear. The threats are
    // not const because looking up a town that is not in them adds it (as
    // not threatened).
    void OrderTowns(Map& map, const std::vector<Town*>& all, const FrontDistances& frontDistance, Threats& threatened);
    // One order within the decision's budget; false when it is spent.
    bool Send(Map& map, const Town& from, const Town& to);
    bool Cancel(Map& map, const Town& from);

    // The foreign neighbour `from` can take now, or null.
    Town* BestAttack(const Map& map, const Town& from) const;
    // Soldiers an attack from `from` on `target` must bring.
    std::int32_t SoldiersNeeded(const Map& map, const Town& from, const Town& target) const;
    // Own soldiers on the road heading for `target`.
    std::int32_t OwnOnTheWay(const Map& map, const Town& from, const Town& target) const;
    // Foreign soldiers on roads into `town` heading for it.
    std::int32_t IncomingEnemies(const Map& map, const Town& town) const;
    static bool Attackable(const Town& town);
    // How many soldiers the computer neighbours of `town` (other than
    // `except`) could send at it beyond a garrison of 0.
    static std::int32_t ComputerThreat(const Map& map, const Town& town, const Town* except);
    std::uint64_t Rank(std::int32_t id) const;

    BotProfile profile;
    std::mt19937_64 generator;
    std::unordered_map<std::int32_t, std::uint64_t> ranks;
    double nextThink = 0.0;
    // This decision's storm forecast and what is left of its order budget.
    Storm storm;
    std::int32_t ordersLeft = 0;
};

} // namespace sim
