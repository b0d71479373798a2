/*
 * Anchors the two side columns to the top corners of a wide screen or the bottom corners of an
 * upright one, and tells the editor input how much of each edge is covered. Awake applies the
 * layout for the starting size; Update repeats it only when the screen size changes and then has
 * the input frame the map again. That call comes after Apply, because Apply sets the covers.
 */
#include "app/EditorLayout.h"

#include "editor/PlayerInputsEditor.h"
#include "engine/app/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace app {

namespace {

constexpr float MARGIN = 8.0f;
constexpr float COLUMN_HEIGHT = 704.0f;

void Place(engine::RectTransform* rect, engine::Vector2 anchor, engine::Vector2 position)
{
    if (rect == nullptr) {
        return;
    }
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(anchor);
    rect->SetAnchoredPosition(position);
}

} // namespace

void EditorLayout::Awake()
{
    m_Width = engine::Screen::Width();
    m_Height = engine::Screen::Height();
    Apply(m_Height > m_Width);
}

void EditorLayout::Update()
{
    if (engine::Screen::Width() == m_Width && engine::Screen::Height() == m_Height) {
        return;
    }
    m_Width = engine::Screen::Width();
    m_Height = engine::Screen::Height();
    const bool upright = m_Height > m_Width;
    Apply(upright);
    if (input != nullptr) {
        input->FrameMap();
    }
}

void EditorLayout::Apply(bool upright)
{
    m_Upright = upright;
    if (upright) {
        Place(lists, {0.0f, 0.0f}, {MARGIN, MARGIN});
        Place(properties, {1.0f, 0.0f}, {-MARGIN, MARGIN});
        if (toolBar != nullptr) {
            // The bar is wider than an upright canvas.
            toolBar->GetGameObject().GetTransform().SetLocalScale({0.96f, 0.96f, 1.0f});
        }
    } else {
        Place(lists, {0.0f, 1.0f}, {MARGIN, -MARGIN});
        Place(properties, {1.0f, 1.0f}, {-MARGIN, -MARGIN});
        if (toolBar != nullptr) {
            toolBar->GetGameObject().GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        }
    }
    if (input != nullptr) {
        // A cover is the panel's size plus a margin on both sides: 8 + 250 + 8 = 266 for the
        // lists, 8 + 270 + 8 = 286 for the properties.
        input->coverLeft = upright ? 0.0f : 266.0f;
        input->coverRight = upright ? 0.0f : 286.0f;
        input->coverTop = 112.0f;
        input->coverBottom = upright ? COLUMN_HEIGHT + MARGIN : 0.0f;
    }
}

} // namespace app
