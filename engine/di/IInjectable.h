#pragma once

namespace engine {

class Container;

// Something that receives its dependencies from a Container: Inject resolves
// what it needs (container.Resolve<T>()) and stores the pointers. Called once
// per object by the container, at the set-up's injection step (queued objects,
// bound single instances and every component of the scene). Never keeps the
// container for later resolving.
class IInjectable {
public:
    virtual ~IInjectable() = default;
    virtual void Inject(Container& container) = 0;
};

} // namespace engine
