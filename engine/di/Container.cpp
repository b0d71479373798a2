/*
 * Maps contracts to single shared instances and makes, injects and initializes them in separate
 * passes. Bindings point by index at providers, and ResolveRaw makes and injects the chosen
 * provider on demand, so a dependency can be ready before its own turn in the build.
 * m_InjectingInto mirrors the nested calls in progress, and its top is the receiver that
 * conditional bindings are tested against. Remembered made, injected and initialized state keeps
 * each step from repeating.
 */
#include "engine/di/Container.h"

#include "engine/core/Log.h"
#include "engine/di/IInstaller.h"

namespace engine {

Container::Container() : m_Bus(std::make_unique<SignalBus>()) {}

Container::~Container()
{
    // Made objects go in reverse order of making, after the bindings.
    m_Bindings.clear();
    // Done in the destructor body, while m_Bus still exists, so objects destroyed here can still
    // reach the bus. For FromInstance objects owned is null, so they are left alone.
    for (auto it = m_Providers.rbegin(); it != m_Providers.rend(); ++it) {
        (*it)->owned.reset();
    }
}

void Container::Install(IInstaller& installer)
{
    installer.InstallBindings(*this);
}

void Container::BindSignalBus()
{
    // A second binding would make ResolveRaw count two and throw.
    if (!m_BusBound) {
        Bind<SignalBus>().FromInstance(*m_Bus).AsSingle();
        m_BusBound = true;
    }
}

// Conditional bindings count too, so HasBinding can be true where TryResolve returns null.
std::size_t Container::CountBindings(std::type_index contract) const
{
    std::size_t n = 0;
    for (const auto& b : m_Bindings) {
        n += (!b.removed && b.contract == contract) ? 1 : 0;
    }
    return n;
}

void* Container::ResolveRaw(const std::type_info& type, bool required)
{
    const std::type_index contract(type);
    const IInjectable* injectee = m_InjectingInto.empty() ? nullptr : m_InjectingInto.back();
    const Binding* conditional = nullptr;
    const Binding* plain = nullptr;
    int conditionalCount = 0;
    int plainCount = 0;
    for (const auto& b : m_Bindings) {
        if (b.removed || b.contract != contract) {
            continue;
        }
        if (b.when) {
            if (injectee != nullptr && b.when(injectee)) {
                conditional = &b;
                ++conditionalCount;
            }
        } else {
            plain = &b;
            ++plainCount;
        }
    }
    // A binding limited to this receiver wins over a general one.
    const Binding* chosen = conditionalCount > 0 ? conditional : plain;
    // One matching conditional binding beside two plain ones gives a count of 1, so the plain pair
    // raises no error for this receiver.
    const int count = conditionalCount > 0 ? conditionalCount : plainCount;
    if (count > 1) {
        throw DuplicateKeyError("Found " + std::to_string(count) + " bindings of '" + TypeName(type) +
                                "' where one was expected");
    }
    if (chosen == nullptr) {
        if (required) {
            throw KeyNotFoundError(
                "No binding of '" + TypeName(type) + "' in the container" +
                (injectee != nullptr ? " (while injecting '" + TypeName(typeid(*injectee)) + "')" : std::string()));
        }
        return nullptr;
    }
    Provider& provider = *m_Providers[chosen->provider];
    MakeInstance(provider);
    InjectProvider(provider);
    // With several base classes the contract's address can differ from the concrete object's, so
    // the stored cast adjusts it.
    return chosen->cast(provider.instance);
}

void Container::MakeInstance(Provider& provider)
{
    if (provider.instance != nullptr || !provider.create) {
        return;
    }
    m_InjectingInto.push_back(nullptr); // constructors see only general bindings
    void* made = nullptr;
    try {
        made = provider.create(*this);
    } catch (...) {
        m_InjectingInto.pop_back();
        throw;
    }
    m_InjectingInto.pop_back();
    provider.instance = made;
    provider.owned.reset(made);
    if (provider.setInterfaces) {
        provider.setInterfaces(provider, made);
    }
}

void Container::InjectProvider(Provider& provider)
{
    if (provider.injectable != nullptr) {
        Inject(*provider.injectable);
    }
}

void Container::Inject(IInjectable& object)
{
    // Marked before the call, so two objects that resolve each other in Inject end the cycle: the
    // second receives the first while it is still partly injected.
    if (!m_Injected.insert(&object).second) {
        return;
    }
    m_InjectingInto.push_back(&object);
    try {
        object.Inject(*this);
    } catch (...) {
        m_InjectingInto.pop_back();
        throw;
    }
    m_InjectingInto.pop_back();
}

void Container::InjectQueued()
{
    while (m_QueuedDone < m_Queued.size()) {
        // The index moves on before the call, so a nested InjectQueued starts after this object,
        // and objects queued meanwhile are still reached.
        IInjectable* object = m_Queued[m_QueuedDone++];
        Inject(*object);
    }
}

void Container::BuildWithoutInitialize()
{
    // Indices, not iterators: making an instance may bind nothing, but
    // resolving inside Inject may make further providers.
    for (std::size_t i = 0; i < m_Providers.size(); ++i) {
        MakeInstance(*m_Providers[i]);
    }
    for (std::size_t i = 0; i < m_Providers.size(); ++i) {
        InjectProvider(*m_Providers[i]);
    }
    InjectQueued();
    // From here on QueueForInject injects at once, until a new binding clears the flag.
    m_Built = true;
}

void Container::InitializeAll()
{
    if (!m_BusBound && m_Bus->DeclaredCount() > 0) {
        Log::Warning("Signals were declared but no event bus was installed: nothing can resolve the SignalBus");
    }
    // Binding order; an instance bound under several types starts once.
    for (const auto& b : m_Bindings) {
        if (b.removed) {
            continue;
        }
        Provider& provider = *m_Providers[b.provider];
        if (provider.initializable != nullptr && !provider.initialized) {
            // Set before the call, so a nested InitializeAll does not start the instance again.
            provider.initialized = true;
            provider.initializable->Initialize();
        }
    }
}

void Container::Build()
{
    BuildWithoutInitialize();
    InitializeAll();
}

} // namespace engine
