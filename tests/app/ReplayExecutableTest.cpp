#include "support/GameProcess.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// The battle's determinism from outside, through the real executables: the
// game (with its sound mixed) and battle-sim fight the same battle on a
// tornado level; a battle's replay, played by battle-sim and by the game,
// ends in the recorded state; a damaged replay or one of a changed level is
// refused and changes nothing; a battle killed in the middle and continued
// at the next start goes on as if it had never stopped.
namespace {

namespace fs = std::filesystem;

const fs::path kBin = RS_BIN_DIR;
const fs::path kLevel6 = fs::path(RS_SOURCE_DIR) / "assets" / "Resources" / "Saves" / "Level_06.json";
constexpr const char* SIZE = "160x90";
// Level 6 has a tornado den; left to the bot with seed 1 at these frames it
// wins at about 24.3 s of level time (578 steps).
constexpr const char* BATTLE = "--skip-intro=battle --level 6 --seed 1 --frame-time 0.04";

struct Output {
    int code = -1;
    std::string out;
    std::string err;
};

Output Run(const std::string& command, const fs::path& dir)
{
    fs::create_directories(dir);
    const fs::path out = dir / "out.txt";
    const fs::path err = dir / "err.txt";
    const int status = std::system((command + " >\"" + out.string() + "\" 2>\"" + err.string() + "\"").c_str());
    return Output{WIFEXITED(status) ? WEXITSTATUS(status) : -1, rs::test::ReadFile(out), rs::test::ReadFile(err)};
}

Output BattleSim(const std::string& arguments, const fs::path& dir)
{
    return Run("\"" + (kBin / "battle-sim").string() + "\" " + arguments, dir);
}

rs::test::GameRun Game(const fs::path& dir, const std::string& arguments)
{
    return rs::test::RunGame(dir, std::string("--size ") + SIZE + " " + arguments);
}

// What the two programs must agree on, bit for bit.
void ExpectSameBattle(const nlohmann::json& game, const nlohmann::json& sim, const std::string& what)
{
    for (const char* key : {"result", "levelTime", "towns", "units", "stats"}) {
        EXPECT_EQ(game[key], sim[key]) << what << ": " << key;
    }
}

struct SameBattleCase {
    const char* name;
    const char* frameTime;
    int frames;
};

class SameBattleExecutableTest : public ::testing::TestWithParam<SameBattleCase> {
protected:
    rs::test::TempDir temp;
};

// Before, then after the first tornado has struck (from about 10 s of level
// time); nobody plays the player's side, so the computer attacks.
const SameBattleCase SAME_BATTLE_CASES[] = {
    {"Frames004Before", "0.04", 200},
    {"Frames004After", "0.04", 400},
    {"Frames0025", "0.025", 640},
    {"Frames60th", "0.0166667", 900},
};

INSTANTIATE_TEST_SUITE_P(Level6, SameBattleExecutableTest, ::testing::ValuesIn(SAME_BATTLE_CASES),
                         [](const ::testing::TestParamInfo<SameBattleCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_P(SameBattleExecutableTest, TheGameWithSoundAndBattleSimFightTheSameBattle)
{
    const SameBattleCase& c = GetParam();
    const fs::path dir = temp.Path();
    const std::string frames = std::to_string(c.frames);
    const rs::test::GameRun game =
        Game(dir / "game", std::string("--skip-intro=battle --level 6 --seed 1 --frame-time ") + c.frameTime +
                               " --frames " + frames + " --audio-capture \"" + (dir / "sound.wav").string() + "\"");
    ASSERT_EQ(game.code, 0) << game.log;
    ASSERT_TRUE(game.state.is_object()) << game.log;
    // The sound was really mixed: clips chose and pitches varied meanwhile.
    EXPECT_GT(fs::file_size(dir / "sound.wav"), 44u + static_cast<std::uintmax_t>(c.frames) * 100u);
    const Output sim = BattleSim(
        "\"" + kLevel6.string() + "\" --seed 1 --frame-time " + c.frameTime + " --frames " + frames, dir / "sim");
    ASSERT_EQ(sim.code, 0) << sim.err;
    ExpectSameBattle(game.state, nlohmann::json::parse(sim.out), c.name);
}

// One finished battle of the bot on level 6, made once for the replay tests.
class ReplayExecutableTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_Dir = new rs::test::TempDir();
        const fs::path dir = fs::path(s_Dir->Path()) / "played";
        s_Played = new rs::test::GameRun(Game(dir, std::string(BATTLE) + " --bot --frames 2000"));
        s_Replay = dir / "data" / "replays" / "level_06.json";
    }
    static void TearDownTestSuite()
    {
        delete s_Played;
        delete s_Dir;
    }

    static fs::path Scratch(const std::string& name) { return fs::path(s_Dir->Path()) / name; }

    static rs::test::TempDir* s_Dir;
    static rs::test::GameRun* s_Played;
    static fs::path s_Replay;
};

rs::test::TempDir* ReplayExecutableTest::s_Dir = nullptr;
rs::test::GameRun* ReplayExecutableTest::s_Played = nullptr;
fs::path ReplayExecutableTest::s_Replay;

TEST_F(ReplayExecutableTest, TheFinishedBattleLeavesItsReplayInTheDataFolder)
{
    ASSERT_EQ(s_Played->code, 0) << s_Played->log;
    const std::string result = s_Played->state["result"];
    EXPECT_TRUE(result == "victory" || result == "defeat") << "the battle ended: " << result;
    ASSERT_TRUE(fs::exists(s_Replay)) << s_Played->log;
    const nlohmann::json replay = nlohmann::json::parse(rs::test::ReadFile(s_Replay));
    EXPECT_EQ(replay["kind"], "BattleReplay");
    EXPECT_EQ(replay["level"], 6);
    EXPECT_EQ(replay["seed"], 1);
    EXPECT_EQ(replay["result"], result);
    EXPECT_EQ(replay["levelTime"], s_Played->state["levelTime"]);
    EXPECT_FALSE(replay["orders"].empty());
    for (const auto& order : replay["orders"]) {
        EXPECT_EQ(order["by"], "bot");
    }
    // A finished battle leaves no battle to continue.
    EXPECT_FALSE(fs::exists(s_Replay.parent_path().parent_path() / "battle_in_progress.json"));
}

TEST_F(ReplayExecutableTest, BattleSimPlaysItToTheRecordedFinalStateBitForBit)
{
    ASSERT_TRUE(fs::exists(s_Replay)) << s_Played->log;
    const Output sim = BattleSim("--replay \"" + s_Replay.string() + "\"", Scratch("sim"));
    ASSERT_EQ(sim.code, 0) << sim.err;
    EXPECT_EQ(sim.err, "");
    ExpectSameBattle(s_Played->state, nlohmann::json::parse(sim.out), "battle-sim --replay");
}

TEST_F(ReplayExecutableTest, TheGamePlaysItBackInTheBattleSceneAtTheChosenPace)
{
    ASSERT_TRUE(fs::exists(s_Replay)) << s_Played->log;
    // x4 from the start: the third pace button of the row at the bottom
    // (its centre at 808, 663 in the 1280 x 720 reference; an eighth here).
    const fs::path dir = Scratch("game");
    fs::create_directories(dir);
    std::ofstream(dir / "pace.txt") << "3 press 101 83\n4 release 101 83\n";
    const rs::test::GameRun run = Game(dir, "--frame-time 0.04 --frames 560 --replay \"" + s_Replay.string() +
                                                "\" --script \"" + (dir / "pace.txt").string() + "\"");
    ASSERT_EQ(run.code, 0) << run.log;
    ExpectSameBattle(s_Played->state, run.state, "roadsiege --replay");
    const bool won = s_Played->state["result"] == "victory";
    EXPECT_EQ(run.state["app"]["endScreen"]["victoryShown"], won) << run.state["app"].dump();
    EXPECT_EQ(run.state["app"]["endScreen"]["defeatShown"], !won) << run.state["app"].dump();
    // A replay records nothing of its own: no replay, and no progress (it
    // was won or lost before; watching it again wins nothing).
    EXPECT_FALSE(fs::exists(dir / "data" / "replays"));
    EXPECT_EQ(run.state["app"]["map"]["starTotal"], 0) << "a replay gave stars";
    for (const auto& marker : run.state["app"]["map"]["markers"]) {
        EXPECT_FALSE(marker["beaten"].get<bool>()) << "a replay beat level " << marker["level"];
    }
    // Nor does it start, win or lose a level in the level analytics.
    const std::string analytics = rs::test::ReadFile(dir / "data" / "analytics.jsonl");
    EXPECT_NE(analytics.find("Initialize"), std::string::npos) << "no analytics written";
    for (const char* event : {"LevelStart", "LevelComplete", "LevelFail"}) {
        EXPECT_EQ(analytics.find(event), std::string::npos) << event << " sent for a replay:\n" << analytics;
    }
}

TEST_F(ReplayExecutableTest, ItsControlsShowWhileItPlays)
{
    ASSERT_TRUE(fs::exists(s_Replay)) << s_Played->log;
    const rs::test::GameRun run =
        Game(Scratch("controls"), "--frame-time 0.04 --frames 50 --replay \"" + s_Replay.string() + "\"");
    ASSERT_EQ(run.code, 0) << run.log;
    const nlohmann::json& replay = run.state["app"]["replay"];
    EXPECT_EQ(replay["playing"], true);
    EXPECT_EQ(replay["pace"], 1);
    // At x1 one recorded step of 0.04 s per frame of 0.04 s.
    EXPECT_NEAR(replay["step"].get<double>(), 50.0, 1.0);
    EXPECT_EQ(run.state["app"]["gameState"], "GameProgress");
}

// A replay left with the pause menu's Home waits on the level map, whose
// Play goes on with it: its controls' row must not lie over the map and take
// the press meant for Play (the x1 button sits just below it).
TEST_F(ReplayExecutableTest, LeftForTheMapItsControlsHideAndThePlayButtonGoesOnWithIt)
{
    ASSERT_TRUE(fs::exists(s_Replay)) << s_Played->log;
    // Escape opens the pause menu; its Home at (640, 398) and the map's Play
    // at (640, 642) in the reference, an eighth here.
    const std::string leave = "30 key Escape\n50 press 80 50\n51 release 80 50\n";
    struct Case {
        const char* name;
        const char* more;
        int frames;
    };
    const Case cases[] = {{"on the map", "", 80}, {"back from the map", "90 press 80 80\n91 release 80 80\n", 140}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = Scratch(std::string("left ") + c.name);
        fs::create_directories(dir);
        std::ofstream(dir / "left.txt") << leave << c.more;
        const rs::test::GameRun run =
            Game(dir, "--frame-time 0.04 --frames " + std::to_string(c.frames) + " --replay \"" + s_Replay.string() +
                          "\" --script \"" + (dir / "left.txt").string() + "\"");
        ASSERT_EQ(run.code, 0) << run.log;
        const nlohmann::json& app = run.state["app"];
        bool controls = false;
        for (const auto& button : app["buttons"]) {
            controls = controls || button["name"] == "x1";
        }
        EXPECT_EQ(app["replay"]["playing"], true) << app.dump();
        if (c.more[0] == '\0') {
            EXPECT_EQ(app["map"]["shown"], true) << app.dump();
            EXPECT_FALSE(controls) << app["buttons"].dump();
        } else {
            EXPECT_EQ(app["screen"], "InGame") << app.dump();
            EXPECT_TRUE(controls) << app["buttons"].dump();
            // About 30 steps before Home and 50 after Play, at x1.
            EXPECT_GT(app["replay"]["step"].get<int>(), 60) << app.dump();
        }
    }
}

// In one program: the level won, then its replay from the end screen, which
// ends in the very state the battle ended in (unit ids included).
TEST(EndScreenReplayExecutableTest, TheReplayButtonPlaysTheBattleJustFinishedToTheSameEnd)
{
    rs::test::TempDir temp;
    const fs::path root = temp.Path();
    const std::string level0 = "--skip-intro=battle --level 0 --seed 1 --frame-time 0.04 --bot";
    const rs::test::GameRun won = Game(root / "won", level0 + " --frames 640");
    ASSERT_EQ(won.code, 0) << won.log;
    ASSERT_EQ(won.state["result"], "victory");
    // The round Replay button left of Home (586, 660 in the reference).
    std::ofstream(root / "replay.txt") << "650 press 73 82\n651 release 73 82\n";
    const rs::test::GameRun again =
        Game(root / "again", level0 + " --frames 1400 --script \"" + (root / "replay.txt").string() + "\"");
    ASSERT_EQ(again.code, 0) << again.log;
    EXPECT_NE(again.log.find("Replay of level 0 (Level_00)"), std::string::npos) << again.log;
    ExpectSameBattle(won.state, again.state, "replayed from the end screen");
    EXPECT_EQ(again.state["app"]["endScreen"]["victoryShown"], true);
}

// A record watched from a file leaves no replay in the data folder; the end
// screen's Replay plays that record again, not whatever the folder holds.
TEST_F(ReplayExecutableTest, TheEndScreensReplayAfterAWatchedFilePlaysThatFileAgain)
{
    ASSERT_TRUE(fs::exists(s_Replay)) << s_Played->log;
    // x4 (101, 83) plays the record out in about 150 frames; the Replay
    // button (586, 660 in the reference) then stands on the end screen.
    const fs::path dir = Scratch("again");
    fs::create_directories(dir);
    std::ofstream(dir / "again.txt") << "3 press 101 83\n4 release 101 83\n250 press 73 82\n251 release 73 82\n";
    const rs::test::GameRun run = Game(dir, "--frame-time 0.04 --frames 280 --replay \"" + s_Replay.string() +
                                                "\" --script \"" + (dir / "again.txt").string() + "\"");
    ASSERT_EQ(run.code, 0) << run.log;
    EXPECT_EQ(run.log.find("No replay"), std::string::npos) << run.log;
    const std::string begun = "Replay of level 6";
    const std::size_t first = run.log.find(begun);
    ASSERT_NE(first, std::string::npos) << run.log;
    EXPECT_NE(run.log.find(begun, first + 1), std::string::npos) << "not played again:\n" << run.log;
    // Begun again at x1 from its first step.
    const nlohmann::json& replay = run.state["app"]["replay"];
    EXPECT_EQ(replay["playing"], true) << run.state["app"].dump();
    EXPECT_EQ(replay["pace"], 1);
    EXPECT_NEAR(replay["step"].get<double>(), 29.0, 2.0);
}

struct DamageCase {
    const char* name;
    // Edits the replay's text.
    std::string (*damage)(const std::string&);
    const char* message;
};

std::string Truncated(const std::string& text)
{
    return text.substr(0, text.size() / 2);
}

std::string Edited(const std::string& text, const std::string& key, const nlohmann::json& value)
{
    nlohmann::json data = nlohmann::json::parse(text);
    data[key] = value;
    return data.dump();
}

const DamageCase DAMAGE_CASES[] = {
    {"Truncated", Truncated, "the JSON is broken"},
    {"AnotherLevel", [](const std::string& t) { return Edited(t, "level", 5); }, "but that level is now"},
    {"ChangedLevelFile", [](const std::string& t) { return Edited(t, "levelDigest", "0123456789abcdef"); },
     "has changed since the replay was recorded"},
    {"NoSteps", [](const std::string& t) { return Edited(t, "steps", "many"); }, "\"steps\" is not a list"},
    {"OrderAfterTheEnd",
     [](const std::string& t) {
         nlohmann::json data = nlohmann::json::parse(t);
         data["orders"].push_back({{"step", 99999999}, {"levelTime", 1.0}, {"by", "player"}, {"from", 1}, {"to", 2}});
         return data.dump();
     },
     "after the last step"},
};

class DamagedReplayExecutableTest : public ReplayExecutableTest, public ::testing::WithParamInterface<DamageCase> {};

INSTANTIATE_TEST_SUITE_P(Damages, DamagedReplayExecutableTest, ::testing::ValuesIn(DAMAGE_CASES),
                         [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

// The player's files in a data folder, by name. The analytics journal is left
// out: every start of the game adds its start-up lines there.
std::map<std::string, std::string> Contents(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    if (fs::exists(folder)) {
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file() && entry.path().filename() != "analytics.jsonl") {
                files[fs::relative(entry.path(), folder).string()] = rs::test::ReadFile(entry.path());
            }
        }
    }
    return files;
}

TEST_P(DamagedReplayExecutableTest, IsRefusedWithItsReasonAndChangesNothing)
{
    ASSERT_TRUE(fs::exists(s_Replay)) << s_Played->log;
    const DamageCase& c = GetParam();
    const fs::path dir = Scratch(std::string("damaged_") + c.name);
    fs::create_directories(dir / "data");
    const fs::path file = dir / "replay.json";
    std::ofstream(file) << c.damage(rs::test::ReadFile(s_Replay));
    // The data folder of a player who has run the game before.
    ASSERT_EQ(Game(dir, "--frames 2").code, 0);
    const auto before = Contents(dir / "data");

    const Output sim = BattleSim("--replay \"" + file.string() + "\"", dir / "sim");
    EXPECT_EQ(sim.code, 2);
    EXPECT_EQ(sim.out, "");
    EXPECT_NE(sim.err.find("battle-sim: bad replay: " + file.string()), std::string::npos) << sim.err;
    EXPECT_NE(sim.err.find(c.message), std::string::npos) << sim.err;

    const rs::test::GameRun game = Game(dir, "--frames 5 --replay \"" + file.string() + "\"");
    EXPECT_EQ(game.code, 1) << game.log;
    EXPECT_NE(game.log.find(c.message), std::string::npos) << game.log;
    EXPECT_EQ(Contents(dir / "data"), before);
}

// Runs the game until its record in progress holds at least `steps` late
// steps, then kills it without warning; returns the steps the record holds.
long KillAfter(const fs::path& dir, long steps)
{
    fs::create_directories(dir / "data");
    const fs::path record = dir / "data" / "battle_in_progress.json";
    const std::string data = (dir / "data").string();
    const pid_t pid = fork();
    if (pid == 0) {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        const std::string bin = (kBin / "roadsiege").string();
        const std::string log = (dir / "killed.txt").string();
        std::freopen(log.c_str(), "w", stdout);
        std::freopen(log.c_str(), "a", stderr);
        ::execl(bin.c_str(), bin.c_str(), "--headless", "--size", SIZE, "--skip-intro=battle", "--level", "6", "--seed",
                "1", "--frame-time", "0.04", "--bot", "--frames", "100000", "--data-dir", data.c_str(),
                static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    long held = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        const std::string text = rs::test::ReadFile(record);
        if (!text.empty()) {
            held = 0;
            const nlohmann::json data = nlohmann::json::parse(text);
            for (const auto& run : data["steps"]) {
                held += run[2].get<long>();
            }
            if (held >= steps) {
                break;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << rs::test::ReadFile(dir / "killed.txt");
    EXPECT_GE(held, steps) << rs::test::ReadFile(dir / "killed.txt");
    return held;
}

TEST(ResumeExecutableTest, AKilledBattleContinuesAsIfItHadNeverStopped)
{
    rs::test::TempDir temp;
    const fs::path root = temp.Path();
    constexpr long STEPS = 420;
    const rs::test::GameRun whole = Game(root / "whole", std::string(BATTLE) + " --bot --frames 420");
    ASSERT_EQ(whole.code, 0) << whole.log;
    // Random moments, the same on every run: the test must not flicker.
    std::mt19937 moments(20251225);
    for (int i = 0; i < 3; ++i) {
        const long at = std::uniform_int_distribution<long>(30, 300)(moments);
        const fs::path dir = root / ("kill" + std::to_string(i));
        const long held = KillAfter(dir, at);
        ASSERT_GE(held, at) << "killed at step " << at;
        ASSERT_LT(held, STEPS);
        const rs::test::GameRun resumed =
            rs::test::RunGame(dir, std::string("--size ") + SIZE + " " + BATTLE + " --bot --resume --frames " +
                                       std::to_string(STEPS - held));
        ASSERT_EQ(resumed.code, 0) << resumed.log;
        EXPECT_NE(resumed.log.find("continued"), std::string::npos) << resumed.log;
        ExpectSameBattle(whole.state, resumed.state, "killed after " + std::to_string(held) + " steps");
    }
}

// Paused in the very frame the bot gives an order (its look comes before the
// frame's step, which the pause then holds back), the battle is left with that
// order after its last step; it must still be continued, and go on as if it
// had never stopped.
TEST(ResumeExecutableTest, ABattlePausedInTheFrameOfAnOrderContinuesWithIt)
{
    rs::test::TempDir temp;
    const fs::path root = temp.Path();
    // With seed 1 at these frames the bot's second order comes in frame 31,
    // before step 30.
    const std::string level0 = "--skip-intro=battle --level 0 --seed 1 --frame-time 0.04 --bot";
    const rs::test::GameRun whole = Game(root / "whole", level0 + " --frames 70");
    ASSERT_EQ(whole.code, 0) << whole.log;
    const fs::path dir = root / "paused";
    fs::create_directories(dir);
    std::ofstream(dir / "pause.txt") << "31 key Space\n";
    const rs::test::GameRun paused =
        Game(dir, level0 + " --frames 40 --script \"" + (dir / "pause.txt").string() + "\"");
    ASSERT_EQ(paused.code, 0) << paused.log;
    const nlohmann::json left = nlohmann::json::parse(rs::test::ReadFile(dir / "data" / "battle_in_progress.json"));
    ASSERT_EQ(left["steps"].size(), 1u);
    const long steps = left["steps"][0][2].get<long>();
    ASSERT_EQ(left["orders"].back()["step"].get<long>(), steps) << "no order after the last step: " << left.dump();
    const rs::test::GameRun resumed = Game(dir, level0 + " --resume --frames " + std::to_string(70 - steps));
    ASSERT_EQ(resumed.code, 0) << resumed.log;
    EXPECT_EQ(resumed.log.find("cannot be continued"), std::string::npos) << resumed.log;
    EXPECT_NE(resumed.log.find("continued"), std::string::npos) << resumed.log;
    ExpectSameBattle(whole.state, resumed.state, "paused and left with an order after its last step");
}

TEST(ResumeExecutableTest, TheLeftBattleIsOfferedAndContinueResumesIt)
{
    rs::test::TempDir temp;
    const fs::path dir = temp.Path();
    const long held = KillAfter(dir, 100);
    // No --resume: the offer waits; Return presses its Continue.
    std::ofstream(dir / "keys.txt") << "5 key Return\n";
    const rs::test::GameRun asked = rs::test::RunGame(dir, std::string("--size ") + SIZE + " --skip-intro --frames 4");
    ASSERT_EQ(asked.code, 0) << asked.log;
    EXPECT_EQ(asked.state["app"]["resumeOffer"]["offering"], true) << asked.state["app"].dump();
    EXPECT_NE(asked.state["app"]["resumeOffer"]["message"].get<std::string>().find("level 7"), std::string::npos);
    const rs::test::GameRun continued =
        rs::test::RunGame(dir, std::string("--size ") + SIZE + " --skip-intro --frames 8 --script \"" +
                                   (dir / "keys.txt").string() + "\"");
    ASSERT_EQ(continued.code, 0) << continued.log;
    EXPECT_EQ(continued.state["app"]["resumeOffer"]["shown"], false);
    EXPECT_EQ(continued.state["app"]["level"], 6);
    EXPECT_EQ(continued.state["app"]["gameState"], "GameProgress");
    EXPECT_GT(continued.state["levelTime"].get<double>(), 0.04 * 1.05 * static_cast<double>(held));
}

TEST(ResumeExecutableTest, ABattleGivenUpForTheMapIsNotOfferedAgain)
{
    rs::test::TempDir temp;
    const fs::path dir = temp.Path();
    // The pause menu, then Home (its third button) by keys.
    std::ofstream(dir / "home.txt") << "60 key Escape\n70 key Down\n75 key Down\n80 key Return\n";
    const rs::test::GameRun left =
        rs::test::RunGame(dir, std::string("--size ") + SIZE + " " + BATTLE + " --frames 90 --script \"" +
                                   (dir / "home.txt").string() + "\"");
    ASSERT_EQ(left.code, 0) << left.log;
    ASSERT_EQ(left.state["app"]["screen"], "Disabled") << left.state["app"].dump();
    ASSERT_TRUE(left.state["app"]["map"]["shown"].get<bool>()) << "Home went back to the map";
    EXPECT_FALSE(fs::exists(dir / "data" / "battle_in_progress.json"));
    const rs::test::GameRun next = rs::test::RunGame(dir, std::string("--size ") + SIZE + " --skip-intro --frames 3");
    ASSERT_EQ(next.code, 0) << next.log;
    EXPECT_EQ(next.state["app"]["resumeOffer"]["shown"], false) << next.state["app"].dump();
}

// Home leaves the battle loaded and the map's Play goes on with it: the
// battle taken up again is still recorded, for its replay at the end and for
// continuing it after the program is ended.
TEST(ResumeExecutableTest, ABattleTakenUpAgainFromTheMapIsRecordedToItsEnd)
{
    rs::test::TempDir temp;
    const fs::path root = temp.Path();
    // Home from the pause menu by keys, then Return presses the map's Play.
    const std::string keys = "40 key Escape\n50 key Down\n55 key Down\n60 key Return\n100 key Return\n";
    const std::string level0 = "--skip-intro=battle --level 0 --seed 1 --frame-time 0.04 --bot";
    const fs::path stopped = root / "stopped";
    fs::create_directories(stopped);
    std::ofstream(stopped / "keys.txt") << keys;
    const rs::test::GameRun left =
        Game(stopped, level0 + " --frames 200 --script \"" + (stopped / "keys.txt").string() + "\"");
    ASSERT_EQ(left.code, 0) << left.log;
    ASSERT_EQ(left.state["app"]["screen"], "InGame") << left.state["app"].dump();
    EXPECT_TRUE(fs::exists(stopped / "data" / "battle_in_progress.json")) << "the battle went on unrecorded";

    const fs::path played = root / "played";
    fs::create_directories(played);
    std::ofstream(played / "keys.txt") << keys;
    const rs::test::GameRun won =
        Game(played, level0 + " --frames 800 --script \"" + (played / "keys.txt").string() + "\"");
    ASSERT_EQ(won.code, 0) << won.log;
    ASSERT_EQ(won.state["result"], "victory") << won.log;
    const fs::path replay = played / "data" / "replays" / "level_00.json";
    ASSERT_TRUE(fs::exists(replay)) << won.log;
    const Output sim = BattleSim("--replay \"" + replay.string() + "\"", played / "sim");
    ASSERT_EQ(sim.code, 0) << sim.err;
    ExpectSameBattle(won.state, nlohmann::json::parse(sim.out), "the replay of a battle taken up again");
}

TEST(ResumeExecutableTest, AnUnusableRecordIsSetAsideWithAMessage)
{
    rs::test::TempDir temp;
    const fs::path dir = temp.Path();
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "battle_in_progress.json") << "{\"kind\":\"BattleReplay\",\"version\":1,\"lev";
    const rs::test::GameRun run = rs::test::RunGame(dir, std::string("--size ") + SIZE + " --skip-intro --frames 3");
    ASSERT_EQ(run.code, 0) << run.log;
    EXPECT_NE(run.log.find("cannot be continued"), std::string::npos) << run.log;
    EXPECT_FALSE(fs::exists(dir / "data" / "battle_in_progress.json"));
    EXPECT_TRUE(fs::exists(dir / "data" / "battle_in_progress.json.unusable"));
    EXPECT_EQ(run.state["app"]["resumeOffer"]["shown"], true);
    EXPECT_EQ(run.state["app"]["resumeOffer"]["offering"], false);
}

} // namespace
