// End-to-end tests of battle-sim: the executable is run as a process on level
// files and orders files, and its exit code, stderr and JSON are checked.
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Drives battle-sim from the outside. RunSim builds a shell command, sends both output streams to
// files in a temporary folder and returns the exit code, the two texts and, on success, the parsed
// JSON, which the tests search with FindTown and Lines. Plain tests cover output shape, orders,
// bad input, repeatability and bot grades. BotWins repeats one check over cases built from the
// shipped level list, so adding a level there adds tests without touching this code.
const fs::path kBin = RS_BIN_DIR;
const fs::path kFixtures = fs::path(RS_FIXTURES_DIR) / "tools";
const fs::path kResources = fs::path(RS_SOURCE_DIR) / "assets" / "Resources";

// Outcome of one run. The state stays null unless the exit code is 0, so tests assert the exit
// code before they read it. An exit code of -1 means that no normal exit status was obtained.
struct SimResult {
    int exitCode = -1;
    std::string out;
    std::string err;
    nlohmann::json state;
};

// Binary mode keeps the bytes as written, which matters where two outputs are compared for
// equality. A file that can't be opened reads as an empty string.
std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Single quotes stop the shell from splitting or expanding an argument, so " 5" with its leading
// blank and the empty list's neighbours arrive unchanged. The argument itself must not contain a
// single quote, since that would end the quoting early.
std::string Quote(const std::string& arg)
{
    return "'" + arg + "'";
}

SimResult RunSim(const std::vector<std::string>& args)
{
    // The folder must outlive the command and both ReadAll calls below, because the redirected
    // output lives in it. Each run has its own, so one run never reads what another wrote.
    rs::test::TempDir dir;
    const fs::path out = fs::path(dir.Path()) / "out.json";
    const fs::path err = fs::path(dir.Path()) / "err.txt";
    std::string command = Quote((kBin / "battle-sim").string());
    for (const auto& arg : args) {
        command += " " + Quote(arg);
    }
    command += " >" + Quote(out.string()) + " 2>" + Quote(err.string());
    const int status = std::system(command.c_str());
    SimResult result;
    // std::system returns a wait status, not an exit code: exit code 2 has to be unpacked with
    // WEXITSTATUS before it can be compared with 2.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadAll(out);
    result.err = ReadAll(err);
    if (result.exitCode == 0) {
        // With exceptions turned off, malformed output gives a discarded value instead of a throw.
        // Its is_object() is false, so a test can fail with the raw text in its message.
        result.state = nlohmann::json::parse(result.out, nullptr, false);
    }
    return result;
}

// Searches the list in order and returns a pointer into the given state, or null when no entry has
// the id. The pointer is valid only as long as that state, so the run's result has to be kept in a
// variable while it is used. Dungeons are found here too, since they share the towns list.
const nlohmann::json* FindTown(const nlohmann::json& state, int id)
{
    for (const auto& town : state.at("towns")) {
        if (town.at("id") == id) {
            return &town;
        }
    }
    return nullptr;
}

// Splits text into its non-empty lines, so a trailing newline or a blank line doesn't change the
// count: "a\n\nb\n" gives two lines.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            lines.push_back(line);
        }
    }
    return lines;
}

