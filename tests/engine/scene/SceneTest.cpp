/*
 * Builds small scenes, runs whole frames and checks which component callbacks arrive and in what
 * order. Recorder components append "name:Step" strings to a vector owned by the test, and most
 * order checks compare that complete log, so an extra, missing or swapped step fails. Awake and
 * OnEnable are logged while objects are being built, so tests clear the log before the action they
 * measure. The log is declared before the scene because tearing a scene down still calls OnDisable
 * and OnDestroy, which write to it. Further tests cover the object tree itself: parents, sibling
 * order, lookups that skip inactive objects, and the current scene.
 */
#include "engine/scene/Scene.h"
#include "engine/app/Time.h"
#include "engine/core/Errors.h"
#include "engine/core/Event.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Component;
using engine::GameObject;
using engine::Scene;

// Writes "name:Step" for every life-cycle step it gets.
class Recorder : public Component {
public:
    // The recorders of a test share one log by reference, which is what makes the order between
    // different components visible.
    Recorder(std::vector<std::string>& log, std::string name) : m_Log(log), m_Name(std::move(name)) {}
    std::string authored = "unset";
    // Copy of `authored` taken in Awake. It shows whether a value assigned after AddComponent
    // arrived in time: if Awake ran first, this holds "unset".
    std::string authoredSeenInAwake;
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onLateUpdate;

protected:
    void Awake() override
    {
        authoredSeenInAwake = authored;
        Add("Awake");
    }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void Update() override
    {
        // Logged before the hook runs, so whatever the hook causes appears after this component's
        // own Update entry.
        Add("Update");
        // Calling an empty std::function throws std::bad_function_call, and most recorders have no
        // hook.
        if (onUpdate) {
            onUpdate(*this);
        }
    }
    void LateUpdate() override
    {
        Add("LateUpdate");
        if (onLateUpdate) {
            onLateUpdate(*this);
        }
    }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }

private:
    void Add(const char* step) { m_Log.push_back(m_Name + ":" + step); }
    std::vector<std::string>& m_Log;
    std::string m_Name;
};

class Marker : public Component {};
class OtherMarker : public Component {};

using Log = std::vector<std::string>;

