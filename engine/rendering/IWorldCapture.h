#pragma once

namespace engine {

class Camera;
class Renderer2D;

// Something that takes its own still of the world with the world pass's
// renderer (the pause menu's blurred backdrop). The pass it asked
// (WorldRenderer::RequestCapture) calls CaptureWorld once, before it draws the
// frame's world, so a picture taken then is ready for the UI pass of the same
// frame; `width` and `height` are the output's. The pass never owns it: it
// must cancel a pending request before it goes away.
class IWorldCapture {
public:
    virtual void CaptureWorld(Renderer2D& renderer, const Camera* camera, int width, int height) = 0;

protected:
    ~IWorldCapture() = default;
};

} // namespace engine
