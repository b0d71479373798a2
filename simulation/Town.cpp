/*
 * Runs the life of a town: its garrison grows on a scheduler event, growth and orders send units
 * along the roads, and an emptied garrison under attack starts a timer that hands the town to an
 * attacker. The town state links these parts: Growing lets new soldiers march on at once,
 * BeingCaptured goes with the siege timer, and Besieged follows when reinforcements cancel it.
 * Target changes go through WriteTarget, which keeps the road arrows in step. The remaining
 * methods keep the links between neighbouring towns and search them for targets.
 */
#include "simulation/Town.h"

#include "diagnostics/DebugManager.h"
#include "engine/core/ClassWideEvent.h"
#include "engine/core/Errors.h"
#include "simulation/Configs.h"
#include "simulation/Engagement.h"
#include "simulation/GameState.h"
#include "simulation/Spawner.h"
#include "simulation/TimeEvents.h"
#include "simulation/Unit.h"

#include <algorithm>
#include <cmath>

namespace sim {

namespace {

engine::Event<>& AnyTownCapturedEvent()
{
    static engine::ClassWideEvent<> event("Town.OnAnyTownCaptured");
    return event.Get();
}

engine::Event<Town*>& TownCapturedEvent()
{
    static engine::ClassWideEvent<Town*> event("Town.OnTownCaptured");
    return event.Get();
}

engine::Event<ERace, std::int32_t>& GenerateSoldiersEvent()
{
    static engine::ClassWideEvent<ERace, std::int32_t> event("Town.OnGenerateSoldiers");
    return event.Get();
}

engine::Event<Town*>& RemoveFromAiEvent()
{
    static engine::ClassWideEvent<Town*> event("Town.OnRemoveFromAi");
    return event.Get();
}

engine::Event<Town*>& AddToAiEvent()
{
    static engine::ClassWideEvent<Town*> event("Town.OnAddToAi");
    return event.Get();
}

// Removes the first entry equal to `value`, as a list removal does.
template <class T> void RemoveFirst(std::vector<T>& list, const T& value)
{
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) {
        list.erase(it);
    }
}

bool DebugSetting(Varnel::Debug::EDebugSetting setting)
{
    return Varnel::Debug::DebugManager::Instance().GetBoolDebugSetting(setting);
}

} // namespace

engine::Event<Town*>& Town::OnRemoveFromAi()
{
    return RemoveFromAiEvent();
}

engine::Event<Town*>& Town::OnAddToAi()
{
    return AddToAiEvent();
}

engine::Event<>& Town::OnAnyTownCaptured()
{
    return AnyTownCapturedEvent();
}

engine::Event<Town*>& Town::OnTownCaptured()
{
    return TownCapturedEvent();
}

engine::Event<ERace, std::int32_t>& Town::OnGenerateSoldiers()
{
    return GenerateSoldiersEvent();
}

// The new state is stored before the event is raised, so a listener that reads TownState sees the
// value it was called with. Writing the current state again is silent.
void Town::SetTownState(ETownState state)
{
    if (state == townState) {
        return;
    }
    townState = state;
    OnTownStateChange.Raise(state);
}

void Town::SetTownInternalState(ETownInternalState state)
{
    if (state == townInternalState) {
        return;
    }
    townInternalState = state;
    OnTownInternalStateChange.Raise(state);
}

void Town::SetTownUiPosition(ETownUIPosition uiPosition)
{
    townUiPosition = uiPosition;
    OnTownUIPositionChanged.Raise(this, uiPosition);
}

void Town::BaseInit()
{
    ReserveId(id);
    engagements.clear();
    SetSoldierCount(basePopulation);
}

