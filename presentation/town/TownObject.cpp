/*
 * Keeps the view of one town in step with the model: building picture, highlight ring, soldier
 * label, emblem, stars, growth bar and capture ring. Init binds the town, subscribes to its events
 * and makes the label and the bar; from then on the events call refresh methods, which read the
 * town's present state again instead of adding up changes. Awake has to run before Init, because
 * it records the collider's authored size and creates the token that delayed callbacks hold
 * weakly. Removal and destruction both drop that token together with the subscriptions.
 */
#include "presentation/town/TownObject.h"

#include "diagnostics/DebugManager.h"
#include "engine/app/Time.h"
#include "engine/core/AudioList.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/rendering/LineRenderer.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/rendering/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/WaitObjects.h"
#include "engine/tween/Tweens.h"
#include "presentation/ArtCatalogue.h"
#include "presentation/pool/Pool.h"
#include "presentation/town/CaptureRing.h"
#include "presentation/town/GrowthBar.h"
#include "presentation/town/TownObjectRuntimeRepository.h"
#include "screens/GameController.h"
#include "simulation/Configs.h"
#include "simulation/Game.h"
#include "simulation/GameAudio.h"
#include "simulation/TimeEvents.h"
#include "simulation/Town.h"
#include "simulation/config/TownLevelConfig.h"

#include <cmath>

