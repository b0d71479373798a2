/*
 * Makes the widgets the screens are built from: placed objects, canvases, pictures, labels and
 * animated buttons. Element and Stretched create the objects that the other builders decorate, Art
 * supplies sprites with scaled borders, and Label takes its font from a FontSet that loads sizes
 * on demand. RoundButton and WideButton both start from MenuButton, which builds the hit area,
 * glow and content, and then add their own sprites, icon and caption. Menu comes last, because it
 * collects the ButtonTransitions components that MenuButton attached.
 */
#include "app/UiKit.h"

#include "app/ScreenLayout.h"
#include "engine/animation/Animation.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "framework/ui/ButtonTransitions.h"
#include "framework/ui/ButtonTransitionsManager.h"
#include "presentation/ArtCatalogue.h"
#include "screens/ui/ButtonClick.h"

#include <exception>

namespace app {

namespace {

// Font pixel sizes on offer; a text takes the smallest one that is sharp at
// a canvas scale of 1.5.
constexpr int FONT_SIZES[] = {16, 24, 32, 48, 64, 96, 128};
constexpr float SHARP_SCALE = 1.5f;

// The default button's glow: a gold halo this many reference units around
// the face, breathing between two strengths.
constexpr float GLOW_MARGIN = 9.0f;
constexpr float GLOW_PERIOD = 1.4f;
constexpr float GLOW_LOW = 0.45f;
constexpr float GLOW_HIGH = 1.0f;
// Starts at the low strength, the same alpha as the pulse's first key, so the glow does not jump
// when the clip begins.
constexpr engine::Color GLOW_GOLD{1.0f, 0.84f, 0.30f, GLOW_LOW};

// The glow is the white bar picture sliced to a rounded shape of `height`
// whose corners have `cornerShare` of the height as their radius (0.5: a
// capsule, or a circle when square).
engine::Sprite GlowSprite(float height, float cornerShare)
{
    const engine::Sprite bar = UiKit::Art("bar/fill");
    // Without a usable height the scale below would divide by zero, so the picture goes back
    // unscaled.
    if (!bar.Valid() || bar.rect.height <= 0.0f) {
        return bar;
    }
    // Half the picture's height counts as its corner radius, and the scale turns that into the
    // wanted radius. For a glow 94 high with a share of 0.5 the radius is 47; a picture 20 high
    // would need a scale of 47 / 10 = 4.7.
    return UiKit::Art("bar/fill", height * cornerShare / (bar.rect.height * 0.5f));
}

// Alpha rises from 0.45 to 1 at 0.7 seconds and is back at 0.45 at 1.4; equal first and last keys
// let the loop repeat without a step.
engine::AnimationClip GlowClip()
{
    engine::AnimationClip clip("Glow", GLOW_PERIOD, engine::EWrapMode::Loop);
    clip.AddKey("alpha", 0.0f, GLOW_LOW);
    clip.AddKey("alpha", GLOW_PERIOD * 0.5f, GLOW_HIGH);
    clip.AddKey("alpha", GLOW_PERIOD, GLOW_LOW);
    return clip;
}

} // namespace

// Opens each pixel size on first use and keeps it, so labels of similar size share a font. The set
// owns the font; callers get a plain pointer, which is null once a load has failed. One failure is
// final for the whole set: later calls return null even for sizes already open, and the warning is
// logged once.
const engine::Font* FontSet::For(float referenceSize)
{
    if (m_Failed) {
        return nullptr;
    }
    // The largest size is the fallback when none is big enough. A reference size of 25 needs 37.5
    // pixels and takes 48; one of 100 needs 150 and gets 128.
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
    // The anchor doubles as the pivot, so the position is an inset from the matching edge or
    // corner: anchor {0, 0.5} with position {16, 0} puts the left edge 16 units inside the
    // parent's.
    return Element(parent, name, anchor, anchor, position, size);
}

engine::GameObject* UiKit::Element(engine::GameObject* parent, const std::string& name, engine::Vector2 anchor,
                                   engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size) const
{
    engine::GameObject* object = m_Scene.CreateGameObject(name, parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    // With both anchors at one point the size delta is the element's full size, whatever the
    // parent measures.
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

engine::GameObject* UiKit::Canvas(engine::Scene& scene, engine::GameObject* parent, const std::string& name, int order)
{
    engine::GameObject* object = scene.CreateGameObject(name, parent);
    object->AddComponent<engine::Canvas>()->SetSortingOrder(order);
    auto* scaler = object->AddComponent<engine::CanvasScaler>();
    scaler->SetScaleMode(engine::EScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(REFERENCE);
    // Halfway between matching width and matching height, so neither side alone decides the scale.
    scaler->SetMatchWidthOrHeight(0.5f);
    return object;
}

engine::Sprite UiKit::Art(const std::string& name, float borderScale)
{
    // A local copy, so the new pixels per unit stay out of the catalogue. A border scale of 2
    // gives 50 pixels per unit and borders twice as thick; the scale must not be zero.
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
    // The panel takes the pointer itself, so presses on its empty areas do not reach what lies
    // behind it.
    image->SetRaycastTarget(true);
    return image;
}

engine::UIImage* UiKit::Fill(engine::GameObject* object, engine::Color color) const
{
    // No sprite is set: this is a plain coloured area that catches the pointer. MenuButton relies
    // on that with a fully transparent colour.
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
    // The font may be null when loading has failed; the label is still built and returned, so
    // callers need no special case. The size set next is the one in reference units, not the
    // font's pixel size.
    label->SetFont(m_Fonts.For(fontSize));
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(horizontal, engine::EVerticalAlign::Middle);
    if (outline > 0) {
        label->SetOutline(outline, INK);
    }
    return label;
}

// Builds the parts both button shapes share and returns the image to be dressed through `face`.
// Neither the face nor the glow has a sprite yet: the caller must set both.
engine::Button* UiKit::MenuButton(engine::GameObject* object, engine::UIImage*& face, bool wide) const
{
    // The hit area stays whole while the content shrinks, so a release near
    // the edge still counts as over the button.
    Fill(object, {1.0f, 1.0f, 1.0f, 0.0f});

    // Created before the content so that it draws behind the face. On a stretched element the size
    // delta adds to the parent's size, so 18 units leave 9 showing on each side.
    engine::GameObject* glow = Stretched(object, "Glow");
    glow->GetComponent<engine::RectTransform>()->SetSizeDelta({GLOW_MARGIN * 2.0f, GLOW_MARGIN * 2.0f});
    auto* halo = glow->AddComponent<engine::UIImage>();
    halo->SetColor(GLOW_GOLD);
    halo->SetType(engine::EImageType::Sliced);
    halo->SetRaycastTarget(false);
    auto* pulse = glow->AddComponent<engine::Animation>();
    pulse->AddClip(GlowClip());
    // Only alpha is replaced, so the halo keeps its gold. The captured image sits on the same
    // object as the animation that calls this.
    pulse->BindFloat("alpha", [halo](float a) {
        engine::Color c = halo->GetColor();
        c.a = a;
        halo->SetColor(c);
    });
    glow->SetActive(false);

    engine::GameObject* content = Stretched(object, "Content");
    face = content->AddComponent<engine::UIImage>();
    // The transparent fill on the button's root takes the pointer instead, and the face is only
    // drawn.
    face->SetRaycastTarget(false);
    if (wide) {
        face->SetType(engine::EImageType::Sliced);
    } else {
        face->SetPreserveAspect(true);
    }

    auto* button = object->AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
    // The transitions give the feel; the engine's own tints stay neutral.
    engine::ColorBlock colors;
    // Hover and press get the normal colour, which leaves the visible response to
    // ButtonTransitions.
    colors.highlightedColor = colors.normalColor;
    colors.pressedColor = colors.normalColor;
    button->SetColors(colors);
    auto* transitions = object->AddComponent<fw::ButtonTransitions>();
    transitions->contentTransform = content;
    transitions->glow = glow;
    object->AddComponent<screens::ButtonClick>();
    return button;
}

engine::GameObject* UiKit::Content(const engine::Button& button)
{
    // Icons and captions go under the content object so that they shrink with the face. A button
    // without transitions, or without a content object, serves as its own content.
    const auto* transitions = button.GetComponent<fw::ButtonTransitions>();
    return transitions != nullptr && transitions->contentTransform != nullptr ? transitions->contentTransform
                                                                              : &button.GetGameObject();
}

fw::ButtonTransitionsManager* UiKit::Menu(engine::GameObject* screen, const std::vector<engine::Button*>& buttons,
                                          engine::Button* defaultButton) const
{
    auto* menu = screen->AddComponent<fw::ButtonTransitionsManager>();
    for (engine::Button* button : buttons) {
        // Null entries and buttons without transitions are skipped, and the others keep the order
        // of the list. The default button takes effect only if it is in that list too.
        auto* transitions = button != nullptr ? button->GetComponent<fw::ButtonTransitions>() : nullptr;
        if (transitions == nullptr) {
            continue;
        }
        menu->managedButtons.push_back(transitions);
        if (button == defaultButton) {
            menu->defaultButton = transitions;
        }
    }
    return menu;
}

engine::Button* UiKit::RoundButton(engine::GameObject* parent, const std::string& name, const std::string& icon,
                                   engine::Vector2 anchor, engine::Vector2 position, float size,
                                   std::function<void()> onClick) const
{
    engine::GameObject* object = Element(parent, name, anchor, position, {size, size});
    engine::UIImage* face = nullptr;
    engine::Button* button = MenuButton(object, face, false);
    face->SetSprite(Art("button/round/normal"));
    // The halo is square and its corner radius is half its height, which makes it a circle: a
    // button of 76 gets a halo of 94 with a radius of 47.
    button->GetComponent<fw::ButtonTransitions>()->glow->GetComponent<engine::UIImage>()->SetSprite(
        GlowSprite(size + GLOW_MARGIN * 2.0f, 0.5f));
    if (!icon.empty()) {
        engine::GameObject* iconObject =
            Element(Content(*button), "Icon", {0.5f, 0.5f}, {0.0f, 2.0f}, {size * 0.55f, size * 0.55f});
        Image(iconObject, icon);
    }
    // An empty function is not subscribed, since calling one would throw; callers may pass {} and
    // attach their handler later.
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
    engine::UIImage* face = nullptr;
    engine::Button* button = MenuButton(object, face, true);
    engine::GameObject* content = Content(*button);
    // Sliced, its borders scaled with the button's height: top and bottom
    // keep the share of the height they have in the picture, and the rounded
    // ends keep their shape however wide the button is. The glow around it
    // takes the same shape a little larger.
    const engine::Sprite picture = Art("button/wide/normal");
    // The first lookup gives the picture's height, the second applies the scale. An invalid
    // picture is passed on as it is, which keeps its height out of the division.
    face->SetSprite(picture.Valid() ? Art("button/wide/normal", size.y / picture.rect.height) : picture);
    button->GetComponent<fw::ButtonTransitions>()->glow->GetComponent<engine::UIImage>()->SetSprite(
        GlowSprite(size.y + GLOW_MARGIN * 2.0f, 0.42f));
    // For a button 184 by 76 the icon is about 44 wide and starts 24.3 from the left; textLeft
    // becomes 24.3 + 26.4, about 50.8.
    const float iconSize = size.y * 0.58f;
    float textLeft = 0.0f;
    if (!icon.empty()) {
        engine::GameObject* iconObject =
            Element(content, "Icon", {0.0f, 0.5f}, {0.0f, 0.5f}, {size.y * 0.32f, 2.0f}, {iconSize, iconSize});
        Image(iconObject, icon);
        textLeft = size.y * 0.32f + iconSize * 0.6f;
    }
    // Shifting the centre by half of textLeft and narrowing the box by all of it keeps the right
    // edge on the button's edge. In the 184 wide example the box runs from 50.8 to 184; without an
    // icon it spans the whole button.
    Label(content, "Caption", caption, size.y * 0.36f, CREAM, {0.5f, 0.5f}, {textLeft * 0.5f, 3.0f},
          {size.x - textLeft, size.y}, engine::EHorizontalAlign::Center, 2);
    if (onClick) {
        button->OnClick().Subscribe(std::move(onClick));
    }
    return button;
}

} // namespace app
