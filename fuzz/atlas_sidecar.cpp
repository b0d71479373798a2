// Fuzz target for a texture atlas's sidecar (the JSON beside each art page):
// any bytes either fail with a named error or give sprites that all lie
// inside the texture.
#include "engine/core/Errors.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureAtlas.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// A software renderer on a small surface: no video driver needed.
SDL_Renderer* Renderer()
{
    static SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    static SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    return renderer;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const nlohmann::json json = nlohmann::json::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) {
        return 0;
    }
    static const std::vector<std::uint8_t> pixels(64 * 32 * 4, 255);
    try {
        engine::Texture texture = engine::Texture::FromPixels(Renderer(), 64, 32, pixels.data());
        const engine::TextureAtlas atlas = engine::TextureAtlas::FromJson(std::move(texture), json, "fuzz");
        for (const auto& name : atlas.Names()) {
            const engine::Sprite* sprite = atlas.Find(name);
            if (sprite == nullptr || sprite->rect.x < 0 || sprite->rect.y < 0 || sprite->rect.XMax() > 64 ||
                sprite->rect.YMax() > 32) {
                std::fprintf(stderr, "sprite %s outside the texture\n", name.c_str());
                std::abort();
            }
        }
    } catch (const engine::DataError&) {
    }
    return 0;
}
