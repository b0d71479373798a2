/*
 * Packs sprite definitions into texture pages, draws each sprite in place and writes a PNG and a
 * JSON sidecar per page, then one contact sheet. Atlas::Add checks and collects the definitions;
 * Atlas::Write hands them to Pack, which returns positions that refer back to the definitions by
 * index. The same index ties a sprite to its picture, a view into the page surface, so the contact
 * sheet shows the pixels that were written. Page surfaces therefore have to outlive the sheet, and
 * Surfaces holds them until Write returns or throws. Failures surface as std::runtime_error, and
 * files written before one stay on disk.
 */
#include "Atlas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace artgen {

namespace {

// Being a power of two itself, this limit still holds after Pack rounds a page up with NextPow2.
constexpr int MAX_PAGE = 2048;

// Smallest power of two not below v: 300 gives 512, 256 stays 256, and 0 gives 1, so an atlas
// without sprites still gets a 1 x 1 page.
int NextPow2(int v)
{
    int p = 1;
    while (p < v) {
        p *= 2;
    }
    return p;
}

struct Placed {
    size_t index;
    int x;
    int y;
};

struct PackedPage {
    std::vector<Placed> placed;
    int width = 0;
    int height = 0;
};

// Shelf packing: tallest first (ties keep the order of definition), rows left to right.
std::vector<PackedPage> Pack(const std::vector<SpriteDef>& sprites, int pad, int pageWidth)
{
    // Sorting indices leaves the definitions untouched and lets Placed point back to them.
    std::vector<size_t> order(sprites.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return sprites[a].h > sprites[b].h; });

    std::vector<PackedPage> pages(1);
    int x = 0, y = 0, rowH = 0;
    for (size_t i : order) {
        const SpriteDef& s = sprites[i];
        // The padding is counted on both sides, so with pad 2 a 100 x 50 sprite takes up 104 x 54
        // and two neighbours stand 4 pixels apart.
        int w = s.w + 2 * pad, h = s.h + 2 * pad;
        if (w > pageWidth || h > MAX_PAGE) {
            throw std::runtime_error("sprite '" + s.name + "' is larger than a texture page");
        }
        // The row has to wrap before the page check, because wrapping changes y. With 104 x 54
        // cells and a page width of 256, the third would end at 312, so it starts a new row at y =
        // 54.
        if (x + w > pageWidth) {
            x = 0;
            y += rowH;
            rowH = 0;
        }
        // Heights only fall along the order, so a sprite that joins a started row is no taller
        // than that row. A page can thus only break at the start of a row, and the size check
        // above ensures that the sprite fits the fresh page.
        if (y + h > MAX_PAGE) {
            pages.emplace_back();
            x = y = rowH = 0;
        }
        PackedPage& page = pages.back();
        // The stored position is that of the sprite itself, inside its padding; Write draws there
        // and puts the same numbers in the sidecar.
        page.placed.push_back({i, x + pad, y + pad});
        page.width = std::max(page.width, x + w);
        page.height = std::max(page.height, y + h);
        x += w;
        rowH = std::max(rowH, h);
    }
    for (PackedPage& page : pages) {
        page.width = NextPow2(page.width);
        page.height = NextPow2(page.height);
    }
    return pages;
}

// Owns cairo surfaces so that an error part-way through releases them.
struct Surfaces {
    std::vector<cairo_surface_t*> list;
    ~Surfaces()
    {
        // Each entry gives up one reference. A view holds its own reference to its page surface,
        // so releasing the page first does no harm.
        for (cairo_surface_t* s : list) {
            cairo_surface_destroy(s);
        }
    }
};

// Puts a backslash before quotes and backslashes, so a"b becomes a\"b. Other characters pass
// unchanged, so names must not contain control characters.
std::string JsonEscape(const std::string& s)
{
    std::string out;
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out;
}

// Four significant digits without trailing zeros: 0.5 stays 0.5 and 1/3 becomes 0.3333.
std::string Num(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4g", v);
    return buf;
}

// Binary mode keeps line ends the same on every platform. Folders are not created here, so a
// missing one ends in the exception.
void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so the test below also catches errors that appear only then,
    // such as a full disk.
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write '" + path + "'");
    }
}

// Cairo reports a failed creation through the status of the surface it returns, not through a null
// pointer.
void CheckSurface(cairo_surface_t* s, const std::string& what)
{
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cairo cannot create the surface for '" + what +
                                 "': " + cairo_status_to_string(cairo_surface_status(s)));
    }
}

// "units/cat/idle" gives "units/cat"; a name without a slash gives an empty string. Leaf returns
// the other part, "idle".
std::string Dir(const std::string& name)
{
    auto slash = name.rfind('/');
    return slash == std::string::npos ? "" : name.substr(0, slash);
}

