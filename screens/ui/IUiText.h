#pragma once

#include "engine/core/MathTypes.h"
#include "screens/ui/IUIComponent.h"

#include <string>

namespace screens {

// A text label whose string and colour can be read and written.
// Used by tests until the campaign screens need it.
class IUiText : public virtual IUIComponent {
public:
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual engine::Color Color() const = 0;
    virtual void SetColor(engine::Color color) = 0;
};

} // namespace screens
