#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace sim {

class Engagement;

// Makes and keeps every engagement of the program and hands ended ones out
// again, so that starting a fight allocates nothing once warm. An engagement
// that ended is only handed out in a later late step of the scheduler than
// the one it ended in (or, outside the late step, after the next one has run):
// whoever still holds it on the stack at that moment (the fight step that
// ended it, a capture walking its attackers) never finds it turned into
// another fight. The program's pool belongs to BattleInstances, which drops
// the game and the spawners, whose towns and units point at engagements,
// before it; it frees nothing until then.
class EngagementPool {
public:
    EngagementPool();
    ~EngagementPool();
    EngagementPool(const EngagementPool&) = delete;
    EngagementPool& operator=(const EngagementPool&) = delete;

    // The program's pool (BattleInstances::Engagements).
    static EngagementPool& Instance();

    // A clean engagement: an ended one that may be reused, or a new one.
    Engagement& Acquire();
    // Takes back an ended engagement.
    void Release(Engagement& engagement);

    // Engagements made so far (fighting, waiting and free).
    std::size_t Made() const { return all.size(); }
    // Destroys every engagement; nobody may still point at one.
    void Clear();

private:
    // Moves those released in an earlier step to the free list.
    void Ripen();

    std::vector<std::unique_ptr<Engagement>> all;
    std::vector<Engagement*> free;
    std::vector<Engagement*> released; // ended during step `releasedStep`
    std::uint64_t releasedStep = 0;
};

} // namespace sim
