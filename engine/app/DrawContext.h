#pragma once

struct SDL_Renderer;

namespace engine {

class Camera;
class Scene;

// What the drawing steps of a frame get: the scene, its main camera (may be
// nullptr), the renderer and the output size in pixels. Valid only during
// the call it is given to.
struct DrawContext {
    Scene& scene;
    Camera* camera;
    SDL_Renderer* renderer;
    int width;
    int height;
};

} // namespace engine
