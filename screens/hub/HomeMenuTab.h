#pragma once

namespace LiveOps::UI {

/// The pages of the home menu, in the order of its tab bar.
enum class MenuTab : int { Shop = 0, Inventory = 1, Campaign = 2, Leaderboard = 3, Collection = 4 };

/// What the hub asks of the home menu, which sits above it (the menu's pages open panels through the hub).
class IMainMenu {
public:
    virtual ~IMainMenu() = default;
    /// Makes `tab` the current page; `accessFromIcon` tells the shop it was opened from the coin counter.
    virtual void SetPage(MenuTab tab, bool accessFromIcon) = 0;
    /// The current page.
    virtual MenuTab CurrentPage() const = 0;
    /// Whether `tab` has a page to show.
    virtual bool HasPage(MenuTab) const { return true; }
};

} // namespace LiveOps::UI
