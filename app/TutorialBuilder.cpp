#include "app/TutorialBuilder.h"

#include "app/ScreenLayout.h"
#include "app/UiKit.h"
#include "engine/animation/Animation.h"
#include "engine/di/SceneContext.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/video/VideoPlayer.h"
#include "presentation/ArtCatalogue.h"
#include "screens/GameUi.h"
#include "screens/tutorial/TutorialArrowDynamic.h"
#include "screens/tutorial/TutorialArrows_2_03.h"
#include "screens/tutorial/TutorialContainer.h"
#include "screens/tutorial/TutorialControllerLegacy.h"
#include "screens/tutorial/TutorialDoubleTapPage.h"
#include "screens/tutorial/TutorialHand.h"
#include "screens/tutorial/TutorialInstaller.h"
#include "screens/tutorial/TutorialPageTemplates.h"
#include "screens/tutorial/Tutorial_2_04.h"
#include "screens/tutorial/Tutorial_3_01.h"
#include "screens/tutorial/Tutorial_3_02.h"

#include <algorithm>
#include <functional>

namespace app {

namespace {

using screens::ETutorialBubbleType;

// The frame the bubble, the speaker and the buttons sit in (reference
// units): the cat at the lower left, the bubble to its right with its
// bottom edge on the buttons' centre line. Pages lay their words out in a
// frame of the same size at the same place.
constexpr engine::Vector2 FRAME{780.0f, 280.0f};
constexpr float PORTRAIT = 150.0f;
constexpr float BUBBLE_LEFT = 128.0f;
constexpr float BUBBLE_BOTTOM = 34.0f;
constexpr float TEXT_LEFT = BUBBLE_LEFT + 44.0f;
constexpr float TEXT_RIGHT = 30.0f;
constexpr float BUTTON = 76.0f;
constexpr float SCREEN_MARGIN = 12.0f;
constexpr float TITLE_SIZE = 30.0f;
constexpr float BODY_SIZE = 25.0f;
constexpr float LINE = BODY_SIZE * 1.25f;
// The shade over the battlefield while a page shows: light, so the towns a
// page points at stay easy to see.
constexpr engine::Color PAGE_SHADE{0.05f, 0.04f, 0.08f, 0.22f};
constexpr engine::Color ARROW_GOLD{1.0f, 0.80f, 0.25f, 1.0f};
constexpr engine::Color HIGHLIGHT_RED{0.95f, 0.30f, 0.25f, 0.9f};
// The tutorial clip the send-soldiers hint repeats with, in seconds.
constexpr float SEND_CLIP_LENGTH = 4.0f;

float BubbleHeight(ETutorialBubbleType type)
{
    switch (type) {
    case ETutorialBubbleType::Smallest:
        return 175.0f;
    case ETutorialBubbleType::Small:
        return 206.0f;
    case ETutorialBubbleType::Normal:
        break;
    }
    return 238.0f;
}

engine::Vector2 ParentSize(engine::GameObject* parent)
{
    if (const auto* rect = parent->GetComponent<engine::RectTransform>()) {
        return rect->Size();
    }
    return REFERENCE;
}

// How much the frame shrinks on a screen narrower than it (a phone held
// upright).
float Fit(engine::GameObject* parent)
{
    const engine::Vector2 room = ParentSize(parent);
    return std::min(1.0f, (room.x - 2.0f * SCREEN_MARGIN) / FRAME.x);
}

engine::GameObject* Frame(const UiKit& ui, engine::GameObject* parent, engine::Vector2 anchor)
{
    engine::GameObject* frame = ui.Element(parent, "Frame", anchor, {0.0f, 0.0f}, FRAME);
    const float fit = Fit(parent);
    frame->GetTransform().SetLocalScale({fit, fit, 1.0f});
    return frame;
}

// What a page says and where, and how its template adds its hints.
struct PageText {
    const char* name;
    ETutorialBubbleType bubble;
    engine::Vector2 anchor;
    const char* title;
    const char* body;
    // A picture beside the words (an art name), or none.
    const char* picture;
};

// Every rule the campaign brings in, on the first level that needs it.
// Lines are short enough for a phone held upright.
// clang-format off
const PageText PAGES[] = {
    // The first level: sending, neutral towns, the stream and how to stop it.
    {"SendSoldiers", ETutorialBubbleType::Small, {0.5f, 0.5f}, "Send your soldiers",
     "Drag from your town to a town\non its road: your soldiers\nmarch there and fight for it.", nullptr},
    {"TutorialArrows_2_03", ETutorialBubbleType::Smallest, {0.5f, 0.5f}, "Grey towns are neutral",
     "Take them first: every town\nyou hold makes new soldiers.", nullptr},
    {"StreamAndCancel", ETutorialBubbleType::Normal, {0.5f, 0.5f}, "One drag, a steady stream",
     "The road stays open: every new\nsoldier marches on by itself.\nTo stop the stream, tap your\ntown twice, as the hand shows.",
     nullptr},
    // The second: soldier counts, town levels and growth.
    {"Tutorial_2_04", ETutorialBubbleType::Small, {0.5f, 0.62f}, "Count the soldiers",
     "The number is a town's army.\nSend more soldiers than it\nholds to take it.", nullptr},
    {"TownGrowth", ETutorialBubbleType::Normal, {0.5f, 0.62f}, "Towns grow",
     "Towns make soldiers over time,\nbigger towns faster. A taken\nvillage grows a level.", "star/filled"},
    // The third: the speed and pause buttons.
    {"Tutorial_3_01", ETutorialBubbleType::Smallest, {0.5f, 0.55f}, "Too slow?",
     "The x2 button at the top\nmakes the battle twice as fast.", nullptr},
    {"Tutorial_3_02", ETutorialBubbleType::Smallest, {0.5f, 0.55f}, "Need a break?",
     "The pause button stops the\nbattle; press it again to play.", nullptr},
    // The levels that bring in a site or a second enemy.
    {"Bridge", ETutorialBubbleType::Normal, {0.5f, 0.62f}, "The bridge",
     "Send soldiers to the bridge\nto build it. Built, it joins\nthe towns on both banks.", "bridge/built/E"},
    {"TwoEnemies", ETutorialBubbleType::Small, {0.5f, 0.08f}, "Two enemies",
     "They fight each other too.\nStrike the one that is weak\nand keep your own towns full.", nullptr},
    {"NarrowPassage", ETutorialBubbleType::Normal, {0.5f, 0.72f}, "The narrow pass",
     "Only five soldiers at a time\nget through the gorge. Keep\nthe road open: they go in turns.",
     "passage/built/E"},
    {"Tornado", ETutorialBubbleType::Normal, {0.5f, 0.5f}, "Tornado!",
     "The storm's den sends tornadoes\nat the biggest garrison. Do not\npile every soldier in one town.",
     "tornado/0"},
    // The last levels of the first tier: tactics rather than new sites.
    {"Reinforce", ETutorialBubbleType::Small, {0.5f, 0.5f}, "Help your own towns",
     "Drag between your own towns\nto move soldiers to the one\nthe enemy marches on.", nullptr},
    {"ThreeEnemies", ETutorialBubbleType::Small, {0.5f, 0.5f}, "Three enemies",
     "They fight each other as well:\nlet them wear each other down,\nthen take the weakest corner.", nullptr},
    {"Counterattack", ETutorialBubbleType::Small, {0.5f, 0.5f}, "Strike while they march",
     "A town that sends its army out\nis nearly empty: take it before\nits soldiers come back.", nullptr},
};
// clang-format on

// The words of a page in its frame: title and body in the bubble of its size.
void Words(const UiKit& ui, engine::GameObject* frame, const PageText& text)
{
    const float top = BUBBLE_BOTTOM + BubbleHeight(text.bubble) - 22.0f;
    float left = TEXT_LEFT;
    if (text.picture != nullptr) {
        // The picture stands in the bubble's upper right corner.
        engine::GameObject* picture =
            ui.Element(frame, "Picture", {0.0f, 0.0f}, {1.0f, 1.0f}, {FRAME.x - 26.0f, top + 6.0f}, {88.0f, 88.0f});
        auto* image = ui.Image(picture, text.picture);
        image->SetColor(std::string(text.picture).rfind("icon/", 0) == 0 ? UiKit::INK : engine::Color::White());
    }
    const float width = FRAME.x - left - TEXT_RIGHT;
    engine::Text* title =
        ui.Label(frame, "Title", text.title, TITLE_SIZE, engine::Color{0.62f, 0.28f, 0.05f, 1.0f}, {0.0f, 0.0f},
                 {0.0f, 0.0f}, {width, TITLE_SIZE * 1.3f}, engine::EHorizontalAlign::Left);
    auto* titleRect = title->GetGameObject().GetComponent<engine::RectTransform>();
    titleRect->SetPivot({0.0f, 1.0f});
    titleRect->SetAnchoredPosition({left, top});
    const int lines =
        1 + static_cast<int>(std::count(text.body, text.body + std::char_traits<char>::length(text.body), '\n'));
    engine::Text* body = ui.Label(frame, "Body", text.body, BODY_SIZE, UiKit::INK, {0.0f, 0.0f}, {0.0f, 0.0f},
                                  {width, LINE * static_cast<float>(lines) + 6.0f}, engine::EHorizontalAlign::Left);
    body->SetAlignment(engine::EHorizontalAlign::Left, engine::EVerticalAlign::Top);
    auto* bodyRect = body->GetGameObject().GetComponent<engine::RectTransform>();
    bodyRect->SetPivot({0.0f, 1.0f});
    bodyRect->SetAnchoredPosition({left, top - TITLE_SIZE * 1.4f});
}

// A page template: the page component of kind T on a full-screen root, its
// words in their frame, and whatever `decorate` adds to its hints.
template <class T>
engine::Template PageTemplate(const UiKit& ui, const PageText& text,
                              std::function<void(engine::GameObject*, T&)> decorate)
{
    return [ui, text, decorate](engine::Scene&, engine::GameObject* parent) {
        engine::GameObject* root = ui.Stretched(parent, text.name);
        auto* page = root->AddComponent<T>();
        page->bubbleType = text.bubble;
        page->bubbleAnchor = text.anchor;
        // The hints first, so that they draw under the words.
        if (decorate) {
            decorate(root, *page);
        }
        Words(ui, Frame(ui, root, text.anchor), text);
        return root;
    };
}

engine::GameObject* TownArrow(const UiKit& ui, engine::GameObject* parent, int i)
{
    engine::GameObject* arrow = ui.Element(parent, "NeutralArrow" + std::to_string(i), {0.0f, 0.0f}, {0.5f, 0.0f},
                                           {0.0f, 0.0f}, {44.0f, 66.0f});
    ui.Image(arrow, "tutorial/arrow", ARROW_GOLD);
    arrow->SetActive(false);
    return arrow;
}

void AddTemplates(const UiKit& ui, screens::TutorialPageTemplates& templates, screens::TutorialControllerLegacy* legacy)
{
    for (const PageText& text : PAGES) {
        const std::string name = text.name;
        engine::Template made;
        if (name == "TutorialArrows_2_03") {
            made = PageTemplate<screens::TutorialArrows_2_03>(
                ui, text, [ui](engine::GameObject* root, screens::TutorialArrows_2_03& page) {
                    engine::GameObject* ring =
                        ui.Element(root, "EnemyHighlight", {0.0f, 0.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {130.0f, 130.0f});
                    ui.Image(ring, "ring/highlight", HIGHLIGHT_RED);
                    ring->SetActive(false);
                    page.enemyTownHighlight = ring;
                    for (int i = 0; i < 8; ++i) {
                        page.neutralTownArrows.push_back(TownArrow(ui, root, i));
                    }
                });
        } else if (name == "Tutorial_2_04") {
            made = PageTemplate<screens::Tutorial_2_04>(
                ui, text, [ui, text](engine::GameObject* root, screens::Tutorial_2_04& page) {
                    // The bubble's area, which the arrows keep out of.
                    engine::GameObject* frame = Frame(ui, root, text.anchor);
                    frame->SetName("ArrowFrame");
                    engine::GameObject* area = ui.Element(frame, "BubbleArea", {0.0f, 0.0f}, {0.0f, 0.0f},
                                                          {FRAME.x, BUBBLE_BOTTOM + BubbleHeight(text.bubble)});
                    page.bubbleArea = area->GetComponent<engine::RectTransform>();
                    std::vector<engine::Sprite> heads;
                    for (int i = 0; i < 16; ++i) {
                        heads.push_back(UiKit::Art("tutorial/head/" + std::to_string(i)));
                    }
                    for (int i = 0; i < 10; ++i) {
                        engine::GameObject* at = ui.Element(root, "CountArrow" + std::to_string(i), {0.0f, 0.0f},
                                                            {0.0f, 0.0f}, {1.0f, 1.0f});
                        auto* arrow = at->AddComponent<screens::TutorialArrowDynamic>();
                        arrow->dot = UiKit::Art("tutorial/dot");
                        arrow->headDirections = heads;
                        arrow->SetColor(ARROW_GOLD);
                        at->SetActive(false);
                        page.tutorialArrows.push_back(arrow);
                    }
                });
        } else if (name == "Tutorial_3_01") {
            made = PageTemplate<screens::Tutorial_3_01>(ui, text, {});
        } else if (name == "Tutorial_3_02") {
            made = PageTemplate<screens::Tutorial_3_02>(ui, text, {});
        } else if (name == "StreamAndCancel") {
            made = PageTemplate<screens::TutorialDoubleTapPage>(
                ui, text,
                [legacy](engine::GameObject*, screens::TutorialDoubleTapPage& page) { page.legacyTutorial = legacy; });
        } else {
            made = PageTemplate<screens::TutorialPage>(ui, text, {});
        }
        templates.templates[name] = std::move(made);
    }
}

engine::Sprite WorldArt(const std::string& name)
{
    return pres::ArtCatalogue::Instance().Get(name);
}

screens::TutorialControllerLegacy* BuildLegacy(engine::Scene& scene)
{
    engine::GameObject* object = scene.CreateGameObject("TutorialControllerLegacy");
    object->SetActive(false);
    auto* video = object->AddComponent<engine::VideoPlayer>();
    video->SetClip({"SendUnitTutorial", SEND_CLIP_LENGTH});
    auto* legacy = object->AddComponent<screens::TutorialControllerLegacy>();
    legacy->tutorialVideo = video;

    engine::GameObject* handObject = scene.CreateGameObject("TutorialHand", object);
    auto* animation = handObject->AddComponent<engine::Animation>();
    auto* hand = handObject->AddComponent<screens::TutorialHand>();
    engine::GameObject* picture = scene.CreateGameObject("Hand", handObject);
    auto* handRenderer = picture->AddComponent<engine::SpriteRenderer>();
    handRenderer->SetSprite(WorldArt("tutorial/hand"));
    handRenderer->SetSortingLayerName("UI");
    handRenderer->SetSortingOrder(20);
    picture->GetTransform().SetLocalPosition({0.0f, 0.0f, -1.0f});
    engine::GameObject* cross = scene.CreateGameObject("Cross", handObject);
    auto* crossRenderer = cross->AddComponent<engine::SpriteRenderer>();
    crossRenderer->SetSprite(WorldArt("tutorial/cross"));
    crossRenderer->SetSortingLayerName("UI");
    crossRenderer->SetSortingOrder(19);
    cross->GetTransform().SetLocalScale({0.8f, 0.8f, 1.0f});
    cross->SetActive(false);
    hand->handImage = picture;
    hand->crossImage = cross;
    // Two quick presses: the hand dips and comes back up twice.
    engine::AnimationClip tap(screens::TutorialHand::DOUBLETAP_ANIM_NAME, 1.0f);
    const engine::Vector3 up{1.0f, 1.0f, 1.0f};
    const engine::Vector3 down{0.8f, 0.8f, 1.0f};
    for (auto [time, scale] : {std::pair{0.0f, up}, {0.15f, down}, {0.3f, up}, {0.45f, down}, {0.6f, up}, {1.0f, up}}) {
        tap.AddKey("handScale", time, scale);
    }
    animation->AddClip(tap);
    animation->BindVector3("handScale", [picture](engine::Vector3 s) { picture->GetTransform().SetLocalScale(s); });
    handObject->SetActive(false);
    legacy->tutorialHand = hand;
    object->SetActive(true);
    return legacy;
}

} // namespace

std::vector<std::string> TutorialPageTemplateNames()
{
    std::vector<std::string> names;
    for (const PageText& text : PAGES) {
        names.emplace_back(text.name);
    }
    return names;
}

TutorialParts BuildTutorial(const UiKit& ui, engine::GameObject* root, screens::GameUi& gameUi)
{
    TutorialParts parts;
    parts.legacy = BuildLegacy(ui.Scene());

    engine::GameObject* tutorial = ui.Stretched(root, "Tutorial");
    parts.installer = tutorial->AddComponent<screens::TutorialInstaller>();
    auto* templates = tutorial->AddComponent<screens::TutorialPageTemplates>();
    AddTemplates(ui, *templates, parts.legacy);

    engine::GameObject* panel = ui.Stretched(tutorial, "TutorialContainer");
    // Catches the pointer, so a tap beside the bubble does nothing.
    ui.Fill(panel, PAGE_SHADE);
    auto* container = panel->AddComponent<screens::TutorialContainer>();
    engine::GameObject* frame = Frame(ui, panel, {0.5f, 0.5f});
    frame->SetName("BubbleFrame");
    container->bubbleFrame = frame->GetComponent<engine::RectTransform>();
    for (ETutorialBubbleType type :
         {ETutorialBubbleType::Smallest, ETutorialBubbleType::Small, ETutorialBubbleType::Normal}) {
        const float height = BubbleHeight(type);
        engine::GameObject* bubble =
            ui.Element(frame, "Bubble" + std::to_string(static_cast<int>(type)), {0.0f, 0.0f}, {0.0f, 0.0f},
                       {BUBBLE_LEFT, BUBBLE_BOTTOM}, {FRAME.x - BUBBLE_LEFT, height});
        auto* picture = bubble->AddComponent<engine::UIImage>();
        picture->SetSprite(UiKit::Art("tutorial/bubble", 0.7f));
        picture->SetType(engine::EImageType::Sliced);
        picture->SetRaycastTarget(true);
        bubble->SetActive(false);
        container->bubbleTypeObjects.push_back({type, bubble});
    }
    // The speaker: the player's cat.
    engine::GameObject* speaker = ui.Element(frame, "Speaker", {0.0f, 0.0f}, {0.0f, 0.0f}, {PORTRAIT, PORTRAIT});
    ui.Image(speaker, "portrait/nyan");
    container->previousPageButton = ui.RoundButton(frame, "PreviousPage", "tutorial/previous", {0.0f, 0.0f},
                                                   {BUBBLE_LEFT + 100.0f, BUBBLE_BOTTOM}, BUTTON, {});
    container->nextPageButton =
        ui.RoundButton(frame, "NextPage", "icon/next", {0.0f, 0.0f}, {FRAME.x - 60.0f, BUBBLE_BOTTOM}, BUTTON, {});
    container->closeTutorialButton = ui.WideButton(frame, "CloseTutorial", "icon/play", "Play", {0.0f, 0.0f},
                                                   {FRAME.x - 92.0f, BUBBLE_BOTTOM}, {184.0f, BUTTON}, {});
    for (engine::Button* button :
         {container->previousPageButton, container->nextPageButton, container->closeTutorialButton}) {
        button->GetGameObject().GetComponent<engine::RectTransform>()->SetPivot({0.5f, 0.5f});
    }
    // Keys and pads go through the pages too: Return presses Next, and Close
    // (Play) on the last page, where Next is hidden.
    ui.Menu(frame, {container->nextPageButton, container->closeTutorialButton, container->previousPageButton},
            container->nextPageButton);
    panel->SetActive(false);
    parts.container = container;
    gameUi.tutorialContainer = container;
    return parts;
}

void InstallTutorial(engine::Scene& scene, const TutorialParts& parts)
{
    // One dependency container per scene: the one whose set-up has run (the
    // sound's), else one of the tutorial's own.
    for (engine::SceneContext* context : scene.FindObjectsOfType<engine::SceneContext>(true)) {
        if (context->HasRun()) {
            context->GetContainer().Install(*parts.installer);
            context->GetContainer().Build();
            return;
        }
    }
    auto* context = parts.installer->GetGameObject().AddComponent<engine::SceneContext>();
    context->AddInstaller(*parts.installer);
    context->Run();
}

} // namespace app
