#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Slider;
class Text;
} // namespace engine

namespace app {

// The tester's panel of balance sliders in the battle scene (growth time,
// fight speed, walking speed), hidden until the debug panel's "Tuning
// sliders" option shows it. Each row binds its slider's change event to the
// configuration asset's OnValueChange and shows the value beside it. Built by
// the scene builder with the slider init components that set the starting
// values; it owns only its subscriptions and never changes a value the
// slider did not send.
class TuningPanel : public engine::Component {
public:
    struct Row {
        engine::Slider* slider = nullptr;
        engine::Text* valueLabel = nullptr;
        // Writes the slider's value into its asset.
        std::function<void(float)> write;
        // The label text for a slider value.
        std::function<std::string(float)> format;
    };

    // Binds a row: from now on each slider change is written and shown.
    void AddRow(Row row);
    const std::vector<Row>& Rows() const { return rows; }

    void Show(bool visible);
    bool Visible() const;

private:
    void Refresh(const Row& row, float value) const;

    std::vector<Row> rows;
    std::vector<engine::Subscription> subscriptions;
};

} // namespace app
