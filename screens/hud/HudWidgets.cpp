/*
 * Shows the countdown, a booster's remaining time, and the player's experience and hearts, driven
 * by values that arrive through channels and dispatched events. TimerBox and
 * TimerDurationProgressBar listen to variables and redraw when one changes. PlayerExpBar listens
 * to the event dispatcher and, for a gain, clones an ExpAddEffect, which floats up, fades and
 * destroys itself. Handlers capture the widget itself, so each subscription has to be undone
 * before the widget goes away. References are checked before use, so a HUD lacking a label or
 * picture still runs.
 */
#include "screens/hud/HudWidgets.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/runtime/EventDispatcher.h"
#include "game/play/GameplayEvents.h"
#include "screens/hud/HudCommon.h"
#include "sdk/tween/Shortcuts.h"

namespace Quenza::Gulmora {

using Sdk::Tween::Tweens;

// --- TimerBox ---------------------------------------------------------------------------------------------

std::string TimerBox::FormatTime(int seconds) {
    // 125 reads "02:05" and a negative value "00:00". Two digits are a minimum, so 6000 seconds
    // read "100:00".
    const int s = std::max(0, seconds);
    return fmt::format("{:02}:{:02}", s / 60, s % 60);
}

// Points a clone's references at its own children. An object reference added to the class belongs
// here too, or the clone would go on using the template's object.
void TimerBox::OnRemap(const Engine::RefRemap& remap) {
    remap(timerText);
    remap(progressFill);
    remap(addTimeEffectBox);
    remap(addTimeEffectText);
    remap(_freezeGroup);
    remap(_freezeTimerText);
}

void TimerBox::Awake() {
    // The token identifies this listener for removal in OnDestroy. Subscribing here rather than in
    // OnEnable means a disabled box still hears its channels.
    if (timer) m_timerToken = timer->AddListener([this](const int& value) { UpdateTimer(value); });
    if (showFreezeEffectEvent)
        m_freezeToken = showFreezeEffectEvent->AddListener([this](const bool& on) { ShowFreezeEffectEvent_OnRaised(on); });
}

void TimerBox::Start() { StartCoroutine(DrawAfterFirstFrame()); }

Engine::IEnumerator TimerBox::DrawAfterFirstFrame() {
    co_yield nullptr;
    if (!timer) co_return;
    // This draw shows what the variable holds (before a level, 0); it is no baseline for "time added", or the
    // level's own time would read as added when it arrives.
    const bool noBaseline = currentTime == kNoTime;
    UpdateTimer(timer->Value());
    // A baseline set during the waited frame, by InitTimer or a channel update, is kept; only a
    // box that had none goes back to the sentinel.
    if (noBaseline) currentTime = kNoTime;
}

void TimerBox::OnEnable() {
    if (Engine::Image* fill = progressFill.Get()) fill->SetFillAmount(1.0f);
}

// Forgets the last reading, so the next stage's larger time is not announced as added when the box
// returns.
void TimerBox::OnDisable() { currentTime = kNoTime; }

void TimerBox::OnDestroy() {
    if (timer) timer->RemoveListener(m_timerToken);
    if (showFreezeEffectEvent) showFreezeEffectEvent->RemoveListener(m_freezeToken);
}

// Taking the full time as the baseline keeps the first reading of a level from counting as a gain.
// Nothing is drawn here; the next UpdateTimer uses the new maximum.
void TimerBox::InitTimer(int pMaxTime, bool pIsCoinLevel) {
    isCoinLevel = pIsCoinLevel;
    maxTime = pMaxTime;
    currentTime = pMaxTime;
}

void TimerBox::UpdateTimer(int value) {
    const int s = std::max(0, value);
    // Compared in 64 bits: the sentinel plus 2 stays in range, and so does any value.
    if (static_cast<long long>(s) > static_cast<long long>(currentTime) + 2) {
        // With 50 on the clock, 52 shows nothing extra and 53 shows "+3".
        if (Engine::RectTransform* box = addTimeEffectBox.Get()) {
            // Stops a slide still running from an earlier gain, which would otherwise go on moving
            // the box after the reset to x 0.
            Tweens::Kill(box);
            box->SetAnchoredPosition({0.0f, box->anchoredPosition().y});
            if (Engine::TextLabel* text = addTimeEffectText.Get()) text->SetText("+" + std::to_string(s - currentTime));
            // The box may be destroyed before the first slide ends, so the callback looks it up
            // again. The slide out runs from 0.5 to 0.7 s, and the return starts 3 s later.
            const Engine::Ref<Engine::RectTransform> ref(box);
            Sdk::Tween::AnchoredMoveX(box, kAddTimeOutX, 0.2f).SetDelay(0.5f).OnComplete([ref] {
                if (Engine::RectTransform* b = ref.Get()) Sdk::Tween::AnchoredMoveX(b, 0.0f, 0.5f).SetDelay(3.0f);
            });
        }
    }
    // Must follow the comparison above, which needs the previous reading for both the test and the
    // "+" text.
    currentTime = s;
    if (Engine::TextLabel* text = timerText.Get()) {
        // Green marks more time than the level gave: with a maximum of 60, 61 is still white and
        // 62 is green.
        const bool white = s == kNoTime || static_cast<long long>(s) <= static_cast<long long>(maxTime) + 1;
        text->SetColor(white ? Engine::Color::white() : Engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
        text->SetText(FormatTime(s));
    }
    if (Engine::Image* fill = progressFill.Get()) {
        // A stage without time reads empty rather than dividing by zero.
        const float f = maxTime > 0 ? static_cast<float>(s) / static_cast<float>(maxTime) : 0.0f;
        // With a maximum of 60, 15 s gives 0.25 and the red fill, 30 s gives 0.5 and yellow, 45 s
        // gives 0.75 and blue.
        fill->SetFillAmount(f);
        fill->SetSprite(f <= 0.3333333f ? fillRed : f <= 0.6666666f ? fillYellow : fillBlue);
    }
}

void TimerBox::ShowFreezeEffectEvent_OnRaised(bool isActivated) {
    if (Engine::GameObject* group = _freezeGroup.Get()) group->SetActive(isActivated);
    if (!isActivated) return;
    // The text is copied once, so the overlay keeps the reading from the moment it was raised.
    if (Engine::TextLabel* frozen = _freezeTimerText.Get())
        frozen->SetText(timerText ? timerText->text() : std::string());
}

// --- TimerDurationProgressBar -----------------------------------------------------------------------------

void TimerDurationProgressBar::OnEnable() {
    if (Engine::Image* fill = boosterFill.Get()) fill->SetFillAmount(1.0f);
    Listen();
}

void TimerDurationProgressBar::OnDisable() { Unlisten(); }

void TimerDurationProgressBar::Bind(std::shared_ptr<Sdk::Channels::FloatVariable> pTimer,
                                    std::shared_ptr<Sdk::Channels::FloatVariable> pDuration) {
    // Leaves the old channel before the pointers change. An inactive bar only stores the new ones
    // and subscribes in OnEnable.
    Unlisten();
    timer = std::move(pTimer);
    duration = std::move(pDuration);
    if (Engine::Image* fill = boosterFill.Get()) fill->SetFillAmount(1.0f);
    if (isActiveAndEnabled()) Listen();
}

void TimerDurationProgressBar::Listen() {
    // m_listened remembers the channel that issued the token, whatever timer points to later. It
    // also stops Bind and OnEnable from subscribing twice.
    if (m_listened || !timer) return;
    m_listened = timer;
    m_token = timer->AddListener([this](const float& value) { UpdateTimer(value); });
}

void TimerDurationProgressBar::Unlisten() {
    if (m_listened) m_listened->RemoveListener(m_token);
    m_listened.reset();
    m_token = 0;
}

void TimerDurationProgressBar::UpdateTimer(float value) {
    Engine::Image* fill = boosterFill.Get();
    if (fill == nullptr) return;
    // The value is the time left: with a duration of 10 and 4 remaining, the fill is 1 - 6 / 10 =
    // 0.4. The duration is read anew at each update.
    const float full = duration ? duration->Value() : 0.0f;
    // No duration (an idle or unconfigured booster) keeps the ring full instead of dividing by zero.
    fill->SetFillAmount(full > 0.0f ? 1.0f - (full - value) / full : 1.0f);
}

// --- ExpAddEffect -----------------------------------------------------------------------------------------

void ExpAddEffect::OnRemap(const Engine::RefRemap& remap) {
    UIEffect::OnRemap(remap);
    remap(canvasGroup);
    remap(expText);
}

void ExpAddEffect::Show(float exp, GameSettings::FallingItemSetType type) {
    if (Engine::TextLabel* text = expText.Get()) {
        // "Collected!" appears only for a gain of exactly 0 from an item that is not OTHER_ITEMS;
        // a negative amount leaves the label blank.
        if (exp > 0.0f) text->SetText("+" + std::to_string(Hud::RoundToInt(exp)));
        else if (type == GameSettings::FallingItemSetType::OTHER_ITEMS || exp != 0.0f) text->SetText("");
        else text->SetText("Collected!");
        // The template's size, grown for larger gains (the largest step that applies).
        const float base = text->settings.fontSize;
        float size = base;
        // A gain of 5 gets 1.4 times the size, 5.5 gets 1.8 and 13 gets 2.2. The factor applies to
        // the label's current size, so a second Show on the same object would enlarge it again.
        if (exp > 12.0f) size = base * 2.2f;
        else if (exp > 5.0f) size = base * 1.8f;
        else if (exp > 1.0f) size = base * 1.4f;
        text->settings.fontSize = size;
        text->settings.fontSizeMax = std::max(text->settings.fontSizeMax, size);
    }
    // Activated last, so the text and size are in place when the number appears.
    gameObject()->SetActive(true);
}

void ExpAddEffect::ShowEffect() {
    UIEffect::ShowEffect();
    Engine::RectTransform* rect = rectTransform();
    if (rect == nullptr) return;
    rect->SetLocalScale(Engine::Vector3(initialScale, initialScale, initialScale));
    // With a duration of 0.9 s the number fades in and scales to 1 over 0.3 s, holds for 0.3 s and
    // fades out over the last 0.3 s, while rising 330 units throughout.
    const float third = duration / 3.0f;
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 0.0f;
        Sdk::Tween::Fade(group, 1.0f, third).SetUpdate(deltaTimeIndependent);
    }
    Sdk::Tween::Scale(rect, 1.0f, third).SetUpdate(deltaTimeIndependent);
    Sdk::Tween::AnchoredMoveY(rect, rect->anchoredPosition().y + 330.0f, duration).SetUpdate(deltaTimeIndependent);
    // Held as a reference that is checked later, because the object can be gone before the tween
    // or delayed call finishes.
    const Engine::Ref<Engine::GameObject> self(gameObject());
    auto destroy = [self] {
        if (Engine::GameObject* go = self.Get()) Engine::Object::Destroy(go);
    };
    if (Engine::CanvasGroup* group = canvasGroup.Get())
        Sdk::Tween::Fade(group, 0.0f, third).SetDelay(2.0f * third).SetUpdate(deltaTimeIndependent).OnComplete(destroy);
    else
        Tweens::DelayedCall(duration, destroy, deltaTimeIndependent);
}

// --- PlayerExpBar -----------------------------------------------------------------------------------------

void PlayerExpBar::OnRemap(const Engine::RefRemap& remap) {
    remap(progress);
    remap(expNumber);
    remap(expText);
    remap(levelText);
    remap(heart);
}

void PlayerExpBar::Awake() {
    // Registered for the object's whole life, not while enabled: the experience handler can
    // deactivate this very object and must still hear the event that turns it back on.
    Zandu::EventDispatcher::AddListener(this, &PlayerExpBar::OnPlayerReceiveExp);
    Zandu::EventDispatcher::AddListener(this, &PlayerExpBar::OnPlayerChangeHealth);
    if (Engine::Image* fill = progress.Get()) fill->SetFillAmount(0.0f);
    UpdateLevelText(1);
}

void PlayerExpBar::OnDestroy() {
    Zandu::EventDispatcher::RemoveListener(this, &PlayerExpBar::OnPlayerReceiveExp);
    Zandu::EventDispatcher::RemoveListener(this, &PlayerExpBar::OnPlayerChangeHealth);
}

// Only the sign matters to the reader, so the value may keep falling below zero.
void PlayerExpBar::Update() { expAddEffectCooldown -= Engine::Time::deltaTime(); }

void PlayerExpBar::UpdateLevelText(int level) {
    if (Engine::TextLabel* text = levelText.Get()) text->SetText("Size " + std::to_string(level));
}

void PlayerExpBar::OnPlayerReceiveExp(const PlayerAddExpEvent& e) {
    if (Engine::TextLabel* text = expText.Get())
        text->SetText(std::to_string(Hud::RoundToInt(e.currentExp)) + " / " + std::to_string(Hud::RoundToInt(e.expToNextLevel)));
    if (Engine::Image* fill = progress.Get())
        fill->SetFillAmount(e.expToNextLevel > 0.0f ? e.currentExp / e.expToNextLevel : 0.0f);
    UpdateLevelText(e.level);

    // The text, fill and level are already updated here, so a gain of 3 inside the cooldown still
    // moves the bar but spawns no number.
    if (expAddEffectCooldown > 0.0f && e.exp > 0.0f) return;
    // An amount below -0.5 acts as a command to hide the bar, not as a loss to display.
    if (e.exp < -0.5f) {
        gameObject()->SetActive(false);
        return;
    }
    if (e.exp > 99999.0f) {
        gameObject()->SetActive(true);
        return;
    }
    if (e.exp == 0.0f) return;
    ExpAddEffect* original = expNumber.Get();
    if (original == nullptr) return;
    // Working on a copy leaves the template's font size untouched for the next gain.
    ExpAddEffect* number = Engine::Object::Instantiate(original, transform());
    const int a = Engine::Random::Range(-90, 90);
    const int b = Engine::Random::Range(250, 300);
    // Placed before Show, because the rise is measured from the current position: a start at y 270
    // ends at 600.
    if (Engine::RectTransform* rect = number->rectTransform()) rect->SetAnchoredPosition3D({static_cast<float>(a), static_cast<float>(b), 0.0f});
    number->Show(e.exp, e.type);
    expAddEffectCooldown = 0.04f;
}

void PlayerExpBar::OnPlayerChangeHealth(const PlayerChangeHealthEvent& e) {
    // With three hearts, a value of 2 lights indexes 0 and 1. Zero or less turns them all off, and
    // a value above the count lights them all.
    for (std::size_t i = 0; i < heart.size(); ++i)
        if (Engine::Image* h = heart[i].Get()) h->gameObject()->SetActive(static_cast<int>(i) < e.Value);
}

} // namespace Quenza::Gulmora
