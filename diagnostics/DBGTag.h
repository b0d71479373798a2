#pragma once

#include "diagnostics/Severity.h"
#include "engine/core/MathTypes.h"

#include <nlohmann/json.hpp>

#include <string>

namespace diag {

// One log category of the tags asset: its name, whether its messages are shown,
// its colour and the lowest severity that passes. A plain value; the colour's
// hexadecimal text is cached on first use and never recomputed, so change
// `color` only before the tag is first used.
struct DBGTag {
    std::string tag;
    bool show = true;
    engine::Color color = engine::Color::White();
    Severity minLogSeverity = Severity::Log;
    mutable std::string colorHex; // "#RRGGBB", empty until GetHexColor

    // "#" and the red, green and blue bytes as upper-case hex digits (alpha left out).
    const std::string& GetHexColor() const;

    // Reads {"tag": text, "show": bool, "color": "#RRGGBB[AA]" or {"r","g","b","a"},
    // "minLogSeverity": "Log"|"Warning"|"Error" or 0..2}. Missing fields keep
    // their defaults; a field of the wrong type throws engine::DataError naming
    // `where` and the field.
    static DBGTag FromJson(const nlohmann::json& json, const std::string& where);
};

} // namespace diag