// The order matters: the garrison must be set before a neutral town's configuration is looked up
// by it, and RegisterGrowth needs both the configuration and the growth id.
void Town::InitFromSave()
{
    BaseInit();
    OnGenerateSoldiers().Raise(owner, SoldierCount());
    // A neutral town's configuration is chosen by its garrison.
    townConfig = &Configs::GetTownConfig(owner == ERace::Neutral ? SoldierCount() : level, owner, canLevelUp);
    // The town's id keeps the scheduler names of different towns apart: town 12 gets "12Growing",
    // "12BeingCaptured" and "12_Send_Soldiers".
    const std::string idText = std::to_string(id);
    growingEventId = idText + "Growing";
    beingCapturedEventId = idText + "BeingCaptured";
    sendSoldiersEventId = idText + "_Send_Soldiers";
    attachedTownsNarrowPassageIds.clear();
    // Written without the change event: nobody watches a town that is still loading.
    if (owner == ERace::Neutral) {
        townState = ETownState::None;
    } else {
        townState = ETownState::Growing;
        RegisterGrowth();
    }
    if (AIControlled()) {
        OnAddToAi().Raise(this);
    }
}

void Town::InitFromSaveInEditor()
{
    BaseInit();
    SetTownConfig(Configs::GetTownConfig(owner == ERace::Neutral ? SoldierCount() : level, owner));
    attachedTownsNarrowPassageIds.clear();
}

Town::Town(const TownLevelConfig& config, ERace newOwner)
{
    InitFromEditor(config, newOwner);
}

void Town::InitFromEditor(const TownLevelConfig& config, ERace newOwner)
{
    Init();
    owner = newOwner;
    level = config.level;
    SetSoldierCount(basePopulation);
    SetTownConfig(config);
}

void Town::SetTownConfig(const TownLevelConfig& config)
{
    townConfig = &config;
    OnConfigChange.Raise();
}

void Town::RegisterGrowth()
{
    // One firing adds one soldier, so a higher popPerTick shortens the period instead of enlarging
    // the step: a popGrowTime of 10 with popPerTick 4 gives a soldier every 2.5.
    const float period = Configs::SharedTownConfig().popGrowTime / static_cast<float>(townConfig->popPerTick);
    TimeEvents::AddEvent(
        growingEventId, true, period, [this] { AddPopulationFromGrowth(); },
        [this](float t, const std::string& eventId) { UnitGrowthProgress(t, eventId); });
}

void Town::RemoveEvents()
{
    // A town that has not been through InitFromSave has no event names yet, so empty ids are
    // passed over.
    for (const std::string* eventId : {&growingEventId, &beingCapturedEventId, &sendSoldiersEventId}) {
        if (!eventId->empty()) {
            TimeEvents::RemoveAction(*eventId, false);
        }
    }
    if (arrowHandle != 0) {
        RoadUse().RemoveRoadUse(arrowHandle);
        arrowHandle = 0;
    }
}

// The level is raised first because the configuration is looked up by it. The growth event holds
// the period of the old configuration, so it is removed and registered again.
void Town::LevelUpTown()
{
    ++level;
    SetTownConfig(Configs::GetTownConfig(level, owner, canLevelUp));
    if (TimeEvents::EventExists(growingEventId)) {
        TimeEvents::RemoveAction(growingEventId, true);
    }
    RegisterGrowth();
}

void Town::GetNewConfig()
{
    SetTownConfig(Configs::GetTownConfig(level, owner, canLevelUp));
}

// A tick that comes during a fight is lost, not saved up; the growth event itself keeps running.
void Town::AddPopulationFromGrowth()
{
    if (Engaged()) {
        return;
    }
    OnGenerateSoldiers().Raise(Owner(), 1);
    AddPopulation(1);
    SendSoldiersToTarget();
}

void Town::UnitGrowthProgress(float normalizedTime, const std::string&)
{
    OnUnitGrowthProgressChanged.Raise(normalizedTime);
}

void Town::AddPopulation(std::int32_t count)
{
    SetSoldierCount(SoldierCount() + count);
    // Fresh soldiers in an emptied town stop the capture: the timer goes and the town is merely
    // besieged again. This must come before the Growing check, which lets the garrison march on.
    if (townState == ETownState::BeingCaptured) {
        TimeEvents::RemoveAction(beingCapturedEventId, true);
        SetTownState(ETownState::Besieged);
    }
    if (townState == ETownState::Growing) {
        SendSoldiersToTarget();
    }
}

