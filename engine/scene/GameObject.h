#pragma once

#include "engine/scene/Transform.h"

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Component;
class Scene;

// One object of a scene: a name, an active flag, a physics layer, a
// Transform, its components (owned, in the order they were added) and its
// children (owned, in drawing order). Root objects are owned by the Scene.
// Made only by Scene::CreateGameObject / Instantiate and freed only by the
// Scene's end-of-frame removal; never delete one directly.
class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

    bool ActiveSelf() const { return m_ActiveSelf; }
    // Active itself and all its parents.
    bool ActiveInHierarchy() const;
    // Runs OnEnable / OnDisable (and a first Awake) on the components of this
    // object and of every child whose activeInHierarchy changes.
    void SetActive(bool active);

    // Physics layer number 0..31 (see LayerMask).
    int Layer() const { return m_Layer; }
    void SetLayer(int layer);

    Transform& GetTransform() { return m_Transform; }
    const Transform& GetTransform() const { return m_Transform; }
    Scene& GetScene() const { return *m_Scene; }

    GameObject* Parent() const { return m_Parent; }
    std::size_t ChildCount() const { return m_Children.size(); }
    // Fails with IndexOutOfRangeError for an index past the last child.
    GameObject* GetChild(std::size_t index) const;
    // The first direct child with that name, or nullptr.
    GameObject* FindChild(const std::string& name) const;
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    std::size_t GetSiblingIndex() const;
    // Moves the object to that place among its siblings (clamped to the last).
    void SetSiblingIndex(std::size_t index);

    // Destroy was asked for this object or one of its parents.
    bool IsDestroyRequested() const;

    template <class T, class... Args> T* AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    template <class T> T* GetComponent() const
    {
        for (const auto& c : m_Components) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }

    template <class T> std::vector<T*> GetComponents() const
    {
        std::vector<T*> found;
        for (const auto& c : m_Components) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                found.push_back(t);
            }
        }
        return found;
    }

    // This object first, then its children depth first in child order;
    // inactive objects are skipped unless includeInactive.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !ActiveInHierarchy()) {
            return nullptr;
        }
        if (T* t = GetComponent<T>()) {
            return t;
        }
        for (const auto& child : m_Children) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }

    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> found;
        CollectInChildren<T>(includeInactive, found);
        return found;
    }

    // This object first, then its parents.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const
    {
        for (const GameObject* o = this; o != nullptr; o = o->m_Parent) {
            if (includeInactive || o->ActiveInHierarchy()) {
                if (T* t = o->GetComponent<T>()) {
                    return t;
                }
            }
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }

private:
    friend class Scene;

    GameObject(Scene& scene, std::string name);
    void Attach(std::unique_ptr<Component> component);

    template <class T> void CollectInChildren(bool includeInactive, std::vector<T*>& found) const
    {
        if (!includeInactive && !ActiveInHierarchy()) {
            return;
        }
        for (const auto& c : m_Components) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                found.push_back(t);
            }
        }
        for (const auto& child : m_Children) {
            child->CollectInChildren<T>(includeInactive, found);
        }
    }

    Scene* m_Scene;
    std::string m_Name;
    bool m_ActiveSelf = true;
    bool m_DestroyRequested = false;
    int m_Layer = 0;
    Transform m_Transform;
    GameObject* m_Parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_Children;
    std::vector<std::unique_ptr<Component>> m_Components;
};

} // namespace engine

#include "engine/scene/Component.h"
