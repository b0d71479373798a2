/*
 * Converts a BattleRecord to JSON text and back. Parsing goes field by field through small
 * checking helpers that end in Fail, so the first fault throws and the caller never gets a
 * half-filled record. Write and Parse must agree on each key and on the two optional groups, the
 * bot's fields and the final state. CheckLevel is a separate step for after reading: Parse does
 * not look at the level list, so a well-formed record may still belong to a level that has
 * changed.
 */
#include "simulation/sim_tools/ReplayFile.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Errors.h"
#include "engine/core/FileText.h"
#include "simulation/Configs.h"
#include "simulation/config/MapSave.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace sim {

namespace {

using nlohmann::json;

// Does not return, so the code after a failed check can take the value as good.
[[noreturn]] void Fail(const std::string& where, const std::string& what)
{
    throw engine::DataError(where + ": not a usable replay: " + what);
}

// The result points into `object`, so it holds only while the parsed document lives. A key whose
// value is null counts as present here and is refused by the type check that follows.
const json& Field(const json& object, const char* key, const std::string& where)
{
    const auto it = object.find(key);
    if (it == object.end()) {
        Fail(where, std::string("\"") + key + "\" is missing");
    }
    return *it;
}

// Goes by how the JSON parser stored the number: 3 passes, while -3 and 3.0 are stored as signed
// and floating values and fail.
std::uint64_t Unsigned(const json& value, const char* what, const std::string& where)
{
    if (!value.is_number_unsigned()) {
        Fail(where, std::string(what) + " is not a whole number of 0 or more");
    }
    return value.get<std::uint64_t>();
}

std::int32_t Id(const json& value, const char* what, const std::string& where)
{
    if (!value.is_number_integer()) {
        Fail(where, std::string(what) + " is not a town id");
    }
    // Reads 64 bits first so that an id such as 2147483648 is seen to be too large instead of
    // wrapping to a negative one. Negative ids down to the 32-bit minimum are accepted.
    const auto id = value.get<std::int64_t>();
    if (id < std::numeric_limits<std::int32_t>::min() || id > std::numeric_limits<std::int32_t>::max()) {
        Fail(where, std::string(what) + " is not a town id");
    }
    return static_cast<std::int32_t>(id);
}

// A float kept exactly: the file holds the double of the float, which reads
// back to the same float.
float ExactFloat(const json& value, const char* what, float low, float high, const std::string& where)
{
    if (!value.is_number()) {
        Fail(where, std::string(what) + " is not a number");
    }
    const double d = value.get<double>();
    // The bound `low` is itself allowed only when it is 0: a frame time of 0 passes, a speed equal
    // to its lower bound does not.
    const bool belowRange = low == 0.0f ? d < 0.0 : d <= low;
    // The range tests come before the cast, so only a double that fits is narrowed. The round trip
    // then refuses numbers that no float holds: 0.5 passes, but a hand-written 0.1 does not, as
    // the nearest float widens to 0.10000000149011612.
    if (!std::isfinite(d) || belowRange || d > high || static_cast<double>(static_cast<float>(d)) != d) {
        Fail(where, std::string(what) + " is out of range or not a recorded value");
    }
    return static_cast<float>(d);
}

const std::string& Text(const json& value, const char* what, const std::string& where)
{
    if (!value.is_string()) {
        Fail(where, std::string(what) + " is not a text");
    }
    return value.get_ref<const std::string&>();
}

} // namespace

