/*
 * Keeps the object tree and the flat component list in step and carries components from waking to
 * teardown. New components, finished builders and reparented trees all pass through Refresh, which
 * compares a component's flags with its object's activation and calls only the steps for what
 * changed. RunFrame walks the list by index, so a torn-down component merely leaves an empty slot
 * until the frame ends. Destroy just queues; ProcessRemovals then runs the teardown steps before
 * it frees anything they might still look at.
 */
#include "engine/scene/Scene.h"

#include "engine/camera/Camera.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

#include <algorithm>
#include <exception>
#include <limits>

namespace engine {

namespace {

// The pointer is a function-local static, so it is ready on first use even when that happens
// during static initialization of another source file.
Scene*& CurrentScene()
{
    static Scene* current = nullptr;
    return current;
}

// The hook only forgets the current scene; it does not destroy it.
const bool registered = ClassWide::Register("Scene", [] { CurrentScene() = nullptr; });

// Appends a parent before its children and siblings in order, so calls for several roots can fill
// one list. The list holds plain pointers and is a snapshot: objects added later are not in it.
void CollectTree(GameObject& root, std::vector<GameObject*>& out)
{
    out.push_back(&root);
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        CollectTree(*root.GetChild(i), out);
    }
}

} // namespace

// Callers set the matching flag before they come here, so a step that throws counts as done and is
// not repeated. Only exceptions derived from std::exception are caught.
template <class F> void Scene::Invoke(Component& component, F&& step)
{
    try {
        step(component);
    } catch (const std::exception& e) {
        Log::Exception(std::string(e.what()) + " (in a component of '" + component.GetGameObject().Name() + "')", "");
    }
}

Scene::Scene(std::string name) : m_Name(std::move(name))
{
    if (CurrentScene() == nullptr) {
        CurrentScene() = this;
    }
}

Scene* Scene::Current()
{
    return CurrentScene();
}

// Takes no ownership. After nullptr there is no current scene, and the next scene constructed
// takes the place.
void Scene::MakeCurrent(Scene* scene)
{
    CurrentScene() = scene;
}

Scene::~Scene()
{
    // Routines first, while everything they may point at still exists.
    m_Routines.StopAll();
    // Components still waiting to wake must not get Awake while the scene is going down.
    m_PendingAwake.clear();
    // The size is read again on each turn because an OnDestroy step may add a root. No tree is
    // freed until all are torn down, so these steps can still reach objects of other trees.
    for (std::size_t i = 0; i < m_Roots.size(); ++i) {
        TearDown(*m_Roots[i]);
    }
    m_Roots.clear();
    // Cleared last, so teardown steps that ask for Current() still find this scene if it was the
    // current one.
    if (CurrentScene() == this) {
        CurrentScene() = nullptr;
    }
}

// The result is a borrowed pointer: the parent's child list or m_Roots owns the object. It is
// appended, so it becomes the last sibling.
GameObject* Scene::CreateGameObject(std::string name, GameObject* parent)
{
    std::unique_ptr<GameObject> object(new GameObject(*this, std::move(name)));
    GameObject* raw = object.get();
    if (parent != nullptr) {
        object->m_Parent = parent;
        parent->m_Children.push_back(std::move(object));
    } else {
        m_Roots.push_back(std::move(object));
    }
    return raw;
}

GameObject* Scene::Instantiate(const Template& builder, GameObject* parent)
{
    if (!builder) {
        throw ArgumentOutOfRangeError("Instantiate: the template is empty");
    }
    // Waking sits in a destructor so that it happens after the builder has returned, and the depth
    // is also restored when the builder throws. With nested calls the depth goes 1, 2, 1, 0, and
    // only the step to 0 wakes components, so an inner tree waits for the outermost builder.
    struct Depth {
        Scene& scene;
        explicit Depth(Scene& s) : scene(s) { ++scene.m_InstantiateDepth; }
        ~Depth()
        {
            if (--scene.m_InstantiateDepth > 0) {
                return;
            }
            // Components made by a builder wake in creation order once the
            // builder has set their authored values.
            auto pending = std::move(scene.m_PendingAwake);
            scene.m_PendingAwake.clear();
            for (Component* c : pending) {
                if (!c->m_TornDown) {
                    scene.Refresh(*c);
                }
            }
        }
    } depth(*this);
    return builder(*this, parent);
}

