#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "framework/runtime/EventDispatcher.h"

namespace Engine {
class GameObject;
class TextLabel;
class Transform;
struct Vector2;
} // namespace Engine

namespace Zandu::UI {
class JustButton;
class PanelController;
} // namespace Zandu::UI

namespace LiveOps::Data {
class RewardModel;
}

namespace LiveOps::UI {

/// The home screen's online rewards button with the number of gifts ready and a badge while there are any.
/// A press opens the online rewards popup on top of the hub's stack; the button redraws when the popup hides
/// and on every online reward change while it is enabled.
class AdRewardButton : public Engine::MonoBehaviour {
public:
    Data::RewardModel* m_rewardModel = nullptr;                  ///< null: the save collection's
    Engine::Ref<Zandu::UI::JustButton> m_btnOpen;                ///< opens the popup
    Engine::Ref<Zandu::UI::PanelController> m_popupAdRewards;    ///< the popup, placed through the hub's stack
    Engine::Ref<Engine::GameObject> m_notif;                     ///< the badge
    Engine::Ref<Engine::TextLabel> m_txtRewardsRemain;           ///< gifts ready now, also 0

    /// Writes the count and shows the badge.
    void Refresh();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Zandu::EventSubscription m_changed;
    int m_hideToken = -1;
};

/// Builds the button under `parent` (the campaign page), anchored at `anchor` and placed at `position`.
AdRewardButton* BuildAdRewardButton(Engine::Transform* parent, Engine::Vector2 anchor, Engine::Vector2 position);

} // namespace LiveOps::UI
