/*
 * Sends log lines to stderr and to a message event. The shorthand calls all end in Write, which
 * prints first, if the console is enabled, and then raises the event synchronously on the caller's
 * stack.
 */
#include "engine/core/Log.h"

#include "engine/core/Markup.h"

#include <cstdio>

namespace engine {

namespace {
bool g_ConsoleEnabled = true;
} // namespace

const char* LogTypeName(ELogType type)
{
    switch (type) {
    case ELogType::Log:
        return "log";
    case ELogType::Warning:
        return "warning";
    case ELogType::Error:
        return "error";
    case ELogType::Exception:
        return "exception";
    case ELogType::Assert:
        return "assert";
    }
    // Reached just for a value outside the enumerators, such as one cast from an integer.
    return "log";
}

// Built on first use, so code running during static initialisation can already log or subscribe.
Event<const std::string&, const std::string&, ELogType>& Log::OnMessage()
{
    static Event<const std::string&, const std::string&, ELogType> event;
    return event;
}

void Log::Write(ELogType type, std::string_view message, std::string_view stackTrace)
{
    const std::string text(message);
    const std::string trace(stackTrace);
    if (g_ConsoleEnabled) {
        // Exception and Assert share the "error: " prefix; their exact type reaches the event's
        // subscribers.
        const char* prefix = type == ELogType::Log ? "" : (type == ELogType::Warning ? "warning: " : "error: ");
        // The terminal shows plain text; the event keeps the markup for the
        // on-screen error display, which draws it.
        std::fprintf(stderr, "%s%s\n", prefix, StripMarkup(text).c_str());
        if (!trace.empty()) {
            std::fprintf(stderr, "%s\n", trace.c_str());
        }
    }
    // An exception thrown by a handler passes through to whoever logged the line, and a handler
    // that logs enters Write again.
    OnMessage().Raise(text, trace, type);
}

void Log::Info(std::string_view message)
{
    Write(ELogType::Log, message);
}
void Log::Warning(std::string_view message)
{
    Write(ELogType::Warning, message);
}
void Log::Error(std::string_view message)
{
    Write(ELogType::Error, message);
}
void Log::Exception(std::string_view message, std::string_view stackTrace)
{
    Write(ELogType::Exception, message, stackTrace);
}
void Log::SetConsoleEnabled(bool enabled)
{
    g_ConsoleEnabled = enabled;
}
bool Log::ConsoleEnabled()
{
    return g_ConsoleEnabled;
}

} // namespace engine
