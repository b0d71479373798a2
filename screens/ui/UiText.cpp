/*
 * Forwards text and colour to a label that Awake looks up once, among the object and its children.
 */
#include "screens/ui/UiText.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace screens {

void UiText::Awake()
{
    // The base Awake sets the world-space flag that the position methods read; skipping it would
    // leave the flag false.
    DestroyableUIComponent::Awake();
    textLabel = GetGameObject().GetComponentInChildren<engine::Text>(true);
}

std::string UiText::Text() const
{
    return textLabel != nullptr ? textLabel->GetText() : std::string();
}

void UiText::SetText(const std::string& text)
{
    if (textLabel != nullptr) {
        textLabel->SetText(text);
    }
}

engine::Color UiText::Color() const
{
    return textLabel != nullptr ? textLabel->GetColor() : engine::Color{};
}

void UiText::SetColor(engine::Color color)
{
    if (textLabel != nullptr) {
        textLabel->SetColor(color);
    }
}

} // namespace screens
