/*
 * Builds the level map screen: a scrolling map of level markers joined by footstep trails and
 * covered by fog, with buttons and dialogs on top. BuildLevelMap takes the places from
 * LevelMapLayout and the tiers from sim::Configs, and the helpers hang their objects under the map
 * or the screen's root. References to what they make go into MetamapUI and MapManager, which work
 * with them afterwards. The map stays inactive until markers, trails and fogs are in place,
 * because the manager wakes when it is switched on. Siblings are created in drawing order, from
 * the ground up.
 */
#include "app/LevelMapBuilder.h"

#include "app/ScreenLayout.h"
#include "app/SliderRowBuilder.h"
#include "app/UiKit.h"
#include "app/VsScreenBuilder.h"
#include "diagnostics_display/BoundToggleToDebugBool.h"
#include "engine/animation/Animation.h"
#include "engine/gestures/SensitivePinchRecognizer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"
#include "levelmap/LevelMapLayout.h"
#include "levelmap/LevelRoadWalker.h"
#include "levelmap/MapLevel.h"
#include "levelmap/MapLevelStars.h"
#include "levelmap/MapLevelState.h"
#include "levelmap/MapManager.h"
#include "levelmap/MetamapUI.h"
#include "levelmap/PlayerStatsPanel.h"
#include "levelmap/Warfog.h"
#include "presentation/ArtCatalogue.h"
#include "presentation/terrain/MoveTexture.h"
#include "simulation/Configs.h"
#include "simulation/Game.h"
#include "simulation/config/MapSave.h"
#include "simulation/config/TierConfig.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace app {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using levelmap::MapLevel;

constexpr float MARKER = 96.0f;
constexpr float NUMBER_SIZE = 38.0f;
constexpr float FLAG = 64.0f;
constexpr float STAR = 30.0f;
constexpr float STEP = 22.0f;
// Steps along a trail, and how far from the markers' centres they keep.
constexpr float STEP_SPACING = 22.0f;
// Half a marker is 48 units, so a step's centre stays at least 6 units off the plate's edge. Two
// markers less than 108 units apart get no steps at all.
constexpr float STEP_CLEARANCE = 54.0f;
// A cloud of fog around each covered place.
constexpr Vector2 CLOUD{340.0f, 190.0f};
constexpr float FOG_TIME = 1.5f;
// The haze tile covers this many map units; it drifts by HAZE_DRIFT tiles a second.
constexpr float HAZE_TILE = 512.0f;
constexpr float HAZE_ALPHA = 0.4f;
// With a tile of 512 units this is about 3 map units a second across and 1 along the other axis.
constexpr Vector2 HAZE_DRIFT{0.006f, 0.002f};
constexpr Color FOG_TINT{0.90f, 0.92f, 0.97f, 0.97f};
constexpr Color MAP_GROUND{0.56f, 0.70f, 0.44f, 1.0f};
constexpr Color STEP_INK{0.36f, 0.22f, 0.12f, 0.9f};
// Used only when there is no picture of a locked plate: it greys the ordinary plate instead.
constexpr Color LOCKED_TINT{0.55f, 0.55f, 0.58f, 1.0f};
constexpr Vector2 TOP_LEFT_CORNER{0.0f, 1.0f};
constexpr Vector2 BOTTOM_RIGHT{1.0f, 0.0f};
constexpr Vector2 BOTTOM_LEFT{0.0f, 0.0f};

// The map's own pictures arrive with its art; until then the screen draws
// with pictures the game already has.
std::string ArtOr(const std::string& name, const std::string& standIn)
{
    return pres::ArtCatalogue::Instance().Contains(name) ? name : standIn;
}

// For the places where missing art changes more than a name: the tint, the size, or whether the
// element is built at all. ArtOr serves the plain swap of one picture for another.
bool HasArt(const std::string& name)
{
    return pres::ArtCatalogue::Instance().Contains(name);
}

