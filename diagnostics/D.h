#pragma once

#include "diagnostics/DBG.h"

#include <functional>
#include <string>
#include <vector>

namespace diag {

// The project's logging facade: one fixed tag per subsystem and six loggers per
// tag (log, warning, error, each plain and with a format). The first use of any
// facade call initialises DBG from the "DBGTags" asset; until then, or when the
// asset is missing or unreadable, messages pass through undecorated. Class-wide,
// main thread only. Call as D::AudioLog()("No clip found!", nullptr) or
// D::AudioWarningFormat()("{0} missing", {"clip"}).
class D {
public:
    static constexpr const char* CATEGORY_GAME = "Game";
    static constexpr const char* CATEGORY_CORE = "Core";
    static constexpr const char* CATEGORY_NETWORK = "Network";
    static constexpr const char* CATEGORY_AUDIO = "Audio";
    static constexpr const char* CATEGORY_LOCALIZATION = "Localization";
    static constexpr const char* CATEGORY_UI = "UI";
    static constexpr const char* CATEGORY_PROFILE = "Profile";
    // Resource path of the tags asset.
    static constexpr const char* TAGS_RESOURCE = "DBGTags";

    using DebugLogger = std::function<void(const std::string& message, const std::string& tag)>;
    using DebugContextLogger =
        std::function<void(const std::string& message, DBG::Context context, const std::string& tag)>;
    using DebugFormatLogger =
        std::function<void(const std::string& tag, const std::string& format, const std::vector<std::string>& args)>;

    static void Init();
    // Loads the "DBGTags" asset into DBG; a missing asset leaves DBG untagged, an
    // unreadable one is logged as an error and also leaves it untagged.
    static void SetDBGTagReference();
    static bool Initialized();

    static bool LoggingEnabled();
    static void SetLoggingEnabled(bool enabled);
    static bool PrintTime();
    static void SetPrintTime(bool printTime);

    static DebugLogger Log();
    static DebugLogger LogWarning();
    static DebugLogger LogError();
    static DebugContextLogger LogContext();
    static DebugContextLogger LogContextWarning();
    static DebugContextLogger LogContextError();

#define RS_D_CATEGORY(Prefix)                                                                                          \
    static DBG::TaggedLogger Prefix##Log();                                                                            \
    static DBG::TaggedFormatLogger Prefix##LogFormat();                                                                \
    static DBG::TaggedLogger Prefix##Warning();                                                                        \
    static DBG::TaggedFormatLogger Prefix##WarningFormat();                                                            \
    static DBG::TaggedLogger Prefix##Error();                                                                          \
    static DBG::TaggedFormatLogger Prefix##ErrorFormat();
    RS_D_CATEGORY(Net)
    RS_D_CATEGORY(Game)
    RS_D_CATEGORY(Core)
    RS_D_CATEGORY(Audio)
    RS_D_CATEGORY(Loc)
    RS_D_CATEGORY(UI)
    RS_D_CATEGORY(Profile)
#undef RS_D_CATEGORY

    static void ResetClassWide();

private:
    static void EnsureInit();
};

} // namespace diag
