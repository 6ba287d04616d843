#pragma once

#include <string>

namespace Quenza::Gulmora {

/// A HUD counter of collected items (coins, special items) as the stage drives it.
struct BoxCollectionGameplayUI {
    bool shown = false;   ///< whether the counter shows
    std::string icon;     ///< the icon shown
    int count = 0;        ///< the count shown
    /// Hides the counter with text "0" for a count of 0, else shows the icon and count.
    void UpdateCollectionProgress(const std::string& newIcon, int collectedCount) {
        shown = collectedCount != 0;
        count = collectedCount;
        if (shown) icon = newIcon;
    }
};

/// The parts of the stage HUD that the gameplay core drives; the screens draw from it.
struct GameplayUI {
    BoxCollectionGameplayUI boxCollectionGameplayUI;  ///< special-item counter
    BoxCollectionGameplayUI coinCollectionGameplayUI; ///< coin counter
    bool winStreakBonusVisualShown = false;           ///< the win-streak bonus visual is up
    int winStreakBonusTier = 1;                       ///< its art (1 to 3)
};

} // namespace Quenza::Gulmora
