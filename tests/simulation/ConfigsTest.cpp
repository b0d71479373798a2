/*
 * Exercises the static configuration registry: which record a lookup returns, which error a
 * missing key, a duplicate or a malformed file raises, and when files are read. The registry is
 * class-wide and outlives a test, so tests that need fixture files first point it at a root,
 * either the basic fixture or a temporary copy with some files changed. Setting a root drops what
 * was loaded, and the next lookup or Load call reads the files again. Some lookups build their map
 * on first use, so duplicates surface there and the order of calls matters in a few tests.
 */
#include "simulation/Configs.h"

#include "engine/core/Errors.h"
#include "engine/core/Paths.h"
#include "simulation/config/ConfigAsset.h"
#include "simulation/config/TierInfo.h"
#include "simulation/config/TornadoConfig.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <tuple>

namespace sim {
namespace {

namespace fs = std::filesystem;

// Tests read this tree in place. Cases that need different files change a ScratchRoot copy, so the
// tree stays the same for the tests that follow.
const fs::path BASIC = fs::path(RS_FIXTURES_DIR) / "resources" / "basic";

// Setting the root also discards records loaded earlier, so values that another test changed in
// memory do not carry over.
void UseBasic()
{
    Configs::UseResourceRoot(BASIC);
}

// A writable copy of the basic fixture root, for cases that differ from it in
// one file.
class ScratchRoot {
public:
    // The copy creates the target folder itself. The registry is only pointed at the copy and
    // reads nothing yet, so files written or removed after construction are still seen by the
    // first load.
    ScratchRoot()
    {
        fs::copy(BASIC, Root(), fs::copy_options::recursive);
        Configs::UseResourceRoot(Root());
    }
    fs::path Root() const { return fs::path(m_Dir.Path()) / "Resources"; }
    // Replaces an existing file as a whole and creates missing folders on the way. The stream is a
    // temporary that closes at the end of its statement, so the text is on disk before the next
    // lookup reads it.
    void Write(const std::string& relative, const std::string& text) const
    {
        const auto file = Root() / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    void Remove(const std::string& relative) const { fs::remove(Root() / relative); }

private:
    // Members are built before the constructor body runs, so Root() already has its directory when
    // the copy starts.
    rs::test::TempDir m_Dir;
};

// Turns a thrown error into its text so that a test can search it for a file or field name. When f
// throws nothing, the text contains none of those names and the search fails the test. Only errors
// derived from std::exception are caught.
template <class F> std::string MessageOf(F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// The fields a town level record needs, without the surrounding braces, so that it can be spliced
// into an object and followed by more fields. The pieces that come after it therefore begin with a
// comma.
const char* LEVEL = R"("level":1,"popPerTick":1,"timeToCapture":3,"baseSprite":"","damagedSprite":"","buildSprite":"")";

// --- Lookups ---------------------------------------------------------------

TEST(ConfigsTest, NeutralRecordsBySizeFallBackToTheLast)
{
    UseBasic();
    // The fixture's neutral records: maxPop 5 (level 10), 15 (level 20), 30 (level 30).
    const struct {
        int population;
        int expectedLevel;
    } cases[] = {{0, 10}, {1, 10}, {5, 10}, {6, 20}, {15, 20}, {16, 30}, {30, 30}, {31, 30}, {500, 30}, {-3, 10}};
    // The first record whose maxPop is at least the population is taken: 5 still fits the first
    // and gives level 10, while 6 moves on to the second and gives 20. 31 and 500 fit none and get
    // the last one, and -3 fits the first.
    for (const auto& c : cases) {
        EXPECT_EQ(Configs::GetNeutralTownConfig(c.population).level, c.expectedLevel) << c.population;
        // Starts as true so that the false expected below can only have been written by the call.
        // For the neutral race the first argument is a population and not a level, and such towns
        // never level up.
        bool canLevelUp = true;
        EXPECT_EQ(Configs::GetTownConfig(c.population, ERace::Neutral, canLevelUp).level, c.expectedLevel);
        EXPECT_FALSE(canLevelUp);
    }
}

TEST(ConfigsTest, CanLevelUpWhenTheNextLevelExists)
{
    UseBasic();
    const struct {
        int level;
        bool canLevelUp;
        int popPerTick;
    } cases[] = {{1, true, 1}, {2, true, 2}, {3, false, 3}};
    for (const auto& c : cases) {
        // Starts as the opposite of the expected answer, so a call that leaves it untouched fails
        // the check.
        bool canLevelUp = !c.canLevelUp;
        const auto& config = Configs::GetTownConfig(c.level, ERace::Nyan, canLevelUp);
        EXPECT_EQ(canLevelUp, c.canLevelUp) << c.level;
        EXPECT_EQ(config.popPerTick, c.popPerTick);
        // Comparing addresses shows that both overloads hand out the same stored record and not a
        // copy.
        EXPECT_EQ(&Configs::GetTownConfig(c.level, ERace::Nyan), &config);
    }
}

TEST(ConfigsTest, TownConfigByReferenceAndDefaults)
{
    UseBasic();
    // Zombies come from a referenced TownConfig asset with its own size.
    EXPECT_FLOAT_EQ(Configs::GetTownConfig(1, ERace::Zombies).size, 1.5f);
    // Size is 1 when not written.
    EXPECT_FLOAT_EQ(Configs::GetTownConfig(1, ERace::Nyan).size, 1.0f);
    EXPECT_FLOAT_EQ(Configs::GameConfig().StartSplashScreenTimeout, 5.0f);
    EXPECT_EQ(Configs::GetSceneryConfig("Tree").minScale, engine::Vector2(0.9f, 0.9f));
    EXPECT_EQ(Configs::GetSceneryConfig("Tree").maxScale, engine::Vector2(1.1f, 1.1f));
}

TEST(ConfigsTest, MissingKeysFail)
{
    UseBasic();
    // Three ways for a town lookup to miss: Toasters have no town config in this fixture, Nyan
    // levels end at 3, and Zombies have level 1 but not 2.
    EXPECT_THROW(Configs::GetTownConfig(1, ERace::Toasters), engine::KeyNotFoundError);
    EXPECT_THROW(Configs::GetTownConfig(4, ERace::Nyan), engine::KeyNotFoundError);
    EXPECT_THROW(Configs::GetTownConfig(2, ERace::Zombies), engine::KeyNotFoundError);
    EXPECT_THROW(Configs::GetSceneryConfig("Bush"), engine::KeyNotFoundError);
    EXPECT_THROW(Configs::GetUnitAnimation(ERace::Frog), engine::KeyNotFoundError);
    EXPECT_THROW(Configs::RacesConfig().GetRaceColor(ERace::Frog), engine::KeyNotFoundError);
}

TEST(ConfigsTest, SpecialDungeonSceneryAndAnimationLookups)
{
    UseBasic();
    EXPECT_EQ(Configs::GetSpecialTownConfig(ETownType::Bridge).type, ETownType::Bridge);
    EXPECT_EQ(Configs::GetSpecialTownConfig(ETownType::NarrowPassage).level, 2);
    EXPECT_EQ(&Configs::GetSpecialTownConfig(ETownType::Bridge),
              &Configs::TownConfigManager().specialTownConfigs.bridgeConfig);
    // The list runs clockwise from north, whatever order the keys have in the file.
    EXPECT_EQ(Configs::TownConfigManager().specialTownConfigs.bridgeConfig.builtOrientationSprites.GetSpritesAsList(),
              (std::vector<std::string>{"s_N", "s_NE", "s_E", "s_SE", "s_S", "s_SW", "s_W", "s_NW"}));
    EXPECT_EQ(Configs::GetDungeonConfig(EDungeonType::Tornado).timeToCapture, 7);
    // Scenery is found by asset name, also in sub-folders.
    EXPECT_EQ(Configs::GetSceneryConfig("Rock").sprite, "rock");
    EXPECT_EQ(Configs::GetSceneryConfigs().size(), 2u);
    EXPECT_EQ(Configs::GetMaterialConfigs().size(), 1u);
    EXPECT_EQ(Configs::GetUnitAnimation(ERace::Nyan).moveSprites.size(), 2u);
    EXPECT_EQ(Configs::MapSize().Value(), engine::Vector2(6.0f, 4.0f));
}

TEST(ConfigsTest, SpecialTownConfigOfAnotherKindNamesType)
{
    UseBasic();
    // Town and Dungeon are real kinds without a special config, and 42 is no enumerator at all.
    // Each must raise the range error instead of returning some default record.
    for (ETownType type : {ETownType::Town, ETownType::Dungeon, static_cast<ETownType>(42)}) {
        const std::string message = MessageOf([&] { Configs::GetSpecialTownConfig(type); });
        EXPECT_NE(message.find("type"), std::string::npos) << message;
        EXPECT_THROW(Configs::GetSpecialTownConfig(type), engine::ArgumentOutOfRangeError);
    }
}

TEST(ConfigsTest, LevelsComeInListOrderAndOutsideIndicesFail)
{
    UseBasic();
    ASSERT_EQ(Configs::GetLevelCount(), 2);
    // An index follows the level list's own order, so Second comes before the level with the id
    // first, although AllSaves begins with the save named First.
    EXPECT_EQ(Configs::GetLevel(0).name, "Second");
    EXPECT_EQ(Configs::GetLevel(0).tutorialPages, nlohmann::json::parse(R"([{"page":1}])"));
    EXPECT_EQ(Configs::GetLevel(1).ID, "first");
    EXPECT_EQ(Configs::GetLevel(1).starTimes, (std::vector<float>{10, 20, 30}));
    for (int bad : {-1, 2, 1000}) {
        EXPECT_THROW(Configs::GetLevel(bad), engine::IndexOutOfRangeError) << bad;
    }
}

TEST(ConfigsTest, AllSavesAndEditorMaps)
{
    UseBasic();
    ASSERT_EQ(Configs::AllSaves().size(), 2u);
    EXPECT_EQ(Configs::AllSaves()[0]->name, "First");
    // This call refills the very list that AllSaves returns, as the address check below shows. The
    // two saves therefore have to be checked before it; afterwards the list holds the one editor
    // map.
    const auto& maps = Configs::GetAllMaps();
    ASSERT_EQ(maps.size(), 1u);
    EXPECT_EQ(maps[0]->name, "EditorOnly");
    EXPECT_EQ(&Configs::AllSaves(), &maps);
}

// --- First-or-all rule and loading -------------------------------------------

TEST(ConfigsTest, FirstKindTakesTheFirstAssetAllKindsTakeEvery)
{
    UseBasic();
    // Configs/Unit holds A_UnitConfig and B_UnitConfig: A comes first.
    EXPECT_FLOAT_EQ(Configs::GetUnitConfig().speed, 1.5f);
    EXPECT_EQ(Configs::GetUnitConfig().name, "A_UnitConfig");
    // The same folder's animations are all taken.
    EXPECT_EQ(Configs::GetUnitAnimations().size(), 2u);
}

TEST(ConfigsTest, FolderWithoutAFirstKindFailsOnFirstUse)
{
    const char* cases[] = {"Configs/Unit/A_UnitConfig.json", "Configs/Town/TownConfigManager.json",
                           "Configs/Base/TierConfig.json", "Configs/Engagement/EngagementConfig.json",
                           "Configs/Levels/LevelsConfig.json"};
    for (const char* file : cases) {
        ScratchRoot root;
        root.Remove(file);
        // The unit folder holds a second UnitConfig that would become the first once A is gone, so
        // both have to be removed for the folder to be without one.
        if (std::string(file).find("A_UnitConfig") != std::string::npos) {
            root.Remove("Configs/Unit/B_UnitConfig.json");
        }
        EXPECT_THROW(Configs::Load(), engine::IndexOutOfRangeError) << file;
        // A failed load leaves the registry unloaded, so the next use tries again from the start
        // and does not work on partial data.
        EXPECT_FALSE(Configs::IsLoaded());
    }
}

TEST(ConfigsTest, AllKindsMayBeAbsentAndLoadingIsLazy)
{
    ScratchRoot root;
    fs::remove_all(root.Root() / "Configs" / "Scenery");
    fs::remove_all(root.Root() / "Saves" / "First.json");
    // The level list is replaced along with the removed save, because an entry in mapSaves that
    // names a missing asset fails the whole load. Without the mapSaves field the list is empty,
    // which is allowed.
    root.Write("Configs/Levels/LevelsConfig.json", R"({"kind":"LevelsConfig"})");
    EXPECT_FALSE(Configs::IsLoaded());
    // This lookup is what triggers the load: IsLoaded is false just before it and true just after.
    EXPECT_TRUE(Configs::GetSceneryConfigs().empty());
    EXPECT_TRUE(Configs::IsLoaded());
    EXPECT_EQ(Configs::GetLevelCount(), 0);
    EXPECT_EQ(Configs::AllSaves().size(), 1u);
    EXPECT_THROW(Configs::GetSceneryConfig("Tree"), engine::KeyNotFoundError);
}

TEST(ConfigsTest, ResetReloadsFromTheNewRoot)
{
    UseBasic();
    EXPECT_FLOAT_EQ(Configs::GetUnitConfig().speed, 1.5f);
    // 7 is in neither root's file, so reading 2.5 later proves that the value changed in memory
    // was dropped and the new file was read.
    Configs::GetUnitConfig().OnValueChange(7.0f);
    ScratchRoot root;
    root.Write("Configs/Unit/A_UnitConfig.json", R"({"kind":"UnitConfig","speed":2.5,"engageDistance":1})");
    EXPECT_FALSE(Configs::IsLoaded());
    EXPECT_FLOAT_EQ(Configs::GetUnitConfig().speed, 2.5f);
    // Reset forgets the records but keeps the root: the next read gives 2.5 from the scratch copy
    // and not the basic root's 1.5.
    Configs::Reset();
    EXPECT_FALSE(Configs::IsLoaded());
    EXPECT_FLOAT_EQ(Configs::GetUnitConfig().speed, 2.5f);
}

TEST(ConfigsTest, TownConfigsMissingAreLoadedAtRuntimeWithAWarning)
{
    for (const char* townConfigs : {"", R"("townConfigs":[],)"}) {
        ScratchRoot root;
        const std::string special =
            R"({"bridgeConfig":{)" + std::string(LEVEL) +
            R"(,"type":1,"builtOrientationSprites":{"N":"","NE":"","E":"","SE":"","S":"","SW":"","W":"","NW":""},)"
            R"("destroyedOrientationSprites":{"N":"","NE":"","E":"","SE":"","S":"","SW":"","W":"","NW":""}},)"
            R"("narrowPassageConfig":{)" +
            LEVEL +
            R"(,"type":2,"builtOrientationSprites":{"N":"","NE":"","E":"","SE":"","S":"","SW":"","W":"","NW":""}}})";
        root.Write("Configs/Town/TownConfigManager.json", std::string(R"({"kind":"TownConfigManager",)") + townConfigs +
                                                              R"("neutralTownConfig":{"townConfigs":[]},)" +
                                                              R"("specialTownConfigs":)" + special + "}");
        rs::test::LogCapture log;
        // The replaced manager no longer refers to the Zombies asset, yet the lookup finds it,
        // because town configs are then loaded directly.
        EXPECT_FLOAT_EQ(Configs::GetTownConfig(1, ERace::Zombies).size, 1.5f);
        // Nyan's levels went away with the old manager file, so the runtime load cannot find them.
        // Two lookups have run by the time the warning is counted, and it must have appeared once.
        EXPECT_THROW(Configs::GetTownConfig(1, ERace::Nyan), engine::KeyNotFoundError);
        EXPECT_EQ(log.Count("TownConfigs not set up - loading at runtime"), 1);
        // The empty neutral list fails as an index.
        EXPECT_THROW(Configs::GetNeutralTownConfig(3), engine::IndexOutOfRangeError);
    }
}

// --- Duplicates ----------------------------------------------------------------

TEST(ConfigsTest, DuplicateKeysFailTheLookupMapEveryTime)
{
    struct Case {
        const char* file;
        const char* text;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*lookup)();
    };
    // Each entry makes a second record land on a key that is already taken. Numbers and names of
    // an enum meet on one key, such as type 0 with Tornado or id 1 with Nyan. The second Tree lies
    // in a sub-folder, but scenery is keyed by asset name alone, so it collides too.
    const Case cases[] = {
        {"Configs/Town/Zombies.json",
         R"({"kind":"TownConfig","race":"Zombies","townLevelsConfig":[{"level":1,"popPerTick":1,"timeToCapture":3,"baseSprite":"","damagedSprite":"","buildSprite":""},{"level":1,"popPerTick":2,"timeToCapture":3,"baseSprite":"","damagedSprite":"","buildSprite":""}]})",
         [] { Configs::GetTownConfig(1, ERace::Zombies); }},
        {"Configs/Town/Zombies.json", R"({"kind":"TownConfig","race":"Nyan","townLevelsConfig":[]})",
         [] { Configs::GetTownConfig(1, ERace::Nyan); }},
        {"Configs/Town/DungeonConfigs.json",
         R"({"kind":"DungeonConfigs","dungeonConfigs":[{"level":1,"popPerTick":1,"timeToCapture":3,"baseSprite":"","damagedSprite":"","buildSprite":"","type":0},{"level":2,"popPerTick":1,"timeToCapture":3,"baseSprite":"","damagedSprite":"","buildSprite":"","type":"Tornado"}]})",
         [] { Configs::GetDungeonConfig(EDungeonType::Tornado); }},
        {"Configs/Base/RacesConfig.json",
         R"({"kind":"RacesConfig","racesVisuals":[{"id":1,"color":{"r":0,"g":0,"b":0,"a":1},"unitStatusColor":{"r":0,"g":0,"b":0,"a":1},"flag":"","portrait":""},{"id":"Nyan","color":{"r":0,"g":0,"b":0,"a":1},"unitStatusColor":{"r":0,"g":0,"b":0,"a":1},"flag":"","portrait":""}]})",
         [] { Configs::RacesConfig().GetRacePortrait(ERace::Nyan); }},
        {"Configs/Scenery/More/Tree.json", R"({"kind":"SceneryConfig","sprite":"","colliderSize":1,"probability":1})",
         [] { Configs::GetSceneryConfig("Tree"); }},
        {"Configs/Unit/Nyan2.json",
         R"({"kind":"UnitAnimationConfig","race":"Nyan","moveSprites":[],"deathSprites":[],"spriteSwitchTime":1})",
         [] { Configs::GetUnitAnimation(ERace::Nyan); }},
    };
    for (const auto& c : cases) {
        ScratchRoot root;
        root.Write(c.file, c.text);
        EXPECT_THROW(c.lookup(), engine::DuplicateKeyError) << c.file;
        // A failed build leaves no half-filled map behind.
        EXPECT_THROW(c.lookup(), engine::DuplicateKeyError) << c.file;
    }
}

// --- Bad files -------------------------------------------------------------------

TEST(ConfigsTest, BadAssetFileFailsNamingTheFileAndTheField)
{
    struct Case {
        const char* file;
        const char* text;
        const char* field; // expected in the message
    };
    // The values fail in different ways. 1e300 is valid JSON but far beyond the largest float,
    // about 3.4e38. 4294967296 is 2 to the power 32, which would wrap to 0 if cut down to 32 bits.
    // A level of 1.5 is not whole, and a popPerTick of 0 is out of range. For mapSaves, the
    // entries name a missing asset, a path that climbs out of the root and an asset of another
    // kind.
    const Case cases[] = {
        {"Configs/Unit/A_UnitConfig.json", R"({"kind":"UnitConfig","speed":"fast","engageDistance":1})", "speed"},
        {"Configs/Unit/A_UnitConfig.json", R"({"kind":"UnitConfig","speed":1})", "engageDistance"},
        {"Configs/Unit/A_UnitConfig.json", R"({"kind":"UnitConfig","speed":1e300,"engageDistance":1})", "speed"},
        {"Configs/Unit/A_UnitConfig.json", R"({"kind":"UnitConfig", "speed":)", "not valid JSON"},
        {"Configs/Town/Zombies.json", R"({"kind":"TownConfig","race":9,"townLevelsConfig":[]})", "race"},
        {"Configs/Town/Zombies.json",
         R"({"kind":"TownConfig","race":"Zombies","townLevelsConfig":[{"level":1.5,"popPerTick":1,"timeToCapture":3,"baseSprite":"","damagedSprite":"","buildSprite":""}]})",
         "townLevelsConfig[0].level"},
        {"Configs/Town/Zombies.json",
         R"({"kind":"TownConfig","race":"Zombies","townLevelsConfig":[{"level":1,"popPerTick":0,"timeToCapture":3,"baseSprite":"","damagedSprite":"","buildSprite":""}]})",
         "townLevelsConfig[0].popPerTick"},
        {"Configs/Town/Zombies.json",
         R"({"kind":"TownConfig","race":"Zombies","townLevelsConfig":[{"level":4294967296,"popPerTick":1,"timeToCapture":3,"baseSprite":"","damagedSprite":"","buildSprite":""}]})",
         "townLevelsConfig[0].level"},
        {"Configs/Base/RacesConfig.json",
         R"({"kind":"RacesConfig","racesVisuals":[{"id":1,"color":{"r":0,"g":0,"b":0},"unitStatusColor":{"r":0,"g":0,"b":0,"a":1},"flag":"","portrait":""}]})",
         "racesVisuals[0].color.a"},
        {"Saves/First.json", R"({"kind":"MapSave","mapSize":{"x":1,"y":1},"starTimes":[]})", "jsonString"},
        {"Saves/First.json", R"({"kind":"MapSave","mapSize":{"x":1,"y":1},"starTimes":[],"jsonString":{}})",
         "jsonString"},
        {"Saves/First.json",
         R"({"kind":"MapSave","mapSize":{"x":1,"y":1},"starTimes":[],"jsonString":"{}","tutorialPages":{}})",
         "tutorialPages"},
        {"Shared/MapSize.json", R"({"kind":"SharedVector2","value":[1,2]})", "value"},
        {"Configs/Levels/LevelsConfig.json", R"({"kind":"LevelsConfig","mapSaves":["Saves/Missing"]})", "mapSaves[0]"},
        {"Configs/Levels/LevelsConfig.json", R"({"kind":"LevelsConfig","mapSaves":["../basic/Saves/First"]})",
         "mapSaves[0]"},
        {"Configs/Levels/LevelsConfig.json", R"({"kind":"LevelsConfig","mapSaves":["Configs/Base/TierConfig"]})",
         "mapSaves[0]"},
        {"Configs/Town/TownConfigManager.json",
         R"({"kind":"TownConfigManager","townConfigs":[7],"neutralTownConfig":{"townConfigs":[]},"specialTownConfigs":{}})",
         "townConfigs[0]"},
        {"Configs/Base/TierConfig.json", R"({"kind":"TierConfig","tierLevelsStart":[0,"1"]})", "tierLevelsStart[1]"},
    };
    for (const auto& c : cases) {
        ScratchRoot root;
        root.Write(c.file, c.text);
        // The Zombies file is read only when the manager's reference resolves.
        const std::string message = MessageOf([] { Configs::Load(); });
        // The message must name the file that holds the bad entry. For a bad reference that is
        // LevelsConfig.json, which contains it, and not the asset it points to.
        EXPECT_NE(message.find(fs::path(c.file).filename().string()), std::string::npos) << message;
        EXPECT_NE(message.find(c.field), std::string::npos) << message;
        // The failure above left nothing loaded, so this second call reads the files again and
        // must fail in the same way.
        EXPECT_THROW(Configs::Load(), engine::DataError) << c.file;
        EXPECT_FALSE(Configs::IsLoaded());
    }
}

TEST(ConfigsTest, MissingMapSizeAssetFailsAsData)
{
    ScratchRoot root;
    root.Remove("Shared/MapSize.json");
    const std::string message = MessageOf([] { Configs::Load(); });
    // The message is searched for the asset's path without its extension, the form in which
    // references between assets are written.
    EXPECT_NE(message.find("Shared/MapSize"), std::string::npos) << message;
    EXPECT_THROW(Configs::Load(), engine::DataError);
}

TEST(ConfigsTest, ParsingFromMemoryChecksTheKind)
{
    const auto json = ParseAssetText(R"({"kind":"GameConfig","StartSplashScreenTimeout":2})", "memory");
    EXPECT_FLOAT_EQ(GameConfig::FromJson(json, "memory")->StartSplashScreenTimeout, 2.0f);
    // The same text that GameConfig accepts is refused here because its kind names another type.
    // The array on the next line is refused as well, since it is no object and can hold no fields.
    EXPECT_THROW(UnitConfig::FromJson(json, "memory"), engine::DataError);
    EXPECT_THROW(UnitConfig::FromJson(nlohmann::json::array(), "memory"), engine::DataError);
    EXPECT_THROW(ParseAssetText("{", "memory"), engine::DataError);
    // Asset kinds read without a kind key too, and keys that are not fields are ignored.
    EXPECT_FLOAT_EQ(TornadoConfig::FromJson(nlohmann::json::object(), "memory")->speed, 5.0f);
    EXPECT_FLOAT_EQ(TornadoConfig::FromJson(nlohmann::json::parse(R"({"speed":3,"note":"x"})"), "m")->speed, 3.0f);
}

// --- Races, tuning hooks, shared vector, tiers, animations ------------------------

TEST(ConfigsTest, RacesConfigLooksUpAfterInit)
{
    UseBasic();
    auto& races = Configs::RacesConfig();
    EXPECT_TRUE(races.racesVisualsById.empty());
    // The status colour does not fill the lookup itself.
    EXPECT_THROW(races.GetUnitStatusColor(ERace::Nyan), engine::KeyNotFoundError);
    // Asking for a portrait fills the lookup with both races. The status colour that failed a
    // moment ago works from here on, so these checks cannot be reordered.
    EXPECT_EQ(races.GetRacePortrait(ERace::Zombies), "zPortrait");
    EXPECT_FLOAT_EQ(races.GetUnitStatusColor(ERace::Nyan).r, 0.2f);
    EXPECT_FLOAT_EQ(races.GetRaceColor(ERace::Zombies).r, 0.3f);
    EXPECT_EQ(races.GetRaceFlag(ERace::Nyan), "nyanFlag");
    EXPECT_EQ(races.racesVisualsById.size(), 2u);
}

TEST(ConfigsTest, TuningHooksSetTheirValues)
{
    UseBasic();
    // This hook does not store its argument as given: 4 becomes a growth time of 8, while the unit
    // and engagement hooks below keep theirs unchanged.
    Configs::SharedTownConfig().OnValueChange(4.0f);
    EXPECT_FLOAT_EQ(Configs::SharedTownConfig().popGrowTime, 8.0f);
    Configs::GetUnitConfig().OnValueChange(0.75f);
    EXPECT_FLOAT_EQ(Configs::GetUnitConfig().speed, 0.75f);
    Configs::EngagementConfig().OnValueChange(1.25f);
    EXPECT_FLOAT_EQ(Configs::EngagementConfig().engagementSpeed, 1.25f);
}

TEST(ConfigsTest, SharedVector2RaisesOnEveryWrite)
{
    SharedVector2 shared;
    int raised = 0;
    auto subscription = engine::Subscribe(shared.OnValueChange, [&] { ++raised; });
    shared.SetValue({1, 2});
    // The same value is written a second time on purpose: the setter does not compare it with the
    // old one, so the count goes to 2.
    shared.SetValue({1, 2});
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(shared.Value(), engine::Vector2(1, 2));
}

TEST(ConfigsTest, TierInfoEqualityAndText)
{
    const TierInfo a{0, 4, 1};
    EXPECT_EQ(a, (TierInfo{0, 4, 1}));
    // Each of these differs from a in exactly one field, so a comparison that skipped a field
    // would fail for one of them.
    for (const TierInfo& other : {TierInfo{1, 4, 1}, TierInfo{0, 5, 1}, TierInfo{0, 4, 2}}) {
        EXPECT_NE(a, other);
        EXPECT_FALSE(a == other);
    }
    EXPECT_EQ(a.ToString(), "TierInfo / LevelStart:0 LevelEnd:4 TierConfigIdx:1");
    EXPECT_EQ((TierInfo{-1, 12, 3}).ToString(), "TierInfo / LevelStart:-1 LevelEnd:12 TierConfigIdx:3");
}

TEST(ConfigsTest, UnitAnimationInitBuildsTheLookupOnce)
{
    UseBasic();
    auto& nyan = Configs::GetUnitAnimation(ERace::Nyan);
    nyan.Init();
    // There is one entry per move variation, and Nyan has two. The first also has death sprites
    // for all eight orientations, while the second has none, so its death map stays empty.
    ASSERT_EQ(nyan.animationSprites.size(), 2u);
    EXPECT_EQ(nyan.animationSprites[0].moveSpritesByOrientation.at(EOrientation::SW), std::vector<std::string>{"f_SW"});
    EXPECT_EQ(nyan.animationSprites[0].deathSpritesByOrientation.size(), 8u);
    EXPECT_TRUE(nyan.animationSprites[1].deathSpritesByOrientation.empty());
    // A second call must not append again, which would give four entries.
    nyan.Init();
    EXPECT_EQ(nyan.animationSprites.size(), 2u);
    // Zombies have more death variations than move variations.
    auto& zombies = Configs::GetUnitAnimation(ERace::Zombies);
    // A death variation without a matching move variation has no entry to go into. Init throws and
    // leaves the list empty instead of partly filled.
    EXPECT_THROW(zombies.Init(), engine::IndexOutOfRangeError);
    EXPECT_TRUE(zombies.animationSprites.empty());
}

// --- Shipped assets ---------------------------------------------------------------

TEST(ConfigsTest, ShippedAssetsLoadAndCoverEveryFaction)
{
    // The test main points the resource root at the source tree's assets.
    ASSERT_NO_THROW(Configs::Load());
    for (ERace race : {ERace::Nyan, ERace::Zombies, ERace::Toasters, ERace::Frog}) {
        for (int level = 1; level <= 3; ++level) {
            bool canLevelUp = false;
            const auto& config = Configs::GetTownConfig(level, race, canLevelUp);
            EXPECT_GE(config.popPerTick, 1);
            // The shipped factions have three levels, so levels 1 and 2 can rise and level 3
            // cannot.
            EXPECT_EQ(canLevelUp, level < 3);
        }
        EXPECT_NO_THROW(Configs::GetUnitAnimation(race).Init());
    }
    // Collects the distinct red, green and blue triples. Alpha is left out, so two races whose
    // colours differ in alpha alone would count as one and bring the total below six.
    std::set<std::tuple<float, float, float>> colours;
    for (ERace race : {ERace::Neutral, ERace::Nyan, ERace::Zombies, ERace::Toasters, ERace::Frog, ERace::Beast}) {
        const auto& c = Configs::RacesConfig().GetRaceColor(race);
        colours.insert({c.r, c.g, c.b});
        EXPECT_NO_THROW(Configs::RacesConfig().GetUnitStatusColor(race));
    }
    EXPECT_EQ(colours.size(), 6u);
    EXPECT_NO_THROW(Configs::GetNeutralTownConfig(0));
    EXPECT_NO_THROW(Configs::GetSpecialTownConfig(ETownType::Bridge));
    EXPECT_NO_THROW(Configs::GetSpecialTownConfig(ETownType::NarrowPassage));
    EXPECT_NO_THROW(Configs::GetDungeonConfig(EDungeonType::Tornado));
    EXPECT_GT(Configs::SharedTownConfig().popGrowTime, 0.0f);
    EXPECT_GT(Configs::GetUnitConfig().speed, 0.0f);
    EXPECT_EQ(Configs::TierConfig().tierLevelsStart.front(), 0);

    ASSERT_GE(Configs::GetLevelCount(), 1);
    const auto& level = Configs::GetLevel(0);
    EXPECT_EQ(level.name, "Level_00");
    // The level's towns are kept as JSON text inside the save, so they are parsed here in a second
    // step.
    const auto file = nlohmann::json::parse(level.jsonString);
    ASSERT_EQ(file.at("towns").size(), 3u);
    std::set<int> owners;
    std::set<int> ids;
    for (const auto& town : file.at("towns")) {
        owners.insert(town.at("owner").get<int>());
        ids.insert(town.at("id").get<int>());
    }
    // With three towns and three different owners, the level gives neutral, the player and one
    // computer faction exactly one town each.
    EXPECT_EQ(owners, (std::set<int>{0, 1, 2}));
    for (const auto& town : file.at("towns")) {
        EXPECT_FALSE(town.at("attachedTownsIds").empty());
        // Every road must lead to a town that exists in the same level, and the check before it
        // rules out towns without any road.
        for (const auto& id : town.at("attachedTownsIds")) {
            EXPECT_EQ(ids.count(id.get<int>()), 1u);
        }
        // Every town lies inside the playing field.
        EXPECT_LE(std::abs(town.at("position").at("x").get<float>()), level.mapSize.x);
        // The size is compared with the absolute coordinate, so it acts as a half extent around
        // the origin: with a size of 6 by 4, x may run from -6 to 6 and y from -4 to 4.
        EXPECT_LE(std::abs(town.at("position").at("y").get<float>()), level.mapSize.y);
    }
    EXPECT_EQ(level.jsonString.find('\n'), std::string::npos);
}

} // namespace
} // namespace sim
