#pragma once

#include "screens/ui/DestroyableUIComponent.h"
#include "screens/ui/IUiText.h"

namespace engine {
class Text;
}

namespace screens {

// A text label element: reads and writes the text component found on its
// object or its children when it is created. Without one, reads answer
// empty values and writes do nothing.
// Used by tests until the campaign screens need it.
class UiText : public DestroyableUIComponent, public IUiText {
public:
    std::string Text() const override;
    void SetText(const std::string& text) override;
    engine::Color Color() const override;
    void SetColor(engine::Color color) override;

    engine::Text* TextLabel() const { return textLabel; }

protected:
    void Awake() override;

private:
    engine::Text* textLabel = nullptr;
};

} // namespace screens