namespace pres {

namespace {

constexpr float PI = 3.14159265358979f;
// Seconds a refused target stays crossed after the release.
constexpr float REFUSED_FLASH_TIME = 0.6f;

engine::Color RaceColor(sim::ERace race)
{
    return sim::Configs::RacesConfig().GetRaceColor(race);
}

// The emblem sprite of a side that owns towns in battle; null for the others.
const char* EmblemPicture(sim::ERace race)
{
    switch (race) {
    case sim::ERace::Nyan:
        return "emblem/nyan";
    case sim::ERace::Zombies:
        return "emblem/zombies";
    case sim::ERace::Toasters:
        return "emblem/toasters";
    case sim::ERace::Frog:
        return "emblem/frog";
    default:
        return nullptr;
    }
}

// Fades the ring in to half opacity, holds it and fades it out, each for a third of the time. With
// a time of 3, the alpha is 0.25 half a second in, 0.5 from the first to the second second, and 0
// at the end. A time of zero skips both loops, so nothing is divided by it.
engine::Routine LevelStartHighlight(TownObject& view, engine::SpriteRenderer& ring, engine::Color ownerColor,
                                    float time)
{
    // Kept because the fades overwrite the colour; it is put back once the ring has faded out.
    const engine::Color remembered = ring.GetColor();
    const float thirdTime = time / 3.0f;
    float elapsed = 0.0f;
    ring.SetEnabled(true);
    ring.SetColor(ownerColor.WithAlpha(0.0f));
    while (elapsed < thirdTime) {
        elapsed += engine::Time::DeltaTime();
        ring.SetColor(ownerColor.WithAlpha(0.5f * engine::Clamp01(elapsed / thirdTime)));
        co_await engine::WaitFrame{};
    }
    co_await engine::WaitSeconds{thirdTime};
    elapsed = 0.0f;
    while (elapsed < thirdTime) {
        elapsed += engine::Time::DeltaTime();
        ring.SetColor(ownerColor.WithAlpha(0.5f * (1.0f - engine::Clamp01(elapsed / thirdTime))));
        co_await engine::WaitFrame{};
    }
    ring.SetColor(remembered);
    ring.SetEnabled(false);
    (void)view;
}

} // namespace

TownObject::TownObject() = default;
TownObject::~TownObject() = default;

void TownObject::Awake()
{
    if (capsuleCollider != nullptr) {
        // SetConfig multiplies these authored sizes by the configured town size. Scaling the
        // collider's current size instead would compound: a size of 1.2 applied twice would give
        // 1.44.
        templateCapsuleRadius = capsuleCollider->Radius();
        templateCapsuleHeight = capsuleCollider->Height();
    }
    // Callbacks that may outlive the view hold this pointer weakly and lock it before use. After
    // DropSubscriptions resets it, the lock fails and they do nothing.
    alive = std::make_shared<TownObject*>(this);
}

sim::ETownState TownObject::TownState() const
{
    return town != nullptr ? town->TownState() : sim::ETownState::None;
}

// Binds the view to its town and brings every part up to date once, since the events only report
// later changes. It is meant for a single call per view, as each call appends another set of
// subscriptions.
void TownObject::Init(sim::Town& newTown)
{
    town = &newTown;
    RefreshStars();
    // The position comes before the label, the bar and the collider outline, because their world
    // positions are worked out from it.
    GetTransform().SetPosition({newTown.position.x, newTown.position.y, 0.0f});

    subscriptions.push_back(
        engine::Subscribe(newTown.onSoldierCountChange, [this](std::int32_t value) { OnSoldierCountChange(value); }));
    subscriptions.push_back(engine::Subscribe(newTown.OnConfigChange, [this] { SetConfig(); }));
    subscriptions.push_back(engine::Subscribe(newTown.OnTownInternalStateChange, [this](sim::ETownInternalState state) {
        OnTownInternalStateChange(state);
    }));
    subscriptions.push_back(engine::Subscribe(
        newTown.OnTownOwnerChange, [this](sim::ERace previous, sim::ERace current) { OnNewOwner(previous, current); }));
    subscriptions.push_back(engine::Subscribe(newTown.OnUnitGrowthProgressChanged, [this](float progress) {
        // The value is stored even while the bar is hidden, so the bar shows the latest progress
        // as soon as it appears.
        lastGrowthProgress = progress;
        RefreshGrowthBar();
    }));
    subscriptions.push_back(
        engine::Subscribe(newTown.OnTownUIPositionChanged, [this](sim::Town* changed, sim::ETownUIPosition) {
            RefreshUnitCountTextPosition(changed->owner);
            RefreshGrowthBar();
        }));
    subscriptions.push_back(
        engine::Subscribe(newTown.OnTownStateChange, [this](sim::ETownState state) { RefreshTownState(state); }));
    // A standing order hides the growth bar, so setting or clearing the target has to re-evaluate
    // it.
    subscriptions.push_back(engine::Subscribe(newTown.OnTargetChange, [this] { RefreshGrowthBar(); }));
    subscriptions.push_back(engine::Subscribe(sim::Game::Instance().OnGameStateChanged, [this](sim::EGameState state) {
        if (state == sim::EGameState::GameProgress) {
            RefreshGrowthBar();
        }
    }));
    // Only the towns the player holds when the level is set up greet the start.
    if (newTown.owner == sim::ERace::Nyan) {
        subscriptions.push_back(engine::Subscribe(screens::GameController::OnLevelStartsInTime(),
                                                  [this](float time) { OnLevelStart(time); }));
    }

    if (upgradeButton != nullptr) {
        upgradeButton->SetActive(false);
    }
    if (highlightSprite != nullptr) {
        // Read before a state change can recolour the ring, since the destination state returns to
        // this authored colour. The reachable colour is the same with its alpha divided by 1.5, so
        // 0.6 becomes 0.4.
        baseHighlightColor = highlightSprite->GetColor();
        reachableHighlightColor = baseHighlightColor.WithAlpha(baseHighlightColor.a / 1.5f);
        defaultHighlightScale = highlightSprite->GetTransform().LocalScale();
    }

    // The lookup throws when the town's UI position has no entry, which stops Init before the
    // label and the bar are instantiated.
    const TownUiPositions& anchors = AnchorEntry();
    engine::GameObject* canvas = Pool::Instance().InSceneCanvas();
    // The label and the bar are created under the shared canvas, not under this view, so OnDestroy
    // has to destroy them itself.
    if (unitCountUiText == nullptr && unitCountTemplate) {
        engine::GameObject* label = GetScene().Instantiate(unitCountTemplate, canvas);
        label->GetTransform().SetAsLastSibling();
        unitCountUiText = label->GetComponentInChildren<engine::TextMesh>(true);
        unitCountEmblem = label->GetComponentInChildren<engine::SpriteRenderer>(true);
    }
    if (unitGrowthProgressBar == nullptr && unitGrowthTemplate) {
        engine::GameObject* bar = GetScene().Instantiate(unitGrowthTemplate, canvas);
        unitGrowthProgressBar = bar->GetComponentInChildren<GrowthBar>(true);
        bar->SetActive(false);
    }
    (void)anchors;
    if (unitCountUiText != nullptr) {
        unitCountUiText->SetText(std::to_string(newTown.SoldierCount()));
        unitCountUiText->SetColor(RaceColor(newTown.owner));
        // Towns and dungeons show 0 when empty; the sites keep their own rule.
        const bool showsZero =
            newTown.TownType() == sim::ETownType::Town || newTown.TownType() == sim::ETownType::Dungeon;
        unitCountUiText->SetEnabled(showsZero || newTown.SoldierCount() > 0);
    }
    RefreshUnitCountTextPosition(newTown.owner);
    SetConfig();
    if (captureRing != nullptr) {
        captureRing->SetTown(&newTown);
    }
    ShowRefusedTarget(false);
    // Must follow SetConfig, which scales the capsule that this outline is traced from.
    InitTownColliderRend();
    // The handler is given the weak token instead of the view, so a settings change after the view
    // has gone does nothing. It looks at the outline only when called, because a view without a
    // line renderer has none.
    std::weak_ptr<TownObject*> weak = alive;
    Varnel::Debug::DebugManager::Instance().RegisterBoolDebugSettingChangedHandler(
        Varnel::Debug::EDebugSetting::ShowTownColliders, [weak](bool show) {
            if (auto view = weak.lock(); view && (*view)->_townColliderLineRend != nullptr) {
                (*view)->_townColliderLineRend->GetGameObject().SetActive(show);
            }
        });
    TownObjectRuntimeRepository::Instance().AddTownObject(this);
    // Applied by hand, because the state event has not reported the state the town starts in.
    RefreshTownState(newTown.TownState());
}

// Finds the offsets for the town's current UI position; the first matching entry wins. It needs a
// bound town, and callers check for one first. A missing entry is an authoring error and throws,
// naming the position and the town.
const TownUiPositions& TownObject::AnchorEntry() const
{
    for (const auto& entry : townUiPositionses) {
        if (entry.townUiPosition == town->TownUiPosition()) {
            return entry;
        }
    }
    throw engine::KeyNotFoundError(std::string("town view: no label anchors for UI position ") +
                                   sim::TownUIPositionName(town->TownUiPosition()) + " (town " +
                                   std::to_string(town->id) + ")");
}

// The owner is a parameter so that an ownership event places the label by the owner it names.
// Neutral and taken towns use different offsets from the town's centre.
void TownObject::RefreshUnitCountTextPosition(sim::ERace newOwner)
{
    if (unitCountUiText == nullptr || town == nullptr) {
        return;
    }
    const TownUiPositions& anchors = AnchorEntry();
    const engine::Vector2 offset =
        newOwner != sim::ERace::Neutral ? anchors.unitCountPositionTaken : anchors.unitCountPositionNeutral;
    const engine::Vector3 centre = GetTransform().Position();
    labelAnchor = {centre.x + offset.x, centre.y + offset.y, -0.5f};
    unitCountUiText->GetTransform().SetPosition(labelAnchor);
}

// Applies the town's configuration to the view. Without a configuration, the picture, the ring
// scale and the collider stay as they are, while the label colour, stars, emblem and bar are still
// refreshed from the town.
void TownObject::SetConfig()
{
    if (town == nullptr) {
        return;
    }
    const sim::TownLevelConfig* config = town->TownConfig();
    if (config != nullptr) {
        SetSprite(StatePicture());
        if (highlightSprite != nullptr) {
            // The ring returns to this scale after every state change, so a
            // selection never loses the town's size.
            defaultHighlightScale = {2.0f * config->size, config->size, 1.0f};
            // The ring is twice as wide as it is high: a size of 1.5 gives a scale of 3 by 1.5.
            highlightSprite->GetTransform().SetLocalScale(defaultHighlightScale);
        }
        if (capsuleCollider != nullptr) {
            // Computed from the sizes recorded in Awake, so repeated configuration changes do not
            // add up.
            capsuleCollider->SetRadius(templateCapsuleRadius * config->size);
            capsuleCollider->SetHeight(templateCapsuleHeight * config->size);
        }
    }
    if (!town->CanLevelUp() && upgradeButton != nullptr) {
        upgradeButton->SetActive(false);
    }
    if (unitCountUiText != nullptr) {
        unitCountUiText->SetColor(RaceColor(town->owner));
    }
    // A capture and a level-up both come with a new configuration, so the
    // stars and the emblem follow the owner and the level from here.
    RefreshStars();
    RefreshEmblem();
    RefreshGrowthBar();
}

void TownObject::RefreshStars()
{
    if (town == nullptr || town->TownType() != sim::ETownType::Town) {
        return;
    }
    const sim::TownLevelConfig* config = town->TownConfig();
    const int level = config != nullptr ? config->level : 0;
    // Neutral and Beast towns show no stars, whatever their level.
    const bool taken = town->owner != sim::ERace::Neutral && town->owner != sim::ERace::Beast;
    // At level 2 the stars with index 0 and 1 are shown and the later ones hidden. A town without
    // a configuration counts as level 0 and shows none.
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (stars[i] == nullptr) {
            continue;
        }
        // Configuration levels count from 1: one star per level.
        const bool shown = taken && level > static_cast<int>(i);
        if (stars[i]->ActiveSelf() != shown) {
            stars[i]->SetActive(shown);
        }
        if (auto* sprite = stars[i]->GetComponent<engine::SpriteRenderer>()) {
            sprite->SetColor(RaceColor(town->owner));
        }
    }
}