std::string Leaf(const std::string& name)
{
    auto slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// The point (x, y) is the left end of the text's baseline, not its top. The grey stays set as the
// source, so callers choose their own colour afterwards.
void Label(cairo_t* cr, double x, double y, const std::string& text, double size, double shade)
{
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_set_source_rgb(cr, shade, shade, shade);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

// Contact sheet: one row per name folder (the name without its last part); each sprite is
// shown at full size (capped at 160 px) and at the atlas's preview size, with its leaf name.
void WriteContactSheet(const std::string& path, const std::string& title, const std::vector<SpriteDef>& sprites,
                       const std::vector<cairo_surface_t*>& pictures, int preview)
{
    constexpr int CAP = 160, GAP = 8, LABEL_W = 230, MAX_H = 4000;
    struct Row {
        std::string dir;
        std::vector<size_t> items;
    };
    std::vector<Row> rows;
    for (size_t i = 0; i < sprites.size(); ++i) {
        std::string d = Dir(sprites[i].name);
        // Only neighbouring definitions share a row: a folder that comes back after another one
        // starts a new row. Ten sprites of one folder make rows of 8 and 2.
        if (rows.empty() || rows.back().dir != d || rows.back().items.size() >= 8) {
            rows.push_back({d, {}});
        }
        rows.back().items.push_back(i);
    }
    // Scale that brings the larger side down to the cap and never enlarges: 320 x 100 with cap 160
    // gives 0.5, 64 x 64 gives 1.
    auto fit = [](const SpriteDef& s, int cap) { return std::min(1.0, double(cap) / std::max(s.w, s.h)); };
    // Measures a row by the same steps the drawing loop takes, so the two must change together.
    // Each sprite needs both copies and three gaps: 320 x 100 with preview 64 takes 160 + 64 + 24
    // = 248 pixels. The extra 18 in height leave room for the name.
    auto rowSize = [&](const Row& r, int& w, int& h) {
        w = LABEL_W;
        h = 0;
        for (size_t i : r.items) {
            const SpriteDef& s = sprites[i];
            double f = fit(s, CAP), p = fit(s, preview);
            w += int(s.w * f + s.w * p) + 3 * GAP;
            h = std::max(h, int(std::max(s.h * f, s.h * p)) + 18);
        }
        h += GAP;
    };
    // Rows flow into columns so the sheet stays viewable.
    struct Cell {
        size_t row;
        int x, y;
    };
    std::vector<Cell> cells;
    int colX = 0, y = 40, colW = 0, sheetW = 0, sheetH = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        int w, h;
        rowSize(rows[r], w, h);
        // The second condition lets a row taller than the limit stay at the top of its column
        // instead of leaving an empty column behind.
        if (y + h > MAX_H && y > 40) {
            colX += colW + 20;
            colW = 0;
            y = 40;
        }
        cells.push_back({r, colX, y});
        y += h;
        colW = std::max(colW, w);
        sheetW = std::max(sheetW, colX + colW);
        sheetH = std::max(sheetH, y);
    }
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, sheetW + 10, sheetH + 10);
    CheckSurface(sheet, path);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.55, 0.62, 0.55);
    cairo_paint(cr);
    Label(cr, 10, 28, title, 22, 0.05);
    for (const Cell& c : cells) {
        const Row& row = rows[c.row];
        Label(cr, c.x + 6, c.y + 18, row.dir, 12, 0.05);
        double x = c.x + LABEL_W;
        for (size_t i : row.items) {
            const SpriteDef& s = sprites[i];
            double f = fit(s, CAP), p = fit(s, preview);
            // A checker behind the full-size copy shows transparency.
            cairo_rectangle(cr, x - 1, c.y - 1, s.w * f + 2, s.h * f + 2);
            cairo_set_source_rgb(cr, 0.66, 0.72, 0.64);
            cairo_fill(cr);
            for (double sx : {f, p}) {
                cairo_save(cr);
                // Moving before scaling keeps the position in sheet pixels; the other way round it
                // would shrink with the picture.
                cairo_translate(cr, x, c.y);
                cairo_scale(cr, sx, sx);
                cairo_set_source_surface(cr, pictures[i], 0, 0);
                // The filter belongs to the pattern that the call above has just created, so it
                // has to be set again for each copy.
                cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
                cairo_paint(cr);
                cairo_restore(cr);
                x += s.w * sx + GAP;
            }
            // By now x has passed both copies and their gaps, so these are subtracted to put the
            // name under the left edge of the first copy.
            Label(cr, x - s.w * p - s.w * f - 2 * GAP, c.y + std::max(s.h * f, s.h * p) + 12, Leaf(s.name), 10, 0.1);
            x += GAP;
        }
    }
    cairo_destroy(cr);
    // Releases the sheet whether WritePng returns or throws.
    Surfaces owned{{sheet}};
    WritePng(sheet, path);
}

} // namespace

