/*
 * Turns one JSON entry of the tags asset into a DBGTag and gives the tag's colour as hex text for
 * the log. FromJson checks the type of each field it knows before using it and leaves the colour
 * to ColorFromJson, which takes a text or an object. Bad values end in an engine::DataError that
 * starts with the caller's `where`. GetHexColor goes the other way, from channels back to text.
 */
#include "diagnostics/DBGTag.h"

#include "engine/core/Errors.h"

#include <algorithm>
#include <cstdio>

namespace diag {

namespace {

// Gives -1 for a character that is no hex digit, which ColorFromJson turns into an error.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

engine::Color ColorFromJson(const nlohmann::json& json, const std::string& where)
{
    if (json.is_string()) {
        const std::string text = json.get<std::string>();
        // The length test also keeps the loop's indexes within the text: 7 characters give three
        // rounds and 9 give four, the last reading positions 7 and 8.
        if ((text.size() == 7 || text.size() == 9) && text[0] == '#') {
            float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
            bool ok = true;
            for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
                const int hi = HexDigit(text[1 + i * 2]);
                const int lo = HexDigit(text[2 + i * 2]);
                ok = ok && hi >= 0 && lo >= 0;
                // "#FF8000" gives 255/255 = 1, 128/255 = about 0.502 and 0, with alpha left at 1.
                // After a bad digit the value is meaningless, but `ok` keeps it from being
                // returned.
                channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) {
                return {channels[0], channels[1], channels[2], channels[3]};
            }
        }
        throw engine::DataError(where + ": \"color\" text is not #RRGGBB or #RRGGBBAA: " + text);
    }
    if (json.is_object()) {
        engine::Color c;
        const char* names[4] = {"r", "g", "b", "a"};
        float* fields[4] = {&c.r, &c.g, &c.b, &c.a};
        for (int i = 0; i < 4; ++i) {
            // A channel that is not listed keeps the value of a default-made Color.
            if (auto it = json.find(names[i]); it != json.end()) {
                if (!it->is_number()) {
                    throw engine::DataError(where + ": \"color\"." + names[i] + " is not a number");
                }
                // Clamped as a double first: a huge number must not overflow the float.
                *fields[i] = static_cast<float>(std::clamp(it->get<double>(), 0.0, 1.0));
            }
        }
        return c;
    }
    throw engine::DataError(where + ": \"color\" is neither a text nor an object");
}

} // namespace

// Fills the cache although it is const, so two threads must not make the first call on the same
// tag at once.
const std::string& DBGTag::GetHexColor() const
{
    if (colorHex.empty()) {
        // Room for "#", six digits and the closing null, which relies on ToByte giving 0 to 255.
        char text[8];
        std::snprintf(text, sizeof text, "#%02X%02X%02X", engine::Color::ToByte(color.r),
                      engine::Color::ToByte(color.g), engine::Color::ToByte(color.b));
        colorHex = text;
    }
    return colorHex;
}

DBGTag DBGTag::FromJson(const nlohmann::json& json, const std::string& where)
{
    if (!json.is_object()) {
        throw engine::DataError(where + ": a tag must be an object");
    }
    DBGTag t;
    if (auto it = json.find("tag"); it != json.end()) {
        if (!it->is_string()) {
            throw engine::DataError(where + ": \"tag\" is not a text");
        }
        t.tag = it->get<std::string>();
    }
    if (auto it = json.find("show"); it != json.end()) {
        if (!it->is_boolean()) {
            throw engine::DataError(where + ": \"show\" is not a bool");
        }
        t.show = it->get<bool>();
    }
    if (auto it = json.find("color"); it != json.end()) {
        t.color = ColorFromJson(*it, where);
    }
    if (auto it = json.find("minLogSeverity"); it != json.end()) {
        std::optional<Severity> severity;
        if (it->is_string()) {
            severity = SeverityFromName(it->get<std::string>());
        } else if (it->is_number_integer()) {
            const auto v = it->get<long long>();
            // Checked before the cast, so 3 or -1 leaves `severity` empty and ends in the error
            // below. So does 1.0, which the JSON library holds as a floating-point number.
            if (v >= 0 && v <= 2) {
                severity = static_cast<Severity>(v);
            }
        }
        if (!severity) {
            throw engine::DataError(where + ": \"minLogSeverity\" is not Log, Warning or Error (0..2)");
        }
        t.minLogSeverity = *severity;
    }
    return t;
}

} // namespace diag
