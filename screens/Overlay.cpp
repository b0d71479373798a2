/*
 * Takes a small blurred still of the world and hands it to a raw image. Enabling the object clears
 * the old picture and queues a capture; the world renderer then calls CaptureWorld, which runs
 * RtImage (draw, read back, blur, upload) and passes the result to ShowPicture. A null result
 * brings in the fallback graphic. Update queues another capture once the screen differs from the
 * size recorded with the last one, and disabling or destroying the object cancels a pending
 * request.
 */
#include "screens/Overlay.h"

#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Blur.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer2D.h"
#include "engine/rendering/WorldRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RawImage.h"

#include <SDL.h>

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace screens {

Overlay::Overlay() = default;

Overlay::~Overlay()
{
    // The request refers to this object, so it must not outlive it.
    engine::WorldRenderer::CancelCapture(*this);
}

void Overlay::Show()
{
    GetGameObject().SetActive(true);
}

void Overlay::Hide()
{
    GetGameObject().SetActive(false);
}

engine::Vector2Int Overlay::TextureSize(std::int32_t textureWidth, int screenWidth, int screenHeight)
{
    if (textureWidth < 1 || screenWidth < 1 || screenHeight < 1) {
        return {1, 1};
    }
    const float s = static_cast<float>(textureWidth) / static_cast<float>(screenWidth);
    // The cast drops the fraction: 256 wide for a 1024 by 768 screen gives 0.25 and a height of
    // 192. A 2000 by 5 strip gives 0.64, cut to 0 and raised to 1 below.
    const auto height = static_cast<std::int32_t>(s * static_cast<float>(screenHeight));
    return {textureWidth, height < 1 ? 1 : height};
}

void Overlay::Awake()
{
    if (backgroundImage == nullptr) {
        backgroundImage = GetComponent<engine::RawImage>();
    }
    const int width = engine::Screen::Width();
    // A first value only; RtImage works it out again from the size it is given.
    scale = width > 0 ? static_cast<float>(textureWidth) / static_cast<float>(width) : 1.0f;
}

void Overlay::OnEnable()
{
    // The picture of an earlier showing is out of date: until this showing's
    // picture exists (the next world pass, before the UI is drawn), nothing
    // of it shows.
    ShowPicture(nullptr);
    engine::WorldRenderer::RequestCapture(GetScene(), *this);
}

void Overlay::Update()
{
    const engine::Vector2Int screen{engine::Screen::Width(), engine::Screen::Height()};
    // The recorded width is 0 until the first capture, so the request from OnEnable is left to run
    // first.
    if (m_PictureScreen.x != 0 && (screen.x != m_PictureScreen.x || screen.y != m_PictureScreen.y)) {
        engine::WorldRenderer::RequestCapture(GetScene(), *this);
    }
}

void Overlay::OnDisable()
{
    engine::WorldRenderer::CancelCapture(*this);
}

void Overlay::CaptureWorld(engine::Renderer2D& renderer, const engine::Camera* camera, int width, int height)
{
    // RtImage may free the texture the raw image still shows, so its result, null included, must
    // reach ShowPicture at once.
    ShowPicture(RtImage(renderer, camera, width, height));
    // Recorded for a failed picture too; otherwise Update would ask again every frame after a
    // resize the renderer cannot serve.
    m_PictureScreen = {width, height};
}

void Overlay::MakeTargets(SDL_Renderer* renderer, engine::Vector2Int size)
{
    if (renderTexture && tempTexture && m_TargetOwner == renderer && renderTexture->Width() == size.x &&
        renderTexture->Height() == size.y) {
        return;
    }
    renderTexture.reset();
    tempTexture.reset();
    m_TargetOwner = nullptr;
    if (SDL_RenderTargetSupported(renderer) == SDL_FALSE) {
        throw std::runtime_error("the renderer cannot draw into a texture");
    }
    renderTexture = std::make_unique<engine::RenderTarget>(renderer, size.x, size.y);
    tempTexture = std::make_unique<engine::RenderTarget>(renderer, size.x, size.y);
    // Set only once both targets exist. If either constructor throws, the owner stays null and the
    // reuse test above cannot pass on a half-made pair.
    m_TargetOwner = renderer;
}

const engine::Texture* Overlay::RtImage(engine::Renderer2D& renderer, const engine::Camera* camera, int screenWidth,
                                        int screenHeight)
{
    if (screenWidth < 1 || screenHeight < 1) {
        return nullptr;
    }
    scale = static_cast<float>(textureWidth) / static_cast<float>(screenWidth);
    const engine::Vector2Int size = TextureSize(textureWidth, screenWidth, screenHeight);
    try {
        MakeTargets(renderer.Sdl(), size);
        engine::Image picture;
        {
            // SDL reads pixels from the current render target, so the read must happen while this
            // binding lives. The block ends it before the blur and upload.
            const engine::RenderTarget::Binding bound = renderTexture->Bind();
            const engine::LayerMask world =
                engine::LayerMask::Everything().Without(engine::LayerMask::NameToLayer("UI"));
            engine::WorldRenderer::DrawStill(renderer, GetScene(), camera, size.x, size.y, world);
            picture = engine::Image::ReadPixels(renderer.Sdl());
        }
        ApplyBlur(picture);
        if (!tempTexture->Upload(picture)) {
            throw std::runtime_error(std::string("the blurred picture cannot be stored: ") + SDL_GetError());
        }
    } catch (const std::exception& e) {
        // Both targets go after any failure, so the next capture builds them afresh instead of
        // reusing a doubtful pair.
        renderTexture.reset();
        tempTexture.reset();
        m_TargetOwner = nullptr;
        if (!m_FailureLogged) {
            m_FailureLogged = true;
            engine::Log::Warning(std::string("The pause backdrop shows a plain dim fill: ") + e.what());
        }
        return nullptr;
    }
    ++m_Pictures;
    return &tempTexture->GetTexture();
}

void Overlay::ApplyBlur(engine::Image& picture) const
{
    std::vector<float> sizes;
    for (std::int32_t i = 0; i < blurIterations; ++i) {
        // With scale 0.25, blurSize 3 and two iterations the sizes are 0.75 and 1.75. Zero or
        // negative iterations leave the list empty.
        sizes.push_back(scale * blurSize + static_cast<float>(i));
    }
    engine::Blur::Taps(picture, sizes);
}

void Overlay::ShowPicture(const engine::Texture* picture)
{
    if (backgroundImage != nullptr) {
        backgroundImage->SetTexture(picture);
    }
    if (fallback != nullptr) {
        fallback->SetEnabled(picture == nullptr);
    }
}

} // namespace screens
