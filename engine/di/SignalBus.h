#pragma once

#include "engine/core/Errors.h"
#include "engine/core/Event.h"
#include "engine/di/TypeName.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace engine {

// What firing a declared signal does when nobody is subscribed.
enum class ESignalMissingHandler {
    Ignore = 0,  // "may have no subscriber"
    Warning = 1, // a warning in the engine log (the default)
    Throw = 2    // fails with KeyNotFoundError
};

// The event bus of a dependency container: typed signals (plain value
// records) that must be declared before they are fired or subscribed to.
// Fire on an undeclared signal fails with KeyNotFoundError naming the type;
// a second declaration fails with DuplicateKeyError. Subscribers are called
// synchronously in subscription order. Owned by its Container; never fires
// a signal by itself.
class SignalBus {
public:
    // Returned by DeclareSignal to set the missing-subscriber rule.
    class Declaration {
    public:
        explicit Declaration(ESignalMissingHandler& response) : m_Response(&response) {}
        Declaration& OptionalSubscriber()
        {
            *m_Response = ESignalMissingHandler::Ignore;
            return *this;
        }
        Declaration& OptionalSubscriberWithWarning()
        {
            *m_Response = ESignalMissingHandler::Warning;
            return *this;
        }
        Declaration& RequireSubscriber()
        {
            *m_Response = ESignalMissingHandler::Throw;
            return *this;
        }

    private:
        ESignalMissingHandler* m_Response;
    };

    SignalBus() = default;
    SignalBus(const SignalBus&) = delete;
    SignalBus& operator=(const SignalBus&) = delete;

    template <class T> Declaration DeclareSignal()
    {
        const std::type_index key(typeid(T));
        if (m_Slots.count(key) != 0) {
            throw DuplicateKeyError("Signal '" + TypeName(typeid(T)) + "' is declared twice on the event bus");
        }
        auto slot = std::make_unique<Slot<T>>();
        slot->name = TypeName(typeid(T));
        Declaration declaration(slot->response);
        m_Slots.emplace(key, std::move(slot));
        return declaration;
    }

    template <class T> bool IsDeclared() const { return m_Slots.count(std::type_index(typeid(T))) != 0; }

    template <class T> void Fire(const T& signal)
    {
        Slot<T>& slot = SlotFor<T>("Fired");
        if (!slot.event.HasSubscribers()) {
            ReportMissing(slot);
            return;
        }
        slot.event.Raise(signal);
    }
    template <class T> void Fire() { Fire(T{}); }

    // Fires when declared; false (and nothing else) otherwise.
    template <class T> bool TryFire(const T& signal)
    {
        if (!IsDeclared<T>()) {
            return false;
        }
        Fire(signal);
        return true;
    }

    template <class T> EventToken Subscribe(std::function<void(const T&)> handler)
    {
        return SlotFor<T>("Subscribed to").event.Subscribe(std::move(handler));
    }
    // A subscription that ends when the returned object goes.
    template <class T> Subscription SubscribeScoped(std::function<void(const T&)> handler)
    {
        auto& event = SlotFor<T>("Subscribed to").event;
        return Subscription(event, event.Subscribe(std::move(handler)));
    }
    template <class T> void Unsubscribe(EventToken token) { SlotFor<T>("Unsubscribed from").event.Unsubscribe(token); }

    std::size_t DeclaredCount() const { return m_Slots.size(); }

    template <class T> std::size_t SubscriberCount() const
    {
        const auto it = m_Slots.find(std::type_index(typeid(T)));
        return it == m_Slots.end() ? 0 : static_cast<const Slot<T>&>(*it->second).event.SubscriberCount();
    }

private:
    struct SlotBase {
        virtual ~SlotBase() = default;
        std::string name;
        ESignalMissingHandler response = ESignalMissingHandler::Warning;
    };
    template <class T> struct Slot : SlotBase {
        Event<const T&> event;
    };

    template <class T> Slot<T>& SlotFor(const char* what)
    {
        const auto it = m_Slots.find(std::type_index(typeid(T)));
        if (it == m_Slots.end()) {
            throw KeyNotFoundError(std::string(what) + " undeclared signal '" + TypeName(typeid(T)) +
                                   "': declare it on the event bus first (DeclareSignal)");
        }
        return static_cast<Slot<T>&>(*it->second);
    }
    static void ReportMissing(const SlotBase& slot);

    std::unordered_map<std::type_index, std::unique_ptr<SlotBase>> m_Slots;
};

} // namespace engine
