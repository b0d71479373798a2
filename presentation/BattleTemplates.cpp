/*
 * Builds the object trees of the battlefield views in code. Each public function returns a
 * template, a function that creates a root under the given parent, adds the view component, wires
 * the view's references to its parts and returns the root. Nothing is created until a template is
 * run, and pictures and the label font are fetched from the art catalogue at that moment, so art
 * should be loaded before then if it is to show. Towns and bridges share one builder, and towns
 * also carry the templates of their count label and growth bar for later use. Sorting layers and
 * orders set here decide what covers what.
 */
#include "presentation/BattleTemplates.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/rendering/LineRenderer.h"
#include "engine/rendering/SlicedSpriteRenderer.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/rendering/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "presentation/ArtCatalogue.h"
#include "presentation/pool/ArrowsScaler.h"
#include "presentation/pool/RoadView.h"
#include "presentation/scenery/SceneryObject.h"
#include "presentation/scenery/SceneryZPlacer.h"
#include "presentation/sites/BridgeObject.h"
#include "presentation/sites/NarrowPassageObject.h"
#include "presentation/sites/TornadoObject.h"
#include "presentation/town/CaptureRing.h"
#include "presentation/town/GrowthBar.h"
#include "presentation/town/TownObject.h"
#include "presentation/unit/UnitAnimation.h"
#include "presentation/unit/UnitModule.h"
#include "presentation/unit/UnitObject.h"
#include "simulation/config/TornadoConfig.h"

namespace pres {

namespace {

// The town rings' picture. At the catalogue's size a ring lies under the
// town's ground plate; this size puts it round the plate, where it shows.
engine::Sprite RingPicture()
{
    engine::Sprite picture = ArtCatalogue::Instance().Get("ring/highlight");
    // Fewer pixels per unit mean a larger picture: the catalogue's 360 becomes 198, so the ring is
    // drawn about 1.8 times as large. The sprite is a copy, so other users of the picture keep its
    // size.
    picture.pixelsPerUnit *= 0.55f;
    return picture;
}

engine::SpriteRenderer* AddSprite(engine::GameObject& object, const char* layer, int order,
                                  const std::string& picture = {})
{
    auto* sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite->SetSortingLayerName(layer);
    sprite->SetSortingOrder(order);
    // With no picture named, the renderer is left without a sprite, for the caller or the view to
    // fill in later.
    if (!picture.empty()) {
        sprite->SetSprite(ArtCatalogue::Instance().Get(picture));
    }
    return sprite;
}

engine::TextMesh* AddLabel(engine::GameObject& object, float lineHeight)
{
    auto* text = object.AddComponent<engine::TextMesh>();
    text->SetSortingLayerName("UI");
    // The font may be null when it could not be opened; the label object is still made, so views
    // can hold on to it.
    text->SetFont(ArtCatalogue::Instance().LabelFont());
    text->SetLineHeight(lineHeight);
    text->Style().outlineWidth = 2;
    text->Style().outlineColor = engine::Color{0.1f, 0.08f, 0.06f, 1.0f};
    return text;
}

// The label anchors around a town, by label position: growth bar, count of a
// neutral town, count of a taken town (which shows its stars above it).
std::vector<TownUiPositions> TownAnchors()
{
    using P = sim::ETownUIPosition;
    // At the top, a taken town's count sits 0.3 higher than a neutral one's, at 1.5 instead of
    // 1.2, because the stars occupy heights 1.17 to 1.23. At the other three positions nothing is
    // in the way and both counts share one place.
    return {
        {P::Top, {0.0f, -0.42f}, {0.0f, 1.2f}, {0.0f, 1.5f}},
        {P::Left, {-0.95f, -0.2f}, {-0.95f, 0.25f}, {-0.95f, 0.25f}},
        {P::Right, {0.95f, -0.2f}, {0.95f, 0.25f}, {0.95f, 0.25f}},
        {P::Bottom, {0.0f, -0.42f}, {0.0f, -0.75f}, {0.0f, -0.75f}},
    };
}

// The parts every town-like view shares: building, ring, capsule, debug outline.
template <class View> View* BuildTownParts(engine::Scene& scene, engine::GameObject* root, bool withStars)
{
    // Any class used as View must declare every field set below, the stars included: the test of
    // withStars happens at run time, so that branch is compiled for each view.
    auto* view = root->AddComponent<View>();
    engine::GameObject* building = scene.CreateGameObject("Model", root);
    view->modelSprite = AddSprite(*building, "Towns", 0);

    engine::GameObject* ring = scene.CreateGameObject("Highlight", root);
    ring->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.05f});
    // Order -2 keeps the highlight beneath the building at 0 and beneath a town's refused ring at
    // -1.
    view->highlightSprite = AddSprite(*ring, "Towns", -2);
    view->highlightSprite->SetSprite(RingPicture());
    view->highlightSprite->SetColor({1.0f, 0.95f, 0.6f, 0.75f});
    // The ring is fully set up but starts switched off, so a new town does not look highlighted.
    view->highlightSprite->SetEnabled(false);
    view->selectedHighlightColor = {1.0f, 1.0f, 1.0f, 0.95f};
    view->highlightAnimScaleFactor = 1.15f;

