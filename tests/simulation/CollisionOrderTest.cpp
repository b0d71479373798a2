#include "BattleFixture.h"

#include "simulation/Engagement.h"
#include "simulation/GameAudio.h"
#include "simulation/UnitHolder.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>

namespace {

using rs::test::BattleFixture;

// The collision rule as a plain walk over every later unit of each road: for
// each road in registry order, each unit by index with the list re-read at
// every step; for the unit U at i (when the list holds two units or more),
// every later unit within U's engage distance, in list order, is collided
// with U; then, unless U is at its destination, U reaches a destination that
// close. A unit destroyed during its own turn takes no further part.
void ReferenceCheckCollisions(sim::PathsManager& paths)
{
    for (const std::string& key : paths.PathKeys()) {
        auto units = [&]() -> const std::vector<sim::Unit*>& { return *paths.UnitsOnPath(key); };
        for (std::size_t i = 0; i < units().size(); ++i) {
            sim::Unit* u = units()[i];
            const std::int32_t uid = u->Id();
            const float reach = u->EngageDistance();
            bool gone = false;
            if (units().size() >= 2) {
                for (std::size_t j = i + 1; j < units().size() && !gone; ++j) {
                    if (engine::Vector2::Distance(u->Position(), units()[j]->Position()) <= reach) {
                        u->CollideWithOtherUnit(*units()[j]);
                        gone = !u->Active() || u->Id() != uid;
                    }
                }
            }
            if (gone) {
                continue;
            }
            if (!u->AtDestination() && engine::Vector2::Distance(u->Position(), u->Destination()->position) <= reach) {
                u->ReachDestination();
            }
        }
    }
}

struct Case {
    unsigned seed;
    float reach;
    int units;
    // 1: every unit is the player's, so units meet only to merge or to pass
    // each other (the pairs the check leaves out).
    int races = 2;
};

std::ostream& operator<<(std::ostream& out, const Case& c)
{
    return out << "seed " << c.seed << ", reach " << c.reach << ", " << c.units << " units, " << c.races << " races";
}

// The registry's collision check against the plain walk on random battles:
// units in clumps, at the reach exactly, off the road's axis, walking away
// from their destination, jumping along the road (so they pass each other)
// and a few with positions that are not finite, on roads of every direction,
// with fights, merges, arrivals, sieges and the sends they start. Each battle
// is played twice from the same start, once with each rule, and the whole
// state (every road's list, every town, the scheduler's events in table
// order, the sounds) must match after every frame.
class CollisionOrderTest : public BattleFixture, public testing::WithParamInterface<Case> {
protected:
    std::vector<std::string> Play(bool reference)
    {
        const Case c = GetParam();
        sim::TimeEvents::ResetClassWide();
        sim::TimeEvents::speed = 1.0f;
        sim::UnitHolder::ResetClassWide();
        sim::DefaultRecordingAudio().Clear();
        Load("collision_roads", 0.5f);
        sim::Configs::GetUnitConfig().engageDistance = c.reach;
        // The test walks the units itself and runs the rule under test.
        sim::TimeEvents::RemoveAction(sim::PathsManager::COLLISIONS_EVENT_ID, false);
        std::mt19937 random(c.seed);
        auto uniform = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
        const std::vector<std::string> keys = Paths().PathKeys();
        std::vector<std::unique_ptr<sim::Unit>> made;
        for (int k = 0; k < c.units; ++k) {
            int a = 0;
            int b = 0;
            std::sscanf(keys[random() % keys.size()].c_str(), "%d_%d", &a, &b);
            sim::Town& from = T(random() % 2 == 0 ? a : b);
            sim::Town& to = &from == &T(a) ? T(b) : T(a);
            const bool first = random() % 2 == 0;
            const sim::ERace race = first || c.races == 1 ? sim::ERace::Nyan : sim::ERace::Zombies;
            made.push_back(std::make_unique<sim::Unit>(from, to, race, 1 + static_cast<int>(random() % 9)));
            sim::Unit& u = *made.back();
            const engine::Vector2 along = to.position - from.position;
            const engine::Vector2 across{-along.y * 0.1f, along.x * 0.1f};
            const unsigned place = random() % 10;
            float t = uniform(0.0f, 1.0f);
            if (place < 3) {
                t = 0.3f + 0.05f * static_cast<float>(random() % 3); // clumps
            }
            engine::Vector2 at = from.position + along * t;
            if (place == 3) {
                at = at + across * uniform(-0.5f, 0.5f);
            } else if (place == 4 && !made.empty()) {
                // Exactly the engage distance from the unit made before.
                at = made[random() % made.size()]->Position() + along.Normalized() * c.reach;
            }
            u.SetPosition(at);
            const unsigned route = random() % 40;
            if (route < 4) {
                u.ChangeDestination(from); // keeps walking towards `to`
            } else if (route == 4) {
                u.MoveBackToSource();
            } else if (route == 5) {
                const float odd = random() % 2 == 0 ? std::numeric_limits<float>::infinity()
                                                    : std::numeric_limits<float>::quiet_NaN();
                u.SetPosition({odd, at.y});
            }
        }
        T(1).SetTarget(&T(3));
        T(5).SetTarget(&T(4));

        std::vector<std::string> trace;
        for (int frame = 0; frame < 150; ++frame) {
            for (sim::Unit* u : Units()) {
                const unsigned how = random() % 10;
                const engine::Vector2 direction = u->NormalizedMoveVector();
                if (how < 7) {
                    u->SetPosition(u->Position() + direction * (0.02f + c.reach * 0.2f));
                } else if (how < 9) {
                    u->SetPosition(u->Position() + direction * uniform(-0.8f, 0.8f));
                } else {
                    u->SetPosition(u->Position() + engine::Vector2{-direction.y, direction.x} * uniform(-0.2f, 0.2f));
                }
            }
            std::string thrown;
            try {
                if (reference) {
                    ReferenceCheckCollisions(Paths());
                } else {
                    Paths().CheckCollisions(FRAME);
                }
                Step();
            } catch (const std::exception& e) {
                thrown = e.what();
            }
            trace.push_back(Snapshot() + thrown);
        }
        meetings += sim::DefaultRecordingAudio().CallCount();
        for (sim::Unit* u : Units()) {
            u->DestroyUnit();
        }
        return trace;
    }

