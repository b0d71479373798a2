#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace diag {

// How serious a tagged log message is; a tag drops messages below its minimum.
enum class Severity : std::int32_t { Log = 0, Warning = 1, Error = 2 };

inline const char* SeverityName(Severity severity)
{
    switch (severity) {
    case Severity::Log:
        return "Log";
    case Severity::Warning:
        return "Warning";
    case Severity::Error:
        return "Error";
    }
    return "Log";
}

inline std::optional<Severity> SeverityFromName(std::string_view name)
{
    for (Severity s : {Severity::Log, Severity::Warning, Severity::Error}) {
        if (name == SeverityName(s)) {
            return s;
        }
    }
    return std::nullopt;
}

} // namespace diag
