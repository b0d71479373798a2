#include "screens/tutorial/Tutorial_2_04.h"

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/rendering/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/scene/WaitObjects.h"
#include "presentation/town/TownObject.h"
#include "presentation/town/TownObjectRuntimeRepository.h"
#include "screens/tutorial/TutorialArrowDynamic.h"
#include "simulation/Town.h"

#include <algorithm>

namespace screens {

namespace {

// A count label is about this many line heights wide per character.
constexpr float CHARACTER_WIDTH = 0.62f;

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

        TutorialArrowDynamic* arrow = tutorialArrows[arrowIdx++];
        arrow->GetGameObject().SetActive(true);
        // The head stops at the label's edge on the side the arrow comes from.
        const engine::Vector2 d = centre - arrow->StartPos();
        const float reach = std::abs(d.x) * half.y > std::abs(d.y) * half.x ? half.x / std::max(std::abs(d.x), 1.0f)
                                                                            : half.y / std::max(std::abs(d.y), 1.0f);
        arrow->SetEndPos(centre - d * std::min(reach * 1.15f, 1.0f));
        ++m_Shown;
    }
}

} // namespace screens
