#pragma once

#include <functional>

namespace Engine {
class Transform;
}

namespace LiveOps::UI {

class MainMenu;
class SnapScrollPage;

/// Builds the home UI under `parent` (stretched over it and drawn below what is already there): the backdrop,
/// the home menu with its five tabs over the page scroll (the campaign page with the title, the home slime and
/// the play button, whose press runs `onPlay`; the other tabs locked until their pages come), the avatar, the
/// coin and lives counters, the settings button and the menu blocker. Top bar and tab bar keep to the safe
/// area and the banner's space. Answers the menu; its object is the home UI root the home screen shows and
/// hides.
MainMenu* BuildMainMenu(Engine::Transform* parent, std::function<void()> onPlay);

/// Puts `page` (its `tab` set) into the menu's scroll in tab order and gives its tab the page, which unlocks
/// it. Made before the menu's first frame.
void AddMenuPage(MainMenu* menu, SnapScrollPage* page);

} // namespace LiveOps::UI
