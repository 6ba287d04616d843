/*
 * Drives a reward chest from closed to handed over. Init resets the flags, hides the old views and
 * locks the panel; a tap or the countdown then reaches Back, which starts the opening animation.
 * The animation's event leads to OnOpened, which runs the base class's IEReveal, and FinishReveal
 * unlocks the panel with either the doubling offer or the close controls. The flags m_opened,
 * m_opening and m_adPending decide what a tap may do at each moment. Callbacks hold a Ref to the
 * popup and test it, because they can run after the popup is gone.
 */
#include "screens/rewards/PopupRewardChest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "liveops/audio/AudioPlayer.h"
#include "liveops/audio/SfxIDs.h"
#include "liveops/localization/LocalizationCommon.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/rewards/RewardView.h"
#include "sdk/skeletal/SkeletonGraphic.h"

namespace LiveOps::UI {

// Copies the set-up only. The flags, countdown, placement and rewards of an opening start at their
// defaults in a clone.
PopupRewardChest::PopupRewardChest(const PopupRewardChest& other)
    : Cloneable(other), m_autoOpenAfter(other.m_autoOpenAfter), m_animChest(other.m_animChest),
      chestSkin(other.chestSkin), m_btnX2Reward(other.m_btnX2Reward), m_btnSkipX2(other.m_btnSkipX2) {}

// A new Ref member needs a line here as well as in the copy constructor, or a clone's Ref is left
// out of the remapping.
void PopupRewardChest::OnRemap(const Engine::RefRemap& remap) {
    RewardPopupBase::OnRemap(remap);
    remap(m_animChest);
    remap(m_btnX2Reward);
    remap(m_btnSkipX2);
}

// The handlers are added here and not in Init, which runs for each opening and would pile up a
// further handler every time.
void PopupRewardChest::Start() {
    const Engine::Ref<PopupRewardChest> self(this);
    if (m_btnX2Reward) m_btnX2Reward->onClick.Add([self] {
            if (self) self->BtnX2Reward_Pressed();
        });
    if (m_btnSkipX2) m_btnSkipX2->onClick.Add([self] {
            if (self) self->BtnBack_Pressed();
        });
}

void PopupRewardChest::Init(const Rewards& rewards, bool canX2, const std::string& placement) {
    m_opened = false;
    m_opening = false;
    m_adPending = false;
    m_placement = placement;
    m_canX2 = canX2;
    // A copy: the doubling changes the values shown, never the caller's list (a design-table row).
    m_rewardCfgs = rewards;
    // With m_autoOpenAfter at 0 this stays 0, Update's first test fails and the chest waits for a
    // tap.
    m_autoOpenCountdown = m_autoOpenAfter;
    // Views left active from the last opening would be counted by ShownViews and handed over with
    // the new ones.
    ReturnViews();
    SetShown(btnBack ? btnBack->gameObject() : nullptr, true);
    if (Engine::TextLabel* hint = m_txtTapToOpen.Get()) {
        SetShown(hint->gameObject(), true);
        hint->SetText(LocalizationCommon::Get(LocalizationCommon::Tap_to_open));
    }
    SetShown(m_btnX2Reward ? m_btnX2Reward->gameObject() : nullptr, false);
    SetShown(m_btnSkipX2 ? m_btnSkipX2->gameObject() : nullptr, false);
    if (m_btnX2Reward) m_btnX2Reward->SetInteractable(true);
    // The lock does not stop the first tap: Back opens a closed chest before it ever asks
    // PanelController, which is what refuses a close.
    Lock(true);
    if (Sdk::Skeletal::SkeletonGraphic* chest = m_animChest.Get()) {
        chest->SetSkin(chestSkin);
        chest->animationState().SetAnimation(0, "idle", true);
    }
}

void PopupRewardChest::OnEnable() {
    RewardPopupBase::OnEnable();
    Sdk::Skeletal::SkeletonGraphic* chest = m_animChest.Get();
    if (chest == nullptr) return;
    // The chest's "open" event is the moment the lid is off: the rewards come out then.
    const Engine::Ref<PopupRewardChest> self(this);
    // Assigning replaces the handler of the previous enabling, so reopening the popup does not
    // stack handlers.
    chest->animationState().Event = [self](Sdk::Skeletal::TrackEntry&, const std::string& name) {
        // OnOpened clears m_opening, so a repeated event cannot start a second reveal.
        if (self && name == "open" && self->m_opening) self->OnOpened();
    };
    if (!m_opened && !m_opening) chest->animationState().SetAnimation(0, "idle", true);
}

void PopupRewardChest::BeforeShowing() {
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlaySFX(SfxIDs::sfx_element_appear);
}

void PopupRewardChest::Update() {
    // Opens the chest the way a tap does. With 1.5 s and frames of 0.5 s it counts 1.0, 0.5, 0 and
    // calls Back on the third frame. A tap sets m_opening and so ends the count.
    if (m_autoOpenCountdown > 0.0f && !m_opened && !m_opening) {
        m_autoOpenCountdown -= Engine::Time::deltaTime();
        if (m_autoOpenCountdown <= 0.0f) Back();
    }
}

void PopupRewardChest::Back() {
    // Closing while an ad runs would hand over the rewards before the ad's result could double
    // them.
    if (m_opening || m_adPending) return;
    if (!m_opened) {
        StartOpening();
        return;
    }
    PanelController::Back(); // refused while locked
}

void PopupRewardChest::StartOpening() {
    if (m_txtTapToOpen) SetShown(m_txtTapToOpen->gameObject(), false);
    // Set before the animation starts, because the event handler ignores an event that comes while
    // this is false.
    m_opening = true;
    Sdk::Skeletal::SkeletonGraphic* chest = m_animChest.Get();
    // Without a chest or a started animation no event would come, and m_opening would make Back
    // return forever; the reveal therefore starts at once.
    if (chest == nullptr || chest->animationState().SetAnimation(0, "open", false) == nullptr) OnOpened();
}

void PopupRewardChest::OnOpened() {
    m_opened = true;
    m_opening = false;
    // Ends a reveal still running from before, whose finish would otherwise unlock the panel too
    // early.
    StopAllCoroutines();
    const Engine::Ref<PopupRewardChest> self(this);
    StartCoroutine(IEReveal(m_rewardCfgs, [self] {
        if (self) self->FinishReveal();
    }));
}

// m_canX2 picks one of two layouts: the doubling and skip buttons, or the close button and hint.
// The lock goes in both.
void PopupRewardChest::FinishReveal() {
    SetShown(btnBack ? btnBack->gameObject() : nullptr, !m_canX2);
    if (Engine::TextLabel* hint = m_txtTapToOpen.Get()) {
        SetShown(hint->gameObject(), !m_canX2);
        hint->SetText(LocalizationCommon::Get(LocalizationCommon::Tap_to_continue));
    }
    SetShown(m_btnX2Reward ? m_btnX2Reward->gameObject() : nullptr, m_canX2);
    SetShown(m_btnSkipX2 ? m_btnSkipX2->gameObject() : nullptr, m_canX2);
    Lock(false);
}

void PopupRewardChest::BtnX2Reward_Pressed() {
    // One press, one ad: the button takes no press while its ad runs.
    if (!m_opened || m_opening || !m_canX2 || m_adPending) return;
    // Has to be set before the ad is asked for: a result reported at once would be dropped by the
    // callback's own test.
    m_adPending = true;
    if (m_btnX2Reward) m_btnX2Reward->SetInteractable(false);
    const Engine::Ref<PopupRewardChest> self(this);
    UI::ShowRewardedAd(showRewardedAd, m_placement, [self](bool earned) {
        PopupRewardChest* popup = self.Get();
        // Drops a second report of the same ad, and one that arrives after Init has cleared the
        // flag.
        if (popup == nullptr || !popup->m_adPending) return;
        popup->m_adPending = false;
        if (popup->m_btnX2Reward) popup->m_btnX2Reward->SetInteractable(true);
        if (!earned) return; // the offer stays: try again or skip
        popup->m_canX2 = false;
        SetShown(popup->btnBack ? popup->btnBack->gameObject() : nullptr, true);
        if (popup->m_txtTapToOpen) SetShown(popup->m_txtTapToOpen->gameObject(), true);
        SetShown(popup->m_btnX2Reward ? popup->m_btnX2Reward->gameObject() : nullptr, false);
        SetShown(popup->m_btnSkipX2 ? popup->m_btnSkipX2->gameObject() : nullptr, false);
        // The same rewards once more, at their undoubled values; then the values shown double.
        if (auto* saves = Data::SaveDataCollection::Instance()) saves->reward.ClaimRewards("x2_reward", popup->m_rewardCfgs);
        // Must follow the claim. A reward of 50 is claimed as another 50 and then shown as 100;
        // doubling first would claim 100.
        for (auto& reward : popup->m_rewardCfgs) reward.rwValue *= 2.0f;
        // Each view is doubled from its own reward, since skins have no view and positions in the
        // two lists can differ. HandOver later reads these doubled values.
        for (RewardView* view : popup->ShownViews()) {
            Config::RewardConfig doubled = view->reward();
            doubled.rwValue *= 2.0f;
            view->Init(doubled);
            view->OnFinish();
        }
    });
}

void PopupRewardChest::AfterHiding() {
    RewardPopupBase::AfterHiding();
    HandOver();
}

} // namespace LiveOps::UI
