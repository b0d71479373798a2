/*
 * Takes log messages through one path: the public log calls and the per-tag loggers end in Write,
 * which checks the global switch, lets ApplyTag drop or decorate the text and hands the result to
 * the engine log. The settings live in one State object reached through S(). SetDbgTags only
 * stores the tags, so UpdateTags must follow it to build the loggers for each tag; a tag without
 * an entry gets an untagged backup logger. Loggers carry no settings, so the switches and the
 * tag's rules are read afresh for each message.
 */
#include "diagnostics/DBG.h"

#include "diagnostics/StringFormat.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Log.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <set>

namespace diag {

namespace {

// Class-wide values that ResetClassWide must restore belong in here, since the reset replaces the
// whole object. The six maps are keyed by tag name, one for each severity and style.
struct State {
    std::optional<DBGTags> m_DbgTags;
    std::string m_StringBuilder;
    std::map<std::string, DBG::TaggedLogger> m_TaggedDelegatesLogDict;
    std::map<std::string, DBG::TaggedLogger> m_TaggedDelegatesWarningDict;
    std::map<std::string, DBG::TaggedLogger> m_TaggedDelegatesErrorDict;
    std::map<std::string, DBG::TaggedFormatLogger> m_TaggedDelegatesLogFormatDict;
    std::map<std::string, DBG::TaggedFormatLogger> m_TaggedDelegatesWarningFormatDict;
    std::map<std::string, DBG::TaggedFormatLogger> m_TaggedDelegatesErrorFormatDict;
    DBG::TaggedLogger m_BackupLog;
    DBG::TaggedLogger m_BackupLogWarning;
    DBG::TaggedLogger m_BackupLogError;
    DBG::TaggedFormatLogger m_BackupLogFormat;
    DBG::TaggedFormatLogger m_BackupLogWarningFormat;
    DBG::TaggedFormatLogger m_BackupLogErrorFormat;
    bool m_LoggingEnabled = true;
    bool m_PrintTime = true;
    // Clock reading taken by UpdateTags, from which the time prefix counts; zero until UpdateTags
    // has run.
    std::int64_t m_StartTicks = 0;
    DBG::Clock m_Clock;
};

// One tick is 1/10,000,000 s, so 1.5 s count as 15,000,000. A steady clock does not jump when the
// system time is changed, so the prefix cannot run backwards.
std::int64_t SteadyTicks()
{
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    return std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Takes the state as a parameter and must not call S(): MakeState runs while the local static in
// S() is being initialised, and entering S() again at that point is undefined behaviour. The
// lambdas reach S() only later, when they are called.
void InstallBackupLoggers(State& s)
{
    s.m_BackupLog = [](const std::string& m, DBG::Context c) { DBG::Log(m, c, ""); };
    s.m_BackupLogWarning = [](const std::string& m, DBG::Context c) { DBG::LogWarning(m, c, ""); };
    s.m_BackupLogError = [](const std::string& m, DBG::Context c) { DBG::LogError(m, c, ""); };
    s.m_BackupLogFormat = [](const std::string& f, const std::vector<std::string>& a) {
        DBG::LogFormat("", nullptr, f, a);
    };
    s.m_BackupLogWarningFormat = [](const std::string& f, const std::vector<std::string>& a) {
        DBG::LogWarningFormat("", nullptr, f, a);
    };
    s.m_BackupLogErrorFormat = [](const std::string& f, const std::vector<std::string>& a) {
        DBG::LogErrorFormat("", nullptr, f, a);
    };
}

std::unique_ptr<State> MakeState()
{
    auto s = std::make_unique<State>();
    // Usable before any set-up: the untagged loggers work from the start.
    InstallBackupLoggers(*s);
    return s;
}

// Built on first use, so a log call made during another file's static initialisation already finds
// working loggers.
State& S()
{
    static std::unique_ptr<State> state = MakeState();
    return *state;
}

const bool registered = engine::ClassWide::Register("DBG", &DBG::ResetClassWide);

void ToEngine(Severity severity, const std::string& text)
{
    switch (severity) {
    case Severity::Log:
        engine::Log::Info(text);
        break;
    case Severity::Warning:
        engine::Log::Warning(text);
        break;
    case Severity::Error:
        engine::Log::Error(text);
        break;
    }
}

// Returns a copy, so a logger that a caller holds stays usable after UpdateTags clears the maps.
template <class Map, class Logger> Logger Lookup(const Map& map, const std::string& tag, const Logger& backup)
{
    auto it = map.find(tag);
    return it != map.end() ? it->second : backup;
}

} // namespace

void DBG::Write(Severity severity, const std::string& message, const std::string& tag)
{
    State& s = S();
    if (!s.m_LoggingEnabled) {
        return;
    }
    // Without tags the text goes out as it is, with no time prefix even when m_PrintTime is set.
    if (!s.m_DbgTags) {
        ToEngine(severity, message);
        return;
    }
    auto decorated = ApplyTag(message, s.m_DbgTags->GetTag(tag), severity);
    if (decorated) {
        ToEngine(severity, *decorated);
    }
}

// The text is built before Write looks at the switch or the tag, so formatting also runs for
// messages that are then dropped.
void DBG::WriteFormat(Severity severity, const std::string& tag, const std::string& format,
                      const std::vector<std::string>& args)
{
    // The arguments are filled in before decorating, so braces in a tag's name
    // can never be taken for placeholders; the output is the same otherwise.
    Write(severity, FormatString(format, args), tag);
}

void DBG::Log(const std::string& message, const std::string& tag)
{
    Write(Severity::Log, message, tag);
}
void DBG::Log(const std::string& message, Context, const std::string& tag)
{
    Write(Severity::Log, message, tag);
}
void DBG::LogWarning(const std::string& message, const std::string& tag)
{
    Write(Severity::Warning, message, tag);
}
void DBG::LogWarning(const std::string& message, Context, const std::string& tag)
{
    Write(Severity::Warning, message, tag);
}
void DBG::LogError(const std::string& message, const std::string& tag)
{
    Write(Severity::Error, message, tag);
}
void DBG::LogError(const std::string& message, Context, const std::string& tag)
{
    Write(Severity::Error, message, tag);
}
void DBG::LogFormat(const std::string& tag, Context, const std::string& format, const std::vector<std::string>& args)
{
    WriteFormat(Severity::Log, tag, format, args);
}
void DBG::LogWarningFormat(const std::string& tag, Context, const std::string& format,
                           const std::vector<std::string>& args)
{
    WriteFormat(Severity::Warning, tag, format, args);
}
void DBG::LogErrorFormat(const std::string& tag, Context, const std::string& format,
                         const std::vector<std::string>& args)
{
    WriteFormat(Severity::Error, tag, format, args);
}

DBG::TaggedLogger DBG::GetTaggedLog(const std::string& tag)
{
    return Lookup(S().m_TaggedDelegatesLogDict, tag, S().m_BackupLog);
}
DBG::TaggedLogger DBG::GetTaggedWarning(const std::string& tag)
{
    return Lookup(S().m_TaggedDelegatesWarningDict, tag, S().m_BackupLogWarning);
}
DBG::TaggedLogger DBG::GetTaggedError(const std::string& tag)
{
    return Lookup(S().m_TaggedDelegatesErrorDict, tag, S().m_BackupLogError);
}
DBG::TaggedFormatLogger DBG::GetTaggedLogFormat(const std::string& tag)
{
    return Lookup(S().m_TaggedDelegatesLogFormatDict, tag, S().m_BackupLogFormat);
}
DBG::TaggedFormatLogger DBG::GetTaggedWarningFormat(const std::string& tag)
{
    return Lookup(S().m_TaggedDelegatesWarningFormatDict, tag, S().m_BackupLogWarningFormat);
}
DBG::TaggedFormatLogger DBG::GetTaggedErrorFormat(const std::string& tag)
{
    return Lookup(S().m_TaggedDelegatesErrorFormatDict, tag, S().m_BackupLogErrorFormat);
}

void DBG::UpdateTags()
{
    State& s = S();
    // Without tags the maps keep their entries, and only the backup loggers and the start time are
    // renewed.
    if (s.m_DbgTags) {
        s.m_TaggedDelegatesLogDict.clear();
        s.m_TaggedDelegatesWarningDict.clear();
        s.m_TaggedDelegatesErrorDict.clear();
        s.m_TaggedDelegatesLogFormatDict.clear();
        s.m_TaggedDelegatesWarningFormatDict.clear();
        s.m_TaggedDelegatesErrorFormatDict.clear();
        std::set<std::string> seen;
        for (const auto& entry : s.m_DbgTags->tags) {
            const std::string tag = entry.tag;
            // The second member is false for a name already seen: with Audio, UI, Audio the third
            // entry is reported and skipped.
            if (!seen.insert(tag).second) {
                engine::Log::Error("DBGTags: the tag \"" + tag + "\" is listed twice; its first entry is used");
                continue;
            }
            // The lambda owns a copy of the name and no link to the entry, so it outlives this set
            // of tags; the rules are looked up when a message is written.
            s.m_TaggedDelegatesLogDict[tag] = [tag](const std::string& m, Context c) { DBG::Log(m, c, tag); };
            s.m_TaggedDelegatesWarningDict[tag] = [tag](const std::string& m, Context c) {
                DBG::LogWarning(m, c, tag);
            };
            s.m_TaggedDelegatesErrorDict[tag] = [tag](const std::string& m, Context c) { DBG::LogError(m, c, tag); };
            s.m_TaggedDelegatesLogFormatDict[tag] = [tag](const std::string& f, const std::vector<std::string>& a) {
                DBG::LogFormat(tag, nullptr, f, a);
            };
            s.m_TaggedDelegatesWarningFormatDict[tag] = [tag](const std::string& f, const std::vector<std::string>& a) {
                DBG::LogWarningFormat(tag, nullptr, f, a);
            };
            s.m_TaggedDelegatesErrorFormatDict[tag] = [tag](const std::string& f, const std::vector<std::string>& a) {
                DBG::LogErrorFormat(tag, nullptr, f, a);
            };
        }
    }
    InstallBackupLoggers(s);
    s.m_StartTicks = NowTicks();
}

std::optional<std::string> DBG::ApplyTag(const std::string& msg, const DBGTag& dbgTag, Severity severity)
{
    // A minimum of Warning drops Log and lets Warning and Error through, which relies on the
    // severities being numbered in rising order.
    if (!dbgTag.show || static_cast<int>(severity) < static_cast<int>(dbgTag.minLogSeverity)) {
        return std::nullopt;
    }
    State& s = S();
    std::string& sb = s.m_StringBuilder;
    sb.clear();
    if (s.m_PrintTime) {
        // The difference is taken in 64-bit integers before the conversion, since a float holds
        // only about seven digits and would blur two large readings. 12,345,678 ticks after the
        // start give 1.2345678 s, printed as 1.235.
        const float seconds = static_cast<float>(NowTicks() - s.m_StartTicks) / 10'000'000.0f;
        char time[64];
        std::snprintf(time, sizeof time, "%.3f", static_cast<double>(seconds));
        sb += time;
        sb += ' ';
    }
    sb += "<color=";
    sb += dbgTag.GetHexColor();
    sb += "><b>[";
    sb += dbgTag.tag;
    sb += "]</b> ";
    sb += msg;
    sb += "</color>";
    // This copies the text, so the next call can clear the buffer without touching the result.
    return sb;
}

// The pointer leads into the shared state, so do not keep it past ClearDbgTags or ResetClassWide.
const DBGTags* DBG::DbgTags()
{
    return S().m_DbgTags ? &*S().m_DbgTags : nullptr;
}
void DBG::SetDbgTags(DBGTags tags)
{
    S().m_DbgTags = std::move(tags);
}
void DBG::ClearDbgTags()
{
    S().m_DbgTags.reset();
}
bool DBG::LoggingEnabled()
{
    return S().m_LoggingEnabled;
}
void DBG::SetLoggingEnabled(bool enabled)
{
    S().m_LoggingEnabled = enabled;
}
bool DBG::PrintTime()
{
    return S().m_PrintTime;
}
void DBG::SetPrintTime(bool printTime)
{
    S().m_PrintTime = printTime;
}
// An empty clock brings back the steady one. The start time still comes from the previous clock,
// so call UpdateTags after a change to make the seconds count from a reading of the new one.
void DBG::SetClock(Clock clock)
{
    S().m_Clock = std::move(clock);
}
std::int64_t DBG::NowTicks()
{
    return S().m_Clock ? S().m_Clock() : SteadyTicks();
}

// D keeps its own initialised flag and registers its own reset. Both need to run, because while D
// counts as initialised its getters do not load the tags again.
void DBG::ResetClassWide()
{
    auto fresh = MakeState();
    // Assigning into the existing object, rather than replacing the pointer, keeps references
    // obtained from S() valid.
    S() = std::move(*fresh);
}

} // namespace diag