// The stored index lets TearDown empty the right slot without a search, so it must match the
// position in m_Components at all times.
void Scene::Register(Component& component)
{
    component.m_SceneIndex = m_Components.size();
    m_Components.push_back(&component);
    if (m_InstantiateDepth > 0) {
        m_PendingAwake.push_back(&component);
        return;
    }
    Refresh(component);
}

// Can be called at any time and does nothing when the state already fits. Each flag changes before
// its step runs, so a nested Refresh from inside Awake or OnEnable sees the new state and does not
// call the same step twice.
void Scene::Refresh(Component& c)
{
    if (c.m_TornDown) {
        return;
    }
    GameObject& object = c.GetGameObject();
    // Awake is put off while a builder runs or the object is inactive. Since m_Awoken stays false,
    // OnEnable waits with it.
    if (!c.m_Awoken && m_InstantiateDepth == 0 && object.ActiveInHierarchy()) {
        c.m_Awoken = true;
        Invoke(c, [](Component& x) { x.Awake(); });
    }
    // Awake may have changed the flags; read them again.
    const bool shouldLive = c.m_Awoken && c.m_Enabled && object.ActiveInHierarchy() && !c.m_TornDown;
    if (shouldLive && !c.m_Live) {
        c.m_Live = true;
        Invoke(c, [](Component& x) { x.OnEnable(); });
    } else if (!shouldLive && c.m_Live) {
        c.m_Live = false;
        Invoke(c, [](Component& x) { x.OnDisable(); });
    }
    // Disabling just the component leaves its routines running; only an inactive object ends them.
    if (!object.ActiveInHierarchy()) {
        m_Routines.StopAllOwnedBy(&c);
    }
}

// The objects are collected first because a life-cycle step may change the tree. Components are
// read by index since a step may add one and move the vector's storage.
void Scene::RefreshTree(GameObject& root)
{
    std::vector<GameObject*> objects;
    CollectTree(root, objects);
    for (GameObject* o : objects) {
        for (std::size_t i = 0; i < o->m_Components.size(); ++i) {
            Refresh(*o->m_Components[i]);
        }
    }
}

// The answer follows m_Parent, so Reparent asks once before changing it, for the old list, and
// once after, for the new one.
std::vector<std::unique_ptr<GameObject>>& Scene::SiblingsOf(GameObject& object)
{
    return object.m_Parent != nullptr ? object.m_Parent->m_Children : m_Roots;
}

void Scene::Reparent(GameObject& object, GameObject* parent, bool worldPositionStays)
{
    if (parent == object.m_Parent) {
        return;
    }
    // Walks up from the new parent; meeting the object on the way means the move would close a
    // loop and cut the tree off from its root.
    for (GameObject* p = parent; p != nullptr; p = p->m_Parent) {
        if (p == &object) {
            Log::Error("SetParent: '" + object.Name() + "' cannot be put under itself or one of its children");
            return;
        }
    }
    if (parent != nullptr && &parent->GetScene() != this) {
        Log::Error("SetParent: '" + object.Name() + "' and '" + parent->Name() + "' belong to different scenes");
        return;
    }
    // World values are computed through the parents, so they must be read before the object
    // changes place.
    Transform& t = object.GetTransform();
    const Vector3 worldPosition = t.Position();
    const float worldRotation = t.Rotation();
    const Vector3 worldScale = t.LossyScale();

    auto& from = SiblingsOf(object);
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &object; });
    // Ownership is taken out first; erasing the filled entry would destroy the object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);
    object.m_Parent = parent;
    SiblingsOf(object).push_back(std::move(owned));

    if (worldPositionStays) {
        t.SetPosition(worldPosition);
        t.SetRotation(worldRotation);
        const Vector3 parentScale = parent != nullptr ? parent->GetTransform().LossyScale() : Vector3{1, 1, 1};
        // A world scale of 6 under a parent scale of 2 gives a local 3. A parent scale of 0 gives
        // 0 instead of a division by zero.
        auto divide = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
        t.SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                         divide(worldScale.z, parentScale.z)});
    }
    // The new parent may be active where the old one was not, or the reverse, so the whole moved
    // tree is checked.
    RefreshTree(object);
}

