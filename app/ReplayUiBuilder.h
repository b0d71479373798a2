#pragma once

namespace engine {
class GameObject;
} // namespace engine

namespace app {

class ReplayPlayer;
class ResumeOffer;
class UiKit;

// The replay player with its controls (a row at the bottom: the replay's
// clock and pace, x1, x2, x4 and pause; hidden until a replay plays) and
// the resume offer (a panel in the middle, hidden until the set-up shows
// it), on `canvas`.
struct ReplayUi {
    ReplayPlayer* player = nullptr;
    ResumeOffer* resumeOffer = nullptr;
};

ReplayUi BuildReplayUi(const UiKit& ui, engine::GameObject* canvas);

} // namespace app