int TownObject::StarsShown() const
{
    int shown = 0;
    for (const engine::GameObject* star : stars) {
        shown += star != nullptr && star->ActiveSelf() ? 1 : 0;
    }
    return shown;
}

// Reads the first star even when it is hidden, and gives the clear colour when that star or its
// sprite is absent.
engine::Color TownObject::StarColor() const
{
    const engine::GameObject* star = stars[0];
    const auto* sprite = star != nullptr ? star->GetComponent<engine::SpriteRenderer>() : nullptr;
    return sprite != nullptr ? sprite->GetColor() : engine::Color::Clear();
}

void TownObject::RefreshEmblem()
{
    if (unitCountEmblem == nullptr || town == nullptr) {
        return;
    }
    // A neutral town or a dungeon has no side to tell apart.
    const char* emblem = EmblemPicture(town->owner);
    unitCountEmblem->SetEnabled(emblem != nullptr);
    if (emblem != nullptr) {
        unitCountEmblem->SetSprite(ArtCatalogue::Instance().Get(emblem));
    }
}

// Picks the picture for the town's present state. The damaged picture is used during a siege or a
// capture, if the configuration names one; otherwise the base picture is. Without a configuration,
// the answer is the picture already set, so nothing changes.
std::string TownObject::StatePicture() const
{
    const sim::TownLevelConfig* config = town != nullptr ? town->TownConfig() : nullptr;
    if (config == nullptr) {
        return currentPicture;
    }
    const sim::ETownState state = town->TownState();
    const bool underAttack = state == sim::ETownState::Besieged || state == sim::ETownState::BeingCaptured;
    if (underAttack && !config->damagedSprite.empty()) {
        return config->damagedSprite;
    }
    return config->baseSprite;
}

