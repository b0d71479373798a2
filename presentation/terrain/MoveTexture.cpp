#include "presentation/terrain/MoveTexture.h"

#include "engine/app/Time.h"
#include "engine/ui/RawImage.h"

#include <cmath>

namespace pres {

void MoveTexture::Update()
{
    const float dt = engine::Time::DeltaTime();
    for (engine::RawImage* image : rawImages) {
        if (image == nullptr) {
            continue;
        }
        engine::Rect uv = image->UvRect();
        // Kept within one period: the picture is the same, and the offset never
        // grows until float steps show as jerks.
        uv.x = std::fmod(uv.x + moveVector.x * dt, 1.0f);
        uv.y = std::fmod(uv.y + moveVector.y * dt, 1.0f);
        image->SetUvRect(uv);
    }
}

} // namespace pres
