#pragma once

#include <cairo.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace artgen {

// Draws one sprite into a cairo context whose origin is the sprite's top-left corner and
// whose clip is the sprite's w x h rectangle.
using DrawFn = std::function<void(cairo_t* cr, double w, double h)>;

// One picture of an atlas: its name, size, pivot (0..1 from the bottom-left), 9-slice
// borders (left, bottom, right, top) and the function that draws it.
struct SpriteDef {
    std::string name;
    int w = 0;
    int h = 0;
    double pivotX = 0.5;
    double pivotY = 0.5;
    std::array<int, 4> border{0, 0, 0, 0};
    DrawFn draw;
};

// A named set of sprites that becomes one or more texture pages (name.png, name_2.png ...)
// with a JSON sidecar each. It owns the sprite definitions; it never draws anything until
// Write is called, and it writes only below the folder it is given.
class Atlas {
public:
    // `preview` is the size (in pixels, the larger side) at which the contact sheet also shows
    // each sprite, to judge how it reads at its on-screen size.
    // `padding` is the transparent gap around each sprite; tileable textures use 0 so that
    // a single sprite fills its texture exactly and can wrap.
    // `pageWidth` caps the width of a page (a power of two), for small atlases whose
    // sprites would otherwise lie in one wide row.
    Atlas(std::string name, int preview, int padding = 2, int pageWidth = 2048);

    SpriteDef& Add(SpriteDef def);
    const std::string& Name() const { return m_name; }
    const std::vector<SpriteDef>& Sprites() const { return m_sprites; }

    struct Page {
        std::string texture;
        std::string json;
        int width = 0;
        int height = 0;
        int sprites = 0;
    };
    // Packs, draws and writes every page plus the contact sheet "contact_<name>.png".
    // Throws std::runtime_error naming the file when cairo or the file system fails.
    std::vector<Page> Write(const std::string& folder) const;

private:
    std::string m_name;
    int m_preview;
    int m_padding;
    int m_pageWidth;
    std::vector<SpriteDef> m_sprites;
};

// Writes a cairo surface as PNG; throws std::runtime_error naming the file on failure.
void WritePng(cairo_surface_t* surface, const std::string& path);

} // namespace artgen