// The state passed in is ignored, because StatePicture reads it from the town. Only sites of type
// Town change their picture with the state, but the bar is refreshed for all types, as it depends
// on the Growing state.
void TownObject::RefreshTownState(sim::ETownState)
{
    if (town != nullptr && town->TownType() == sim::ETownType::Town && town->TownConfig() != nullptr) {
        SetSprite(StatePicture());
    }
    RefreshGrowthBar();
}

void TownObject::SetSprite(const std::string& picture)
{
    // Remembered even without a sprite to show it on, since StatePicture falls back to this name.
    currentPicture = picture;
    if (modelSprite != nullptr) {
        modelSprite->SetSprite(ArtCatalogue::Instance().Get(picture));
    }
}

void TownObject::OnSoldierCountChange(std::int32_t value)
{
    if (unitCountUiText == nullptr) {
        return;
    }
    // An empty town shows 0: a missing number reads as "no number", not as
    // "undefended".
    unitCountUiText->SetEnabled(true);
    unitCountUiText->SetText(std::to_string(value));
}

bool TownObject::LabelVisible() const
{
    return unitCountUiText != nullptr && unitCountUiText->IsEnabled();
}

// Sets the ring and the upgrade button for the new selection state. Whatever the state, the
// running pulse is stopped and the ring's scale restored first. Without that, Selected would read
// a scale from the middle of a pulse, and the ring would grow from one selection to the next.
void TownObject::OnTownInternalStateChange(sim::ETownInternalState state)
{
    if (highlightTween.IsActive()) {
        highlightTween.Kill(false);
    }
    highlightTween = {};
    if (highlightSprite != nullptr) {
        highlightSprite->GetTransform().SetLocalScale(defaultHighlightScale);
    }
    engine::Log::Info(std::string("State changed to ") + sim::TownInternalStateName(state));
    switch (state) {
    case sim::ETownInternalState::None:
        StopHighlight();
        if (upgradeButton != nullptr) {
            upgradeButton->SetActive(false);
        }
        return;
    case sim::ETownInternalState::Selected:
        if (highlightSprite != nullptr) {
            highlightSprite->SetColor(selectedHighlightColor);
            Highlight();
            engine::Transform& ring = highlightSprite->GetTransform();
            // This is the restored default scale, so the pulse swings between the town's normal
            // ring size and that size times the factor. It repeats until the next state change or
            // OnDestroy kills it.
            const engine::Vector3 s = ring.LocalScale();
            highlightTween = engine::Tweens::Scale(ring,
                                                   {s.x * highlightAnimScaleFactor, s.y * highlightAnimScaleFactor,
                                                    s.z * highlightAnimScaleFactor},
                                                   0.5f)
                                 .SetLoops(-1, engine::ELoopType::Yoyo);
        }
        return;
    case sim::ETownInternalState::SelectedDestination:
        if (highlightSprite != nullptr) {
            highlightSprite->SetColor(baseHighlightColor);
        }
        Highlight();
        return;
    case sim::ETownInternalState::Editing:
        // Hides the ring but, unlike None, leaves the upgrade button as it is.
        StopHighlight();
        return;
    case sim::ETownInternalState::Reachable:
        if (highlightSprite != nullptr) {
            highlightSprite->SetColor(reachableHighlightColor);
        }
        Highlight();
        return;
    case sim::ETownInternalState::Removed:
        // Cuts off the model's events at once, as the object itself is only destroyed later.
        // OnDestroy calls this again, which then finds an empty list and an empty token.
        DropSubscriptions();
        // The town goes before the view does (at the end of the frame); the
        // ring must not look at it meanwhile.
        if (captureRing != nullptr) {
            captureRing->SetTown(nullptr);
        }
        TownObjectRuntimeRepository::Instance().RemoveTownObject(this);
        GetScene().Destroy(&GetGameObject());
        return;
    }
    // Reached only by a value outside the cases above, since each of them returns.
    throw engine::ArgumentOutOfRangeError("state: town internal state " + std::to_string(static_cast<int>(state)) +
                                          " is not known");
}

