#pragma once

#include <memory>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "screens/boosters/FixedItem.h"
#include "sdk/tween/Tween.h"

namespace Engine {
class GameObject;
class Image;
class TextLabel;
} // namespace Engine

namespace Zandu::UI {
class JustButton;
}

namespace Quenza::Gulmora {

class AudioLibrary;

/// One booster button of the stage HUD: shows the stock (or an add badge when it is empty), a level lock
/// and, while its booster runs, the time left as a fill; a press fires the booster, or with an empty stock
/// asks for the purchase popup (pausing play) and fires the booster as soon as some are bought.
class BoosterBtn : public Engine::MonoBehaviour {
public:
    LiveOps::Data::PlayerModel* playerModel = nullptr;      ///< the save model (none: the save collection's)
    int boosterIndex = 0;                                   ///< the entry of the hole's boosters it fires
    std::shared_ptr<FixedItem> itemData;                    ///< the booster and its stock
    Engine::Ref<Zandu::UI::JustButton> btn;                 ///< the button
    Engine::Ref<Engine::Image> boosterIcon;                 ///< the active icon
    Engine::Ref<Engine::Image> lockedBoosterIcon;           ///< the icon under the lock
    Engine::Ref<Engine::Image> boosterFill;                 ///< the running booster's time left (filled)
    int boosterStageLock = 0;                               ///< stage index from which it is usable
    Engine::Ref<Engine::GameObject> btnAdd;                 ///< the add badge of an empty stock
    Engine::Ref<Engine::TextLabel> count;                   ///< the stock text; its parent is the stock badge
    std::shared_ptr<Sdk::Channels::FloatVariable> boosterTimer;    ///< seconds left; below 0 while idle
    std::shared_ptr<Sdk::Channels::FloatVariable> boosterDuration; ///< seconds a use lasts
    std::shared_ptr<Sdk::Channels::ScriptableEventInt> activateBooster; ///< carries `boosterIndex` when fired
    std::shared_ptr<ScriptableEventBuyItemParameter> buyItem;     ///< opens the purchase popup
    Engine::Ref<Engine::GameObject> lockLayer;              ///< shown while locked, with "Lv.N"
    AudioLibrary* audioLibrary = nullptr;                   ///< the clips (none: the shared library)
    bool isActivated = false;                               ///< its booster runs

    /// The button.
    Zandu::UI::JustButton* Btn() const { return btn.Get(); }
    /// The stock variable.
    std::shared_ptr<Sdk::Channels::IntVariable> Count() const { return itemData ? itemData->count : nullptr; }
    /// The active icon's sprite.
    std::shared_ptr<Engine::Sprite> IconActive() const;

    /// Fires the booster, or offers to buy some when the stock is empty.
    void ActivateBooster();
    /// Running look (non-interactive, enlarged, fill) for `value` ≥ 0, idle look below.
    void UpdateBoosterTimer(float value);
    /// Stock text and badge.
    void UpdateBoosterCount(int newValue);
    /// Stock badge or add badge; neither when `isShow` is false or the lock shows.
    void UpdateBoosterCountVisual(bool isShow);
    /// Whether the level lock shows.
    bool Locked() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Listen();
    void StopListening();
    void ScaleTo(std::initializer_list<float> steps, bool unscaled);

    std::shared_ptr<Sdk::Channels::FloatVariable> m_listenedTimer;
    std::shared_ptr<Sdk::Channels::IntVariable> m_listenedCount;
    int m_timerToken = 0;
    int m_countToken = 0;
    Sdk::Tween::Sequence m_scaleTween;
};

} // namespace Quenza::Gulmora
