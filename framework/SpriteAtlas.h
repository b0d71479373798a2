#pragma once

#include "engine/render/Sprite.h"

#include <map>
#include <memory>
#include <string>

namespace fw {

// A set of named sprites cut from one texture, as the asset manager hands it
// out. Owns only the sprite records; the texture belongs to whoever loaded it.
class SpriteAtlas {
public:
    void Add(const std::string& name, const engine::Sprite& sprite) { m_Sprites[name] = sprite; }
    // The sprite of that name, or nullptr.
    std::shared_ptr<const engine::Sprite> GetSprite(const std::string& name) const
    {
        const auto it = m_Sprites.find(name);
        return it == m_Sprites.end() ? nullptr : std::make_shared<const engine::Sprite>(it->second);
    }

private:
    std::map<std::string, engine::Sprite> m_Sprites;
};

} // namespace fw