TEST(SceneTest, LifeCycleRunsInFrameOrderAndCreationOrder)
{
    Log log;
    Scene scene;
    auto* a = scene.CreateGameObject("a")->AddComponent<Recorder>(log, "a");
    scene.CreateGameObject("b")->AddComponent<Recorder>(log, "b");
    a->onLateUpdate = [&](Recorder&) {};
    // No frame has run yet: AddComponent itself wakes and enables, so the entries are grouped by
    // object and not by step.
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));

    // The subscription is kept in a local because it ends when the object holding it is destroyed.
    auto late = engine::Subscribe(scene.OnAfterLateUpdate(), [&] { log.push_back("scheduler:Late"); });
    log.clear();
    // Each step passes over both components before the next step begins, and the subscribers of
    // OnAfterLateUpdate come last. Start shows up in this first frame only.
    scene.RunFrame();
    EXPECT_EQ(log,
              (Log{"a:Start", "b:Start", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate", "scheduler:Late"}));
    log.clear();
    scene.RunFrame();
    EXPECT_EQ(log, (Log{"a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate", "scheduler:Late"}));
}

TEST(SceneTest, ComponentAddedDuringUpdateStartsNextFrame)
{
    Log log;
    Scene scene;
    auto* a = scene.CreateGameObject("a")->AddComponent<Recorder>(log, "a");
    a->onUpdate = [&](Recorder& self) {
        self.onUpdate = nullptr;
        self.GetScene().CreateGameObject("late")->AddComponent<Recorder>(log, "late");
    };
    // The new component wakes in the middle of the Update pass but joins no later step of this
    // frame, not even LateUpdate, which comes afterwards.
    scene.RunFrame();
    EXPECT_EQ(log,
              (Log{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "late:Awake", "late:OnEnable", "a:LateUpdate"}));
    log.clear();
    scene.RunFrame();
    // "late" was created after "a", yet its Start precedes a's Update because pending Starts run
    // before the Update pass.
    EXPECT_EQ(log, (Log{"late:Start", "a:Update", "late:Update", "a:LateUpdate", "late:LateUpdate"}));
}

TEST(SceneTest, DestroyIsDeferredToTheEndOfTheFrame)
{
    Log log;
    Scene scene;
    GameObject* victim = scene.CreateGameObject("victim");
    victim->AddComponent<Recorder>(log, "victim");
    // The child is never destroyed by name; it has to go because its parent does.
    scene.CreateGameObject("child", victim)->AddComponent<Recorder>(log, "child");
    auto* killer = scene.CreateGameObject("killer")->AddComponent<Recorder>(log, "killer");
    auto late = engine::Subscribe(scene.OnAfterLateUpdate(), [&] { log.push_back("scheduler:Late"); });
    scene.RunFrame(); // Start everything
    // The killer was created last, so victim and child have already had their Update when the
    // request is made. Only their LateUpdate can show that destruction is deferred.
    killer->onUpdate = [&](Recorder& self) {
        self.onUpdate = nullptr;
        self.GetScene().Destroy(victim);
        self.GetScene().Destroy(victim); // a second request is ignored
    };
    log.clear();
    scene.RunFrame();
    // The victim still gets its LateUpdate in the frame it was destroyed.
    EXPECT_EQ(log, (Log{"victim:Update", "child:Update", "killer:Update", "victim:LateUpdate", "child:LateUpdate",
                        "killer:LateUpdate", "scheduler:Late", "victim:OnDisable", "child:OnDisable",
                        "victim:OnDestroy", "child:OnDestroy"}));
    // Teardown came after the scheduler's entry, with OnDisable for the whole subtree before the
    // first OnDestroy. Afterwards neither name can be found, and the counts of one are the killer
    // and its recorder.
    EXPECT_EQ(scene.Find("victim"), nullptr);
    EXPECT_EQ(scene.Find("child"), nullptr);
    EXPECT_EQ(scene.ObjectCount(), 1u);
    EXPECT_EQ(scene.ComponentCount(), 1u);
}

TEST(SceneTest, DestroyingAComponentEndsItsSubscriptions)
{
    // Has no OnDestroy on purpose of the check: the subscription is a member, so it ends with the
    // component's destructor. The handler captures only the outside total, not the component.
    struct Listener : Component {
        explicit Listener(engine::Event<int>& e, int& total)
            : sub(engine::Subscribe(e, [&total](int v) { total += v; }))
        {
        }
        engine::Subscription sub;
    };
    engine::Event<int> event;
    int total = 0;
    Scene scene;
    auto* l = scene.CreateGameObject("l")->AddComponent<Listener>(event, total);
    event.Raise(2);
    // Destroys the component and not its object; the request is deferred just as it is for
    // objects.
    scene.Destroy(l);
    event.Raise(3); // still subscribed until the end of the frame
    scene.RunFrame();
    event.Raise(100);
    // 2 + 3 = 5. The 100 raised after the frame must not be added.
    EXPECT_EQ(total, 5);
    EXPECT_EQ(event.SubscriberCount(), 0u);
}

TEST(SceneTest, DestroyDuringTeardownAndDestroyOfAChildBothHappen)
{
    Log log;
    Scene scene;
    GameObject* parent = scene.CreateGameObject("parent");
    GameObject* child = scene.CreateGameObject("child", parent);
    GameObject* other = scene.CreateGameObject("other");
    // Asks for another destruction from inside its own OnDestroy, so the set of pending requests
    // grows while the scene is working through it. `next` has to be set before teardown.
    struct Chain : Component {
        GameObject* next = nullptr;
        void OnDestroy() override { GetScene().Destroy(next); }
    };
    parent->AddComponent<Chain>()->next = other;
    other->AddComponent<Recorder>(log, "other");
    // The child is covered twice, by its own request and by its parent's, and must still be torn
    // down without trouble in either order of ownership.
    scene.Destroy(child);
    scene.Destroy(parent);
    scene.RunFrame();
    // A single frame is enough: the request made during teardown is served in the same RunFrame
    // and not left for the next one.
    EXPECT_EQ(scene.ObjectCount(), 0u);
    EXPECT_EQ(log.back(), "other:OnDestroy");
}

TEST(SceneTest, InstantiateWakesComponentsAfterTheBuilderSetTheirValues)
{
    Log log;
    Scene scene;
    // A template is a callable that builds a subtree under the given parent and returns its root.
    // Instantiate holds back waking until it has returned, which a plain AddComponent does not do.
    const engine::Template town = [&](Scene& s, GameObject* parent) {
        GameObject* root = s.CreateGameObject("Town", parent);
        auto* r = root->AddComponent<Recorder>(log, "town");
        // Assigned after AddComponent, which would be too late for Awake outside Instantiate.
        r->authored = "blue";
        GameObject* label = s.CreateGameObject("Label", root);
        label->AddComponent<Recorder>(log, "label");
        label->SetActive(false);
        // Marks the end of the builder. It must be the first entry in the log, which proves that
        // nothing woke while the builder ran.
        log.push_back("built");
        return root;
    };
    GameObject* holder = scene.CreateGameObject("holder");
    GameObject* made = scene.Instantiate(town, holder);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Parent(), holder);
    EXPECT_EQ(made->GetComponent<Recorder>()->authoredSeenInAwake, "blue");
    // The inactive label wakes only when it is first activated.
    EXPECT_EQ(log, (Log{"built", "town:Awake", "town:OnEnable"}));
    log.clear();
    made->FindChild("Label")->SetActive(true);
    EXPECT_EQ(log, (Log{"label:Awake", "label:OnEnable"}));
    // A template that holds no callable is rejected with an exception instead of returning null.
    EXPECT_THROW(scene.Instantiate(engine::Template{}, nullptr), engine::ArgumentOutOfRangeError);
}

TEST(SceneTest, SetActiveCascadesToChildrenWhoseActivationChanges)
{
    Log log;
    Scene scene;
    GameObject* root = scene.CreateGameObject("root");
    GameObject* mid = scene.CreateGameObject("mid", root);
    GameObject* leaf = scene.CreateGameObject("leaf", mid);
    GameObject* off = scene.CreateGameObject("off", mid);
    root->AddComponent<Recorder>(log, "root");
    mid->AddComponent<Recorder>(log, "mid");
    leaf->AddComponent<Recorder>(log, "leaf");
    off->AddComponent<Recorder>(log, "off");
    // Switched off by its own flag before the log is cleared, so later changes of root leave its
    // effective state as it is and it must log nothing.
    off->SetActive(false);
    log.clear();

    root->SetActive(false);
    // Parents are told before their children. "off" is missing because it was inactive already.
    EXPECT_EQ(log, (Log{"root:OnDisable", "mid:OnDisable", "leaf:OnDisable"}));
    // ActiveSelf is the object's own flag, while ActiveInHierarchy also needs active ancestors.
    // Hiding root changes only the second for leaf.
    EXPECT_FALSE(leaf->ActiveInHierarchy());
    EXPECT_TRUE(leaf->ActiveSelf());
    log.clear();
    // The components have not had their Start yet, and an inactive object does not get it either.
    scene.RunFrame();
    EXPECT_TRUE(log.empty());

    root->SetActive(true);
    // Coming back calls OnEnable only, as Awake runs once per component.
    EXPECT_EQ(log, (Log{"root:OnEnable", "mid:OnEnable", "leaf:OnEnable"}));
    log.clear();
    mid->SetActive(true); // no change: nothing runs
    EXPECT_TRUE(log.empty());
    // Disabling a component alone only calls its own OnDisable.
    leaf->GetComponent<Recorder>()->SetEnabled(false);
    EXPECT_EQ(log, (Log{"leaf:OnDisable"}));
    log.clear();
    scene.RunFrame();
    // root and mid do run in this frame, so the log is not empty. Each line is checked for leaf,
    // whose component is disabled, and for off, whose object is inactive.
    for (const auto& line : log) {
        EXPECT_EQ(line.find("leaf:"), std::string::npos) << line;
        EXPECT_EQ(line.find("off:"), std::string::npos) << line;
    }
}

TEST(SceneTest, ReparentingUnderAnInactiveObjectDisables)
{
    Log log;
    Scene scene;
    GameObject* hidden = scene.CreateGameObject("hidden");
    hidden->SetActive(false);
    GameObject* obj = scene.CreateGameObject("obj");
    obj->AddComponent<Recorder>(log, "obj");
    log.clear();
    // The object's own flag stays set; it is disabled only through its new parent.
    obj->SetParent(hidden);
    EXPECT_EQ(log, (Log{"obj:OnDisable"}));
    // `hidden` is a root, so its Parent() is null, and a null parent moves the object to the top
    // level.
    obj->SetParent(hidden->Parent()); // back to the root
    EXPECT_EQ(log.back(), "obj:OnEnable");
    // An object returning to the top level is placed after the existing roots.
    EXPECT_EQ(scene.Roots().back().get(), obj);
}

TEST(SceneTest, FindInChildrenHonoursInactiveObjects)
{
    Scene scene;
    GameObject* root = scene.CreateGameObject("root");
    GameObject* a = scene.CreateGameObject("a", root);
    GameObject* b = scene.CreateGameObject("b", root);
    GameObject* deep = scene.CreateGameObject("deep", a);
    auto* inDeep = deep->AddComponent<Marker>();
    auto* inB = b->AddComponent<Marker>();
    b->AddComponent<OtherMarker>();
    // Hides "deep" through its parent, while b stays visible. Both carry a Marker, so the flag
    // decides which one a search meets first.
    a->SetActive(false);

    struct Case {
        bool includeInactive;
        Marker* first;
        std::size_t count;
    };
    // The search goes down into a child before it moves to the next sibling. With inactive objects
    // included, deep (under a) is met before b and two markers are found; without them only b's
    // counts.
    for (const Case& c : {Case{false, inB, 1}, Case{true, inDeep, 2}}) {
        EXPECT_EQ(root->GetComponentInChildren<Marker>(c.includeInactive), c.first) << c.includeInactive;
        EXPECT_EQ(root->GetComponentsInChildren<Marker>(c.includeInactive).size(), c.count) << c.includeInactive;
        EXPECT_EQ(scene.FindObjectOfType<Marker>(c.includeInactive), c.first) << c.includeInactive;
        EXPECT_EQ(scene.FindObjectsOfType<Marker>(c.includeInactive).size(), c.count);
    }
    EXPECT_EQ(root->GetComponentInChildren<OtherMarker>(), b->GetComponent<OtherMarker>());
    // The upward search begins at the object itself, so deep finds its own marker.
    EXPECT_EQ(deep->GetComponentInParent<Marker>(true), inDeep);
    EXPECT_EQ(a->GetComponent<Marker>(), nullptr);
    // Inactive root: nothing without includeInactive.
    root->SetActive(false);
    // b's own flag is still set, but under an inactive root it no longer counts as active.
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), inDeep);
}

