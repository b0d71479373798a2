#pragma once

#include <string>

namespace sim {

class EngagementPool;
class UnitHolder;

// A fight between two soldier holders: two units of different owners that met
// on a road, or a unit (side A) and the foreign town it reached (side B). While
// it lives, a continuous scheduler event with delay 0 runs the fight step once
// per frame. Engagements are owned by the EngagementPool and handed out again
// after they end; the two sides' lists and the fight event hold plain
// pointers. It never owns either side and never outlives the level (ending it
// drops it from both lists and removes the event).
class Engagement {
public:
    // Starts a fight between a and b with an engagement from the pool and
    // registers its fight step; the caller then adds it to both sides' lists.
    static Engagement& Create(UnitHolder& a, UnitHolder& b);

    Engagement(const Engagement&) = delete;
    Engagement& operator=(const Engagement&) = delete;

    UnitHolder& UnitHolderA() const { return *unitHolderA; }
    UnitHolder& UnitHolderB() const { return *unitHolderB; }
    // The id the gradual rule's event would have ("engagement_A|B").
    std::string CombatEventId() const;
    // The fight step's event id, "engagementFinisher_A|B" with the sides' ids.
    const std::string& CombatFinisherEventId() const { return combatFinisherEventId; }
    bool Ended() const { return ended; }
    // True when `holder` is one of the two sides.
    bool Involves(const UnitHolder& holder) const { return unitHolderA == &holder || unitHolderB == &holder; }

    // The fight step the game schedules: the instant rule.
    void FinishCombat();
    // The gradual rule; not scheduled by the game.
    void CombatInvoke();
    // Ends the fight once: removes the fight event, tells both sides and gives
    // the engagement back to the pool.
    void EndEngagement();

private:
    friend class EngagementPool;
    Engagement();
    // Makes this (pooled) engagement the fight between a and b.
    void Start(UnitHolder& a, UnitHolder& b);

    UnitHolder* unitHolderA = nullptr;
    UnitHolder* unitHolderB = nullptr;
    std::string combatFinisherEventId;
    bool ended = true;
};

} // namespace sim
