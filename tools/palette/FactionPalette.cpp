/*
 * Reads the "racesVisuals" entries of a JSON file into faction names and colours, turning JSON
 * errors into a std::runtime_error that names the file.
 */
#include "FactionPalette.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>

namespace palette {

std::vector<FactionColour> LoadFactionPalette(const std::filesystem::path& racesConfig)
{
    std::ifstream in(racesConfig);
    if (!in) {
        throw std::runtime_error("cannot read '" + racesConfig.string() + "'");
    }
    std::vector<FactionColour> colours;
    try {
        // Syntax errors, missing keys and wrong types all throw types derived from
        // nlohmann::json::exception, so the one handler below covers parsing and lookups alike.
        const nlohmann::json data = nlohmann::json::parse(in);
        for (const auto& visuals : data.at("racesVisuals")) {
            const auto& c = visuals.at("color");
            colours.push_back({visuals.at("id").get<std::string>(),
                               {c.at("r").get<double>(), c.at("g").get<double>(), c.at("b").get<double>()}});
        }
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error("'" + racesConfig.string() + "' has no usable faction colours: " + e.what());
    }
    // An empty list parses without an exception, so it needs its own test.
    if (colours.empty()) {
        throw std::runtime_error("'" + racesConfig.string() + "' lists no faction colours");
    }
    return colours;
}

} // namespace palette
