#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "sdk/channels/ScriptableEvent.h"

namespace Engine {
class Transform;
}

namespace Quenza::Gulmora {

/// One change of a HUD counter: the icon, the new count and the mouth it was swallowed by (none when the
/// counter is reset).
struct CollectionProgress {
    std::string icon;                  ///< the item's icon
    int count = 0;                     ///< the count to show
    Engine::Ref<Engine::Transform> mouth; ///< where the flying icon starts (none: no flight)
};

/// A HUD counter of collected items (coins, special items) as the stage drives it. The core writes it; the
/// HUD's counter box hears each change on `changed`.
struct CollectionCounterState {
    bool shown = false;   ///< whether the counter shows
    std::string icon;     ///< the icon shown
    int count = 0;        ///< the count shown
    Sdk::Channels::ScriptableEvent<CollectionProgress> changed; ///< every update, in order

    /// Hides the counter with text "0" for a count of 0, else shows the icon and count; then tells the HUD.
    void UpdateCollectionProgress(const std::string& newIcon, int collectedCount, Engine::Transform* mouth = nullptr) {
        shown = collectedCount != 0;
        count = collectedCount;
        if (shown) icon = newIcon;
        changed.Raise(CollectionProgress{newIcon, collectedCount, Engine::Ref<Engine::Transform>(mouth)});
    }
};

/// The parts of the stage HUD that the gameplay core drives. The core only writes this data and raises its
/// channels; the HUD (which the core never includes) listens, and a run without screens simply has no listener.
struct GameplayHudState {
    CollectionCounterState boxCollectionGameplayUI;  ///< special-item counter
    CollectionCounterState coinCollectionGameplayUI; ///< coin counter
    bool winStreakBonusVisualShown = false;          ///< the win-streak bonus visual is up
    int winStreakBonusTier = 1;                      ///< its art (1 to 3)
    Sdk::Channels::ScriptableEventInt winStreakBonusChanged; ///< the stage's bonus pair count (0: the box closes)
};

} // namespace Quenza::Gulmora