TEST(BattleSim, PrintsTheStateOfEveryTownAndUnitAsOneJsonObject)
{
    const auto run = RunSim(
        {(kResources / "Saves" / "Level_19.json").string(), "--resources", kResources.string(), "--seconds", "4"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto& state = run.state;
    ASSERT_TRUE(state.is_object()) << run.out;
    EXPECT_EQ(state.at("result"), "running");
    EXPECT_GE(state.at("levelTime").get<float>(), 4.0f);
    // Every town-like entity, with its kind from the list it sits in.
    std::map<std::string, int> kinds;
    for (const auto& town : state.at("towns")) {
        for (const char* key : {"id", "kind", "owner", "soldiers", "level", "state"}) {
            EXPECT_TRUE(town.contains(key)) << key;
        }
        ++kinds[town.at("kind").get<std::string>()];
    }
    // Comparing the whole map checks the 15 entries by kind and also fails if a kind appears that
    // isn't listed here.
    EXPECT_EQ(kinds, (std::map<std::string, int>{{"Town", 12}, {"Dungeon", 1}, {"Bridge", 1}, {"NarrowPassage", 1}}));
    EXPECT_EQ(FindTown(state, 30)->at("owner"), "Beast");
    ASSERT_TRUE(state.at("units").is_array());
    for (const auto& unit : state.at("units")) {
        for (const char* key : {"id", "owner", "soldiers", "source", "destination", "x", "y"}) {
            EXPECT_TRUE(unit.contains(key)) << key;
        }
    }
    for (const char* key :
         {"soldiersGenerated", "soldiersKilled", "townsCaptured", "levelFinishTime", "starsAchieved"}) {
        EXPECT_TRUE(state.at("stats").contains(key)) << key;
    }
}

TEST(BattleSim, AppliesOrdersThatPassThePlayerChecksAndReportsTheOthers)
{
    const auto run =
        RunSim({(kFixtures / "three_towns.json").string(), "--resources", kResources.string(), "--map-size", "5,3",
                "--orders", (kFixtures / "orders_mixed.txt").string(), "--seconds", "1.2"});
    // Rejected orders are reported but don't fail the run, so exit code 0 is expected together
    // with three lines on stderr.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The messages are checked by position, so they must come in the order of the lines in the
    // orders file: 2, 3 and then 4.
    const auto rejected = Lines(run.err);
    ASSERT_EQ(rejected.size(), 3u) << run.err;
    EXPECT_NE(rejected[0].find("orders_mixed.txt:2: order 2 -> 1 rejected: town 2 is not the player's"),
              std::string::npos)
        << rejected[0];
    EXPECT_NE(rejected[1].find(":3: order 1 -> 3 rejected: town 3 is not linked to town 1"), std::string::npos)
        << rejected[1];
    EXPECT_NE(rejected[2].find(":4: order 1 -> 99 rejected: there is no town 99"), std::string::npos) << rejected[2];

    // The order at 1 s sent the whole garrison towards town 2, and the town
    // keeps sending what it grows after that.
    const auto& units = run.state.at("units");
    ASSERT_GE(units.size(), 1u) << run.out;
    int marching = 0;
    for (const auto& unit : units) {
        EXPECT_EQ(unit.at("owner"), "Nyan");
        EXPECT_EQ(unit.at("source"), 1);
        EXPECT_EQ(unit.at("destination"), 2);
        marching += unit.at("soldiers").get<int>();
    }
    EXPECT_GE(marching, 10);
    // Soldiers are conserved: those in town 1 plus those marching equal the 10 at the start plus
    // those generated. With 2 generated and 11 marching, for example, town 1 must hold 1. The sum
    // works only while no unit has arrived, which the short run of 1.2 s ensures. The default of 0
    // covers a faction without an entry in the statistics.
    EXPECT_EQ(FindTown(run.state, 1)->at("soldiers").get<int>() + marching,
              10 + run.state.at("stats").at("soldiersGenerated").value("Nyan", 0));
    EXPECT_EQ(FindTown(run.state, 2)->at("owner"), "Neutral");
}

TEST(BattleSim, AnOrderThatTakesTheLastTownEndsInVictory)
{
    rs::test::TempDir dir;
    const fs::path orders = fs::path(dir.Path()) / "orders.txt";
    // The stream is a temporary, so it is flushed and closed at the end of this statement. A named
    // stream still open at RunSim could leave the program reading an incomplete file.
    std::ofstream(orders) << "0 1 2\n";
    const auto run = RunSim({(kFixtures / "two_towns.json").string(), "--resources", kResources.string(), "--orders",
                             orders.string(), "--seconds", "60"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.state.at("result"), "victory");
    // A time below the 60 s limit shows that the battle stopped at the win and didn't run on until
    // the limit.
    EXPECT_LT(run.state.at("levelTime").get<float>(), 60.0f);
    EXPECT_EQ(FindTown(run.state, 2)->at("owner"), "Nyan");
    EXPECT_GT(run.state.at("stats").at("levelFinishTime").get<float>(), 0.0f);
}

TEST(BattleSim, BadInputsExitWithTwoAndOneClearMessage)
{
    rs::test::TempDir dir;
    const fs::path notJson = fs::path(dir.Path()) / "not_json.json";
    std::ofstream(notJson) << "{\"towns\": [";
    const fs::path notALevel = fs::path(dir.Path()) / "not_a_level.json";
    std::ofstream(notALevel) << "{\"name\": 3}";
    const fs::path wrongType = fs::path(dir.Path()) / "wrong_type.json";
    std::ofstream(wrongType) << "{\"towns\": [{\"id\": \"one\"}]}";
    // A copy of the shipped resources with one broken configuration asset.
    const fs::path brokenRoot = fs::path(dir.Path()) / "Resources";
    fs::copy(kResources, brokenRoot, fs::copy_options::recursive);
    // The full copy has to come first, and it already contains a UnitConfig.json. Without
    // overwrite_existing, copy_file would report an error for the existing target instead of
    // replacing it.
    fs::copy_file(kFixtures / "BrokenUnitConfig.json", brokenRoot / "Configs" / "Unit" / "UnitConfig.json",
                  fs::copy_options::overwrite_existing);
    const std::string level = (kFixtures / "two_towns.json").string();
    const std::string res = kResources.string();

    // One command line and a piece of text its message must contain. The fragment names the flag,
    // line or field at fault, so an unrelated failure that also exits with 2 doesn't pass.
    struct Case {
        std::vector<std::string> args;
        std::string fragment;
    };
    const std::vector<Case> cases = {
        {{(fs::path(dir.Path()) / "missing.json").string(), "--resources", res}, "bad level: "},
        {{notJson.string(), "--resources", res}, "bad level: "},
        {{notALevel.string(), "--resources", res}, "neither a level asset"},
        {{wrongType.string(), "--resources", res}, "bad level: "},
        {{(kFixtures / "unknown_town_level.json").string(), "--resources", res}, "bad level: "},
        {{(fs::path(RS_FIXTURES_DIR) / "levels" / "narrow_passage_one_town.json").string(), "--resources", res},
         "bad level: "},
        {{level, "--resources", res, "--orders", (kFixtures / "orders_bad.txt").string()}, "orders_bad.txt:2: "},
        {{level, "--resources", res, "--orders", (fs::path(dir.Path()) / "none.txt").string()}, "bad orders: "},
        // A folder opens as a stream and reads as nothing: it must not run as empty orders.
        {{level, "--resources", res, "--orders", dir.Path()}, "is a folder"},
        {{dir.Path(), "--resources", res}, "is a folder"},
        {{level, "--resources", (fs::path(dir.Path()) / "nowhere").string()}, "bad resources: "},
        {{level, "--resources", brokenRoot.string()}, "field \"speed\""},
        {{level, "--frames"}, "--frames needs a value"},
        {{level, "--speed", "0"}, "--speed"},
        // Plain decimal numbers in their documented ranges only.
        {{level, "--seconds", "0x10"}, "--seconds: \"0x10\" is not a number"},
        {{level, "--seconds", " 5"}, "is not a number"},
        {{level, "--seconds", "100000"}, "--seconds must be from 0 to 86400"},
        {{level, "--frame-time", "0.000001"}, "--frame-time must be from 0.0001"},
        {{level, "--frames", "1000000000"}, "--frames must be from 0 to 100000000"},
        {{level, "--bot=yes"}, "--bot: \"yes\" is not a bot (novice, intermediate or full)"},
        {{level, "--bot="}, "--bot: \"\" is not a bot"},
        {{level, "--seconds", "1", "--frames", "2"}, "not both"},
        {{level, "--wat"}, "unknown flag --wat"},
        {{}, "no LEVEL"},
    };
    for (const auto& c : cases) {
        const auto run = RunSim(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.fragment << "\n" << run.err;
        EXPECT_TRUE(run.out.empty()) << c.fragment;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // "starts with" test: the prefix has to open the message, not merely occur in it.
        EXPECT_EQ(run.err.rfind("battle-sim: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.fragment), std::string::npos) << c.fragment << "\n" << run.err;
        // One message: the usage line is the only thing that may follow it.
        const auto lines = Lines(run.err);
        // The limit is 2 lines if the second begins with "usage:" and 1 otherwise. A message
        // followed by a second error therefore has 2 lines against a limit of 1 and fails. The
        // size test comes first so that lines[1] is read only when it exists.
        EXPECT_LE(lines.size(), lines.size() > 1 && lines[1].rfind("usage:", 0) == 0 ? 2u : 1u) << run.err;
    }
}

TEST(BattleSim, ALevelAssetOutsideTheLevelListLoadsDirectly)
{
    rs::test::TempDir dir;
    const fs::path copy = fs::path(dir.Path()) / "Elsewhere.json";
    fs::copy_file(kResources / "Saves" / "Level_00.json", copy);
    // The copy has a new name and lies outside the resource root, so it can be found only through
    // the path given, while the configuration still comes from the root.
    const auto run = RunSim({copy.string(), "--resources", kResources.string(), "--seconds", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.state.at("towns").size(), 3u);
    EXPECT_EQ(FindTown(run.state, 1)->at("owner"), "Nyan");
}

TEST(BattleSim, TheSameSeedPlaysTheSameBattle)
{
    const std::vector<std::string> args = {(kResources / "Saves" / "Level_06.json").string(),
                                           "--resources",
                                           kResources.string(),
                                           "--bot",
                                           "--seed",
                                           "7",
                                           "--seconds",
                                           "40"};
    const auto first = RunSim(args);
    const auto second = RunSim(args);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // The raw text is compared, not the parsed JSON, so number formatting and the order of entries
    // have to repeat as well as the values.
    EXPECT_EQ(first.out, second.out);
}

// Found by the level fuzzer: once a computer faction has taken a dungeon, the
// bot weighing an attack on it asked for the faction's town record of the
// dungeon's level (there is none; a dungeon does not grow) and every decision
// failed from then on.
TEST(BattleSim, TheBotWeighsADungeonTakenByTheComputer)
{
    const auto run = RunSim({(kFixtures / "computer_takes_dungeon.json").string(), "--resources", kResources.string(),
                             "--bot", "--seed", "1", "--seconds", "30"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Exit code 0 says only that the run finished. Stderr is searched too, so that an error
    // reported along the way fails the test.
    EXPECT_EQ(run.err.find("error"), std::string::npos) << run.err;
    const nlohmann::json* dungeon = FindTown(run.state, 10);
    ASSERT_NE(dungeon, nullptr);
    EXPECT_EQ(dungeon->at("owner"), "Zombies");
}

// One battle of a graded bot on a listed level with one seed.
struct BotCase {
    std::string level; // resource path, e.g. "Saves/Level_03"
    std::string bot;
    int seed = 0;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BotCase.
// Without it, a failing case would be shown as a dump of bytes.
void PrintTo(const BotCase& c, std::ostream* os)
{
    *os << c.level << " " << c.bot << " seed " << c.seed;
}

// Called while GoogleTest builds its list of tests, before the first one runs. A missing or
// malformed list makes the parse throw at that point, outside any test.
std::vector<std::string> ListedLevels()
{
    const auto list = nlohmann::json::parse(ReadAll(kResources / "Configs" / "Levels" / "LevelsConfig.json"));
    return list.at("mapSaves").get<std::vector<std::string>>();
}

// The full bot on every listed level (whatever the list holds) with a few
// seeds; the 20-seed sweep is the balance report's job.
std::vector<BotCase> FullBotCases()
{
    std::vector<BotCase> cases;
    for (const auto& level : ListedLevels()) {
        for (int seed = 1; seed <= 3; ++seed) {
            cases.push_back({level, "full", seed});
        }
    }
    return cases;
}

// The first levels are the ones a newcomer meets: the novice bot must win
// them.
std::vector<BotCase> NoviceBotCases()
{
    std::vector<BotCase> cases;
    const auto levels = ListedLevels();
    // Starts at index 1, so the first listed level is left out. Four or more levels give 3 levels
    // with 3 seeds each, 9 cases; a list of three gives 6, because the size check stops the loop.
    for (std::size_t i = 1; i <= 3 && i < levels.size(); ++i) {
        for (int seed = 1; seed <= 3; ++seed) {
            cases.push_back({levels[i], "novice", seed});
        }
    }
    return cases;
}

// "Saves/Level_03" with seed 2 becomes "Level_03_seed2". The folder is dropped because GoogleTest
// names can't contain a slash. The bot can be left out because each bot has its own instantiation
// prefix; within one prefix, level file names must be unique.
std::string CaseName(const testing::TestParamInfo<BotCase>& info)
{
    return fs::path(info.param.level).filename().string() + "_seed" + std::to_string(info.param.seed);
}

class BotWins : public testing::TestWithParam<BotCase> {};

// The bot wins the level, and the full bot does so inside the level's
// one-star time.
TEST_P(BotWins, TheLevel)
{
    const BotCase& c = GetParam();
    const fs::path asset = kResources / (c.level + ".json");
    const auto save = nlohmann::json::parse(ReadAll(asset));
    const float oneStar = save.at("starTimes").at(0).get<float>();
    const bool full = c.bot == "full";
    // The full bot gets exactly the one-star time as its limit, so a battle that is too slow ends
    // as "running" and fails the victory check. The novice bot only has to win within 600 s.
    // std::to_string writes 120 as "120.000000", a plain decimal as the flag requires.
    const auto run = RunSim({asset.string(), "--resources", kResources.string(), "--bot=" + c.bot, "--seed",
                             std::to_string(c.seed), "--seconds", full ? std::to_string(oneStar) : "600"});
    ASSERT_EQ(run.exitCode, 0) << asset << "\n" << run.err;
    EXPECT_EQ(run.state.at("result"), "victory") << asset << " at " << run.state.at("levelTime");
    if (full) {
        EXPECT_LT(run.state.at("stats").at("levelFinishTime").get<float>(), oneStar) << asset;
        EXPECT_GE(run.state.at("stats").at("starsAchieved").get<int>(), 1) << asset;
    }
}

INSTANTIATE_TEST_SUITE_P(FullBot, BotWins, testing::ValuesIn(FullBotCases()), CaseName);
INSTANTIATE_TEST_SUITE_P(NoviceBot, BotWins, testing::ValuesIn(NoviceBotCases()), CaseName);

// The skills are told apart by how they play, not only by name: on a level
// with a tornado the three bots finish differently for the same seed.
TEST(BattleSim, TheGradedBotsPlayDifferently)
{
    const std::string level = (kResources / "Saves" / "Level_06.json").string();
    std::map<std::string, std::string> outputs;
    // The level, seed and duration are the same for all four runs, so a difference in output can
    // come only from the bot flag.
    for (const std::string bot : {"--bot=novice", "--bot=intermediate", "--bot=full", "--bot"}) {
        const auto run = RunSim({level, "--resources", kResources.string(), bot, "--seed", "1", "--seconds", "30"});
        ASSERT_EQ(run.exitCode, 0) << bot << "\n" << run.err;
        outputs[bot] = run.out;
    }
    EXPECT_NE(outputs["--bot=novice"], outputs["--bot=intermediate"]);
    EXPECT_NE(outputs["--bot=intermediate"], outputs["--bot=full"]);
    // The third comparison is needed: novice and full could still be equal when both differ from
    // intermediate.
    EXPECT_NE(outputs["--bot=novice"], outputs["--bot=full"]);
    // Plain --bot is the full bot.
    EXPECT_EQ(outputs["--bot"], outputs["--bot=full"]);
}

} // namespace