void Town::SendSoldiersToTarget()
{
    if (target == nullptr) {
        return;
    }
    // A town not run by the computer sends whatever it has, without comparing strengths.
    if (!AIControlled()) {
        if (Engaged() || SoldierCount() < MIN_SENT_SOLDIERS) {
            return;
        }
        SpawnUnit(*target);
        return;
    }
    if (Engaged()) {
        return;
    }
    // Reinforcing a town of the same owner needs no superiority, just the minimum garrison.
    if (target->Owner() == Owner()) {
        if (SoldierCount() >= MIN_SENT_SOLDIERS) {
            SpawnUnit(*target);
        }
        return;
    }
    // Computer towns attack only when they outnumber the target.
    const bool outnumbers = target->Owner() == ERace::Neutral ? SoldierCount() > target->SoldierCount()
                                                              : SoldierCount() - 5 > target->SoldierCount();
    // Against a neutral garrison of 10, 11 soldiers are enough. Against another faction's 10 the
    // margin of five applies: 15 stay at home, 16 attack.
    if (outnumbers) {
        SpawnUnit(*target);
    }
}

void Town::SpawnUnit(Town& destination)
{
    if (Engaged() || SoldierCount() < 1) {
        return;
    }
    // The road's kind is found by the destination's id, so attachedTownsNarrowPassageIds must be
    // filled before units are sent.
    const bool narrow = std::find(attachedTownsNarrowPassageIds.begin(), attachedTownsNarrowPassageIds.end(),
                                  destination.id) != attachedTownsNarrowPassageIds.end();
    Spawner::SpawnUnit(*this, destination, narrow);
}

// Null is ignored here, so an order is withdrawn with WriteTarget(nullptr) instead.
void Town::SetTarget(Town* t)
{
    if (t == nullptr) {
        return;
    }
    // The new order cancels t's order towards this town, whatever t's owner.
    if (t->target == this) {
        t->WriteTarget(nullptr);
    }
    // Repeating the same order across a narrow passage sends no further unit. On an ordinary road
    // a repeated order falls through and sends another one.
    if (target != nullptr && target->id == t->id &&
        std::find(attachedTownsNarrowPassageIds.begin(), attachedTownsNarrowPassageIds.end(), t->id) !=
            attachedTownsNarrowPassageIds.end()) {
        WriteTarget(t);
        return;
    }
    WriteTarget(t);
    // Computer towns just store the target here; their soldiers leave through
    // SendSoldiersToTarget, which weighs the strengths first.
    if (!AIControlled() && !Engaged()) {
        SpawnUnit(*target);
    }
}

void Town::WriteTarget(Town* newTarget)
{
    if (newTarget == target) {
        return;
    }
    Town* old = target;
    // The new target is stored before the old one redraws. If the old target also aims at this
    // town, it then sees that the orders no longer meet and can draw its arrow at full length.
    target = newTarget;
    if (old != nullptr) {
        old->UpdateArrows();
    }
    // The arrow is held apart from the event, so the views' subscriptions stay.
    if (arrowHandle != 0) {
        // UpdateArrows returns early when there is no target, so a cancelled order's arrow has to
        // be taken down here.
        RoadUse().RemoveRoadUse(arrowHandle);
        arrowHandle = 0;
    }
    OnTargetChange.Raise();
    if (target == nullptr) {
        return;
    }
    using Varnel::Debug::EDebugSetting;
    const bool allowed = owner == ERace::Nyan ? DebugSetting(EDebugSetting::ShowPlayerArrows)
                                              : DebugSetting(EDebugSetting::ShowEnemyMoves);
    if (allowed) {
        UpdateArrows();
        // The target may aim back at this town, in which case its own arrow must shrink to half
        // the road.
        target->UpdateArrows();
    }
}