// Ends both ways in which the view is called back: the event subscriptions, and the weak token
// held by the debug handler, the flash timer and the upgrade event.
void TownObject::DropSubscriptions()
{
    subscriptions.clear();
    alive.reset();
}

void TownObject::OnDestroy()
{
    DropSubscriptions();
    // The endless pulse works on the ring's transform, so it has to stop before that transform
    // goes.
    if (highlightTween.IsActive()) {
        highlightTween.Kill(false);
    }
    // The repository may already be gone when the view is destroyed, hence the null check.
    if (auto* repository = TownObjectRuntimeRepository::InstanceIfAny()) {
        repository->RemoveTownObject(this);
    }
    if (unitCountUiText != nullptr) {
        GetScene().Destroy(&unitCountUiText->GetGameObject());
        unitCountUiText = nullptr;
    }
    if (unitGrowthProgressBar != nullptr) {
        GetScene().Destroy(&unitGrowthProgressBar->GetGameObject());
        unitGrowthProgressBar = nullptr;
    }
}

// Plays a sound only when the player's side is involved, with a loss checked before a gain; a
// change between two other sides is silent. The label moves here because its offset depends on
// whether the town is taken.
void TownObject::OnNewOwner(sim::ERace previousOwner, sim::ERace currentOwner)
{
    if (previousOwner == sim::ERace::Nyan) {
        sim::GameAudio().PlayAudio(engine::AudioList::TOWNLOST);
    } else if (currentOwner == sim::ERace::Nyan) {
        sim::GameAudio().PlayAudio(engine::AudioList::TOWNCAPTURED);
    }
    RefreshUnitCountTextPosition(currentOwner);
}

