#include "engine/render/Renderer2D.h"

#include "engine/core/Errors.h"
#include "engine/render/Font.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer2DGeometry.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace engine {

using renderer2d::ForEachRepeat;
using renderer2d::ShrinkToFit;
using renderer2d::SpriteUv;
using renderer2d::TexelUv;
using renderer2d::ToSdl;

namespace {

// Scale, then rotate (degrees CCW), then move.
struct Placement {
    Vector2 position;
    Vector2 scale;
    float cosA = 1.0f;
    float sinA = 0.0f;

    Placement(Vector2 pos, float rotationDeg, Vector2 s) : position(pos), scale(s)
    {
        if (rotationDeg != 0.0f) {
            cosA = std::cos(rotationDeg * DEG2RAD);
            sinA = std::sin(rotationDeg * DEG2RAD);
        }
    }
    Vector2 Apply(Vector2 local) const
    {
        const float x = local.x * scale.x;
        const float y = local.y * scale.y;
        return {position.x + x * cosA - y * sinA, position.y + x * sinA + y * cosA};
    }
};

// A whole output pixel. Vertices of pieces that meet share their edge values,
// so rounding keeps them meeting; and a quad with whole-pixel sides covers the
// same pixels on every renderer: SDL's software renderer draws a quad whose
// sides run along the pixel axes as a rectangle copy, cutting its position and
// its size to whole pixels separately, which leaves a one-pixel gap between two
// quads that meet at a fractional pixel. Rounding the edges first makes that
// cut exact, and it is the pixel-centre rule accelerated renderers follow.
float SnapToPixel(float v)
{
    return std::floor(v + 0.5f);
}

// Whether a rotation (degrees) leaves the sides of an upright quad upright.
bool RightAngled(float rotationDeg)
{
    return std::fmod(std::fabs(rotationDeg), 90.0f) == 0.0f;
}

// The same fix as AddQuadIndices for triangles given by a mesh: a pair of
// neighbouring triangles that makes an upright rectangle split from top-right to
// bottom-left is split along the other diagonal.
void FixUprightQuadDiagonals(const SDL_Vertex* vertices, int* indices, std::size_t count)
{
    auto same = [](float a, float b) { return std::fabs(a - b) < 1e-4f; };
    for (std::size_t t = 0; t + 6 <= count; t += 3) {
        int* first = indices + t;
        int* second = indices + t + 3;
        int shared[2];
        int sharedCount = 0;
        int lone1 = -1;
        for (int i = 0; i < 3; ++i) {
            const bool inSecond = first[i] == second[0] || first[i] == second[1] || first[i] == second[2];
            if (inSecond && sharedCount < 2) {
                shared[sharedCount++] = first[i];
            } else if (!inSecond) {
                lone1 = first[i];
            }
        }
        if (sharedCount != 2 || lone1 < 0) {
            continue;
        }
        int lone2 = -1;
        for (int i = 0; i < 3; ++i) {
            if (second[i] != shared[0] && second[i] != shared[1]) {
                lone2 = second[i];
            }
        }
        if (lone2 < 0) {
            continue;
        }
        const SDL_FPoint p = vertices[shared[0]].position;
        const SDL_FPoint q = vertices[shared[1]].position;
        const SDL_FPoint r = vertices[lone1].position;
        const SDL_FPoint u = vertices[lone2].position;
        // Upright: the lone corners sit at (p.x, q.y) and (q.x, p.y) in some order.
        const bool upright = (same(r.x, p.x) && same(r.y, q.y) && same(u.x, q.x) && same(u.y, p.y)) ||
                             (same(r.x, q.x) && same(r.y, p.y) && same(u.x, p.x) && same(u.y, q.y));
        if (!upright || (q.x - p.x) * (q.y - p.y) >= 0.0f) {
            continue;
        }
        const int a = shared[0];
        const int b = shared[1];
        first[0] = lone1;
        first[1] = a;
        first[2] = lone2;
        second[0] = lone1;
        second[1] = lone2;
        second[2] = b;
        t += 3;
    }
}

// Whether drawing with a texture (or, untextured, with the renderer's own
// blend mode, which EndFrame sets to blending) changes nothing where the
// vertex alpha is 0: plain and additive blending scale the source by its
// alpha; no blending and modulation do not.
bool ClearIsInvisible(SDL_Texture* texture)
{
    if (texture == nullptr) {
        return true;
    }
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    if (SDL_GetTextureBlendMode(texture, &mode) != 0) {
        return false;
    }
    return mode == SDL_BLENDMODE_BLEND || mode == SDL_BLENDMODE_ADD;
}

bool ItemBefore(const auto& a, const auto& b)
{
    if (a.screen != b.screen) {
        return !a.screen;
    }
    if (a.key.sortingLayer != b.key.sortingLayer) {
        return a.key.sortingLayer < b.key.sortingLayer;
    }
    if (a.key.orderInLayer != b.key.orderInLayer) {
        return a.key.orderInLayer < b.key.orderInLayer;
    }
    if (a.key.depth != b.key.depth) {
        return a.key.depth > b.key.depth;
    }
    return a.sequence < b.sequence;
}

} // namespace

