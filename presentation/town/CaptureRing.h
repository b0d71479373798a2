#pragma once

#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"

namespace engine {
class LineRenderer;
}

namespace sim {
class Town;
}

namespace pres {

// The progress of a capture round a town: a dark track and an arc in the
// attacker's colour that fills clockwise from the top over the town's capture
// time, shown only while the town is being captured. The model's capture
// timer is private to the scheduler, so the ring measures the game time from
// the moment it first sees the town in that state; game time stops with the
// battle, so the ring pauses with it. Part of a town view, which gives it the
// town; it only reads the model.
class CaptureRing : public engine::Component {
public:
    // Authoring data: the two strips (points in the ring's local space) and
    // the ring's radii in world units.
    engine::LineRenderer* track = nullptr;
    engine::LineRenderer* fill = nullptr;
    engine::Vector2 radii{0.7f, 0.7f};

    void SetTown(sim::Town* value);
    // Brings the ring up to date with the town now (also done every frame).
    void Refresh();

    bool Shown() const { return shown; }
    // 0 at the start of the capture, 1 when the capture time has passed.
    float Progress() const { return progress; }
    engine::Color FillColor() const;

protected:
    void Awake() override;
    void Update() override;

private:
    void Show(bool show);
    void DrawArc(float fraction);

    sim::Town* town = nullptr;
    bool shown = false;
    bool capturing = false;
    float captureStart = 0.0f;
    float progress = 0.0f;
    int drawnSegments = -1;
};

} // namespace pres
