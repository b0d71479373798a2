#pragma once

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;

namespace engine {

// Named sprites cut out of one texture, read from a JSON sidecar next to the
// picture (format in docs/formats.md, "Texture atlases"). The atlas owns the
// texture; its sprites point at it, so they stay valid while the atlas lives
// (moving the atlas keeps them valid too). A bad sidecar throws DataError naming
// the file, the sprite and the fault; the atlas never holds a sprite that lies
// outside its texture.
//
// Load makes the texture as the class-wide decode setting says (by default on
// its first use, see ETextureDecode): the sidecar and the picture's size are
// read at once, the pixels when the atlas is first drawn. The game's windowed
// start-up has a worker decode them ahead.
class TextureAtlas {
public:
    // Reads the sidecar at `jsonPath` and the picture it names (relative to the
    // sidecar's folder).
    static TextureAtlas Load(SDL_Renderer* renderer, const std::string& jsonPath);
    // How Load decodes pictures from now on; class-wide, reset to OnFirstUse.
    static void SetDecode(ETextureDecode decode);
    static ETextureDecode Decode();
    // Builds the atlas over a texture already made; `sourceName` names the data in
    // error messages. The "texture" entry of `json` is not read.
    static TextureAtlas FromJson(Texture texture, const nlohmann::json& json, const std::string& sourceName);

    const Texture& GetTexture() const { return *m_Texture; }
    // The sprite of that name; fails with KeyNotFoundError naming atlas and sprite.
    const Sprite& Get(const std::string& name) const;
    // The sprite of that name, or null.
    const Sprite* Find(const std::string& name) const;
    bool Contains(const std::string& name) const { return Find(name) != nullptr; }
    std::vector<std::string> Names() const;
    std::size_t Size() const { return m_Sprites.size(); }
    const std::string& SourceName() const { return m_SourceName; }

private:
    std::unique_ptr<Texture> m_Texture;
    std::map<std::string, Sprite> m_Sprites;
    std::string m_SourceName;
};

} // namespace engine
