/*
 * Copies one level's JSON fields into a MapSave, leaving the level text unparsed. Descriptive
 * texts fall back to empty, while the map size, level text and star times have no fallback here.
 */
#include "simulation/config/MapSave.h"

namespace sim {

std::unique_ptr<MapSave> MapSave::FromJson(const nlohmann::json& data, const std::string& file)
{
    const AssetField root = AssetField::Root(data, file, KIND);
    auto save = std::make_unique<MapSave>();
    save->ID = root.String("ID", "");
    save->title = root.String("title", "");
    save->mapSize = root.Vector2("mapSize");
    save->jsonString = root.String("jsonString");
    save->lastEditDateTime = root.String("lastEditDateTime", "");
    save->starTimes = root["starTimes"].AsFloatArray();
    save->mapSprite = root.String("mapSprite", "");
    save->vsScreen = root.String("vsScreen", "");
    save->startHint = root.String("startHint", "");
    if (auto pages = root.Find("tutorialPages")) {
        pages->Elements(); // must be an array
        // Without the key the member keeps its initial empty array, so readers get an array in
        // both cases.
        save->tutorialPages = pages->Json();
    }
    return save;
}

} // namespace sim
