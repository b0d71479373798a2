/*
 * Keeps the object tree. Active and destroy flags are stored per object and answered by walking up
 * the parents, so one flag governs a whole subtree without being copied into it. Changes of
 * activity, parent or component list are passed on to the Scene, which the object points to but
 * does not own.
 */
#include "engine/scene/GameObject.h"

#include "engine/core/Errors.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : m_Scene(&scene), m_Name(std::move(name)), m_Transform(*this) {}

// Children first, then components: a component's destructor may still look
// at its object, never at freed children of it.
GameObject::~GameObject()
{
    // The explicit order matters: left to the language, members go in reverse order of
    // declaration, which would free the components before the children.
    m_Children.clear();
    m_Components.clear();
}

bool GameObject::ActiveInHierarchy() const
{
    for (const GameObject* o = this; o != nullptr; o = o->m_Parent) {
        if (!o->m_ActiveSelf) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool active)
{
    if (m_ActiveSelf == active) {
        return;
    }
    m_ActiveSelf = active;
    m_Scene->RefreshTree(*this);
}

void GameObject::SetLayer(int layer)
{
    if (layer < 0 || layer > 31) {
        throw ArgumentOutOfRangeError("GameObject '" + m_Name + "': layer " + std::to_string(layer) +
                                      " is outside 0..31");
    }
    m_Layer = layer;
}

GameObject* GameObject::GetChild(std::size_t index) const
{
    if (index >= m_Children.size()) {
        throw IndexOutOfRangeError("GameObject '" + m_Name + "' has no child " + std::to_string(index) + " (" +
                                   std::to_string(m_Children.size()) + " children)");
    }
    return m_Children[index].get();
}

GameObject* GameObject::FindChild(const std::string& name) const
{
    for (const auto& child : m_Children) {
        if (child->m_Name == name) {
            return child.get();
        }
    }
    return nullptr;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays)
{
    m_Scene->Reparent(*this, parent, worldPositionStays);
}

std::size_t GameObject::GetSiblingIndex() const
{
    const auto& siblings = m_Scene->SiblingsOf(const_cast<GameObject&>(*this));
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return i;
        }
    }
    return 0;
}

void GameObject::SetSiblingIndex(std::size_t index)
{
    auto& siblings = m_Scene->SiblingsOf(*this);
    const std::size_t from = GetSiblingIndex();
    // An index past the end means the last place: with 4 siblings, 9 becomes 3.
    const std::size_t to = std::min(index, siblings.size() - 1);
    if (from == to) {
        return;
    }
    auto self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    // The target counts places after the removal. Moving A to 2 in A B C D leaves B C D, then
    // gives B C A D, so A does end at 2.
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(to), std::move(self));
}

bool GameObject::IsDestroyRequested() const
{
    for (const GameObject* o = this; o != nullptr; o = o->m_Parent) {
        if (o->m_DestroyRequested) {
            return true;
        }
    }
    return false;
}

void GameObject::Attach(std::unique_ptr<Component> component)
{
    Component& c = *component;
    c.m_GameObject = this;
    m_Components.push_back(std::move(component));
    // Registering comes last because Awake can run during AddComponent, and it may already ask for
    // its object or for sibling components.
    m_Scene->Register(c);
}

} // namespace engine