TEST(SceneTest, AnExceptionInUpdateIsLoggedAndOtherComponentsRun)
{
    rs::test::LogCapture capture;
    Log log;
    Scene scene;
    auto* bad = scene.CreateGameObject("bad")->AddComponent<Recorder>(log, "bad");
    bad->onUpdate = [](Recorder&) { throw engine::DataError("broken town"); };
    // Created after the throwing object, so it would miss its Update if the exception left the
    // Update pass.
    scene.CreateGameObject("good")->AddComponent<Recorder>(log, "good");
    scene.RunFrame();
    scene.RunFrame();
    // Two messages for two frames: a component that throws is not switched off and is called again
    // in the next frame.
    EXPECT_EQ(capture.Count("broken town"), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "good:Update"), 2);
}

TEST(SceneTest, SceneTeardownRunsOnDestroy)
{
    Log log;
    {
        Scene scene;
        scene.CreateGameObject("a")->AddComponent<Recorder>(log, "a");
        GameObject* off = scene.CreateGameObject("never-awake");
        // Done before AddComponent, so the recorder never wakes. Teardown then owes it no
        // OnDestroy, as that step is only for components that had their Awake.
        off->SetActive(false);
        off->AddComponent<Recorder>(log, "never");
        log.clear();
    }
    EXPECT_EQ(log, (Log{"a:OnDisable", "a:OnDestroy"}));
}

