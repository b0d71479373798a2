#include "app/UiKit.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "presentation/ArtCatalogue.h"

#include <exception>

namespace app {

namespace {

// Font pixel sizes on offer; a text takes the smallest one that is sharp at
// a canvas scale of 1.5.
constexpr int FONT_SIZES[] = {16, 24, 32, 48, 64, 96, 128};
constexpr float SHARP_SCALE = 1.5f;

} // namespace

const engine::Font* FontSet::For(float referenceSize)
{
    if (m_Failed) {
        return nullptr;
    }
    int pixels = FONT_SIZES[std::size(FONT_SIZES) - 1];
    for (int size : FONT_SIZES) {
        if (static_cast<float>(size) >= referenceSize * SHARP_SCALE) {
            pixels = size;
            break;
        }
    }
    auto& font = m_Fonts[pixels];
    if (!font) {
        try {
            font = std::make_unique<engine::Font>(engine::Font::OpenDefault(pixels, true));
        } catch (const std::exception& e) {
            m_Failed = true;
            engine::Log::Warning(std::string("Screen texts are off: ") + e.what());
            return nullptr;
        }
    }
    return font.get();
}

engine::GameObject* UiKit::Element(engine::GameObject* parent, const std::string& name, engine::Vector2 anchor,
                                   engine::Vector2 position, engine::Vector2 size) const
{
    return Element(parent, name, anchor, anchor, position, size);
}

engine::GameObject* UiKit::Element(engine::GameObject* parent, const std::string& name, engine::Vector2 anchor,
                                   engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size) const
{
    engine::GameObject* object = m_Scene.CreateGameObject(name, parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(pivot);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return object;
}

engine::GameObject* UiKit::Stretched(engine::GameObject* parent, const std::string& name) const
{
    engine::GameObject* object = m_Scene.CreateGameObject(name, parent);
    object->AddComponent<engine::RectTransform>()->Stretch();
    return object;
}

engine::Sprite UiKit::Art(const std::string& name, float borderScale)
{
    engine::Sprite sprite = pres::ArtCatalogue::Instance().Get(name);
    // UI images draw sliced borders at 100 pixels per unit as one reference
    // unit per pixel.
    sprite.pixelsPerUnit = 100.0f / borderScale;
    return sprite;
}

engine::UIImage* UiKit::Image(engine::GameObject* object, const std::string& art, engine::Color color,
                              bool raycastTarget) const
{
    auto* image = object->AddComponent<engine::UIImage>();
    image->SetSprite(Art(art));
    image->SetColor(color);
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(raycastTarget);
    return image;
}

engine::UIImage* UiKit::Panel(engine::GameObject* object, bool dark, float borderScale) const
{
    auto* image = object->AddComponent<engine::UIImage>();
    image->SetSprite(Art(dark ? "panel/dark" : "panel/light", borderScale));
    image->SetType(engine::EImageType::Sliced);
    image->SetRaycastTarget(true);
    return image;
}

engine::UIImage* UiKit::Fill(engine::GameObject* object, engine::Color color) const
{
    auto* image = object->AddComponent<engine::UIImage>();
    image->SetColor(color);
    image->SetRaycastTarget(true);
    return image;
}

engine::Text* UiKit::Label(engine::GameObject* parent, const std::string& name, const std::string& text, float fontSize,
                           engine::Color color, engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                           engine::EHorizontalAlign horizontal, int outline) const
{
    engine::GameObject* object = Element(parent, name, anchor, position, size);
    auto* label = object->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFont(m_Fonts.For(fontSize));
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(horizontal, engine::EVerticalAlign::Middle);
    if (outline > 0) {
        label->SetOutline(outline, INK);
    }
    return label;
}

engine::Button* UiKit::RoundButton(engine::GameObject* parent, const std::string& name, const std::string& icon,
                                   engine::Vector2 anchor, engine::Vector2 position, float size,
                                   std::function<void()> onClick) const
{
    engine::GameObject* object = Element(parent, name, anchor, position, {size, size});
    auto* face = Image(object, "button/round/normal", engine::Color::White(), true);
    auto* button = object->AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
    if (!icon.empty()) {
        engine::GameObject* iconObject =
            Element(object, "Icon", {0.5f, 0.5f}, {0.0f, 2.0f}, {size * 0.55f, size * 0.55f});
        Image(iconObject, icon);
    }
    if (onClick) {
        button->OnClick().Subscribe(std::move(onClick));
    }
    return button;
}

engine::Button* UiKit::WideButton(engine::GameObject* parent, const std::string& name, const std::string& icon,
                                  const std::string& caption, engine::Vector2 anchor, engine::Vector2 position,
                                  engine::Vector2 size, std::function<void()> onClick) const
{
    engine::GameObject* object = Element(parent, name, anchor, position, size);
    // Sliced, its borders scaled with the button's height: top and bottom
    // keep the share of the height they have in the picture, and the rounded
    // ends keep their shape however wide the button is.
    auto* face = object->AddComponent<engine::UIImage>();
    const engine::Sprite picture = Art("button/wide/normal");
    face->SetSprite(picture.Valid() ? Art("button/wide/normal", size.y / picture.rect.height) : picture);
    face->SetType(engine::EImageType::Sliced);
    auto* button = object->AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
    const float iconSize = size.y * 0.58f;
    float textLeft = 0.0f;
    if (!icon.empty()) {
        engine::GameObject* iconObject =
            Element(object, "Icon", {0.0f, 0.5f}, {0.0f, 0.5f}, {size.y * 0.32f, 2.0f}, {iconSize, iconSize});
        Image(iconObject, icon);
        textLeft = size.y * 0.32f + iconSize * 0.6f;
    }
    Label(object, "Caption", caption, size.y * 0.36f, CREAM, {0.5f, 0.5f}, {textLeft * 0.5f, 3.0f},
          {size.x - textLeft, size.y}, engine::EHorizontalAlign::Center, 2);
    if (onClick) {
        button->OnClick().Subscribe(std::move(onClick));
    }
    return button;
}

} // namespace app