// An element of the map content at a layout point (from the top-left, y down).
GameObject* AtPlace(const UiKit& ui, GameObject* parent, const std::string& name, Vector2 place, Vector2 size)
{
    // Layout points count y downwards while the UI counts it upwards, hence the minus: the place
    // (100, 250) becomes the offset (100, -250) from the top-left corner. The centre pivot puts
    // the middle of the element on the point.
    return ui.Element(parent, name, TOP_LEFT_CORNER, CENTRE, {place.x, -place.y}, size);
}

// The flag changes owner by turning on its pole: it narrows to nothing, the
// picture swaps, it opens a little too wide and settles.
engine::AnimationClip FlagChangeClip()
{
    engine::AnimationClip clip(levelmap::MapLevelState::FLAG_CHANGE_CLIP, 0.8f);
    clip.AddKey("scale", 0.0f, engine::Vector3{1.0f, 1.0f, 1.0f});
    // Only the width goes to nothing here; the height even grows a little, which makes it look
    // like a turn and not a shrinking.
    clip.AddKey("scale", 0.3f, engine::Vector3{0.0f, 1.1f, 1.0f});
    clip.AddKey("scale", 0.55f, engine::Vector3{1.25f, 1.25f, 1.0f});
    clip.AddKey("scale", 0.8f, engine::Vector3{1.0f, 1.0f, 1.0f});
    // The event must keep the time of the zero-width key above. At any other moment the flag has
    // some width and the player would see the picture jump.
    clip.AddEvent(0.3f, levelmap::MapLevelState::CHANGE_SPRITE_EVENT);
    return clip;
}

// Builds one marker with all its parts and hands their references to its MapLevel. The index
// counts from 0, as the level list does, while the number on the plate is index + 1: "Level0"
// shows 1. The children are added from the bottom up (lock, number, flag, stars), so a new part
// must be added at the depth where it should be drawn.
MapLevel* BuildMarker(const UiKit& ui, GameObject* parent, int index, Vector2 place, levelmap::MetamapUI* screen,
                      engine::ScrollRect* scroll)
{
    GameObject* object = AtPlace(ui, parent, "Level" + std::to_string(index), place, {MARKER, MARKER});
    ui.Image(object, ArtOr("map/marker", "button/round/normal"), Color::White(), true)->SetPreserveAspect(false);
    auto* level = object->AddComponent<MapLevel>();
    level->levelIndex = index;
    level->levelAssetName = sim::Configs::GetLevel(index).name;
    level->metamapUI = screen;
    level->scrollRect = scroll;

    // The greyed plate with its lock lies over the plate; the number stays on top.
    GameObject* lock = ui.Stretched(object, "Lock");
    const bool lockedArt = HasArt("map/marker/locked");
    ui.Image(lock, lockedArt ? "map/marker/locked" : "button/round/normal", lockedArt ? Color::White() : LOCKED_TINT)
        ->SetPreserveAspect(false);
    // A child of the lock plate, so switching lockImage on or off takes the padlock with it.
    ui.Image(ui.Element(lock, "LockIcon", BOTTOM_RIGHT, CENTRE, {-14.0f, 14.0f}, {40.0f, 40.0f}), "icon/lock");
    level->lockImage = lock;

    // White with a dark outline: it reads on the blue plate and on the grey one.
    level->levelId = ui.Label(object, "Number", std::to_string(index + 1), NUMBER_SIZE, UiKit::CREAM, CENTRE,
                              {0.0f, 3.0f}, {MARKER, MARKER}, engine::EHorizontalAlign::Center, 2);

    // The flag stands on the plate's upper right; the clip turns the pole,
    // the pulse scales the picture.
    GameObject* pole = ui.Element(object, "Flag", TOP_RIGHT, {0.0f, 0.0f}, {-26.0f, -30.0f}, {FLAG, FLAG});
    auto* clip = pole->AddComponent<engine::Animation>();
    clip->AddClip(FlagChangeClip());
    GameObject* picture = ui.Stretched(pole, "FlagImage");
    // The picture's pivot lies near its lower left, about where the pole meets the ground, so a
    // change of its scale leaves the foot in place. It is a separate object from the pole so that
    // the pulse and the clip do not write the same scale.
    picture->GetComponent<engine::RectTransform>()->SetPivot({0.2f, 0.08f});
    auto* state = object->AddComponent<levelmap::MapLevelState>();
    state->flagImage = ui.Image(picture, "flag/neutral");
    state->flagChangeAnimation = clip;
    state->SetNewOwner(sim::ERace::Neutral, false);
    level->flagState = state;

    // Three star slots under the plate, shown once the level is beaten.
    GameObject* row = ui.Element(object, "Stars", BOTTOM, CENTRE, {0.0f, -10.0f}, {STAR * 3.2f, STAR});
    auto* stars = row->AddComponent<levelmap::MapLevelStars>();
    GameObject* slots = ui.Stretched(row, "Slots");
    for (int s = 0; s < 3; ++s) {
        // The slots lie 31.5 units apart: x is -31.5, 0 and 31.5 for s = 0, 1 and 2, and the
        // middle one hangs 4 units lower. With stars 30 wide the row takes 93 of its 96 units.
        const Vector2 at{(static_cast<float>(s) - 1.0f) * STAR * 1.05f, s == 1 ? -4.0f : 0.0f};
        ui.Image(ui.Element(slots, "Empty" + std::to_string(s), CENTRE, at, {STAR, STAR}), "star/empty");
        // The filled star sits at the same spot as its empty slot but under the row, not under
        // Slots. It can therefore be shown by itself, and it is drawn over the slot because Slots
        // was created first.
        GameObject* star = ui.Element(row, "Star" + std::to_string(s), CENTRE, at, {STAR, STAR});
        stars->stars.push_back(ui.Image(star, "star/filled"));
        star->SetActive(false);
    }
    stars->slots = slots;
    // Slots and filled stars both start hidden, so a level not yet beaten shows nothing under its
    // plate.
    slots->SetActive(false);
    level->levelStars = stars;
    return level;
}

