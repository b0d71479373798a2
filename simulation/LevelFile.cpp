/*
 * Converts level text to a Map and back. Parsing lets the JSON library build a value tree, which
 * Reader then walks, handing down the place of each value so that a misfit ends in one
 * engine::DataError that says where it sits. Writing skips the tree: Writer appends text straight
 * to one string, list after list. The two halves share no key table, so a key added to one must be
 * added to the other. A key that is only written is ignored on reading, and one that is only read
 * comes back as zero or empty, both without an error.
 */
#include "simulation/LevelFile.h"
#include "engine/core/FloatText.h"

#include "engine/core/Errors.h"
#include "simulation/Bridge.h"
#include "simulation/Dungeon.h"
#include "simulation/Map.h"
#include "simulation/NarrowPassage.h"
#include "simulation/SceneryPiece.h"
#include "simulation/TerrainData.h"
#include "simulation/Town.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <vector>

namespace sim {

namespace {

// Floats are parsed straight into 32-bit values, so a number written from a
// float reads back as exactly that float.
using LevelJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// Where a value sits in the file, kept as a chain on the stack and only turned
// into text when something fails.
struct JsonPath {
    // A plain pointer to the enclosing step, so a path is valid only while its parents are alive.
    // Paths are passed down the call chain and must not be stored.
    const JsonPath* parent = nullptr;
    const char* key = nullptr; // null: an array index
    std::size_t index = 0;

    // The child points at this object. A temporary child passed straight to a call lives until
    // that call returns, which is long enough.
    JsonPath Key(const char* k) const { return JsonPath{this, k, 0}; }
    JsonPath Index(std::size_t i) const { return JsonPath{this, nullptr, i}; }

    // Builds text such as "towns[2].position.x" by following the parents up from the failing value
    // and then writing the steps in reverse, outermost first.
    std::string Text() const
    {
        std::vector<const JsonPath*> chain;
        // The root has neither key nor parent and ends the walk. Testing the key alone would not
        // do, since an array index has a null key too but does have a parent.
        for (const JsonPath* p = this; p != nullptr && (p->key != nullptr || p->parent != nullptr); p = p->parent) {
            chain.push_back(p);
        }
        std::string text;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            // The dot goes only between steps: none before the first key, and none before an
            // index, which follows its list's name directly.
            if ((*it)->key != nullptr) {
                if (!text.empty()) {
                    text += '.';
                }
                text += (*it)->key;
            } else {
                text += '[' + std::to_string((*it)->index) + ']';
            }
        }
        return text.empty() ? std::string("top level") : text;
    }
};

// Names the type found for error messages. Signed and unsigned integers read the same to the user,
// while 3.0 is reported as a number with a fraction, which explains why it is refused where an
// integer is expected.
const char* Describe(const LevelJson& v)
{
    switch (v.type()) {
    case LevelJson::value_t::null:
        return "null";
    case LevelJson::value_t::object:
        return "an object";
    case LevelJson::value_t::array:
        return "an array";
    case LevelJson::value_t::string:
        return "a string";
    case LevelJson::value_t::boolean:
        return "a boolean";
    case LevelJson::value_t::number_integer:
    case LevelJson::value_t::number_unsigned:
        return "an integer";
    case LevelJson::value_t::number_float:
        return "a number with a fraction or exponent";
    case LevelJson::value_t::binary:
    case LevelJson::value_t::discarded:
        break;
    }
    return "an unknown value";
}

class Reader {
public:
    // The name is copied into a string, so the reader does not depend on the caller's text staying
    // alive.
    explicit Reader(std::string_view sourceName) : m_Source(sourceName.empty() ? "level file" : sourceName) {}

    // Every misfit in a parsed tree ends here, giving for example "level file: towns[0].id:
    // expected an integer, found a string". As it never returns, callers need no value to return
    // after it.
    [[noreturn]] void Fail(const JsonPath& path, const std::string& fault) const
    {
        throw engine::DataError(m_Source + ": " + path.Text() + ": " + fault);
    }

    [[noreturn]] void WrongType(const JsonPath& path, const char* expected, const LevelJson& found) const
    {
        Fail(path, std::string("expected ") + expected + ", found " + Describe(found));
    }

    // For text that could not be parsed: there is no tree yet and so no path, only the parser's
    // own message.
    [[noreturn]] void NotJson(const std::string& what) const
    {
        throw engine::DataError(m_Source + ": not JSON: " + what);
    }

