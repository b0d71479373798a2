// Fuzz target for the audio data (the sound category tree with its clips,
// volumes and filters): any JSON either fails with a named error or loads.
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "framework/audio/AudioManagerData.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = (engine::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    const nlohmann::json json = nlohmann::json::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) {
        return 0;
    }
    try {
        fw::AudioManagerData audioData;
        audioData.LoadJson(json, nullptr, "fuzz");
    } catch (const engine::DataError&) {
    }
    return 0;
}
