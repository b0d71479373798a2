/*
 * Translates picture names into atlas names and hands out the matching sprites, sized by family.
 * Load reads the manifest, builds all atlases and then indexes their sprites by name. Get and
 * Contains both pass their argument through ArtName before searching that index, and Get also sets
 * the world scale on the copy it returns. The index points into the loaded atlases, so the two
 * must be replaced together. The label font is independent of Load and is opened on first request.
 */
#include "presentation/ArtCatalogue.h"

#include "engine/core/Paths.h"
#include "engine/core/ResourcePath.h"

#include "engine/core/ClassWide.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/render/Font.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <exception>
#include <fstream>

namespace pres {

namespace {

std::unique_ptr<ArtCatalogue>& Slot()
{
    // Being local to the function, the slot is constructed on its first use, so it does not depend
    // on the order in which source files initialise their globals.
    static std::unique_ptr<ArtCatalogue> catalogue;
    return catalogue;
}

// Runs during static initialisation and only registers the action. The reset destroys the
// catalogue, so references from Instance end there; the next Instance call makes an empty one that
// needs its own Load.
const bool registered = engine::ClassWide::Register("ArtCatalogue", [] { Slot().reset(); });

std::string Lower(std::string text)
{
    // The character goes through unsigned char because tolower is undefined for negative values
    // other than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Empty parts are kept: "a//b" gives three parts and an empty text gives one. Callers rely on the
// exact count to recognise a path.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == separator) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

// "Level2_Base" → level 2, "base".
bool ParseLevelPicture(const std::string& text, int& level, std::string& state)
{
    const auto parts = Split(text, '_');
    // "Level" is five characters, so a first part of that size or less has no number behind it.
    if (parts.size() != 2 || parts[0].rfind("Level", 0) != 0 || parts[0].size() <= 5) {
        return false;
    }
    // atoi gives 0 when no digits follow, and the test at the end then refuses the name.
    level = std::atoi(parts[0].c_str() + 5);
    state = Lower(parts[1]);
    return level > 0;
}

// Pixels per world unit by family, so that a town is about 1.2 units wide and
// a soldier about a third of a unit tall.
float PixelsPerUnit(const std::string& artName)
{
    // rfind with position 0 looks at the start only, which makes each test a prefix test. A larger
    // result draws smaller: a picture 320 pixels wide is 2 units wide at 160 but 1.25 units at
    // 256.
    if (artName.rfind("town/", 0) == 0) {
        return 160.0f;
    }
    if (artName.rfind("unit/", 0) == 0) {
        return 160.0f;
    }
    if (artName.rfind("bridge/", 0) == 0 || artName.rfind("passage/", 0) == 0) {
        return 170.0f;
    }
    if (artName.rfind("scenery/", 0) == 0) {
        // A tree stands about as tall as a town (1.1 units), a rock a third of that.
        return 160.0f;
    }
    if (artName.rfind("tornado/", 0) == 0) {
        return 120.0f;
    }
    if (artName.rfind("ring/", 0) == 0) {
        return 360.0f;
    }
    if (artName.rfind("star/", 0) == 0) {
        return 220.0f;
    }
    if (artName.rfind("bar/", 0) == 0) {
        return 400.0f;
    }
    // "road" has no slash here so that it covers the plain road picture as well as names such as
    // "road/arrows".
    if (artName.rfind("terrain/", 0) == 0 || artName.rfind("road", 0) == 0) {
        return 256.0f;
    }
    return 128.0f;
}

} // namespace

ArtCatalogue& ArtCatalogue::Instance()
{
    if (!Slot()) {
        Slot() = std::make_unique<ArtCatalogue>();
    }
    return *Slot();
}

std::filesystem::path ArtCatalogue::DefaultArtDir()
{
    // A variable that is set but empty counts as unset. A folder named this way is returned
    // unchecked; a wrong one shows up when Load finds no manifest.
    if (const char* env = std::getenv("ROADSIEGE_ART_DIR"); env != nullptr && *env != '\0') {
        return env;
    }
    // A build keeps its executables in build/bin and the art tool writes
    // build/assets/art; an installed game has it in share/roadsiege/art.
    const auto built = (engine::Paths::ExecutableDir() / ".." / "assets" / "art").lexically_normal();
    const auto installed = engine::Paths::InstalledDataDir() / "art";
    // With an error code, exists reports a file system failure as false instead of throwing. The
    // installed folder is chosen only if it has a manifest and the build folder has none; with
    // neither, the build folder is returned and Load names it in its error.
    std::error_code ec;
    if (!std::filesystem::exists(built / "manifest.json", ec) &&
        std::filesystem::exists(installed / "manifest.json", ec)) {
        return installed;
    }
    return built;
}

void ArtCatalogue::Load(SDL_Renderer* renderer, const std::filesystem::path& artDir)
{
    const std::filesystem::path manifestPath = artDir / "manifest.json";
    std::ifstream in(manifestPath);
    if (!in) {
        throw engine::DataError("the art manifest " + manifestPath.string() +
                                " is missing: build the art (target \"art\") or set ROADSIEGE_ART_DIR");
    }
    nlohmann::json manifest;
    try {
        manifest = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw engine::DataError(manifestPath.string() + ": not JSON: " + e.what());
    }
    if (!manifest.is_object() || !manifest.contains("atlases") || !manifest["atlases"].is_array()) {
        throw engine::DataError(manifestPath.string() + ": no \"atlases\" list");
    }
    // Atlases gather in a local list first, so a throw at any entry leaves the current atlases and
    // index as they were.
    std::vector<engine::TextureAtlas> atlases;
    for (const auto& entry : manifest["atlases"]) {
        if (!entry.is_object() || !entry.contains("json") || !entry["json"].is_string()) {
            throw engine::DataError(manifestPath.string() + ": an atlas entry without \"json\"");
        }
        // The entry is checked before it is joined to the art folder, since joining an absolute
        // path would replace the folder altogether.
        if (!engine::IsResourcePath(entry["json"].get<std::string>())) {
            throw engine::DataError(manifestPath.string() + ": the atlas entry \"" + entry["json"].get<std::string>() +
                                    "\" is not a file in the art folder");
        }
        atlases.push_back(engine::TextureAtlas::Load(renderer, (artDir / entry["json"].get<std::string>()).string()));
    }
    // This destroys the old atlases, so the index of pointers into them has to be emptied and
    // refilled before any lookup. Clearing the reported names lets a picture missing from the new
    // art be logged again.
    m_Atlases = std::move(atlases);
    m_ByName.clear();
    m_Reported.clear();
    for (const auto& atlas : m_Atlases) {
        for (const auto& name : atlas.Names()) {
            // emplace keeps an existing entry: if two atlases hold the same name, the one listed
            // earlier in the manifest wins.
            m_ByName.emplace(name, atlas.Find(name));
        }
    }
    engine::Log::Info("Art: " + std::to_string(m_ByName.size()) + " sprites from " + artDir.string());
}

const engine::Font* ArtCatalogue::LabelFont()
{
    // A failure is remembered, so later calls return null at once without trying the font or
    // logging again.
    if (!m_Font && !m_FontFailed) {
        try {
            m_Font = std::make_unique<engine::Font>(engine::Font::OpenDefault(28, true));
        } catch (const std::exception& e) {
            m_FontFailed = true;
            engine::Log::Warning(std::string("Battlefield labels are off: ") + e.what());
        }
    }
    return m_Font.get();
}

std::string ArtCatalogue::ArtName(const std::string& picture)
{
    // A name that fits no known pattern is returned unchanged, which lets atlas names pass
    // straight through.
    const auto parts = Split(picture, '/');
    if (parts.size() < 3 || parts[0] != "Sprites") {
        return picture;
    }
    const std::string& family = parts[1];
    if (family == "Towns" && parts.size() == 4) {
        const std::string owner = parts[2];
        int level = 1;
        std::string state;
        // This check comes before the owner is looked at, so even owners whose picture ignores
        // level and state need a well-formed last part.
        if (!ParseLevelPicture(parts[3], level, state)) {
            return picture;
        }
        if (owner == "Neutral") {
            return level <= 1 ? "town/neutral/small" : level == 2 ? "town/neutral/medium" : "town/neutral/large";
        }
        if (owner == "Dungeon") {
            return "town/beast/dungeon";
        }
        if (owner == "Bridge") {
            return "bridge/destroyed/E";
        }
        if (owner == "NarrowPassage") {
            return "passage/built/E";
        }
        // Levels above 3 share the third picture: "Sprites/Towns/Nyan/Level5_Base" becomes
        // "town/nyan/3/base".
        return "town/" + Lower(owner) + "/" + std::to_string(std::clamp(level, 1, 3)) + "/" + state;
    }
    if (family == "Sites" && parts.size() == 4) {
        const auto state = Split(parts[3], '_');
        if (state.size() != 2) {
            return picture;
        }
        if (parts[2] == "Bridge") {
            // The state is lowered but the direction keeps its case: "Destroyed_NE" gives
            // "bridge/destroyed/NE".
            return "bridge/" + Lower(state[0]) + "/" + state[1];
        }
        if (parts[2] == "NarrowPassage") {
            return "passage/built/" + state[1];
        }
        return picture;
    }
    if (family == "Units" && parts.size() == 4) {
        // Move_NE_2 → walk/NE/2
        const auto frame = Split(parts[3], '_');
        if (frame.size() != 3) {
            return picture;
        }
        const std::string action = frame[0] == "Move" ? "walk" : Lower(frame[0]);
        // "Sprites/Units/Nyan/Move_NE_2" becomes "unit/nyan/spear/walk/NE/2".
        return "unit/" + Lower(parts[2]) + "/spear/" + action + "/" + frame[1] + "/" + frame[2];
    }
    if (family == "Flags" && parts.size() == 3) {
        return "flag/" + Lower(parts[2]);
    }
    if (family == "Portraits" && parts.size() == 3) {
        return "portrait/" + Lower(parts[2]);
    }
    return picture;
}

bool ArtCatalogue::Contains(const std::string& picture) const
{
    return m_ByName.count(ArtName(picture)) != 0;
}

engine::Sprite ArtCatalogue::Get(const std::string& picture)
{
    // Leaving before the search keeps a program without art from logging every picture as missing.
    if (picture.empty() || m_Atlases.empty()) {
        return {};
    }
    const std::string name = ArtName(picture);
    const auto found = m_ByName.find(name);
    if (found == m_ByName.end()) {
        // insert reports true only for a name not yet in the set, which limits the warning to one
        // per name.
        if (m_Reported.insert(name).second) {
            engine::Log::Warning("Art: no sprite \"" + name + "\" for \"" + picture + "\"");
        }
        return {};
    }
    // A copy is taken so that the scale set next does not alter the atlas's own sprite.
    engine::Sprite sprite = *found->second;
    sprite.pixelsPerUnit = PixelsPerUnit(name);
    return sprite;
}

} // namespace pres