TEST(SceneTest, SiblingOrderCanBeChanged)
{
    Scene scene;
    GameObject* parent = scene.CreateGameObject("p");
    GameObject* a = scene.CreateGameObject("a", parent);
    GameObject* b = scene.CreateGameObject("b", parent);
    GameObject* c = scene.CreateGameObject("c", parent);
    // From a, b, c this gives c, a, b; the next line then gives c, b, a.
    c->GetTransform().SetAsFirstSibling();
    a->GetTransform().SetAsLastSibling();
    EXPECT_EQ(parent->GetChild(0), c);
    EXPECT_EQ(parent->GetChild(1), b);
    EXPECT_EQ(parent->GetChild(2), a);
    EXPECT_EQ(a->GetSiblingIndex(), 2u);
    // Three children have the indices 0 to 2, so 3 is the first invalid one.
    EXPECT_THROW(parent->GetChild(3), engine::IndexOutOfRangeError);
}

TEST(SceneTest, ParentingUnderADescendantIsRefused)
{
    rs::test::LogCapture capture;
    Scene scene;
    GameObject* a = scene.CreateGameObject("a");
    GameObject* b = scene.CreateGameObject("b", a);
    // The cycle is refused with a log message and not an exception, and both parent links stay as
    // they were.
    a->SetParent(b);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(b->Parent(), a);
    EXPECT_TRUE(capture.Contains("cannot be put under itself"));
}

