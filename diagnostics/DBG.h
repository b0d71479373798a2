#pragma once

#include "diagnostics/DBGTags.h"
#include "diagnostics/Severity.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace diag {

// The tagged logger. Messages carry a tag (a category such as "Audio"); with a
// tags asset set, a message under a tag that is switched off or below the tag's
// minimum severity is dropped and the others are decorated with the tag name in
// bold and its colour (optionally prefixed with the seconds since the tags were
// set up) and handed to the engine log. Without a tags asset messages pass
// through undecorated. Class-wide, main thread only: decoration reuses one
// shared buffer. It never throws on a bad format or an unknown tag.
class DBG {
public:
    // An optional engine object handed through to the log sink; the engine log
    // of this program keeps no context, so it is accepted and not used.
    using Context = const void*;
    using TaggedLogger = std::function<void(const std::string& message, Context context)>;
    using TaggedFormatLogger = std::function<void(const std::string& format, const std::vector<std::string>& args)>;
    // Clock ticks of 100 ns.
    using Clock = std::function<std::int64_t()>;

    static void Log(const std::string& message, const std::string& tag);
    static void Log(const std::string& message, Context context, const std::string& tag);
    static void LogWarning(const std::string& message, const std::string& tag);
    static void LogWarning(const std::string& message, Context context, const std::string& tag);
    static void LogError(const std::string& message, const std::string& tag);
    static void LogError(const std::string& message, Context context, const std::string& tag);
    static void LogFormat(const std::string& tag, Context context, const std::string& format,
                          const std::vector<std::string>& args);
    static void LogWarningFormat(const std::string& tag, Context context, const std::string& format,
                                 const std::vector<std::string>& args);
    static void LogErrorFormat(const std::string& tag, Context context, const std::string& format,
                               const std::vector<std::string>& args);

    // The logger registered for `tag` by UpdateTags, else the untagged one.
    static TaggedLogger GetTaggedLog(const std::string& tag);
    static TaggedLogger GetTaggedWarning(const std::string& tag);
    static TaggedLogger GetTaggedError(const std::string& tag);
    static TaggedFormatLogger GetTaggedLogFormat(const std::string& tag);
    static TaggedFormatLogger GetTaggedWarningFormat(const std::string& tag);
    static TaggedFormatLogger GetTaggedErrorFormat(const std::string& tag);

    // Rebuilds the per-tag loggers from the tags asset and restarts the clock of
    // the time prefix. A tag listed twice is logged as a configuration error;
    // its first entry is the one used.
    static void UpdateTags();
    // The decorated message, or none when the tag drops it.
    static std::optional<std::string> ApplyTag(const std::string& msg, const DBGTag& dbgTag, Severity severity);

    // The tags asset; null when none is set.
    static const DBGTags* DbgTags();
    static void SetDbgTags(DBGTags tags);
    static void ClearDbgTags();
    static bool LoggingEnabled();
    static void SetLoggingEnabled(bool enabled);
    static bool PrintTime();
    static void SetPrintTime(bool printTime);

    // The clock of the time prefix (a steady clock unless replaced, e.g. by tests).
    static void SetClock(Clock clock);
    static std::int64_t NowTicks();

    static void ResetClassWide();

private:
    static void Write(Severity severity, const std::string& message, const std::string& tag);
    static void WriteFormat(Severity severity, const std::string& tag, const std::string& format,
                            const std::vector<std::string>& args);
};

} // namespace diag
