#pragma once

#include "simulation/sim_tools/BattleRecord.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace sim {

struct MapSave;

// The replay file: one BattleRecord as a JSON object of kind "BattleReplay"
// (docs/formats.md). Parse accepts only a whole, well-formed record and fails
// with engine::DataError naming the file and the fault, so a damaged file is
// reported and nothing else happens. Stateless.
class ReplayFile {
public:
    static constexpr const char* KIND = "BattleReplay";
    static constexpr int VERSION = 1;
    // More steps than any battle needs (a day at 1000 frames per second).
    static constexpr std::uint64_t MAX_STEPS = 100000000;

    static BattleRecord Parse(std::string_view text, const std::string& where);
    static BattleRecord Read(const std::filesystem::path& file);
    static std::string Write(const BattleRecord& record);
    // Writes atomically (engine::WriteFileAtomically); false with the reason
    // in `problem` when the file could not be written.
    static bool Save(const std::filesystem::path& file, const BattleRecord& record, std::string& problem);

    // The digest of a level's text as a record keeps it.
    static std::string LevelDigest(const MapSave& level);
    // Fails with engine::DataError unless `record` was made on a level of the
    // level list as it is now (same index, name and text).
    static void CheckLevel(const BattleRecord& record, const std::string& where);
};

} // namespace sim
