#include "app/VsScreenBuilder.h"

#include "app/ScreenLayout.h"
#include "app/UiKit.h"
#include "engine/core/AudioList.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "presentation/ArtCatalogue.h"
#include "screens/VsScreen.h"
#include "simulation/Configs.h"
#include "simulation/Game.h"
#include "simulation/Map.h"
#include "simulation/Town.h"
#include "simulation/config/MapSave.h"
#include "simulation/config/RacesConfig.h"

#include <algorithm>
#include <cstddef>
#include <set>

namespace app {

namespace {

// One card template: how many factions it shows, how big their portraits
// are, and how long the card stays before it fades out (more voices to hear,
// a longer stay).
struct CardTemplate {
    const char* name;
    int places;
    float portrait;
    float pauseAfterFadeIn;
};

constexpr CardTemplate TEMPLATES[] = {
    {"VsDuel", 2, 184.0f, 1.2f},
    {"VsTrio", 3, 160.0f, 1.4f},
    {"VsQuad", 4, 144.0f, 1.6f},
};

// The same fades for every card: quick enough not to hold up a player who
// has seen the card before, who can also tap it away.
constexpr float FADE_IN = 0.5f;
constexpr float ERB_FADE_IN = 0.4f;
constexpr float FADE_OUT = 0.6f;
constexpr float SKIP_FADE_OUT = 0.3f;

// Layout in reference units: the card's edge to the outer portraits, the
// band above the portraits for the level's number and title, the band below
// for the names, and the least room the card leaves around itself on the
// screen when it has to shrink.
constexpr float SIDE_MARGIN = 56.0f;
constexpr float TITLE_BAND = 132.0f;
constexpr float NAME_BAND = 96.0f;
constexpr float SCREEN_MARGIN = 24.0f;

const CardTemplate* FindTemplate(const std::string& name)
{
    for (const CardTemplate& t : TEMPLATES) {
        if (name == t.name) {
            return &t;
        }
    }
    return nullptr;
}

std::string KnownTemplates()
{
    std::string names;
    for (const CardTemplate& t : TEMPLATES) {
        names += (names.empty() ? "" : ", ") + std::string(t.name);
    }
    return names;
}

// The names players know the factions by.
const char* DisplayName(sim::ERace race)
{
    switch (race) {
    case sim::ERace::Nyan:
        return "Cats";
    case sim::ERace::Zombies:
        return "Zombies";
    case sim::ERace::Toasters:
        return "Toasters";
    case sim::ERace::Frog:
        return "Frogs";
    default:
        return sim::RaceName(race);
    }
}

engine::AudioList::Sounds Voice(sim::ERace race)
{
    switch (race) {
    case sim::ERace::Nyan:
        return engine::AudioList::VOICE_CATS;
    case sim::ERace::Zombies:
        return engine::AudioList::VOICE_ZOMBIES;
    case sim::ERace::Toasters:
        return engine::AudioList::VOICE_TOASTERS;
    case sim::ERace::Frog:
        return engine::AudioList::VOICE_FROGS;
    default:
        return engine::AudioList::NONE;
    }
}

// The level as log lines name it.
std::string LevelForLog()
{
    const sim::MapSave* save = sim::Game::Instance().CurrentMapSave();
    if (save != nullptr && !save->ID.empty()) {
        return save->ID;
    }
    return "level " + std::to_string(sim::Game::Level());
}

engine::Vector2 ParentSize(engine::GameObject* parent)
{
    if (const auto* rect = parent->GetComponent<engine::RectTransform>()) {
        return rect->Size();
    }
    return REFERENCE;
}

} // namespace

int VsScreenPlaces(const std::string& templateName)
{
    const CardTemplate* t = FindTemplate(templateName);
    return t != nullptr ? t->places : 0;
}

std::vector<sim::ERace> VsScreenFactions(const sim::Map& map)
{
    std::set<sim::ERace> owners;
    for (const auto& town : map.Towns()) {
        owners.insert(town->Owner());
    }
    std::vector<sim::ERace> factions;
    for (sim::ERace race : FACTIONS) {
        if (owners.count(race) != 0) {
            factions.push_back(race);
        }
    }
    return factions;
}

screens::VsScreen* BuildVsScreen(const UiKit& ui, engine::GameObject* parent, const std::string& templateName)
{
    const CardTemplate* tpl = FindTemplate(templateName);
    if (tpl == nullptr) {
        if (templateName.empty()) {
            engine::Log::Info(LevelForLog() + ": no versus card (its vsScreen is empty)");
        } else {
            engine::Log::Warning(LevelForLog() + ": no versus card template \"" + templateName +
                                 "\" (vsScreen); the templates are " + KnownTemplates());
        }
        return nullptr;
    }
    sim::Game& game = sim::Game::Instance();
    std::vector<sim::ERace> factions = VsScreenFactions(game.Map());
    if (static_cast<int>(factions.size()) != tpl->places) {
        engine::Log::Warning(LevelForLog() + ": the versus card " + tpl->name + " shows " +
                             std::to_string(tpl->places) + " factions, the level has " +
                             std::to_string(factions.size()));
        factions.resize(std::min(factions.size(), static_cast<std::size_t>(tpl->places)));
    }
    const int count = static_cast<int>(factions.size());

    engine::GameObject* root = ui.Stretched(parent, "VsScreen");
    // A press anywhere skips the card, and nothing below it takes the press.
    ui.Fill(root, {0.0f, 0.0f, 0.0f, 0.0f});
    auto* card = root->AddComponent<screens::VsScreen>();
    card->fadeInTime = FADE_IN;
    card->erbFadeInTime = ERB_FADE_IN;
    card->pauseAfterFadeIn = tpl->pauseAfterFadeIn;
    card->fadeOutTime = FADE_OUT;
    card->skipFadeOutTime = SKIP_FADE_OUT;

    engine::GameObject* main = ui.Stretched(root, "Main");
    card->mainCanG = main->AddComponent<engine::CanvasGroup>();
    ui.Fill(ui.Stretched(main, "Shade"), UiKit::SHADE)->SetRaycastTarget(false);

    // One row: the player, the emblem, the opponents. On a screen too narrow
    // for it (a phone held upright) the whole card is laid out smaller: every
    // size below, the texts' included, is scaled by `fit`.
    const float rowAtFull = static_cast<float>(count) * tpl->portrait * 1.16f + tpl->portrait * 0.78f;
    const engine::Vector2 full{rowAtFull + 2.0f * SIDE_MARGIN, TITLE_BAND + tpl->portrait + NAME_BAND};
    const engine::Vector2 room = ParentSize(parent);
    const float fit =
        std::min({1.0f, (room.x - 2.0f * SCREEN_MARGIN) / full.x, (room.y - 2.0f * SCREEN_MARGIN) / full.y});
    const float portrait = tpl->portrait * fit;
    const float badge = portrait * 0.78f;
    const float spacing = portrait * 0.16f;
    const float row = rowAtFull * fit;
    const engine::Vector2 size = full * fit;

    engine::GameObject* panel = ui.Element(main, "Card", CENTRE, {0.0f, 0.0f}, size);
    auto* background = panel->AddComponent<engine::UIImage>();
    // The card's own picture once the art has it; the dark panel until then.
    const bool ownArt = pres::ArtCatalogue::Instance().Contains("vs/card");
    background->SetSprite(UiKit::Art(ownArt ? "vs/card" : "panel/dark", fit));
    background->SetType(engine::EImageType::Sliced);
    background->SetRaycastTarget(false);

    engine::GameObject* erb = ui.Stretched(panel, "Erb");
    card->erbCanG = erb->AddComponent<engine::CanvasGroup>();

    const sim::MapSave* save = game.CurrentMapSave();
    const std::string number = "Level " + std::to_string(sim::Game::Level() + 1);
    const std::string title = save != nullptr ? save->title : std::string();
    const float top = size.y * 0.5f;
    const float textWidth = size.x - 60.0f * fit;
    // Dark ink on the parchment card, cream on the dark fallback panel.
    const engine::Color titleColor = ownArt ? UiKit::INK : UiKit::CREAM;
    const int titleOutline = ownArt ? 0 : 2;
    if (title.empty()) {
        ui.Label(erb, "Title", number, 46.0f * fit, titleColor, CENTRE, {0.0f, top - 74.0f * fit},
                 {textWidth, 60.0f * fit}, engine::EHorizontalAlign::Center, titleOutline);
    } else {
        ui.Label(erb, "Number", number, 26.0f * fit, UiKit::GOLD, CENTRE, {0.0f, top - 42.0f * fit},
                 {textWidth, 34.0f * fit}, engine::EHorizontalAlign::Center, 2);
        ui.Label(erb, "Title", title, 46.0f * fit, titleColor, CENTRE, {0.0f, top - 88.0f * fit},
                 {textWidth, 60.0f * fit}, engine::EHorizontalAlign::Center, titleOutline);
    }

    sim::RacesConfig& races = sim::Configs::RacesConfig();
    const float portraitY = top - TITLE_BAND * fit - portrait * 0.5f;
    const float nameY = portraitY - portrait * 0.5f - 34.0f * fit;
    float x = -row * 0.5f;
    for (int i = 0; i < count; ++i) {
        const sim::ERace race = factions[static_cast<std::size_t>(i)];
        const std::string name = DisplayName(race);
        const float centre = x + spacing * 0.5f + portrait * 0.5f;
        engine::GameObject* picture =
            ui.Element(panel, "Portrait " + name, CENTRE, {centre, portraitY}, {portrait, portrait});
        ui.Image(picture, races.GetRacePortrait(race));
        engine::Color color = races.GetRaceColor(race);
        color.a = 1.0f;
        ui.Label(erb, "Name " + name, name, 30.0f * fit, color, CENTRE, {centre, nameY},
                 {portrait + spacing, 40.0f * fit}, engine::EHorizontalAlign::Center, 2);
        x += portrait + spacing;
        if (i == 0) {
            engine::GameObject* emblem =
                ui.Element(panel, "Badge", CENTRE, {x + badge * 0.5f, portraitY}, {badge, badge});
            if (pres::ArtCatalogue::Instance().Contains("vs/badge")) {
                ui.Image(emblem, "vs/badge");
            } else {
                ui.Label(emblem, "Vs", "VS", badge * 0.5f, UiKit::GOLD, CENTRE, {0.0f, 0.0f}, {badge, badge},
                         engine::EHorizontalAlign::Center, 3);
            }
            x += badge;
        }
        if (Voice(race) != engine::AudioList::NONE) {
            card->factionSounds.push_back(Voice(race));
        }
    }

    // Nothing shows before Init starts the fade-in.
    card->mainCanG->SetAlpha(0.0f);
    card->erbCanG->SetAlpha(0.0f);
    return card;
}

} // namespace app
