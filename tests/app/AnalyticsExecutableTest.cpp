#include "support/GameProcess.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The game executable run headless through a whole level (the bot plays,
// --skip-intro=battle) with a damaged settings file in its data folder. The
// analytics journal it leaves must hold a line of every kind: each back end's
// start-up, the level's start and end reaching all five back ends, the
// statistics event of the win and the log forwarder's report of the damaged
// settings; every line stamped with the time.
namespace {

namespace fs = std::filesystem;

TEST(AnalyticsExecutableTest, AHeadlessLevelWritesEveryKindOfAnalyticsLine)
{
    rs::test::TempDir temp;
    const fs::path dir = fs::path(temp.Path()) / "run";
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "settings.json") << "{ not settings";
    // Level 0 is won by the bot in about 23 s of level time; 760 frames of
    // 0.04 s leave a few seconds over.
    const rs::test::GameRun run = rs::test::RunGame(
        dir, "--size 160x90 --frame-time 0.04 --frames 760 --skip-intro=battle --level 0 --bot --seed 1");
    ASSERT_EQ(run.code, 0) << run.log;
    ASSERT_EQ(run.state["result"], "victory") << run.log;

    std::ifstream in(dir / "data" / "analytics.jsonl");
    ASSERT_TRUE(in) << run.log;
    std::set<std::pair<std::string, std::string>> kinds;
    std::vector<nlohmann::json> lines;
    for (std::string text; std::getline(in, text);) {
        const nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
        ASSERT_TRUE(line.is_object()) << text;
        ASSERT_TRUE(line["time"].is_number_integer()) << text;
        std::string what = line.value("call", "");
        if (line.contains("event")) {
            what += " " + line["event"].get<std::string>();
        } else if (line.contains("eventToken")) {
            what += " " + line["eventToken"].get<std::string>();
        } else if (line.contains("status")) {
            what += " " + std::to_string(line["status"].get<int>());
        }
        kinds.insert({line["backend"].get<std::string>(), what});
        lines.push_back(line);
    }
    const std::pair<std::string, std::string> expected[] = {
        {"progression", "Initialize"},
        {"social", "Init"},
        {"social", "ActivateApp"},
        {"attribution", "Start"},
        {"engine", "CustomEvent log.error"}, // the damaged settings, forwarded
        {"engine", "LevelStart"},
        {"progression", "ProgressionEvent 1"},
        {"social", "LogAppEvent LevelStarted"},
        {"attribution", "TrackEvent LevelStarted"},
        {"engine", "LevelComplete"},
        {"progression", "ProgressionEvent 2"},
        {"social", "LogAppEvent LevelComplete"},
        {"product", "LogEvent LevelComplete"},
        {"attribution", "TrackEvent LevelComplete"},
        {"engine", "CustomEvent LevelStats"},
    };
    for (const auto& kind : expected) {
        EXPECT_TRUE(kinds.count(kind)) << kind.first << " " << kind.second;
    }
    // The level's events carry its number to every back end that takes one.
    for (const nlohmann::json& line : lines) {
        if (line["backend"] == "engine" && line["call"] == "LevelComplete") {
            EXPECT_EQ(line["level"], 0);
            EXPECT_EQ(line["data"]["LevelId"], 0);
        }
        if (line["backend"] == "product" && line["call"] == "LogEvent") {
            EXPECT_EQ(line["parameters"], nlohmann::json::parse(R"([{"name":"LevelId","long":0}])"));
        }
    }
}

} // namespace
