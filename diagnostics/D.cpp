/*
 * Puts a lazy start-up in front of DBG, so that callers can ask for a logger without any set-up of
 * their own. Each logger getter first goes through EnsureInit, which runs Init if that has not
 * happened yet. Init fetches the tags if DBG has none, has DBG build its per-tag loggers and then
 * passes on the two switches. The switches are kept here as well as in DBG: a value set before
 * Init waits here, and one set afterwards is written to both.
 */
#include "diagnostics/D.h"

#include "engine/core/ClassWide.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace diag {

namespace {
// Turns true in Init even if no tags could be loaded, so a missing asset is not looked up again on
// each logging call.
bool g_Initialized = false;
bool g_LoggingEnabled = true;
bool g_PrintTime = true;

// The constant is there to run the registration during static initialisation.
const bool registered = engine::ClassWide::Register("D", &D::ResetClassWide);
} // namespace

// A second direct call retries the load while DBG has no tags; once tags are there, it rebuilds
// the per-tag loggers and restarts the seconds in the time prefix.
void D::Init()
{
    engine::Log::Info("Initializing DBG-logging");
    // Tags already set on DBG, for instance by a direct SetDbgTags call, take precedence over the
    // asset.
    if (DBG::DbgTags() == nullptr) {
        SetDBGTagReference();
    }
    if (DBG::DbgTags() != nullptr) {
        DBG::UpdateTags();
    }
    g_Initialized = true;
    DBG::SetLoggingEnabled(g_LoggingEnabled);
    DBG::SetPrintTime(g_PrintTime);
}

// DBG is written in the last step alone, after the load, the kind check and the parse have
// succeeded, so a failure leaves whatever tags were set before. The per-tag loggers are not
// rebuilt here; a caller other than Init must follow up with DBG::UpdateTags.
void D::SetDBGTagReference()
{
    try {
        auto asset = engine::Resources::Load(TAGS_RESOURCE);
        if (!asset) {
            return;
        }
        if (asset->kind != DBGTags::KIND) {
            engine::Log::Error("Resource \"" + std::string(TAGS_RESOURCE) + "\" is of kind \"" + asset->kind +
                               "\", not \"" + DBGTags::KIND + "\"; logging stays untagged");
            return;
        }
        DBG::SetDbgTags(DBGTags::FromJson(asset->data, asset->path));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Could not load the log tags: ") + e.what() + "; logging stays untagged");
    }
}

bool D::Initialized()
{
    return g_Initialized;
}

void D::EnsureInit()
{
    if (!g_Initialized) {
        Init();
    }
}

bool D::LoggingEnabled()
{
    return g_LoggingEnabled;
}
void D::SetLoggingEnabled(bool enabled)
{
    g_LoggingEnabled = enabled;
    // Before Init, DBG keeps its own value; Init passes this one on.
    if (g_Initialized) {
        DBG::SetLoggingEnabled(enabled);
    }
}
bool D::PrintTime()
{
    return g_PrintTime;
}
void D::SetPrintTime(bool printTime)
{
    g_PrintTime = printTime;
    if (g_Initialized) {
        DBG::SetPrintTime(printTime);
    }
}

// EnsureInit runs when the logger is fetched, not when it is called. The lambda captures nothing
// and DBG reads its switches and tags for each message, so a stored logger follows later changes.
D::DebugLogger D::Log()
{
    EnsureInit();
    return [](const std::string& m, const std::string& t) { DBG::Log(m, t); };
}
D::DebugLogger D::LogWarning()
{
    EnsureInit();
    return [](const std::string& m, const std::string& t) { DBG::LogWarning(m, t); };
}
D::DebugLogger D::LogError()
{
    EnsureInit();
    return [](const std::string& m, const std::string& t) { DBG::LogError(m, t); };
}
D::DebugContextLogger D::LogContext()
{
    EnsureInit();
    return [](const std::string& m, DBG::Context c, const std::string& t) { DBG::Log(m, c, t); };
}
D::DebugContextLogger D::LogContextWarning()
{
    EnsureInit();
    return [](const std::string& m, DBG::Context c, const std::string& t) { DBG::LogWarning(m, c, t); };
}
D::DebugContextLogger D::LogContextError()
{
    EnsureInit();
    return [](const std::string& m, DBG::Context c, const std::string& t) { DBG::LogError(m, c, t); };
}

// Writes the six getters of one category. EnsureInit has to come before the lookup: the lookup
// copies out a logger, and until UpdateTags has filled the maps that copy would be the untagged
// one. Net with CATEGORY_NETWORK, for example, gives D::NetLog through D::NetErrorFormat, which
// look up "Network".
#define RS_D_CATEGORY(Prefix, Tag)                                                                                     \
    DBG::TaggedLogger D::Prefix##Log()                                                                                 \
    {                                                                                                                  \
        EnsureInit();                                                                                                  \
        return DBG::GetTaggedLog(Tag);                                                                                 \
    }                                                                                                                  \
    DBG::TaggedFormatLogger D::Prefix##LogFormat()                                                                     \
    {                                                                                                                  \
        EnsureInit();                                                                                                  \
        return DBG::GetTaggedLogFormat(Tag);                                                                           \
    }                                                                                                                  \
    DBG::TaggedLogger D::Prefix##Warning()                                                                             \
    {                                                                                                                  \
        EnsureInit();                                                                                                  \
        return DBG::GetTaggedWarning(Tag);                                                                             \
    }                                                                                                                  \
    DBG::TaggedFormatLogger D::Prefix##WarningFormat()                                                                 \
    {                                                                                                                  \
        EnsureInit();                                                                                                  \
        return DBG::GetTaggedWarningFormat(Tag);                                                                       \
    }                                                                                                                  \
    DBG::TaggedLogger D::Prefix##Error()                                                                               \
    {                                                                                                                  \
        EnsureInit();                                                                                                  \
        return DBG::GetTaggedError(Tag);                                                                               \
    }                                                                                                                  \
    DBG::TaggedFormatLogger D::Prefix##ErrorFormat()                                                                   \
    {                                                                                                                  \
        EnsureInit();                                                                                                  \
        return DBG::GetTaggedErrorFormat(Tag);                                                                         \
    }

RS_D_CATEGORY(Net, CATEGORY_NETWORK)
RS_D_CATEGORY(Game, CATEGORY_GAME)
RS_D_CATEGORY(Core, CATEGORY_CORE)
RS_D_CATEGORY(Audio, CATEGORY_AUDIO)
RS_D_CATEGORY(Loc, CATEGORY_LOCALIZATION)
RS_D_CATEGORY(UI, CATEGORY_UI)
RS_D_CATEGORY(Profile, CATEGORY_PROFILE)
#undef RS_D_CATEGORY

void D::ResetClassWide()
{
    // DBG keeps its tags and loggers, as it has a reset of its own; the next getter call runs Init
    // again and pushes these defaults to DBG.
    g_Initialized = false;
    g_LoggingEnabled = true;
    g_PrintTime = true;
}

} // namespace diag
