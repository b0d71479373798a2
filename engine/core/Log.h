#pragma once

#include "engine/core/Event.h"

#include <string>
#include <string_view>

namespace engine {

enum class ELogType { Log = 0, Warning = 1, Error = 2, Exception = 3, Assert = 4 };

// The lower-case name of a log type: "log", "warning", "error", "exception", "assert".
const char* LogTypeName(ELogType type);

// The engine log. Every line goes to the message event (text, stack trace, type)
// and then to the console sink (stderr) unless the console is muted. The event
// carries the text as written, rich-text tags included; the console gets it
// without them (StripMarkup). The error
// display and the analytics forwarder listen to the event; tests listen to it to
// read what was logged.
class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    // An exception caught at a handler boundary: its text and where it was caught.
    static void Exception(std::string_view message, std::string_view stackTrace);
    static void Write(ELogType type, std::string_view message, std::string_view stackTrace = {});

    // Raised for every line with (text, stack trace, type).
    static Event<const std::string&, const std::string&, ELogType>& OnMessage();

    // Muting the console keeps the event: headless tools keep stdout clean.
    static void SetConsoleEnabled(bool enabled);
    static bool ConsoleEnabled();
};

} // namespace engine