BattleRecord ReplayFile::Parse(std::string_view text, const std::string& where)
{
    json data;
    try {
        data = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        Fail(where, std::string("the JSON is broken (") + e.what() + ")");
    }
    if (!data.is_object()) {
        Fail(where, "expected a JSON object");
    }
    // Kind and version are settled before the other fields are read, so a foreign file is reported
    // as such and not as one with a missing field.
    if (!Field(data, "kind", where).is_string() || data["kind"] != KIND) {
        Fail(where, std::string("\"kind\" is not \"") + KIND + "\"");
    }
    if (Unsigned(Field(data, "version", where), "\"version\"", where) != static_cast<std::uint64_t>(VERSION)) {
        Fail(where, "written by another version (" + data["version"].dump() + ")");
    }
    BattleRecord record;
    const std::uint64_t level = Unsigned(Field(data, "level", where), "\"level\"", where);
    // Bounds the value before it is narrowed to int; whether the level exists is left to
    // CheckLevel.
    if (level > 100000) {
        Fail(where, "\"level\" is out of range");
    }
    record.level = static_cast<int>(level);
    record.levelName = Text(Field(data, "levelName", where), "\"levelName\"", where);
    record.levelDigest = Text(Field(data, "levelDigest", where), "\"levelDigest\"", where);
    record.seed = Unsigned(Field(data, "seed", where), "\"seed\"", where);
    const json& bot = Field(data, "bot", where);
    if (!bot.is_boolean()) {
        Fail(where, "\"bot\" is not true or false");
    }
    record.bot = bot.get<bool>();
    if (record.bot) {
        record.botSeed = Unsigned(Field(data, "botSeed", where), "\"botSeed\"", where);
        record.botFirstStep = Unsigned(Field(data, "botFirstStep", where), "\"botFirstStep\"", where);
    }

    const json& steps = Field(data, "steps", where);
    if (!steps.is_array()) {
        Fail(where, "\"steps\" is not a list");
    }
    // Each run stands for `count` equal steps, so [0.5, 1, 3] is three steps. The running sum
    // later bounds the orders.
    std::uint64_t total = 0;
    for (const json& run : steps) {
        if (!run.is_array() || run.size() != 3) {
            Fail(where, "a step run is not [frame time, speed, count]");
        }
        RecordedSteps r;
        r.frameTime = ExactFloat(run[0], "a frame time", 0.0f, 1.0f, where);
        r.speed = ExactFloat(run[1], "a speed", 0.0000001f, 100.0f, where);
        r.count = Unsigned(run[2], "a step count", where);
        // Compares with the room left instead of adding first, so a huge count cannot overflow. As
        // `total` never exceeds MAX_STEPS the subtraction cannot wrap: at 99999990 a count of 10
        // passes and 11 fails.
        if (r.count == 0 || r.count > MAX_STEPS - total) {
            Fail(where, "a step count is 0 or the steps are too many");
        }
        total += r.count;
        record.steps.push_back(r);
    }

    const json& orders = Field(data, "orders", where);
    if (!orders.is_array()) {
        Fail(where, "\"orders\" is not a list");
    }
    // Steps may repeat but not go back, because playback walks the list once with a single forward
    // index. With 5 steps in all, orders at 2, 2 and 5 pass; one at 6, or 1 after 2, fails.
    for (const json& item : orders) {
        if (!item.is_object()) {
            Fail(where, "an order is not an object");
        }
        RecordedOrder order;
        order.step = Unsigned(Field(item, "step", where), "an order's \"step\"", where);
        // An order may come after every step (at step `total`): a battle left
        // in the frame the order was given, before that frame's step ran (it
        // was paused in the same frame, or the program ended there).
        if (order.step > total || (!record.orders.empty() && order.step < record.orders.back().step)) {
            Fail(where, "an order's step is after the last step or before the order above it");
        }
        const json& time = Field(item, "levelTime", where);
        if (!time.is_number() || !std::isfinite(time.get<double>())) {
            Fail(where, "an order's \"levelTime\" is not a number");
        }
        order.levelTime = time.get<double>();
        const std::string& by = Text(Field(item, "by", where), "an order's \"by\"", where);
        if (by != "player" && by != "bot") {
            Fail(where, "an order's \"by\" is neither player nor bot");
        }
        order.byBot = by == "bot";
        order.fromId = Id(Field(item, "from", where), "an order's \"from\"", where);
        if (item.contains("cancel")) {
            // The key may only be true and stands in place of "to"; false is refused as well, so
            // each order has one way to be written.
            if (!item["cancel"].is_boolean() || !item["cancel"].get<bool>() || item.contains("to")) {
                Fail(where, "an order has both a target and \"cancel\"");
            }
            order.cancel = true;
        } else {
            order.toId = Id(Field(item, "to", where), "an order's \"to\"", where);
        }
        record.orders.push_back(order);
    }

    record.result = Text(Field(data, "result", where), "\"result\"", where);
    if (record.result != "running" && record.result != "victory" && record.result != "defeat") {
        Fail(where, "\"result\" is not running, victory or defeat");
    }
    // The same test guards these keys in Write, so both sides must keep using it.
    if (record.Finished()) {
        record.finalDigest = Text(Field(data, "finalDigest", where), "\"finalDigest\"", where);
        const json& time = Field(data, "levelTime", where);
        if (!time.is_number()) {
            Fail(where, "\"levelTime\" is not a number");
        }
        record.levelTime = time.get<double>();
    }
    return record;
}

