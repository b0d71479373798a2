/*
 * Tracks the enabled controls in one shared list, derives each control's state and finds the next
 * control for navigation. OnEnable adds a control to the list, OnDisable and the destructor take
 * it out. Pointer calls only set flags and raise their events; LateUpdate turns the flags into a
 * state once a frame, raises the change and moves the tint. FindSelectableOn filters the list and
 * leaves the geometry to FindSelectable.
 */
#include "engine/ui/Selectable.h"

#include "engine/app/Time.h"
#include "engine/core/ClassWide.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// A static inside the function is built on first use, so the list exists whichever file's globals
// are set up first.
std::vector<Selectable*>& Listed()
{
    static std::vector<Selectable*> listed;
    return listed;
}

// The variable exists so that the call runs while globals are set up; the registered function
// empties the list.
const bool registered = ClassWide::Register("Selectable", [] { Listed().clear(); });

// The point where a ray from the rectangle's centre in `direction` leaves it.
Vector2 EdgePoint(const Rect& rect, Vector2 direction)
{
    const Vector2 half{rect.width * 0.5f, rect.height * 0.5f};
    // A zero component gives infinity, which takes that axis out of the minimum. For a 200x100
    // rectangle and direction (1, 0), t is 100, the middle of the right edge; a zero direction
    // gives the centre.
    const float tx = direction.x != 0.0f ? half.x / std::fabs(direction.x) : std::numeric_limits<float>::infinity();
    const float ty = direction.y != 0.0f ? half.y / std::fabs(direction.y) : std::numeric_limits<float>::infinity();
    const float t = std::min(tx, ty);
    return rect.Center() + direction * (std::isfinite(t) ? t : 0.0f);
}

std::size_t Slot(ENavigationDirection direction)
{
    // The mask keeps the index within the four slots for any value, 5 becoming 1.
    return static_cast<std::size_t>(direction) & 3u;
}

} // namespace

Selectable::~Selectable()
{
    std::erase(Listed(), this);
}

const std::vector<Selectable*>& Selectable::AllSelectables()
{
    return Listed();
}

Vector2 Selectable::DirectionVector(ENavigationDirection direction)
{
    switch (direction) {
    case ENavigationDirection::Up:
        return {0.0f, 1.0f};
    case ENavigationDirection::Right:
        return {1.0f, 0.0f};
    case ENavigationDirection::Down:
        return {0.0f, -1.0f};
    case ENavigationDirection::Left:
        return {-1.0f, 0.0f};
    }
    // A value outside the enum gives a zero vector, for which FindSelectable returns nullptr.
    return {};
}

