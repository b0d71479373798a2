#pragma once

#include "engine/render/Sprite.h"
#include "engine/render/TextureAtlas.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct SDL_Renderer;

namespace engine {
class Font;
}

namespace pres {

// The pictures the battlefield views draw with: the art atlases that the art
// tool writes into the build folder (listed by its manifest.json) and the font
// of world labels. Configuration assets name pictures by resource path
// ("Sprites/Towns/Nyan/Level1_Base"); ArtName turns such a path into the
// atlas name ("town/nyan/1/base"). Class-wide (one per program, dropped by the
// class-wide reset); it owns the atlases and the font, so every Sprite handed
// out stays valid until the next Load or reset. Without a Load (headless
// tests) every lookup answers an empty sprite and views still keep the names
// they chose. Never draws.
class ArtCatalogue {
public:
    static ArtCatalogue& Instance();

    // The art folder: $ROADSIEGE_ART_DIR when set, else assets/art in the
    // build folder that holds the running executable (build/bin/..).
    static std::filesystem::path DefaultArtDir();

    // Loads every atlas of `artDir`/manifest.json. A missing manifest or a bad
    // atlas fails with engine::DataError naming the path; nothing is replaced then.
    void Load(SDL_Renderer* renderer, const std::filesystem::path& artDir);
    bool Loaded() const { return !m_Atlases.empty(); }
    // Opens the label font (DejaVu Sans Bold); a missing font is logged once
    // and labels stay empty.
    const engine::Font* LabelFont();

    // The atlas name of a picture: resource paths of the configuration assets
    // are translated, anything else is taken as an atlas name already.
    static std::string ArtName(const std::string& picture);
    // The sprite of a picture with the world size its family is drawn at; an
    // empty sprite when the art is not loaded or has no such picture (logged
    // once per name when the art is loaded).
    engine::Sprite Get(const std::string& picture);
    bool Contains(const std::string& picture) const;

private:
    std::vector<engine::TextureAtlas> m_Atlases;
    std::map<std::string, const engine::Sprite*> m_ByName;
    std::set<std::string> m_Reported;
    std::unique_ptr<engine::Font> m_Font;
    bool m_FontFailed = false;
};

} // namespace pres