Renderer2D::Renderer2D(SDL_Renderer* renderer) : m_Renderer(renderer)
{
    if (renderer == nullptr) {
        throw ArgumentOutOfRangeError("Renderer2D needs an SDL renderer");
    }
}

void Renderer2D::BeginFrame(const OrthoView& view)
{
    m_View = ViewTransform(view);
    m_Items.clear();
    m_Vertices.clear();
    m_Indices.clear();
    m_DrawCalls = 0;
    m_InFrame = true;
}

void Renderer2D::Clear(Color color)
{
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(m_Renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(m_Renderer);
}

void Renderer2D::BeginItem(SortKey key, bool screen, const Texture* texture, bool snap)
{
    Item item;
    item.key = key;
    item.sequence = static_cast<std::uint32_t>(m_Items.size());
    item.screen = screen;
    item.snap = snap;
    item.texture = texture != nullptr ? texture->Get() : nullptr;
    item.clearIsInvisible = ClearIsInvisible(item.texture);
    item.vertexStart = static_cast<std::uint32_t>(m_Vertices.size());
    item.indexStart = static_cast<std::uint32_t>(m_Indices.size());
    m_Items.push_back(item);
}

void Renderer2D::EndItem()
{
    SnapItem();
    DropTransparentTriangles();
    Item& item = m_Items.back();
    item.vertexCount = static_cast<std::uint32_t>(m_Vertices.size()) - item.vertexStart;
    item.indexCount = static_cast<std::uint32_t>(m_Indices.size()) - item.indexStart;
    // What draws nothing costs SDL its vertex work (and the software renderer
    // its clipping) all the same: it is not queued.
    if (item.indexCount == 0 || ItemOffScreen()) {
        m_Vertices.resize(item.vertexStart);
        m_Indices.resize(item.indexStart);
        m_Items.pop_back();
    }
}

void Renderer2D::DropTransparentTriangles()
{
    const Item& item = m_Items.back();
    if (!item.clearIsInvisible) {
        return;
    }
    const SDL_Vertex* base = m_Vertices.data() + item.vertexStart;
    std::size_t kept = item.indexStart;
    // Whole triangles only, in their order: a triangle with any visible
    // vertex shows a gradient towards it and stays. SDL's software renderer
    // pairs neighbouring triangles of one colour into rectangle copies; a
    // transparent triangle pairs only with another transparent one, so
    // leaving them out keeps every visible pair as it was.
    for (std::size_t t = item.indexStart; t + 3 <= m_Indices.size(); t += 3) {
        const int a = m_Indices[t];
        const int b = m_Indices[t + 1];
        const int c = m_Indices[t + 2];
        if (base[a].color.a == 0 && base[b].color.a == 0 && base[c].color.a == 0) {
            continue;
        }
        m_Indices[kept] = a;
        m_Indices[kept + 1] = b;
        m_Indices[kept + 2] = c;
        kept += 3;
    }
    m_Indices.resize(kept);
}

bool Renderer2D::ItemOffScreen() const
{
    const Item& item = m_Items.back();
    const OrthoView& view = m_View.View();
    const float width = static_cast<float>(view.outputWidth);
    const float height = static_cast<float>(view.outputHeight);
    bool left = true;
    bool right = true;
    bool above = true;
    bool below = true;
    for (std::size_t i = item.vertexStart; i < m_Vertices.size(); ++i) {
        const SDL_FPoint p = m_Vertices[i].position;
        left = left && p.x < 0.0f;
        right = right && p.x > width;
        above = above && p.y < 0.0f;
        below = below && p.y > height;
    }
    return left || right || above || below;
}

bool Renderer2D::MeshInvisible(const Mesh& mesh, const MeshDraw& draw, const Texture* texture) const
{
    if (!ClearIsInvisible(texture != nullptr ? texture->Get() : nullptr)) {
        return false;
    }
    // The alpha each vertex is given to SDL, as DrawMesh works it out.
    if (mesh.colors.empty()) {
        return Color::ToByte(draw.tint.a) == 0;
    }
    return std::all_of(mesh.colors.begin(), mesh.colors.end(),
                       [&](const Color& c) { return Color::ToByte(c.a * draw.tint.a) == 0; });
}

void Renderer2D::SnapItem()
{
    Item& item = m_Items.back();
    if (!item.snap) {
        return;
    }
    for (std::size_t i = item.vertexStart; i < m_Vertices.size(); ++i) {
        m_Vertices[i].position.x = SnapToPixel(m_Vertices[i].position.x);
        m_Vertices[i].position.y = SnapToPixel(m_Vertices[i].position.y);
    }
    item.snap = false;
}

std::uint32_t Renderer2D::ItemVertexCount() const
{
    return static_cast<std::uint32_t>(m_Vertices.size()) - m_Items.back().vertexStart;
}

void Renderer2D::AddVertex(Vector2 screen, SDL_Color color, Vector2 uv)
{
    m_Vertices.push_back(SDL_Vertex{{screen.x, screen.y}, color, {uv.x, uv.y}});
}

namespace {

// Whether a quad's texture runs across the screen's axes by about a quarter
// turn: along the edge a-b (or a-d) the texture's u changes while the edge
// runs mostly up or down the screen.
bool TextureTurnedOnScreen(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& d)
{
    auto turned = [](const SDL_Vertex& from, const SDL_Vertex& to) {
        const float dx = std::abs(to.position.x - from.position.x);
        const float dy = std::abs(to.position.y - from.position.y);
        const float du = std::abs(to.tex_coord.x - from.tex_coord.x);
        const float dv = std::abs(to.tex_coord.y - from.tex_coord.y);
        return du > dv ? dy > dx : (dv > du && dx > dy);
    };
    return turned(a, b) || turned(a, d);
}

} // namespace

void Renderer2D::AddQuadIndices(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
{
    // SDL's software renderer turns two triangles that make an upright rectangle
    // into one texture copy, and gets the texture rectangle wrong when their
    // shared edge runs from top-right to bottom-left. Split along the other one.
    const SDL_Vertex* base = m_Vertices.data() + m_Items.back().vertexStart;
    const SDL_FPoint pa = base[a].position;
    const SDL_FPoint pc = base[c].position;
    if (m_Items.back().texture != nullptr && TextureTurnedOnScreen(base[a], base[b], base[d])) {
        // That copy also ignores a texture turned by a quarter: a picture
        // running down the screen (a vertical road) would be drawn lying on
        // its side. Four triangles round a centre vertex are never taken for
        // a rectangle, so they are drawn as the triangles they are.
        const SDL_Vertex* corners[4] = {&base[a], &base[b], &base[c], &base[d]};
        SDL_Vertex centre = base[a];
        centre.position = {0.0f, 0.0f};
        centre.tex_coord = {0.0f, 0.0f};
        for (const SDL_Vertex* v : corners) {
            centre.position.x += v->position.x * 0.25f;
            centre.position.y += v->position.y * 0.25f;
            centre.tex_coord.x += v->tex_coord.x * 0.25f;
            centre.tex_coord.y += v->tex_coord.y * 0.25f;
        }
        const std::uint32_t mid = ItemVertexCount();
        m_Vertices.push_back(centre);
        const std::uint32_t ring[5] = {a, b, c, d, a};
        for (int i = 0; i < 4; ++i) {
            m_Indices.push_back(static_cast<int>(mid));
            m_Indices.push_back(static_cast<int>(ring[i]));
            m_Indices.push_back(static_cast<int>(ring[i + 1]));
        }
        return;
    }
    const bool acDownRight = (pc.x - pa.x) * (pc.y - pa.y) >= 0.0f;
    const std::uint32_t order[2][6] = {{a, b, c, a, c, d}, {b, c, d, b, d, a}};
    for (const std::uint32_t i : order[acDownRight ? 0 : 1]) {
        m_Indices.push_back(static_cast<int>(i));
    }
}

void Renderer2D::DrawSprite(const Sprite& sprite, const SpriteDraw& draw, SortKey key)
{
    if (!sprite.Valid()) {
        return;
    }
    const Vector2 size = sprite.WorldSize();
    const Placement place(draw.position, draw.rotation,
                          {draw.scale.x * (draw.flipX ? -1.0f : 1.0f), draw.scale.y * (draw.flipY ? -1.0f : 1.0f)});
    const SDL_Color color = ToSdl(draw.color);
    BeginItem(key, false, sprite.texture, RightAngled(draw.rotation));
    // Corners from the lower-left, counter-clockwise, as fractions of the sprite.
    const float fx[4] = {0, 1, 1, 0};
    const float fy[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        const Vector2 local{(fx[i] - sprite.pivot.x) * size.x, (fy[i] - sprite.pivot.y) * size.y};
        AddVertex(m_View.WorldToScreen(place.Apply(local)), color, SpriteUv(sprite, fx[i], fy[i]));
    }
    AddQuadIndices(0, 1, 2, 3);
    EndItem();
}

void Renderer2D::DrawSlicedSprite(const Sprite& sprite, Vector2 size, const SpriteDraw& draw, SortKey key)
{
    if (!sprite.Valid() || size.x <= 0.0f || size.y <= 0.0f) {
        return;
    }
    // Grid lines in world units (xs, ys from the bottom) and in texels (txs,
    // tys from the top, as SDL counts).
    const float ppu = sprite.pixelsPerUnit;
    float left = sprite.border.left / ppu;
    float right = sprite.border.right / ppu;
    float bottom = sprite.border.bottom / ppu;
    float top = sprite.border.top / ppu;
    ShrinkToFit(left, right, size.x);
    ShrinkToFit(bottom, top, size.y);
    const float xs[4] = {0, left, size.x - right, size.x};
    const float ys[4] = {0, bottom, size.y - top, size.y};
    const Rect& t = sprite.rect;
    const float txs[4] = {t.x, t.x + sprite.border.left, t.XMax() - sprite.border.right, t.XMax()};
    const float tys[4] = {t.YMax(), t.YMax() - sprite.border.bottom, t.y + sprite.border.top, t.y};
    const Placement place(draw.position, draw.rotation,
                          {draw.scale.x * (draw.flipX ? -1.0f : 1.0f), draw.scale.y * (draw.flipY ? -1.0f : 1.0f)});
    const SDL_Color color = ToSdl(draw.color);
    const Vector2 origin{sprite.pivot.x * size.x, sprite.pivot.y * size.y};
    // One grid of shared vertices, so that neighbouring parts meet exactly.
    BeginItem(key, false, sprite.texture, RightAngled(draw.rotation));
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) {
            const Vector2 local = Vector2{xs[i], ys[j]} - origin;
            AddVertex(m_View.WorldToScreen(place.Apply(local)), color, TexelUv(*sprite.texture, txs[i], tys[j]));
        }
    }
    for (std::uint32_t j = 0; j < 3; ++j) {
        for (std::uint32_t i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) {
                continue;
            }
            const std::uint32_t a = j * 4 + i;
            AddQuadIndices(a, a + 1, a + 5, a + 4);
        }
    }
    EndItem();
}

