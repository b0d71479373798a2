#pragma once

#include "engine/core/ClassWide.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "framework/QelObject.h"

#include <string>
#include <typeinfo>

namespace fw {

// The readable class name of T without namespaces ("fw::RoutineRunner" →
// "RoutineRunner"), used to name the objects singletons make.
std::string ShortTypeName(const std::type_info& type);

// Base of a component kind T (derived as `class T : public
// BehaviourSingleton<T>`) of which the scene has one instance, found or made
// on first use of Instance(): the first active T of the current scene, else a
// new object named after T carrying a new T. The stored pointer is cleared when
// that instance is freed, so a destroyed instance is looked up or made again on
// the next use. Class-wide; never makes a second object while one instance
// lives.
template <class T> class BehaviourSingleton : public QelObject {
public:
    static T* Instance()
    {
        (void)s_Registered;
        if (s_Instance != nullptr && !s_Instance->IsDestroyRequested()) {
            return s_Instance;
        }
        s_Instance = nullptr;
        engine::Scene* scene = engine::Scene::Current();
        if (scene == nullptr) {
            engine::Log::Error(ShortTypeName(typeid(T)) + ".Instance: there is no current scene");
            return nullptr;
        }
        for (T* found : scene->FindObjectsOfType<T>()) {
            if (!found->IsDestroyRequested()) {
                s_Instance = found;
                return s_Instance;
            }
        }
        engine::GameObject* object = scene->CreateGameObject(ShortTypeName(typeid(T)));
        s_Instance = object->AddComponent<T>();
        return s_Instance;
    }

    static bool HasInstance() { return s_Instance != nullptr; }

    ~BehaviourSingleton() override
    {
        if (s_Instance != nullptr && static_cast<BehaviourSingleton*>(s_Instance) == this) {
            s_Instance = nullptr;
        }
    }

private:
    static inline T* s_Instance = nullptr;
    static inline const bool s_Registered = engine::ClassWide::Register(
        "BehaviourSingleton<" + ShortTypeName(typeid(T)) + ">", [] { s_Instance = nullptr; });
};

} // namespace fw
