/*
 * Turns command-line words into a RunOptions value in one left-to-right pass. Each word is split
 * into a flag and an optional inline value, then matched against a chain of flag names; numeric
 * values go through one checked converter that also enforces their range. The first problem throws
 * UsageError, so a caller never gets a half-filled result. Rules that involve several flags are
 * checked after the pass, which makes the order of flags irrelevant to them.
 */
#include "engine/app/RunOptions.h"
#include "engine/core/FloatText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Converts the whole of value to T and accepts min and max themselves. The flag is passed only to
// name it in the error text.
template <class T> T Number(const std::string& flag, const std::string& value, T min, T max)
{
    T out{};
    if constexpr (std::is_floating_point_v<T>) {
        if (!FloatText::Parse(value, out)) {
            throw UsageError(flag + ": '" + value + "' is not a finite number");
        }
    } else {
        const char* end = value.data() + value.size();
        auto [p, ec] = std::from_chars(value.data(), end, out);
        // from_chars stops at the first character it cannot use, so p != end turns down "12x" or
        // "1.5" for an integer. It takes no leading space or plus sign, and no minus for an
        // unsigned type: "--seed -1" fails here, while "--level -1" parses and fails the range
        // check below.
        if (ec != std::errc() || p != end || value.empty()) {
            throw UsageError(flag + ": '" + value + "' is not a number");
        }
    }
    if (out < min || out > max) {
        throw UsageError(flag + ": " + value + " is out of range");
    }
    return out;
}

} // namespace

RunOptions RunOptions::Parse(int argc, const char* const* argv)
{
    std::vector<std::string> args;
    // Starts at 1 because argv[0] is the program name, which the other overload does not expect.
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    return Parse(args);
}

RunOptions RunOptions::Parse(const std::vector<std::string>& args)
{
    RunOptions o;
    // A flag given twice is simply assigned again, so the last one wins.
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> inlineValue;
        // Splits at the first '=' only, so "--script=a=b" gives the flag "--script" and the value
        // "a=b". Words without the leading "--" are left whole.
        if (const auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
        }
        // Fetches the flag's value, inline or from the next word. Taking the next word advances i,
        // so the loop does not read it again as a flag; call this once per flag. The next word is
        // taken whatever it looks like: "--script --headless" makes "--headless" the script path.
        auto value = [&]() -> std::string {
            std::string v;
            if (inlineValue) {
                v = *inlineValue;
            } else if (i + 1 < args.size()) {
                v = args[++i];
            } else {
                throw UsageError(flag + " needs a value");
            }
            if (v.empty()) {
                throw UsageError(flag + " needs a non-empty value");
            }
            return v;
        };
        // Without this check "--headless=no" would be accepted and turn headless on.
        auto noValue = [&] {
            if (inlineValue) {
                throw UsageError(flag + " takes no value");
            }
        };
        if (flag == "--help" || flag == "-h") {
            noValue();
            o.help = true;
        } else if (flag == "--headless") {
            noValue();
            o.headless = true;
        } else if (flag == "--no-vsync") {
            noValue();
            o.vsync = false;
        } else if (flag == "--frames") {
            // 10^8 frames: more than a day at 1/1000 s a frame.
            o.frames = Number<std::int64_t>(flag, value(), 1, 100000000);
        } else if (flag == "--frame-time") {
            // Below a tenth of a millisecond a frame moves nothing.
            o.frameTime = Number<float>(flag, value(), 0.0001f, 1.0f);
        } else if (flag == "--script") {
            o.scriptPath = value();
        } else if (flag == "--screenshot") {
            o.screenshotPath = value();
        } else if (flag == "--audio-capture") {
            const std::string v = value();
            // The length test comes first because size() is unsigned: for a shorter name size() -
            // 4 would wrap round and substr would throw std::out_of_range instead of a UsageError.
            // Just the two spellings compared below pass, so "a.Wav" is refused.
            const std::string ext = v.size() >= 4 ? v.substr(v.size() - 4) : std::string();
            if (ext != ".wav" && ext != ".WAV") {
                throw UsageError(flag + ": '" + v + "' is not a .wav file name");
            }
            o.audioCapturePath = v;
        } else if (flag == "--data-dir") {
            o.dataDir = value();
        } else if (flag == "--level") {
            // The lower bound of 0 keeps -1 free to mean that no level was given.
            o.level = Number<int>(flag, value(), 0, std::numeric_limits<int>::max());
        } else if (flag == "--seed") {
            o.seed = Number<std::uint64_t>(flag, value(), 0, std::numeric_limits<std::uint64_t>::max());
        } else if (flag == "--size") {
            const std::string v = value();
            const auto x = v.find('x');
            if (x == std::string::npos) {
                throw UsageError(flag + ": '" + v + "' is not WIDTHxHEIGHT");
            }
            // For "1280x720" the 'x' is at index 4, so the parts are "1280" and "720". A missing
            // part, as in "1280x", reaches Number as an empty string and is refused there; so is a
            // second 'x', which stays in the height part.
            o.width = Number<int>(flag, v.substr(0, x), 16, 16384);
            o.height = Number<int>(flag, v.substr(x + 1), 16, 16384);
        } else {
            // Reports the word as typed, with any "=value" that was cut from flag. No value has
            // been taken on this path, so i still points at it.
            throw UsageError("unknown flag '" + args[i] + "'");
        }
    }
    // Since --frames accepts nothing below 1, a count of 0 here means the flag was not given.
    // --help is exempt so that the usage text can be asked for along with an incomplete set of
    // flags.
    if (o.headless && o.frames == 0 && !o.help) {
        throw UsageError("--headless needs --frames N");
    }
    return o;
}

