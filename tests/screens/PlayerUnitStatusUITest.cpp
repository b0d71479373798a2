#include "screens/status/PlayerUnitStatusUI.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

// The army count keeps its authored size up to three digits and shrinks for
// longer counts, so it never runs into the growth figure beside it.
TEST(PlayerUnitStatusUITest, LongCountsShrinkAndShortOnesGetTheirSizeBack)
{
    engine::Scene scene("Status");
    engine::GameObject* object = scene.CreateGameObject("Panel");
    auto* label = scene.CreateGameObject("Count", object)->AddComponent<engine::Text>();
    label->SetFontSize(30.0f);
    auto* status = object->AddComponent<screens::PlayerUnitStatusUI>();
    status->unitCount = label;

    const struct {
        int count;
        float size;
    } cases[] = {{7, 30.0f}, {999, 30.0f}, {3096, 22.5f}, {12000, 18.0f}, {45, 30.0f}};
    for (const auto& c : cases) {
        status->SetUnitCount(c.count);
        EXPECT_EQ(label->GetText(), std::to_string(c.count));
        EXPECT_FLOAT_EQ(label->FontSize(), c.size) << c.count;
    }
}

} // namespace
