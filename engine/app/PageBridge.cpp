#include "engine/app/PageBridge.h"

#include "engine/core/ClassWide.h"

#include <exception>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace {

PageBridge::StateQuery& Query()
{
    static PageBridge::StateQuery query;
    return query;
}

const bool registered = ClassWide::Register("PageBridge", [] { PageBridge::Reset(); });

} // namespace

void PageBridge::SetStateQuery(StateQuery query)
{
    (void)registered;
    Query() = std::move(query);
}

std::string PageBridge::State()
{
    if (!Query()) {
        return "{}";
    }
    try {
        return Query()();
    } catch (const std::exception&) {
        return "{}";
    }
}

void PageBridge::Reset()
{
    Query() = nullptr;
}

} // namespace engine

#ifdef __EMSCRIPTEN__
// The page calls this between frames (on the main thread, as the frames run);
// the text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* roadsiege_state()
{
    static std::string answer;
    answer = engine::PageBridge::State();
    return answer.c_str();
}
#endif