Selectable* Selectable::FindSelectable(const Selectable& from, Vector2 direction,
                                       const std::vector<Selectable*>& candidates)
{
    const auto* fromRect = from.GetComponent<RectTransform>();
    if (fromRect == nullptr || direction.SqrMagnitude() <= 0.0f) {
        return nullptr;
    }
    const Vector2 dir = direction.Normalized();
    const Vector2 origin = EdgePoint(fromRect->CanvasRect(), dir);
    Selectable* best = nullptr;
    float bestScore = -std::numeric_limits<float>::infinity();
    for (Selectable* candidate : candidates) {
        if (candidate == nullptr || candidate == &from || !candidate->IsActiveAndEnabled()) {
            continue;
        }
        const auto* rect = candidate->GetComponent<RectTransform>();
        if (rect == nullptr) {
            continue;
        }
        const Vector2 toCentre = rect->CanvasRect().Center() - origin;
        const float dot = Vector2::Dot(dir, toCentre);
        if (dot <= 0.0f) {
            continue;
        }
        // A centre 10 ahead and 5 aside scores 10 / 125 = 0.08, one 50 straight ahead 50 / 2500 =
        // 0.02, so the near one wins. The floor limits the score of a centre almost on the origin.
        const float score = dot / std::max(toCentre.SqrMagnitude(), 1e-6f);
        // On equal scores the earlier candidate stays, so list order breaks ties.
        if (score > bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

Selectable* Selectable::ExplicitNeighbour(ENavigationDirection direction) const
{
    return m_Explicit[Slot(direction)];
}

void Selectable::SetExplicitNeighbour(ENavigationDirection direction, Selectable* neighbour)
{
    m_Explicit[Slot(direction)] = neighbour;
}

Selectable* Selectable::FindSelectableOn(ENavigationDirection direction) const
{
    // An explicit neighbour is returned as it is, even when it is disabled or not interactable.
    if (Selectable* neighbour = ExplicitNeighbour(direction)) {
        return neighbour;
    }
    std::vector<Selectable*> interactable;
    for (Selectable* s : Listed()) {
        if (s->IsInteractable()) {
            interactable.push_back(s);
        }
    }
    return FindSelectable(*this, DirectionVector(direction), interactable);
}

void Selectable::OnUIPointerDown(const PointerEventData& data)
{
    // Set even on a control that is not interactable; State tests that first, so it still reads as
    // Disabled.
    m_Held = true;
    m_PointerPressed.Raise(data);
}

void Selectable::OnUIPointerUp(const PointerEventData& data)
{
    m_Held = false;
    m_PointerReleased.Raise(data);
}

bool Selectable::IsInteractable() const
{
    return m_Interactable && CanvasGroup::Evaluate(GetGameObject()).interactable;
}

Graphic* Selectable::TargetGraphic() const
{
    return m_Target != nullptr ? m_Target : GetComponent<Graphic>();
}

ESelectionState Selectable::State() const
{
    if (!IsInteractable()) {
        return ESelectionState::Disabled;
    }
    // Held comes before hovered, so a pressed control stays Pressed when the pointer slides off
    // it.
    if (m_Held) {
        return ESelectionState::Pressed;
    }
    return m_Hovered ? ESelectionState::Highlighted : ESelectionState::Normal;
}

void Selectable::OnEnable()
{
    if (std::find(Listed().begin(), Listed().end(), this) == Listed().end()) {
        Listed().push_back(this);
    }
    // Taking the current state as the last one keeps enabling from raising OnStateChanged, and the
    // tint is set without a fade.
    m_LastState = State();
    ApplyTransition(true);
}

void Selectable::OnDisable()
{
    std::erase(Listed(), this);
    // Clearing the flags keeps a control disabled under the pointer from coming back highlighted
    // or pressed.
    m_Hovered = false;
    m_Held = false;
}

void Selectable::LateUpdate()
{
    // Comparing once a frame also catches changes made by SetInteractable or a canvas group, but a
    // press and release between two updates raises no state change.
    const ESelectionState state = State();
    if (state != m_LastState) {
        m_LastState = state;
        m_StateChanged.Raise(state);
    }
    ApplyTransition(false);
}

void Selectable::ApplyTransition(bool instant)
{
    Color target = m_Colors.normalColor;
    switch (State()) {
    case ESelectionState::Highlighted:
        target = m_Colors.highlightedColor;
        break;
    case ESelectionState::Pressed:
        target = m_Colors.pressedColor;
        break;
    case ESelectionState::Disabled:
        target = m_Colors.disabledColor;
        break;
    case ESelectionState::Normal:
        break;
    }
    if (instant || m_Colors.fadeDuration <= 0.0f) {
        m_Tint = target;
    } else {
        // Blends from the present tint, not from where the fade began: 0.02 s of a 0.1 s fade
        // closes a fifth of what remains, so the change starts fast and eases out. The branch
        // above keeps a zero duration out of the division.
        m_Tint = Color::Lerp(m_Tint, target, Time::UnscaledDeltaTime() / m_Colors.fadeDuration);
    }
    if (Graphic* graphic = TargetGraphic()) {
        graphic->SetTransitionTint(m_Tint);
    }
}

} // namespace engine