void Scene::Destroy(GameObject* object)
{
    if (object == nullptr || object->m_DestroyRequested) {
        return;
    }
    object->m_DestroyRequested = true;
    m_PendingDestroyObjects.push_back(object);
}

void Scene::Destroy(Component* component)
{
    if (component == nullptr || component->m_DestroyRequested || component->m_TornDown) {
        return;
    }
    component->m_DestroyRequested = true;
    m_PendingDestroyComponents.push_back(component);
}

// Collects every object before comparing names, so the cost grows with the scene on each call.
GameObject* Scene::Find(const std::string& name, bool includeInactive) const
{
    std::vector<GameObject*> objects;
    for (const auto& root : m_Roots) {
        CollectTree(*root, objects);
    }
    for (GameObject* o : objects) {
        if (o->Name() == name && (includeInactive || o->ActiveInHierarchy())) {
            return o;
        }
    }
    return nullptr;
}

void Scene::PointerDownNotifications()
{
    if (!Input::GetPointerDown()) {
        return;
    }
    Camera* camera = Camera::Main();
    if (camera == nullptr) {
        return;
    }
    // Objects on the ignore-raycast layer neither receive the press nor block it for those behind
    // them.
    const LayerMask mask = LayerMask::Everything().Without(LayerMask::IGNORE_RAYCAST_LAYER);
    const auto hit = Physics::Raycast(camera->ScreenPointToRay(Input::PointerPosition()),
                                      std::numeric_limits<float>::infinity(), mask);
    if (!hit || &hit->collider->GetScene() != this) {
        return;
    }
    GameObject& object = hit->collider->GetGameObject();
    // Each live component of the hit object is told, not just the collider; the size is reread
    // because a handler may add components.
    for (std::size_t i = 0; i < object.m_Components.size(); ++i) {
        Component& c = *object.m_Components[i];
        if (c.m_Live) {
            Invoke(c, [](Component& x) { x.OnPointerDown(); });
        }
    }
}

void Scene::RunFrame()
{
    ++m_FrameNumber;
    PointerDownNotifications();

    // Components made during this frame's steps wait for the next frame.
    const std::size_t count = m_Components.size();
    // All Start steps finish before the first Update. Slots keep their positions during these
    // loops, and one emptied by a teardown is skipped.
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = m_Components[i];
        if (c != nullptr && c->m_Live && !c->m_Started) {
            c->m_Started = true;
            Invoke(*c, [](Component& x) { x.Start(); });
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = m_Components[i];
        // A component that became live after the Start loop passed it has not started yet, so it
        // gets its first Update in the next frame, after its Start.
        if (c != nullptr && c->m_Live && c->m_Started) {
            Invoke(*c, [](Component& x) { x.Update(); });
        }
    }

    m_Routines.ResumeAll();

    for (std::size_t i = 0; i < count; ++i) {
        Component* c = m_Components[i];
        if (c != nullptr && c->m_Live && c->m_Started) {
            Invoke(*c, [](Component& x) { x.LateUpdate(); });
        }
    }
    try {
        m_AfterLateUpdate.Raise();
    } catch (const std::exception& e) {
        Log::Exception(std::string(e.what()) + " (in the late step)", "");
    }

    ProcessRemovals();
}

