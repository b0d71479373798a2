#pragma once

#include "engine/core/Errors.h"
#include "engine/di/IInitializable.h"
#include "engine/di/IInjectable.h"
#include "engine/di/SignalBus.h"
#include "engine/di/TypeName.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

class IInstaller;

// The dependency container of a scene (or of a test): single-instance
// bindings of objects under their own type and under interfaces, injection
// into objects and components that implement IInjectable, one Initialize call
// on bound IInitializable instances once the set-up is complete, and the
// event bus (SignalBus) with its declared signals.
//
//   container.Bind<IAudioManager>().FromInstance(adapter).AsSingle();
//   container.QueueForInject(adapter);
//   container.Bind<GlobalAudioManager>().FromInstance(gam).WhenInjectedInto<AudioManagerProjectAdapter>();
//   container.Bind<IAssetManager>().To<AssetManager>().AsSingle().IfNotBound();
//   container.Bind<TutorialController, IInitializable>().To<TutorialController>().AsSingle();
//   container.DeclareSignal<AudioBeganPlayingSignal>().OptionalSubscriber();
//   container.Build();   // create, inject, then Initialize
//
// Every binding is a single instance: To<T>() bindings of one concrete type
// share one object, made by the container (from a T(Container&) constructor
// when there is one) and owned by it; FromInstance objects are not owned.
// Resolve of an unbound type fails with KeyNotFoundError, of a type bound
// twice with DuplicateKeyError. Never destroys an object it did not make.
class Container {
public:
    template <class... TContracts> class Binder;

    Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;
    ~Container();

    // Binds the contracts (one type, or a type and its interfaces) to one
    // single instance given by To or FromInstance.
    template <class... TContracts> Binder<TContracts...> Bind()
    {
        static_assert(sizeof...(TContracts) > 0, "Bind needs at least one type");
        return Binder<TContracts...>(*this);
    }

    void Install(IInstaller& installer);
    template <class TInstaller, class... Args> void Install(Args&&... args)
    {
        TInstaller installer(std::forward<Args>(args)...);
        Install(installer);
    }

    // Injects the object at Build (or at once when Build has run).
    template <class T> void QueueForInject(T& object)
    {
        static_assert(std::is_base_of_v<IInjectable, T>, "QueueForInject needs an IInjectable");
        IInjectable* injectable = &object;
        m_Queued.push_back(injectable);
        if (m_Built) {
            InjectQueued();
        }
    }
    // Injects the object now (once per object).
    void Inject(IInjectable& object);

    // The event bus. Declarations may come before the bus is installed
    // (SignalBusInstaller / BindSignalBus); resolving it needs the binding.
    template <class T> SignalBus::Declaration DeclareSignal() { return m_Bus->DeclareSignal<T>(); }
    void BindSignalBus();
    SignalBus& Bus() { return *m_Bus; }

    // Whether a binding of T exists (any condition).
    template <class T> bool HasBinding() const { return CountBindings(std::type_index(typeid(T))) > 0; }
    template <class T> T& Resolve() { return *static_cast<T*>(ResolveRaw(typeid(T), true)); }
    template <class T> T* TryResolve() { return static_cast<T*>(ResolveRaw(typeid(T), false)); }

    // Makes every bound instance, injects bound instances (in binding
    // order) and the queued objects (in queue order), then calls Initialize
    // on each bound IInitializable once. A second call only handles what was
    // added since.
    void Build();
    // Build without the Initialize step (the SceneContext injects the scene
    // in between).
    void BuildWithoutInitialize();
    void InitializeAll();
    bool Built() const { return m_Built; }

private:
    struct Provider {
        Provider(std::type_index c, std::string n) : concrete(c), name(std::move(n)) {}
        std::type_index concrete;
        std::string name;
        bool fromInstance = false;
        void* instance = nullptr; // the concrete object
        std::unique_ptr<void, void (*)(void*)> owned{nullptr, [](void*) {}};
        std::function<void*(Container&)> create;
        std::function<void(Provider&, void*)> setInterfaces;
        IInjectable* injectable = nullptr;
        IInitializable* initializable = nullptr;
        bool initialized = false;
    };
    struct Binding {
        std::type_index contract;
        std::string contractName;
        std::size_t provider;
        std::function<void*(void*)> cast; // concrete → contract
        std::function<bool(const IInjectable*)> when;
        bool removed = false;
    };

    template <class TImpl> static std::function<void*(Container&)> Creator()
    {
        return [](Container& c) -> void* {
            if constexpr (std::is_constructible_v<TImpl, Container&>) {
                return new TImpl(c);
            } else {
                static_assert(std::is_default_constructible_v<TImpl>, "To<T> needs a T() or T(Container&) constructor");
                return new TImpl();
            }
        };
    }

