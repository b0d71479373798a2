/*
 * Turns a JSON sidecar and the picture it names into a map of named sprites cut from one texture.
 * Load parses the text, checks the picture's name and makes the texture, then hands both to
 * FromJson, which checks each sprite against the texture's size before storing it; the lookups
 * afterwards only read that map. The decode setting is shared by all atlases and read while Load
 * runs, so it has to be set before the load it is meant for.
 */
#include "engine/render/TextureAtlas.h"

#include "engine/core/ClassWide.h"
#include "engine/core/Errors.h"
#include "engine/core/ResourcePath.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

// A later change leaves textures already made as they are.
ETextureDecode s_Decode = ETextureDecode::OnFirstUse;

// Registered by a namespace-scope initialiser, so the reset is in place without an atlas having
// been loaded.
const bool registered = ClassWide::Register("TextureAtlas", [] { s_Decode = ETextureDecode::OnFirstUse; });

// Being noreturn, it lets callers go on to use the checked value without a branch for the failed
// case.
[[noreturn]] void Fail(const std::string& source, const std::string& what)
{
    throw DataError("texture atlas \"" + source + "\": " + what);
}

// The fallback stands in only for a missing key. A key that is present but not a number, null
// included, fails even where the key is optional.
float ReadNumber(const nlohmann::json& object, const char* key, float fallback, bool required,
                 const std::string& source, const std::string& sprite)
{
    const auto it = object.find(key);
    if (it == object.end()) {
        if (required) {
            Fail(source, "sprite \"" + sprite + "\" has no \"" + key + "\"");
        }
        return fallback;
    }
    if (!it->is_number()) {
        Fail(source, "sprite \"" + sprite + "\": \"" + key + "\" must be a number");
    }
    return it->get<float>();
}

} // namespace

void TextureAtlas::SetDecode(ETextureDecode decode)
{
    s_Decode = decode;
}

ETextureDecode TextureAtlas::Decode()
{
    return s_Decode;
}

TextureAtlas TextureAtlas::Load(SDL_Renderer* renderer, const std::string& jsonPath)
{
    std::ifstream in(jsonPath, std::ios::binary);
    if (!in) {
        throw DataError("texture atlas \"" + jsonPath + "\": cannot open the file");
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, bad text gives a discarded value, so the fault leaves here as a
    // DataError naming the file and not as the JSON library's own exception.
    nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded()) {
        Fail(jsonPath, "not valid JSON");
    }
    if (!json.is_object()) {
        Fail(jsonPath, "the top level must be an object");
    }
    const auto texIt = json.find("texture");
    // The order matters: the type is tested before the string is taken, since get on another type
    // would throw the library's own error.
    if (texIt == json.end() || !texIt->is_string() || texIt->get<std::string>().empty()) {
        Fail(jsonPath, "\"texture\" must name the picture file");
    }
    if (!IsResourcePath(texIt->get<std::string>())) {
        Fail(jsonPath, "\"texture\" must name a file beside the atlas, not \"" + texIt->get<std::string>() + "\"");
    }
    // Resolved against the sidecar's folder, not the working directory: "art/ui.json" naming
    // "ui.png" gives "art/ui.png".
    const std::filesystem::path picture = std::filesystem::path(jsonPath).parent_path() / texIt->get<std::string>();
    Texture texture;
    // The texture's error is wrapped so that the message names the atlas as well as the picture's
    // fault.
    try {
        texture = Texture::FromFileDeferred(renderer, picture.string(), s_Decode);
    } catch (const DataError& e) {
        Fail(jsonPath, e.what());
    }
    return FromJson(std::move(texture), json, jsonPath);
}