void TownObject::ShowRefusedTarget(bool show)
{
    refusedFlash = 0;
    if (refusedMark != nullptr && refusedMark->ActiveSelf() != show) {
        refusedMark->SetActive(show);
    }
}

void TownObject::FlashRefusedTarget()
{
    if (refusedMark == nullptr || !GetGameObject().ActiveInHierarchy()) {
        return;
    }
    ShowRefusedTarget(true);
    const int flash = ++refusedFlash;
    std::weak_ptr<TownObject*> weak = alive;
    // The token and the number are passed as parameters, not captured. A coroutine copies its
    // parameters into its own frame, whereas captures live in this temporary lambda, which is gone
    // before the wait ends.
    StartRoutine([](std::weak_ptr<TownObject*> view, int id) -> engine::Routine {
        co_await engine::WaitSeconds{REFUSED_FLASH_TIME};
        // A later flash or show owns the mark now.
        if (auto v = view.lock(); v && (*v)->refusedFlash == id) {
            (*v)->ShowRefusedTarget(false);
        }
    }(weak, flash));
}

bool TownObject::RefusedTargetShown() const
{
    return refusedMark != nullptr && refusedMark->ActiveSelf();
}

void TownObject::Highlight()
{
    if (highlightSprite != nullptr) {
        highlightSprite->SetEnabled(true);
    }
}

void TownObject::StopHighlight()
{
    if (highlightSprite != nullptr) {
        highlightSprite->SetEnabled(false);
    }
}

bool TownObject::RingVisible() const
{
    return highlightSprite != nullptr && highlightSprite->IsEnabled();
}

engine::Color TownObject::RingColor() const
{
    return highlightSprite != nullptr ? highlightSprite->GetColor() : engine::Color::Clear();
}

engine::Vector3 TownObject::RingScale() const
{
    return highlightSprite != nullptr ? highlightSprite->GetTransform().LocalScale() : engine::Vector3{};
}

// Decides whether the bar is shown, then colours, fills and places it. The answer depends on the
// owner, the target and the town state, so the handlers for those changes all lead here. A hidden
// bar returns early and is brought up to date when it next appears.
void TownObject::RefreshGrowthBar()
{
    if (unitGrowthProgressBar == nullptr || town == nullptr) {
        return;
    }
    // Only the player's own towns that grow and have no standing order show it.
    const bool show =
        town->owner == sim::ERace::Nyan && town->Target() == nullptr && town->TownState() == sim::ETownState::Growing;
    engine::GameObject& bar = unitGrowthProgressBar->GetGameObject();
    if (bar.ActiveSelf() != show) {
        bar.SetActive(show);
    }
    if (!show) {
        return;
    }
    unitGrowthProgressBar->SetFillColor(RaceColor(town->owner));
    unitGrowthProgressBar->SetProgress(lastGrowthProgress);
    // The bar is not a child of the view, so its world position is worked out from the town's
    // centre each time.
    const engine::Vector2 offset = AnchorEntry().unitGrowthPosition;
    const engine::Vector3 centre = GetTransform().Position();
    bar.GetTransform().SetPosition({centre.x + offset.x, centre.y + offset.y, -0.4f});
}

bool TownObject::GrowthBarVisible() const
{
    return unitGrowthProgressBar != nullptr && unitGrowthProgressBar->GetGameObject().ActiveSelf();
}

