#pragma once

#include "screens/ui/IUIComponent.h"

namespace screens {

// A bar that shows a fraction (0 empty, 1 full).
// Used by tests until the campaign screens need it.
class IProgressBar : public virtual IUIComponent {
public:
    virtual void SetProgress(float progress) = 0;
};

} // namespace screens
