#pragma once

namespace engine {

// The easing curves tweens and fades use. OutQuad is the default ease of
// every tween (DEFAULT_EASE).
enum class EEase { Linear = 0, InQuad, OutQuad, InOutQuad, InSine, OutSine, InOutSine, InBack, OutBack, InOutCubic };

constexpr EEase DEFAULT_EASE = EEase::OutQuad;

// The eased progress for a linear progress t in 0..1 (0 → 0, 1 → 1; OutBack
// overshoots in between). t outside 0..1 is clamped.
float EvaluateEase(EEase ease, float t);

} // namespace engine