void Renderer2D::DrawLineStrip(std::span<const Vector2> points, const LineStyle& style, SortKey key)
{
    AddLineStrip(points, style, key, false);
}

void Renderer2D::DrawScreenLineStrip(std::span<const Vector2> points, const LineStyle& style, SortKey key)
{
    AddLineStrip(points, style, key, true);
}

void Renderer2D::AddLineStrip(std::span<const Vector2> input, const LineStyle& style, SortKey key, bool screen)
{
    if (style.width <= 0.0f) {
        return;
    }
    // Repeated points would give no direction.
    std::vector<Vector2>& points = m_Scratch;
    points.clear();
    for (const Vector2 p : input) {
        if (points.empty() || (p - points.back()).SqrMagnitude() > 1e-12f) {
            points.push_back(p);
        }
    }
    bool loop = style.loop;
    if (loop && points.size() > 2 && (points.front() - points.back()).SqrMagnitude() <= 1e-12f) {
        points.pop_back();
    }
    const std::size_t n = points.size();
    if (n < 2) {
        return;
    }
    loop = loop && n > 2;
    const float half = style.width * 0.5f;
    const std::size_t segments = loop ? n : n - 1;
    auto normalOf = [&](std::size_t seg) {
        const Vector2 d = (points[(seg + 1) % n] - points[seg]).Normalized();
        return Vector2{-d.y, d.x};
    };
    // Offset of each joint from the centre line to the left edge (mitred).
    std::vector<Vector2> offsets(n);
    for (std::size_t i = 0; i < n; ++i) {
        const bool hasPrev = loop || i > 0;
        const bool hasNext = loop || i + 1 < n;
        const Vector2 nPrev = hasPrev ? normalOf((i + n - 1) % n) : Vector2{};
        const Vector2 nNext = hasNext ? normalOf(i) : Vector2{};
        if (hasPrev && hasNext) {
            Vector2 m = (nPrev + nNext).Normalized();
            if (m.SqrMagnitude() == 0.0f) {
                m = nNext;
            }
            // Sharp corners would grow very long mitres; limit them to 4 widths.
            const float cosHalf = std::max(Vector2::Dot(m, nNext), 0.25f);
            offsets[i] = m * (half / cosHalf);
        } else {
            offsets[i] = (hasPrev ? nPrev : nNext) * half;
        }
    }
    const SDL_Color color = ToSdl(style.color);
    const bool textured = style.texture != nullptr && style.texture->Valid() && style.textureRepeatLength > 0.0f;
    // Snapped like every other item: unsnapped joints between segments left
    // hairline gaps on the software renderer (an underlying outline showed
    // through them as ticks).
    BeginItem(key, screen, textured ? style.texture : nullptr);
    const auto toScreen = [&](Vector2 p) { return screen ? p : m_View.WorldToScreen(p); };
    float distance = 0.0f;
    for (std::size_t s = 0; s < segments; ++s) {
        const std::size_t ia = s;
        const std::size_t ib = (s + 1) % n;
        const Vector2 la = points[ia] + offsets[ia];
        const Vector2 ra = points[ia] - offsets[ia];
        const Vector2 lb = points[ib] + offsets[ib];
        const Vector2 rb = points[ib] - offsets[ib];
        const float length = Vector2::Distance(points[ia], points[ib]);
        // The ends of a segment are its joints themselves (a + (b - a) * 1 may
        // miss b by a rounding step), so that neighbouring segments meet.
        auto along = [](Vector2 a, Vector2 b, float t) {
            return t <= 0.0f ? a : (t >= 1.0f ? b : Vector2::Lerp(a, b, t));
        };
        auto emit = [&](float t0, float t1, float u0, float u1) {
            const std::uint32_t base = ItemVertexCount();
            AddVertex(toScreen(along(la, lb, t0)), color, {u0, 0.0f});
            AddVertex(toScreen(along(la, lb, t1)), color, {u1, 0.0f});
            AddVertex(toScreen(along(ra, rb, t1)), color, {u1, 1.0f});
            AddVertex(toScreen(along(ra, rb, t0)), color, {u0, 1.0f});
            AddQuadIndices(base, base + 1, base + 2, base + 3);
        };
        if (!textured) {
            emit(0.0f, 1.0f, 0.0f, 0.0f);
        } else {
            const float ua = distance / style.textureRepeatLength;
            const float ub = (distance + length) / style.textureRepeatLength;
            ForEachRepeat(ua, ub, [&](float p0, float p1, float cell) {
                emit((p0 - ua) / (ub - ua), (p1 - ua) / (ub - ua), p0 - cell, p1 - cell);
            });
        }
        distance += length;
    }
    EndItem();
}

