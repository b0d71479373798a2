/*
 * Checks the dependency container, from single bindings up to a scene wired by an installer. Types
 * are bound to a class the container makes or to an object handed in, receivers are queued, and
 * Build injects the receivers and then initialises those that ask for it. The signal bus is tested
 * both through the container and alone: a signal has to be declared before it is fired or
 * subscribed to, and its declaration decides what happens when nobody listens. Objects passed to
 * FromInstance belong to the test or to the scene.
 */
#include "engine/di/Container.h"
#include "engine/core/Errors.h"
#include "engine/di/MonoInstaller.h"
#include "engine/di/SceneContext.h"
#include "engine/di/SignalBusInstaller.h"
#include "engine/scene/Scene.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Container;
using engine::IInitializable;
using engine::IInjectable;

struct IService {
    virtual ~IService() = default;
    virtual int Number() const = 0;
};
struct IOther {
    virtual ~IOther() = default;
};

// With two polymorphic bases, the IOther part lies at another address than the IService part. A
// container that handed out one raw address for both would fail the address checks.
struct Service : IService, IOther {
    // Counts constructions over the whole run, so a test that reads it sets it to 0 first.
    static inline int made = 0;
    Service() { ++made; }
    int Number() const override { return 7; }
};

TEST(ContainerTest, SingleInstanceIsSharedUnderItsTypeAndInterfaces)
{
    Service::made = 0;
    Container c;
    c.Bind<Service, IService, IOther>().To<Service>().AsSingle();
    c.Build();
    Service& self = c.Resolve<Service>();
    IService& asService = c.Resolve<IService>();
    IOther& asOther = c.Resolve<IOther>();
    // The cast moves the pointer to the matching base part, so this compares like with like.
    EXPECT_EQ(&asService, static_cast<IService*>(&self));
    EXPECT_EQ(&asOther, static_cast<IOther*>(&self));
    EXPECT_EQ(asService.Number(), 7);
    EXPECT_EQ(Service::made, 1);
}

TEST(ContainerTest, SeparateBindsOfOneTypeShareTheInstanceAndFromInstanceIsNotOwned)
{
    Container c;
    c.Bind<IService>().To<Service>().AsSingle();
    c.Bind<IOther>().To<Service>().AsSingle();
    Service mine;
    // This object lives on the stack, so the container must never delete it.
    c.Bind<Service>().FromInstance(mine).AsSingle();
    // The two interfaces have different addresses within one object, so both are cast back to
    // Service before they are compared.
    EXPECT_EQ(dynamic_cast<Service*>(&c.Resolve<IService>()), dynamic_cast<Service*>(&c.Resolve<IOther>()));
    EXPECT_EQ(&c.Resolve<Service>(), &mine);
}

TEST(ContainerTest, UnboundAndAmbiguousResolvesFailClearly)
{
    Container c;
    try {
        c.Resolve<IService>();
        FAIL() << "no error";
    } catch (const engine::KeyNotFoundError& e) {
        // The message has to name the type that was asked for, so a missing binding can be traced.
        EXPECT_NE(std::string(e.what()).find("IService"), std::string::npos) << e.what();
    }
    // TryResolve reports a missing binding with null where Resolve throws.
    EXPECT_EQ(c.TryResolve<IService>(), nullptr);
    Service a;
    Service b;
    c.Bind<IService>().FromInstance(a);
    c.Bind<IService>().FromInstance(b);
    // Binding an interface twice is allowed; the error comes on resolving, when neither provider
    // can be preferred.
    EXPECT_THROW(c.Resolve<IService>(), engine::DuplicateKeyError);
}

TEST(ContainerTest, IfNotBoundKeepsTheFirstProvider)
{
    Container c;
    Service first;
    c.Bind<IService>().FromInstance(first).AsSingle();
    // The condition comes last in the chain and must still drop this binding, or the resolve would
    // find two providers and throw.
    c.Bind<IService>().To<Service>().AsSingle().IfNotBound();
    EXPECT_EQ(&c.Resolve<IService>(), static_cast<IService*>(&first));
}

// Records the order in which set-up steps reach it.
struct Trace {
    std::vector<std::string> steps;
};

// Both pointers stay null until Inject runs. Initialize writes through trace, so it relies on
// injection having come first, and its text records whether the service was there as well.
struct Needy : IInjectable, IInitializable {
    IService* service = nullptr;
    Trace* trace = nullptr;
    void Inject(Container& c) override
    {
        service = &c.Resolve<IService>();
        trace = &c.Resolve<Trace>();
        trace->steps.push_back("inject");
    }
    void Initialize() override { trace->steps.push_back(std::string("initialize:") + (service ? "ready" : "empty")); }
};

