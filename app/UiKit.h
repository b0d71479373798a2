#pragma once

#include "engine/core/MathTypes.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Scene;
class Text;
class UIImage;
} // namespace engine

namespace fw {
class ButtonTransitionsManager;
}

namespace app {

// The fonts of the screens (DejaVu Sans Bold at a few pixel sizes, opened on
// first use). A component on the screens' root object, so the fonts live as
// long as the texts that draw with them. A missing font is logged once and
// texts stay empty.
class FontSet : public engine::Component {
public:
    // The font for a text of `referenceSize` canvas units: sharp up to a
    // canvas scale of 1.5 (1920 x 1080 on the 1280 x 720 reference).
    const engine::Font* For(float referenceSize);

private:
    std::map<int, std::unique_ptr<engine::Font>> m_Fonts;
    bool m_Failed = false;
};

// Helpers the scene builder lays the screens out with: UI elements in the
// canvas's reference units (1280 x 720), pictures from the art catalogue,
// labels, panels and buttons in the house look. Stateless; everything it
// makes belongs to the scene.
class UiKit {
public:
    // The look.
    static constexpr engine::Color INK{0.16f, 0.12f, 0.20f, 1.0f};
    static constexpr engine::Color CREAM{1.0f, 0.96f, 0.86f, 1.0f};
    static constexpr engine::Color GOLD{1.0f, 0.80f, 0.25f, 1.0f};
    static constexpr engine::Color SHADE{0.05f, 0.04f, 0.08f, 0.55f};

    explicit UiKit(engine::Scene& scene, FontSet& fonts) : m_Scene(scene), m_Fonts(fonts) {}

    // An element anchored at `anchor` (fractions of the parent), its pivot at
    // the same fraction of itself unless given, offset by `position`.
    engine::GameObject* Element(engine::GameObject* parent, const std::string& name, engine::Vector2 anchor,
                                engine::Vector2 position, engine::Vector2 size) const;
    engine::GameObject* Element(engine::GameObject* parent, const std::string& name, engine::Vector2 anchor,
                                engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size) const;
    // An element over the whole parent.
    engine::GameObject* Stretched(engine::GameObject* parent, const std::string& name) const;
    // A screen canvas drawn in `order` among the others, laid out on the
    // reference size and scaled to the output (width and height alike).
    static engine::GameObject* Canvas(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                                      int order);

    // The art's sprite; `borderScale` sets how big a sliced sprite's borders
    // are drawn (1: one texture pixel per reference unit).
    static engine::Sprite Art(const std::string& name, float borderScale = 1.0f);

    engine::UIImage* Image(engine::GameObject* object, const std::string& art,
                           engine::Color color = engine::Color::White(), bool raycastTarget = false) const;
    engine::UIImage* Panel(engine::GameObject* object, bool dark, float borderScale = 0.5f) const;
    // A plain rectangle of colour (a backdrop); catches the pointer.
    engine::UIImage* Fill(engine::GameObject* object, engine::Color color) const;

    engine::Text* Label(engine::GameObject* parent, const std::string& name, const std::string& text, float fontSize,
                        engine::Color color, engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                        engine::EHorizontalAlign horizontal = engine::EHorizontalAlign::Center, int outline = 0) const;

    // The buttons below are the game's menu buttons: the button's object
    // keeps its rectangle as the hit area, its child "Content" (the face,
    // icon and caption) shrinks while pressed and tints while selected
    // (fw::ButtonTransitions), a gold "Glow" behind it marks a menu's default
    // button, and every click plays the click sound (screens::ButtonClick).
    // Alone a button follows the pointer; Menu groups a screen's buttons for
    // the keyboard and pad.

    // A round green button with an icon; `onClick` runs on a click.
    engine::Button* RoundButton(engine::GameObject* parent, const std::string& name, const std::string& icon,
                                engine::Vector2 anchor, engine::Vector2 position, float size,
                                std::function<void()> onClick) const;
    // A wide green button with an icon and a caption.
    engine::Button* WideButton(engine::GameObject* parent, const std::string& name, const std::string& icon,
                               const std::string& caption, engine::Vector2 anchor, engine::Vector2 position,
                               engine::Vector2 size, std::function<void()> onClick) const;

    // Where a made button's pictures go: its content, which the press scales.
    static engine::GameObject* Content(const engine::Button& button);
    // The keyboard and pad menu of a screen: `buttons` (made by the kit) in
    // navigation order, `defaultButton` selected and glowing when the screen
    // opens. The manager goes on `screen`, which shows and hides with them.
    fw::ButtonTransitionsManager* Menu(engine::GameObject* screen, const std::vector<engine::Button*>& buttons,
                                       engine::Button* defaultButton) const;

    FontSet& Fonts() const { return m_Fonts; }
    engine::Scene& Scene() const { return m_Scene; }

private:
    // The hit area, glow, content, button, transitions and click sound of a
    // menu button on `object`; `face` draws the button on the content.
    engine::Button* MenuButton(engine::GameObject* object, engine::UIImage*& face, bool wide) const;

    engine::Scene& m_Scene;
    FontSet& m_Fonts;
};

} // namespace app
