#include "screens/tutorial/Tutorial_2_04.h"

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/rendering/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/scene/WaitObjects.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "presentation/town/TownObject.h"
#include "presentation/town/TownObjectRuntimeRepository.h"
#include "screens/tutorial/TutorialArrowDynamic.h"
#include "simulation/Town.h"

#include <algorithm>

namespace screens {

namespace {

// A count label is about this many line heights wide per character.
constexpr float CHARACTER_WIDTH = 0.62f;

// How far back from `end`, against `dir`, the rectangle begins; a large
// number when the line back from `end` never meets it.
float DistanceBackToRect(engine::Vector2 end, engine::Vector2 dir, engine::Rect rect)
{
    float enter = 0.0f;
    float leave = 1e9f;
    const float origin[2] = {end.x, end.y};
    const float back[2] = {-dir.x, -dir.y};
    const float low[2] = {rect.x, rect.y};
    const float high[2] = {rect.x + rect.width, rect.y + rect.height};
    for (int axis = 0; axis < 2; ++axis) {
        if (std::abs(back[axis]) < 1e-6f) {
            if (origin[axis] < low[axis] || origin[axis] > high[axis]) {
                return 1e9f;
            }
            continue;
        }
        float t0 = (low[axis] - origin[axis]) / back[axis];
        float t1 = (high[axis] - origin[axis]) / back[axis];
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
    }
    return enter <= leave ? enter : 1e9f;
}

engine::Routine AimAfterAFrame(Tutorial_2_04& page, void (Tutorial_2_04::*aim)())
{
    co_await engine::WaitFrame{};
    (page.*aim)();
}

} // namespace

void Tutorial_2_04::OnShow(bool show)
{
    for (TutorialArrowDynamic* arrow : tutorialArrows) {
        arrow->GetGameObject().SetActive(false);
    }
    m_Shown = 0;
    // Pages are also refreshed while the container is hidden (a level being
    // set up); there is nothing to aim at then.
    if (show && GetGameObject().ActiveInHierarchy()) {
        StartRoutine(AimAfterAFrame(*this, &Tutorial_2_04::AimArrows));
    }
}

void Tutorial_2_04::AimArrows()
{
    const engine::Camera* camera = engine::Camera::Main();
    pres::TownObjectRuntimeRepository* views = pres::TownObjectRuntimeRepository::InstanceIfAny();
    if (camera == nullptr || views == nullptr) {
        return;
    }
    const auto toScreen = [camera](engine::Vector3 world) {
        const engine::Vector3 s = camera->WorldToScreenPoint(world);
        return engine::Vector2{s.x, s.y};
    };
    // The bubble's area on the screen, and canvas units to pixels.
    engine::Rect bubble{};
    float scale = 1.0f;
    if (bubbleArea != nullptr) {
        bubble = bubbleArea->ScreenRect();
        if (const engine::Canvas* canvas = bubbleArea->GetCanvas()) {
            scale = canvas->ScaleFactor();
        }
    }
    std::size_t arrowIdx = 0;
    for (pres::TownObject* view : views->TownObjects()) {
        const sim::Town* town = view->Town();
        engine::TextMesh* label = view->UnitCountUiText();
        if (town == nullptr || label == nullptr || town->Owner() == sim::ERace::Nyan) {
            continue;
        }
        if (arrowIdx >= tutorialArrows.size()) {
            engine::Log::Error("The soldier-count page has " + std::to_string(tutorialArrows.size()) +
                               " arrows for more towns");
            break;
        }
        // The label's size on the screen from its line height and text.
        const engine::Vector3 at = label->GetTransform().Position();
        const float height = label->LineHeight() * label->GetTransform().LossyScale().y;
        const float width =
            height * CHARACTER_WIDTH * static_cast<float>(std::max<std::size_t>(1, label->Text().size()));
        const engine::Vector2 centre = toScreen(at);
        const engine::Vector2 corner = toScreen(at + engine::Vector3{width * 0.5f, height * 0.5f, 0.0f});
        const engine::Vector2 half{std::abs(corner.x - centre.x), std::abs(corner.y - centre.y)};

        // A label under the bubble gets no arrow: it would point at the words.
        if (centre.x > bubble.x && centre.x < bubble.x + bubble.width && centre.y > bubble.y &&
            centre.y < bubble.y + bubble.height) {
            continue;
        }
        TutorialArrowDynamic* arrow = tutorialArrows[arrowIdx++];
        arrow->GetGameObject().SetActive(true);
        // The arrow comes from the bubble's side; its head stops at the
        // label's edge on that side.
        const engine::Vector2 from =
            bubble.width > 0.0f ? engine::Vector2{bubble.x + bubble.width * 0.5f, bubble.y + bubble.height * 0.5f}
                                : arrow->StartPos();
        const engine::Vector2 d = centre - from;
        const engine::Vector2 dir = d.Magnitude() > 1e-3f ? d.Normalized() : engine::Vector2{0.0f, -1.0f};
        const float reach = std::abs(dir.x) * half.y > std::abs(dir.y) * half.x
                                ? half.x / std::max(std::abs(dir.x), 1e-3f)
                                : half.y / std::max(std::abs(dir.y), 1e-3f);
        const engine::Vector2 end = centre - dir * (reach * 1.15f);
        const float room = DistanceBackToRect(end, dir, bubble) - 8.0f * scale;
        const float length = std::clamp(room, 0.0f, maxArrowLength * scale);
        arrow->SetStartPos(end - dir * length);
        arrow->SetEndPos(end);
        ++m_Shown;
    }
}

} // namespace screens
