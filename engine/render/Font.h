#pragma once

#include "engine/core/MathTypes.h"

#include <cstdint>
#include <map>
#include <string>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class EHorizontalAlign { Left = 0, Center = 1, Right = 2 };
enum class EVerticalAlign { Top = 0, Middle = 1, Bottom = 2 };

// One TrueType font file opened at one pixel size through SDL2_ttf. Owned by
// whoever draws with it (usually the app's font set); it must outlive the text
// textures made from it only in the sense that the TextCache keys on its id,
// never on its address. Lines are split at '\n'. Opening a missing or broken file
// throws DataError naming the file.
class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    static Font Open(const std::string& path, int pixelSize);
    // DejaVu Sans (or Bold) from fonts-dejavu-core at its Debian path.
    static Font OpenDefault(int pixelSize, bool bold = false);
    // The Debian path of DejaVu Sans (or Bold); fails with DataError telling to
    // install fonts-dejavu-core when the file is not there.
    static std::string DefaultFontPath(bool bold = false);

    Font(Font&& other) noexcept;
    Font& operator=(Font&& other) = delete;

    int PixelSize() const { return m_PixelSize; }
    const std::string& Path() const { return m_Path; }
    // Unique for every font opened in this run; the text cache keys on it.
    std::uint64_t Id() const { return m_Id; }
    // Distance between two baselines, in pixels.
    int LineHeight() const;
    // Size in pixels of the text as rendered (widest line × lines), without outline.
    Vector2Int Measure(const std::string& text) const;

    // Renders the text into a new ARGB surface that the caller frees: glyphs in
    // `color`, lines aligned by `align`, and with `outlineWidth` > 0 a ring of
    // that many pixels in `outlineColor` round every glyph. Empty text gives null.
    SDL_Surface* Render(const std::string& text, Color color, EHorizontalAlign align, int outlineWidth,
                        Color outlineColor) const;

private:
    Font(TTF_Font* font, std::string path, int pixelSize);
    TTF_Font* OutlineFont(int width) const;

    TTF_Font* m_Font = nullptr;
    mutable std::map<int, TTF_Font*> m_OutlineFonts;
    std::string m_Path;
    int m_PixelSize = 0;
    std::uint64_t m_Id = 0;
};

} // namespace engine