TextureAtlas TextureAtlas::FromJson(Texture texture, const nlohmann::json& json, const std::string& sourceName)
{
    // A deferred texture counts as valid before its pixels are read, so this does not force a
    // decode.
    if (!texture.Valid()) {
        Fail(sourceName, "no texture");
    }
    if (!json.is_object()) {
        Fail(sourceName, "the top level must be an object");
    }
    TextureAtlas atlas;
    atlas.m_SourceName = sourceName;
    // The texture lives on the heap because every sprite keeps its address; moving the atlas moves
    // only the owning pointer, and the sprites still point at the same object.
    atlas.m_Texture = std::make_unique<Texture>(std::move(texture));
    const float defaultPpu = ReadNumber(json, "pixelsPerUnit", 100.0f, false, sourceName, "(atlas)");
    // Written as a negated comparison so that NaN is refused too.
    if (!(defaultPpu > 0.0f)) {
        Fail(sourceName, "\"pixelsPerUnit\" must be positive");
    }
    const auto spritesIt = json.find("sprites");
    if (spritesIt == json.end() || !spritesIt->is_object()) {
        Fail(sourceName, "\"sprites\" must be an object of named sprites");
    }
    // The size is known before any pixels are decoded, so the bounds checks below leave a deferred
    // texture deferred.
    const float texW = static_cast<float>(atlas.m_Texture->Width());
    const float texH = static_cast<float>(atlas.m_Texture->Height());
    for (const auto& [name, entry] : spritesIt->items()) {
        if (!entry.is_object()) {
            Fail(sourceName, "sprite \"" + name + "\" must be an object");
        }
        Sprite sprite;
        sprite.texture = atlas.m_Texture.get();
        // The four rectangle keys are required, so their zero fallback is never returned.
        sprite.rect.x = ReadNumber(entry, "x", 0, true, sourceName, name);
        sprite.rect.y = ReadNumber(entry, "y", 0, true, sourceName, name);
        sprite.rect.width = ReadNumber(entry, "w", 0, true, sourceName, name);
        sprite.rect.height = ReadNumber(entry, "h", 0, true, sourceName, name);
        sprite.pivot.x = ReadNumber(entry, "pivotX", 0.5f, false, sourceName, name);
        sprite.pivot.y = ReadNumber(entry, "pivotY", 0.5f, false, sourceName, name);
        sprite.pixelsPerUnit = ReadNumber(entry, "pixelsPerUnit", defaultPpu, false, sourceName, name);
        const Rect& r = sprite.rect;
        if (r.width <= 0 || r.height <= 0) {
            Fail(sourceName, "sprite \"" + name + "\" must have a positive width and height");
        }
        // Touching the far edge is allowed: in a texture 128 wide, x 96 with w 32 ends at 128 and
        // passes, while x 97 ends at 129 and fails.
        if (r.x < 0 || r.y < 0 || r.x + r.width > texW || r.y + r.height > texH) {
            Fail(sourceName, "sprite \"" + name + "\" lies outside the " + std::to_string(static_cast<int>(texW)) +
                                 "x" + std::to_string(static_cast<int>(texH)) + " texture");
        }
        if (!(sprite.pixelsPerUnit > 0.0f)) {
            Fail(sourceName, "sprite \"" + name + "\": \"pixelsPerUnit\" must be positive");
        }
        // The border is optional; without it the sprite keeps its default one.
        if (const auto borderIt = entry.find("border"); borderIt != entry.end()) {
            if (!borderIt->is_array() || borderIt->size() != 4) {
                Fail(sourceName, "sprite \"" + name + "\": \"border\" must be [left, bottom, right, top]");
            }
            float b[4];
            for (int i = 0; i < 4; ++i) {
                if (!(*borderIt)[i].is_number() || (*borderIt)[i].get<float>() < 0.0f) {
                    Fail(sourceName, "sprite \"" + name + "\": border widths must be non-negative numbers");
                }
                b[i] = (*borderIt)[i].get<float>();
            }
            sprite.border = {b[0], b[1], b[2], b[3]};
            // Opposite borders may use up the whole sprite but not overlap: on a width of 32, left
            // 10 and right 22 pass, left 10 and right 23 fail.
            if (b[0] + b[2] > r.width || b[1] + b[3] > r.height) {
                Fail(sourceName, "sprite \"" + name + "\": the border is wider than the sprite");
            }
        }
        atlas.m_Sprites.emplace(name, sprite);
    }
    return atlas;
}

// The reference points into the map, so it holds for as long as the atlas keeps its sprites.
const Sprite& TextureAtlas::Get(const std::string& name) const
{
    const Sprite* sprite = Find(name);
    if (sprite == nullptr) {
        throw KeyNotFoundError("texture atlas \"" + m_SourceName + "\" has no sprite \"" + name + "\"");
    }
    return *sprite;
}

const Sprite* TextureAtlas::Find(const std::string& name) const
{
    const auto it = m_Sprites.find(name);
    return it == m_Sprites.end() ? nullptr : &it->second;
}

// The names come out in the map's sorted order, not in the order of the sidecar.
std::vector<std::string> TextureAtlas::Names() const
{
    std::vector<std::string> names;
    names.reserve(m_Sprites.size());
    for (const auto& [name, sprite] : m_Sprites) {
        names.push_back(name);
    }
    return names;
}

} // namespace engine
