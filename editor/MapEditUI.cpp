/*
 * Carries the shared map size into two text fields and typed numbers back into it. The shared
 * value is the only state: the fields are refilled from it on Awake, on Open and after each
 * change, so they fall back to what was really accepted.
 */
#include "editor/MapEditUI.h"

#include "editor/LevelDocument.h"
#include "editor/LevelEditor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/InputField.h"
#include "simulation/Configs.h"
#include "simulation/config/SharedVector2.h"

#include <charconv>
#include <cstdio>

namespace editor {

void MapEditUI::Awake()
{
    ResetValues();
}

// The number has to use up the whole text: "12" gives 12, while "8x", an empty text or a number
// too large for int gives 0.
int MapEditUI::ReadInteger(const std::string& text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && p == end ? value : 0;
}

std::string MapEditUI::Format(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

void MapEditUI::ResetValues()
{
    const engine::Vector2 size = sim::Configs::MapSize().Value();
    if (x != nullptr) {
        x->SetTextWithoutNotify(Format(size.x));
    }
    if (y != nullptr) {
        y->SetTextWithoutNotify(Format(size.y));
    }
}

void MapEditUI::Open()
{
    ResetValues();
    GetGameObject().SetActive(true);
}

void MapEditUI::Close()
{
    GetGameObject().SetActive(false);
}

void MapEditUI::OnChangeMapSize()
{
    const engine::Vector2 size =
        LevelDocument::LimitMapSize({static_cast<float>(ReadInteger(x != nullptr ? x->GetText() : std::string())),
                                     static_cast<float>(ReadInteger(y != nullptr ? y->GetText() : std::string()))});
    // Compared after the limits are applied, so a size that ends up the same records no edit. The
    // new size is set before CommitEdit.
    if (size != sim::Configs::MapSize().Value()) {
        sim::Configs::MapSize().SetValue(size);
        if (levelEditor != nullptr) {
            levelEditor->CommitEdit();
        }
    }
    // A value cut to the limits shows as it was taken.
    ResetValues();
}

} // namespace editor
