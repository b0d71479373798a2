#include "app/BattleSceneBuilder.h"

#include "app/TuningPanel.h"
#include "app/UiKit.h"
#include "app/audio/AudioSetup.h"
#include "engine/camera/Camera.h"
#include "engine/gestures/DragRecognizer.h"
#include "engine/gestures/FingerDownRecognizer.h"
#include "engine/gestures/PinchRecognizer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"
#include "input/camera/CameraControls.h"
#include "input/commands/BattleCommandViews.h"
#include "input/commands/PlayerInputs.h"
#include "presentation/tuning/CreationTimeSliderInit.h"
#include "presentation/tuning/EngagementSliderIniter.h"
#include "presentation/tuning/MovementSpeedSliderInit.h"
#include "presentation/tuning/SpeedControl.h"
#include "screens/EndScreen.h"
#include "screens/GameController.h"
#include "screens/GameUi.h"
#include "screens/LevelNameLabel.h"
#include "screens/PauseButtonIcon.h"
#include "screens/PauseMenuUI.h"
#include "screens/TitleScreen.h"
#include "screens/TopLevelUI.h"
#include "screens/VolumeSettingsUI.h"
#include "screens/stats/StarsUi.h"
#include "screens/stats/StatsUi.h"
#include "screens/status/PlayerUnitStatusController.h"
#include "screens/status/PlayerUnitStatusUI.h"
#include "simulation/Configs.h"
#include "simulation/Enums.h"
#include "simulation/config/EngagementConfig.h"
#include "simulation/config/TownConfigShared.h"
#include "simulation/config/UnitConfig.h"

#include <cstdio>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace app {