BattleRecord ReplayFile::Read(const std::filesystem::path& file)
{
    return Parse(engine::ReadFileText(file, "the replay"), file.string());
}

std::string ReplayFile::Write(const BattleRecord& record)
{
    json data = {{"kind", KIND},
                 {"version", VERSION},
                 {"level", record.level},
                 {"levelName", record.levelName},
                 {"levelDigest", record.levelDigest},
                 {"seed", record.seed},
                 {"bot", record.bot}};
    if (record.bot) {
        data["botSeed"] = record.botSeed;
        data["botFirstStep"] = record.botFirstStep;
    }
    json steps = json::array();
    for (const RecordedSteps& run : record.steps) {
        // Widening a float to double is exact, which is what ExactFloat relies on when the text is
        // read again.
        steps.push_back(json::array({static_cast<double>(run.frameTime), static_cast<double>(run.speed), run.count}));
    }
    data["steps"] = std::move(steps);
    json orders = json::array();
    for (const RecordedOrder& order : record.orders) {
        json item = {{"step", order.step},
                     {"levelTime", order.levelTime},
                     {"by", order.byBot ? "bot" : "player"},
                     {"from", order.fromId}};
        if (order.cancel) {
            item["cancel"] = true;
        } else {
            item["to"] = order.toId;
        }
        orders.push_back(std::move(item));
    }
    data["orders"] = std::move(orders);
    data["result"] = record.result;
    if (record.Finished()) {
        data["levelTime"] = record.levelTime;
        data["finalDigest"] = record.finalDigest;
    }
    return data.dump() + "\n";
}

bool ReplayFile::Save(const std::filesystem::path& file, const BattleRecord& record, std::string& problem)
{
    problem = engine::WriteFileAtomically(file, Write(record));
    return problem.empty();
}

// Covers the text as it stands, so an edit that changes only spacing also makes older records fail
// CheckLevel.
std::string ReplayFile::LevelDigest(const MapSave& level)
{
    return BattleRecord::Digest(level.jsonString);
}

void ReplayFile::CheckLevel(const BattleRecord& record, const std::string& where)
{
    // Must come first, as the index goes into GetLevel below. The name is compared before the
    // digest, so a moved or renamed level gets the more telling message.
    if (record.level < 0 || record.level >= Configs::GetLevelCount()) {
        throw engine::DataError(where + ": the replay is of level " + std::to_string(record.level) +
                                ", which the level list does not have");
    }
    const MapSave& level = Configs::GetLevel(record.level);
    if (level.name != record.levelName) {
        throw engine::DataError(where + ": the replay is of level " + std::to_string(record.level) + " '" +
                                record.levelName + "', but that level is now '" + level.name + "'");
    }
    if (LevelDigest(level) != record.levelDigest) {
        throw engine::DataError(where + ": level " + std::to_string(record.level) + " '" + level.name +
                                "' has changed since the replay was recorded");
    }
}

} // namespace sim
