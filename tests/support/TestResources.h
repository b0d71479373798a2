#pragma once

#include "support/TestEnvironment.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace rs::test {

// A resource root in a temporary folder: the shipped configuration assets and
// level map layout, with a level list and tier layout of the test's own making. Levels are MapSave
// assets named Level_NN whose level file the test gives.
class TestResources {
public:
    TestResources()
    {
        namespace fs = std::filesystem;
        const fs::path shipped = fs::path(RS_SOURCE_DIR) / "assets" / "Resources";
        for (const char* folder : {"Configs", "Shared", "Map"}) {
            fs::copy(shipped / folder, Root() / folder, fs::copy_options::recursive);
        }
        if (fs::exists(shipped / "DBGTags.json")) {
            fs::copy(shipped / "DBGTags.json", Root() / "DBGTags.json");
        }
        fs::create_directories(Root() / "Saves");
    }

    std::filesystem::path Root() const { return std::filesystem::path(m_Dir.Path()); }

    // Writes `count` levels with the given level file and star times, lists
    // them in the level list and sets the tier starts.
    void SetLevels(int count, const std::string& levelFile, const std::vector<int>& tierStarts = {0},
                   const std::vector<float>& starTimes = {120.0f, 90.0f, 60.0f})
    {
        nlohmann::json list = nlohmann::json::array();
        for (int i = 0; i < count; ++i) {
            const std::string name = LevelName(i);
            nlohmann::json save = {{"kind", "MapSave"},
                                   {"ID", name},
                                   {"mapSize", {{"x", 8.0}, {"y", 5.0}}},
                                   {"jsonString", levelFile},
                                   {"starTimes", starTimes},
                                   {"tutorialPages", nlohmann::json::array()}};
            Write("Saves/" + name + ".json", save);
            list.push_back("Saves/" + name);
        }
        Write("Configs/Levels/LevelsConfig.json", {{"kind", "LevelsConfig"}, {"mapSaves", list}});
        Write("Configs/Base/TierConfig.json", {{"kind", "TierConfig"}, {"tierLevelsStart", tierStarts}});
    }

    // Replaces the level file of one level.
    void SetLevelFile(int index, const std::string& levelFile)
    {
        const std::string name = LevelName(index);
        std::ifstream in(Root() / "Saves" / (name + ".json"));
        nlohmann::json save = nlohmann::json::parse(in);
        save["jsonString"] = levelFile;
        Write("Saves/" + name + ".json", save);
    }

    void Write(const std::string& relativePath, const nlohmann::json& content) const
    {
        const auto file = Root() / relativePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << content.dump(1);
    }

    static std::string LevelName(int i) { return std::string("Level_") + (i < 10 ? "0" : "") + std::to_string(i); }

private:
    TempDir m_Dir;
};

// A small level: a player town, a Zombies town and a neutral town, all linked.
inline const char* THREE_TOWN_LEVEL =
    R"({"towns":[)"
    R"({"id":1,"attachedTownsIds":[2,3],"townUiPosition":0,"owner":1,"level":1,"basePopulation":10,"position":{"x":-3.0,"y":0.0}},)"
    R"({"id":2,"attachedTownsIds":[1,3],"townUiPosition":0,"owner":2,"level":1,"basePopulation":10,"position":{"x":3.0,"y":0.0}},)"
    R"({"id":3,"attachedTownsIds":[1,2],"townUiPosition":0,"owner":0,"level":1,"basePopulation":5,"position":{"x":0.0,"y":2.0}}],)"
    R"("dungeons":[],"bridges":[],"narrowPassages":[],"scenery":[],)"
    R"("terrainData":{"intValues":[],"mapSize":{"x":8,"y":5},"resolutionMultiplier":2},"baseCameraPosition":{"x":0.0,"y":0.0}})";

} // namespace rs::test
