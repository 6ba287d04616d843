#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "framework/ui/effects/UIEffect.h"
#include "game/core/GameSettings.h"
#include "sdk/channels/ScriptableEvent.h"
#include "sdk/channels/ScriptableVariable.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class RectTransform;
class Sprite;
class TextLabel;
} // namespace Engine

namespace Quenza::Gulmora {

struct PlayerAddExpEvent;
struct PlayerChangeHealthEvent;

/// The stage countdown: "mm:ss", a fill bar whose sprite turns blue, yellow and red by thirds, a "+N" box that
/// slides out when time is added, and the freeze overlay.
class TimerBox : public Engine::Cloneable<TimerBox, Engine::MonoBehaviour> {
public:
    /// `currentTime` before any value: the first value after enabling never shows "+N".
    static constexpr int kNoTime = 9999999;
    /// Anchored x of the "+N" box when slid out.
    static constexpr float kAddTimeOutX = 162.4f;

    std::shared_ptr<Sdk::Channels::IntVariable> timer;               ///< seconds left in the stage
    Engine::Ref<Engine::TextLabel> timerText;                        ///< "01:15"
    Engine::Ref<Engine::Image> progressFill;                         ///< filled image: time left / maxTime
    std::shared_ptr<Engine::Sprite> fillBlue, fillYellow, fillRed;   ///< fill sprites by thirds, top down
    Engine::Ref<Engine::RectTransform> addTimeEffectBox;             ///< the "+N" box
    Engine::Ref<Engine::TextLabel> addTimeEffectText;                ///< its text
    std::shared_ptr<Sdk::Channels::ScriptableEventBool> showFreezeEffectEvent; ///< the freeze visual's switch
    Engine::Ref<Engine::GameObject> _freezeGroup;                    ///< the freeze overlay
    Engine::Ref<Engine::TextLabel> _freezeTimerText;                 ///< the time frozen

    int maxTime = 0;            ///< the stage's full time
    int currentTime = kNoTime;  ///< the value shown last
    bool isCoinLevel = false;   ///< the stage is a coin level

    /// Sets `isCoinLevel`, `maxTime` and `currentTime` = `maxTime`.
    void InitTimer(int pMaxTime, bool pIsCoinLevel);
    /// Draws `value` seconds (negative reads 0).
    void UpdateTimer(int value);
    /// Shows the freeze overlay with the time shown now, or hides it.
    void ShowFreezeEffectEvent_OnRaised(bool isActivated);

    /// "mm:ss" of `seconds`, each part two digits (75 reads "01:15").
    static std::string FormatTime(int seconds);

    void OnRemap(const Engine::RefRemap& remap) override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::IEnumerator DrawAfterFirstFrame();
    int m_timerToken = 0, m_freezeToken = 0;
};

/// A timed booster's ring: fill = time left / duration.
class TimerDurationProgressBar : public Engine::Cloneable<TimerDurationProgressBar, Engine::MonoBehaviour> {
public:
    std::shared_ptr<Sdk::Channels::FloatVariable> timer;    ///< seconds left of the booster
    std::shared_ptr<Sdk::Channels::FloatVariable> duration; ///< its full duration
    Engine::Ref<Engine::Image> boosterFill;                 ///< the ring

    /// fill = 1 − (duration − value) / duration (full without a positive duration).
    void UpdateTimer(float value);
    /// Listens to another booster's variables (a new hole brings new ones); the fill restarts at 1.
    void Bind(std::shared_ptr<Sdk::Channels::FloatVariable> pTimer, std::shared_ptr<Sdk::Channels::FloatVariable> pDuration);

    void OnRemap(const Engine::RefRemap& remap) override { remap(boosterFill); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Listen();
    void Unlisten();
    std::shared_ptr<Sdk::Channels::FloatVariable> m_listened;
    int m_token = 0;
};

/// A floating "+N" over the experience bar: zooms in, rises and fades out, then destroys itself.
class ExpAddEffect : public Engine::Cloneable<ExpAddEffect, Fendrel::Runtime::UI::UIEffect> {
public:
    float initialScale = 3.0f;                  ///< scale at the start of the show
    float duration = 0.4f;                      ///< seconds of the rise
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::TextLabel> expText;

    /// Sets the text and size for a gain of `exp` from an item of `type`, then activates the object.
    void Show(float exp, GameSettings::FallingItemSetType type);
    /// The base show, then the zoom, rise and fade.
    void ShowEffect() override;

    void OnRemap(const Engine::RefRemap& remap) override;
};

/// The hole's size and experience bar with floating gains, and the hearts.
class PlayerExpBar : public Engine::Cloneable<PlayerExpBar, Engine::MonoBehaviour> {
public:
    Engine::Ref<Engine::Image> progress;               ///< filled image: experience in the level
    Engine::Ref<ExpAddEffect> expNumber;               ///< template of the floating number (inactive)
    Engine::Ref<Engine::TextLabel> expText;            ///< "12 / 40"
    Engine::Ref<Engine::TextLabel> levelText;          ///< "Size 3"
    std::vector<Engine::Ref<Engine::Image>> heart;     ///< the hearts
    float expAddEffectCooldown = 0.1f;                 ///< seconds until the next floating number may show

    /// A gain reported before the hole applies it.
    void OnPlayerReceiveExp(const PlayerAddExpEvent& e);
    /// Heart i shows when i < value.
    void OnPlayerChangeHealth(const PlayerChangeHealthEvent& e);
    /// "Size " + level.
    void UpdateLevelText(int level);

    void OnRemap(const Engine::RefRemap& remap) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

} // namespace Quenza::Gulmora