// Only borrows the surface; the caller still has to release it. The flush completes pending
// drawing first.
void WritePng(cairo_surface_t* surface, const std::string& path)
{
    cairo_surface_flush(surface);
    cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cairo cannot write '" + path + "': " + cairo_status_to_string(status));
    }
}

Atlas::Atlas(std::string name, int preview, int padding, int pageWidth)
    : m_name(std::move(name)), m_preview(preview), m_padding(padding), m_pageWidth(std::min(pageWidth, MAX_PAGE))
{
}

// Names must be unique because they become the keys of the sidecar. The returned reference holds
// only until the next Add, which may move the vector's storage.
SpriteDef& Atlas::Add(SpriteDef def)
{
    for (const SpriteDef& s : m_sprites) {
        if (s.name == def.name) {
            throw std::runtime_error("sprite '" + def.name + "' is defined twice in atlas '" + m_name + "'");
        }
    }
    // Write calls draw without testing it, and the contact sheet divides by the larger side, so
    // both are settled here.
    if (def.w <= 0 || def.h <= 0 || !def.draw) {
        throw std::runtime_error("sprite '" + def.name + "' has no size or no drawing");
    }
    m_sprites.push_back(std::move(def));
    return m_sprites.back();
}

std::vector<Atlas::Page> Atlas::Write(const std::string& folder) const
{
    std::vector<PackedPage> packed = Pack(m_sprites, m_padding, m_pageWidth);
    // Slots follow the order of definition, as WriteContactSheet expects. All get filled, since
    // Pack places every sprite or throws.
    std::vector<cairo_surface_t*> pictures(m_sprites.size(), nullptr);
    Surfaces owned;
    std::vector<Page> pages;
    for (size_t p = 0; p < packed.size(); ++p) {
        const PackedPage& pp = packed[p];
        Page page;
        // For an atlas "ui" the pages are "ui", "ui_2", "ui_3".
        std::string base = p == 0 ? m_name : m_name + "_" + std::to_string(p + 1);
        page.texture = base + ".png";
        page.json = base + ".json";
        page.width = pp.width;
        page.height = pp.height;
        page.sprites = int(pp.placed.size());

        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pp.width, pp.height);
        // Handed over before the check, so that a surface in an error state is released too.
        owned.list.push_back(surface);
        CheckSurface(surface, page.texture);
        cairo_t* cr = cairo_create(surface);
        // Sidecar entries follow the order of definition, not the packing order.
        std::vector<Placed> byIndex = pp.placed;
        std::sort(byIndex.begin(), byIndex.end(), [](const Placed& a, const Placed& b) { return a.index < b.index; });
        std::ostringstream json;
        json << "{\"texture\": \"" << JsonEscape(page.texture) << "\", \"sprites\": {";
        bool first = true;
        for (const Placed& pl : byIndex) {
            const SpriteDef& s = m_sprites[pl.index];
            cairo_save(cr);
            cairo_translate(cr, pl.x, pl.y);
            cairo_rectangle(cr, 0, 0, s.w, s.h);
            // The clip keeps a drawing out of its neighbours' pixels until the restore lifts it. A
            // draw function must balance its own saves and restores, or that restore undoes the
            // wrong state.
            cairo_clip(cr);
            s.draw(cr, s.w, s.h);
            cairo_restore(cr);
            // Cairo keeps the first error on the context, so one test here covers all the calls
            // made by the draw function.
            if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
                cairo_destroy(cr);
                throw std::runtime_error("cairo failed drawing '" + s.name +
                                         "': " + cairo_status_to_string(cairo_status(cr)));
            }
            // A view that shares the page's pixels rather than copying them.
            pictures[pl.index] = cairo_surface_create_for_rectangle(surface, pl.x, pl.y, s.w, s.h);
            owned.list.push_back(pictures[pl.index]);
            json << (first ? "\n  " : ",\n  ") << "\"" << JsonEscape(s.name) << "\": {\"x\":" << pl.x
                 << ",\"y\":" << pl.y << ",\"w\":" << s.w << ",\"h\":" << s.h << ",\"pivotX\":" << Num(s.pivotX)
                 << ",\"pivotY\":" << Num(s.pivotY) << ",\"border\":[" << s.border[0] << "," << s.border[1] << ","
                 << s.border[2] << "," << s.border[3] << "]}";
            first = false;
        }
        json << "\n}}\n";
        cairo_destroy(cr);
        WritePng(surface, folder + "/" + page.texture);
        WriteText(folder + "/" + page.json, json.str());
        pages.push_back(page);
    }
    WriteContactSheet(folder + "/contact_" + m_name + ".png", m_name, m_sprites, pictures, m_preview);
    return pages;
}

} // namespace artgen
