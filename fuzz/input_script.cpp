// Fuzz target for the input script of headless runs: any bytes either fail
// with a named error or give a script whose due events can all be taken, frame
// by frame, without a fault.
#include "engine/core/Errors.h"
#include "engine/input/InputScript.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        engine::InputScript script = engine::InputScript::Parse(text, "fuzz");
        const engine::InputScript::Output output{320, 180};
        for (std::int64_t frame = 0; frame < 200; ++frame) {
            (void)script.TakeDue(frame, static_cast<double>(frame) / 60.0, output);
        }
    } catch (const engine::DataError&) {
    }
    return 0;
}