    // The member under `key`, or null when the key is absent.
    static const LevelJson* Member(const LevelJson& object, const char* key)
    {
        // On a value that is not an object, find() also gives end(), so a wrong type would look
        // like a missing key. Callers therefore make sure they hold an object first. If the text
        // repeats a key, the parser has kept the last value.
        auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }

    // Accepts whole numbers from -2147483648 to 2147483647. There is no rounding: 3.0 is refused
    // although its value is whole.
    std::int32_t Int(const LevelJson& v, const JsonPath& path) const
    {
        // The parser stores non-negative integers as unsigned and negative ones as signed, but
        // is_number_integer() is true for both. The unsigned case has to come first, or a number
        // above the signed 64-bit maximum would be converted to a negative one before its range is
        // checked.
        if (v.is_number_unsigned()) {
            const auto n = v.get<std::uint64_t>();
            if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
                Fail(path, "integer " + std::to_string(n) + " is outside the 32-bit range");
            }
            return static_cast<std::int32_t>(n);
        }
        if (v.is_number_integer()) {
            const auto n = v.get<std::int64_t>();
            if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max()) {
                Fail(path, "integer " + std::to_string(n) + " is outside the 32-bit range");
            }
            return static_cast<std::int32_t>(n);
        }
        WrongType(path, "an integer", v);
    }

    // Unlike Int, this takes either kind of number, so a coordinate may be written as 3 or 3.0.
    // Large integers are rounded to the nearest float: 16777217 becomes 16777216.
    float Float(const LevelJson& v, const JsonPath& path) const
    {
        float f = 0.0f;
        if (v.is_number_float()) {
            f = v.get<float>();
        } else if (v.is_number_unsigned()) {
            f = static_cast<float>(v.get<std::uint64_t>());
        } else if (v.is_number_integer()) {
            f = static_cast<float>(v.get<std::int64_t>());
        } else {
            WrongType(path, "a number", v);
        }
        // A 64-bit integer always lies within a float's range, so only a value stored as a float
        // can fail here.
        if (!std::isfinite(f)) {
            Fail(path, "number is outside the range of a 32-bit float");
        }
        return f;
    }

    // Only an absent key gives 0. A key that is present with null goes to Int and fails as a wrong
    // type; the other member readers treat null the same way.
    std::int32_t IntMember(const LevelJson& object, const char* key, const JsonPath& path) const
    {
        const LevelJson* v = Member(object, key);
        return v != nullptr ? Int(*v, path.Key(key)) : 0;
    }

    float FloatMember(const LevelJson& object, const char* key, const JsonPath& path) const
    {
        const LevelJson* v = Member(object, key);
        return v != nullptr ? Float(*v, path.Key(key)) : 0.0f;
    }

    std::string StringMember(const LevelJson& object, const char* key, const JsonPath& path) const
    {
        const LevelJson* v = Member(object, key);
        if (v == nullptr) {
            return {};
        }
        if (!v->is_string()) {
            WrongType(path.Key(key), "a string", *v);
        }
        // The library has already resolved the escapes, so the result is plain UTF-8 text.
        return v->get<std::string>();
    }

    // The object under `key`, or null when absent; another type fails.
    const LevelJson* ObjectMember(const LevelJson& object, const char* key, const JsonPath& path) const
    {
        const LevelJson* v = Member(object, key);
        if (v != nullptr && !v->is_object()) {
            WrongType(path.Key(key), "an object", *v);
        }
        return v;
    }

    // Calls f(element, elementPath) for each element of the array under `key`;
    // an absent key is an empty array.
    template <class F> void ForEachElement(const LevelJson& object, const char* key, const JsonPath& path, F&& f) const
    {
        const LevelJson* v = Member(object, key);
        if (v == nullptr) {
            return;
        }
        // Kept in a named variable because the path of each element points to it during the call
        // of f.
        const JsonPath listPath = path.Key(key);
        if (!v->is_array()) {
            WrongType(listPath, "an array", *v);
        }
        for (std::size_t i = 0; i < v->size(); ++i) {
            f((*v)[i], listPath.Index(i));
        }
    }

    // Puts a type check in front of f, so f may look up members at once. One entry that is not an
    // object fails the whole level; it is not skipped.
    template <class F> void ForEachObject(const LevelJson& object, const char* key, const JsonPath& path, F&& f) const
    {
        ForEachElement(object, key, path, [&](const LevelJson& element, const JsonPath& elementPath) {
            if (!element.is_object()) {
                WrongType(elementPath, "an object", element);
            }
            f(element, elementPath);
        });
    }

    // A missing object gives a default vector, and a missing x or y inside a given object gives 0
    // for that part alone.
    engine::Vector2 Vector2Member(const LevelJson& object, const char* key, const JsonPath& path) const
    {
        const LevelJson* v = ObjectMember(object, key, path);
        if (v == nullptr) {
            return {};
        }
        const JsonPath p = path.Key(key);
        return {FloatMember(*v, "x", p), FloatMember(*v, "y", p)};
    }

    // Separate from Vector2IntMember because terrain values are array elements, which have a path
    // but no key to look up.
    engine::Vector2Int Vector2IntValue(const LevelJson& v, const JsonPath& path) const
    {
        if (!v.is_object()) {
            WrongType(path, "an object", v);
        }
        return {IntMember(v, "x", path), IntMember(v, "y", path)};
    }

    engine::Vector2Int Vector2IntMember(const LevelJson& object, const char* key, const JsonPath& path) const
    {
        const LevelJson* v = Member(object, key);
        return v != nullptr ? Vector2IntValue(*v, path.Key(key)) : engine::Vector2Int{};
    }

    engine::Vector3Int Vector3IntMember(const LevelJson& object, const char* key, const JsonPath& path) const
    {
        const LevelJson* v = ObjectMember(object, key, path);
        if (v == nullptr) {
            return {};
        }
        const JsonPath p = path.Key(key);
        return {IntMember(*v, "x", p), IntMember(*v, "y", p), IntMember(*v, "z", p)};
    }

    // Reads the keys shared by towns, dungeons, bridges and narrow passages, which all pass as
    // Town. Ids of attached towns are stored as they stand, in file order, including repeats and
    // ids that match nothing. The enums are cast from whatever integer is given;
    // CheckLevelCanBeBuilt is where an owner outside the factions is turned down.
    void ReadTown(const LevelJson& object, const JsonPath& path, Town& town) const
    {
        town.id = IntMember(object, "id", path);
        ForEachElement(object, "attachedTownsIds", path, [&](const LevelJson& element, const JsonPath& elementPath) {
            town.attachedTownsIds.push_back(Int(element, elementPath));
        });
        town.SetTownUiPosition(static_cast<ETownUIPosition>(IntMember(object, "townUiPosition", path)));
        town.owner = static_cast<ERace>(IntMember(object, "owner", path));
        town.level = IntMember(object, "level", path);
        town.basePopulation = IntMember(object, "basePopulation", path);
        town.position = Vector2Member(object, "position", path);
    }

    // Appends to the list it is given and overwrites the rest, so it expects the untouched terrain
    // of a new map.
    void ReadTerrain(const LevelJson& object, const JsonPath& path, TerrainData& terrain) const
    {
        ForEachElement(object, "intValues", path, [&](const LevelJson& element, const JsonPath& elementPath) {
            terrain.intValues.push_back(Vector2IntValue(element, elementPath));
        });
        terrain.mapSize = Vector2IntMember(object, "mapSize", path);
        terrain.resolutionMultiplier = IntMember(object, "resolutionMultiplier", path);
    }

    // Fills a new map list by list, and each Add call takes over the entity made for it. The first
    // fault throws, so the order here decides which of several faults is reported, and the
    // half-filled map is freed on the way out.
    std::unique_ptr<Map> ReadLevel(const LevelJson& root) const
    {
        // The empty path stands for the root; a fault reported on it reads "top level".
        const JsonPath top;
        if (!root.is_object()) {
            WrongType(top, "an object", root);
        }
        auto map = std::make_unique<Map>();
        ForEachObject(root, "towns", top, [&](const LevelJson& o, const JsonPath& p) {
            auto town = std::make_unique<Town>();
            ReadTown(o, p, *town);
            map->AddTown(std::move(town));
        });
        ForEachObject(root, "dungeons", top, [&](const LevelJson& o, const JsonPath& p) {
            auto dungeon = std::make_unique<Dungeon>();
            // The shared fields and the dungeon's own "type" sit side by side in one object, so
            // both are read from o.
            ReadTown(o, p, *dungeon);
            dungeon->type = static_cast<EDungeonType>(IntMember(o, "type", p));
            map->AddDungeon(std::move(dungeon));
        });
        ForEachObject(root, "bridges", top, [&](const LevelJson& o, const JsonPath& p) {
            auto bridge = std::make_unique<Bridge>();
            ReadTown(o, p, *bridge);
            map->AddBridge(std::move(bridge));
        });
        ForEachObject(root, "narrowPassages", top, [&](const LevelJson& o, const JsonPath& p) {
            auto passage = std::make_unique<NarrowPassage>();
            ReadTown(o, p, *passage);
            passage->perpendicularVector = Vector2Member(o, "perpendicularVector", p);
            passage->orientation = IntMember(o, "orientation", p);
            passage->angleOffset = FloatMember(o, "angleOffset", p);
            map->AddNarrowPassage(std::move(passage));
        });
        ForEachObject(root, "scenery", top, [&](const LevelJson& o, const JsonPath& p) {
            auto piece = std::make_unique<SceneryPiece>();
            piece->sceneryName = StringMember(o, "sceneryName", p);
            piece->position = Vector3IntMember(o, "position", p);
            piece->scale = Vector2IntMember(o, "scale", p);
            map->AddScenery(std::move(piece));
        });
        // Without this key the terrain stays as the new map made it. With it, keys missing inside
        // are set to zero.
        if (const LevelJson* terrain = ObjectMember(root, "terrainData", top)) {
            ReadTerrain(*terrain, top.Key("terrainData"), map->GetTerrainData());
        }
        map->baseCameraPosition = Vector2Member(root, "baseCameraPosition", top);
        return map;
    }

