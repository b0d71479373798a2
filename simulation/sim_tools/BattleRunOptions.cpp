/*
 * Turns battle-sim's argument list into one BattleRunOptions value or throws at the first fault
 * found. Parse walks the arguments once, splits an inline "=value" off each flag, and fetches a
 * separate value only in the branches that need one. Single values are range-checked where they
 * are read, while rules that involve several flags wait until the loop has seen everything. A flag
 * given twice keeps its last value.
 */
#include "simulation/sim_tools/BattleRunOptions.h"
#include "engine/core/FloatText.h"

#include "engine/core/Errors.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace sim {

namespace {

// Being noreturn, it lets callers use a value straight after the failed branch, as the --bot case
// does with the parsed skill.
[[noreturn]] void Fail(const std::string& message)
{
    throw engine::ArgumentOutOfRangeError(message);
}

// Plain decimal numbers only: strtof also read hexadecimal ("0x10"), leading
// blanks and "inf", none of which a command line means.
float ParseFloat(const std::string& flag, const std::string& text)
{
    float value = 0.0f;
    if (!engine::FloatText::Parse(text, value)) {
        Fail(flag + ": \"" + text + "\" is not a number");
    }
    return value;
}

// from_chars stops at the first character it cannot use, so the end pointer must reach the end of
// the text: "12x" stops after 12 and fails. Overflow of T arrives through ec. An unsigned T takes
// no minus sign, so a seed of "-1" is refused instead of wrapping.
template <class T> T ParseInteger(const std::string& flag, const std::string& text)
{
    T value{};
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) {
        Fail(flag + ": \"" + text + "\" is not a whole number in range");
    }
    return value;
}

} // namespace

// Written by hand, so a flag added to Parse has to be added here as well.
const char* BattleRunOptions::Usage()
{
    return "usage: battle-sim LEVEL [--resources DIR] [--frame-time S] [--seconds T | --frames N] "
           "[--orders FILE] [--bot[=novice|intermediate|full]] [--seed N] [--speed X] [--map-size X,Y] | "
           "battle-sim --replay FILE [--resources DIR]";
}

BattleRunOptions BattleRunOptions::Parse(const std::vector<std::string>& args)
{
    BattleRunOptions options;
    bool haveLevel = false;
    // Set by anything a replay may not be combined with, and tested only after the loop because
    // --replay may come last.
    bool battleFlags = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // "--flag=value" is the same as "--flag value".
        std::string arg = args[i];
        std::optional<std::string> inlineValue;
        // Only arguments starting with "--" are split, so a level path containing "=" stays whole.
        // The split is at the first "=": "--orders=a=b" gives the value "a=b".
        if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        // Without an inline value this takes the next argument and advances i, so the loop does
        // not read it again as a level or flag. Call it at most once per flag, since a second call
        // would consume another argument.
        auto value = [&]() -> std::string {
            if (inlineValue) {
                return *inlineValue;
            }
            if (i + 1 >= args.size()) {
                Fail(arg + " needs a value");
            }
            return args[++i];
        };
        // A bare LEVEL counts too, so a replay together with a level is refused. The flag name has
        // already lost its "=value" here, which lets "--resources=DIR" match.
        battleFlags = battleFlags || (arg != "--resources" && arg != "--replay");
        if (arg == "--resources") {
            options.resources = value();
        } else if (arg == "--replay") {
            options.replay = value();
        } else if (arg == "--frame-time") {
            options.frameTime = ParseFloat(arg, value());
            // The negated form also refuses NaN, for which both comparisons are false.
            if (!(options.frameTime >= MIN_FRAME_TIME && options.frameTime <= 1.0f)) {
                Fail("--frame-time must be from 0.0001 to 1 second");
            }
        } else if (arg == "--seconds") {
            options.seconds = ParseFloat(arg, value());
            if (!(*options.seconds >= 0.0f && *options.seconds <= MAX_SECONDS)) {
                Fail("--seconds must be from 0 to 86400 (a day of level time)");
            }
        } else if (arg == "--frames") {
            options.frames = ParseInteger<std::int64_t>(arg, value());
            if (*options.frames < 0 || *options.frames > MAX_FRAMES) {
                Fail("--frames must be from 0 to 100000000");
            }
        } else if (arg == "--orders") {
            options.orders = value();
        } else if (arg == "--bot") {
            // Only the inline form sets a skill, because value() would swallow the level in "--bot
            // LEVEL". In "--bot novice", the word novice is therefore read as the level.
            if (inlineValue) {
                const auto skill = BotProfile::Parse(*inlineValue);
                if (!skill) {
                    Fail("--bot: \"" + *inlineValue + "\" is not a bot (novice, intermediate or full)");
                }
                options.botSkill = *skill;
            }
            options.bot = true;
        } else if (arg == "--seed") {
            options.seed = ParseInteger<std::uint64_t>(arg, value());
        } else if (arg == "--speed") {
            options.speed = ParseFloat(arg, value());
            // A stopped clock would never reach a time limit.
            if (!(*options.speed > 0.0f && *options.speed <= 100.0f)) {
                Fail("--speed must be above 0 and at most 100");
            }
        } else if (arg == "--map-size") {
            // The const reference keeps the temporary string alive to the end of this block.
            const std::string& text = value();
            const std::size_t comma = text.find(',');
            if (comma == std::string::npos) {
                Fail("--map-size: expected X,Y, found \"" + text + "\"");
            }
            // For "800,600" the comma is at 3, so the halves are "800" and "600". Braces evaluate
            // left to right, so a bad X is reported before a bad Y.
            engine::Vector2 size{ParseFloat(arg, text.substr(0, comma)), ParseFloat(arg, text.substr(comma + 1))};
            if (!(size.x > 0.0f && size.y > 0.0f)) {
                Fail("--map-size: both halves of the map size must be above 0");
            }
            options.mapSize = size;
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone "-" is too short for this branch and is taken as a level path.
            Fail("unknown flag " + arg);
        } else if (!haveLevel) {
            options.level = arg;
            haveLevel = true;
        } else {
            Fail("a second level \"" + arg + "\" was given; battle-sim runs one level");
        }
    }
    if (options.replay) {
        // The replay brings its own level, seed, frame times and orders.
        if (battleFlags) {
            Fail("--replay takes only --resources besides the replay file");
        }
        // Returns before the LEVEL check, which a replay could not pass.
        return options;
    }
    if (!haveLevel) {
        Fail("no LEVEL given");
    }
    if (options.seconds && options.frames) {
        Fail("give --seconds or --frames, not both");
    }
    return options;
}

} // namespace sim