TEST(ContainerTest, InitializeRunsOnceAfterEveryInjection)
{
    Container c;
    Trace trace;
    c.Bind<Trace>().FromInstance(trace);
    // Bound before what it needs: injection still finds it at Build.
    c.Bind<Needy, IInitializable>().To<Needy>().AsSingle();
    c.Bind<IService>().To<Service>().AsSingle();
    c.Build();
    // A second Build must neither inject nor initialise again; otherwise the trace would hold more
    // than two steps.
    c.Build();
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"inject", "initialize:ready"}));
}

// Has the same body as Stranger, so only the receiver's type can make the results differ.
// TryResolve lets an injection without a matching binding end with null instead of an error.
struct Receiver : IInjectable {
    IService* got = nullptr;
    void Inject(Container& c) override { got = c.TryResolve<IService>(); }
};
struct Stranger : IInjectable {
    IService* got = nullptr;
    void Inject(Container& c) override { got = c.TryResolve<IService>(); }
};

TEST(ContainerTest, WhenInjectedIntoLimitsTheReceiver)
{
    Container c;
    Service s;
    c.Bind<IService>().FromInstance(s).WhenInjectedInto<Receiver>();
    Receiver receiver;
    Stranger stranger;
    c.QueueForInject(receiver);
    c.QueueForInject(stranger);
    EXPECT_EQ(receiver.got, nullptr); // queued, not yet injected
    c.Build();
    EXPECT_EQ(receiver.got, &s);
    EXPECT_EQ(stranger.got, nullptr);
    // A resolve from outside an injection has no receiver, so the limited binding does not match.
    EXPECT_EQ(c.TryResolve<IService>(), nullptr);
}

struct Ping {
    int value = 0;
};
struct Unused {};

TEST(ContainerTest, SignalsMustBeDeclaredAndMayHaveNoSubscriber)
{
    Container c;
    engine::SignalBusInstaller::Install(c);
    c.DeclareSignal<Ping>().OptionalSubscriber();
    c.Build();
    auto& bus = c.Resolve<engine::SignalBus>();
    rs::test::LogCapture log;
    EXPECT_NO_THROW(bus.Fire(Ping{1}));
    // An optional subscriber means that firing to nobody does not even log a warning.
    EXPECT_EQ(log.Lines().size(), 0u);
    int sum = 0;
    const auto token = bus.Subscribe<Ping>([&](const Ping& p) { sum += p.value; });
    bus.Fire(Ping{2});
    bus.Fire(Ping{3});
    bus.Unsubscribe<Ping>(token);
    bus.Fire(Ping{4});
    // Only 2 and 3 arrive: 1 was fired before the subscription and 4 after it ended.
    EXPECT_EQ(sum, 5);
    try {
        bus.Fire(Unused{});
        FAIL() << "no error";
    } catch (const engine::KeyNotFoundError& e) {
        EXPECT_NE(std::string(e.what()).find("undeclared signal"), std::string::npos) << e.what();
    }
    // Subscribing needs the declaration too, so a forgotten one shows up on either side.
    EXPECT_THROW(bus.Subscribe<Unused>([](const Unused&) {}), engine::KeyNotFoundError);
    EXPECT_THROW(c.DeclareSignal<Ping>(), engine::DuplicateKeyError);
}

TEST(ContainerTest, SignalWithoutSubscriberWarnsOrFailsAsDeclared)
{
    engine::SignalBus bus;
    // Nothing is said about subscribers here, so firing to nobody logs a warning but does not
    // throw.
    bus.DeclareSignal<Ping>();
    bus.DeclareSignal<Unused>().RequireSubscriber();
    rs::test::LogCapture log;
    bus.Fire(Ping{});
    EXPECT_TRUE(log.Contains("no subscriber"));
    EXPECT_THROW(bus.Fire(Unused{}), engine::KeyNotFoundError);
}

// The shape of an audio set-up: an adapter component on the installer's
// object, a manager on a child, an asset service unless one exists, four
// signals that may have no subscriber, and a derived set-up that adds a
// helper and installs the bus itself.
struct IAudio {
    virtual ~IAudio() = default;
};
struct IAssets {
    virtual ~IAssets() = default;
};
struct Assets : IAssets {};
struct IHelper {
    virtual ~IHelper() = default;
};
struct Helper : IHelper {};
struct BeganSignal {
    std::string clipID;
};
struct StoppedSignal {
    std::string clipID;
};
struct PreloadedSignal {
    std::string clipID;
};
struct UnloadedSignal {};

