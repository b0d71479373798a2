/*
 * Turns key and stick input into moves and presses on one screen's buttons, keeping two indexes
 * into the list. The current index is where keys start from and outlives a disable; the selected
 * index is the button showing the highlight, -1 for none. Start hands out the list indexes and
 * makes the first selection, and later enables select again. Each frame a manager compares itself
 * with the top-most of the shared enabled list, and only that one reads input: directions run
 * through ReadNavigation, NavigateTo and SelectButton, while Submit goes to the current button.
 */
#include "framework/ui/ButtonTransitionsManager.h"

#include "engine/core/ClassWide.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/ButtonTransitions.h"
#include "framework/ui/InputHelper.h"

#include <algorithm>
#include <optional>

namespace fw {

namespace {

using engine::ENavigationDirection;

struct Managers {
    std::vector<ButtonTransitionsManager*> enabled;
    // Raised on each enable, so a higher number means enabled later; it breaks ties between equal
    // sorting orders.
    std::uint64_t sequence = 0;
};

Managers& M()
{
    static Managers managers;
    return managers;
}

// The initialiser does the registering during static initialisation; the bool exists only to carry
// that call.
const bool registered =
    engine::ClassWide::Register("ButtonTransitionsManager", [] { ButtonTransitionsManager::Reset(); });

// The button named for a direction, so that a push its button already
// reported is not taken again from the axes (the engine's axes and
// direction buttons read the same keys, sticks and d-pads).
const char* ButtonName(ENavigationDirection direction)
{
    switch (direction) {
    case ENavigationDirection::Up:
        return "Up";
    case ENavigationDirection::Right:
        return "Right";
    case ENavigationDirection::Down:
        return "Down";
    case ENavigationDirection::Left:
        return "Left";
    }
    return "Up";
}

} // namespace

ButtonTransitionsManager* ButtonTransitionsManager::TopMost()
{
    ButtonTransitionsManager* top = nullptr;
    for (ButtonTransitionsManager* m : M().enabled) {
        // With sorting orders 0, 10, 10 and sequences 3, 1, 2 the third manager wins: order is
        // compared first, and the sequence only among equals.
        if (top == nullptr || m->SortingOrder() > top->SortingOrder() ||
            (m->SortingOrder() == top->SortingOrder() && m->m_EnableSequence > top->m_EnableSequence)) {
            top = m;
        }
    }
    return top;
}

void ButtonTransitionsManager::Reset()
{
    // Managers that are still enabled drop out of the list too and are listed again only by their
    // next OnEnable.
    M() = Managers{};
}

int ButtonTransitionsManager::SortingOrder() const
{
    // The nearest canvas counts, starting at the manager's own object; without one up to the root
    // the order is 0.
    for (const engine::GameObject* o = &GetGameObject(); o != nullptr; o = o->Parent()) {
        if (const auto* canvas = o->GetComponent<engine::Canvas>()) {
            return canvas->SortingOrder();
        }
    }
    return 0;
}

void ButtonTransitionsManager::OnEnable()
{
    if (std::find(M().enabled.begin(), M().enabled.end(), this) == M().enabled.end()) {
        M().enabled.push_back(this);
    }
    m_EnableSequence = ++M().sequence;
    m_WasTop = false;
    // On the first enable the buttons have no indexes yet, so the selection is left to Start.
    if (initiated) {
        SelectDefaultButton();
    }
}

void ButtonTransitionsManager::OnDisable()
{
    std::erase(M().enabled, this);
    m_WasTop = false;
    // The screen opens afresh next time: no button keeps its highlight.
    selectedButtonIndex = -1;
}

void ButtonTransitionsManager::Start()
{
    // A null entry is skipped but keeps its slot, so a button's given index equals its place in
    // the list. If the default is not in the list, its index stays -1 and the first usable button
    // stands in.
    for (std::size_t i = 0; i < managedButtons.size(); ++i) {
        ButtonTransitions* button = managedButtons[i];
        if (button == nullptr) {
            continue;
        }
        button->Init(this, static_cast<int>(i));
        if (button == defaultButton) {
            defaultButtonIndex = static_cast<int>(i);
            button->ShowGlow();
        }
    }
    initiated = true;
    SelectDefaultButton();
}

ButtonTransitions* ButtonTransitionsManager::At(int index) const
{
    if (index < 0 || index >= static_cast<int>(managedButtons.size())) {
        return nullptr;
    }
    return managedButtons[static_cast<std::size_t>(index)];
}

bool ButtonTransitionsManager::Usable(int index) const
{
    const ButtonTransitions* button = At(index);
    return button != nullptr && button->Usable();
}

ButtonTransitions* ButtonTransitionsManager::CurrentButton() const
{
    return At(currentButtonIndex);
}

void ButtonTransitionsManager::SelectDefaultButton()
{
    int index = defaultButtonIndex;
    // With the default at 2 and buttons 0 and 2 unusable, the loop settles on 1. If none is usable
    // the index stays at the default, which SelectButton then refuses.
    if (!Usable(index)) {
        for (int i = 0; i < static_cast<int>(managedButtons.size()); ++i) {
            if (Usable(i)) {
                index = i;
                break;
            }
        }
    }
    if (InputHelper::HasKeyboardOrJoystick() && index >= 0) {
        SelectButton(index);
    }
    // Set without keyboard or joystick as well, so that the first key press has a button to start
    // from although nothing is highlighted.
    currentButtonIndex = index;
}

void ButtonTransitionsManager::SelectButton(int index)
{
    if (!Usable(index)) {
        return;
    }
    // Without keyboard or joystick only the highlight moves and the start for keys stays put. This
    // comes before the early return below, so selecting the highlighted button again still brings
    // the current index back to it.
    if (InputHelper::HasKeyboardOrJoystick()) {
        currentButtonIndex = index;
    }
    if (index == selectedButtonIndex) {
        return;
    }
    // The old button must fade back before its index is overwritten, which keeps the highlight on
    // one button at a time.
    if (ButtonTransitions* previous = At(selectedButtonIndex)) {
        previous->ResetColor();
    }
    selectedButtonIndex = index;
    At(index)->HighlightColor();
}

void ButtonTransitionsManager::UnselectButton(int index)
{
    // Keys need a visible selection, so with keyboard or joystick the highlight stays.
    if (InputHelper::HasKeyboardOrJoystick()) {
        return;
    }
    selectedButtonIndex = -1;
    if (ButtonTransitions* button = At(index)) {
        button->ResetColor();
    }
}

void ButtonTransitionsManager::SelectCurrentButton()
{
    ButtonTransitions* current = CurrentButton();
    // No current button means index -1 or a null entry, which SelectButton ignores; only a current
    // button that has become unusable leads back to the default.
    if (current == nullptr || current->Usable()) {
        if (InputHelper::HasKeyboardOrJoystick()) {
            SelectButton(currentButtonIndex);
        }
        return;
    }
    SelectDefaultButton();
}

void ButtonTransitionsManager::SetEnabledSilent(bool enable)
{
    for (ButtonTransitions* button : managedButtons) {
        if (button != nullptr) {
            button->SetEnabledSilent(enable);
        }
    }
}

void ButtonTransitionsManager::NavigateTo(ENavigationDirection direction)
{
    ButtonTransitions* current = CurrentButton();
    if (current == nullptr) {
        return;
    }
    if (ButtonTransitions* target = current->NavigateToButton(direction)) {
        // Written here as well because SelectButton moves it only with keyboard or joystick on,
        // and a step read from an axis does not turn keyboard mode on.
        currentButtonIndex = target->GivenIndex();
        SelectButton(currentButtonIndex);
    }
}

void ButtonTransitionsManager::ReadNavigation()
{
    std::optional<ENavigationDirection> step;
    // The first match wins, so Left and Up pressed in the same frame give Left.
    for (ENavigationDirection d : {ENavigationDirection::Left, ENavigationDirection::Right, ENavigationDirection::Up,
                                   ENavigationDirection::Down}) {
        if (InputHelper::GetButtonDown(ButtonName(d))) {
            step = d;
            break;
        }
    }
    // Read every frame, so that their one-shot state follows the stick even
    // when a button already gave this frame's step.
    const int h = InputHelper::GetAxis("Horizontal");
    const int v = InputHelper::GetAxis("Vertical");
    int x = 0;
    int y = 0;
    InputHelper::GetDPad(x, y);
    const auto fromAxis = [&step](int value, ENavigationDirection positive, ENavigationDirection negative) {
        if (step || value == 0) {
            return;
        }
        const ENavigationDirection d = value > 0 ? positive : negative;
        // If a held key's axis reaches 1 only some frames after the press, the button is still
        // down then, so the push is not counted twice.
        if (!engine::Input::GetButton(ButtonName(d))) {
            step = d;
        }
    };
    fromAxis(h, ENavigationDirection::Right, ENavigationDirection::Left);
    fromAxis(v, ENavigationDirection::Up, ENavigationDirection::Down);
    fromAxis(x, ENavigationDirection::Right, ENavigationDirection::Left);
    fromAxis(y, ENavigationDirection::Up, ENavigationDirection::Down);
    if (step) {
        NavigateTo(*step);
    }
}

void ButtonTransitionsManager::Update()
{
    // Losing the top clears the flag, so the one-frame wait applies again on every return.
    if (TopMost() != this) {
        m_WasTop = false;
        return;
    }
    if (!m_WasTop) {
        // The keys of this frame may have closed the screen above; the axes
        // are read so that a stick held over the change gives no step.
        m_WasTop = true;
        int x = 0;
        int y = 0;
        InputHelper::GetAxis("Horizontal");
        InputHelper::GetAxis("Vertical");
        InputHelper::GetDPad(x, y);
        return;
    }
    // Navigation runs before Submit, so a direction and Submit in one frame press the button moved
    // to.
    ReadNavigation();
    if (InputHelper::GetButtonDown("Submit")) {
        // The current button may have been hidden or disabled since it was chosen, so the press
        // looks for a usable one first.
        if (CurrentButton() == nullptr || !CurrentButton()->Usable()) {
            SelectDefaultButton();
        }
        if (ButtonTransitions* current = CurrentButton()) {
            current->OnPointerDown(nullptr);
        }
    } else if (InputHelper::GetButtonUp("Submit")) {
        if (ButtonTransitions* current = CurrentButton()) {
            current->OnPointerUp(nullptr);
        }
    }
}

} // namespace fw
