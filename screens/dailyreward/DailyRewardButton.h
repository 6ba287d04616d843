#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "framework/runtime/EventDispatcher.h"

namespace Engine {
class GameObject;
class Image;
class TextLabel;
class Transform;
struct Vector2;
} // namespace Engine

namespace Zandu::UI {
class JustButton;
}

namespace LiveOps::UI {

/// The home screen's daily reward button. Below level 11 it is greyed, says "Unlock Lv 11" and answers a
/// press with the toast "Unlock at Lv 11"; from level 11 it shows the ready look with its badge while
/// today's reward waits, else the time to the next day, once a second. A press opens the calendar through
/// the hub. It redraws on every new day and every claim.
class DailyRewardButton : public Engine::MonoBehaviour {
public:
    /// The level from which the daily reward opens.
    static constexpr int kUnlockLevel = 11;

    Engine::Ref<Zandu::UI::JustButton> m_btnShowPopupDailyReward;
    Engine::Ref<Engine::GameObject> m_waitingGroup; ///< the countdown block
    Engine::Ref<Engine::TextLabel> m_txtTime;       ///< hh:mm:ss to the next day, or "Unlock Lv 11"
    Engine::Ref<Engine::GameObject> m_readyGroup;   ///< the ready block
    Engine::Ref<Engine::GameObject> m_notif;        ///< the badge
    Engine::Ref<Engine::Image> m_icon;              ///< the calendar picture, grey while locked
    Engine::Ref<Engine::Transform> m_effect;        ///< the glow that pulses while the reward is ready

    /// Redraws from the player's level and today's reward.
    void Refresh();
    /// Whether the glow is running.
    bool EffectRunning() const { return m_effectRunning; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void SetEffect(bool run);
    Engine::IEnumerator IE_Countdown();

    Zandu::EventSubscription m_newDay, m_changed;
    Engine::Coroutine m_countdown;
    bool m_effectRunning = false;
};

/// Builds the button under `parent` (the campaign page), anchored at `anchor` and placed at `position`.
DailyRewardButton* BuildDailyRewardButton(Engine::Transform* parent, Engine::Vector2 anchor, Engine::Vector2 position);

} // namespace LiveOps::UI
