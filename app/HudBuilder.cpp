/*
 * Builds the battle's top-right controls and wires them to the game UI. The pause button, the
 * settings button and the Paused banner share one cluster, while the speed toggle hangs directly
 * under the root, so the two can be shown and hidden apart. Clicks go to GameUi, a change of the
 * toggle goes to SpeedControl, and PauseButtonIcon gets the image, the two sprites and the banner.
 */
#include "app/HudBuilder.h"

#include "app/ScreenLayout.h"
#include "app/UiKit.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"
#include "presentation/tuning/SpeedControl.h"
#include "screens/GameUi.h"
#include "screens/PauseButtonIcon.h"

namespace app {

void BuildHud(const UiKit& ui, engine::GameObject* root, screens::GameUi& gameUi)
{
    // The click handlers copy this pointer, so gameUi must outlive the buttons.
    auto* game = &gameUi;
    engine::GameObject* cluster = ui.Stretched(root, "PauseGroup");
    engine::Button* pause = ui.RoundButton(cluster, "PauseButton", "", TOP_RIGHT,
                                           {-HUD_MARGIN - HUD_BUTTON / 2, -HUD_MARGIN - HUD_BUTTON / 2}, HUD_BUTTON,
                                           [game] { game->button_Pause(); });
    // The offsets name the button's centre, so the pivot must be the centre too. The three round
    // buttons then stand HUD_BUTTON + HUD_BUTTON_GAP apart, centre to centre.
    pause->GetGameObject().GetComponent<engine::RectTransform>()->SetPivot(CENTRE);
    // The button itself was made with an empty icon name; its picture is this separate child,
    // handed to PauseButtonIcon below.
    engine::GameObject* iconObject =
        ui.Element(UiKit::Content(*pause), "Icon", CENTRE, {0.0f, 2.0f}, {HUD_BUTTON * 0.55f, HUD_BUTTON * 0.55f});
    auto* icons = cluster->AddComponent<screens::PauseButtonIcon>();
    icons->icon = ui.Image(iconObject, "icon/pause");
    icons->pauseSprite = UiKit::Art("icon/pause");
    icons->playSprite = UiKit::Art("icon/play");
    ui.RoundButton(cluster, "MenuButton", "icon/settings", TOP_RIGHT,
                   {-HUD_MARGIN - HUD_BUTTON * 1.5f - HUD_BUTTON_GAP, -HUD_MARGIN - HUD_BUTTON / 2}, HUD_BUTTON,
                   [game] { game->OnButtonSettingsClicked(); })
        ->GetGameObject()
        .GetComponent<engine::RectTransform>()
        ->SetPivot(CENTRE);
    // In the top band beside the round buttons (the speed button is hidden
    // while paused), not over the field: the level tool keeps every site out
    // of that band, so the banner never covers a town (a centred one hid the
    // hub of level 3). It stays clear of four army panels.
    constexpr float BANNER_WIDTH = 190.0f;
    engine::GameObject* banner =
        ui.Element(cluster, "PausedBanner", TOP_RIGHT,
                   {-HUD_MARGIN - HUD_BUTTON * 2.0f - 24.0f - BANNER_WIDTH / 2.0f, -HUD_MARGIN - HUD_BUTTON / 2},
                   {BANNER_WIDTH, 72.0f});
    banner->GetComponent<engine::RectTransform>()->SetPivot(CENTRE);
    ui.Panel(banner, true)->SetRaycastTarget(false);
    ui.Label(banner, "Text", "Paused", 40.0f, UiKit::CREAM, CENTRE, {0.0f, 2.0f}, {BANNER_WIDTH - 16.0f, 60.0f},
             engine::EHorizontalAlign::Center, 2);
    banner->SetActive(false);
    icons->pausedBanner = banner;
    // This is the whole cluster, so hiding it takes the settings button and the banner along with
    // the pause button.
    gameUi.pauseGameButton = cluster;

    // The speed toggle: x1 while off, x2 while on.
    engine::GameObject* speed =
        ui.Element(root, "SpeedButton", TOP_RIGHT, CENTRE,
                   {-HUD_MARGIN - HUD_BUTTON * 2.5f - 2.0f * HUD_BUTTON_GAP, -HUD_MARGIN - HUD_BUTTON / 2},
                   {HUD_BUTTON, HUD_BUTTON});
    auto* face = ui.Image(speed, "button/round/normal", engine::Color::White(), true);
    auto* toggle = speed->AddComponent<engine::Toggle>();
    toggle->SetTargetGraphic(face);
    engine::GameObject* slow =
        ui.Element(speed, "Normal", CENTRE, {0.0f, 2.0f}, {HUD_BUTTON * 0.6f, HUD_BUTTON * 0.6f});
    ui.Image(slow, "icon/speed1");
    engine::GameObject* fast = ui.Element(speed, "Fast", CENTRE, {0.0f, 2.0f}, {HUD_BUTTON * 0.6f, HUD_BUTTON * 0.6f});
    toggle->SetGraphic(ui.Image(fast, "icon/speed2"));
    auto* control = speed->AddComponent<pres::SpeedControl>();
    // The toggle's own graphic is the x2 picture; the x1 picture is no part of the toggle, so it
    // has to be switched the opposite way here.
    toggle->OnValueChanged().Subscribe([control, slow](bool on) {
        slow->SetActive(!on);
        control->toggle_Speed(on);
    });
    gameUi.speedButton = speed;
}

} // namespace app