    template <class TImpl> std::size_t ProviderFor(TImpl* instance)
    {
        const std::type_index concrete(typeid(TImpl));
        if (instance == nullptr) {
            for (std::size_t i = 0; i < m_Providers.size(); ++i) {
                if (!m_Providers[i]->fromInstance && m_Providers[i]->concrete == concrete) {
                    return i;
                }
            }
        } else {
            for (std::size_t i = 0; i < m_Providers.size(); ++i) {
                if (m_Providers[i]->instance == static_cast<void*>(instance)) {
                    return i;
                }
            }
        }
        auto p = std::make_unique<Provider>(concrete, TypeName(typeid(TImpl)));
        if (instance != nullptr) {
            p->fromInstance = true;
            p->instance = instance;
            SetInterfaces<TImpl>(*p, instance);
        } else {
            p->create = Creator<TImpl>();
            p->setInterfaces = [](Provider& made, void* o) { SetInterfaces<TImpl>(made, static_cast<TImpl*>(o)); };
            p->owned = std::unique_ptr<void, void (*)(void*)>(nullptr, [](void* o) { delete static_cast<TImpl*>(o); });
        }
        m_Providers.push_back(std::move(p));
        return m_Providers.size() - 1;
    }

    template <class TImpl> static void SetInterfaces(Provider& p, TImpl* instance)
    {
        if constexpr (std::is_base_of_v<IInjectable, TImpl>) {
            p.injectable = instance;
        } else {
            p.injectable = nullptr;
        }
        if constexpr (std::is_base_of_v<IInitializable, TImpl>) {
            p.initializable = instance;
        } else {
            p.initializable = nullptr;
        }
    }

    void* ResolveRaw(const std::type_info& type, bool required);
    void MakeInstance(Provider& provider);
    void InjectProvider(Provider& provider);
    void InjectQueued();
    std::size_t CountBindings(std::type_index contract) const;

    std::vector<std::unique_ptr<Provider>> m_Providers;
    std::vector<Binding> m_Bindings;
    std::vector<IInjectable*> m_Queued;
    std::size_t m_QueuedDone = 0;
    std::set<const IInjectable*> m_Injected;
    std::vector<const IInjectable*> m_InjectingInto;
    std::unique_ptr<SignalBus> m_Bus;
    bool m_BusBound = false;
    bool m_Built = false;
};

// The chained form of one Bind call. The binding exists from To /
// FromInstance on; AsSingle states the (only) scope, WhenInjectedInto limits
// who receives it, IfNotBound drops it when the contract was bound before.
template <class... TContracts> class Container::Binder {
public:
    explicit Binder(Container& container) : m_Container(&container) {}

    template <class TImpl> Binder& To()
    {
        static_assert((std::is_base_of_v<TContracts, TImpl> && ...), "To<T>: T must derive from every bound type");
        Add<TImpl>(m_Container->ProviderFor<TImpl>(nullptr));
        return *this;
    }
    template <class TImpl> Binder& FromInstance(TImpl& instance)
    {
        static_assert((std::is_base_of_v<TContracts, TImpl> && ...),
                      "FromInstance: the object must derive from every bound type");
        Add<TImpl>(m_Container->ProviderFor<TImpl>(&instance));
        return *this;
    }
    template <class TImpl> Binder& FromInstance(TImpl* instance)
    {
        if (instance == nullptr) {
            throw ArgumentOutOfRangeError("FromInstance of '" + TypeName(typeid(TImpl)) + "' was given no object");
        }
        return FromInstance(*instance);
    }
    Binder& AsSingle() { return *this; }
    template <class TInjectee> Binder& WhenInjectedInto()
    {
        for (std::size_t i : m_Added) {
            m_Container->m_Bindings[i].when = [](const IInjectable* who) {
                return dynamic_cast<const TInjectee*>(who) != nullptr;
            };
        }
        return *this;
    }
    Binder& IfNotBound()
    {
        for (std::size_t i : m_Added) {
            auto& binding = m_Container->m_Bindings[i];
            for (std::size_t j = 0; j < i; ++j) {
                const auto& other = m_Container->m_Bindings[j];
                if (!other.removed && other.contract == binding.contract) {
                    binding.removed = true;
                }
            }
        }
        return *this;
    }

private:
    template <class TImpl> void Add(std::size_t provider) { (AddOne<TContracts, TImpl>(provider), ...); }
    template <class TContract, class TImpl> void AddOne(std::size_t provider)
    {
        m_Container->m_Bindings.push_back(
            Binding{std::type_index(typeid(TContract)),
                    TypeName(typeid(TContract)),
                    provider,
                    [](void* concrete) -> void* { return static_cast<TContract*>(static_cast<TImpl*>(concrete)); },
                    {},
                    false});
        m_Added.push_back(m_Container->m_Bindings.size() - 1);
        // A later Build makes and injects what was bound after the last one.
        m_Container->m_Built = false;
    }

    Container* m_Container;
    std::vector<std::size_t> m_Added;
};

} // namespace engine
