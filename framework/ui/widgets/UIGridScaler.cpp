/*
 * Clamps a grid's cell size to percentages of the grid's size delta.
 */
#include "framework/ui/widgets/UIGridScaler.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace Zandu::UI {

void UIGridScaler::Validate() {
    if (!mGridLayoutGroup) mGridLayoutGroup = GetComponent<Engine::GridLayoutGroup>();
    Engine::GridLayoutGroup* grid = mGridLayoutGroup.Get();
    if (grid == nullptr) return;
    const Engine::RectTransform* rect = grid->rectTransform();
    if (rect == nullptr) return;
    const Engine::Vector2 size = rect->sizeDelta();
    Engine::Vector2 cell = grid->cellSize;
    if (autoScaleWidth) {
        // With a width of 400 and limits of 25 and 50, a cell of 300 becomes 200 and a cell of 80
        // becomes 100.
        cell.x = std::min(cell.x, size.x * cellMaxWidth / 100.0f);
        cell.x = std::max(cell.x, size.x * cellMinWidth / 100.0f);
    }
    if (autoScaleHeight) {
        cell.y = std::min(cell.y, size.y * cellMaxHeight / 100.0f);
        cell.y = std::max(cell.y, size.y * cellMinHeight / 100.0f);
    }
    // Stored back into the grid, so the next run starts from the clamped size.
    grid->cellSize = cell;
}

} // namespace Zandu::UI