// The footsteps from one marker towards the next, hidden until walked.
levelmap::LevelRoadWalker* BuildTrail(const UiKit& ui, GameObject* parent, int index, Vector2 from, Vector2 to)
{
    GameObject* object = ui.Stretched(parent, "Trail" + std::to_string(index));
    auto* walker = object->AddComponent<levelmap::LevelRoadWalker>();
    const Vector2 d = to - from;
    const float length = d.Magnitude();
    const bool art = HasArt("map/step");
    // The distance is measured from the first marker, so what is left over falls at the far end.
    // For markers 200 units apart, t runs 54, 76, 98, 120, 142 and stops before 146: five steps.
    // Two markers on the same place make the length 0, the loop is not entered, and the division
    // by length never happens.
    for (float t = STEP_CLEARANCE; t <= length - STEP_CLEARANCE; t += STEP_SPACING) {
        const Vector2 at = from + d * (t / length);
        GameObject* step = AtPlace(ui, object, "Step", at, art ? Vector2{STEP, STEP} : Vector2{10.0f, 10.0f});
        ui.Image(step, art ? "map/step" : "", art ? Color::White() : STEP_INK);
    }
    // Comes after the loop, when all the steps exist. They were created in walking order, from
    // this marker towards the next.
    walker->SetImagesFromEditor();
    object->SetActive(false);
    return walker;
}

