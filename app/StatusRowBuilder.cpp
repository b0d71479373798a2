/*
 * Prepares the army status row: a controller, the container for its panels, and a template that
 * makes one panel per call. BuildStatusRow calls no template itself; it hands the controller the
 * template and the faction list. The row and each panel follow the same order: switch the object
 * off, add the component, fill in its fields, then switch it on, so the component is never active
 * while half set up.
 */
#include "app/StatusRowBuilder.h"

#include "app/ScreenLayout.h"
#include "app/UiKit.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIImage.h"
#include "screens/status/PlayerUnitStatusController.h"
#include "screens/status/PlayerUnitStatusUI.h"
#include "screens/status/StatusRowLayout.h"

namespace app {

namespace {

// One faction's status panel; panels sit side by side in the order made.
engine::Template StatusPanelTemplate(UiKit kit)
{
    // Captures the kit by value: the controller keeps the template, which may be called when the
    // caller's kit is gone, and a captured reference would then dangle.
    return [kit](engine::Scene&, engine::GameObject* parent) {
        const UiKit* ui = &kit;
        // The row's layout places the panel.
        engine::GameObject* panel = ui->Element(parent, "StatusPanel", TOP_LEFT, {0.0f, 0.0f}, STATUS_PANEL);
        // Lets presses on the panel through to what lies beneath it.
        ui->Panel(panel, true, 0.4f)->SetRaycastTarget(false);
        panel->SetActive(false);
        auto* status = panel->AddComponent<screens::PlayerUnitStatusUI>();
        engine::GameObject* portrait =
            ui->Element(panel, "Portrait", {0.0f, 0.5f}, {0.0f, 0.5f}, {8.0f, 0.0f}, {56.0f, 56.0f});
        status->factionImage = ui->Image(portrait, "portrait/neutral");
        status->unitCount = ui->Label(panel, "Count", "0", 30.0f, UiKit::CREAM, {0.0f, 0.5f}, {72.0f, 11.0f},
                                      {80.0f, 36.0f}, engine::EHorizontalAlign::Left, 2);
        status->unitGrowth = ui->Label(panel, "Growth", "+0", 20.0f, UiKit::CREAM, {1.0f, 0.5f}, {-12.0f, 11.0f},
                                       {56.0f, 30.0f}, engine::EHorizontalAlign::Right, 1);
        engine::GameObject* frame =
            ui->Element(panel, "BarFrame", {0.0f, 0.5f}, {0.0f, 0.5f}, {70.0f, -16.0f}, {120.0f, 16.0f});
        auto* frameImage = frame->AddComponent<engine::UIImage>();
        frameImage->SetSprite(UiKit::Art("bar/frame", 0.5f));
        frameImage->SetType(engine::EImageType::Sliced);
        frameImage->SetRaycastTarget(false);
        // Sits 2 units inside the frame on each side: 120 - 4 = 116 wide, 16 - 4 = 12 high. Change
        // both sizes together.
        engine::GameObject* fill =
            ui->Element(frame, "BarFill", {0.0f, 0.5f}, {0.0f, 0.5f}, {2.0f, 0.0f}, {116.0f, 12.0f});
        auto* fillImage = fill->AddComponent<engine::UIImage>();
        fillImage->SetSprite(UiKit::Art("bar/fill", 0.5f));
        fillImage->SetType(engine::EImageType::Sliced);
        fillImage->SetRaycastTarget(false);
        status->unitGrowthProgressBar = fillImage;
        panel->SetActive(true);
        return panel;
    };
}

} // namespace

screens::PlayerUnitStatusController* BuildStatusRow(const UiKit& ui, engine::GameObject* canvas)
{
    engine::GameObject* object = ui.Stretched(canvas, "ArmyStatus");
    object->SetActive(false);
    auto* controller = object->AddComponent<screens::PlayerUnitStatusController>();
    // Four panels of 202 with three gaps of 12 need 844, which fits the 860 here; a fifth would
    // not.
    engine::GameObject* container = ui.Element(object, "Panels", TOP_LEFT, {HUD_MARGIN, -HUD_MARGIN}, {860.0f, 70.0f});
    auto* layout = container->AddComponent<screens::StatusRowLayout>();
    layout->panelSize = STATUS_PANEL;
    layout->spacing = STATUS_PANEL_SPACING;
    layout->reservedRight = HUD_RESERVED_RIGHT;
    controller->playerStatusUiContainer = container;
    controller->playerStatusTemplate = StatusPanelTemplate(ui);
    controller->includeRaces = FACTIONS;
    controller->setFactionColor = true;
    // The container is left off while its parent goes on, so no panel shows until the container is
    // switched on.
    container->SetActive(false);
    object->SetActive(true);
    return controller;
}

} // namespace app
