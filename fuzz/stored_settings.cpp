// Feeds arbitrary bytes to the stored-settings parser and, as stored text, to
// the synced store's array decoders. Neither may crash or read out of bounds;
// a rejected input must surface as engine::DataError (parser), as left-out
// entries (parser) or as an empty array with an error line (decoders).
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/StoredSettings.h"
#include "simulation/SyncManager.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = (engine::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);

    try {
        const auto values = engine::StoredSettings::Parse(text);
        // What parses must write back and parse to the same values.
        if (engine::StoredSettings::Parse(engine::StoredSettings::Serialize(values)) != values) {
            __builtin_trap();
        }
    } catch (const engine::DataError&) {
    }

    const auto ints = sim::SyncManager::DecodeIntArray("sync_fuzz", text);
    const auto texts = sim::SyncManager::DecodeStringArray("sync_fuzz", text);
    // A decoded array must encode and decode to itself.
    if (sim::SyncManager::DecodeIntArray("sync_fuzz", sim::SyncManager::EncodeIntArray(ints)) != ints ||
        sim::SyncManager::DecodeStringArray("sync_fuzz", sim::SyncManager::EncodeStringArray(texts)) != texts) {
        __builtin_trap();
    }
    return 0;
}
