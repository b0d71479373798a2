/*
 * Opens TrueType fonts, measures text and draws it into new surfaces through SDL2_ttf. Opening a
 * font starts the library if it is not running and gives the font an id from a counter shared by
 * every font. Render draws with the main handle; for an outline it draws the same text again with
 * a second handle, kept per outline width, and lays the plain glyphs on top. The destructor closes
 * both kinds of handle.
 */
#include "engine/render/Font.h"

#include "engine/core/ClassWide.h"
#include "engine/core/Errors.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Raised before use, so the first font gets id 1 and 0 stays free. The registered callback starts
// the numbering again.
std::uint64_t g_NextFontId = 0;
const bool registered = ClassWide::Register("Font", [] { g_NextFontId = 0; });

// TTF_Init counts its calls, so it is called only while the library is not running; opening many
// fonts does not pile up starts.
void EnsureTtf()
{
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        throw DataError(std::string("cannot start SDL2_ttf: ") + TTF_GetError());
    }
}

SDL_Color ToSdl(Color c)
{
    return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)};
}

// Keeps empty lines: "a\n\nb" gives "a", "" and "b", and a trailing newline gives a last empty
// line. The result holds at least one entry, which Measure relies on when it subtracts 1.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            return lines;
        }
        start = end + 1;
    }
}

int ToTtfAlign(EHorizontalAlign align)
{
    switch (align) {
    case EHorizontalAlign::Center:
        return TTF_WRAPPED_ALIGN_CENTER;
    case EHorizontalAlign::Right:
        return TTF_WRAPPED_ALIGN_RIGHT;
    default:
        return TTF_WRAPPED_ALIGN_LEFT;
    }
}

// The alignment is state of the font handle, so it is set before each render. Returns null when
// SDL2_ttf fails; otherwise the caller owns the surface.
SDL_Surface* RenderLines(TTF_Font* font, const std::string& text, Color color, EHorizontalAlign align)
{
    TTF_SetFontWrappedAlign(font, ToTtfAlign(align));
    // A wrap length of 0 breaks lines only at '\n'.
    return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), ToSdl(color), 0);
}

} // namespace

std::string Font::DefaultFontPath(bool bold)
{
    const std::string path = bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                  : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::error_code ec;
    // The error_code overload turns a failed lookup into false, so the caller sees DataError and
    // not a filesystem exception.
    if (!std::filesystem::is_regular_file(path, ec)) {
        throw DataError("font file \"" + path + "\" not found: install the package fonts-dejavu-core");
    }
    return path;
}

Font::Font(TTF_Font* font, std::string path, int pixelSize)
    : m_Font(font), m_Path(std::move(path)), m_PixelSize(pixelSize), m_Id(++g_NextFontId)
{
}

// The id moves along with the handle, so whatever is keyed on it still matches. The source keeps a
// null handle, which its destructor skips.
Font::Font(Font&& other) noexcept
    : m_Font(std::exchange(other.m_Font, nullptr)), m_OutlineFonts(std::move(other.m_OutlineFonts)),
      m_Path(std::move(other.m_Path)), m_PixelSize(other.m_PixelSize), m_Id(other.m_Id)
{
    // A moved-from map has unspecified contents; clearing it keeps the source from closing handles
    // that now belong to this font.
    other.m_OutlineFonts.clear();
}

Font::~Font()
{
    // TTF_Quit has already shut down what the handles depend on, so they must not be closed after
    // it.
    if (TTF_WasInit() == 0) {
        return;
    }
    for (auto& [width, font] : m_OutlineFonts) {
        TTF_CloseFont(font);
    }
    if (m_Font != nullptr) {
        TTF_CloseFont(m_Font);
    }
}

Font Font::Open(const std::string& path, int pixelSize)
{
    if (pixelSize <= 0) {
        throw ArgumentOutOfRangeError("font \"" + path + "\": size " + std::to_string(pixelSize) + " must be positive");
    }
    EnsureTtf();
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (font == nullptr) {
        throw DataError("cannot open font \"" + path + "\": " + TTF_GetError());
    }
    return Font(font, path, pixelSize);
}

Font Font::OpenDefault(int pixelSize, bool bold)
{
    return Open(DefaultFontPath(bold), pixelSize);
}

int Font::LineHeight() const
{
    return TTF_FontLineSkip(m_Font);
}

Vector2Int Font::Measure(const std::string& text) const
{
    if (text.empty()) {
        return {0, 0};
    }
    const std::vector<std::string> lines = SplitLines(text);
    int width = 0;
    for (const std::string& line : lines) {
        int w = 0;
        int h = 0;
        // An empty line, or one that cannot be measured, adds no width but still counts towards
        // the height.
        if (!line.empty() && TTF_SizeUTF8(m_Font, line.c_str(), &w, &h) == 0 && w > width) {
            width = w;
        }
    }
    // The last line takes the font height, the ones before it the line skip: three lines with skip
    // 20 and height 18 give 2 · 20 + 18 = 58.
    const int height = lines.size() == 1 ? TTF_FontHeight(m_Font)
                                         : static_cast<int>(lines.size() - 1) * LineHeight() + TTF_FontHeight(m_Font);
    return {width, height};
}

// Reopens the file by its path on the first use of a width. A failure returns null and is not
// stored, so the next call tries again.
TTF_Font* Font::OutlineFont(int width) const
{
    const auto it = m_OutlineFonts.find(width);
    if (it != m_OutlineFonts.end()) {
        return it->second;
    }
    // TTF_SetFontOutline changes the font for every later render, so the outline
    // pass gets a font of its own.
    TTF_Font* font = TTF_OpenFont(m_Path.c_str(), m_PixelSize);
    if (font == nullptr) {
        return nullptr;
    }
    TTF_SetFontOutline(font, width);
    m_OutlineFonts.emplace(width, font);
    return font;
}

SDL_Surface* Font::Render(const std::string& text, Color color, EHorizontalAlign align, int outlineWidth,
                          Color outlineColor) const
{
    if (text.empty()) {
        return nullptr;
    }
    SDL_Surface* glyphs = RenderLines(m_Font, text, color, align);
    if (glyphs == nullptr || outlineWidth <= 0) {
        return glyphs;
    }
    TTF_Font* outlineFont = OutlineFont(outlineWidth);
    SDL_Surface* ring = outlineFont != nullptr ? RenderLines(outlineFont, text, outlineColor, align) : nullptr;
    // Without a ring the text is still returned, just not outlined.
    if (ring == nullptr) {
        return glyphs;
    }
    // The outlined glyphs are larger by the outline width on every side.
    SDL_Rect at{outlineWidth, outlineWidth, glyphs->w, glyphs->h};
    // Blending lets the ring show through the transparent pixels of the glyph surface instead of
    // being overwritten by them.
    SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(glyphs, nullptr, ring, &at);
    SDL_FreeSurface(glyphs);
    return ring;
}

} // namespace engine
