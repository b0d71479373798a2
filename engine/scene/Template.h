#pragma once

#include <functional>

namespace engine {

class GameObject;
class Scene;

// A template is a builder function: it makes a fresh object tree under
// `parent` (nullptr: at the scene root) with its components and their
// authored values, and answers the root. Scene::Instantiate calls it and runs
// the Awake / OnEnable steps only after it has returned, so components see
// their authored values when they wake.
using Template = std::function<GameObject*(Scene& scene, GameObject* parent)>;

} // namespace engine
