/*
 * Edits a line of UTF-8 text from SDL events while the field holds the EventSystem's focus. Text
 * changes pass through the character limit and are then shown in the text component, with the
 * placeholder visible only when empty. Editing starts with a click or activation, and ends on a
 * key or when focus moves away; both ways meet in DeactivateInputField, which raises the end event
 * once.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

#include <SDL.h>

namespace engine {

namespace {

bool IsContinuationByte(char c)
{
    // In UTF-8, bytes after the first of a multi-byte character have the form 10xxxxxx, so
    // counting the others counts code points.
    return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

// Code points in a UTF-8 string.
std::size_t CodePoints(const std::string& s)
{
    std::size_t n = 0;
    for (char c : s) {
        n += IsContinuationByte(c) ? 0 : 1;
    }
    return n;
}

} // namespace

std::string InputField::Limited(std::string text) const
{
    // A limit of zero or less means no limit.
    if (m_CharacterLimit <= 0 || CodePoints(text) <= static_cast<std::size_t>(m_CharacterLimit)) {
        return text;
    }
    // Cut after the limit's last whole code point.
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsContinuationByte(text[i])) {
            if (seen == static_cast<std::size_t>(m_CharacterLimit)) {
                // With limit 2, "aéb" takes the bytes a, two for é, then b; b starts a third code
                // point at index 3, so three bytes stay and é is not split.
                text.resize(i);
                break;
            }
            ++seen;
        }
    }
    return text;
}

void InputField::SetText(std::string text)
{
    const std::string old = m_Text;
    SetTextWithoutNotify(std::move(text));
    // Compared after limiting, so typing into a full field raises nothing.
    if (m_Text != old) {
        m_OnValueChanged.Raise(m_Text);
    }
}

void InputField::SetTextWithoutNotify(std::string text)
{
    m_Text = Limited(std::move(text));
    Show();
}

void InputField::SetTextComponent(Text* text)
{
    m_TextComponent = text;
    Show();
}

void InputField::SetPlaceholder(Graphic* placeholder)
{
    m_Placeholder = placeholder;
    Show();
}

void InputField::Show()
{
    if (m_TextComponent != nullptr) {
        m_TextComponent->SetText(m_Text);
    }
    if (m_Placeholder != nullptr) {
        m_Placeholder->SetEnabled(m_Text.empty());
    }
}

bool InputField::IsFocused() const
{
    // Focus alone is not enough, since SetFocused can give it without starting an edit.
    return m_Editing && EventSystem::Focused() == this;
}

void InputField::ActivateInputField()
{
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    // Focus moves first, so a field that was being edited stops SDL text input before this one
    // starts it; the other order would leave it off.
    EventSystem::SetFocused(this);
    m_Editing = true;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_StartTextInput();
    }
}

void InputField::DeactivateInputField()
{
    if (!m_Editing) {
        return;
    }
    // Cleared before the focus is released, because that calls back into this method through
    // OnUIDeselect; the nested call then returns at once.
    m_Editing = false;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_StopTextInput();
    }
    if (EventSystem::Focused() == this) {
        EventSystem::SetFocused(nullptr);
    }
    m_OnEndEdit.Raise(m_Text);
}

bool InputField::HandleEvent(const SDL_Event& event)
{
    if (!IsFocused()) {
        return false;
    }
    if (event.type == SDL_TEXTINPUT) {
        SetText(m_Text + event.text.text);
        return true;
    }
    if (event.type != SDL_KEYDOWN) {
        return false;
    }
    switch (event.key.keysym.sym) {
    case SDLK_BACKSPACE:
        if (!m_Text.empty()) {
            std::string text = m_Text;
            // Removes a whole code point: for é the trailing byte goes here and its lead byte
            // below.
            while (!text.empty() && IsContinuationByte(text.back())) {
                text.pop_back();
            }
            if (!text.empty()) {
                text.pop_back();
            }
            SetText(std::move(text));
        }
        return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    // Escape ends the edit like Enter and keeps the typed text.
    case SDLK_ESCAPE:
        DeactivateInputField();
        return true;
    default:
        return false;
    }
}

void InputField::OnUIPointerClick(const PointerEventData&)
{
    ActivateInputField();
}

void InputField::OnUIDeselect()
{
    DeactivateInputField();
}

} // namespace engine
