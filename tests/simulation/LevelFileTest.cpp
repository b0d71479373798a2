/*
 * Exercises the level reader and writer in both directions: fixture text to map and back, maps
 * built in code to text, and bad text to an error message. The central rule is that a level
 * written once reads back and writes again as the same text, with 32-bit floats kept bit for bit.
 * Absent keys read as zero or empty, unknown keys are dropped, and a value of the wrong type or
 * range ends in a DataError that gives the path to it. Parsing only fills in fields; resolving
 * roads and settling owners belongs to loading a map.
 */
#include "simulation/LevelFile.h"

#include "engine/core/Errors.h"
#include "simulation/Bridge.h"
#include "simulation/Dungeon.h"
#include "simulation/Map.h"
#include "simulation/NarrowPassage.h"
#include "simulation/PathsManager.h"
#include "simulation/SceneryPiece.h"
#include "simulation/TerrainData.h"
#include "simulation/Town.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

namespace {

// Opens the file in binary mode so that line ends are not translated, which matters because the
// round trip below compares bytes. A file that cannot be opened records a failure and yields an
// empty text instead of stopping the test here.
std::string ReadFixture(const std::string& name)
{
    std::ifstream in(std::string(RS_FIXTURES_DIR) + "/levels/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Turns the outcome of a parse into text: the message of the DataError, or a fixed phrase when
// nothing was thrown, so an unexpected success shows up as a failed comparison. An exception of
// another type is not caught here and fails the test by itself.
std::string ErrorOf(const std::string& text, const std::string& source = {})
{
    try {
        sim::LevelFile::Parse(text, source);
    } catch (const engine::DataError& e) {
        return e.what();
    }
    return "(no DataError)";
}

TEST(LevelFileTest, FixtureReadsAndWritesBackByteForByte)
{
    const std::string text = ReadFixture("full.json");
    const std::string once = sim::LevelFile::Write(*sim::LevelFile::Parse(text));
    EXPECT_EQ(once, text);
    // The second pass shows that the written form is stable: reading it and writing it again
    // changes nothing.
    EXPECT_EQ(sim::LevelFile::Write(*sim::LevelFile::Parse(once)), once);
    // The whole level is one line, without even a line end at its close, so the fixture must not
    // gain one in an editor.
    EXPECT_EQ(once.find('\n'), std::string::npos);
}

TEST(LevelFileTest, ReadsEveryFieldIntoItsKind)
{
    const auto map = sim::LevelFile::Parse(ReadFixture("full.json"));
    ASSERT_EQ(map->Towns().size(), 3u);
    const sim::Town& t1 = *map->Towns()[0];
    EXPECT_EQ(t1.id, 1);
    // The list mixes kinds: 2 is a town, 7 the narrow passage and 10 the bridge. Parsing keeps the
    // order of the file.
    EXPECT_EQ(t1.attachedTownsIds, (std::vector<std::int32_t>{2, 7, 10}));
    EXPECT_EQ(t1.owner, sim::ERace::Nyan);
    EXPECT_EQ(t1.level, 1);
    EXPECT_EQ(t1.basePopulation, 10);
    // Plain equality is enough for these floats: -2.5 and 1.25 are exact in binary, and 0.1f below
    // is the same nearest 32-bit value that the reader must produce.
    EXPECT_EQ(t1.position.x, -2.5f);
    EXPECT_EQ(t1.position.y, 1.25f);
    EXPECT_EQ(map->Towns()[1]->TownUiPosition(), sim::ETownUIPosition::Right);
    EXPECT_EQ(map->Towns()[2]->position.x, 0.1f);

    ASSERT_EQ(map->Dungeons().size(), 1u);
    EXPECT_EQ(map->Dungeons()[0]->Type(), sim::EDungeonType::Tornado);
    EXPECT_EQ(map->Dungeons()[0]->TownUiPosition(), sim::ETownUIPosition::Left);
    ASSERT_EQ(map->Bridges().size(), 1u);
    EXPECT_EQ(map->Bridges()[0]->id, 10);
    ASSERT_EQ(map->NarrowPassages().size(), 1u);
    const sim::NarrowPassage& np = *map->NarrowPassages()[0];
    EXPECT_EQ(np.perpendicularVector.y, 0.5f);
    EXPECT_EQ(np.orientation, 3);
    EXPECT_EQ(np.angleOffset, 12.5f);

    ASSERT_EQ(map->Scenery().size(), 2u);
    EXPECT_EQ(map->Scenery()[1]->sceneryName, "Rock \"big\"");
    // Scenery is held in whole thousandths, so a y of 188 means 0.188 and a scale of 900 means
    // 0.9. The integers are compared as stored, without conversion.
    EXPECT_EQ(map->Scenery()[1]->position, (engine::Vector3Int{-62, 188, -1}));
    EXPECT_EQ(map->Scenery()[1]->scale, (engine::Vector2Int{900, 1100}));
    const sim::TerrainData& terrain = map->GetTerrainData();
    EXPECT_EQ(terrain.intValues.size(), 3u);
    EXPECT_EQ(terrain.intValues[1], (engine::Vector2Int{250, -63}));
    EXPECT_EQ(terrain.mapSize, (engine::Vector2Int{12, 8}));
    EXPECT_EQ(terrain.resolutionMultiplier, 2);
    EXPECT_TRUE(terrain.values.empty()) << "the terrain mesh decides when to load values";
    EXPECT_EQ(map->baseCameraPosition.y, -1.75f);

    // Reading initialises nothing: no roads resolved, owners as written.
    EXPECT_TRUE(t1.attachedTowns.empty());
    // The raw field is read here. Loading the same text through a map turns the bridge neutral,
    // which parsing alone must not do.
    EXPECT_EQ(map->Bridges()[0]->owner, sim::ERace::Zombies);
    EXPECT_EQ(map->GetPathsManager().PathCount(), 0u);
}

TEST(LevelFileTest, EmptyMapWritesEveryKeyInOrder)
{
    sim::Map map;
    // Empty lists and zero values are written out instead of being skipped, so the set and order
    // of the keys do not depend on what the map holds.
    EXPECT_EQ(sim::LevelFile::Write(map),
              R"({"towns":[],"dungeons":[],"bridges":[],"narrowPassages":[],"scenery":[],)"
              R"("terrainData":{"intValues":[],"mapSize":{"x":0,"y":0},"resolutionMultiplier":0},)"
              R"("baseCameraPosition":{"x":0,"y":0}})");
}

TEST(LevelFileTest, EachKindWritesTownKeysThenItsOwn)
{
    sim::Map map;
    auto town = std::make_unique<sim::Town>();
    town->id = 3;
    // No entity in this map has the id 1 or 7. The writer copies the id list as it stands and does
    // not resolve it.
    town->attachedTownsIds = {1, 7};
    town->owner = sim::ERace::Zombies;
    town->level = 1;
    town->basePopulation = 10;
    town->position = {-2.5f, 1.25f};
    map.AddTown(std::move(town));
    auto dungeon = std::make_unique<sim::Dungeon>();
    // Only the id is set, so the expected text also pins the defaults of a dungeon: neutral owner
    // 0, level 0, no garrison and type 0.
    dungeon->id = 4;
    map.AddDungeon(std::move(dungeon));
    auto passage = std::make_unique<sim::NarrowPassage>();
    passage->id = 5;
    passage->perpendicularVector = {0.5f, -0.25f};
    passage->orientation = 6;
    passage->angleOffset = -30.5f;
    map.AddNarrowPassage(std::move(passage));

    const std::string text = sim::LevelFile::Write(map);
    // Enumerations are written as their numbers, so Zombies appears as 2. The fragment starts at
    // the list key and closes the list, which shows that an ordinary town has no keys after its
    // position.
    EXPECT_NE(text.find(R"("towns":[{"id":3,"attachedTownsIds":[1,7],"townUiPosition":0,"owner":2,"level":1,)"
                        R"("basePopulation":10,"position":{"x":-2.5,"y":1.25}}])"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("dungeons":[{"id":4,"attachedTownsIds":[],"townUiPosition":0,"owner":0,"level":0,)"
                        R"("basePopulation":0,"position":{"x":0,"y":0},"type":0}])"),
              std::string::npos)
        << text;
    // Starts at the last town key and ends with the list, so it shows that a passage's own three
    // keys come directly after the shared ones and that nothing follows them.
    EXPECT_NE(text.find(R"("position":{"x":0,"y":0},"perpendicularVector":{"x":0.5,"y":-0.25},"orientation":6,)"
                        R"("angleOffset":-30.5}])"),
              std::string::npos)
        << text;
}

TEST(LevelFileTest, FloatsReadBackAsTheSame32BitValue)
{
    // 0.1 and 1/3 have no finite binary form, so too few written digits would read back as a
    // neighbouring float. The literal 16777217 is 2^24 + 1, which a float cannot hold; it is
    // already rounded to 16777216 before the test starts. The rest cover the two ends of the
    // range, the smallest normal and subnormal values, and negative zero.
    const float cases[] = {0.1f,
                           1.0f / 3.0f,
                           -2.5f,
                           1e-7f,
                           123456.789f,
                           16777217.0f,
                           std::numeric_limits<float>::max(),
                           std::numeric_limits<float>::lowest(),
                           std::numeric_limits<float>::min(),
                           std::numeric_limits<float>::denorm_min(),
                           -0.0f};
    for (float v : cases) {
        sim::Map map;
        // The negated value travels along, so each case tests both signs and the last one covers
        // both zeros.
        map.baseCameraPosition = {v, -v};
        auto passage = std::make_unique<sim::NarrowPassage>();
        passage->angleOffset = v;
        map.AddNarrowPassage(std::move(passage));
        const std::string text = sim::LevelFile::Write(map);
        const auto back = sim::LevelFile::Parse(text);
        // Bits are compared because == treats -0.0f and 0.0f as equal and would let a lost sign
        // pass.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back->baseCameraPosition.x), std::bit_cast<std::uint32_t>(v)) << text;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back->baseCameraPosition.y), std::bit_cast<std::uint32_t>(-v)) << text;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back->NarrowPassages()[0]->angleOffset),
                  std::bit_cast<std::uint32_t>(v));
        // Equal bits must also give equal text, so saving a level that was only opened does not
        // change it.
        EXPECT_EQ(sim::LevelFile::Write(*back), text);
    }
}

TEST(LevelFileTest, MissingKeysReadAsZeroOrEmpty)
{
    // An object is still required at the top level; it is only its keys that may be absent.
    const auto empty = sim::LevelFile::Parse("{}");
    EXPECT_TRUE(empty->GetAllTownLikeEntities().empty());
    EXPECT_TRUE(empty->Scenery().empty());
    // Reading nothing and building a new map must give the same level, so the reader's defaults
    // and the map's initial values have to stay in step.
    EXPECT_EQ(sim::LevelFile::Write(*empty), sim::LevelFile::Write(sim::Map{}));

    // Defaults apply key by key at each depth. A position of {"y":2} keeps x at 0, and the terrain
    // pair {"y":5} becomes (0, 5).
    const auto sparse = sim::LevelFile::Parse(
        R"({"towns":[{}],"dungeons":[{"id":4}],"narrowPassages":[{"position":{"y":2}}],"scenery":[{}],)"
        R"("terrainData":{"intValues":[{"y":5}]},"baseCameraPosition":{}})");
    ASSERT_EQ(sparse->Towns().size(), 1u);
    const sim::Town& t = *sparse->Towns()[0];
    EXPECT_EQ(t.id, 0);
    EXPECT_TRUE(t.attachedTownsIds.empty());
    EXPECT_EQ(t.owner, sim::ERace::Neutral);
    EXPECT_EQ(t.basePopulation, 0);
    EXPECT_EQ(t.position.x, 0.0f);
    EXPECT_EQ(sparse->Dungeons()[0]->id, 4);
    EXPECT_EQ(sparse->NarrowPassages()[0]->position.y, 2.0f);
    EXPECT_EQ(sparse->NarrowPassages()[0]->angleOffset, 0.0f);
    EXPECT_EQ(sparse->Scenery()[0]->sceneryName, "");
    EXPECT_EQ(sparse->GetTerrainData().intValues.at(0), (engine::Vector2Int{0, 5}));
}

TEST(LevelFileTest, UnknownKeysAreIgnoredAndNotWrittenBack)
{
    const auto map = sim::LevelFile::Parse(ReadFixture("unknown_keys.json"));
    ASSERT_EQ(map->Towns().size(), 2u);
    EXPECT_EQ(map->Towns()[0]->position.y, 2.0f);
    EXPECT_EQ(map->Towns()[1]->basePopulation, 4);
    const std::string text = sim::LevelFile::Write(*map);
    // The last entry includes its quotes so that it matches a key and not a letter inside some
    // word. The search is case-sensitive, so "name" would not match the written key sceneryName.
    for (const char* unknown : {"comment", "name", "extra", "\"z\""}) {
        EXPECT_EQ(text.find(unknown), std::string::npos) << unknown;
    }
}

TEST(LevelFileTest, BadTextFailsWithOneDataErrorNamingTheFault)
{
    struct Case {
        const char* text;
        const char* fragment;
    };
    // Paths count from zero, so towns[1].id is the id of the second town. 3000000000 exceeds the
    // 32-bit maximum of 2147483647 and is refused with its value, in both signs. The 1e39 is above
    // the largest float, about 3.4e38; it fails while the text is being read and is therefore
    // reported as not JSON, without a path. Several fragments leave out the start or the end of
    // the message, so only the part listed is pinned.
    const Case cases[] = {
        {"", "level file: not JSON"},
        {"not json", "level file: not JSON"},
        {R"({"towns":[]} trailing)", "not JSON"},
        {R"({"towns":[{"id":1})", "not JSON"},
        {R"({"baseCameraPosition":{"x":1e39}})", "not JSON"},
        {"[1,2]", "level file: top level: expected an object, found an array"},
        {R"({"towns":5})", "level file: towns: expected an array, found an integer"},
        {R"({"towns":[1]})", "towns[0]: expected an object, found an integer"},
        {R"({"towns":[{},{"id":"a"}]})", "towns[1].id: expected an integer, found a string"},
        {R"({"towns":[{"id":1.5}]})", "towns[0].id: expected an integer, found a number with a fraction"},
        {R"({"towns":[{"id":3000000000}]})", "towns[0].id: integer 3000000000 is outside the 32-bit range"},
        {R"({"towns":[{"id":-3000000000}]})", "towns[0].id: integer -3000000000 is outside the 32-bit range"},
        {R"({"towns":[{"attachedTownsIds":[1,null]}]})",
         "towns[0].attachedTownsIds[1]: expected an integer, found null"},
        {R"({"towns":[{"attachedTownsIds":{}}]})", "towns[0].attachedTownsIds: expected an array, found an object"},
        {R"({"towns":[{"position":{"x":"1"}}]})", "towns[0].position.x: expected a number, found a string"},
        {R"({"towns":[{"position":[1,2]}]})", "towns[0].position: expected an object, found an array"},
        {R"({"dungeons":[{"type":true}]})", "dungeons[0].type: expected an integer, found a boolean"},
        {R"({"bridges":"none"})", "bridges: expected an array, found a string"},
        {R"({"narrowPassages":[{"angleOffset":[]}]})", "narrowPassages[0].angleOffset: expected a number"},
        {R"({"scenery":[{"sceneryName":3}]})", "scenery[0].sceneryName: expected a string, found an integer"},
        {R"({"scenery":[{"position":{"x":0.5}}]})", "scenery[0].position.x: expected an integer"},
        {R"({"terrainData":[]})", "terrainData: expected an object, found an array"},
        {R"({"terrainData":{"intValues":[{"x":0},{"x":1.5}]}})", "terrainData.intValues[1].x: expected an integer"},
        {R"({"terrainData":{"intValues":[7]}})", "terrainData.intValues[0]: expected an object, found an integer"},
        {R"({"baseCameraPosition":null})", "baseCameraPosition: expected an object, found null"},
    };
    for (const Case& c : cases) {
        const std::string message = ErrorOf(c.text);
        EXPECT_NE(message.find(c.fragment), std::string::npos) << c.text << " gave: " << message;
    }
}

TEST(LevelFileTest, ErrorNamesTheSource)
{
    // The given source name takes the place of the words "level file" that open a message when no
    // source is passed.
    EXPECT_EQ(ErrorOf(R"({"towns":[{"id":"a"}]})", "Level_3"),
              "Level_3: towns[0].id: expected an integer, found a string");
    // rfind with position 0 can match only at the start, so the result 0 means the message begins
    // with this prefix. What follows it, the detail about the text, is left open.
    EXPECT_EQ(ErrorOf("{", "Level_3").rfind("Level_3: not JSON: ", 0), 0u);
}

TEST(LevelFileTest, NonFiniteFloatIsNotWritten)
{
    sim::Map map;
    auto town = std::make_unique<sim::Town>();
    // JSON has no way to write NaN or infinity, so the writer must refuse them instead of
    // producing a text that cannot be read back.
    town->position = {std::nanf(""), 0.0f};
    map.AddTown(std::move(town));
    EXPECT_THROW(sim::LevelFile::Write(map), engine::DataError);
    // The town was never given an id and so has id 0. It has to go before the second case;
    // otherwise its NaN would raise the error and the infinite camera position would prove
    // nothing.
    map.DeleteTown(0);
    map.baseCameraPosition = {0.0f, std::numeric_limits<float>::infinity()};
    EXPECT_THROW(sim::LevelFile::Write(map), engine::DataError);
}

} // namespace
