/*
 * Hands the progress on unchanged, or drops it without a fill image.
 */
#include "screens/ui/ProgressBar.h"

#include "engine/ui/UIImage.h"

namespace screens {

void ProgressBar::SetProgress(float progress)
{
    if (fillImage != nullptr) {
        fillImage->SetFillAmount(progress);
    }
}

} // namespace screens
