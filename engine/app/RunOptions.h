#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// A command line that cannot be run: an unknown flag, a missing or bad value.
class UsageError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The run-mode flags of the game executable (see docs/cli.md), parsed from
// the command line. A plain value; the Application reads it.
struct RunOptions {
    bool headless = false;
    // Frames to run before ending; 0 runs until the window closes.
    std::int64_t frames = 0;
    // Fixed frame time in seconds; 0 measures real time (headless: 1/60).
    float frameTime = 0.0f;
    std::string scriptPath;
    std::string screenshotPath;
    // When set, the mixed sound output is written to this WAV file.
    std::string audioCapturePath;
    std::string dataDir;
    int level = -1; // -1: not given
    std::optional<std::uint64_t> seed;
    int width = 1280;
    int height = 720;
    bool vsync = true;
    bool help = false;

    // args without the program name. Fails with UsageError naming the flag.
    static RunOptions Parse(const std::vector<std::string>& args);
    static RunOptions Parse(int argc, const char* const* argv);
    static std::string Usage(const std::string& program);
};

} // namespace engine
