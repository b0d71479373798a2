/*
 * Records how many soldiers each race has over a level, and which towns were captured when. Init
 * hooks the level's start and end and the captures; Start takes the first sample, Observe adds
 * more as level time passes, and Finish takes the last. They all share one static state, whose
 * running flag makes samples and captures outside a battle be ignored. Add keeps the list bounded
 * by thinning it and doubling the interval.
 */
#include "simulation/ArmyHistory.h"

#include "engine/core/ClassWide.h"
#include "engine/core/Event.h"
#include "simulation/Game.h"
#include "simulation/Map.h"
#include "simulation/PathsManager.h"
#include "simulation/TimeEvents.h"
#include "simulation/Town.h"
#include "simulation/Unit.h"

namespace sim {

namespace {

struct State {
    std::vector<ArmyHistory::Sample> samples;
    std::vector<ArmyHistory::Capture> captures;
    float interval = 1.0f;
    // The level time from which Observe takes its next sample.
    double nextSample = 0.0;
    // Between a level's end and the next start the battle is over.
    bool running = false;
    std::vector<engine::Subscription> subscriptions;
};

State& The()
{
    // Built on first use, so it does not depend on the initialisation order of other statics.
    static State state;
    return state;
}

const bool registered = engine::ClassWide::Register("ArmyHistory", [] { ArmyHistory::ResetClassWide(); });

// Maps a race to its array slot; a value out of range gives RACE_COUNT, which callers must treat
// as no slot.
std::size_t Index(ERace race)
{
    const auto i = static_cast<std::size_t>(race);
    return i < ArmyHistory::RACE_COUNT ? i : ArmyHistory::RACE_COUNT;
}

} // namespace

std::int32_t ArmyHistory::Sample::Soldiers(ERace race) const
{
    const std::size_t i = Index(race);
    return i < soldiers.size() ? soldiers[i] : 0;
}

void ArmyHistory::ResetClassWide()
{
    State& s = The();
    // The events may have gone with their own resets: forget the
    // subscriptions rather than end them.
    for (auto& subscription : s.subscriptions) {
        subscription.Release();
    }
    s.subscriptions.clear();
    s.samples.clear();
    s.captures.clear();
    s.interval = 1.0f;
    s.nextSample = 0.0;
    s.running = false;
}

void ArmyHistory::Init()
{
    State& s = The();
    // Dropping the old subscriptions first keeps a repeated Init from recording each capture
    // twice.
    s.subscriptions.clear();
    Game& game = Game::Instance();
    s.subscriptions.push_back(engine::Subscribe(game.OnLevelStart, &ArmyHistory::Start));
    s.subscriptions.push_back(engine::Subscribe(game.OnLevelEnd, [](LevelEndInfo) { Finish(); }));
    s.subscriptions.push_back(engine::Subscribe(Town::OnTownCaptured(), [](Town* town) {
        State& st = The();
        // Once the list is full, later captures are dropped; unlike samples, they are not thinned.
        if (town == nullptr || !st.running || st.captures.size() >= MAX_CAPTURES) {
            return;
        }
        st.captures.push_back({static_cast<float>(TimeEvents::LevelTime()), town->Owner(), town->Id()});
    }));
    s.samples.clear();
    s.captures.clear();
    s.running = false;
}

void ArmyHistory::Start()
{
    State& s = The();
    s.samples.clear();
    s.captures.clear();
    s.interval = 1.0f;
    s.running = true;
    const double now = TimeEvents::LevelTime();
    Add(Count(Game::Instance().Map(), now));
    s.nextSample = now + s.interval;
}

void ArmyHistory::Finish()
{
    State& s = The();
    // A second end, or an end without a start, adds no sample.
    if (!s.running) {
        return;
    }
    // Taken whatever nextSample says, so the record reaches the level's end.
    Add(Count(Game::Instance().Map(), TimeEvents::LevelTime()));
    s.running = false;
}

void ArmyHistory::Observe(const Map& map, double levelTime)
{
    State& s = The();
    if (!s.running || levelTime < s.nextSample) {
        return;
    }
    Add(Count(map, levelTime));
    // One sample however far the clock jumped: a long frame (or a battle
    // replayed fast) draws a straight line rather than a flat run of copies.
    while (s.nextSample <= levelTime) {
        // With nextSample 5, interval 1 and level time 8.4, this stops at 9. Add runs earlier and
        // may have doubled the interval, so the new spacing applies at once.
        s.nextSample += s.interval;
    }
}

void ArmyHistory::Add(Sample sample)
{
    State& s = The();
    if (s.samples.size() >= MAX_SAMPLES) {
        // Keep the first, every other one after it, and the newest.
        std::size_t kept = 0;
        // If the cap were six, samples at times 0 to 5 would shrink to 0, 2 and 4, and the new one
        // at 6 would follow at the doubled spacing. Writing in place works because kept never
        // passes i.
        for (std::size_t i = 0; i < s.samples.size(); i += 2) {
            s.samples[kept++] = s.samples[i];
        }
        s.samples.resize(kept);
        s.interval *= 2.0f;
    }
    s.samples.push_back(sample);
}

ArmyHistory::Sample ArmyHistory::Count(const Map& map, double levelTime)
{
    Sample sample;
    sample.time = static_cast<float>(levelTime);
    const auto add = [&sample](ERace race, std::int32_t soldiers) {
        if (const std::size_t i = Index(race); i < RACE_COUNT) {
            sample.soldiers[i] += soldiers;
        }
    };
    // Soldiers in towns and on the move are summed: towns of 20 and 5 plus a unit of 10 give 35.
    for (const Town* town : map.GetAllTownLikeEntities()) {
        add(town->Owner(), town->SoldierCount());
    }
    map.GetPathsManager().ForEachUnit([&add](const Unit& unit) { add(unit.Owner(), unit.SoldierCount()); });
    return sample;
}

const std::vector<ArmyHistory::Sample>& ArmyHistory::Samples()
{
    return The().samples;
}

const std::vector<ArmyHistory::Capture>& ArmyHistory::Captures()
{
    return The().captures;
}

float ArmyHistory::Interval()
{
    return The().interval;
}

} // namespace sim
