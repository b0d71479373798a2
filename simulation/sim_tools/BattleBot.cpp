#include "simulation/sim_tools/BattleBot.h"

#include "simulation/Configs.h"
#include "simulation/Dungeon.h"
#include "simulation/Map.h"
#include "simulation/PathsManager.h"
#include "simulation/TimeEvents.h"
#include "simulation/Tornado.h"
#include "simulation/Town.h"
#include "simulation/Unit.h"
#include "simulation/sim_tools/ScriptedOrders.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <deque>

namespace sim {

namespace {

float Distance(const Town& a, const Town& b)
{
    const float dx = a.position.x - b.position.x;
    const float dy = a.position.y - b.position.y;
    return std::sqrt(dx * dx + dy * dy);
}

bool IsPlayers(const Town& town)
{
    return town.Owner() == ERace::Nyan;
}

} // namespace

BattleBot::BattleBot(std::uint64_t seed, BotProfile botProfile) : profile(botProfile), generator(seed) {}

std::uint64_t BattleBot::Rank(std::int32_t id) const
{
    const auto it = ranks.find(id);
    return it == ranks.end() ? 0 : it->second;
}

bool BattleBot::Attackable(const Town& town)
{
    // Dungeons do not count for the win and narrow passages are not places to
    // go; everything else that is not ours can be taken.
    return !IsPlayers(town) && town.Owner() != ERace::Beast && town.TownType() != ETownType::NarrowPassage;
}

std::int32_t BattleBot::OwnOnTheWay(const Map& map, const Town& from, const Town& target) const
{
    std::int32_t sum = 0;
    for (const Unit* unit : map.GetPathsManager().GetUnitsOnPath(PathsManager::GetKey(from, target))) {
        if (unit->Owner() == ERace::Nyan && unit->Destination() == &target) {
            sum += unit->SoldierCount();
        }
    }
    return sum;
}

std::int32_t BattleBot::IncomingEnemies(const Map& map, const Town& town) const
{
    std::int32_t sum = 0;
    for (const Town* other : town.attachedTowns) {
        for (const Unit* unit : map.GetPathsManager().GetUnitsOnPath(PathsManager::GetKey(town, *other))) {
            if (unit->Owner() != ERace::Nyan && unit->Destination() == &town) {
                sum += unit->SoldierCount();
            }
        }
    }
    return sum;
}

std::int32_t BattleBot::SoldiersNeeded(const Map& map, const Town& from, const Town& target) const
{
    std::int32_t need = target.SoldierCount() + profile.margin;
    // An owned town keeps growing while the soldiers walk. A dungeon never
    // grows, whoever took it (its kind reads as a town, and its owner has no
    // town record for its level).
    if (target.Owner() != ERace::Neutral && target.TownType() == ETownType::Town &&
        dynamic_cast<const Dungeon*>(&target) == nullptr) {
        const float travel = Distance(from, target) / std::max(0.01f, Configs::GetUnitConfig().speed);
        const float interval = Configs::SharedTownConfig().popGrowTime;
        const float perTick = static_cast<float>(Configs::GetTownConfig(target.level, target.Owner()).popPerTick);
        need += static_cast<std::int32_t>(std::ceil(travel * perTick / std::max(0.01f, interval)));
    }
    // Every foreign stack on the road costs its soldiers one for one.
    for (const Unit* unit : map.GetPathsManager().GetUnitsOnPath(PathsManager::GetKey(from, target))) {
        if (unit->Owner() != ERace::Nyan) {
            need += unit->SoldierCount();
        }
    }
    return need;
}

std::int32_t BattleBot::ComputerThreat(const Map& map, const Town& town, const Town* except)
{
    // A computer town sends at a foreign town only when it has more than 5
    // soldiers over the target's garrison; what its own faction is walking
    // into it will be there too. One that already aims at `town` and
    // outnumbers it sends its whole garrison with its next soldier: those
    // come whatever the garrison is.
    std::int32_t committed = 0;
    std::int32_t threat = 0;
    for (const Town* next : town.attachedTowns) {
        if (next == except || !IsAIRace(next->Owner())) {
            continue;
        }
        std::int32_t strength = next->SoldierCount();
        for (const Town* behind : next->attachedTowns) {
            for (const Unit* unit : map.GetPathsManager().GetUnitsOnPath(PathsManager::GetKey(*next, *behind))) {
                if (unit->Owner() == next->Owner() && unit->Destination() == next) {
                    strength += unit->SoldierCount();
                }
            }
        }
        // A neutral town it aims at gets everything that arrives, as soon as
        // it outnumbers the garrison, which it will before long.
        const bool neutral = town.Owner() == ERace::Neutral;
        if (next->Target() == &town && (neutral || next->SoldierCount() - 5 > town.SoldierCount())) {
            committed += strength;
        } else {
            threat = std::max(threat, strength - 5);
        }
    }
    return committed + threat;
}

Town* BattleBot::BestAttack(const Map& map, const Town& from) const
{
    Town* best = nullptr;
    std::int32_t bestNeed = INT_MAX;
    bool bestIsComputer = false;
    for (Town* target : from.attachedTowns) {
        if (!Attackable(*target) || IntoStorm(from, *target)) {
            continue;
        }
        const bool computer = IsAIRace(target->Owner());
        // Sending empties the town: only strike back at a computer town while
        // another one stands ready to walk in.
        if (!computer && ComputerThreat(map, from, target) > 0) {
            continue;
        }
        // Every own town next to the target weighs the same attack in this
        // round, so neighbours strike together.
        std::int32_t available = 0;
        std::int32_t onTheWay = 0;
        for (const Town* ally : target->attachedTowns) {
            if (IsPlayers(*ally)) {
                available += ally->Engaged() ? 0 : ally->SoldierCount();
                onTheWay += OwnOnTheWay(map, *ally, *target);
            }
        }
        // The soldiers left over must hold the town once it is taken.
        const std::int32_t need = SoldiersNeeded(map, from, *target) + ComputerThreat(map, *target, &from);
        // Enough soldiers are already there (a siege that only waits for its
        // timer): fresh soldiers are worth more elsewhere.
        if (onTheWay >= need && target->SoldierCount() == 0) {
            continue;
        }
        if (available + onTheWay < need) {
            continue;
        }
        // Computer towns first (they are where attacks come from), then the
        // cheapest.
        const bool better = !best || (computer && !bestIsComputer) ||
                            (computer == bestIsComputer &&
                             (need < bestNeed || (need == bestNeed && Rank(target->Id()) < Rank(best->Id()))));
        if (better) {
            best = target;
            bestNeed = need;
            bestIsComputer = computer;
        }
    }
    return best;
}

void BattleBot::Step(Map& map)
{
    if (TimeEvents::LevelTime() + 1e-6 < nextThink) {
        return;
    }
    nextThink = TimeEvents::LevelTime() + profile.thinkInterval;
    Think(map);
}

void BattleBot::Think(Map& map)
{
    const std::vector<Town*> all = map.GetAllTownLikeEntities();
    for (const Town* town : all) {
        if (!ranks.contains(town->Id())) {
            ranks.emplace(town->Id(), generator());
        }
    }
    ordersLeft = profile.maxOrders > 0 ? profile.maxOrders : INT_MAX;
    storm = profile.avoidTornadoes ? ForecastStorm(map) : Storm{};
    // Soldiers in a tornado's way are lost whatever else happens: they go first.
    EvacuateStorm(map, all);
    FrontDistances frontDistance = MeasureFrontDistances(map, all, profile.leaveFedSieges);
    Threats threatened = FindThreatenedTowns(map, all);
    OrderTowns(map, all, frontDistance, threatened);
}

bool BattleBot::Send(Map& map, const Town& from, const Town& to)
{
    if (ordersLeft <= 0) {
        return false;
    }
    --ordersLeft;
    ScriptedOrders::SendTo(map, from.Id(), to.Id());
    return true;
}

bool BattleBot::Cancel(Map& map, const Town& from)
{
    if (ordersLeft <= 0) {
        return false;
    }
    --ordersLeft;
    ScriptedOrders::CancelTarget(map, from.Id());
    return true;
}

BattleBot::Storm BattleBot::ForecastStorm(const Map& map)
{
    // A forming tornado has chosen its two towns and its road; it wipes the
    // first within a third of a second of appearing and the second at the end
    // of its sweep. Once it has left the first town behind, only the second
    // and the road are still in its way.
    Storm forecast;
    for (const Tornado* tornado : map.GetPathsManager().Tornadoes()) {
        const Town* first = tornado->SelectedTown();
        const Town* second = tornado->SelectedAttachedTown();
        if (!first || !second) {
            continue;
        }
        const ETornadoState state = tornado->State();
        if (state != ETornadoState::Creating && state != ETornadoState::Executing) {
            continue;
        }
        forecast.towns.insert(second);
        const float dx = tornado->Position().x - first->position.x;
        const float dy = tornado->Position().y - first->position.y;
        if (state == ETornadoState::Creating || std::sqrt(dx * dx + dy * dy) < 2.0f * Tornado::RANGE) {
            forecast.towns.insert(first);
        }
        forecast.roads.insert(PathsManager::GetKey(*first, *second));
    }
    return forecast;
}

bool BattleBot::IntoStorm(const Town& from, const Town& to) const
{
    return storm.towns.contains(&to) || storm.roads.contains(PathsManager::GetKey(from, to));
}

void BattleBot::EvacuateStorm(Map& map, const std::vector<Town*>& all)
{
    for (Town* town : all) {
        if (!IsPlayers(*town) || !storm.towns.contains(town) || town->Engaged()) {
            continue;
        }
        // Somewhere off the storm's path: a target worth taking, else an own
        // neighbour, else the weakest foreign neighbour (a fight costs the
        // enemy something; the storm costs it nothing).
        Town* shelter = BestAttack(map, *town);
        for (Town* next : town->attachedTowns) {
            if (shelter || IntoStorm(*town, *next) || !IsPlayers(*next)) {
                continue;
            }
            shelter = next;
        }
        for (Town* next : town->attachedTowns) {
            if (shelter && IsPlayers(*shelter)) {
                break;
            }
            if (IntoStorm(*town, *next) || !Attackable(*next)) {
                continue;
            }
            if (!shelter || next->SoldierCount() < shelter->SoldierCount()) {
                shelter = next;
            }
        }
        if (shelter && (town->Target() != shelter || town->SoldierCount() > 0)) {
            Send(map, *town, *shelter);
        } else if (!shelter && town->Target()) {
            Cancel(map, *town);
        }
    }
}

bool BattleBot::FedSiege(const Map& map, const Town& town)
{
    // Our soldiers wait at its wall for the capture timer, and every soldier
    // its owner walks in restarts that timer: more soldiers from this side
    // change nothing until the feeding stops.
    if (!IsAIRace(town.Owner()) || town.SoldierCount() > 0 || !town.Engaged()) {
        return false;
    }
    bool besieged = false;
    bool fed = false;
    for (const Town* other : town.attachedTowns) {
        for (const Unit* unit : map.GetPathsManager().GetUnitsOnPath(PathsManager::GetKey(town, *other))) {
            if (unit->Destination() != &town) {
                continue;
            }
            besieged = besieged || unit->Owner() == ERace::Nyan;
            fed = fed || unit->Owner() == town.Owner();
        }
    }
    return besieged && fed;
}

BattleBot::FrontDistances BattleBot::MeasureFrontDistances(const Map& map, const std::vector<Town*>& all,
                                                           bool leaveFedSieges)
{
    // Front towns touch something to take; rear towns are ranked by how many
    // own roads lead from them to the front. A fed siege is no front: the
    // soldiers gathered next to it are worth more at another one.
    FrontDistances frontDistance;
    std::deque<const Town*> queue;
    for (const Town* town : all) {
        if (!IsPlayers(*town)) {
            continue;
        }
        for (const Town* next : town->attachedTowns) {
            if (Attackable(*next) && !(leaveFedSieges && FedSiege(map, *next))) {
                frontDistance[town] = 0;
                queue.push_back(town);
                break;
            }
        }
    }
    while (!queue.empty()) {
        const Town* town = queue.front();
        queue.pop_front();
        for (const Town* next : town->attachedTowns) {
            if (IsPlayers(*next) && !frontDistance.contains(next)) {
                frontDistance[next] = frontDistance[town] + 1;
                queue.push_back(next);
            }
        }
    }
    return frontDistance;
}

BattleBot::Threats BattleBot::FindThreatenedTowns(const Map& map, const std::vector<Town*>& all) const
{
    // Towns that an incoming enemy stack would take.
    Threats threatened;
    for (const Town* town : all) {
        if (IsPlayers(*town)) {
            const std::int32_t incoming = IncomingEnemies(map, *town);
            threatened[town] = incoming > 0 && incoming >= town->SoldierCount();
        }
    }
    return threatened;
}

void BattleBot::OrderTowns(Map& map, const std::vector<Town*>& all, const FrontDistances& frontDistance,
                           Threats& threatened)
{
    for (Town* town : all) {
        if (!IsPlayers(*town) || town->Engaged() || storm.towns.contains(town)) {
            continue;
        }
        // Reinforce a threatened neighbour first, unless this town is in
        // danger itself.
        // A town that a computer neighbour outnumbers by enough to attack
        // stays: it would only trade one threatened town for another.
        Town* rescue = nullptr;
        if (profile.reinforceThreatened && !threatened[town] && town->SoldierCount() > 0 &&
            ComputerThreat(map, *town, nullptr) <= town->SoldierCount()) {
            for (Town* next : town->attachedTowns) {
                if (IsPlayers(*next) && threatened[next] && !IntoStorm(*town, *next) &&
                    (!rescue || Rank(next->Id()) < Rank(rescue->Id()))) {
                    rescue = next;
                }
            }
        }
        if (rescue) {
            if (town->Target() != rescue) {
                Send(map, *town, *rescue);
            }
            continue;
        }
        const auto distance = frontDistance.find(town);
        const bool front = distance != frontDistance.end() && distance->second == 0;
        if (front) {
            // Leave a town facing a stronger incoming stack with its garrison.
            Town* attack = threatened[town] ? nullptr : BestAttack(map, *town);
            if (attack) {
                if (town->Target() != attack) {
                    Send(map, *town, *attack);
                }
            } else if (town->Target()) {
                // Gather until something can be taken.
                Cancel(map, *town);
            }
            continue;
        }
        // Rear: forward to the own neighbour nearest to the front.
        Town* forward = nullptr;
        int forwardDistance = INT_MAX;
        for (Town* next : town->attachedTowns) {
            const auto it = frontDistance.find(next);
            if (!IsPlayers(*next) || it == frontDistance.end() || IntoStorm(*town, *next)) {
                continue;
            }
            if (it->second < forwardDistance ||
                (it->second == forwardDistance && Rank(next->Id()) < Rank(forward->Id()))) {
                forward = next;
                forwardDistance = it->second;
            }
        }
        if (forward && distance != frontDistance.end() && forwardDistance < distance->second) {
            if (town->Target() != forward) {
                Send(map, *town, *forward);
            }
        } else if (town->Target()) {
            Cancel(map, *town);
        }
    }
}

} // namespace sim