// A fog bank over the given places: a cloud on each and between neighbours.
GameObject* BuildFog(const UiKit& ui, GameObject* parent, const std::string& name, const std::vector<Vector2>& places)
{
    GameObject* fog = ui.Stretched(parent, name);
    fog->AddComponent<engine::CanvasGroup>();
    const bool art = HasArt("map/fog");
    std::vector<Vector2> clouds;
    // Gives places and midpoints in turn, so n places make 2n - 1 clouds: three places give five.
    // The test i + 1 < size() keeps the last place from looking for a neighbour, and an empty list
    // gives no clouds.
    for (std::size_t i = 0; i < places.size(); ++i) {
        clouds.push_back(places[i]);
        if (i + 1 < places.size()) {
            clouds.push_back((places[i] + places[i + 1]) * 0.5f);
        }
    }
    for (std::size_t i = 0; i < clouds.size(); ++i) {
        // Alternate sizes so the bank does not look stamped.
        const float grow = (i % 3 == 0) ? 1.15f : (i % 3 == 1 ? 0.95f : 1.05f);
        // The sizes repeat every three clouds while places and midpoints alternate every two, so
        // the clouds on the places differ among themselves as well: 1.15, 1.05, 0.95 for clouds 0,
        // 2 and 4. The largest is 391 by 218.5 units.
        GameObject* cloud = AtPlace(ui, fog, "Cloud", clouds[i], {CLOUD.x * grow, CLOUD.y * grow});
        ui.Image(cloud, art ? "map/fog" : "", art ? FOG_TINT : Color{0.86f, 0.88f, 0.93f, 1.0f})
            ->SetPreserveAspect(false);
    }
    return fog;
}

// Makes a row of a tick box and a caption for one debug setting. The setting goes to the
// BoundToggleToDebugBool on the row, while the toggle on the box is returned for the screen to
// keep. y is the offset from the panel's top, so rows further down have more negative values.
engine::Toggle* DebugToggle(const UiKit& ui, GameObject* parent, const std::string& name, const std::string& caption,
                            float y, Varnel::Debug::EDebugSetting setting)
{
    GameObject* row = ui.Element(parent, name, TOP, {0.0f, y}, {460.0f, 44.0f});
    GameObject* box = ui.Element(row, "Box", {0.0f, 0.5f}, {22.0f, 0.0f}, {40.0f, 40.0f});
    auto* face = ui.Image(box, "button/round/normal", Color::White(), true);
    auto* toggle = box->AddComponent<engine::Toggle>();
    toggle->SetTargetGraphic(face);
    GameObject* tick = ui.Element(box, "Tick", CENTRE, {0.0f, 1.0f}, {26.0f, 26.0f});
    toggle->SetGraphic(ui.Image(tick, "star/filled"));
    ui.Label(row, "Caption", caption, 24.0f, UiKit::CREAM, {0.0f, 0.5f}, {76.0f, 0.0f}, {380.0f, 40.0f},
             engine::EHorizontalAlign::Left);
    auto* bound = row->AddComponent<diag::BoundToggleToDebugBool>();
    bound->debugSettingToBound = setting;
    return toggle;
}

