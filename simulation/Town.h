#pragma once

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "simulation/Enums.h"
#include "simulation/IRoadUse.h"
#include "simulation/UnitHolder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

struct TownLevelConfig;

// A town-like entity of a level: an ordinary town, and the base of dungeons,
// bridges and narrow passages. It holds the fields saved in the level file
// (id, attached ids, label position, owner, level, base population, position)
// and the state rebuilt at load. The map owns every town; other towns, the road
// registry and views hold plain pointers that the map keeps valid until the
// town is marked Removed and dropped. A town never owns another town and never
// frees anything it points to.
class Town : public UnitHolder {
public:
    // A town with fewer soldiers sends nothing.
    static constexpr std::int32_t MIN_SENT_SOLDIERS = 1;

    Town() = default;
    // The editor's new town of `config`'s level owned by `newOwner`
    // (InitFromEditor: a fresh id, the garrison at the base population).
    Town(const TownLevelConfig& config, ERace newOwner);
    ~Town() override = default;

    // Saved in the level file, in this order (after the id of UnitHolder).
    std::vector<std::int32_t> attachedTownsIds;
    ERace owner = ERace::Neutral;
    std::int32_t level = 0;
    std::int32_t basePopulation = 0;
    engine::Vector2 position;

    // Rebuilt at load from attachedTownsIds (Map::AttachTowns); never saved.
    std::vector<Town*> attachedTowns;
    // Ids of joined towns whose road runs through a narrow passage.
    std::vector<std::int32_t> attachedTownsNarrowPassageIds;
    // Scheduler ids, set by InitFromSave.
    std::string growingEventId;
    std::string beingCapturedEventId;
    std::string sendSoldiersEventId;

    // Raised when TownState is written with a different value.
    engine::Event<ETownState> OnTownStateChange;
    // Raised when TownInternalState is written with a different value.
    engine::Event<ETownInternalState> OnTownInternalStateChange;
    // Raised by every write of TownUiPosition.
    engine::Event<Town*, ETownUIPosition> OnTownUIPositionChanged;

    // Raised when TownConfig is written (not by InitFromSave).
    engine::Event<> OnConfigChange;
    // (old owner, new owner), during a capture before the owner changes.
    engine::Event<ERace, ERace> OnTownOwnerChange;
    // The target changed or its arrow was redrawn.
    engine::Event<> OnTargetChange;
    // Growth progress 0 to 1, every frame while the growth event runs.
    engine::Event<float> OnUnitGrowthProgressChanged;

    // Class-wide: a computer-controlled town is being captured (its owner is
    // still the old one); a town became computer-controlled.
    static engine::Event<Town*>& OnRemoveFromAi();
    static engine::Event<Town*>& OnAddToAi();
    // Class-wide: the end of every capture, then the captured town.
    static engine::Event<>& OnAnyTownCaptured();
    static engine::Event<Town*>& OnTownCaptured();
    // Class-wide: (owner, count) at load with the starting garrison, and with 1
    // at each growth tick.
    static engine::Event<ERace, std::int32_t>& OnGenerateSoldiers();

    ERace Owner() const override { return owner; }
    bool AIControlled() const { return IsAIRace(owner); }

    ETownType TownType() const { return townType; }
    ETownState TownState() const { return townState; }
    void SetTownState(ETownState state);
    ETownInternalState TownInternalState() const { return townInternalState; }
    void SetTownInternalState(ETownInternalState state);
    ETownUIPosition TownUiPosition() const { return townUiPosition; }
    void SetTownUiPosition(ETownUIPosition uiPosition);

    // Rebuilds the state that the level file does not hold and starts growth;
    // each kind has its own version. Called once per entity by Map::Load,
    // after the roads.
    virtual void InitFromSave();
    // The editor's load: configuration only, nothing scheduled.
    virtual void InitFromSaveInEditor();
    // The editor's new town: a fresh id, the owner and the configuration.
    void InitFromEditor(const TownLevelConfig& config, ERace newOwner);
    // The configuration of the current level and owner (growth is kept).
    virtual void GetNewConfig();
    virtual void SetStateAfterCaptured();
    // The siege event fired: hands the town to the strongest attacker.
    virtual void GetCaptured();
    virtual void SendSoldiersToTarget();
    // A new order towards `t` (the player's command and every explicit
    // target choice); see also PlayerCommands for the checked player path.
    virtual void SetTarget(Town* t);
    virtual void SpawnUnit(Town& destination);

    void KillSoldiers(std::int32_t amount) override;
    void EndEngagement(Engagement& engagement) override;

    const TownLevelConfig* TownConfig() const { return townConfig; }
    // Stores the configuration and raises OnConfigChange.
    void SetTownConfig(const TownLevelConfig& config);
    bool CanLevelUp() const { return canLevelUp; }
    std::int32_t AttachedEnemyCount() const { return attachedEnemyCount; }

    Town* Target() const { return target; }
    // Writes the Target property: redraws arrows and raises OnTargetChange;
    // nothing is sent and no other order is cancelled.
    void WriteTarget(Town* newTarget);
    // Redraws this town's target arrow (removes it when there is no target).
    void UpdateArrows();

    void LevelUpTown();
    void AddPopulation(std::int32_t count);
    void AddPopulationFromGrowth();
    void UnitGrowthProgress(float normalizedTime, const std::string& eventId);
    void StartCapturing();

    // Highlighting for the player's input.
    void HighlightTown();
    void SetAttachedTownsState(ETownInternalState state);
    void StopHighlightAttachedTowns();

    // AI helpers.
    void ActualizeEnemyTownsCount();
    void TargetWeakestEnemy();
    void TargetReachableTownWithHigherPriority();
    // The priority of the enemy-facing towns reachable through own towns,
    // less 0.1 per step of the search so far; `previousTowns` are not entered.
    // Linear in the towns: a visited town is marked, not looked up in a list.
    float GetReachableTownMaxPriority(const std::vector<Town*>& previousTowns);
    std::vector<Town*>& GetAllReachableTowns(std::vector<Town*>& reachableTowns);

    // Removes this town's scheduler events and its arrow (the level is being
    // unloaded); nothing is reported.
    void RemoveEvents();

    // Reserves the id in the shared id space and starts the garrison at the
    // base population.
    void BaseInit();

    // Joins this town and `other` both ways (pointers and ids); false when
    // `other` is this town or already attached.
    bool AttachTown(Town& other);
    // Removes the road both ways when `other` is attached and not this town.
    void RemoveAttachedTown(Town& other);
    bool IsTownAttached(const Town& other) const;

protected:
    // Registers the growth event for the current configuration.
    void RegisterGrowth();

    const TownLevelConfig* townConfig = nullptr;
    Town* target = nullptr;
    bool canLevelUp = false;
    std::int32_t attachedEnemyCount = 0;
    RoadUseHandle arrowHandle = 0;
    ETownUIPosition townUiPosition = ETownUIPosition::Top;
    ETownType townType = ETownType::Town;
    ETownState townState = ETownState::None;
    ETownInternalState townInternalState = ETownInternalState::None;

private:
    // One priority search: its number (towns carrying it are visited) and how
    // many steps it has taken.
    struct PrioritySearch {
        std::uint64_t mark = 0;
        std::size_t steps = 0;
    };
    static PrioritySearch StartPrioritySearch();
    float ReachableTownMaxPriority(PrioritySearch& search);

    std::uint64_t m_PrioritySearchMark = 0;
};

} // namespace sim
