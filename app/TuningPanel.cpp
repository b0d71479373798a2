/*
 * Ties sliders to writers and labels: a change event stores the new value through the row's write
 * function, then puts its formatted text in the label.
 */
#include "app/TuningPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <utility>

namespace app {

void TuningPanel::AddRow(Row row)
{
    if (row.slider == nullptr) {
        return;
    }
    rows.push_back(std::move(row));
    const std::size_t index = rows.size() - 1;
    // The handler keeps an index, not a reference, since a later push_back may move the rows; it
    // stays right because rows are only appended.
    subscriptions.push_back(engine::Subscribe(rows[index].slider->OnValueChanged(), [this, index](float value) {
        const Row& changed = rows[index];
        if (changed.write) {
            changed.write(value);
        }
        Refresh(changed, value);
    }));
    Refresh(rows[index], rows[index].slider->Value());
}

void TuningPanel::Refresh(const Row& row, float value) const
{
    if (row.valueLabel != nullptr && row.format) {
        row.valueLabel->SetText(row.format(value));
    }
}

void TuningPanel::Show(bool visible)
{
    GetGameObject().SetActive(visible);
}

bool TuningPanel::Visible() const
{
    return GetGameObject().ActiveSelf();
}

} // namespace app