// Builds the options panel, closed at first, and stores its controls in the screen. The button
// handlers copy a pointer to the screen, so it must outlive the panel. Its Reset button calls
// button_Reset, not button_Reset_Saves, which belongs to the question in BuildResetConfirm.
void BuildOptions(const UiKit& ui, GameObject* root, levelmap::MetamapUI& screen)
{
    auto* map = &screen;
    // The round buttons end HUD_MARGIN + HUD_BUTTON below the top edge, so the panel opens 12
    // units under them.
    GameObject* panel =
        ui.Element(root, "Options", TOP_RIGHT, {-HUD_MARGIN, -HUD_MARGIN - HUD_BUTTON - 12.0f}, {520.0f, 470.0f});
    ui.Panel(panel, true);
    ui.Label(panel, "Title", "Options", 32.0f, UiKit::GOLD, TOP, {0.0f, -14.0f}, {460.0f, 44.0f},
             engine::EHorizontalAlign::Center, 2);
    // From the top: the title, the two volume rows, the two toggles, Your
    // battles, then Unlock all and Reset along the bottom.
    screen.volumeSettings = VolumeControls(ui, panel, 140.0f, 460.0f, UiKit::CREAM);
    screen.showEnemyMovesToggle = DebugToggle(ui, panel, "ShowEnemyMoves", "Show enemy moves", -198.0f,
                                              Varnel::Debug::EDebugSetting::ShowEnemyMoves);
    screen.showPlayerMovesToggle = DebugToggle(ui, panel, "ShowPlayerArrows", "Show player arrows", -246.0f,
                                               Varnel::Debug::EDebugSetting::ShowPlayerArrows);
    engine::Button* unlockAll =
        ui.WideButton(panel, "UnlockAllButton", ArtOr("icon/unlock", "icon/lock"), "Unlock all", BOTTOM_LEFT,
                      {24.0f, 22.0f}, {226.0f, 76.0f}, [map] { map->button_UnlockAll(); });
    engine::Button* reset =
        ui.WideButton(panel, "ResetButton", ArtOr("icon/reset", "icon/restart"), "Reset", BOTTOM_RIGHT, {-24.0f, 22.0f},
                      {226.0f, 76.0f}, [map] { map->button_Reset(); });
    // As wide as the two buttons below it with the gap between them: 226 + 20 + 226 = 472. It
    // starts 106 units above the bottom, 8 above their upper edge at 98.
    engine::Button* statistics =
        ui.WideButton(panel, "StatisticsButton", ArtOr("icon/stats", "star/filled"), "Your battles", BOTTOM,
                      {0.0f, 106.0f}, {472.0f, 64.0f}, [map] { map->button_Statistics(); });
    screen.unlockAllButton = &unlockAll->GetGameObject();
    screen.resetButton = &reset->GetGameObject();
    // Reset only asks, so a stray key press there costs nothing.
    ui.Menu(panel, {statistics, unlockAll, reset}, reset);
    panel->SetActive(false);
    screen.options = panel;
}

// The player's statistics: a shade over the map with a box of figures, a
// note for what stood in the way of reading them, and Close.
void BuildStatistics(const UiKit& ui, GameObject* root, levelmap::MetamapUI& screen)
{
    auto* map = &screen;
    GameObject* shade = ui.Stretched(root, "Statistics");
    ui.Fill(shade, UiKit::SHADE);
    auto* panel = shade->AddComponent<levelmap::PlayerStatsPanel>();
    GameObject* box = ui.Element(shade, "Dialog", CENTRE, {0.0f, 0.0f}, {600.0f, 560.0f});
    ui.Panel(box, true);
    ui.Label(box, "Title", "Your battles", 34.0f, UiKit::GOLD, TOP, {0.0f, -22.0f}, {540.0f, 50.0f},
             engine::EHorizontalAlign::Center, 2);
    // Each row pairs a caption with the address of the panel's field for its figure, and the loop
    // stores the new label through that address. A further figure needs a field in
    // PlayerStatsPanel and a row here.
    const struct {
        const char* caption;
        engine::Text** value;
    } rows[] = {{"Battles played", &panel->playedText},
                {"Won", &panel->wonText},
                {"Lost", &panel->lostText},
                {"Levels won", &panel->levelsWonText},
                {"Time in battle", &panel->timeText},
                {"Best stars", &panel->starsText}};
    // Six rows at steps of 48 run from -92 to -332, and the last ends 376 units below the top. The
    // note begins at 560 - 118 - 56 = 386, so a seventh row would run into it unless the box
    // grows.
    float y = -92.0f;
    for (const auto& row : rows) {
        GameObject* line = ui.Element(box, row.caption, TOP, {0.0f, y}, {520.0f, 44.0f});
        ui.Label(line, "Caption", row.caption, 26.0f, UiKit::CREAM, {0.0f, 0.5f}, {24.0f, 0.0f}, {300.0f, 40.0f},
                 engine::EHorizontalAlign::Left);
        *row.value = ui.Label(line, "Value", "0", 28.0f, UiKit::GOLD, {1.0f, 0.5f}, {-24.0f, 0.0f}, {220.0f, 40.0f},
                              engine::EHorizontalAlign::Right, 1);
        y -= 48.0f;
    }
    panel->noteText = ui.Label(box, "Note", "", 20.0f, UiKit::CREAM, BOTTOM, {0.0f, 118.0f}, {540.0f, 56.0f});
    engine::Button* close = ui.WideButton(box, "CloseStatistics", "icon/close", "Close", BOTTOM, {0.0f, 24.0f},
                                          {230.0f, 84.0f}, [map] { map->CloseStatistics(); });
    ui.Menu(shade, {close}, close);
    // Hidden through the shade, which carries the box and the PlayerStatsPanel, so one switch
    // covers the whole dialog.
    shade->SetActive(false);
    screen.statistics = panel;
}

