#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace analytics {

// Base of the local stand-ins for the analytics back ends. Each call a back end
// receives becomes one JSON line tagged with the back end's name; the line is
// kept in memory (for tests and tools) and appended to analytics.jsonl in the
// user's data folder, shared by all back ends, with the wall-clock time of the
// call ("time", milliseconds since 1970) after the name. A write failure is reported once
// on the engine log and never throws. Main thread only.
class AnalyticsBackend {
public:
    explicit AnalyticsBackend(std::string name) : m_Name(std::move(name)) {}
    virtual ~AnalyticsBackend() = default;
    AnalyticsBackend(const AnalyticsBackend&) = delete;
    AnalyticsBackend& operator=(const AnalyticsBackend&) = delete;

    const std::string& Name() const { return m_Name; }
    // The lines recorded since this back end was made, oldest first (without
    // the time the journal adds).
    const std::vector<std::string>& Lines() const { return m_Lines; }

    // analytics.jsonl in the user's data folder.
    static std::filesystem::path JournalFile();

protected:
    // Adds "backend": name in front of the fields and records the line.
    void Record(nlohmann::ordered_json fields);

private:
    std::string m_Name;
    std::vector<std::string> m_Lines;
};

} // namespace analytics