namespace {

using engine::Vector2;

constexpr Vector2 REFERENCE{1280.0f, 720.0f};
constexpr Vector2 CENTRE{0.5f, 0.5f};
constexpr Vector2 TOP_LEFT{0.0f, 1.0f};
constexpr Vector2 TOP_RIGHT{1.0f, 1.0f};
constexpr Vector2 BOTTOM{0.5f, 0.0f};
constexpr Vector2 TOP{0.5f, 1.0f};

constexpr float HUD_BUTTON = 84.0f;
constexpr float HUD_MARGIN = 18.0f;
constexpr engine::Color DEFEAT_RED{0.93f, 0.33f, 0.27f, 1.0f};
constexpr engine::Color GROUND{0.36f, 0.52f, 0.30f, 1.0f};

// The factions with a statistics row and a status panel, in display order.
const std::vector<sim::ERace> FACTIONS{sim::ERace::Nyan, sim::ERace::Zombies, sim::ERace::Toasters, sim::ERace::Frog};

engine::GameObject* MakeCanvas(engine::Scene& scene, engine::GameObject* parent, const std::string& name, int order)
{
    engine::GameObject* object = scene.CreateGameObject(name, parent);
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(order);
    auto* scaler = object->AddComponent<engine::CanvasScaler>();
    scaler->SetScaleMode(engine::EScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(REFERENCE);
    scaler->SetMatchWidthOrHeight(0.5f);
    return object;
}

engine::Camera* BuildCamera(engine::Scene& scene, controls::CameraControls*& controlsOut)
{
    engine::GameObject* object = scene.CreateGameObject("Main Camera");
    object->SetActive(false);
    object->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(5.0f);
    camera->SetBackgroundColor(GROUND);
    auto* drag = object->AddComponent<engine::DragRecognizer>();
    auto* pinch = object->AddComponent<engine::PinchRecognizer>();
    auto* fingerDown = object->AddComponent<engine::FingerDownRecognizer>();
    auto* controls = object->AddComponent<controls::CameraControls>();
    controls->mapSize = &sim::Configs::MapSize();
    controls->mainCamera = camera;
    object->SetActive(true);
    controls->BindGestures(drag, pinch, fingerDown);
    controlsOut = controls;
    return camera;
}

void BuildSplash(const UiKit& ui, engine::GameObject* canvas, screens::TopLevelUI& top)
{
    engine::GameObject* splash = ui.Stretched(canvas, "SplashScreen");
    ui.Fill(splash, {0.47f, 0.73f, 0.93f, 1.0f});
    engine::GameObject* picture = ui.Stretched(splash, "Picture");
    ui.Image(picture, "splash");
    splash->SetActive(false);
    top.splashScreen = splash;
}

constexpr float VOLUME_ROW = 56.0f;
constexpr float VOLUME_KNOB = 44.0f;

// A horizontal volume slider over `object`: a bar with a gold fill and a
// round knob. The slider itself is the knob's run (inset by half a knob at
// both ends), so the knob's centre follows the pointer; the whole element
// catches the pointer.
engine::Slider* VolumeSlider(const UiKit& ui, engine::GameObject* object)
{
    engine::GameObject* run = ui.Stretched(object, "KnobRun");
    run->GetComponent<engine::RectTransform>()->SetSizeDelta({-VOLUME_KNOB, 0.0f});
    auto* slider = run->AddComponent<engine::Slider>();
    engine::GameObject* hit = ui.Stretched(run, "HitArea");
    hit->GetComponent<engine::RectTransform>()->SetSizeDelta({VOLUME_KNOB, 0.0f});
    ui.Fill(hit, {0.0f, 0.0f, 0.0f, 0.0f});
    engine::GameObject* track = ui.Stretched(run, "Track");
    auto* trackRect = track->GetComponent<engine::RectTransform>();
    trackRect->SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    trackRect->SetSizeDelta({VOLUME_KNOB * 0.5f, 22.0f});
    auto* frame = track->AddComponent<engine::UIImage>();
    frame->SetSprite(UiKit::Art("bar/frame", 0.5f));
    frame->SetType(engine::EImageType::Sliced);
    frame->SetRaycastTarget(false);
    engine::GameObject* fillArea = ui.Stretched(track, "FillArea");
    fillArea->GetComponent<engine::RectTransform>()->SetSizeDelta({-6.0f, -6.0f});
    engine::GameObject* fill = ui.Stretched(fillArea, "Fill");
    auto* fillImage = fill->AddComponent<engine::UIImage>();
    fillImage->SetSprite(UiKit::Art("bar/fill", 0.5f));
    fillImage->SetType(engine::EImageType::Sliced);
    fillImage->SetColor(UiKit::GOLD);
    fillImage->SetRaycastTarget(false);
    slider->SetFillRect(fill->GetComponent<engine::RectTransform>());
    engine::GameObject* handle = ui.Stretched(run, "Handle");
    auto* handleRect = handle->GetComponent<engine::RectTransform>();
    handleRect->SetPivot(CENTRE);
    handleRect->SetSizeDelta({VOLUME_KNOB, 0.0f});
    auto* knob = ui.Image(handle, "button/round/normal", engine::Color::White(), true);
    knob->SetPreserveAspect(false);
    slider->SetTargetGraphic(knob);
    slider->SetHandleRect(handleRect);
    return slider;
}

// A labelled slider row of `width`, centred at `y` in `parent`: a caption of
// `caption` width on the left, the slider, and a value label of `value` width
// on the right.
struct SliderRowLayout {
    float width;
    float caption;
    float value;
    float captionSize;
    float valueSize;
    engine::Color ink;
};

std::pair<engine::Slider*, engine::Text*> SliderRow(const UiKit& ui, engine::GameObject* parent,
                                                    const std::string& name, const std::string& caption, float y,
                                                    const SliderRowLayout& layout)
{
    engine::GameObject* row = ui.Element(parent, name, CENTRE, {0.0f, y}, {layout.width, VOLUME_ROW});
    ui.Label(row, "Caption", caption, layout.captionSize, layout.ink, {0.0f, 0.5f}, {0.0f, 2.0f},
             {layout.caption, VOLUME_ROW}, engine::EHorizontalAlign::Left);
    engine::Slider* slider =
        VolumeSlider(ui, ui.Element(row, "Slider", {0.0f, 0.5f}, {0.0f, 0.5f}, {layout.caption, 0.0f},
                                    {layout.width - layout.caption - layout.value, VOLUME_ROW}));
    engine::Text* value = ui.Label(row, "Value", "", layout.valueSize, layout.ink, {1.0f, 0.5f}, {0.0f, 2.0f},
                                   {layout.value - 8.0f, VOLUME_ROW}, engine::EHorizontalAlign::Right);
    return {slider, value};
}

// One labelled volume row: caption, slider, percentage.
screens::VolumeSettingsUI::Channel VolumeRow(const UiKit& ui, engine::GameObject* parent, const std::string& name,
                                             const std::string& caption, float y, float width, engine::Color ink)
{
    screens::VolumeSettingsUI::Channel channel;
    std::tie(channel.slider, channel.valueLabel) =
        SliderRow(ui, parent, name, caption, y, {width, 150.0f, 96.0f, 28.0f, 26.0f, ink});
    return channel;
}

// The music and effects rows on `host` (the first centred at `y`), bound to
// the stored volumes of the running sound set-up; without one they are off.
screens::VolumeSettingsUI* VolumeControls(const UiKit& ui, engine::GameObject* host, float y, float width,
                                          engine::Color ink)
{
    auto* volume = host->AddComponent<screens::VolumeSettingsUI>();
    volume->music = VolumeRow(ui, host, "MusicVolume", "Music", y, width, ink);
    volume->music.read = []() -> std::optional<float> {
        const AudioSetup* audio = AudioSetup::Current();
        return audio != nullptr ? std::optional<float>(audio->MusicVolume()) : std::nullopt;
    };
    volume->music.write = [](float value) {
        if (AudioSetup* audio = AudioSetup::Current()) {
            audio->SetMusicVolume(value);
        }
    };
    volume->effects = VolumeRow(ui, host, "EffectsVolume", "Effects", y - VOLUME_ROW - 14.0f, width, ink);
    volume->effects.read = []() -> std::optional<float> {
        const AudioSetup* audio = AudioSetup::Current();
        return audio != nullptr ? std::optional<float>(audio->EffectsVolume()) : std::nullopt;
    };
    volume->effects.write = [](float value) {
        if (AudioSetup* audio = AudioSetup::Current()) {
            audio->SetEffectsVolume(value);
        }
    };
    volume->Bind();
    return volume;
}

// One tuning row centred at `y`: caption, slider over min..max, value.
TuningPanel::Row TuningRow(const UiKit& ui, engine::GameObject* parent, const std::string& name,
                           const std::string& caption, float y, float min, float max)
{
    TuningPanel::Row tuning;
    std::tie(tuning.slider, tuning.valueLabel) =
        SliderRow(ui, parent, name, caption, y, {440.0f, 168.0f, 64.0f, 20.0f, 22.0f, UiKit::CREAM});
    tuning.slider->SetRange(min, max);
    tuning.format = [](float value) {
        char text[16];
        std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
        return std::string(text);
    };
    return tuning;
}

// The tester's balance sliders at the left edge, hidden: the growth time
// (the slider shows half of popGrowTime), the fight speed and the walking
// speed, each written into its configuration asset as it moves.
TuningPanel* BuildTuningPanel(const UiKit& ui, engine::GameObject* canvas)
{
    engine::GameObject* root = ui.Element(canvas, "TuningPanel", {0.0f, 0.5f}, {16.0f, 0.0f}, {480.0f, 260.0f});
    root->SetActive(false);
    ui.Panel(root, true);
    ui.Label(root, "Title", "Tuning", 24.0f, UiKit::GOLD, {0.5f, 1.0f}, {0.0f, -26.0f}, {440.0f, 40.0f});
    auto* panel = root->AddComponent<TuningPanel>();

    TuningPanel::Row growth = TuningRow(ui, root, "GrowthTime", "Growth time", 40.0f, 0.25f, 5.0f);
    sim::TownConfigShared* shared = &sim::Configs::SharedTownConfig();
    growth.write = [shared](float value) { shared->OnValueChange(value); };
    auto* growthInit = growth.slider->GetGameObject().AddComponent<pres::CreationTimeSliderInit>();
    growthInit->townConfigShared = shared;
    growthInit->slider = growth.slider;
    panel->AddRow(std::move(growth));

    TuningPanel::Row fight = TuningRow(ui, root, "FightSpeed", "Fight speed", -24.0f, 0.1f, 5.0f);
    sim::EngagementConfig* engagement = &sim::Configs::EngagementConfig();
    fight.write = [engagement](float value) { engagement->OnValueChange(value); };
    auto* fightInit = fight.slider->GetGameObject().AddComponent<pres::EngagementSliderIniter>();
    fightInit->engagementConfig = engagement;
    fightInit->slider = fight.slider;
    panel->AddRow(std::move(fight));

    TuningPanel::Row walk = TuningRow(ui, root, "WalkSpeed", "Walk speed", -88.0f, 0.1f, 5.0f);
    sim::UnitConfig* unit = &sim::Configs::GetUnitConfig();
    walk.write = [unit](float value) { unit->OnValueChange(value); };
    auto* walkInit = walk.slider->GetGameObject().AddComponent<pres::MovementSpeedSliderInit>();
    walkInit->unitConfig = unit;
    walkInit->slider = walk.slider;
    panel->AddRow(std::move(walk));
    return panel;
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
    engine::GameObject* settings = ui.Element(panel, "SettingsPanel", TOP_RIGHT,
                                              {-HUD_MARGIN, -HUD_MARGIN - HUD_BUTTON - 12.0f}, {520.0f, 230.0f});
    ui.Panel(settings, true);
    ui.Label(settings, "Title", "Sound", 32.0f, UiKit::GOLD, TOP, {0.0f, -14.0f}, {460.0f, 44.0f},
             engine::EHorizontalAlign::Center, 2);
    title->volumeSettings = VolumeControls(ui, settings, 8.0f, 460.0f, UiKit::CREAM);
    settings->SetActive(false);
    title->settingsPanel = settings;

    title->panel = panel;
    title->Activate();
    return title;
}

// One faction's status panel; panels sit side by side in the order made.
engine::Template StatusPanelTemplate(UiKit kit)
{
    return [kit](engine::Scene&, engine::GameObject* parent) {
        const UiKit* ui = &kit;
        const float index = parent != nullptr ? static_cast<float>(parent->ChildCount()) : 0.0f;
        engine::GameObject* panel =
            ui->Element(parent, "StatusPanel", TOP_LEFT, {index * 214.0f, 0.0f}, {202.0f, 70.0f});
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

screens::PlayerUnitStatusController* BuildStatusRow(const UiKit& ui, engine::GameObject* canvas)
{
    engine::GameObject* object = ui.Stretched(canvas, "ArmyStatus");
    object->SetActive(false);
    auto* controller = object->AddComponent<screens::PlayerUnitStatusController>();
    engine::GameObject* container = ui.Element(object, "Panels", TOP_LEFT, {HUD_MARGIN, -HUD_MARGIN}, {860.0f, 70.0f});
    controller->playerStatusUiContainer = container;
    controller->playerStatusTemplate = StatusPanelTemplate(ui);
    controller->includeRaces = FACTIONS;
    controller->setFactionColor = true;
    container->SetActive(false);
    object->SetActive(true);
    return controller;
}

void BuildStartGroup(const UiKit& ui, engine::GameObject* root, screens::GameUi& gameUi)
{
    engine::GameObject* group = ui.Stretched(root, "StartGroup");
    engine::GameObject* banner = ui.Element(group, "Banner", TOP, {0.0f, -HUD_MARGIN}, {520.0f, 112.0f});
    ui.Panel(banner, true);
    auto* level = group->AddComponent<screens::LevelNameLabel>();
    level->label = ui.Label(banner, "Level", "", 38.0f, UiKit::GOLD, TOP, {0.0f, -12.0f}, {480.0f, 50.0f},
                            engine::EHorizontalAlign::Center, 2);
    ui.Label(banner, "Hint", "Drag from your towns to send soldiers", 21.0f, UiKit::CREAM, BOTTOM, {0.0f, 14.0f},
             {480.0f, 30.0f});
    auto* game = &gameUi;
    ui.WideButton(group, "StartButton", "icon/play", "Start", BOTTOM, {0.0f, 36.0f}, {260.0f, 110.0f},
                  [game] { game->button_Start(); });
    gameUi.startButton = group;
}

void BuildHud(const UiKit& ui, engine::GameObject* root, screens::GameUi& gameUi)
{
    auto* game = &gameUi;
    engine::GameObject* cluster = ui.Stretched(root, "PauseGroup");
    engine::Button* pause = ui.RoundButton(cluster, "PauseButton", "", TOP_RIGHT,
                                           {-HUD_MARGIN - HUD_BUTTON / 2, -HUD_MARGIN - HUD_BUTTON / 2}, HUD_BUTTON,
                                           [game] { game->button_Pause(); });
    pause->GetGameObject().GetComponent<engine::RectTransform>()->SetPivot(CENTRE);
    engine::GameObject* iconObject =
        ui.Element(&pause->GetGameObject(), "Icon", CENTRE, {0.0f, 2.0f}, {HUD_BUTTON * 0.55f, HUD_BUTTON * 0.55f});
    auto* icons = cluster->AddComponent<screens::PauseButtonIcon>();
    icons->icon = ui.Image(iconObject, "icon/pause");
    icons->pauseSprite = UiKit::Art("icon/pause");
    icons->playSprite = UiKit::Art("icon/play");
    ui.RoundButton(cluster, "MenuButton", "icon/settings", TOP_RIGHT,
                   {-HUD_MARGIN - HUD_BUTTON * 1.5f - 12.0f, -HUD_MARGIN - HUD_BUTTON / 2}, HUD_BUTTON,
                   [game] { game->OnButtonSettingsClicked(); })
        ->GetGameObject()
        .GetComponent<engine::RectTransform>()
        ->SetPivot(CENTRE);
    engine::GameObject* banner = ui.Element(cluster, "PausedBanner", CENTRE, {0.0f, 0.0f}, {360.0f, 110.0f});
    ui.Panel(banner, true)->SetRaycastTarget(false);
    ui.Label(banner, "Text", "Paused", 52.0f, UiKit::CREAM, CENTRE, {0.0f, 2.0f}, {340.0f, 80.0f},
             engine::EHorizontalAlign::Center, 2);
    banner->SetActive(false);
    icons->pausedBanner = banner;
    gameUi.pauseGameButton = cluster;

    // The speed toggle: x1 while off, x2 while on.
    engine::GameObject* speed =
        ui.Element(root, "SpeedButton", TOP_RIGHT, CENTRE,
                   {-HUD_MARGIN - HUD_BUTTON * 2.5f - 24.0f, -HUD_MARGIN - HUD_BUTTON / 2}, {HUD_BUTTON, HUD_BUTTON});
    auto* face = ui.Image(speed, "button/round/normal", engine::Color::White(), true);
    auto* toggle = speed->AddComponent<engine::Toggle>();
    toggle->SetTargetGraphic(face);
    engine::GameObject* slow =
        ui.Element(speed, "Normal", CENTRE, {0.0f, 2.0f}, {HUD_BUTTON * 0.6f, HUD_BUTTON * 0.6f});
    ui.Image(slow, "icon/speed1");
    engine::GameObject* fast = ui.Element(speed, "Fast", CENTRE, {0.0f, 2.0f}, {HUD_BUTTON * 0.6f, HUD_BUTTON * 0.6f});
    toggle->SetGraphic(ui.Image(fast, "icon/speed2"));
    auto* control = speed->AddComponent<pres::SpeedControl>();
    toggle->OnValueChanged().Subscribe([control, slow](bool on) {
        slow->SetActive(!on);
        control->toggle_Speed(on);
    });
    gameUi.speedButton = speed;
}

void BuildPauseMenu(const UiKit& ui, engine::GameObject* root, screens::GameUi& gameUi)
{
    engine::GameObject* overlay = ui.Stretched(root, "BlurOverlay");
    ui.Fill(overlay, {0.05f, 0.04f, 0.08f, 0.62f});
    gameUi.blurOverlay = overlay;

    engine::GameObject* menuObject = ui.Element(root, "PauseMenu", CENTRE, {0.0f, 0.0f}, {540.0f, 590.0f});
    ui.Panel(menuObject, false);
    auto* menu = menuObject->AddComponent<screens::PauseMenuUI>();
    ui.Label(menuObject, "Title", "Paused", 46.0f, UiKit::INK, TOP, {0.0f, -20.0f}, {400.0f, 60.0f});
    const Vector2 size{250.0f, 84.0f};
    ui.WideButton(menuObject, "Resume", "icon/play", "Resume", CENTRE, {0.0f, 150.0f}, size,
                  [menu] { menu->ResumeGame(); });
    ui.WideButton(menuObject, "Restart", "icon/restart", "Restart", CENTRE, {0.0f, 56.0f}, size,
                  [menu] { menu->RestartLevel(); });
    ui.WideButton(menuObject, "Home", "icon/home", "Home", CENTRE, {0.0f, -38.0f}, size, [menu] { menu->Home(); });
    menu->volumeSettings = VolumeControls(ui, menuObject, -136.0f, 440.0f, UiKit::INK);
    gameUi.settingsMenuUI = menu;
}

// One statistics cell: an icon and a number.
engine::GameObject* StatCell(const UiKit& ui, engine::GameObject* row, const std::string& name, float x,
                             engine::UIImage*& image, engine::Text*& text)
{
    engine::GameObject* cell = ui.Element(row, name, {0.0f, 0.5f}, {0.0f, 0.5f}, {x, 0.0f}, {150.0f, 46.0f});
    engine::GameObject* icon = ui.Element(cell, "Icon", {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {44.0f, 44.0f});
    image = ui.Image(icon, "");
    text = ui.Label(cell, "Value", "0", 30.0f, UiKit::INK, {0.0f, 0.5f}, {104.0f, 1.0f}, {100.0f, 40.0f},
                    engine::EHorizontalAlign::Left, 1);
    return cell;
}

screens::RaceStats StatsRow(const UiKit& ui, engine::GameObject* table, sim::ERace race, int index)
{
    screens::RaceStats row;
    row.race = race;
    engine::GameObject* line = ui.Element(table, std::string("Row ") + sim::RaceName(race), TOP, {0.0f, 0.0f},
                                          {0.0f, -30.0f - 50.0f * static_cast<float>(index)}, {640.0f, 48.0f});
    line->GetComponent<engine::RectTransform>()->SetPivot(CENTRE);
    engine::GameObject* portrait =
        ui.Element(line, "Portrait", {0.0f, 0.5f}, {0.0f, 0.5f}, {20.0f, 0.0f}, {46.0f, 46.0f});
    row.portraitImage = ui.Image(portrait, "");
    row.unitsCreated = StatCell(ui, line, "Created", 130.0f, row.unitsCreatedImage, row.unitsCreatedText);
    row.unitsKilled = StatCell(ui, line, "Killed", 300.0f, row.unitsKilledImage, row.unitsKilledText);
    row.townsCaptured = StatCell(ui, line, "Towns", 470.0f, row.townsCapturedImage, row.townsCapturedText);
    return row;
}

void BuildEndScreen(const UiKit& ui, engine::GameObject* root, screens::GameUi& gameUi)
{
    engine::GameObject* object = ui.Stretched(root, "EndScreen");
    ui.Fill(object, {0.05f, 0.04f, 0.08f, 0.55f});
    auto* end = object->AddComponent<screens::EndScreen>();
    engine::GameObject* panel = ui.Element(object, "Panel", CENTRE, {0.0f, 44.0f}, {760.0f, 572.0f});
    ui.Panel(panel, false);

    const auto result = [&](const std::string& name, const std::string& caption, engine::Color color,
                            engine::UIImage*& flag) {
        engine::GameObject* group = ui.Element(panel, name, TOP, {0.0f, -70.0f}, {700.0f, 120.0f});
        engine::GameObject* flagObject =
            ui.Element(group, "Flag", {0.0f, 0.5f}, {0.0f, 0.5f}, {40.0f, 0.0f}, {116.0f, 116.0f});
        flag = ui.Image(flagObject, "flag/neutral");
        ui.Label(group, "Title", caption, 64.0f, color, CENTRE, {40.0f, 0.0f}, {480.0f, 90.0f},
                 engine::EHorizontalAlign::Center, 3);
        return group;
    };
    end->victoryScreen = result("Victory", "Victory!", UiKit::GOLD, end->victoryFlag);
    end->defeatScreen = result("Defeat", "Defeat", DEFEAT_RED, end->defeatFlag);

    engine::GameObject* statsObject = ui.Element(panel, "Stats", TOP, {0.0f, -150.0f}, {700.0f, 400.0f});
    auto* stars = statsObject->AddComponent<screens::StarsUi>();
    engine::GameObject* starRow = ui.Element(statsObject, "Stars", TOP, {0.0f, -44.0f}, {300.0f, 84.0f});
    for (int i = 0; i < 3; ++i) {
        const Vector2 at{-96.0f + 96.0f * static_cast<float>(i), 0.0f};
        ui.Image(ui.Element(starRow, "Empty", CENTRE, at, {80.0f, 80.0f}), "star/empty");
        stars->stars.push_back(ui.Image(ui.Element(starRow, "Star", CENTRE, at, {80.0f, 80.0f}), "star/filled"));
    }
    auto* stats = statsObject->AddComponent<screens::StatsUi>();
    stats->starsUi = stars;
    stats->levelFinishTime =
        ui.Label(statsObject, "Time", "00:00", 30.0f, UiKit::INK, TOP, {0.0f, -132.0f}, {300.0f, 40.0f});
    engine::GameObject* table = ui.Element(statsObject, "Table", TOP, {0.0f, -166.0f}, {640.0f, 230.0f});
    const struct {
        const char* caption;
        float x;
    } headers[] = {{"Soldiers", 130.0f}, {"Lost", 300.0f}, {"Towns won", 470.0f}};
    for (const auto& h : headers) {
        ui.Label(table, h.caption, h.caption, 20.0f, {0.35f, 0.30f, 0.40f, 1.0f}, TOP_LEFT, {h.x, -2.0f},
                 {150.0f, 26.0f}, engine::EHorizontalAlign::Left)
            ->GetGameObject()
            .GetComponent<engine::RectTransform>()
            ->SetPivot(TOP_LEFT);
    }
    for (std::size_t i = 0; i < FACTIONS.size(); ++i) {
        stats->racesStats.push_back(StatsRow(ui, table, FACTIONS[i], static_cast<int>(i) + 1));
    }
    end->statsUi = stats;

    auto* game = &gameUi;
    const Vector2 size{250.0f, 92.0f};
    ui.WideButton(object, "Restart", "icon/restart", "Restart", BOTTOM, {-290.0f, 16.0f}, size,
                  [end] { end->button_Restart(); });
    end->homeButton = &ui.RoundButton(object, "Home", "icon/home", BOTTOM, {0.0f, 16.0f}, 88.0f, [end] {
                             end->button_Home();
                         })->GetGameObject();
    end->nextLevelButton = &ui.WideButton(object, "Next", "icon/next", "Next", BOTTOM, {290.0f, 16.0f}, size, [end] {
                                  end->button_Next();
                              })->GetGameObject();
    end->homeOnLastLevelInTierButton =
        &ui.WideButton(object, "HomeLast", "icon/home", "Home", BOTTOM, {290.0f, 16.0f}, size, [end] {
               end->button_Home();
           })->GetGameObject();
    (void)game;
    gameUi.endScreen = end;
}

screens::GameUi* BuildGameUi(const UiKit& ui, engine::Scene& scene, engine::GameObject* canvas,
                             screens::TitleScreen* title)
{
    screens::GameUi* gameUi = nullptr;
    scene.Instantiate(
        [&](engine::Scene&, engine::GameObject* parent) {
            engine::GameObject* root = ui.Stretched(parent, "GameUi");
            gameUi = root->AddComponent<screens::GameUi>();
            gameUi->metamapUI = title;
            BuildStartGroup(ui, root, *gameUi);
            BuildHud(ui, root, *gameUi);
            BuildPauseMenu(ui, root, *gameUi);
            BuildEndScreen(ui, root, *gameUi);
            return root;
        },
        canvas);
    // Disabled until a level is ready: nothing of it shows.
    for (engine::GameObject* part :
         {gameUi->startButton, gameUi->pauseGameButton, gameUi->speedButton, gameUi->blurOverlay,
          &gameUi->settingsMenuUI->GetGameObject(), &gameUi->endScreen->GetGameObject()}) {
        part->SetActive(false);
    }
    gameUi->GetGameObject().SetActive(false);
    return gameUi;
}

} // namespace

BattleScene BuildBattleScene(engine::Scene& scene, SDL_Renderer* renderer)
{
    BattleScene built;
    // First, so that it routes the pointer before anything asks about it.
    scene.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
    built.camera = BuildCamera(scene, built.cameraControls);
    built.views = pres::InstallBattleViews(scene, renderer);

    engine::GameObject* screensRoot = scene.CreateGameObject("Screens");
    auto* fonts = screensRoot->AddComponent<FontSet>();
    const UiKit ui(scene, *fonts);

    engine::GameObject* topCanvas = MakeCanvas(scene, screensRoot, "TopLevelCanvas", 30);
    built.topLevelUi = topCanvas->AddComponent<screens::TopLevelUI>();
    BuildSplash(ui, topCanvas, *built.topLevelUi);

    // The controller starts the game's one-time set-up (the level statistics
    // listen to level ends before the screens do) and the splash.
    engine::GameObject* controllerObject = scene.CreateGameObject("GameController");
    controllerObject->SetActive(false);
    built.gameController = controllerObject->AddComponent<screens::GameController>();
    built.gameController->mapSize = &sim::Configs::MapSize();
    built.gameController->cameraControls = built.cameraControls;
    controllerObject->SetActive(true);

    engine::GameObject* gameCanvas = MakeCanvas(scene, screensRoot, "GameCanvas", 10);
    built.status = BuildStatusRow(ui, gameCanvas);
    engine::GameObject* titleCanvas = MakeCanvas(scene, screensRoot, "TitleCanvas", 20);
    built.title = BuildTitle(ui, titleCanvas);
    built.gameUi = BuildGameUi(ui, scene, gameCanvas, built.title);
    built.title->gameUi = built.gameUi;
    built.pauseMenu = built.gameUi->settingsMenuUI;
    built.endScreen = built.gameUi->endScreen;
    built.tuning = BuildTuningPanel(ui, gameCanvas);

    // Errors over everything: a dark panel with the text, and a close button
    // that clears it. Both start hidden; the error logger shows them.
    engine::GameObject* errorCanvas = MakeCanvas(scene, screensRoot, "ErrorCanvas", 40);
    built.errorLabel = ui.Element(errorCanvas, "ErrorText", {0.5f, 0.0f}, {0.0f, 12.0f}, {1220.0f, 300.0f});
    ui.Panel(built.errorLabel, true);
    ui.Label(built.errorLabel, "Message", "", 15.0f, engine::Color{1.0f, 0.85f, 0.8f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f},
             {1180.0f, 270.0f}, engine::EHorizontalAlign::Left);
    engine::Button* clear =
        ui.RoundButton(errorCanvas, "ClearErrors", "icon/close", {1.0f, 0.0f}, {-36.0f, 290.0f}, 56.0f, [] {});
    built.errorClearButton = &clear->GetGameObject();
    built.errorLabel->SetActive(false);
    built.errorClearButton->SetActive(false);

    engine::GameObject* inputObject = scene.CreateGameObject("PlayerInputs");
    inputObject->SetActive(false);
    auto* views = inputObject->AddComponent<controls::BattleCommandViews>();
    built.playerInputs = inputObject->AddComponent<controls::PlayerInputs>();
    built.playerInputs->cameraControls = built.cameraControls;
    built.playerInputs->views = views;
    inputObject->SetActive(true);
    return built;
}

} // namespace app
