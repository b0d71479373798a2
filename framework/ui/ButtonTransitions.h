#pragma once

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/ui/Selectable.h"

#include <array>

namespace engine {
class Button;
class GameObject;
class Graphic;
struct PointerEventData;
} // namespace engine

namespace fw {

class ButtonTransitionsManager;

// The press feel of a menu button, on the button's object: while pressed its
// content (`contentTransform`, the face with its icon and caption; the hit
// area stays) shrinks to `scaleOnPress` over `timeToScale` and springs back
// on release; while selected its image fades towards `highlightedColor`
// (the image colour at 70 % alpha) over `timeToScale` and back over
// `timeToBrighten`, resuming from wherever an interrupted fade left it.
// `glow` is shown when the button is its manager's default. Alone it only
// follows the pointer and the engine button clicks by itself; managed (Init)
// it makes the button non-interactable and clicks it itself, on a pointer
// release over the button or on the manager's submit. The fields are
// authoring data set before it wakes. Times are seconds of unscaled engine
// time, so a paused battle does not stop the menus.
class ButtonTransitions : public engine::Component {
public:
    engine::GameObject* contentTransform = nullptr;
    engine::GameObject* glow = nullptr;
    float scaleOnPress = 0.8f;
    float timeToScale = 0.2f;
    float timeToBrighten = 0.3f;
    engine::Color disabledColor{0.55f, 0.55f, 0.58f, 0.85f};

    // Joins a manager's list at `index`.
    void Init(ButtonTransitionsManager* buttonsManager, int index);
    void ShowGlow();
    // The next usable button (active, its engine button enabled) in that
    // direction: the explicit neighbour, else the nearest of the manager's
    // buttons that way, stepping past unusable ones; nullptr at the end.
    ButtonTransitions* NavigateToButton(engine::ENavigationDirection direction);
    // Turns the engine button on or off and shows it in its base or
    // disabled colour; Silent leaves the colour.
    void SetEnabled(bool enable);
    void SetEnabledSilent(bool enable);
    void HighlightColor();
    void ResetColor();
    // What the pointer does on the button; the manager passes no event data
    // for its submit button.
    void OnPointerDown(const engine::PointerEventData* eventData);
    void OnPointerUp(const engine::PointerEventData* eventData);
    // The component's own pointer hook stays callable beside these.
    using engine::Component::OnPointerDown;

    int GivenIndex() const { return m_GivenIndex; }
    ButtonTransitionsManager* Manager() const { return m_Manager; }
    engine::Button* GetButton() const { return m_Button; }
    bool Pressed() const { return m_Pressed; }
    bool HighlightOn() const { return m_HighlightOn; }
    float CurrentColorHighlight() const { return m_CurrentColorHighlight; }
    float CurrentScale() const { return m_CurrentScale; }
    engine::Color BaseColor() const { return m_BaseColor; }
    engine::Color HighlightedColor() const { return m_HighlightedColor; }
    // Usable for navigation and submit: active in the scene, its engine
    // button enabled.
    bool Usable() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Graphic* Image() const;
    void SetImageColor(engine::Color color);
    void SetContentScale(float scale);
    void StartScaling(bool press);
    engine::Routine FadeIn();
    engine::Routine FadeOut();
    engine::Routine PressScaling();
    engine::Routine ReleaseScaling();
    ButtonTransitions* Neighbour(engine::ENavigationDirection direction) const;

    ButtonTransitionsManager* m_Manager = nullptr;
    int m_GivenIndex = -1;
    engine::Button* m_Button = nullptr;
    engine::Color m_BaseColor = engine::Color::White();
    engine::Color m_HighlightedColor{1.0f, 1.0f, 1.0f, 0.7f};
    bool m_Pressed = false;
    float m_CurrentColorHighlight = 0.0f;
    float m_CurrentScale = 1.0f;
    engine::RoutineHandle m_ScalingRoutine;
    engine::RoutineHandle m_ColorRoutine;
    bool m_HighlightOn = false;
    bool m_Fading = false; // a tint routine is under way
    std::array<engine::Subscription, 2> m_Pointer;
};

} // namespace fw
