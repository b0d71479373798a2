/*
 * Builds a panel of three sliders, each wired to a shared configuration object. TuningRow makes a
 * row's widgets and text format; BuildTuningPanel then adds the write function and an init
 * component that gets the same configuration and slider, and hands the finished row to the panel,
 * which subscribes to the slider.
 */
#include "app/TuningPanelBuilder.h"

#include "app/SliderRowBuilder.h"
#include "app/TuningPanel.h"
#include "app/UiKit.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Slider.h"
#include "presentation/tuning/CreationTimeSliderInit.h"
#include "presentation/tuning/EngagementSliderIniter.h"
#include "presentation/tuning/MovementSpeedSliderInit.h"
#include "simulation/Configs.h"
#include "simulation/config/EngagementConfig.h"
#include "simulation/config/TownConfigShared.h"
#include "simulation/config/UnitConfig.h"

#include <cstdio>
#include <string>
#include <tuple>
#include <utility>

namespace app {

namespace {

// One tuning row centred at `y`: caption, slider over min..max, value.
TuningPanel::Row TuningRow(const UiKit& ui, engine::GameObject* parent, const std::string& name,
                           const std::string& caption, float y, float min, float max)
{
    TuningPanel::Row tuning;
    std::tie(tuning.slider, tuning.valueLabel) =
        SliderRow(ui, parent, name, caption, y, {440.0f, 168.0f, 64.0f, 20.0f, 22.0f, UiKit::CREAM});
    // The range goes in before AddRow reads the slider's value for the first label text.
    tuning.slider->SetRange(min, max);
    tuning.format = [](float value) {
        char text[16];
        // Two decimals, so 0.25 shows as "0.25" and 5 as "5.00"; snprintf cuts longer text to fit
        // the buffer.
        std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
        return std::string(text);
    };
    return tuning;
}

} // namespace

TuningPanel* BuildTuningPanel(const UiKit& ui, engine::GameObject* canvas)
{
    engine::GameObject* root = ui.Element(canvas, "TuningPanel", {0.0f, 0.5f}, {16.0f, 0.0f}, {480.0f, 260.0f});
    root->SetActive(false);
    ui.Panel(root, true);
    ui.Label(root, "Title", "Tuning", 24.0f, UiKit::GOLD, {0.5f, 1.0f}, {0.0f, -26.0f}, {440.0f, 40.0f});
    auto* panel = root->AddComponent<TuningPanel>();

    TuningPanel::Row growth = TuningRow(ui, root, "GrowthTime", "Growth time", 40.0f, 0.25f, 5.0f);
    // The write function keeps this raw pointer, so the configuration must outlive the panel's
    // subscription.
    sim::TownConfigShared* shared = &sim::Configs::SharedTownConfig();
    growth.write = [shared](float value) { shared->OnValueChange(value); };
    auto* growthInit = growth.slider->GetGameObject().AddComponent<pres::CreationTimeSliderInit>();
    growthInit->townConfigShared = shared;
    growthInit->slider = growth.slider;
    // The row is moved from here, so the init component takes its slider pointer first. AddRow
    // labels the value the slider has now; a later one shows only when the slider raises its
    // change event.
    panel->AddRow(std::move(growth));

    TuningPanel::Row fight = TuningRow(ui, root, "FightSpeed", "Fight speed", -24.0f, 0.1f, 5.0f);
    sim::EngagementConfig* engagement = &sim::Configs::EngagementConfig();
    fight.write = [engagement](float value) { engagement->OnValueChange(value); };
    auto* fightInit = fight.slider->GetGameObject().AddComponent<pres::EngagementSliderIniter>();
    fightInit->engagementConfig = engagement;
    fightInit->slider = fight.slider;
    panel->AddRow(std::move(fight));

    // Row centres are 64 units apart: 40, -24, -88.
    TuningPanel::Row walk = TuningRow(ui, root, "WalkSpeed", "Walk speed", -88.0f, 0.1f, 5.0f);
    sim::UnitConfig* unit = &sim::Configs::GetUnitConfig();
    walk.write = [unit](float value) { unit->OnValueChange(value); };
    auto* walkInit = walk.slider->GetGameObject().AddComponent<pres::MovementSpeedSliderInit>();
    walkInit->unitConfig = unit;
    walkInit->slider = walk.slider;
    panel->AddRow(std::move(walk));
    return panel;
}

} // namespace app