private:
    std::string m_Source;
};

// Appends JSON text; keys are written by the caller in the format's order.
class Writer {
public:
    // Public because List callbacks and LevelFile::Write add braces and commas to it directly
    // between the calls.
    std::string out;

    // The key is not escaped, so it must be a plain name without quotes or backslashes.
    void Key(const char* key)
    {
        out += '"';
        out += key;
        out += "\":";
    }

    void Int(std::int32_t v)
    {
        // The longest value, -2147483648, takes 11 characters. to_chars writes no terminating
        // null, hence the append up to result.ptr.
        char buffer[16];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
        out.append(buffer, result.ptr);
    }

    // JSON has no form for infinity or NaN, so such a value must fail here; otherwise the written
    // level could not be read again. `what` names the value in the message.
    void Float(float v, const char* what)
    {
        if (!std::isfinite(v)) {
            throw engine::DataError(std::string("level file: cannot write ") + what + ": not a finite number");
        }
        // "-0" would read back as the integer 0; a fraction keeps the sign.
        if (v == 0.0f && std::signbit(v)) {
            out += "-0.0";
            return;
        }
        // The shortest text that reads back as this very float.
        out += engine::FloatText::Shortest(v);
    }

    void String(const std::string& v, const char* what)
    {
        try {
            // dump() adds the quotes and escapes, so a"b becomes "a\"b". Characters outside ASCII
            // stay as UTF-8, and the strict handler throws on broken UTF-8 where the others would
            // replace or drop bytes.
            out += LevelJson(v).dump(-1, ' ', false, nlohmann::detail::error_handler_t::strict);
        } catch (const LevelJson::exception&) {
            throw engine::DataError(std::string("level file: cannot write ") + what + ": the text is not UTF-8");
        }
    }