void TownObject::button_TownUpgrade()
{
    if (town == nullptr) {
        return;
    }
    town->LevelUpTown();
    // Read after the level-up, so the build picture comes from the configuration the town has now.
    // Setting it here also replaces a picture that SetConfig may have set during the call.
    const sim::TownLevelConfig* config = town->TownConfig();
    if (config == nullptr) {
        return;
    }
    SetSprite(config->buildSprite);
    if (modelSprite != nullptr) {
        engine::Transform& building = modelSprite->GetTransform();
        const engine::Vector3 s = building.LocalScale();
        building.SetLocalScale({s.x * 0.85f, s.y * 0.85f, s.z});
        engine::Tweens::Scale(building, s, 0.3f);
    }
    std::weak_ptr<TownObject*> weak = alive;
    // The town's id makes the event name differ between towns: town 7 uses "7upgrade". The
    // callback reads the configuration when it runs, so one that changed in the meantime supplies
    // the picture.
    sim::TimeEvents::AddEvent(std::to_string(town->id) + "upgrade", false, 1.0f, [weak] {
        if (auto view = weak.lock(); view && (*view)->town != nullptr && (*view)->town->TownConfig() != nullptr) {
            (*view)->SetSprite((*view)->town->TownConfig()->baseSprite);
        }
    });
}

void TownObject::OnLevelStart(float time)
{
    if (highlightSprite == nullptr || town == nullptr || !GetGameObject().ActiveInHierarchy()) {
        return;
    }
    StartRoutine(LevelStartHighlight(*this, *highlightSprite, RaceColor(town->owner), time));
}

// Traces the capsule collider as a closed line for the debug display. The capsule lies along the x
// axis: two straight edges joined by a half circle at either end. Without a line renderer or a
// collider there is nothing to trace.
void TownObject::InitTownColliderRend()
{
    if (_townColliderLineRend == nullptr) {
        _townColliderLineRend = GetGameObject().GetComponentInChildren<engine::LineRenderer>(true);
    }
    if (_townColliderLineRend == nullptr || capsuleCollider == nullptr) {
        return;
    }
    const engine::Vector3 c3 = capsuleCollider->Center();
    const engine::Vector2 c{c3.x, c3.y};
    const float r = capsuleCollider->Radius();
    // Half the length of the straight part. A height of 3 and a radius of 0.5 give 1, so the
    // outline reaches 1.5 to either side of the centre.
    const float h = capsuleCollider->Height() / 2.0f - r;
    std::vector<engine::Vector2> local;
    local.push_back({c.x - h, c.y + r});
    local.push_back({c.x + h, c.y + r});
    for (int i = 0; i < 10; ++i) {
        // Goes round the right end clockwise in steps of 18 degrees, from 90 down to -72; the
        // point pushed after the loop stands at -90.
        const float a = PI / 2.0f - static_cast<float>(i) * PI / 10.0f;
        local.push_back({c.x + h + r * std::cos(a), c.y + r * std::sin(a)});
    }
    local.push_back({c.x + h, c.y - r});
    local.push_back({c.x - h, c.y - r});
    for (int i = 0; i < 10; ++i) {
        // The left end likewise runs from 270 down to 108 degrees, and the repeated first point
        // completes it at 90.
        const float a = 3.0f * PI / 2.0f - static_cast<float>(i) * PI / 10.0f;
        local.push_back({c.x - h + r * std::cos(a), c.y + r * std::sin(a)});
    }
    local.push_back(local.front());
    std::vector<engine::Vector3> world;
    for (const auto& p : local) {
        // The line renderer is switched to world space below, so the collider's local points have
        // to be transformed here.
        world.push_back(GetTransform().TransformPoint({p.x, p.y, -1.0f}));
    }
    _townColliderLineRend->SetUseWorldSpace(true);
    _townColliderLineRend->SetPoints(std::move(world));
    // The handler registered in Init hears only later changes, so the starting visibility is read
    // from the setting.
    _townColliderLineRend->GetGameObject().SetActive(
        Varnel::Debug::DebugManager::Instance().GetBoolDebugSetting(Varnel::Debug::EDebugSetting::ShowTownColliders));
}

} // namespace pres
