/*
 * Shows one currency's amount as a counter; a subclass adds lives, refill time and infinite lives.
 * Start subscribes to the currency events and draws the saved amount; after that, changes arrive
 * through the events, through SetValue and AddValue, or through OnEnable when a pending value was
 * left behind. LiveView hooks into the same path by overriding SetValue, so a refresh begun in the
 * base class also updates its time text and icons. While the lives counter is enabled, a coroutine
 * rewrites that text once a second.
 */
#include "screens/counters/CurrencyView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/runtime/TimeHelper.h"
#include "framework/ui/controls/JustButton.h"
#include "liveops/config/ConfigEvents.h"
#include "liveops/models/ModelEvents.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/hub/LiveOpsUI.h"
#include "sdk/tween/Tween.h"

namespace LiveOps::UI {

using Sdk::Tween::Tweens;

namespace {

// Null when there is no save collection or it holds no player data, so callers test the result
// before reading it.
const Data::PlayerData* Player() {
    const auto* saves = Data::SaveDataCollection::Instance();
    return saves ? saves->player.data.get() : nullptr;
}

constexpr const char* kFull = "Full";

} // namespace

// --- CurrencyView -------------------------------------------------------------------------------------------

void CurrencyView::Start() {
    // Both event handlers capture `this` directly, so OnDestroy must reset the two subscriptions.
    // The button's listener is not removed there and goes through a Ref that it tests instead.
    m_changed = Zandu::EventDispatcher::Subscribe<Config::CurrencyChangedEvent>(
        [this](const Config::CurrencyChangedEvent& e) { OnCurrencyChanged(e); });
    m_refresh = Zandu::EventDispatcher::Subscribe<Config::RefreshCurrencyViewEvent>(
        [this](const Config::RefreshCurrencyViewEvent& e) { OnRefreshCurrencyView(e); });
    if (Zandu::UI::JustButton* button = m_btnSelect.Get()) {
        button->onClick.Add([self = Engine::Ref<CurrencyView>(this)] {
            if (CurrencyView* view = self.Get()) view->OnPressed();
        });
    }
    RefreshNow();
    // Set last, so an OnEnable that runs before Start has finished leaves the pending value alone.
    m_started = true;
}

void CurrencyView::OnEnable() {
    if (!m_started || m_processingValue == 0) return;
    // With 120 pending and 100 saved the counter shows 100; with 80 pending it shows 80. SetValue
    // is virtual, so a lives counter also redraws its time and icon here.
    SetValue(std::min(m_processingValue, SavedValue()));
    m_processingValue = 0;
}

void CurrencyView::OnDestroy() {
    m_changed.Reset();
    m_refresh.Reset();
    if (Engine::TextLabel* text = m_txtValue.Get()) Tweens::Kill(text->transform());
}

Engine::Image* CurrencyView::ImgIcon() const { return m_imgIcon.Get(); }

int CurrencyView::SavedValue() const {
    const Data::PlayerData* player = Player();
    if (player == nullptr) return 0;
    return m_currency == IDs::Currency::c_Live ? player->live : player->coin;
}

void CurrencyView::ShowNumber(int value) {
    // The label is written only when the text differs, so repeated refreshes with the same number
    // leave it untouched.
    if (Engine::TextLabel* text = m_txtValue.Get()) {
        std::string shown = std::to_string(value);
        if (text->text() != shown) text->SetText(std::move(shown));
    }
}

void CurrencyView::Punch() {
    Engine::TextLabel* text = m_txtValue.Get();
    if (text == nullptr) return;
    Engine::Transform* t = text->transform();
    // A punch still running is killed and the scale put back to one first, so quick successive
    // rises do not build on a half-swung scale. SetTarget below ties the new tween to this
    // transform, which is how this call and the one in OnDestroy find it.
    Tweens::Kill(t);
    t->SetLocalScale(Engine::Vector3::one());
    const Engine::Ref<Engine::Transform> ref(t);
    // Out and back with ten swings fading to rest, as an elastic punch does.
    Tweens::To([] { return 0.0f; },
               [ref](float k) {
                   Engine::Transform* target = ref.Get();
                   if (target == nullptr) return;
                   constexpr float kPi = 3.14159265f;
                   // The factor (1 - k) shrinks the swing to nothing at the end. At k = 0.1 the
                   // sine is 1 and the swing 0.9, giving a scale of 1.09; at k = 1 the scale is
                   // one again.
                   const float swing = std::sin(k * 10.0f * kPi * 0.5f) * (1.0f - k);
                   target->SetLocalScale(Engine::Vector3::one() * (1.0f + 0.1f * swing));
               },
               1.0f, kPunchDuration)
        .SetTarget(t)
        .SetUpdate(true)
        .OnComplete([ref] {
            if (Engine::Transform* target = ref.Get()) target->SetLocalScale(Engine::Vector3::one());
        });
}

void CurrencyView::SetValue(int value) {
    // Compared before m_currentValue is overwritten, otherwise no rise could be seen. The first
    // draw in Start counts from 0, so a saved amount above zero punches too.
    if (value > m_currentValue) Punch();
    m_currentValue = value;
    ShowNumber(value);
}

void CurrencyView::AddValue(int value) {
    if (value > 0) Punch();
    m_currentValue += value;
    ShowNumber(m_currentValue);
}

void CurrencyView::RefreshNow() {
    SetValue(SavedValue());
    m_processingValue = 0;
}

void CurrencyView::OnCurrencyChanged(const Config::CurrencyChangedEvent& e) {
    // Without m_autoUpdate, a change from 100 to 80 is drawn at once, while one from 80 to 100 is
    // left for AddValue or a refresh to bring in.
    if (e.currency != m_currency) return;
    // A rise waits for its fly-in unless the counter follows every change.
    if (m_autoUpdate || e.curValue < e.preValue) SetValue(e.curValue);
}

void CurrencyView::OnRefreshCurrencyView(const Config::RefreshCurrencyViewEvent& e) {
    if (e.currency == m_currency) RefreshNow();
}

// --- LiveView -----------------------------------------------------------------------------------------------

void LiveView::Start() {
    // The base call ends in LiveView's own SetValue, which writes the refill text or "Full".
    // SetInfDuration comes after it so that running infinite lives replace that text.
    CurrencyView::Start();
    const Data::PlayerData* player = Player();
    SetInfDuration(player ? player->liveInfDuration : 0);
}

void LiveView::SetTime(const std::string& text) {
    if (Engine::TextLabel* label = m_txtTime.Get(); label && label->text() != text) label->SetText(text);
}

void LiveView::SetValue(int value) {
    // The base keeps `value` as the current value and may punch, but the number it writes is
    // replaced below by the saved lives.
    CurrencyView::SetValue(value);
    const Data::PlayerData* player = Player();
    const int saved = player ? player->live : 0;
    ShowNumber(saved);
    if (saved >= Data::PlayerData::MAX_LIVE) SetTime(kFull);
    else SetTime(Zandu::TimeHelper::FormatHhMmSs(player ? player->liveRegenTime : 0, 3));
    CheckIcon();
}

void LiveView::SetInfDuration(int seconds) {
    m_curInfLiveDuration = seconds;
    // Zero or less leaves the time text as it stands; SetValue or the next tick writes it.
    if (seconds > 0) SetTime(Zandu::TimeHelper::FormatHhMmSs(seconds, 3));
    CheckIcon();
}

void LiveView::CheckIcon() {
    const bool infinite = m_curInfLiveDuration > 0;
    if (Engine::GameObject* icon = m_icon.Get()) icon->SetActive(!infinite);
    if (Engine::GameObject* icon = m_iconInfinity.Get()) icon->SetActive(infinite);
    if (Engine::TextLabel* text = m_txtValue.Get()) text->gameObject()->SetActive(!infinite);
}

void LiveView::OnPressed() {
    // Tests the counter's current value, not the saved lives: at 4 the popup opens, at 5 nothing
    // happens.
    if (m_currentValue > kRefillBelowOrAt) return;
    if (LiveOpsUI* hub = LiveOpsUI::Instance()) hub->ShowPopupRefillLive();
}

void LiveView::OnEnable() {
    // The base goes first because its SetValue may write the refill time, which the infinite time
    // must then replace.
    CurrencyView::OnEnable();
    if (m_started && m_processingInfLiveDuration != 0) {
        const Data::PlayerData* player = Player();
        SetInfDuration(player ? player->liveInfDuration : 0);
        m_processingInfLiveDuration = 0;
    }
    // Not tied to m_started, so the first enable starts the tick as well. OnDisable stops it,
    // which keeps a single loop running across repeated enables.
    if (gameObject()->activeInHierarchy()) m_tick = StartCoroutine(IETick());
}

void LiveView::OnDisable() {
    if (m_tick) StopCoroutine(m_tick);
    m_tick = {};
}

Engine::IEnumerator LiveView::IETick() {
    for (;;) {
        if (m_curInfLiveDuration > 0) {
            SetTime(Zandu::TimeHelper::FormatHhMmSs(m_curInfLiveDuration, 3));
            // The time is shown before it is lowered: from 2 the passes show 2, then 1. The pass
            // that reaches 0 switches the icons back, and the following one replaces the time
            // text.
            if (--m_curInfLiveDuration <= 0) CheckIcon();
        } else if (const Data::PlayerData* player = Player(); player && player->live <= kRefillBelowOrAt) {
            SetTime(Zandu::TimeHelper::FormatHhMmSs(player->liveRegenTime, 3));
        } else {
            // Full lives read "Full", also once infinite lives have run out.
            SetTime(kFull);
        }
        co_yield Engine::WaitForSeconds(1.0f);
    }
}

} // namespace LiveOps::UI
