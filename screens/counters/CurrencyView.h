#pragma once

#include <memory>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "framework/runtime/EventDispatcher.h"
#include "liveops/config/IDs.h"
#include "screens/flyin/FlyInCounter.h"

namespace Engine {
class Image;
class TextLabel;
class Transform;
} // namespace Engine

namespace Zandu::UI {
class JustButton;
}

namespace LiveOps::Config {
struct CurrencyChangedEvent;
struct RefreshCurrencyViewEvent;
} // namespace LiveOps::Config

namespace LiveOps::UI {

/// A counter of one currency at the top of the home screen. A decrease of the saved amount shows at once;
/// an increase waits for the reward fly-in, which adds each arriving share with `AddValue` and keeps the
/// value it is still bringing in `ProcessingValue` (0: none). With `m_autoUpdate` every change shows at once.
class CurrencyView : public Engine::MonoBehaviour, public virtual IFlyInCounter {
public:
    IDs::Currency m_currency = IDs::Currency::c_Coin;
    Engine::Ref<Zandu::UI::JustButton> m_btnSelect;   ///< the counter's button; calls `OnPressed`
    Engine::Ref<Engine::TextLabel> m_txtValue;         ///< the shown number
    Engine::Ref<Engine::Image> m_imgIcon;              ///< the currency icon, where the fly-ins land
    bool m_autoUpdate = false;                         ///< follow increases at once too
    Engine::Ref<Engine::GameObject> iconAdd;           ///< the add icon (shown on every page but the shop)

    /// Seconds of the number's punch.
    static constexpr float kPunchDuration = 0.4f;

    int CurrentValue() const override { return m_currentValue; }
    int ProcessingValue() const override { return m_processingValue; }
    void SetProcessingValue(int value) override { m_processingValue = value; }
    Engine::Image* ImgIcon() const override;

    /// Shows `value`; a rise punches the number.
    void SetValue(int value) override;
    /// Adds `value` to the shown number; a positive one punches it.
    void AddValue(int value) override;
    /// Shows the saved amount and forgets any pending fly-in.
    void RefreshNow() override;
    /// The counter's button: nothing for coins (the home menu opens the shop from it).
    virtual void OnPressed() {}

protected:
    void Start() override;
    /// A counter enabled again with a fly-in still pending (cut off while it was away) shows where that
    /// fly-in was going, or the saved amount when that is lower, and forgets it.
    void OnEnable() override;
    void OnDestroy() override;
    /// The saved amount of the counter's currency.
    int SavedValue() const;
    /// Writes `value` into the number text.
    void ShowNumber(int value);
    /// Punches the number's scale, on unscaled time.
    void Punch();

    int m_currentValue = 0;
    int m_processingValue = 0;
    bool m_started = false;

private:
    void OnCurrencyChanged(const Config::CurrencyChangedEvent& e);
    void OnRefreshCurrencyView(const Config::RefreshCurrencyViewEvent& e);
    Zandu::EventSubscription m_changed, m_refresh;
};

/// The lives counter: the number, the refill countdown or "Full", and the infinite-lives countdown with its
/// own icon (the number hides meanwhile). Pressing it at 4 lives or fewer opens the refill through the hub.
class LiveView : public CurrencyView, public ILivesCounter {
public:
    Engine::Ref<Engine::GameObject> m_icon;          ///< the normal lives icon
    Engine::Ref<Engine::GameObject> m_iconInfinity;  ///< the infinite-lives icon
    Engine::Ref<Engine::TextLabel> m_txtTime;        ///< refill time, "Full" or infinite time left

    /// The refill opens at this many lives or fewer.
    static constexpr int kRefillBelowOrAt = 4;

    LiveView() { m_currency = IDs::Currency::c_Live; }

    int CurInfLiveDuration() const override { return m_curInfLiveDuration; }
    int ProcessingInfLiveDuration() const override { return m_processingInfLiveDuration; }
    void SetProcessingInfLiveDuration(int value) override { m_processingInfLiveDuration = value; }

    void SetValue(int value) override;
    /// Shows `seconds` of infinite lives.
    void SetInfDuration(int seconds) override;
    void OnPressed() override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::IEnumerator IETick();
    void CheckIcon();
    void SetTime(const std::string& text);
    int m_curInfLiveDuration = 0;
    int m_processingInfLiveDuration = 0;
    Engine::Coroutine m_tick;
};

} // namespace LiveOps::UI