    void Vector2(engine::Vector2 v, const char* what)
    {
        out += "{\"x\":";
        Float(v.x, what);
        out += ",\"y\":";
        Float(v.y, what);
        out += '}';
    }

    void Vector2Int(engine::Vector2Int v)
    {
        out += "{\"x\":";
        Int(v.x);
        out += ",\"y\":";
        Int(v.y);
        out += '}';
    }

    void Vector3Int(engine::Vector3Int v)
    {
        out += "{\"x\":";
        Int(v.x);
        out += ",\"y\":";
        Int(v.y);
        out += ",\"z\":";
        Int(v.z);
        out += '}';
    }

    // The town keys, without the closing brace: the kinds append their own.
    void TownFields(const Town& town)
    {
        out += '{';
        Key("id");
        Int(town.id);
        out += ',';
        Key("attachedTownsIds");
        out += '[';
        // The order of the ids is kept, as it matters to readers of the list: the layout check
        // takes the first two ids of a narrow passage as its road.
        for (std::size_t i = 0; i < town.attachedTownsIds.size(); ++i) {
            if (i > 0) {
                out += ',';
            }
            Int(town.attachedTownsIds[i]);
        }
        out += "],";
        Key("townUiPosition");
        Int(static_cast<std::int32_t>(town.TownUiPosition()));
        out += ',';
        Key("owner");
        Int(static_cast<std::int32_t>(town.owner));
        out += ',';
        Key("level");
        Int(town.level);
        out += ',';
        Key("basePopulation");
        Int(town.basePopulation);
        out += ',';
        Key("position");
        Vector2(town.position, "a town position");
    }

