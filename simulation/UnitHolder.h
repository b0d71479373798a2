#pragma once

#include "engine/core/Event.h"
#include "simulation/Enums.h"

#include <cstdint>
#include <vector>

namespace sim {

class Engagement;

// The common base of towns and moving units: an id from the one id space that
// towns and units share, an owner and a soldier count. Towns keep the ids of
// the level file; units take fresh ids from the class-wide generator, which
// loading moves above the largest town id. Owned by whoever owns the derived
// object (the map for towns); it never owns anything itself.
class UnitHolder {
public:
    UnitHolder();
    UnitHolder(const UnitHolder&) = delete;
    UnitHolder& operator=(const UnitHolder&) = delete;
    virtual ~UnitHolder() = default;

    // Class-wide: (owner, soldiers lost), raised by every KillSoldiers.
    static engine::Event<ERace, std::int32_t>& OnSoldiersKilled();

    // Id, unique among the towns and units of a level. Saved in the level file.
    std::int32_t id = 0;
    // Not used by the battle arithmetic.
    float receiveDmgMultiplier = 1.0f;

    virtual void SetSoldierCount(std::int32_t count);
    virtual std::int32_t SoldierCount() const { return soldierCount; }
    virtual ERace Owner() const = 0;
    // Takes a fresh id from the generator.
    virtual void Init();
    // Removes `amount` soldiers (never below 0) and raises OnSoldiersKilled with
    // the number actually lost.
    virtual void KillSoldiers(std::int32_t amount);
    // Drops `engagement` from this holder's fights.
    virtual void EndEngagement(Engagement& engagement);
    // Ends every fight, from the last to the first.
    virtual void EndAllEngagements();

    bool Engaged() const { return !engagements.empty(); }
    void SetEngagement(Engagement& engagement);
    // The fights this holder takes part in, in the order they started. The
    // engagements belong to the EngagementPool; ending one drops it from both
    // sides' lists.
    const std::vector<Engagement*>& Engagements() const { return engagements; }

    std::int32_t Id() const { return id; }
    float ReceiveDmgMultiplier() const { return receiveDmgMultiplier; }

    // The next id to hand out; 0 at program start.
    static std::int32_t IdGenerator() { return idGenerator; }
    // Moves the generator past `usedId` so fresh ids never repeat it.
    static void ReserveId(std::int32_t usedId);
    static void ResetClassWide() { idGenerator = 0; }
    // Ids start again with each level (above its towns' ids, as it loads),
    // so a level's units are numbered alike whatever was played before.
    static void RestartIds() { idGenerator = 0; }

protected:
    std::int32_t soldierCount = 0;

public:
    // Raised with the new count by every write of SoldierCount, also without
    // change.
    engine::Event<std::int32_t> onSoldierCountChange;

protected:
    // Called after SetEngagement and EndEngagement change the fights, for a
    // holder that keeps beside its busy fields whether it fights.
    virtual void EngagementsChanged() {}

    std::vector<Engagement*> engagements;

private:
    static inline std::int32_t idGenerator = 0;
};

} // namespace sim
