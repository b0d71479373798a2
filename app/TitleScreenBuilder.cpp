/*
 * Builds the title screen under the canvas: a full-screen picture, a play box and a sound panel
 * that starts hidden. The TitleScreen component sits on the canvas, outside the panel it is given,
 * and the buttons call back into it. Activate comes last, after its label, volume controls and
 * panels are set.
 */
#include "app/TitleScreenBuilder.h"

#include "app/ScreenLayout.h"
#include "app/SliderRowBuilder.h"
#include "app/UiKit.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "screens/TitleScreen.h"
#include "screens/TopLevelUI.h"

namespace app {

void BuildSplash(const UiKit& ui, engine::GameObject* canvas, screens::TopLevelUI& top)
{
    engine::GameObject* splash = ui.Stretched(canvas, "SplashScreen");
    ui.Fill(splash, {0.47f, 0.73f, 0.93f, 1.0f});
    engine::GameObject* picture = ui.Stretched(splash, "Picture");
    ui.Image(picture, "splash");
    splash->SetActive(false);
    top.splashScreen = splash;
}

screens::TitleScreen* BuildTitle(const UiKit& ui, engine::GameObject* canvas)
{
    auto* title = canvas->AddComponent<screens::TitleScreen>();
    engine::GameObject* panel = ui.Stretched(canvas, "Title");
    ui.Fill(panel, {0.47f, 0.73f, 0.93f, 1.0f});
    ui.Image(ui.Stretched(panel, "Picture"), "splash");
    // A little right of the centre, clear of the soldiers in the picture.
    engine::GameObject* box = ui.Element(panel, "PlayBox", BOTTOM, {30.0f, 40.0f}, {400.0f, 190.0f});
    ui.Panel(box, true);
    // Label and button nearly touch: the label's lower edge is 190 - 18 - 44 = 128 above the box's
    // bottom, the button's top 22 + 104 = 126. Making either much taller overlaps them.
    title->levelLabel = ui.Label(box, "LevelLabel", "", 30.0f, UiKit::CREAM, TOP, {0.0f, -18.0f}, {370.0f, 44.0f});
    ui.WideButton(box, "PlayButton", "icon/play", "Play", BOTTOM, {0.0f, 22.0f}, {250.0f, 104.0f},
                  [title] { title->button_Play(); });

    // The settings button (top right) opens the sound settings below it.
    ui.RoundButton(panel, "SettingsButton", "icon/settings", TOP_RIGHT,
                   {-HUD_MARGIN - HUD_BUTTON / 2, -HUD_MARGIN - HUD_BUTTON / 2}, HUD_BUTTON,
                   [title] { title->button_Settings(); })
        ->GetGameObject()
        .GetComponent<engine::RectTransform>()
        ->SetPivot(CENTRE);
    // Its top lies 18 + 84 + 12 = 114 below the screen's top edge, 12 under the round button.
    engine::GameObject* settings = ui.Element(panel, "SettingsPanel", TOP_RIGHT,
                                              {-HUD_MARGIN, -HUD_MARGIN - HUD_BUTTON - 12.0f}, {520.0f, 230.0f});
    ui.Panel(settings, true);
    ui.Label(settings, "Title", "Sound", 32.0f, UiKit::GOLD, TOP, {0.0f, -14.0f}, {460.0f, 44.0f},
             engine::EHorizontalAlign::Center, 2);
    // The rows, centred at 8 and -62, end 90 below the panel's middle, inside its half height of
    // 115.
    title->volumeSettings = VolumeControls(ui, settings, 8.0f, 460.0f, UiKit::CREAM);
    settings->SetActive(false);
    title->settingsPanel = settings;

    title->panel = panel;
    title->Activate();
    return title;
}

} // namespace app