void Renderer2D::DrawMesh(const Mesh& mesh, const MeshDraw& draw, SortKey key)
{
    if (const std::string fault = mesh.Validate(); !fault.empty()) {
        throw ArgumentOutOfRangeError("DrawMesh: " + fault);
    }
    const Texture* texture = draw.texture != nullptr ? draw.texture : mesh.texture;
    const bool textured = texture != nullptr && texture->Valid();
    if (mesh.triangles.empty() || MeshInvisible(mesh, draw, textured ? texture : nullptr)) {
        return;
    }
    const Placement place(draw.position, draw.rotation, draw.scale);
    const std::vector<Vector2>& uv0 = mesh.uv[0];
    auto colorOf = [&](std::size_t i) { return ToSdl(mesh.colors.empty() ? draw.tint : mesh.colors[i] * draw.tint); };
    auto uvOf = [&](std::size_t i) { return uv0.empty() ? Vector2{} : uv0[i]; };
    BeginItem(key, false, textured ? texture : nullptr, RightAngled(draw.rotation));
    if (textured && mesh.wrapTexture) {
        // Each triangle gets its own vertices, shifted back into the first repeat.
        for (std::size_t t = 0; t < mesh.triangles.size(); t += 3) {
            const std::size_t v[3] = {static_cast<std::size_t>(mesh.triangles[t]),
                                      static_cast<std::size_t>(mesh.triangles[t + 1]),
                                      static_cast<std::size_t>(mesh.triangles[t + 2])};
            const float du = std::floor(std::min({uvOf(v[0]).x, uvOf(v[1]).x, uvOf(v[2]).x}));
            const float dv = std::floor(std::min({uvOf(v[0]).y, uvOf(v[1]).y, uvOf(v[2]).y}));
            const std::uint32_t base = ItemVertexCount();
            for (const std::size_t i : v) {
                const Vector2 uv = uvOf(i);
                AddVertex(m_View.WorldToScreen(place.Apply(mesh.vertices[i].XY())), colorOf(i), {uv.x - du, uv.y - dv});
            }
            for (std::uint32_t k = 0; k < 3; ++k) {
                m_Indices.push_back(static_cast<int>(base + k));
            }
        }
    } else {
        for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
            AddVertex(m_View.WorldToScreen(place.Apply(mesh.vertices[i].XY())), colorOf(i), uvOf(i));
        }
        for (const int index : mesh.triangles) {
            m_Indices.push_back(index);
        }
    }
    // Rounding can make nearly upright quads upright: snap before choosing
    // their diagonals.
    SnapItem();
    const Item& item = m_Items.back();
    FixUprightQuadDiagonals(m_Vertices.data() + item.vertexStart, m_Indices.data() + item.indexStart,
                            m_Indices.size() - item.indexStart);
    EndItem();
}

