#pragma once

#include "engine/core/MathTypes.h"
#include "engine/rendering/IWorldCapture.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>

struct SDL_Renderer;

namespace engine {
class Camera;
class Graphic;
class Image;
class RawImage;
class RenderTarget;
class Renderer2D;
class Texture;
} // namespace engine

namespace screens {

// The blurred still of the battlefield behind the pause menu: a component on
// the backdrop object, beside the RawImage that shows the picture stretched
// over the screen (its colour dims it). Every time the object is shown it
// asks the next world pass for one picture: the world as the main camera sees
// it without the "UI" layer (the UI canvases are never part of the world
// pass), drawn small (`textureWidth` pixels wide, the screen's proportion)
// into `renderTexture`, read back and blurred on the CPU (SDL has no shaders,
// so the two-pass blur runs as engine::Blur::Taps, `blurIterations` times
// with the size `scale` · `blurSize` + i), then put into `tempTexture`, which
// the raw image shows. The picture is taken once per showing, never per
// frame, and again only when the screen changes size while it shows. The
// two targets are made with the first picture, when a renderer is at hand,
// and made again for another screen size or renderer; where the renderer
// cannot draw into a texture the `fallback` graphic (a plain dim fill) shows
// instead, as it does until the first picture exists. Owns the two targets;
// it must go before the renderer does, as every scene object does.
class Overlay : public engine::Component, private engine::IWorldCapture {
public:
    Overlay();
    ~Overlay() override;

    // Authoring data.
    std::int32_t textureWidth = 256;
    float blurSize = 3.0f;
    std::int32_t blurIterations = 2;
    // Found on the same object when the component wakes, unless set.
    engine::RawImage* backgroundImage = nullptr;
    engine::Graphic* fallback = nullptr;

    void Show();
    void Hide();

    // Draws the world as `camera` sees it over a screen of the given size,
    // without the "UI" layer, into `renderTexture`, blurs it into
    // `tempTexture` and answers that picture; null (logged once) when the
    // renderer cannot draw into a texture.
    const engine::Texture* RtImage(engine::Renderer2D& renderer, const engine::Camera* camera, int screenWidth,
                                   int screenHeight);
    // The blur of one picture: `blurIterations` two-pass blurs, each one
    // pixel wider than the one before.
    void ApplyBlur(engine::Image& picture) const;

    // The working textures' size for a screen: `textureWidth` wide, the
    // whole part of `scale` × the screen's height high (at least 1).
    static engine::Vector2Int TextureSize(std::int32_t textureWidth, int screenWidth, int screenHeight);

    float Scale() const { return scale; }
    const engine::RenderTarget* RenderTexture() const { return renderTexture.get(); }
    const engine::RenderTarget* TempTexture() const { return tempTexture.get(); }
    // Pictures taken so far.
    std::uint64_t PicturesTaken() const { return m_Pictures; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void CaptureWorld(engine::Renderer2D& renderer, const engine::Camera* camera, int width, int height) override;
    // Makes both targets for the size, unless they are of it already; throws
    // when the renderer cannot have them.
    void MakeTargets(SDL_Renderer* renderer, engine::Vector2Int size);
    void ShowPicture(const engine::Texture* picture);

    std::unique_ptr<engine::RenderTarget> renderTexture;
    std::unique_ptr<engine::RenderTarget> tempTexture;
    float scale = 1.0f;
    SDL_Renderer* m_TargetOwner = nullptr;
    // The screen size of the picture shown, to take another when it changes.
    engine::Vector2Int m_PictureScreen{0, 0};
    std::uint64_t m_Pictures = 0;
    bool m_FailureLogged = false;
};

} // namespace screens
