#pragma once

namespace engine {

class Container;

// A binding set-up: InstallBindings adds bindings, queued injections and
// signal declarations to the container. Installers that sit on scene objects
// derive from MonoInstaller. Never resolves during InstallBindings (the
// bindings are not complete yet).
class IInstaller {
public:
    virtual ~IInstaller() = default;
    virtual void InstallBindings(Container& container) = 0;
};

} // namespace engine