void Renderer2D::AddTextItem(const Texture& texture, Vector2 anchor, float scale, int outline, const TextStyle& style,
                             SortKey key, bool screen)
{
    const float w = texture.Width() * scale;
    const float h = texture.Height() * scale;
    const float pad = static_cast<float>(std::max(outline, 0)) * scale;
    float x = anchor.x - pad;
    float y = anchor.y - pad;
    if (style.horizontal == EHorizontalAlign::Center) {
        x = anchor.x - w * 0.5f;
    } else if (style.horizontal == EHorizontalAlign::Right) {
        x = anchor.x - w + pad;
    }
    if (style.vertical == EVerticalAlign::Middle) {
        y = anchor.y - h * 0.5f;
    } else if (style.vertical == EVerticalAlign::Bottom) {
        y = anchor.y - h + pad;
    }
    BeginItem(key, screen, &texture);
    AddScreenQuad({x, y}, {x + w, y + h}, {0, 0}, {1, 1}, SDL_Color{255, 255, 255, 255});
    EndItem();
}

void Renderer2D::DrawWorldText(const std::string& text, const Font& font, Vector2 position, float lineHeight,
                               const TextStyle& style, SortKey key)
{
    if (lineHeight <= 0.0f) {
        return;
    }
    const Texture* texture = m_Texts.Get(m_Renderer, font, text, style);
    if (texture == nullptr) {
        return;
    }
    const float scale = lineHeight * m_View.PixelsPerUnit() / static_cast<float>(std::max(font.LineHeight(), 1));
    AddTextItem(*texture, m_View.WorldToScreen(position), scale, style.outlineWidth, style, key, false);
}

