#include "analytics/AnalyticsBackend.h"

#include "engine/core/ClassWide.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

#include <chrono>
#include <fstream>

namespace analytics {

namespace {
bool g_ReportedWriteFailure = false;
const bool registered = engine::ClassWide::Register("AnalyticsBackend", [] { g_ReportedWriteFailure = false; });
} // namespace

std::filesystem::path AnalyticsBackend::JournalFile()
{
    return engine::Paths::UserDataDir() / "analytics.jsonl";
}

void AnalyticsBackend::Record(nlohmann::ordered_json fields)
{
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["backend"] = m_Name;
    nlohmann::ordered_json stamped = line;
    // When, in milliseconds since 1970 (UTC): the player statistics time a
    // battle from its start to its end.
    stamped["time"] =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    for (auto& [key, value] : fields.items()) {
        line[key] = value;
        stamped[key] = value;
    }
    // Replace invalid UTF-8 instead of throwing: log texts may hold any bytes.
    constexpr auto replace = nlohmann::ordered_json::error_handler_t::replace;
    m_Lines.push_back(line.dump(-1, ' ', false, replace));

    std::ofstream out(JournalFile(), std::ios::app | std::ios::binary);
    out << stamped.dump(-1, ' ', false, replace) << '\n';
    out.flush();
    if (!out && !g_ReportedWriteFailure) {
        // Reported once: the log warning itself becomes an analytics event, and
        // reporting every failed write would loop.
        g_ReportedWriteFailure = true;
        engine::Log::Warning("Could not write the analytics log " + JournalFile().string());
    }
}

} // namespace analytics
