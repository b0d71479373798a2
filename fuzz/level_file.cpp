// Fuzz target for the level file: any bytes either fail with a named error or
// parse into a level whose written form reads back and writes again unchanged.
// Parsed levels are also loaded into a map, which resolves their roads and
// initialises every entity.
#include "engine/core/Errors.h"
#include "simulation/LevelCheck.h"
#include "simulation/LevelFile.h"
#include "simulation/Map.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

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
    static sim::Map map;
    try {
        map.Load(text, "fuzz");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "a level that passed the check failed to build: %s\n", e.what());
        std::abort();
    }
    return 0;
}
