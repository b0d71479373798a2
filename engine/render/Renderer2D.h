#pragma once

#include "engine/core/MathTypes.h"
#include "engine/render/DrawTypes.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextCache.h"
#include "engine/render/ViewTransform.h"

#include <SDL.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Font;
class Mesh;
class Texture;

// The frame's drawing queue over one SDL_Renderer. Between BeginFrame and
// EndFrame, callers submit world items (sprites, sliced sprites, line strips,
// meshes, world-space text) placed through the frame's OrthoView, and screen
// items (UI images, raw images, line strips, text) placed in output pixels. EndFrame draws the
// world items sorted by SortKey, then the screen items sorted by theirs, each
// tie kept in submission order. Every item becomes triangles drawn with
// SDL_RenderGeometry; neighbours in the order that share a texture go out in one
// call. Text textures come from the TextCache, so a static label costs no
// texture per frame. What would draw nothing is left out: triangles whose
// three vertices are transparent where the blending then keeps the output,
// and items wholly outside the output. It borrows the SDL renderer, sprites'
// textures and meshes: those must live until EndFrame. It never owns scene
// objects and knows nothing of them.
class Renderer2D {
public:
    explicit Renderer2D(SDL_Renderer* renderer);
    Renderer2D(const Renderer2D&) = delete;
    Renderer2D& operator=(const Renderer2D&) = delete;

    SDL_Renderer* Sdl() const { return m_Renderer; }

    // Starts a frame with a view; fails with ArgumentOutOfRangeError on a view
    // without height or output size. Items left from an unfinished frame are dropped.
    void BeginFrame(const OrthoView& view);
    const ViewTransform& View() const { return m_View; }
    // Fills the current target with a colour (not counted as a draw call).
    void Clear(Color color);

    // World items.
    void DrawSprite(const Sprite& sprite, const SpriteDraw& draw, SortKey key = {});
    // The sprite stretched to `size` world units, its border kept at its own
    // size (shrunk in proportion when the size is smaller than the borders).
    void DrawSlicedSprite(const Sprite& sprite, Vector2 size, const SpriteDraw& draw, SortKey key = {});
    void DrawLineStrip(std::span<const Vector2> points, const LineStyle& style, SortKey key = {});
    // Fails with ArgumentOutOfRangeError naming the fault when the mesh is malformed.
    void DrawMesh(const Mesh& mesh, const MeshDraw& draw, SortKey key = {});
    // Text anchored at a world point; a line is `lineHeight` world units high.
    void DrawWorldText(const std::string& text, const Font& font, Vector2 position, float lineHeight,
                       const TextStyle& style, SortKey key = {});

    // Screen items (output pixels, origin top-left). A null sprite draws a plain
    // rectangle in the image's colour.
    void DrawImage(const Sprite* sprite, const ImageDraw& image, SortKey key = {});
    // A 9-slice image: the sprite's border parts drawn `border` output pixels
    // wide (left, bottom, right, top; shrunk in proportion when they do not fit
    // the rectangle), the rest stretched, over `image`'s rectangle in its
    // colour. The nine parts share their edges. A sprite without a border draws
    // as DrawImage does.
    void DrawSlicedImage(const Sprite& sprite, const ImageDraw& image, SpriteBorder border, SortKey key = {});
    // `uvRect` selects the part of the texture in 0..1 units from the lower-left
    // corner; beyond 0..1 the texture repeats (for scrolling backgrounds).
    void DrawRawImage(const Texture& texture, Rect screenRect, Rect uvRect, Color color = Color::White(),
                      SortKey key = {});
    // A line strip in output pixels (the style's width too), drawn among the
    // screen items.
    void DrawScreenLineStrip(std::span<const Vector2> points, const LineStyle& style, SortKey key = {});
    // Text anchored at a screen point, drawn `scale` times its font's pixel size.
    void DrawText(const std::string& text, const Font& font, Vector2 position, const TextStyle& style, SortKey key = {},
                  float scale = 1.0f);

    // Copies `picture`, which must be opaque and of the output's size, over the
    // whole output without blending: it replaces what is there at once, so
    // call it before EndFrame draws what lies over it (a cached backdrop).
    // Counted as a draw call.
    void CopyOpaque(const Texture& picture);

    // Draws the queue into the current render target and ends the frame.
    void EndFrame();

    // SDL draw calls made by the last EndFrame, and by all frames so far.
    int DrawCallsLastFrame() const { return m_LastDrawCalls; }
    std::uint64_t DrawCallsMade() const { return m_TotalDrawCalls; }
    int ItemsLastFrame() const { return m_LastItems; }
    TextCache& Texts() { return m_Texts; }

private:
    struct Item {
        SortKey key;
        std::uint32_t sequence = 0;
        bool screen = false;
        // Whether the vertices are still to be rounded to whole pixels (never
        // for items turned by other than right angles).
        bool snap = true;
        // Whether the item's blending leaves the output as it is where the
        // alpha is 0, so fully transparent triangles may be left out.
        bool clearIsInvisible = true;
        SDL_Texture* texture = nullptr;
        std::uint32_t vertexStart = 0;
        std::uint32_t vertexCount = 0;
        std::uint32_t indexStart = 0;
        std::uint32_t indexCount = 0;
    };

    void BeginItem(SortKey key, bool screen, const Texture* texture, bool snap = true);
    // A line strip's quads, its points in world units or in output pixels.
    void AddLineStrip(std::span<const Vector2> points, const LineStyle& style, SortKey key, bool screen);
    void EndItem();
    // Rounds the current item's vertices to whole pixels, once, unless it
    // was begun without snapping.
    void SnapItem();
    // Leaves out the current item's triangles whose three vertices have alpha
    // 0, when its blending draws nothing there.
    void DropTransparentTriangles();
    // Whether the current item's vertices all lie outside the output (beyond
    // an edge, not touching it).
    bool ItemOffScreen() const;
    // Whether a mesh drawn with `draw` by an item begun now would draw nothing
    // at all: every vertex alpha is 0 under blending that then leaves the
    // output alone.
    bool MeshInvisible(const Mesh& mesh, const MeshDraw& draw, const Texture* texture) const;
    void AddVertex(Vector2 screen, SDL_Color color, Vector2 uv);
    // Indices of a quad a-b-c-d (in order round it), relative to the item's start.
    void AddQuadIndices(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
    std::uint32_t ItemVertexCount() const;
    void AddTextItem(const Texture& texture, Vector2 anchor, float scale, int outline, const TextStyle& style,
                     SortKey key, bool screen);
    // An upright quad in output pixels, by its corners, with its texture
    // coordinates in SDL's texture space (+v down).
    void AddScreenQuad(Vector2 topLeft, Vector2 bottomRight, Vector2 uvTopLeft, Vector2 uvBottomRight, SDL_Color color);
    void Flush(SDL_Texture* texture);

    SDL_Renderer* m_Renderer;
    ViewTransform m_View;
    TextCache m_Texts;
    std::vector<Item> m_Items;
    std::vector<SDL_Vertex> m_Vertices;
    std::vector<int> m_Indices;
    std::vector<std::uint32_t> m_Order;
    std::vector<SDL_Vertex> m_BatchVertices;
    std::vector<int> m_BatchIndices;
    std::vector<Vector2> m_Scratch;
    int m_DrawCalls = 0;
    int m_LastDrawCalls = 0;
    std::uint64_t m_TotalDrawCalls = 0;
    int m_LastItems = 0;
    bool m_InFrame = false;
};

} // namespace engine