// Replaces the arrow instead of moving it: the old handle is released before a new one is
// requested, so a town holds at most one. OnTargetChange is raised on redraws too, so listeners
// must accept it with an unchanged target.
void Town::UpdateArrows()
{
    if (target == nullptr) {
        return;
    }
    if (arrowHandle != 0) {
        RoadUse().RemoveRoadUse(arrowHandle);
        arrowHandle = 0;
    }
    OnTargetChange.Raise();
    using Varnel::Debug::EDebugSetting;
    const bool showEnemyMoves = DebugSetting(EDebugSetting::ShowEnemyMoves);
    const engine::Vector2 delta = target->position - position;
    const engine::Vector2 d = delta.Normalized();
    const float length = delta.Magnitude();
    const engine::Vector2 middle = position + delta * 0.5f;
    const float rotation = engine::Vector2::SignedAngle(engine::Vector2{1.0f, 0.0f}, d);
    engine::Vector2 centre = middle;
    float arrowLength = length;
    // Two towns aiming at each other share the road, each arrow covering its own half. With towns
    // at 0 and 8, the first arrow is centred at 4 - 2 = 2 with length 4 and so spans 0 to 4, while
    // the other spans 8 to 4.
    if (target->target == this && showEnemyMoves) {
        centre = middle - d * (length / 4.0f);
        arrowLength = length / 2.0f;
    } else if (owner != ERace::Nyan && !showEnemyMoves) {
        return;
    }
    arrowHandle = RoadUse().SetRoadUse(centre, rotation, engine::Vector2{arrowLength, 0.4f},
                                       Configs::RacesConfig().GetRaceColor(owner));
}

// An empty garrison alone does not lose the town; capture starts only while an engagement is open.
// The base call comes first so that the count already includes these losses.
void Town::KillSoldiers(std::int32_t amount)
{
    UnitHolder::KillSoldiers(amount);
    if (SoldierCount() == 0 && Engaged()) {
        StartCapturing();
    }
}

// Needs a configuration, since the siege lasts its timeToCapture. When the timer fires,
// GetCaptured decides who wins, so attackers arriving in the meantime still compete.
void Town::StartCapturing()
{
    SetTownState(ETownState::BeingCaptured);
    if (beingCapturedEventId.empty() && TimeEvents::EventExists(beingCapturedEventId)) {
        return; // a narrow passage whose unnamed timer another passage holds
    }
    TimeEvents::AddEvent(beingCapturedEventId, false, static_cast<float>(townConfig->timeToCapture),
                         [this] { GetCaptured(); });
}

void Town::EndEngagement(Engagement& engagement)
{
    UnitHolder::EndEngagement(engagement);
    // The timer is dropped once the last engagement is gone; while another attacker remains, the
    // siege goes on.
    if (engagements.empty() && townState == ETownState::BeingCaptured) {
        TimeEvents::RemoveAction(beingCapturedEventId, true);
        townState = ETownState::Growing;
    }
}