void Scene::ProcessRemovals()
{
    // Teardown steps may destroy more; keep going until nothing is left.
    while (!m_PendingDestroyObjects.empty() || !m_PendingDestroyComponents.empty()) {
        // The list is moved out so that a teardown step calling Destroy fills a new one instead of
        // changing the one being walked.
        auto components = std::move(m_PendingDestroyComponents);
        m_PendingDestroyComponents.clear();
        for (Component* c : components) {
            if (c->m_TornDown) {
                continue;
            }
            TearDown(*c);
            GameObject& object = c->GetGameObject();
            // Erasing the owning pointer frees the component, so this must follow its teardown,
            // and c must not be used afterwards.
            std::erase_if(object.m_Components, [c](const auto& p) { return p.get() == c; });
        }

        auto objects = std::move(m_PendingDestroyObjects);
        m_PendingDestroyObjects.clear();
        // Only the topmost destroyed objects are freed by hand; the rest go
        // with them. Decided before anything is freed, while every pointer in
        // the list is still valid.
        std::vector<GameObject*> tops;
        for (GameObject* o : objects) {
            bool underAnother = false;
            // If an object and its grandchild are both marked, the grandchild finds the marked
            // ancestor and is left out, since freeing the ancestor frees it too.
            for (GameObject* p = o->m_Parent; p != nullptr; p = p->m_Parent) {
                underAnother = underAnother || p->m_DestroyRequested;
            }
            if (!underAnother) {
                tops.push_back(o);
            }
        }
        for (GameObject* o : tops) {
            TearDown(*o);
        }
        for (GameObject* o : tops) {
            Free(*o);
        }
    }
    // Done last, when no frame loop is using indices any more.
    CompactComponents();
}

// Runs OnDisable only if the component was live and OnDestroy only if it ever woke. m_TornDown is
// set between the two, so from OnDestroy on a Refresh cannot enable it again.
void Scene::TearDown(Component& c)
{
    if (c.m_TornDown) {
        return;
    }
    if (c.m_Live) {
        c.m_Live = false;
        Invoke(c, [](Component& x) { x.OnDisable(); });
    }
    c.m_TornDown = true;
    m_Routines.StopAllOwnedBy(&c);
    if (c.m_Awoken) {
        Invoke(c, [](Component& x) { x.OnDestroy(); });
    }
    // Routines started by OnDestroy itself are refused (m_TornDown), but a
    // routine may have started one through another path.
    m_Routines.StopAllOwnedBy(&c);
    // Emptying the slot instead of erasing it keeps the indices of all other components valid.
    m_Components[c.m_SceneIndex] = nullptr;
    m_ComponentsDirty = true;
}

// Every OnDisable in the tree runs before the first OnDestroy. A tree with untorn components takes
// at least two passes, the last one confirming that nothing new appeared.
void Scene::TearDown(GameObject& root)
{
    // Repeat until a pass finds nothing new: a teardown step may add children.
    for (;;) {
        std::vector<GameObject*> objects;
        CollectTree(root, objects);
        bool any = false;
        for (GameObject* o : objects) {
            o->m_DestroyRequested = true;
            for (std::size_t i = 0; i < o->m_Components.size(); ++i) {
                Component& c = *o->m_Components[i];
                if (c.m_Live) {
                    any = true;
                    c.m_Live = false;
                    Invoke(c, [](Component& x) { x.OnDisable(); });
                }
            }
        }
        for (GameObject* o : objects) {
            for (std::size_t i = 0; i < o->m_Components.size(); ++i) {
                Component& c = *o->m_Components[i];
                if (!c.m_TornDown) {
                    any = true;
                    TearDown(c);
                }
            }
        }
        if (!any) {
            return;
        }
    }
}

// The object leaves its sibling list before it is destroyed, together with its children.
void Scene::Free(GameObject& object)
{
    auto& siblings = SiblingsOf(object);
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == siblings.end()) {
        return;
    }
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    owned.reset();
}

// Closes the gaps without changing creation order, then renumbers: with slot 1 empty, the
// component in slot 2 moves to 1 and its m_SceneIndex must follow.
void Scene::CompactComponents()
{
    if (!m_ComponentsDirty) {
        return;
    }
    std::erase(m_Components, nullptr);
    for (std::size_t i = 0; i < m_Components.size(); ++i) {
        m_Components[i]->m_SceneIndex = i;
    }
    m_ComponentsDirty = false;
}

// Empty slots remain until the next compaction, so the vector's size could be too high.
std::size_t Scene::ComponentCount() const
{
    return static_cast<std::size_t>(
        std::count_if(m_Components.begin(), m_Components.end(), [](const Component* c) { return c != nullptr; }));
}

// Counts inactive objects as well, and destroyed ones until they are freed.
std::size_t Scene::ObjectCount() const
{
    std::vector<GameObject*> objects;
    for (const auto& root : m_Roots) {
        CollectTree(*root, objects);
    }
    return objects.size();
}

} // namespace engine
