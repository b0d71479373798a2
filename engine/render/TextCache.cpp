/*
 * Renders styled text to textures and reuses them across frames. Get looks the text up by a key,
 * renders it on a miss and stamps the entry with the current frame number. EndFrame evicts by
 * those stamps and then advances the number, so it has to run once per frame for entries to age.
 */
#include "engine/render/TextCache.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace engine {

namespace {

std::string MakeKey(const Font& font, const std::string& text, const TextStyle& s)
{
    std::string key;
    key.reserve(text.size() + 48);
    key += std::to_string(font.Id());
    key += '/';
    key += std::to_string(font.PixelSize());
    for (const Color c : {s.color, s.outlineColor}) {
        for (const float ch : {c.r, c.g, c.b, c.a}) {
            // Colours count at byte precision, so two that round to the same bytes share one
            // texture.
            key += static_cast<char>(Color::ToByte(ch));
        }
    }
    key += static_cast<char>('0' + static_cast<int>(s.horizontal));
    key += std::to_string(s.outlineWidth);
    key += '|';
    key += text;
    return key;
}

} // namespace

const Texture* TextCache::Get(SDL_Renderer* renderer, const Font& font, const std::string& text, const TextStyle& style)
{
    if (text.empty()) {
        return nullptr;
    }
    // The vertical alignment only moves the block, so it is not part of the key.
    const std::string key = MakeKey(font, text, style);
    auto it = m_Entries.find(key);
    if (it == m_Entries.end()) {
        SDL_Surface* surface = font.Render(text, style.color, style.horizontal, style.outlineWidth, style.outlineColor);
        if (surface == nullptr) {
            return nullptr;
        }
        Entry entry;
        try {
            entry.texture = Texture::FromSurface(renderer, surface);
        } catch (...) {
            SDL_FreeSurface(surface);
            // Failures are not stored, so the next Get for this text tries again.
            return nullptr;
        }
        SDL_FreeSurface(surface);
        ++m_TexturesCreated;
        it = m_Entries.emplace(key, std::move(entry)).first;
    }
    it->second.lastUsedFrame = m_Frame;
    return &it->second.texture;
}

void TextCache::EndFrame()
{
    // With m_KeepFrames at 120, an entry last used in frame 10 goes at the end of frame 130.
    std::erase_if(m_Entries, [this](const auto& kv) {
        return m_Frame - kv.second.lastUsedFrame >= static_cast<std::uint64_t>(m_KeepFrames);
    });
    if (m_Entries.size() > m_Capacity) {
        std::vector<std::pair<std::uint64_t, const std::string*>> byAge;
        byAge.reserve(m_Entries.size());
        for (const auto& [key, entry] : m_Entries) {
            // Entries used this frame are no candidates, so the map may stay above capacity.
            if (entry.lastUsedFrame != m_Frame) {
                byAge.emplace_back(entry.lastUsedFrame, &key);
            }
        }
        std::sort(byAge.begin(), byAge.end());
        // Keys are copied because byAge points into map entries, which erasing destroys.
        std::vector<std::string> doomed;
        // Nothing is erased yet, so doomed is subtracted: 515 entries at capacity 512 doom three.
        for (std::size_t i = 0; i < byAge.size() && m_Entries.size() - doomed.size() > m_Capacity; ++i) {
            doomed.push_back(*byAge[i].second);
        }
        for (const std::string& key : doomed) {
            m_Entries.erase(key);
        }
    }
    ++m_Frame;
}

} // namespace engine