// The text also lists flags that Parse has no branch for, such as --bot and --editor. Parse
// reports those as unknown, so they must be taken out of the arguments before it is called.
std::string RunOptions::Usage(const std::string& program)
{
    return "usage: " + program +
           " [--headless --frames N] [--frame-time S] [--script FILE] [--screenshot OUT.png]\n"
           "       [--audio-capture OUT.wav]"
           " [--data-dir DIR] [--level K] [--seed N] [--size WxH] [--no-vsync] [--help]\n"
           "       [--dump-state FILE] [--bot] [--skip-intro[=start|battle]] [--time-startup]\n"
           "       [--editor [LEVEL]] [--levels-dir DIR]\n"
           "       [--replay FILE] [--resume]\n"
           "  --headless          run without a window or sound device (also when SDL_VIDEODRIVER=dummy)\n"
           "  --frames N          stop after N frames (1 to 100000000; needed with --headless)\n"
           "  --frame-time S      fixed frame time in seconds (0.0001 to 1; headless default 1/60)\n"
           "  --script FILE       inject the input actions of FILE (see docs/cli.md)\n"
           "  --screenshot FILE   write the last frame as a PNG picture\n"
           "  --audio-capture FILE  write the mixed sound output as a WAV file (float, stereo)\n"
           "  --data-dir DIR      keep stored settings in DIR instead of the user data folder\n"
           "  --level K           level index to start (K >= 0)\n"
           "  --seed N            seed of the battle's random stream (and the presentation's and sound's)\n"
           "  --size WxH          output size in pixels (headless) or window size (default 1280x720)\n"
           "  --no-vsync          do not wait for the display's vertical sync nor cap the frame rate\n"
           "  --dump-state FILE   write the game's state as JSON when the run ends (read by the game's start-up)\n"
           "  --bot               the built-in bot plays the player's side while a battle runs (seeded by --seed;\n"
           "                      read by the game's start-up)\n"
           "  --skip-intro[=start|battle]  for tests and tools: start past the splash and the title, at the\n"
           "                      start screen or in the running battle (read by the game's start-up)\n"
           "  --time-startup      print how long after the start the first frame was drawn (read by the game's\n"
           "                      start-up)\n"
           "  --editor [LEVEL]    open the level editor on LEVEL (a level number, an asset name or a level\n"
           "                      asset file; a new level without; read by the game's start-up)\n"
           "  --levels-dir DIR    the level editor lists and saves levels in DIR too (a source checkout's\n"
           "                      folder; read by the game's start-up)\n"
           "  --replay FILE       play a battle record back (read by the game's start-up; see docs/formats.md)\n"
           "  --resume            continue a battle left in the middle without asking (tests and tools)\n";
}

} // namespace engine