    engine::GameObject* upgrade = scene.CreateGameObject("UpgradeButton", root);
    upgrade->GetTransform().SetLocalPosition({0.55f, 0.9f, -0.1f});
    AddSprite(*upgrade, "Towns", 3, "icon/next");
    view->upgradeButton = upgrade;

    const int townLayer = engine::LayerMask::NameToLayer("Town");
    // A negative number means that the project has no layer of that name; the root then keeps the
    // layer it was created with.
    if (townLayer >= 0) {
        root->SetLayer(townLayer);
    }
    view->capsuleCollider =
        root->AddComponent<engine::CapsuleCollider>(0.45f, 1.3f, 0, engine::Vector3{0.0f, 0.3f, 0.0f});

    engine::GameObject* outline = scene.CreateGameObject("ColliderOutline", root);
    // Only the look of the line is set. It gets no points here, so there is nothing to draw until
    // some are supplied.
    auto* line = outline->AddComponent<engine::LineRenderer>();
    line->SetSortingLayerName("Effects");
    line->SetWidth(0.03f);
    line->SetColor({0.2f, 1.0f, 0.3f, 1.0f});

    if (withStars) {
        // The middle star stands 0.06 higher than its neighbours, which sets the three in a
        // shallow arc. The index in this list is also the star's index in the view.
        const engine::Vector2 places[3] = {{-0.3f, 1.17f}, {0.0f, 1.23f}, {0.3f, 1.17f}};
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* star = scene.CreateGameObject("Star" + std::to_string(i), root);
            star->GetTransform().SetLocalPosition({places[i].x, places[i].y, -0.1f});
            AddSprite(*star, "Towns", 2, "star/tint");
            view->stars[static_cast<std::size_t>(i)] = star;
        }
    }
    view->townUiPositionses = TownAnchors();
    // This stores the template without running it; no label exists yet after the town is built.
    view->unitCountTemplate = BattleTemplates::UnitCountLabel();
    return view;
}

// The capture ring round the building (its middle stands above the town's
// position) and the crossed ring of a refused target, over the town.
void AddTownMarks(engine::Scene& scene, engine::GameObject* root, TownObject& view)
{
    engine::GameObject* capture = scene.CreateGameObject("CaptureRing", root);
    // The object stays inactive while its component is added and wired, and is activated again
    // below. Otherwise the ring would be live with its track and fill still null.
    capture->SetActive(false);
    capture->GetTransform().SetLocalPosition({0.0f, 0.3f, -0.2f});
    auto* ring = capture->AddComponent<CaptureRing>();
    ring->radii = {0.78f, 0.72f};
    ring->track = capture->AddComponent<engine::LineRenderer>();
    ring->track->SetSortingLayerName("Effects");
    ring->track->SetWidth(0.16f);
    ring->track->SetColor({0.1f, 0.08f, 0.06f, 0.6f});
    // The arc needs an object of its own because the capture object already carries the track's
    // line renderer.
    engine::GameObject* arc = scene.CreateGameObject("Arc", capture);
    ring->fill = arc->AddComponent<engine::LineRenderer>();
    ring->fill->SetSortingLayerName("Effects");
    ring->fill->SetSortingOrder(1);
    // The fill is narrower than the track, 0.11 against 0.16. Where both follow the same path, a
    // dark rim of 0.025 shows on either side, and order 1 keeps the fill on top.
    ring->fill->SetWidth(0.11f);
    capture->SetActive(true);
    view.captureRing = ring;

    // The refused ring lies where the selection ring does, round the ground
    // plate, dark; the cross stands over the building.
    engine::GameObject* refused = scene.CreateGameObject("Refused", root);
    engine::GameObject* dimRing = scene.CreateGameObject("Ring", refused);
    dimRing->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.04f});
    // The width is scaled twice as much as the height, which flattens the ring into an ellipse
    // like a circle lying on the ground.
    dimRing->GetTransform().SetLocalScale({1.8f, 0.9f, 1.0f});
    // The sprite is set separately because naming the picture in AddSprite would give it the
    // catalogue's smaller size.
    AddSprite(*dimRing, "Towns", -1)->SetSprite(RingPicture());
    dimRing->GetComponent<engine::SpriteRenderer>()->SetColor({0.2f, 0.2f, 0.2f, 0.8f});
    engine::GameObject* cross = scene.CreateGameObject("Cross", refused);
    cross->GetTransform().SetLocalPosition({0.0f, 0.35f, -0.2f});
    cross->GetTransform().SetLocalScale({1.5f, 1.5f, 1.0f});
    AddSprite(*cross, "Effects", 1, "icon/close")->SetColor({0.95f, 0.2f, 0.15f, 0.9f});
    // Ring and cross hang under one parent, so switching that single object shows or hides the
    // whole mark. It starts hidden.
    refused->SetActive(false);
    view.refusedMark = refused;
}

} // namespace