    // Sets the commas between elements, so the callback must write one complete value and no comma
    // around it. Each entry is dereferenced, so the list must not hold a null pointer.
    template <class T, class F> void List(const char* key, const std::vector<std::unique_ptr<T>>& list, F&& element)
    {
        Key(key);
        out += '[';
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i > 0) {
                out += ',';
            }
            element(*list[i]);
        }
        out += ']';
    }
};

} // namespace

std::unique_ptr<Map> LevelFile::Parse(std::string_view text, std::string_view sourceName)
{
    const Reader reader(sourceName);
    LevelJson root;
    // Only the parser runs inside the try; faults found later by ReadLevel already are DataErrors
    // and pass through unchanged. Empty text, or anything but whitespace after the closing brace,
    // fails here.
    try {
        root = LevelJson::parse(text.begin(), text.end());
    } catch (const LevelJson::exception& e) {
        reader.NotJson(e.what());
    }
    return reader.ReadLevel(root);
}

std::string LevelFile::Write(const Map& map)
{
    Writer w;
    // A rough size to avoid repeated growth, not a limit: 10 entities and 100 terrain values
    // reserve 256 + 1600 + 2400 = 4256 bytes.
    w.out.reserve(256 +
                  160 * (map.Towns().size() + map.Dungeons().size() + map.Bridges().size() +
                         map.NarrowPassages().size() + map.Scenery().size()) +
                  24 * map.GetTerrainData().intValues.size());
    w.out += '{';
    w.List("towns", map.Towns(), [&](const Town& t) {
        // TownFields leaves the object open, so each callback closes the brace itself, after any
        // keys of its own kind.
        w.TownFields(t);
        w.out += '}';
    });
    w.out += ',';
    w.List("dungeons", map.Dungeons(), [&](const Dungeon& d) {
        w.TownFields(d);
        w.out += ',';
        w.Key("type");
        w.Int(static_cast<std::int32_t>(d.type));
        w.out += '}';
    });
    w.out += ',';
    w.List("bridges", map.Bridges(), [&](const Bridge& b) {
        w.TownFields(b);
        w.out += '}';
    });
    w.out += ',';
    w.List("narrowPassages", map.NarrowPassages(), [&](const NarrowPassage& n) {
        w.TownFields(n);
        w.out += ',';
        w.Key("perpendicularVector");
        w.Vector2(n.perpendicularVector, "a narrow passage's perpendicularVector");
        w.out += ',';
        w.Key("orientation");
        w.Int(n.orientation);
        w.out += ',';
        w.Key("angleOffset");
        w.Float(n.angleOffset, "a narrow passage's angleOffset");
        w.out += '}';
    });
    w.out += ',';
    w.List("scenery", map.Scenery(), [&](const SceneryPiece& s) {
        w.out += '{';
        w.Key("sceneryName");
        w.String(s.sceneryName, "a sceneryName");
        w.out += ',';
        w.Key("position");
        w.Vector3Int(s.position);
        w.out += ',';
        w.Key("scale");
        w.Vector2Int(s.scale);
        w.out += '}';
    });
    w.out += ',';
    // Always written, even when the terrain is empty, so the text has the same top-level keys for
    // every map.
    const TerrainData& terrain = map.GetTerrainData();
    w.Key("terrainData");
    w.out += '{';
    w.Key("intValues");
    w.out += '[';
    // Written by hand because List expects unique_ptr entries and these are plain values.
    for (std::size_t i = 0; i < terrain.intValues.size(); ++i) {
        if (i > 0) {
            w.out += ',';
        }
        w.Vector2Int(terrain.intValues[i]);
    }
    w.out += "],";
    w.Key("mapSize");
    w.Vector2Int(terrain.mapSize);
    w.out += ',';
    w.Key("resolutionMultiplier");
    w.Int(terrain.resolutionMultiplier);
    w.out += "},";
    w.Key("baseCameraPosition");
    w.Vector2(map.baseCameraPosition, "baseCameraPosition");
    w.out += '}';
    // A member of a local object is not moved implicitly on return; without std::move the whole
    // text would be copied.
    return std::move(w.out);
}

} // namespace sim
