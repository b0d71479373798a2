#pragma once

#include <memory>
#include <string>

namespace sim {

class UnitHolder;

// A fight between two soldier holders: two units of different owners that met
// on a road, or a unit (side A) and the foreign town it reached (side B). While
// it lives, a continuous scheduler event with delay 0 runs the fight step once
// per frame. Shared by its two sides' lists and its own scheduler event; it
// never owns either side and never outlives the level (ending it drops it from
// both lists and removes the event).
class Engagement : public std::enable_shared_from_this<Engagement> {
public:
    // Makes the engagement and registers its fight step; the caller then adds
    // it to both sides' lists.
    static std::shared_ptr<Engagement> Create(UnitHolder& a, UnitHolder& b);

    Engagement(UnitHolder& a, UnitHolder& b);
    Engagement(const Engagement&) = delete;
    Engagement& operator=(const Engagement&) = delete;

    UnitHolder& UnitHolderA() const { return *unitHolderA; }
    UnitHolder& UnitHolderB() const { return *unitHolderB; }
    const std::string& CombatEventId() const { return combatEventId; }
    const std::string& CombatFinisherEventId() const { return combatFinisherEventId; }
    bool Ended() const { return ended; }
    // True when `holder` is one of the two sides.
    bool Involves(const UnitHolder& holder) const { return unitHolderA == &holder || unitHolderB == &holder; }

    // The fight step the game schedules: the instant rule.
    void FinishCombat();
    // The gradual rule; not scheduled by the game.
    void CombatInvoke();
    // Ends the fight once: removes the fight event and tells both sides.
    void EndEngagement();

private:
    UnitHolder* unitHolderA;
    UnitHolder* unitHolderB;
    std::string combatEventId;
    std::string combatFinisherEventId;
    bool ended = false;
};

} // namespace sim