// Builds the question that stands between the options' Reset button and the loss of progress. Its
// own Reset is the button here that calls button_Reset_Saves.
void BuildResetConfirm(const UiKit& ui, GameObject* root, levelmap::MetamapUI& screen)
{
    auto* map = &screen;
    // A shade over the map keeps the pointer off it while the question stands.
    GameObject* shade = ui.Stretched(root, "ResetConfirm");
    ui.Fill(shade, UiKit::SHADE);
    GameObject* box = ui.Element(shade, "Dialog", CENTRE, {0.0f, 0.0f}, {560.0f, 280.0f});
    ui.Panel(box, true);
    ui.Label(box, "Question", "Reset your progress?", 34.0f, UiKit::GOLD, TOP, {0.0f, -26.0f}, {520.0f, 50.0f},
             engine::EHorizontalAlign::Center, 2);
    ui.Label(box, "Detail", "Every level but the first is locked again.", 22.0f, UiKit::CREAM, TOP, {0.0f, -84.0f},
             {520.0f, 36.0f});
    engine::Button* confirm =
        ui.WideButton(box, "ConfirmReset", ArtOr("icon/reset", "icon/restart"), "Reset", BOTTOM_LEFT, {30.0f, 26.0f},
                      {230.0f, 84.0f}, [map] { map->button_Reset_Saves(); });
    engine::Button* cancel = ui.WideButton(box, "CancelReset", "icon/close", "Cancel", BOTTOM_RIGHT, {-30.0f, 26.0f},
                                           {230.0f, 84.0f}, [map] { map->CancelReset(); });
    // Cancel is the menu's default choice, so that a stray key press leaves the progress alone.
    ui.Menu(shade, {confirm, cancel}, cancel);
    shade->SetActive(false);
    screen.resetConfirm = shade;
}

// Places a round button in the top-right row. Slots count from the right: slot 0 has its centre
// half a button inside the margin, and each further slot moves HUD_BUTTON + 16 to the left.
engine::Button* HudButton(const UiKit& ui, GameObject* parent, const std::string& name, const std::string& icon,
                          int slot, std::function<void()> onClick)
{
    engine::Button* button = ui.RoundButton(
        parent, name, icon, TOP_RIGHT,
        {-HUD_MARGIN - HUD_BUTTON / 2 - static_cast<float>(slot) * (HUD_BUTTON + 16.0f), -HUD_MARGIN - HUD_BUTTON / 2},
        HUD_BUTTON, std::move(onClick));
    // The offset above is that of the centre, so without this pivot the button would sit half its
    // size off its slot.
    button->GetGameObject().GetComponent<engine::RectTransform>()->SetPivot(CENTRE);
    return button;
}

} // namespace

