#pragma once

#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class RawImage;
}

namespace pres {

// Scrolls the texture of UI raw images: every frame each image's texture
// rectangle moves by moveVector (texture units per second) times the frame
// time, keeping its size, so a wrapping texture drifts (the haze over the
// level map). The images and the vector are authoring data; images that are
// gone must be taken out of the list by whoever removes them.
class MoveTexture : public engine::Component {
public:
    engine::Vector2 moveVector;
    std::vector<engine::RawImage*> rawImages;

protected:
    void Update() override;
};

} // namespace pres
