#pragma once

#include "engine/di/Container.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {

class IInstaller;

// The scene component that owns a scene's dependency Container and runs its
// set-up once: every installer (those added with AddInstaller, or else every
// MonoInstaller of the scene, inactive ones included, in creation order)
// installs its bindings; bound instances and queued objects are made and
// injected; then every component of the scene that implements IInjectable is
// injected; finally bound IInitializable instances get Initialize. The scene
// builder calls Run() once the objects exist; otherwise it runs at the
// context's first frame (Start). Never runs twice.
class SceneContext : public Component {
public:
    Container& GetContainer() { return m_Container; }
    void AddInstaller(IInstaller& installer) { m_Installers.push_back(&installer); }
    void Run();
    bool HasRun() const { return m_HasRun; }

protected:
    void Start() override;

private:
    Container m_Container;
    std::vector<IInstaller*> m_Installers;
    bool m_HasRun = false;
};

} // namespace engine
