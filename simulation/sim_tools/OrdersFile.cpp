/*
 * Parses the text of an orders file into a list sorted by time. Each line is cut into fields, its
 * three fields are converted and checked, and the finished list is sorted at the end. The first
 * bad line throws, so a caller gets either the whole list or none of it.
 */
#include "simulation/sim_tools/OrdersFile.h"
#include "engine/core/FileText.h"

#include "engine/core/Errors.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace sim {

namespace {

// Carriage returns count as blanks, so files with Windows line ends parse alike. The fields are
// views into the caller's text and must not outlive it.
std::vector<std::string_view> SplitFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            ++i;
        }
        // Trailing blanks leave start at the end of the line, and no empty field is added for
        // them.
        if (i > start) {
            fields.push_back(line.substr(start, i - start));
        }
    }
    return fields;
}

[[noreturn]] void Fail(std::string_view source, int line, const std::string& fault)
{
    throw engine::DataError(std::string(source) + ":" + std::to_string(line) + ": " + fault);
}

float ParseTime(std::string_view field, std::string_view source, int line)
{
    // strtof needs a terminated string; from_chars for floats is not in every
    // standard library this builds with.
    const std::string text(field);
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // The end pointer must reach the end of the text, so "1.5s" fails even though strtof reads 1.5
    // from it.
    if (text.empty() || end != text.c_str() + text.size()) {
        Fail(source, line, "time \"" + text + "\" is not a number");
    }
    // strtof accepts "inf" and "nan" and turns "1e99" into infinity, so finiteness needs its own
    // check.
    if (!std::isfinite(value) || value < 0.0f) {
        Fail(source, line, "time \"" + text + "\" must be a finite number of seconds, 0 or more");
    }
    return value;
}

// Checks only the form and the 32-bit range; whether a town has this id is not looked up here.
std::int32_t ParseId(std::string_view field, const char* what, std::string_view source, int line)
{
    std::int32_t value = 0;
    const auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (ec != std::errc() || ptr != field.data() + field.size()) {
        Fail(source, line, std::string(what) + " \"" + std::string(field) + "\" is not a town id");
    }
    return value;
}

} // namespace

std::vector<BattleOrder> OrdersFile::Parse(std::string_view text, std::string_view sourceName)
{
    std::vector<BattleOrder> orders;
    int lineNumber = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        // find returns npos on the last line, and min turns that into the text size.
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        const auto fields = SplitFields(line);
        // A field is never empty, so front() is valid here. A '#' after an order is no comment: "5
        // 1 2 # x" has five fields and fails.
        if (fields.empty() || fields[0].front() == '#') {
            if (end == text.size()) {
                break;
            }
            continue;
        }
        if (fields.size() != 3) {
            Fail(sourceName, lineNumber,
                 "expected \"TIME FROM TO\", found " + std::to_string(fields.size()) + " field(s)");
        }
        BattleOrder order;
        order.time = ParseTime(fields[0], sourceName, lineNumber);
        order.fromId = ParseId(fields[1], "FROM", sourceName, lineNumber);
        order.toId = ParseId(fields[2], "TO", sourceName, lineNumber);
        // Kept because sorting loses the position in the file.
        order.line = lineNumber;
        orders.push_back(order);
        if (end == text.size()) {
            break;
        }
    }
    std::stable_sort(orders.begin(), orders.end(),
                     [](const BattleOrder& a, const BattleOrder& b) { return a.time < b.time; });
    return orders;
}

std::vector<BattleOrder> OrdersFile::Read(const std::filesystem::path& file)
{
    // Passing the path as the source name makes faults read "path:line: fault".
    return Parse(engine::ReadFileText(file, "the orders file"), file.string());
}

} // namespace sim