// Builds the whole screen under the canvas and returns its MetamapUI, a component of the "Metamap"
// object and not the caller's to delete.
levelmap::MetamapUI* BuildLevelMap(const UiKit& ui, GameObject* canvas)
{
    const int levels = sim::Configs::GetLevelCount();
    // The loops below index layout.markers without a check, so the layout must hold at least one
    // place per level. It may hold more; those places are covered by fog further down.
    const levelmap::LevelMapLayout layout = levelmap::LevelMapLayout::Load(levels);

    GameObject* root = ui.Stretched(canvas, "Metamap");
    auto* screen = root->AddComponent<levelmap::MetamapUI>();
    screen->canvasGroup = root->AddComponent<engine::CanvasGroup>();
    // A copy of the kit: the builder's own goes when the scene is built, the
    // cards are made at every level start.
    screen->vsScreenFactory = [kit = ui](GameObject* parent, const std::string& templateName) {
        return BuildVsScreen(kit, parent, templateName);
    };

    // The scroll view over the whole screen; its backdrop catches the drags.
    GameObject* view = ui.Stretched(root, "MapView");
    ui.Fill(view, MAP_GROUND);
    auto* scroll = view->AddComponent<engine::ScrollRect>();

    // Built inactive: the manager sets the markers up when it wakes, with
    // every reference in place.
    GameObject* map = ui.Element(view, "Map", CENTRE, {0.0f, 0.0f}, layout.size);
    map->SetActive(false);
    scroll->content = map->GetComponent<engine::RectTransform>();
    screen->mapTransform = map;
    // Without the picture nothing is put in its place, and the ground colour of the view shows
    // through.
    if (HasArt("map/picture")) {
        ui.Image(ui.Stretched(map, "Picture"), "map/picture")->SetPreserveAspect(false);
    }
    // A thin haze drifting over the land, under the markers, so the map never
    // stands still.
    if (HasArt("map/haze")) {
        const engine::Sprite haze = UiKit::Art("map/haze");
        GameObject* hazeObject = ui.Stretched(map, "Haze");
        // A RawImage takes a texture and a UV rect, and the rect may span more than one tile: a
        // map 2048 units wide gets 2048 / 512 = 4 tiles across.
        auto* hazeImage = hazeObject->AddComponent<engine::RawImage>();
        hazeImage->SetTexture(haze.texture);
        hazeImage->SetColor({1.0f, 1.0f, 1.0f, HAZE_ALPHA});
        // The haze covers the whole map, so it must not take the pointer from the scroll view
        // beneath it.
        hazeImage->SetRaycastTarget(false);
        // One tile every HAZE_TILE map units.
        hazeImage->SetUvRect({0.0f, 0.0f, layout.size.x / HAZE_TILE, layout.size.y / HAZE_TILE});
        auto* drift = hazeObject->AddComponent<pres::MoveTexture>();
        drift->moveVector = HAZE_DRIFT;
        drift->rawImages.push_back(hazeImage);
    }
    auto* manager = map->AddComponent<levelmap::MapManager>();
    manager->scrollRect = scroll;
    manager->BindPinch(*map->AddComponent<engine::SensitivePinchRecognizer>());
    screen->mapManager = manager;

    // Trails come before markers and the fogs after both, so steps pass under the plates and fog
    // hides the two of them. Changing the order of creation changes what covers what.
    GameObject* trails = ui.Stretched(map, "Trails");
    GameObject* markers = ui.Stretched(map, "Markers");
    for (int i = 0; i < levels; ++i) {
        MapLevel* level = BuildMarker(ui, markers, i, layout.markers[static_cast<std::size_t>(i)], screen, scroll);
        // The last level has no trail and its roadWalker is left unset. The layout may have a
        // place after it, but there is no level there to walk to.
        if (i + 1 < levels) {
            level->roadWalker = BuildTrail(ui, trails, i, layout.markers[static_cast<std::size_t>(i)],
                                           layout.markers[static_cast<std::size_t>(i) + 1]);
        }
        // Added in level order, so a position in mapLevels is also the level's index.
        manager->mapLevels.push_back(level);
    }

    // One fog per tier after the first, over that tier's markers.
    GameObject* fogs = ui.Stretched(map, "Fogs");
    const std::vector<int>& starts = sim::Configs::TierConfig().tierLevelsStart;
    for (std::size_t tier = 1; tier < starts.size(); ++tier) {
        // The clamps keep tiers that start past the level list in range. With 20 levels and starts
        // 0, 5, 12, 30, tier 1 covers markers 5 to 11, tier 2 covers 12 to 19, and tier 3 gets
        // first = end = 20, an empty range.
        const int first = std::clamp(starts[tier], 0, levels);
        const int end = tier + 1 < starts.size() ? std::clamp(starts[tier + 1], first, levels) : levels;
        std::vector<Vector2> places(layout.markers.begin() + first, layout.markers.begin() + end);
        GameObject* fog = BuildFog(ui, fogs, "Fog" + std::to_string(tier), places);
        auto* warfog = fog->AddComponent<levelmap::Warfog>();
        warfog->transitionTime = FOG_TIME;
        // A tier without levels still adds its fog, though it has no clouds, so the fog of a tier
        // is at warFogs[tier - 1].
        manager->warFogs.push_back(warfog);
    }
    // The places of levels still to come stay under fog for good.
    if (static_cast<int>(layout.markers.size()) > levels) {
        // This bank gets no Warfog and is not added to warFogs, so the manager is given no handle
        // to lift it.
        BuildFog(ui, fogs, "UnusedFog", std::vector<Vector2>(layout.markers.begin() + levels, layout.markers.end()));
    }
    // The manager wakes here, so mapLevels, warFogs and the scroll view must be complete by now.
    // Markers or fogs added after this line would miss its set-up.
    map->SetActive(true);

    // The total of stars, top left.
    const bool plaqueArt = HasArt("map/starcount");
    GameObject* plaque =
        ui.Element(root, "StarCount", TOP_LEFT_CORNER, {HUD_MARGIN, -HUD_MARGIN}, {230.0f, HUD_BUTTON * 0.8f});
    auto* plaqueImage = plaque->AddComponent<engine::UIImage>();
    plaqueImage->SetSprite(UiKit::Art(plaqueArt ? "map/starcount" : "panel/dark", 0.5f));
    plaqueImage->SetType(engine::EImageType::Sliced);
    ui.Image(ui.Element(plaque, "Star", {0.0f, 0.5f}, {18.0f, 2.0f}, {48.0f, 48.0f}), "star/filled");
    screen->starCountLabel = ui.Label(plaque, "Total", "", 32.0f, UiKit::CREAM, {0.0f, 0.5f}, {72.0f, 2.0f},
                                      {146.0f, 50.0f}, engine::EHorizontalAlign::Center, 2);

    auto* s = screen;
    engine::Button* play = ui.WideButton(root, "PlayButton", "icon/play", "Play", BOTTOM, {0.0f, 26.0f},
                                         {260.0f, 104.0f}, [s] { s->button_Play(); });
    engine::Button* restart = ui.RoundButton(root, "RestartButton", "icon/restart", BOTTOM, {200.0f, 36.0f}, HUD_BUTTON,
                                             [s] { s->button_Restart_Game(); });
    engine::Button* options =
        HudButton(ui, root, "OptionsButton", ArtOr("icon/options", "icon/settings"), 1, [s] { s->button_Options(); });
    screen->playButton = &play->GetGameObject();
    screen->restartButton = &restart->GetGameObject();
    screen->restartButton->SetActive(false);
    screen->optionsButton = &options->GetGameObject();
    // Stays null on Android, where the screen's quitButton is not set either and the menu list
    // below carries the null entry. Slot 0 of the top-right row is then empty, as Options keeps
    // slot 1.
    engine::Button* quit = nullptr;
#if !defined(__ANDROID__)
    quit = HudButton(ui, root, "QuitButton", ArtOr("icon/quit", "icon/close"), 0, [s] { s->button_Quit(); });
    screen->quitButton = &quit->GetGameObject();
    screen->quitButton->SetActive(false);
#endif
    ui.Menu(root, {play, restart, options, quit}, play);
    // The dialogs are built after the buttons so that they lie over them. The reset question
    // follows the options panel it is opened from, so its shade covers that panel too.
    BuildOptions(ui, root, *screen);
    BuildResetConfirm(ui, root, *screen);
    BuildStatistics(ui, root, *screen);
    return screen;
}

} // namespace app
