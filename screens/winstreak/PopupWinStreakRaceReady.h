#pragma once

#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/panels/PanelController.h"
#include "screens/counters/AvatarView.h"

namespace LiveOps::UI {

/// The matchmaking of a new win-streak race: the participants' avatars pop in one by one, the player's first,
/// while the count runs up to the whole field. Its back button shows once everyone is in; when it hides, the
/// hub shows the ladder.
class PopupWinStreakRaceReady : public Engine::Cloneable<PopupWinStreakRaceReady, Zandu::UI::PanelController> {
public:
    /// The first avatar holds the count this long, seconds; each later one this long.
    static constexpr float kFirstPause = 1.0f;
    static constexpr float kNextPause = 0.05f;

    Engine::Ref<Engine::TextLabel> m_txtPlayersCount;     ///< "{shown}/{total}"
    std::vector<Engine::Ref<AvatarView>> m_playerAvatars; ///< the places, in order

    PopupWinStreakRaceReady() = default;
    PopupWinStreakRaceReady(const PopupWinStreakRaceReady& other);
    void OnRemap(const Engine::RefRemap& remap) override;

protected:
    /// The popup covers its parent, wherever the copy was made.
    void Awake() override;
    /// The matchmaking: the base show effect, then the avatars and the count.
    Engine::IEnumerator IE_ShowFX() override;
};

} // namespace LiveOps::UI
