#pragma once

#include <memory>
#include <string>

namespace Engine {
class Sprite;
}

namespace LiveOps::UI::QuestArt {

/// The chest's look on the point bar for chest `index` of the table, matching the ranked chest popup it
/// opens: "silver" for the second, "gold" for the third, wood for the others.
std::string ChestSkin(int index);
/// A small chest in the look of `skin`, closed or with its lid thrown open.
std::shared_ptr<Engine::Sprite> ChestSprite(const std::string& skin, bool opened);
/// The home button's picture: a scroll with ticked lines.
const std::shared_ptr<Engine::Sprite>& QuestScrollSprite();
/// A white star (the points a task is worth).
const std::shared_ptr<Engine::Sprite>& PointSprite();

} // namespace LiveOps::UI::QuestArt
