#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "simulation/sim_tools/BattleRecord.h"

#include <filesystem>
#include <string>

namespace app {

// Records the battle being played, for replays and for resuming it after a
// restart: the level, the battle's seed, every late step the battle clock
// runs (its frame time and speed) and every command of the player's side
// (sim::PlayerCommands::OnCommand), with the step and level time it came at.
// While the battle runs the record is written to IN_PROGRESS_FILE in the data
// folder at least once per INTERVAL seconds and by Flush (at exit, and when the
// app goes to the background); when the level ends, the finished record, with
// its result and the digest of the final state, becomes that level's replay
// (ReplayFile(level)) and the record in progress is removed. Files are written
// atomically. A scene component of the app's root object, told by the app's
// set-up when a battle begins and stepped by the battle clock around each
// late step; it never changes the battle.
class BattleRecorder : public engine::Component {
public:
    static constexpr double INTERVAL = 1.0;
    static constexpr const char* IN_PROGRESS_FILE = "battle_in_progress.json";

    // The data folder the files go to.
    std::filesystem::path folder;

    // The replay kept of `level`'s last finished battle.
    std::filesystem::path ReplayFile(int level) const;
    std::filesystem::path InProgressFile() const { return folder / IN_PROGRESS_FILE; }

    // A new record for the level just loaded; `bot` when the bot plays the
    // player's side (seeded with `botSeed`).
    void Begin(bool bot, std::uint64_t botSeed);
    // Goes on with `record` (a resumed battle, already played up to its end).
    void Continue(sim::BattleRecord record);
    // Stops recording (a replay plays, or the battle was left); the record in
    // progress is removed when `discard`.
    void Stop(bool discard);
    bool Recording() const { return m_Recording; }
    // The battle was left for the level map: its record in progress is
    // removed and written again only once the battle goes on (the map's Play
    // comes back to it), so a battle given up is not offered at the next
    // start, while one taken up again is still recorded to its end.
    void Leave();

    // The bot at the player's side is about to look at the battle.
    void BotStepped();
    // Around every late step of the battle clock.
    void BeforeStep(float frameTime);
    void AfterStep();
    // Writes the record in progress now (when there is something to write).
    void Flush();

    const sim::BattleRecord& Record() const { return m_Record; }
    int Writes() const { return m_Writes; }

    // Raised with the replay file of a battle that has just ended.
    engine::Event<const std::filesystem::path&> OnReplaySaved;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Finish();
    void Write(const std::filesystem::path& file);

    sim::BattleRecord m_Record;
    bool m_Recording = false;
    bool m_Ended = false;
    bool m_BotSeen = false;
    bool m_Dirty = false;
    // Left for the map (Leave) and no step since.
    bool m_Left = false;
    double m_LastWrite = 0.0;
    int m_Writes = 0;
    std::string m_Problem;
    std::string m_EndResult = "running";
    engine::Subscription m_Commands;
    engine::Subscription m_LevelEnd;
};

} // namespace app
