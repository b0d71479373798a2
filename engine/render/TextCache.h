#pragma once

#include "engine/core/MathTypes.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <string>
#include <unordered_map>

struct SDL_Renderer;

namespace engine {

// How a piece of text looks: colour, alignment of the lines and of the block
// round its anchor point, and an optional outline (in pixels) that keeps labels
// readable over a busy map.
struct TextStyle {
    Color color = Color::White();
    EHorizontalAlign horizontal = EHorizontalAlign::Left;
    EVerticalAlign vertical = EVerticalAlign::Top;
    int outlineWidth = 0;
    Color outlineColor = Color::Black();
};

// Text textures kept between frames, keyed by string, font, size, colour,
// alignment and outline, so static labels are rendered once and not every frame.
// An entry not used for `keepFrames` frames is dropped at the end of a frame,
// and beyond `capacity` entries the least recently used go first. Owned by a
// Renderer2D; it never hands out a texture that a later Get may destroy within
// the same frame (entries used this frame are never evicted).
class TextCache {
public:
    explicit TextCache(int keepFrames = 120, std::size_t capacity = 512)
        : m_KeepFrames(keepFrames), m_Capacity(capacity)
    {
    }

    // The texture for that text, made on first use; null for empty text or when
    // rendering fails.
    const Texture* Get(SDL_Renderer* renderer, const Font& font, const std::string& text, const TextStyle& style);
    // Ends a frame: evicts stale entries.
    void EndFrame();
    void Clear() { m_Entries.clear(); }

    std::size_t Size() const { return m_Entries.size(); }
    // How many textures the cache has made in its life (a repeated frame adds none).
    std::uint64_t TexturesCreated() const { return m_TexturesCreated; }

private:
    struct Entry {
        Texture texture;
        std::uint64_t lastUsedFrame = 0;
    };

    std::unordered_map<std::string, Entry> m_Entries;
    std::uint64_t m_Frame = 0;
    std::uint64_t m_TexturesCreated = 0;
    int m_KeepFrames;
    std::size_t m_Capacity;
};

} // namespace engine