    static std::string Snapshot()
    {
        std::ostringstream out;
        out.precision(9);
        for (const std::string& key : Paths().PathKeys()) {
            out << key << ':';
            for (const sim::Unit* u : *Paths().UnitsOnPath(key)) {
                out << u->Id() << ' ' << u->SoldierCount() << ' ' << u->Active() << ' ' << u->Position().x << ' '
                    << u->Position().y << ' ' << u->AtDestination() << ' ' << u->Destination()->id << " [";
                for (const sim::Engagement* e : u->Engagements()) {
                    out << e->UnitHolderA().Id() << '|' << e->UnitHolderB().Id() << ' ';
                }
                out << "] ";
            }
            out << '\n';
        }
        for (const sim::Town* t : Map().GetAllTownLikeEntities()) {
            out << 'T' << t->id << ' ' << static_cast<int>(t->Owner()) << ' ' << t->SoldierCount() << ' '
                << static_cast<int>(t->TownState()) << ' ' << t->Engagements().size() << '\n';
        }
        for (const std::string& id : sim::TimeEvents::EventIds()) {
            out << id << ' ';
        }
        out << "\nsounds " << sim::DefaultRecordingAudio().CallCount() << '\n';
        return out.str();
    }

    std::uint64_t meetings = 0;
};

TEST_P(CollisionOrderTest, MakesTheSameCallsAsTheWalkOverEveryLaterUnit)
{
    const std::vector<std::string> expected = Play(true);
    const std::vector<std::string> actual = Play(false);
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t frame = 0; frame < expected.size(); ++frame) {
        ASSERT_EQ(actual[frame], expected[frame]) << "frame " << frame;
    }
    if (std::isfinite(GetParam().reach) && GetParam().reach > 0.0f && GetParam().races > 1) {
        EXPECT_GT(meetings, 0u) << "the battle had fights";
    }
}

INSTANTIATE_TEST_SUITE_P(Battles, CollisionOrderTest,
                         testing::Values(Case{1, 0.25f, 60}, Case{2, 0.25f, 150}, Case{3, 0.25f, 400},
                                         Case{4, 0.6f, 150}, Case{5, 0.6f, 400}, Case{6, 1.5f, 200}, Case{7, 0.0f, 150},
                                         Case{8, 0.05f, 300}, Case{9, std::numeric_limits<float>::infinity(), 60},
                                         Case{10, -1.0f, 60}, Case{11, std::numeric_limits<float>::quiet_NaN(), 60},
                                         Case{12, 0.25f, 800}, Case{13, 0.25f, 400, 1}, Case{14, 0.6f, 800, 1}));

} // namespace
