/*
 * Drives a chest button's fill bar, glow, notice dot and looks, and opens a popup when it is
 * pressed. A subclass's Refresh turns the save into a range and a fill, and the fly-ins move that
 * fill between refreshes with SetValue and AddValue. These go through SetFillAmount, which
 * animates growth and applies a drop at once. A press goes to the subclass, which tries the claim
 * first and hands the outcome to ShowClaimOrInfo; after a claim that refreshes the button again.
 */
#include "screens/chests/ChestButton.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/Image.h"
#include "framework/ui/controls/JustButton.h"
#include "framework/utilities/Debug.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/hub/LiveOpsUI.h"
#include "screens/rewards/PopupRewardChest.h"
#include "services/analytics/Tracker.h"
#include "startup/ProgressBar.h"
#include "sdk/tween/Shortcuts.h"

namespace LiveOps::UI {

using Sdk::Tween::Tweens;

// Copies the references and the big icon only. Value, range, target fill, started flag and glow
// tween keep their defaults, so a clone works out its own state when its Start calls Refresh.
ChestButton::ChestButton(const ChestButton& other)
    : Cloneable(other), m_fxPosition(other.m_fxPosition), m_btnShowPopup(other.m_btnShowPopup), m_notif(other.m_notif),
      m_popupRewardChest(other.m_popupRewardChest), m_Icon(other.m_Icon), m_progressBar(other.m_progressBar),
      m_effect(other.m_effect), m_waitingGroup(other.m_waitingGroup), m_readyGroup(other.m_readyGroup),
      m_bigIcon(other.m_bigIcon) {}

// m_bigIcon is the one copied member left out: it is a shared sprite, not a Ref into the object
// tree. A subclass with its own refs must call this from its override.
void ChestButton::OnRemap(const Engine::RefRemap& remap) {
    remap(m_fxPosition);
    remap(m_btnShowPopup);
    remap(m_notif);
    remap(m_popupRewardChest);
    remap(m_Icon);
    remap(m_progressBar);
    remap(m_effect);
    remap(m_waitingGroup);
    remap(m_readyGroup);
}

void ChestButton::Start() {
    const Engine::Ref<ChestButton> self(this);
    if (m_btnShowPopup) m_btnShowPopup->onClick.Add([self] {
            if (self) self->BtnShowPopup_Pressed();
        });
    m_started = true;
    Refresh();
}

void ChestButton::OnEnable() {
    // Shown again (back from a stage): the glow of a full chest goes on; the value stays for the fly-ins.
    if (m_started && m_targetFill >= 1.0f) EnableVFX(true, true);
}

void ChestButton::OnDestroy() {
    // The bar's tween is found by this id, set in SetFillAmount; the glow is not given the id
    // there, so it is stopped through its handle.
    Tweens::Kill(GetInstanceID());
    m_glow.Kill();
}

void ChestButton::SetValue(int value) {
    m_value = value;
    // Without a positive range the fill is left alone, which also avoids a division by zero. With
    // offset 10, maximum 20 and value 15 the fill is 5 / 10 = 0.5.
    if (m_maxValue > m_offset)
        SetFillAmount(static_cast<float>(m_value - m_offset) / static_cast<float>(m_maxValue - m_offset));
    m_processingValue = 0;
}

void ChestButton::AddValue(int value) {
    m_value += value;
    if (m_value >= m_maxValue) {
        Refresh(); // the save decides: the next chest's range, never a bar past full
        return;
    }
    if (m_maxValue > m_offset)
        SetFillAmount(static_cast<float>(m_value - m_offset) / static_cast<float>(m_maxValue - m_offset));
}

Zandu::UI::PanelController* ChestButton::Open() {
    BtnShowPopup_Pressed();
    return m_popupRewardChest.Get();
}

void ChestButton::EnableVFX(bool active, bool loop) {
    m_glow.Kill();
    Engine::Image* glow = m_effect.Get();
    if (glow == nullptr) return;
    glow->gameObject()->SetActive(active);
    if (!active) return;
    // A pulse of the glow: once while the bar grows, or for as long as the chest waits full.
    Engine::Color c = glow->color();
    // A glow killed halfway keeps its alpha, so each pulse is first set back to transparent.
    c.a = 0.0f;
    glow->SetColor(c);
    const Engine::Ref<Engine::Image> ref(glow);
    m_glow = Sdk::Tween::Fade(glow, 0.9f, 0.45f)
                 .SetEase(Sdk::Tween::Ease::InOutSine)
                 .SetLoops(loop ? -1 : 2, Sdk::Tween::LoopType::Yoyo)
                 .OnComplete([ref] {
                     if (ref) ref->gameObject()->SetActive(false);
                 });
}

void ChestButton::ShowLooks(float f, bool notice) {
    if (m_readyGroup) m_readyGroup->SetActive(f >= 1.0f);
    if (m_waitingGroup) m_waitingGroup->SetActive(f < 1.0f);
    if (m_notif) m_notif->SetActive(notice);
}

void ChestButton::SetFillAmount(float f) {
    ProgressBar* bar = m_progressBar.Get();
    // Growth starts from what the bar shows now, which may be short of the old target if a tween
    // is still running.
    const float cur = bar ? bar->FillAmount() : m_targetFill;
    m_targetFill = f;
    if (f > cur) {
        // Growth: the bar fills over at least 0.1 s, a second per full bar, with the glow.
        EnableVFX(true, f >= 1.0f);
        // Stops the earlier growth, so that two tweens never write the same bar.
        Tweens::Kill(GetInstanceID());
        const Engine::Ref<ChestButton> self(this);
        // The tween's getter and setter share this number on the heap, as both run after this
        // method has returned. Growing from 0.25 to 0.75 takes 0.5 s; a step of 0.02 still takes
        // 0.1 s.
        auto value = std::make_shared<float>(cur);
        Tweens::To([value] { return *value; },
                   [self, value](float v) {
                       *value = v;
                       if (self && self->m_progressBar) self->m_progressBar->SetFillAmount(v);
                   },
                   f, std::max(f - cur, 0.1f))
            .SetEase(Sdk::Tween::Ease::OutSine)
            .SetId(GetInstanceID())
            .OnComplete([self, f] {
                if (!self) return;
                self->ShowLooks(f, f >= 1.0f);
                const auto* saves = Data::SaveDataCollection::Instance();
                if (f >= 1.0f && saves && saves->player.data && saves->player.data->hapticOn)
                    Engine::Haptics::Impact(Engine::HapticImpact::Light);
            });
        // While the bar grows, the dot follows the fill it started from; the new looks wait for
        // the tween to complete.
        if (m_notif) m_notif->SetActive(cur >= 1.0f);
        return;
    }
    // Zero is let in even when the bar is already empty, so that a first refresh at 0 still sets
    // the waiting look.
    if (f < cur || f == 0.0f) {
        Tweens::Kill(GetInstanceID());
        EnableVFX(false, false);
        if (bar) bar->SetFillAmount(f);
        ShowLooks(f, bar ? bar->FillAmount() >= 1.0f : f >= 1.0f);
        return;
    }
    if (m_notif) m_notif->SetActive(cur >= 1.0f);
}

void ChestButton::ShowClaimOrInfo(const std::optional<std::vector<Config::RewardConfig>>& rewards, int milestone,
                                  Zandu::UI::PanelController* info, const std::string& placement) {
    LiveOpsUI* hub = LiveOpsUI::Instance();
    if (hub == nullptr) {
        Zandu::Debug::LogError("ChestButton: no hub to show the chest's popup on");
        return;
    }
    if (!rewards) {
        Engine::Ref<Zandu::UI::PanelController> panel(info);
        if (info) hub->PushPanelToTop(panel, false);
        return;
    }
    // The caller has already claimed the rewards, so a missing popup must not stop the refresh and
    // the analytics record below.
    if (!m_popupRewardChest) {
        Zandu::Debug::LogError("ChestButton: the chest has no reward popup; its rewards were granted unseen");
    } else if (PopupRewardChest* popup = hub->PushPanelToTop(m_popupRewardChest, false)) {
        // Keeps the panel the hub returned, which is the one Open hands out after the press.
        m_popupRewardChest = popup;
        popup->Init(*rewards, true, placement);
    }
    Refresh();
    Analytics::Feature_LIVE_OPS record;
    record.eventName = Analytics::Feature_LIVE_OPS::EVENT_NAME::live_ops;
    record.event_name = placement;
    record.action_type = Analytics::Feature_LIVE_OPS::ACTION_TYPE::_action;
    record.action_name = Analytics::Feature_LIVE_OPS::ACTION_NAME::_claim_reward;
    record.milestone = std::to_string(milestone);
    Analytics::Tracker::LogEvent(record);
}

} // namespace LiveOps::UI