engine::Template BattleTemplates::Town()
{
    // The function captures nothing, so it can be kept and run any number of times, and each run
    // makes an independent town.
    return [](engine::Scene& scene, engine::GameObject* parent) {
        engine::GameObject* root = scene.CreateGameObject("Town", parent);
        auto* view = BuildTownParts<TownObject>(scene, root, true);
        AddTownMarks(scene, root, *view);
        view->unitGrowthTemplate = BattleTemplates::GrowthBar();
        return root;
    };
}

engine::Template BattleTemplates::Bridge()
{
    return [](engine::Scene& scene, engine::GameObject* parent) {
        engine::GameObject* root = scene.CreateGameObject("Bridge", parent);
        // A bridge shares the town's capsule, highlight and count template but gets no stars, no
        // capture ring or refused mark and no growth bar template.
        auto* view = BuildTownParts<BridgeObject>(scene, root, false);
        // The bridge lies on the road, below everything else of the towns.
        view->modelSprite->SetSortingLayerName("Roads");
        return root;
    };
}

engine::Template BattleTemplates::NarrowPassage()
{
    return [](engine::Scene& scene, engine::GameObject* parent) {
        engine::GameObject* root = scene.CreateGameObject("NarrowPassage", parent);
        // The passage does not use the shared town builder: it has no capsule, highlight or count
        // label, just two picture halves. Both start without a sprite.
        auto* view = root->AddComponent<NarrowPassageObject>();
        engine::GameObject* top = scene.CreateGameObject("Top", root);
        engine::GameObject* bot = scene.CreateGameObject("Bottom", root);
        view->topSprite = AddSprite(*top, "Towns", 0);
        view->botSprite = AddSprite(*bot, "Towns", 0);
        return root;
    };
}

engine::Template BattleTemplates::Unit()
{
    return [](engine::Scene& scene, engine::GameObject* parent) {
        engine::GameObject* root = scene.CreateGameObject("Unit", parent);
        auto* view = root->AddComponent<UnitObject>();
        // The count is a child so that it can float above the unit's own position. The soldiers
        // are not made here; they have a separate template.
        engine::GameObject* label = scene.CreateGameObject("Count", root);
        label->GetTransform().SetLocalPosition({0.0f, 0.52f, -0.5f});
        view->countText = AddLabel(*label, 0.26f);
        return root;
    };
}

engine::Template BattleTemplates::UnitModule()
{
    return [](engine::Scene& scene, engine::GameObject* parent) {
        engine::GameObject* root = scene.CreateGameObject("Soldier", parent);
        auto* animation = root->AddComponent<UnitAnimation>();
        animation->spriteRenderer = AddSprite(*root, "Units", 0);
        // The namespace is spelled out because, inside this class, the plain name means the member
        // function that returns the template and hides the component type.
        root->AddComponent<pres::UnitModule>()->animation = animation;
        return root;
    };
}

engine::Template BattleTemplates::Road()
{
    return [](engine::Scene& scene, engine::GameObject* parent) {
        engine::GameObject* root = scene.CreateGameObject("Road", parent);
        auto* line = root->AddComponent<engine::LineRenderer>();
        line->SetSortingLayerName("Roads");
        // Roads change only when highlighted: drawn into the ground's cached
        // picture while nothing else lies between them and the ground.
        line->SetBackdrop(true);
        line->SetWidth(0.42f);
        line->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        // Only the texture of this sprite is used. The line has its own width, so the catalogue's
        // pixels per unit play no part.
        const engine::Sprite road = ArtCatalogue::Instance().Get("road");
        line->SetTexture(road.texture, 1.0f);
        // White leaves a texture's colours unchanged. Without art there is no texture, and the
        // line gets a sandy colour so that roads can still be told from the ground.
        if (road.texture == nullptr) {
            line->SetColor({0.72f, 0.6f, 0.42f, 1.0f});
        }
        auto* view = root->AddComponent<RoadView>();
        view->highLightColor = {1.0f, 0.45f, 0.35f, 1.0f};
        return root;
    };
}

