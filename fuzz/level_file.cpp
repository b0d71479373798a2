// Fuzz target for the level file: any bytes either fail with a named error or
// parse into a level whose written form reads back and writes again unchanged.
// A level the pre-load check accepts is loaded on the real game flow (which
// resolves its roads and initialises every entity; it must not fail) and
// played by the built-in bot for 300 frames, so faults that only show once
// towns grow, fight and are captured surface too.
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "simulation/LevelCheck.h"
#include "simulation/LevelFile.h"
#include "simulation/Map.h"
#include "simulation/sim_tools/BattleRun.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<sim::Map> parsed;
    try {
        parsed = sim::LevelFile::Parse(text, "fuzz");
    } catch (const engine::DataError&) {
        return 0;
    }
    const std::string once = sim::LevelFile::Write(*parsed);
    const std::string twice = sim::LevelFile::Write(*sim::LevelFile::Parse(once, "fuzz rewrite"));
    if (once != twice) {
        std::fprintf(stderr, "round trip changed the level:\n%s\n%s\n", once.c_str(), twice.c_str());
        std::abort();
    }

    // A level the pre-load check accepts must build without any failure.
    try {
        sim::CheckLevelCanBeBuilt(text, "fuzz");
    } catch (const engine::DataError&) {
        return 0;
    }
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("fuzz_level_" + std::to_string(::getpid()) + ".json");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    sim::BattleRunOptions options;
    options.level = file;
    options.frames = 300;
    options.frameTime = 1.0f / 30.0f;
    options.bot = true;
    options.seed = size;
    std::unique_ptr<sim::BattleRun> run;
    try {
        run = std::make_unique<sim::BattleRun>(options);
        // The simulator's own reading may refuse what the map accepted (a text
        // that names no towns is not a level file to it).
        run->Prepare();
    } catch (const engine::DataError& e) {
        if (std::string_view(e.what()).find("neither a level asset") != std::string_view::npos) {
            return 0;
        }
        // Nor is a text with an asset's keys: the simulator reads it as a
        // level asset, whose own fields it may lack.
        const nlohmann::json object = nlohmann::json::parse(text, nullptr, false);
        if (object.is_object() && (object.contains("kind") || object.contains("jsonString"))) {
            return 0;
        }
        std::fprintf(stderr, "a level that passed the check failed to load: %s\n", e.what());
        std::abort();
    }
    // A frame's failure is logged and the battle goes on, as in the game: an
    // error on the log is the fault here.
    static const bool quiet = (engine::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    engine::Subscription failures(
        engine::Log::OnMessage(),
        engine::Log::OnMessage().Subscribe([](const std::string& message, const std::string&, engine::ELogType type) {
            if (type == engine::ELogType::Error || type == engine::ELogType::Exception) {
                std::fprintf(stderr, "the battle failed: %s\n", message.c_str());
                std::abort();
            }
        }));
    run->Run();
    return 0;
}