// Runs when the siege timer fires. It picks the winner, changes the owner, moves the winner's
// soldiers and those of its allies into the garrison, and then settles state, level and events.
// Code called before the owner is written still sees the old one, and code after it relies on the
// new one.
void Town::GetCaptured()
{
    // The strongest attacker with soldiers left; the earlier one on a tie.
    Engagement* winner = nullptr;
    std::int32_t best = 0;
    for (Engagement* e : engagements) {
        // Attackers stand on side A, as Unit::ReachDestination creates the engagement with the
        // unit first. With counts 4, 7 and 7 the first 7 wins, because a later one must be
        // strictly larger.
        const std::int32_t count = e->UnitHolderA().SoldierCount();
        if (count > best) {
            best = count;
            winner = e;
        }
    }
    if (winner == nullptr) {
        // No attacker has soldiers left, so the owner stays.
        SetTownState(Engaged() ? ETownState::Besieged : ETownState::Growing);
        return;
    }
    if (AIControlled()) {
        OnRemoveFromAi().Raise(this);
        // A listener of OnRemoveFromAi can end the level, and then the town must not be changed
        // further.
        if (GameState::Current() == EGameState::GameCleanup) {
            return; // the level ended earlier in this frame
        }
    }
    // The old owner's order must not pass to the new one. It is cleared before the owner changes.
    WriteTarget(nullptr);
    const ERace oldOwner = owner;
    const ERace newOwner = winner->UnitHolderA().Owner();
    OnTownOwnerChange.Raise(oldOwner, newOwner);
    // GetNewConfig looks up the configuration by owner, so the owner has to be written first.
    owner = newOwner;
    if (oldOwner == ERace::Neutral) {
        // A faction may have no record for a neutral town's level (level 0);
        // the level-up below sets the configuration then.
        try {
            GetNewConfig();
        } catch (const engine::KeyNotFoundError&) {
        }
    } else {
        GetNewConfig();
    }

    // An engagement the arrival ended stays intact (the pool hands it out
    // again only in a later step), so ending it once more does nothing.
    auto joinGarrison = [](Engagement* e) {
        // The town already belongs to the unit's side, so ReachDestination takes its friendly
        // branch: the soldiers join the garrison and the unit is destroyed.
        if (auto* unit = dynamic_cast<Unit*>(&e->UnitHolderA())) {
            unit->ReachDestination();
        }
        e->EndEngagement();
    };
    joinGarrison(winner);
    // Each joining unit ends engagements and so shortens the list during the walk. Going backwards
    // with the size check copes with that: if five entries shrink to two while index 4 is handled,
    // indices 3 and 2 are skipped and the walk resumes at 1.
    for (std::size_t i = engagements.size(); i-- > 0;) {
        if (i >= engagements.size()) {
            continue;
        }
        Engagement* e = engagements[i];
        if (e->UnitHolderA().Owner() == owner) {
            joinGarrison(e);
        }
    }
    // Settled after the allies have joined, so that just the remaining opponents of the new owner
    // keep the town besieged.
    SetStateAfterCaptured();
    // A narrow passage keeps its passage configuration and never grows.
    if (oldOwner == ERace::Neutral && townType != ETownType::NarrowPassage) {
        LevelUpTown();
    }
    // This now tests the new owner; the matching test near the top was for the old one.
    if (AIControlled()) {
        OnAddToAi().Raise(this);
    }
    // The statistics count the capture first: the capture-wide event may end
    // the level (the player now owns every town), and the end screen reads
    // the statistics at once.
    OnTownCaptured().Raise(this);
    OnAnyTownCaptured().Raise();
}

void Town::SetStateAfterCaptured()
{
    SetTownState(Engaged() ? ETownState::Besieged : ETownState::Growing);
}

// Selecting a town that is being edited withdraws its current order.
void Town::HighlightTown()
{
    if (townInternalState == ETownInternalState::Editing && target != nullptr) {
        WriteTarget(nullptr);
    }
    SetTownInternalState(ETownInternalState::Selected);
}

void Town::SetAttachedTownsState(ETownInternalState state)
{
    for (Town* t : attachedTowns) {
        t->SetTownInternalState(state);
    }
}

// A town in Editing keeps that state, but its neighbours are cleared in either case.
void Town::StopHighlightAttachedTowns()
{
    if (townInternalState != ETownInternalState::Editing) {
        SetTownInternalState(ETownInternalState::None);
    }
    SetAttachedTownsState(ETownInternalState::None);
}

// Neutral neighbours count as enemies too. The count is stored, and the priority searches read it
// without refreshing it, so it must be updated after owners change.
void Town::ActualizeEnemyTownsCount()
{
    attachedEnemyCount = static_cast<std::int32_t>(
        std::count_if(attachedTowns.begin(), attachedTowns.end(), [this](const Town* t) { return t->owner != owner; }));
}

// Neutral towns are candidates as well, and the first one wins a tie. Without a foreign neighbour
// the target is cleared.
void Town::TargetWeakestEnemy()
{
    Town* weakest = nullptr;
    for (Town* t : attachedTowns) {
        if (t->owner != owner && (weakest == nullptr || t->SoldierCount() < weakest->SoldierCount())) {
            weakest = t;
        }
    }
    WriteTarget(weakest);
}