engine::Template BattleTemplates::RoadUseHighlight()
{
    return [](engine::Scene& scene, engine::GameObject* parent) {
        engine::GameObject* root = scene.CreateGameObject("RoadUse", parent);
        auto* line = root->AddComponent<engine::LineRenderer>();
        line->SetSortingLayerName("Roads");
        // The road itself stays at the default order in the same layer, so order 1 lays the arrows
        // over it.
        line->SetSortingOrder(1);
        // Laid and lifted with orders, still in between: cached with the
        // roads over the ground's picture.
        line->SetBackdrop(true);
        line->SetTexture(ArtCatalogue::Instance().Get("road/arrows").texture, 1.0f);
        auto* arrows = root->AddComponent<ArrowsScaler>();
        arrows->image = line;
        return root;
    };
}

engine::Template BattleTemplates::Tornado()
{
    return [](engine::Scene& scene, engine::GameObject* parent) {
        engine::GameObject* root = scene.CreateGameObject("Tornado", parent);
        auto* view = root->AddComponent<TornadoObject>();
        view->beastType = sim::EDungeonType::Tornado;
        // The authored tuning is the configuration asset that battle-sim
        // hands its headless spawner, so a tornado moves alike in both.
        try {
            // The tuning is loaded each time a tornado is built. If the asset is not found, the
            // view keeps the defaults of its config without a message; an asset that raises a data
            // error is logged and the tornado is still made.
            if (const auto asset = engine::Resources::Load(sim::TornadoConfig::ASSET_PATH)) {
                view->config = *sim::FromAsset<sim::TornadoConfig>(*asset);
            }
        } catch (const engine::DataError& e) {
            engine::Log::Error(std::string("Tornado tuning left at its defaults: ") + e.what());
        }
        // The first frame is given at once, so the tornado has a picture before any animation has
        // run.
        view->spriteRenderer = AddSprite(*root, "Effects", 0, "tornado/0");
        return root;
    };
}

engine::Template BattleTemplates::UnitCountLabel()
{
    return [](engine::Scene& scene, engine::GameObject* parent) {
        engine::GameObject* root = scene.CreateGameObject("TownCount", parent);
        // The returned label is not stored anywhere: it sits on the root itself, where a user of
        // the template can get it as a component.
        AddLabel(*root, 0.38f);
        // The owner's emblem left of the number (the layout places it beside
        // the text), a shape cue that does not rest on colour.
        engine::GameObject* emblem = scene.CreateGameObject("Emblem", root);
        // The emblem is switched off because it has no picture yet. Order -1 puts it behind the
        // number should the two overlap.
        AddSprite(*emblem, "UI", -1)->SetEnabled(false);
        return root;
    };
}

engine::Template BattleTemplates::GrowthBar()
{
    return [](engine::Scene& scene, engine::GameObject* parent) {
        engine::GameObject* root = scene.CreateGameObject("GrowthBar", parent);
        // As with the soldier's component, the namespace is needed because the member function of
        // the same name hides the type.
        auto* bar = root->AddComponent<pres::GrowthBar>();
        bar->frame = root->AddComponent<engine::SlicedSpriteRenderer>();
        bar->frame->SetSortingLayerName("UI");
        bar->frame->SetSprite(ArtCatalogue::Instance().Get("bar/frame"));
        bar->frame->SetColor({0.15f, 0.12f, 0.1f, 0.85f});
        // The frame's renderer occupies the root, so the fill gets a child object, which can also
        // be sized without changing the frame.
        engine::GameObject* fill = scene.CreateGameObject("Fill", root);
        bar->fill = fill->AddComponent<engine::SlicedSpriteRenderer>();
        bar->fill->SetSortingLayerName("UI");
        bar->fill->SetSortingOrder(1);
        bar->fill->SetSprite(ArtCatalogue::Instance().Get("bar/fill"));
        // Called last, when both frame and fill are set, so that the bar starts empty with all its
        // parts in place.
        bar->SetProgress(0.0f);
        return root;
    };
}

engine::Template BattleTemplates::Scenery()
{
    return [](engine::Scene& scene, engine::GameObject* parent) {
        engine::GameObject* root = scene.CreateGameObject("Scenery", parent);
        const int sceneryLayer = engine::LayerMask::NameToLayer("Scenery");
        // As for towns, an unknown layer name leaves the root on the layer it was created with.
        if (sceneryLayer >= 0) {
            root->SetLayer(sceneryLayer);
        }
        auto* view = root->AddComponent<SceneryObject>();
        root->AddComponent<SceneryZPlacer>();
        engine::GameObject* picture = scene.CreateGameObject("Picture", root);
        // No picture is named, so a new piece of scenery is blank until its view is given one.
        view->sprite = AddSprite(*picture, "Ground", SCENERY_ORDER);
        // Scenery never moves in the battle: its pictures join the ground's
        // cached picture instead of being drawn every frame.
        view->sprite->SetBackdrop(true);
        return root;
    };
}

} // namespace pres
