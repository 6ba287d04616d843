/*
 * Runs the home-screen bar as a small state machine over the quest model. Counts enter through
 * SetValue or RefreshNow, and a reached milestone goes through StartClaim to a coroutine that
 * takes the reward, shows it leaving, refills the bar through SetValue and flies the new icons in.
 * m_curState and m_transiting tie these steps together: Processing reports them, a waiting claim
 * polls them and OnDisable clears them. Callbacks that may run later hold an Engine::Ref to the
 * bar and test it before touching anything.
 */
#include "screens/collection/CollectionItemProgressBar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/runtime/TimeHelper.h"
#include "framework/ui/controls/JustButton.h"
#include "liveops/assets/AssetsCollection.h"
#include "liveops/config/Constants.h"
#include "liveops/models/ModelEvents.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/collection/CollectionClock.h"
#include "screens/flyin/TweenFXManager.h"
#include "screens/hub/LiveOpsUI.h"
#include "screens/rewards/RewardView.h"
#include "sdk/tween/Tween.h"
#include "startup/ProgressBar.h"

namespace LiveOps::UI {

using Sdk::Tween::Ease;
using Sdk::Tween::Tweens;

namespace {

// Null both when there is no save collection and when its quest data is not there yet, so callers
// need one test before they read `data`.
Data::QuestsModel* Quests() {
    Data::SaveDataCollection* saves = Data::SaveDataCollection::Instance();
    return saves && saves->quest.data ? &saves->quest : nullptr;
}

// Without player data the level counts as 1, which is below the unlock level and keeps the bar
// locked.
int PlayerLevel() {
    const Data::SaveDataCollection* saves = Data::SaveDataCollection::Instance();
    return saves && saves->player.data ? saves->player.data->Level() : 1;
}

/// The icon of the item a milestone asks for.
std::shared_ptr<Engine::Sprite> ItemIcon(const Config::CollectionMilestoneConfig& milestone) {
    const Data::QuestsModel* quests = Quests();
    const Config::AssetsCollection* assets = Config::AssetsCollection::Instance();
    if (quests == nullptr || assets == nullptr) return nullptr;
    return assets->GetCollectionItemIcon(quests->MilestoneItemId(milestone));
}

std::shared_ptr<Engine::Sprite> RewardIcon(const Config::CollectionMilestoneConfig& milestone) {
    const Config::AssetsCollection* assets = Config::AssetsCollection::Instance();
    return assets ? assets->GetRewardIcon(milestone) : nullptr;
}

} // namespace

// Copies the scene references and nothing else of the bar's own: milestone, counts, flags and the
// level subscription start at their defaults, so a clone sets itself up in its own Start.
CollectionItemProgressBar::CollectionItemProgressBar(const CollectionItemProgressBar& other)
    : Cloneable(other), m_progressBar(other.m_progressBar), m_txtProgress(other.m_txtProgress),
      m_txtDuration(other.m_txtDuration), m_imgArchivedItem(other.m_imgArchivedItem),
      m_futureRwGroup(other.m_futureRwGroup), m_imgFutureRw(other.m_imgFutureRw), m_txtFutureRw(other.m_txtFutureRw),
      m_btnSelect(other.m_btnSelect), m_main(other.m_main), m_txtLock(other.m_txtLock) {}

// Lists the same references as the copy constructor. A new reference member has to be added in
// both places, or the clone's copy is never offered to the remap.
void CollectionItemProgressBar::OnRemap(const Engine::RefRemap& remap) {
    remap(m_progressBar);
    remap(m_txtProgress);
    remap(m_txtDuration);
    remap(m_imgArchivedItem);
    remap(m_futureRwGroup);
    remap(m_imgFutureRw);
    remap(m_txtFutureRw);
    remap(m_btnSelect);
    remap(m_main);
    remap(m_txtLock);
}

// --- lifecycle ----------------------------------------------------------------------------------------------

void CollectionItemProgressBar::Start() {
    const Engine::Ref<CollectionItemProgressBar> self(this);
    if (m_btnSelect) m_btnSelect->onClick.Add([] {
            if (LiveOpsUI* hub = LiveOpsUI::Instance()) hub->ShowPanelCollection();
        });
    // The bar unlocks when the player reaches level 12 while it is on screen.
    m_levelChanged = Zandu::EventDispatcher::Subscribe<Config::LevelChangedEvent>([self](const Config::LevelChangedEvent&) {
        CollectionItemProgressBar* bar = self.Get();
        // The test is for equality, so later level-ups pass by: RefreshNow would otherwise set the
        // state back to None in the middle of whatever the bar is doing.
        if (bar == nullptr || PlayerLevel() != Constants::LEVEL_UNLOCK_COLLECTION) return;
        bar->CheckUnlock();
        bar->RefreshNow();
    });
    m_started = true;
    CheckUnlock();
    RefreshNow();
}

void CollectionItemProgressBar::OnEnable() {
    // Before the first frame the scene is still being put together; Start runs the check then.
    if (!m_started) return;
    // CheckUnlock also restarts the countdown, which OnDisable marked as stopped.
    CheckUnlock();
    if (m_redrawOnEnable) {
        m_redrawOnEnable = false;
        RefreshNow();
    }
}

void CollectionItemProgressBar::OnDisable() {
    // The routines stop with the bar; a claim or an icon flight cut here must not leave the bar busy for ever
    // (the fly-ins wait for it), so it settles and redraws from the record when it shows again.
    m_countdown = false;
    // The same conditions as Processing. Finished is not among them, so a bar that was idle when
    // hidden asks for no redraw.
    if (m_curState == State::CollectingReward || m_curState == State::FillingBar || m_transiting) {
        m_curState = State::None;
        m_transiting = false;
        m_redrawOnEnable = true;
    }
    Tweens::Kill(this);
}

void CollectionItemProgressBar::OnDestroy() {
    m_levelChanged.Reset();
    Tweens::Kill(this);
}

void CollectionItemProgressBar::CheckUnlock() {
    const bool unlocked = PlayerLevel() >= Constants::LEVEL_UNLOCK_COLLECTION;
    if (Engine::GameObject* main = m_main.Get()) main->SetActive(unlocked);
    if (Engine::TextLabel* lock = m_txtLock.Get()) {
        // The label's parent is switched, not the label, so the card and padlock around it come
        // and go with the text.
        if (Engine::Transform* block = lock->transform()->parent()) block->gameObject()->SetActive(!unlocked);
        if (!unlocked) lock->SetText(FillNumber(kUnlockText, Constants::LEVEL_UNLOCK_COLLECTION));
    }
    if (Zandu::UI::JustButton* select = m_btnSelect.Get()) select->SetEnable(unlocked);
    // This method runs from Start, OnEnable and the level event; m_countdown keeps those calls
    // from starting a second countdown beside the first.
    if (unlocked && !m_countdown && gameObject()->activeInHierarchy()) {
        m_countdown = true;
        StartCoroutine(IE_Countdown());
    }
}

bool CollectionItemProgressBar::Processing() const {
    return m_curState == State::FillingBar || m_curState == State::CollectingReward || m_transiting;
}

// The loop has no exit of its own and ends with the bar's other routines when the bar is disabled.
// The model is looked up again on every tick, so missing save data just leaves the text as it is
// for that second.
Engine::IEnumerator CollectionItemProgressBar::IE_Countdown() {
    while (true) {
        const Data::QuestsModel* quests = Quests();
        const int remaining = quests ? CollectionSecondsLeft(*quests->data) : 0;
        // At the end the text keeps its last value.
        if (remaining > 0 && m_txtDuration) m_txtDuration->SetText(Zandu::TimeHelper::FormatDHMs(remaining, 2));
        co_yield Engine::WaitForSeconds(1.0f);
    }
}

// --- drawing ------------------------------------------------------------------------------------------------

void CollectionItemProgressBar::SetProgressText(int value, int max) {
    if (Engine::TextLabel* text = m_txtProgress.Get()) text->SetText(std::to_string(value) + "/" + std::to_string(max));
}

void CollectionItemProgressBar::SetFill(float fill) {
    if (ProgressBar* bar = m_progressBar.Get()) bar->SetFillAmount(fill);
}

// Works through alpha and leaves the object active, because the claim and FlyRewardIn use the
// block's transform as the start and landing place of flights while it is invisible.
void CollectionItemProgressBar::ShowRewardBlock(bool shown) {
    if (Engine::CanvasGroup* group = m_futureRwGroup.Get()) group->alpha = shown ? 1.0f : 0.0f;
}

void CollectionItemProgressBar::SetRewardIcon(const Config::CollectionMilestoneConfig& milestone) {
    if (Engine::Image* icon = m_imgFutureRw.Get()) icon->SetSprite(RewardIcon(milestone));
    if (Engine::TextLabel* value = m_txtFutureRw.Get()) value->SetText(RewardValueText(milestone));
}

// Resets the state but not m_transiting, so the claim started at the end still waits for an icon
// that is in flight.
void CollectionItemProgressBar::RefreshNow() {
    m_curState = State::None;
    m_processingValue = 0;
    Data::QuestsModel* quests = Quests();
    if (quests == nullptr) return;
    m_collectionMilestone = quests->GetCurCollectionMilestone();
    const auto [collected, needed] = quests->GetCollectionProgress();
    ShowRewardBlock(true);
    if (m_collectionMilestone) {
        SetRewardIcon(*m_collectionMilestone);
        if (Engine::Image* item = m_imgArchivedItem.Get()) item->SetSprite(ItemIcon(*m_collectionMilestone));
    }
    // Hidden (the level that unlocks it is reached during a stage): the count is left for the fly-ins after
    // the stage, which bring it in and let the bar claim on the home screen.
    if (!gameObject()->activeInHierarchy()) return;
    // The count is shown without a tween: 3 collected of 12 needed gives a fill of 0.25 and the
    // text "3/12".
    m_curValue = collected;
    SetFill(needed > 0 ? static_cast<float>(collected) / static_cast<float>(needed) : 0.0f);
    SetProgressText(collected, needed);
    // Called whether or not the bar is full. The model decides: when ClaimCollectionReward answers
    // with nothing, the routine ends without changing the bar.
    StartClaim();
}

// The maximum is at least 1, so the division holds even without a milestone. A count above it is
// capped, 14 of 12 being shown and stored as 12; the count for the next milestone is read from the
// model after the claim. m_curValue changes at once, before the tween ends, so quick AddValue
// calls add up correctly.
void CollectionItemProgressBar::SetValue(int value) {
    const int max = std::max(1, m_collectionMilestone ? m_collectionMilestone->requiredNumber : 1);
    value = std::min(value, max);
    m_curValue = value;
    const float target = static_cast<float>(value) / static_cast<float>(max);
    const ProgressBar* bar = m_progressBar.Get();
    const float current = bar ? bar->FillAmount() : 0.0f;
    // An unchanged fill above zero takes neither branch, so setting a bar that is already full to
    // full again starts no second claim.
    if (target > current) {
        m_curState = State::FillingBar;
        // Dropping the running tween lets a new rise take over from where the fill stands. With 12
        // needed, a fill of 0.25 sent to a count of 6 runs to 0.5 in 0.25 s.
        Tweens::Kill(this);
        // A full bar fills in 1 s; a step too small to see still takes 0.1 s.
        const float duration = std::max(target - current, 0.1f);
        const Engine::Ref<CollectionItemProgressBar> self(this);
        m_tweenFill = current;
        Tweens::To([self] { return self ? self->m_tweenFill : 0.0f; },
                   [self, max](float v) {
                       CollectionItemProgressBar* me = self.Get();
                       if (me == nullptr) return;
                       me->m_tweenFill = v;
                       me->SetFill(v);
                       // The count is worked out from the moving fill, so text and bar rise
                       // together: a fill of 0.3 with 12 needed is 3.6 and shows as 4.
                       me->SetProgressText(static_cast<int>(std::nearbyint(v * static_cast<float>(max))), max);
                   },
                   target, duration)
            .SetEase(Ease::OutSine)
            .SetId(this)
            .OnComplete([self, value, max] {
                CollectionItemProgressBar* me = self.Get();
                if (me == nullptr) return;
                // Writes the exact count over the last rounded one. A full bar stays in FillingBar
                // until the claim moves it to CollectingReward, so Processing does not report idle
                // between the two.
                me->SetProgressText(value, max);
                if (value < max) me->m_curState = State::Finished;
                else me->StartClaim();
            });
    } else if (target == 0.0f || target < current) {
        // A new milestone began, or the record holds fewer: no animation.
        SetFill(target);
        SetProgressText(value, max);
        if (value >= max) StartClaim();
    }
}

// --- claiming -----------------------------------------------------------------------------------------------

void CollectionItemProgressBar::StartClaim() {
    // A hidden bar cannot run the routine. The flag makes the next OnEnable call RefreshNow, which
    // comes back here with the bar visible.
    if (!gameObject()->activeInHierarchy()) {
        m_redrawOnEnable = true;
        return;
    }
    StartCoroutine(IE_ClaimCollectionReward());
}

Engine::IEnumerator CollectionItemProgressBar::IE_ClaimCollectionReward() {
    // Several claims may wait here; each goes on once the one before it has settled.
    while (m_curState == State::CollectingReward || m_transiting) co_yield nullptr;
    Data::QuestsModel* quests = Quests();
    if (quests == nullptr) co_return;
    // The model is claimed before anything moves on screen. If the bar is hidden midway only the
    // animation is cut, and the redraw reads whatever the model holds by then.
    const std::optional<Data::RewardModel::Rewards> rewards = quests->ClaimCollectionReward();
    if (!rewards) co_return;
    m_curState = State::CollectingReward;
    // Read again after the claim, so from here on this is the milestone that follows; an empty one
    // leads to the branch that hides the bar.
    m_collectionMilestone = quests->GetCurCollectionMilestone();
    ShowRewardBlock(false);

    // The reward leaves the block: a currency flies to its counter, anything else opens the single-reward popup.
    TweenFXManager* fx = TweenFXManager::Instance();
    if (fx != nullptr && !rewards->empty()) {
        // The flag is shared with the callback, which may still run after this routine has been
        // stopped and its locals are gone.
        auto done = std::make_shared<bool>(false);
        // One reward is shown, the first. The reference points into `rewards`, which the coroutine
        // keeps alive across its yields.
        const Config::RewardConfig& reward = rewards->front();
        Engine::GameObject* block = m_futureRwGroup ? m_futureRwGroup->gameObject() : gameObject();
        if (reward.rwType == IDs::RwType::r_Currency) {
            fx->CloneAndTweenRewardOnWayPoint(block, block->transform(), reward, [done] { *done = true; });
        } else {
            fx->ShowPopupTweenReward(reward, block, [done] { *done = true; }, true);
        }
        // A reward without a target on screen flies nowhere and never calls back: the manager then has
        // nothing in the air, and the bar goes on.
        co_yield nullptr;
        while (!*done) {
            const TweenFXManager* manager = TweenFXManager::Instance();
            if (manager == nullptr || !manager->Processing()) break;
            co_yield nullptr;
        }
    }

    const bool ended = quests->data->collection.end;
    if (ended || !m_collectionMilestone) {
        // Set before the bar is switched off: OnDisable would take CollectingReward for a claim
        // cut short and ask for a redraw.
        m_curState = State::Finished;
        gameObject()->SetActive(false);
        co_return;
    }

    // A copy, because the flight's callback uses it later, when RefreshNow may have replaced
    // m_collectionMilestone.
    const Config::CollectionMilestoneConfig milestone = *m_collectionMilestone;
    const std::shared_ptr<Engine::Sprite> newItem = ItemIcon(milestone);
    const auto [collected, needed] = quests->GetCollectionProgress();
    // Emptied first so that SetValue sees a rise from zero: 5 of 20 then fills from 0 to 0.25. If
    // the count already fills the new bar, the tween ends in another claim, which waits until
    // m_transiting is cleared.
    SetFill(0.0f);
    SetProgressText(0, needed);
    SetValue(collected);

    Engine::Image* item = m_imgArchivedItem.Get();
    const bool newItemIcon = item != nullptr && item->sprite() != newItem;
    // Set before either path below, since FlyRewardIn can settle at once and clear it. Set
    // afterwards, it would stay on and hold back every later claim.
    m_transiting = true;
    if (newItemIcon && fx != nullptr) {
        const Engine::Ref<CollectionItemProgressBar> self(this);
        const Engine::Ref<Engine::Image> itemRef(item);
        // The flights run in sequence: the old item icon stays until this callback swaps it, and
        // the reward's flight starts after that.
        fx->TweenCollectionItem(newItem, item->transform(), [self, itemRef, newItem, milestone] {
            CollectionItemProgressBar* me = self.Get();
            if (me == nullptr) return;
            if (Engine::Image* image = itemRef.Get()) image->SetSprite(newItem);
            me->SetRewardIcon(milestone);
            me->FlyRewardIn();
        }, {});
    } else {
        if (newItemIcon) item->SetSprite(newItem);
        SetRewardIcon(milestone);
        FlyRewardIn();
    }
}

// Each way out ends in `settle`, either as the flight's callback or called directly when there is
// nothing to fly. That is what clears m_transiting, shows the block again and lets a waiting claim
// go on.
void CollectionItemProgressBar::FlyRewardIn() {
    const Engine::Ref<CollectionItemProgressBar> self(this);
    const auto settle = [self] {
        CollectionItemProgressBar* me = self.Get();
        if (me == nullptr) return;
        me->m_curState = State::Finished;
        me->m_transiting = false;
        me->ShowRewardBlock(true);
    };
    TweenFXManager* fx = TweenFXManager::Instance();
    Engine::Transform* block = m_futureRwGroup ? m_futureRwGroup->transform() : nullptr;
    if (fx == nullptr || block == nullptr || !m_collectionMilestone) {
        settle();
        return;
    }
    // Both callers run SetRewardIcon first, so the label already holds this milestone's value; the
    // text is formatted again only when there is no label.
    const std::string value = m_txtFutureRw ? m_txtFutureRw->text() : RewardValueText(*m_collectionMilestone);
    // A false answer is taken as no flight to wait for, and the bar settles now.
    if (!fx->TweenCollectionReward(RewardIcon(*m_collectionMilestone), block, settle, value, {})) settle();
}

} // namespace LiveOps::UI