void Town::TargetReachableTownWithHigherPriority()
{
    const auto enemies = static_cast<float>(attachedEnemyCount);
    Town* candidate = nullptr;
    for (Town* c : attachedTowns) {
        if (c->owner != owner) {
            continue;
        }
        // Every own neighbour gets a search of its own, since marks left by the previous one would
        // close off towns to it. This town is marked so that no path leads back through it, and
        // the step to the neighbour is already counted.
        PrioritySearch search = StartPrioritySearch();
        m_PrioritySearchMark = search.mark;
        search.steps = 1;
        if (c->ReachableTownMaxPriority(search) > enemies) {
            candidate = c;
        }
    }
    WriteTarget(candidate);
}

Town::PrioritySearch Town::StartPrioritySearch()
{
    // 64 bits: the numbers never come round again, so a stale mark never
    // passes for a visit of the current search.
    static std::uint64_t lastMark = 0;
    return PrioritySearch{++lastMark, 0};
}

float Town::GetReachableTownMaxPriority(const std::vector<Town*>& previousTowns)
{
    PrioritySearch search = StartPrioritySearch();
    for (Town* t : previousTowns) {
        t->m_PrioritySearchMark = search.mark;
    }
    // The towns already walked count as steps, so a longer path so far lowers what is found beyond
    // it.
    search.steps = previousTowns.size();
    return ReachableTownMaxPriority(search);
}

// For a chain A, B, C of own towns where only C has enemies, three of them, a search from A takes
// two steps. B gets 3 - 0.2 = 2.8 and A gets 2.8 - 0.2 = 2.6, as the step count is read after the
// recursion returns.
float Town::ReachableTownMaxPriority(PrioritySearch& search)
{
    // Each step into an own neighbour marks this town visited and counts one
    // step (also when this town was marked before); the deeper a priority is
    // found, the more the steps taken so far lower it.
    auto r = static_cast<float>(attachedEnemyCount);
    for (Town* c : attachedTowns) {
        if (c->owner != owner || c->m_PrioritySearchMark == search.mark) {
            continue;
        }
        m_PrioritySearchMark = search.mark;
        ++search.steps;
        const float m = c->ReachableTownMaxPriority(search);
        if (r < m) {
            r = m - 0.1f * static_cast<float>(search.steps);
        }
    }
    return r;
}

// The list is both result and visited set: a town is added before its neighbours are explored,
// which ends the recursion on circular roads. Owners play no part. The starting town can appear in
// the result, reached back from a neighbour.
std::vector<Town*>& Town::GetAllReachableTowns(std::vector<Town*>& reachableTowns)
{
    for (Town* t : attachedTowns) {
        if (std::find(reachableTowns.begin(), reachableTowns.end(), t) == reachableTowns.end()) {
            reachableTowns.push_back(t);
            t->GetAllReachableTowns(reachableTowns);
        }
    }
    return reachableTowns;
}

// Pointers and ids are added on both sides together, so IsTownAttached needs to check one side
// only.
bool Town::AttachTown(Town& other)
{
    if (&other == this || IsTownAttached(other)) {
        return false;
    }
    attachedTowns.push_back(&other);
    attachedTownsIds.push_back(other.id);
    other.attachedTowns.push_back(this);
    other.attachedTownsIds.push_back(id);
    return true;
}

void Town::RemoveAttachedTown(Town& other)
{
    if (&other == this || !IsTownAttached(other)) {
        return;
    }
    RemoveFirst(attachedTowns, &other);
    RemoveFirst(attachedTownsIds, other.id);
    RemoveFirst(other.attachedTowns, this);
    RemoveFirst(other.attachedTownsIds, id);
}

bool Town::IsTownAttached(const Town& other) const
{
    return std::find(attachedTowns.begin(), attachedTowns.end(), &other) != attachedTowns.end();
}

} // namespace sim
