#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "framework/runtime/EventDispatcher.h"
#include "screens/hub/HomeMenuTab.h"

namespace LiveOps::UI {

class MessageInfoBox;

/// The notice on the home menu's leaderboard tab, while online: a dot once the contest week has ended and
/// until its reward is taken, and a box at the tab when the player's weekly place changed, kept until the
/// player opens the leaderboard page (which counts the change as seen).
class LeaderboardNotification : public Engine::MonoBehaviour {
public:
    static constexpr const char* kMovedUp = "Moved up {0} positions";
    static constexpr const char* kLost = "You lost your position!";

    Engine::Ref<Engine::RectTransform> m_imgLeaderboard;  ///< the tab icon's rectangle
    Engine::Ref<Engine::GameObject> m_noti;               ///< the notice dot
    /// The box opened for a change of place, while it shows.
    Engine::Ref<MessageInfoBox> m_messageInfoBox;
    /// The home menu, whose current page hides the box.
    IMainMenu* menu = nullptr;

    /// Shows the dot after the week's end until the contest is rewarded.
    void CheckReward();
    /// Opens the box for a change of place since the last one seen.
    void CheckRank();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    Zandu::EventSubscription m_weeklyChanged;
    bool m_started = false;
};

} // namespace LiveOps::UI