TEST(SceneTest, TheFirstSceneBecomesCurrentUntilItIsDestroyed)
{
    // The current scene is global state, so this holds only if no earlier test left a scene alive.
    EXPECT_EQ(Scene::Current(), nullptr);
    {
        Scene first("first");
        Scene second("second");
        // Constructing a second scene does not replace the current one; only MakeCurrent does.
        EXPECT_EQ(Scene::Current(), &first);
        Scene::MakeCurrent(&second);
        EXPECT_EQ(Scene::Current(), &second);
    }
    // Locals are destroyed in reverse order, so the current scene `second` goes first and then
    // `first`. Only the state after both is checked.
    EXPECT_EQ(Scene::Current(), nullptr);
}

TEST(SceneTest, StepsThatChangeActivationDoNotRepeatOrSkipSteps)
{
    // A component that hides its own object when it is enabled: each step
    // still runs exactly once per change.
    struct Hider : Recorder {
        using Recorder::Recorder;
        // Logs first and hides afterwards, so the OnDisable entries caused by SetActive appear
        // after "hider:OnEnable" although that call has not returned yet.
        void OnEnable() override
        {
            Recorder::OnEnable();
            GetGameObject().SetActive(false);
        }
    };
    Log log;
    Scene scene;
    GameObject* obj = scene.CreateGameObject("obj");
    obj->AddComponent<Recorder>(log, "first");
    obj->AddComponent<Hider>(log, "hider");
    // The object is already inactive at this point, so "third" never wakes and must not show up in
    // the log.
    obj->AddComponent<Recorder>(log, "third");
    EXPECT_FALSE(obj->ActiveSelf());
    // Hiding disables both awake components in the order they were added, once each.
    EXPECT_EQ(log, (Log{"first:Awake", "first:OnEnable", "hider:Awake", "hider:OnEnable", "first:OnDisable",
                        "hider:OnDisable"}));
    log.clear();
    scene.RunFrame();
    EXPECT_TRUE(log.empty());
}

} // namespace