struct Manager : engine::Component, IInjectable {
    IAssets* assets = nullptr;
    engine::SignalBus* bus = nullptr;
    void Inject(Container& c) override
    {
        assets = &c.Resolve<IAssets>();
        bus = &c.Resolve<engine::SignalBus>();
    }
};
struct Adapter : engine::Component, IAudio, IInjectable {
    IHelper* helper = nullptr;
    Manager* manager = nullptr;
    void Inject(Container& c) override
    {
        // Bound only by the derived installer, after this adapter was queued; it is found because
        // injection waits for Build.
        helper = &c.Resolve<IHelper>();
        // Works only from an Adapter, since the binding of Manager is limited to that receiver.
        manager = &c.Resolve<Manager>();
    }
};

// Needs an Adapter on its own object and a Manager on that object or below it, both present before
// the bindings are installed.
struct AudioInstaller : engine::MonoInstaller {
    void InstallBindings(Container& c) override
    {
        auto* adapter = GetComponent<Adapter>();
        c.Bind<IAudio>().FromInstance(adapter).AsSingle();
        c.QueueForInject(*adapter);
        // The true includes inactive objects; the test switches the child off, and without it the
        // manager would not be found.
        auto* manager = GetGameObject().GetComponentInChildren<Manager>(true);
        c.Bind<Manager>().FromInstance(manager).WhenInjectedInto<Adapter>();
        c.QueueForInject(*manager);
        // An asset service bound earlier is kept; Assets only fills the gap.
        c.Bind<IAssets>().To<Assets>().AsSingle().IfNotBound();
        // The derived installer installs the bus after this method returns, so the container has
        // to accept declarations before the bus is installed.
        c.DeclareSignal<BeganSignal>().OptionalSubscriber();
        c.DeclareSignal<StoppedSignal>().OptionalSubscriber();
        c.DeclareSignal<PreloadedSignal>().OptionalSubscriber();
        c.DeclareSignal<UnloadedSignal>().OptionalSubscriber();
    }
};
// Runs the base set-up first and then adds what it lacks, so the base may refer to the helper and
// the bus only through receivers that are injected later.
struct GameAudioInstaller : AudioInstaller {
    void InstallBindings(Container& c) override
    {
        AudioInstaller::InstallBindings(c);
        c.Bind<IHelper>().To<Helper>().AsSingle();
        engine::SignalBusInstaller::Install(c);
    }
};

// Any scene component that asks for the service.
struct Listener : engine::Component, IInjectable {
    IAudio* audio = nullptr;
    void Inject(Container& c) override { audio = &c.Resolve<IAudio>(); }
};

TEST(ContainerTest, AudioSetUpWiresTheSceneThroughAnInstaller)
{
    engine::Scene scene;
    auto* audio = scene.CreateGameObject("Audio");
    auto* adapter = audio->AddComponent<Adapter>();
    audio->AddComponent<GameAudioInstaller>();
    auto* child = scene.CreateGameObject("GlobalAudioManager", audio);
    // An inactive object must still be found by the installer and have its manager injected.
    child->SetActive(false);
    auto* manager = child->AddComponent<Manager>();
    auto* listener = scene.CreateGameObject("Other")->AddComponent<Listener>();
    auto* context = scene.CreateGameObject("Context")->AddComponent<engine::SceneContext>();
    // Run comes once the scene is complete. The test never calls the installer or queues the
    // listener; the context has to find both in the scene.
    context->Run();
    auto& c = context->GetContainer();
    EXPECT_EQ(&c.Resolve<IAudio>(), static_cast<IAudio*>(adapter));
    EXPECT_EQ(adapter->manager, manager);
    EXPECT_NE(adapter->helper, nullptr);
    EXPECT_NE(manager->assets, nullptr);
    // The bus that is injected and the container's own must be one object, or signals would miss
    // their subscribers.
    EXPECT_EQ(manager->bus, &c.Bus());
    EXPECT_EQ(listener->audio, static_cast<IAudio*>(adapter));
    EXPECT_EQ(c.TryResolve<Manager>(), nullptr); // only the adapter receives it
    rs::test::LogCapture log;
    manager->bus->Fire(BeganSignal{"Music"});
    manager->bus->Fire(UnloadedSignal{});
    // Both signals were declared with optional subscribers, so firing them to nobody leaves the
    // log empty.
    EXPECT_EQ(log.Lines().size(), 0u);
}

} // namespace