void Renderer2D::DrawText(const std::string& text, const Font& font, Vector2 position, const TextStyle& style,
                          SortKey key, float scale)
{
    if (scale <= 0.0f) {
        return;
    }
    const Texture* texture = m_Texts.Get(m_Renderer, font, text, style);
    if (texture == nullptr) {
        return;
    }
    AddTextItem(*texture, position, scale, style.outlineWidth, style, key, true);
}

void Renderer2D::AddScreenQuad(Vector2 topLeft, Vector2 bottomRight, Vector2 uvTopLeft, Vector2 uvBottomRight,
                               SDL_Color color)
{
    // Texture coordinates in SDL texture space: +v down.
    const std::uint32_t base = ItemVertexCount();
    AddVertex(topLeft, color, uvTopLeft);
    AddVertex({bottomRight.x, topLeft.y}, color, {uvBottomRight.x, uvTopLeft.y});
    AddVertex(bottomRight, color, uvBottomRight);
    AddVertex({topLeft.x, bottomRight.y}, color, {uvTopLeft.x, uvBottomRight.y});
    AddQuadIndices(base, base + 1, base + 2, base + 3);
}

void Renderer2D::CopyOpaque(const Texture& picture)
{
    if (!picture.Valid()) {
        return;
    }
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(picture.Get(), &mode);
    SDL_SetTextureBlendMode(picture.Get(), SDL_BLENDMODE_NONE);
    SDL_RenderCopy(m_Renderer, picture.Get(), nullptr, nullptr);
    SDL_SetTextureBlendMode(picture.Get(), mode);
    ++m_DrawCalls;
}

