/*
 * Builds and runs the daily reward button, which is locked, ready or counting down. Each redraw
 * goes through Refresh, which picks the state from the player's level and the saved reward, then
 * sets the groups, the glow and the countdown to match. OnEnable gives the first draw, and the
 * new-day and reward-changed events subscribed in Start give the later ones. The builder at the
 * end draws the parts, wires them to the component while the object is inactive, and then
 * activates it.
 */
#include "screens/dailyreward/DailyRewardButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapePainter.h"
#include "engine/ui/UIMaterial.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/data/SessionData.h"
#include "framework/runtime/TimeHelper.h"
#include "framework/ui/controls/JustButton.h"
#include "liveops/models/ModelEvents.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/art/UIKit.h"
#include "screens/boosters/ItemArt.h"
#include "screens/dailyreward/PopupDailyReward.h"
#include "screens/hub/LiveOpsUI.h"
#include "screens/toasts/MessagesManager.h"
#include "sdk/tween/Shortcuts.h"
#include "sdk/tween/Tween.h"

namespace LiveOps::UI {

namespace {

// Without a save the level counts as 1, which is below kUnlockLevel, so the button stays locked.
int PlayerLevel() {
    const Data::SaveDataCollection* save = Data::SaveDataCollection::Instance();
    return save && save->player.data ? save->player.data->Level() : 1;
}

} // namespace

void DailyRewardButton::Start() {
    const Engine::Ref<DailyRewardButton> self(this);
    if (Zandu::UI::JustButton* button = m_btnShowPopupDailyReward.Get())
        button->onClick.Add([] {
            // The level is read at each press, so a player who reaches level 11 after this
            // listener was added gets the popup instead of the toast.
            if (PlayerLevel() >= kUnlockLevel) {
                if (LiveOpsUI* hub = LiveOpsUI::Instance()) hub->ShowPopupDailyReward(false);
            } else if (MessagesManager* messages = MessagesManager::Instance()) {
                messages->ShowToast("Unlock at Lv " + std::to_string(kUnlockLevel));
            }
        });
    // These handlers capture `this`, which is why OnDestroy resets both subscriptions.
    m_newDay = Zandu::EventDispatcher::Subscribe<Zandu::Data::JObject::NewDayStartedEvent>(
        [this](const Zandu::Data::JObject::NewDayStartedEvent&) { Refresh(); });
    m_changed = Zandu::EventDispatcher::Subscribe<Config::DailyRewardChangedEvent>(
        [this](const Config::DailyRewardChangedEvent&) { Refresh(); });
}

void DailyRewardButton::OnEnable() {
    // Clears the running flag before the redraw. If it were still set from before, SetEffect(true)
    // would return early and the pulse would not be started afresh.
    SetEffect(false);
    Refresh();
}

void DailyRewardButton::OnDestroy() {
    m_newDay.Reset();
    m_changed.Reset();
    SetEffect(false);
}

void DailyRewardButton::SetEffect(bool run) {
    Engine::Transform* effect = m_effect.Get();
    // A call that changes nothing returns here, so repeated redraws in the ready state do not
    // restart the pulse from its first beat.
    if (effect == nullptr || run == m_effectRunning) return;
    m_effectRunning = run;
    // The tween has to end before the scale is reset, or it would go on writing its own scale over
    // it.
    Sdk::Tween::Tweens::Kill(effect);
    effect->gameObject()->SetActive(run);
    effect->SetLocalScale(Engine::Vector3::one());
    // Grows from 1 to 1.15 in 0.8 seconds and shrinks back in the same time, until a later
    // SetEffect(false) kills it.
    if (run) Sdk::Tween::Scale(effect, 1.15f, 0.8f).SetLoops(-1, Sdk::Tween::LoopType::Yoyo).SetEase(Sdk::Tween::Ease::InOutQuad);
}

void DailyRewardButton::Refresh() {
    const auto show = [](const Engine::Ref<Engine::GameObject>& object, bool on) {
        if (Engine::GameObject* go = object.Get(); go && go->activeSelf() != on) go->SetActive(on);
    };
    // The old countdown is stopped on each redraw, so at most one runs, and none goes on writing
    // the time text in the locked or ready state.
    if (m_countdown) StopCoroutine(m_countdown);
    m_countdown = {};
    // Level 10 is still locked; level 11 is open.
    const bool locked = PlayerLevel() < kUnlockLevel;
    // Locked: the greyed look with the level it opens at.
    // The grey tone at three quarters: the grey material, and the picture faded towards grey.
    if (Engine::Image* icon = m_icon.Get()) {
        icon->material = locked ? Engine::UIMaterial::Greyscale() : nullptr;
        icon->SetColor(locked ? Engine::Color(0.72f, 0.72f, 0.76f, 1.0f) : Engine::Color::white());
    }
    if (locked) {
        show(m_notif, false);
        show(m_readyGroup, false);
        // The waiting group holds the time label, which carries the unlock text here. The early
        // return keeps the countdown from starting and writing over it.
        show(m_waitingGroup, true);
        SetEffect(false);
        if (m_txtTime) m_txtTime->SetText("Unlock Lv " + std::to_string(kUnlockLevel));
        return;
    }
    const Data::SaveDataCollection* save = Data::SaveDataCollection::Instance();
    // A missing save counts as not ready and leads to the countdown.
    const bool ready = save && save->reward.HasDailyReward();
    show(m_notif, ready);
    show(m_readyGroup, ready);
    show(m_waitingGroup, !ready);
    SetEffect(ready);
    // An event can ask for a redraw while the button is inactive; no coroutine is started then,
    // and OnEnable redraws when it comes back.
    if (!ready && gameObject()->activeInHierarchy()) m_countdown = StartCoroutine(IE_Countdown());
}

// Only the text changes here. The switch to the ready look comes from Refresh, which also stops
// this loop. The save is fetched again on each pass, so none is held across the wait.
Engine::IEnumerator DailyRewardButton::IE_Countdown() {
    while (true) {
        const Data::SaveDataCollection* save = Data::SaveDataCollection::Instance();
        if (m_txtTime) m_txtTime->SetText(Zandu::TimeHelper::FormatHhMmSs(SecondsTillNextDay(save ? save->session : nullptr), 3));
        co_yield Engine::WaitForSeconds(1.0f);
    }
}

namespace {

/// A calendar page with a red top and a big day mark.
const std::shared_ptr<Engine::Sprite>& CalendarSprite() {
    namespace Shapes = Engine::Shapes;
    using Engine::Color;
    using Engine::Vector2;
    namespace Palette = Quenza::Gulmora::UIKit::Palette;
    // Painted on the first call and kept, so later buttons share the same sprite.
    static const auto sprite = [] {
        Engine::ShapePainter painter(96);
        // The order of the calls layers the picture: the page, the red top over it, the two gold
        // rings, then the day mark.
        painter.Outlined(Shapes::Box(Vector2(48, 54), Vector2(38, 34), 8.0f), Color::white(), Palette::Ink, 3.5f);
        painter.Outlined(Shapes::Box(Vector2(48, 30), Vector2(38, 12), 6.0f), Palette::Red, Palette::Ink, 3.5f);
        for (const float x : {30.0f, 66.0f}) painter.Outlined(Shapes::Box(Vector2(x, 18), Vector2(4, 10), 3.0f), Palette::Gold, Palette::Ink, 2.5f);
        painter.Outlined(Shapes::Circle(Vector2(48, 64), 14.0f), Palette::Gold, Palette::Ink, 3.0f);
        painter.Fill(Shapes::Box(Vector2(48, 64), Vector2(3, 8), 1.5f), Color(0.96f, 0.66f, 0.1f, 1.0f));
        return painter.ToSprite("ui_daily_calendar");
    }();
    return sprite;
}

} // namespace

DailyRewardButton* BuildDailyRewardButton(Engine::Transform* parent, Engine::Vector2 anchor, Engine::Vector2 position) {
    namespace Palette = Quenza::Gulmora::UIKit::Palette;
    namespace UIKit = Quenza::Gulmora::UIKit;
    using Engine::Color;
    using Engine::Vector2;
    Zandu::UI::JustButton* press =
        Quenza::Gulmora::ItemArt::MakeButton("BtnDailyReward", parent, Palette::Paper, anchor, position, Vector2(124, 124));
    Engine::Transform* t = press->transform();
    // Made before the calendar icon so that it lies behind it, at the same centre but larger: 118
    // against 82.
    Engine::Image* glow = UIKit::MakeImage("Effect", t, UIKit::StarSprite(true), Color(1.0f, 0.86f, 0.3f, 0.5f), Vector2(0.5f, 0.5f),
                                           Vector2(0, 14), Vector2(118, 118));
    // Must start hidden to agree with m_effectRunning being false: the first SetEffect(false) sees
    // no change and returns without touching the glow.
    glow->gameObject()->SetActive(false);
    Engine::Image* icon = UIKit::MakeImage("Icon", t, CalendarSprite(), Color::white(), Vector2(0.5f, 0.5f), Vector2(0, 14),
                                           Vector2(82, 82));
    // The waiting block and the "Daily" label take the same place under the icon; Refresh shows
    // one and hides the other.
    Engine::RectTransform* waiting = UIKit::Node("Waiting", t, Vector2(0.5f, 0.5f), Vector2(0, -40), Vector2(118, 30));
    Engine::TextLabel* time = UIKit::MakeLabel("Time", waiting, "", 19.0f, Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(118, 28),
                                               Palette::Ink);
    Engine::TextLabel* ready = UIKit::MakeLabel("Ready", t, "Daily", 22.0f, Vector2(0.5f, 0.5f), Vector2(0, -40), Vector2(118, 30),
                                                Palette::Green);
    // Anchored to the top right corner and moved 14 units inwards on both axes.
    Engine::Image* badge = UIKit::MakeImage("Notice", t, UIKit::DiscSprite(), Palette::Red, Vector2(1.0f, 1.0f), Vector2(-14, -14),
                                            Vector2(34, 34));
    UIKit::MakeLabel("Mark", badge->transform(), "!", 26.0f, Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(30, 30));
    // The button wakes with its fields set, so its first redraw draws its state.
    press->gameObject()->SetActive(false);
    auto* button = press->gameObject()->AddComponent<DailyRewardButton>();
    button->m_btnShowPopupDailyReward = press;
    button->m_waitingGroup = waiting->gameObject();
    button->m_txtTime = time;
    button->m_readyGroup = ready->gameObject();
    button->m_notif = badge->gameObject();
    button->m_icon = icon;
    button->m_effect = glow->transform();
    press->gameObject()->SetActive(true);
    return button;
}

} // namespace LiveOps::UI
