#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

#include <string>

union SDL_Event;

namespace engine {

class Graphic;
class Text;

// A one-line text entry: a click focuses it (SDL text input starts), typed
// text (SDL_TEXTINPUT) is appended up to `characterLimit` characters (0: no
// limit), Backspace removes the last character; every change raises
// OnValueChanged. Return, Escape, a press elsewhere or losing the focus ends
// the edit and raises OnEndEdit. Its Text component shows the text, the
// placeholder graphic shows while it is empty. Keys reach it through the
// EventSystem, only while focused.
class InputField : public Selectable {
public:
    const std::string& GetText() const { return m_Text; }
    // Raises OnValueChanged when the text changes (cut to the limit).
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    int CharacterLimit() const { return m_CharacterLimit; }
    void SetCharacterLimit(int limit) { m_CharacterLimit = limit < 0 ? 0 : limit; }
    void SetTextComponent(Text* text);
    void SetPlaceholder(Graphic* placeholder);
    bool IsFocused() const;
    Event<const std::string&>& OnValueChanged() { return m_OnValueChanged; }
    Event<const std::string&>& OnEndEdit() { return m_OnEndEdit; }

    // Focus and an SDL event of the keyboard; true when it was used.
    void ActivateInputField();
    void DeactivateInputField();
    bool HandleEvent(const SDL_Event& event);

    void OnUIPointerClick(const PointerEventData&) override;
    void OnUIDeselect() override;

private:
    std::string Limited(std::string text) const;
    void Show();

    std::string m_Text;
    int m_CharacterLimit = 0;
    Text* m_TextComponent = nullptr;
    Graphic* m_Placeholder = nullptr;
    bool m_Editing = false;
    Event<const std::string&> m_OnValueChanged;
    Event<const std::string&> m_OnEndEdit;
};

} // namespace engine
