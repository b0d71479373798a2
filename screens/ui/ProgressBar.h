#pragma once

#include "screens/ui/DestroyableUIComponent.h"
#include "screens/ui/IProgressBar.h"

namespace engine {
class UIImage;
}

namespace screens {

// A progress bar: its fill image is drawn filled to the given fraction.
// The fill image is authoring data (any may stay null: nothing is drawn).
// Used by tests until the campaign screens need it.
class ProgressBar : public DestroyableUIComponent, public IProgressBar {
public:
    engine::UIImage* fillImage = nullptr;

    void SetProgress(float progress) override;
};

} // namespace screens