void Renderer2D::Flush(SDL_Texture* texture)
{
    if (m_BatchIndices.empty()) {
        return;
    }
    SDL_RenderGeometry(m_Renderer, texture, m_BatchVertices.data(), static_cast<int>(m_BatchVertices.size()),
                       m_BatchIndices.data(), static_cast<int>(m_BatchIndices.size()));
    ++m_DrawCalls;
    m_BatchVertices.clear();
    m_BatchIndices.clear();
}

void Renderer2D::EndFrame()
{
    if (!m_InFrame) {
        return;
    }
    m_Order.resize(m_Items.size());
    for (std::uint32_t i = 0; i < m_Order.size(); ++i) {
        m_Order[i] = i;
    }
    std::sort(m_Order.begin(), m_Order.end(),
              [this](std::uint32_t a, std::uint32_t b) { return ItemBefore(m_Items[a], m_Items[b]); });
    // Untextured triangles take the renderer's blend mode.
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
    SDL_Texture* current = nullptr;
    for (const std::uint32_t index : m_Order) {
        const Item& item = m_Items[index];
        if (item.texture != current) {
            Flush(current);
            current = item.texture;
        }
        const int base = static_cast<int>(m_BatchVertices.size());
        m_BatchVertices.insert(m_BatchVertices.end(), m_Vertices.begin() + item.vertexStart,
                               m_Vertices.begin() + item.vertexStart + item.vertexCount);
        for (std::uint32_t k = 0; k < item.indexCount; ++k) {
            m_BatchIndices.push_back(base + m_Indices[item.indexStart + k]);
        }
    }
    Flush(current);
    m_LastDrawCalls = m_DrawCalls;
    m_TotalDrawCalls += static_cast<std::uint64_t>(m_DrawCalls);
    m_LastItems = static_cast<int>(m_Items.size());
    m_Items.clear();
    m_Vertices.clear();
    m_Indices.clear();
    m_Texts.EndFrame();
    m_InFrame = false;
}

} // namespace engine
