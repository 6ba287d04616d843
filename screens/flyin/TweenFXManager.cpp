/*
 * Flies reward icons to counters and buttons and keeps the shown numbers in step with the save. A
 * counter fly-in compares the saved value, which must already be updated, with the shown or
 * pending one and queues a `MoveInfo` for the gain. One coroutine drains the queue with pooled
 * effects, whose `onFinished` callbacks raise the counter and call `ReachTarget` for haptics,
 * sound, punch and burst. Way point and float-up flights, collection item flights and the reward
 * popup run beside the queue. `Processing` answers for all of these together.
 */
#include "screens/flyin/TweenFXManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/runtime/TimerEvents.h"
#include "framework/ui/panels/PanelController.h"
#include "framework/utilities/ComponentExtension.h"
#include "framework/runtime/TimeHelper.h"
#include "liveops/assets/AssetsCollection.h"
#include "liveops/audio/AudioPlayer.h"
#include "liveops/audio/SfxIDs.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/flyin/BurstFX.h"
#include "screens/flyin/PopupTweenReward.h"
#include "screens/flyin/TweenItemFloatUp.h"
#include "screens/flyin/TweenItemOnWayPoints.h"
#include "sdk/tween/Shortcuts.h"
#include "sdk/tween/Tween.h"

namespace LiveOps::UI {

using Engine::Vector3;
using Sdk::Tween::Tweens;
using Sfx = SfxIDs;
using Config::AssetsCollection;
using Config::BoosterAsset;
using Config::PowerAsset;

namespace {

// The manager `Instance` answers with, set in `Awake` and emptied in `OnDestroy`. It can be null
// before the first `Awake` and after the object is gone, so callers have to check.
Engine::Ref<TweenFXManager> g_instance;

// Null while the save collection or its player data is not there; the fly-ins ask again on each
// call and give up on null.
Data::PlayerData* Player() {
    auto* saves = Data::SaveDataCollection::Instance();
    return saves ? saves->player.data.get() : nullptr;
}

const AssetsCollection* Assets() { return AssetsCollection::Instance(); }

// The ids `ResetBoostersFromSave` seeds. A booster missing here would start at 0 in the count
// maps, so its whole saved amount, not just the new part, would fly as a gain the first time.
constexpr IDs::Booster kBoosters[] = {IDs::Booster::b_Size, IDs::Booster::b_Magnet, IDs::Booster::b_Freeze,
                                      IDs::Booster::b_Navigation};
constexpr IDs::PowerUp kPowerUps[] = {IDs::PowerUp::p_Exp, IDs::PowerUp::p_Time};

/// The component behind `ref` as interface `I`, while its object is shown.
template <class I>
I* Live(const Engine::Ref<Engine::Component>& ref) {
    // An empty reference, a hidden object and a component that does not implement `I` all give
    // null, so callers have one case to check. `activeInHierarchy` also rules out an object that
    // is itself active under a hidden parent, where an icon would land on nothing visible.
    Engine::Component* c = ref.Get();
    if (c == nullptr || !c->gameObject()->activeInHierarchy()) return nullptr;
    return dynamic_cast<I*>(c);
}

/// The transform behind `ref` while its object is shown.
Engine::Transform* LiveTransform(const Engine::Ref<Engine::Transform>& ref) {
    Engine::Transform* t = ref.Get();
    return t && t->gameObject()->activeInHierarchy() ? t : nullptr;
}

// Takes a null counter as well as one without an icon, so the result of a lookup can be passed
// straight in.
Engine::Transform* IconOf(const IFlyInCounter* counter) {
    Engine::Image* icon = counter ? counter->ImgIcon() : nullptr;
    return icon ? icon->transform() : nullptr;
}

Vector3 IconSize(const IFlyInCounter* counter) {
    Engine::Image* icon = counter ? counter->ImgIcon() : nullptr;
    if (icon == nullptr) return Vector3::zero();
    const Engine::Vector2 size = icon->rectTransform()->sizeDelta();
    return Vector3(size.x, size.y, 0.0f);
}

/// Steps 2 to 7 of the counter rule over `pending` and `shown`: answers the gain to fly (0: nothing flies).
/// A drop is shown through `showNow`. Infinite lives compare whole minutes (`minutes`).
int CounterRule(int newValue, int pending, int shown, const std::function<void(int)>& setPending,
                const std::function<void(int)>& showNow, bool minutes = false) {
    if (newValue == pending) return 0; // already on its way
    // A pending value of 0 means nothing is on its way. Otherwise the pending value, not the shown
    // one, is the base, so a gain never flies twice: shown 5 and saved 8 answers 3 and leaves 8
    // pending; a save of 10 during that flight is measured from 8 and answers 2.
    const int old = pending != 0 ? pending : shown;
    // Stored before the comparison, so that another call with the same saved value stops at the
    // first check.
    setPending(newValue);
    // Whole division drops the seconds: 100 s against 110 s is 1 minute on both sides and nothing
    // flies, while 110 s against 125 s is 1 against 2 and answers the full 15 s, since the gain
    // itself stays in the raw unit.
    const auto unit = [minutes](int v) { return minutes ? v / 60 : v; };
    if (unit(newValue) < unit(old)) {
        // A drop has no flight that could clear the pending value on landing, so it is cleared
        // here. With 8 pending and 6 saved, pending becomes 0 and 6 is shown at once.
        setPending(0);
        showNow(newValue);
        return 0;
    }
    if (!(unit(old) < unit(newValue))) return 0; // the pending value stays at the new one
    return newValue - old;
}

std::string Label(int gain) { return "x" + std::to_string(gain); }

} // namespace

// Copies the references only. The count maps, the queue, the effect pools, the temporary views and
// the running flags start at their defaults, so a clone does not share effects or pending flights
// with its source.
TweenFXManager::TweenFXManager(const TweenFXManager& other)
    : Cloneable(other), m_coinCollect(other.m_coinCollect), m_itemCollect(other.m_itemCollect),
      m_collectionItemCollect(other.m_collectionItemCollect), m_collectionRewardCollect(other.m_collectionRewardCollect),
      m_starChestPointCollect(other.m_starChestPointCollect), m_levelChestPointCollect(other.m_levelChestPointCollect),
      m_chestCollect(other.m_chestCollect), m_itemOnWayPoints(other.m_itemOnWayPoints), m_itemFloatUps(other.m_itemFloatUps),
      m_burstParticle(other.m_burstParticle), m_defaultStartPoints(other.m_defaultStartPoints),
      m_popupTweenReward(other.m_popupTweenReward), m_imgDarkBackground(other.m_imgDarkBackground),
      m_coinView(other.m_coinView), m_liveView(other.m_liveView), m_btnLevelChest(other.m_btnLevelChest),
      m_btnStarChest(other.m_btnStarChest), m_rectBtnPlay(other.m_rectBtnPlay), m_rectMainTab(other.m_rectMainTab),
      m_collectionItemProgressBar(other.m_collectionItemProgressBar) {}

// Points the copied references at the clone's own objects. It covers the same members as the copy
// constructor, so a new reference has to be added in both places, or the clone would go on using
// the source's object.
void TweenFXManager::OnRemap(const Engine::RefRemap& remap) {
    for (auto* r : {&m_coinCollect, &m_itemCollect, &m_collectionItemCollect, &m_collectionRewardCollect,
                    &m_starChestPointCollect, &m_levelChestPointCollect, &m_chestCollect})
        remap(*r);
    for (auto& r : m_itemOnWayPoints) remap(r);
    for (auto& r : m_itemFloatUps) remap(r);
    for (auto& r : m_burstParticle) remap(r);
    for (auto& r : m_defaultStartPoints) remap(r);
    remap(m_popupTweenReward);
    remap(m_imgDarkBackground);
    for (auto* r : {&m_coinView, &m_liveView, &m_btnLevelChest, &m_btnStarChest, &m_collectionItemProgressBar}) remap(*r);
    remap(m_rectBtnPlay);
    remap(m_rectMainTab);
}

TweenFXManager* TweenFXManager::Instance() { return g_instance.Get(); }

Data::PlayerModel* TweenFXManager::PlayerModel() const {
    auto* saves = Data::SaveDataCollection::Instance();
    return saves ? &saves->player : nullptr;
}

Data::QuestsModel* TweenFXManager::QuestsModel() const {
    auto* saves = Data::SaveDataCollection::Instance();
    return saves ? &saves->quest : nullptr;
}

// --- life cycle ---------------------------------------------------------------------------------------------

void TweenFXManager::Awake() {
    // The first manager stays. A second one destroys its own object and returns before it can take
    // over `g_instance`.
    if (g_instance && g_instance.Get() != this) {
        Destroy(gameObject());
        return;
    }
    g_instance = this;
}

void TweenFXManager::Start() {
    // Tells later `OnEnable` calls that the counts were seeded once; the first enable comes before
    // `Start` and leaves the work to it.
    m_started = true;
    ResetBoostersFromSave();
    for (auto& marker : m_defaultStartPoints)
        if (marker) marker->gameObject()->SetActive(false);
}

void TweenFXManager::OnEnable() {
    // Back after a disable: nothing is in the air, so every counter shows what is saved.
    if (m_started) {
        ResetBoostersFromSave();
        RefreshCounters();
    }
}

void TweenFXManager::OnDisable() {
    // The routines stop with the object: drop what was queued or flying, so that the runner starts afresh
    // and `Processing` does not stay true for effects that will never end.
    m_tweenItemCollectEntities.clear();
    // Has to be cleared by hand: the runner resets it only at its own end, which a stopped routine
    // does not reach, and `QueueItemCollect` starts no new runner while it is true.
    m_runningQueue = false;
    m_spawningRewards = false;
    m_countSecondaryTweenItemCollect = 0;
    // Hiding an effect also frees it, since `SpawnItemCollect` takes any inactive effect of the
    // pool for the next flight.
    for (auto& [templ, pool] : m_tweenItemCollectPools)
        for (auto& effect : pool)
            if (effect && effect->gameObject()->activeSelf()) effect->gameObject()->SetActive(false);
}

void TweenFXManager::OnDestroy() {
    // The check matters for the duplicate destroyed in `Awake`: its end must not clear the
    // reference to the manager that stays.
    if (g_instance.Get() == this) g_instance.Reset();
}

// Makes the shown counts equal to the save and forgets pending ones. Without player data each
// count becomes 0.
void TweenFXManager::ResetBoostersFromSave() {
    const Data::PlayerData* player = Player();
    for (IDs::Booster id : kBoosters) {
        m_currentBoosters[id] = player ? player->GetBooster(id) : 0;
        m_processingBoosters[id] = 0;
    }
    for (IDs::PowerUp id : kPowerUps) {
        m_currentPowerUps[id] = player ? player->GetPowerUp(id) : 0;
        m_processingPowerUps[id] = 0;
    }
}

void TweenFXManager::RefreshCounters() {
    // Goes to hidden counters too, unlike the `Live` lookups, so that they are right when shown
    // again. The cast gives null for an empty reference, which is then skipped.
    for (const auto* ref : {&m_coinView, &m_liveView, &tempCoinView, &tempLiveView, &m_btnLevelChest, &m_btnStarChest,
                            &m_collectionItemProgressBar})
        if (auto* counter = dynamic_cast<IFlyInCounter*>(ref->Get())) counter->RefreshNow();
}

// --- state --------------------------------------------------------------------------------------------------

bool TweenFXManager::Processing() const {
    const PopupTweenReward* popup = m_popupTweenReward.Get();
    // The list alone is not enough: the runner takes an entry out before it flies, so
    // `m_runningQueue` covers the flights in the air. The counter stands for effects outside the
    // queue, and the popup is busy as long as its object is active.
    return !m_tweenItemCollectEntities.empty() || m_runningQueue || m_countSecondaryTweenItemCollect > 0 ||
           (popup && popup->gameObject()->activeSelf());
}

int TweenFXManager::CurrentBooster(IDs::Booster id) const {
    // Looks up with `find`, as the subscript operator would insert an entry and is not allowed in
    // a const method. An unknown id answers 0, and the three methods below do the same.
    const auto it = m_currentBoosters.find(id);
    return it == m_currentBoosters.end() ? 0 : it->second;
}
int TweenFXManager::ProcessingBooster(IDs::Booster id) const {
    const auto it = m_processingBoosters.find(id);
    return it == m_processingBoosters.end() ? 0 : it->second;
}
int TweenFXManager::CurrentPowerUp(IDs::PowerUp id) const {
    const auto it = m_currentPowerUps.find(id);
    return it == m_currentPowerUps.end() ? 0 : it->second;
}
int TweenFXManager::ProcessingPowerUp(IDs::PowerUp id) const {
    const auto it = m_processingPowerUps.find(id);
    return it == m_processingPowerUps.end() ? 0 : it->second;
}

// Shows the overlay at alpha 0.96 at once, holds it for one second, fades it out over the next and
// then hides it, two seconds in all.
void TweenFXManager::FadeInAndOutDimmerOverlay() {
    Engine::Image* overlay = m_imgDarkBackground.Get();
    if (overlay == nullptr) return;
    overlay->gameObject()->SetActive(true);
    Engine::Color c = overlay->color();
    c.a = 0.96f;
    overlay->SetColor(c);
    // Ends a fade left from an earlier call, found by the instance ID that `SetId` gives it below.
    // Otherwise two tweens would drive the same alpha, and the older one would hide the overlay
    // too early.
    Tweens::Kill(overlay->GetInstanceID());
    // The callbacks hold a reference instead of the plain pointer, because the overlay may be
    // destroyed during the delay or the fade.
    const Engine::Ref<Engine::Image> ref(overlay);
    Sdk::Tween::Fade(overlay, 0.0f, 1.0f)
        .SetDelay(1.0f)
        .SetUpdate(true)
        .SetId(overlay->GetInstanceID())
        .OnStart([ref] {
            if (ref) ref->gameObject()->SetActive(true);
        })
        .OnComplete([ref] {
            if (ref) ref->gameObject()->SetActive(false);
        });
}

// --- targets ------------------------------------------------------------------------------------------------

IFlyInCounter* TweenFXManager::GetCurrencyView(IDs::Currency currency) const {
    switch (currency) {
    case IDs::Currency::c_Coin: {
        // The home counter comes first; the temporary one, registered by another screen, is used
        // only while the home one is not visible. `GetLiveView` follows the same order.
        IFlyInCounter* home = Live<IFlyInCounter>(m_coinView);
        return home ? home : Live<IFlyInCounter>(tempCoinView);
    }
    case IDs::Currency::c_Live: return GetLiveView();
    default: return nullptr;
    }
}

ILivesCounter* TweenFXManager::GetLiveView() const {
    ILivesCounter* home = Live<ILivesCounter>(m_liveView);
    return home ? home : Live<ILivesCounter>(tempLiveView);
}

IChestCounter* TweenFXManager::GetLevelChestButton() const { return Live<IChestCounter>(m_btnLevelChest); }
IChestCounter* TweenFXManager::GetStarChestButton() const { return Live<IChestCounter>(m_btnStarChest); }
ICollectionCounter* TweenFXManager::GetCollectionBar() const { return Live<ICollectionCounter>(m_collectionItemProgressBar); }

Engine::Transform* TweenFXManager::GetBoosterButton(IDs::Booster id) const {
    // Tries three targets in order: the button registered for this booster, the play button, the
    // main tab. Null is possible when none of them is visible, and `TweenCountedItem` then updates
    // the count without a flight.
    const auto it = tempBoosterButtons.find(id);
    if (Engine::Transform* t = it == tempBoosterButtons.end() ? nullptr : LiveTransform(it->second)) return t;
    if (Engine::Transform* play = GetPlayButton()) return play;
    return GetMainTab();
}

Engine::Transform* TweenFXManager::GetPowerUpButton(IDs::PowerUp id) const {
    const auto it = tempPowerUpButtons.find(id);
    if (Engine::Transform* t = it == tempPowerUpButtons.end() ? nullptr : LiveTransform(it->second)) return t;
    if (Engine::Transform* play = GetPlayButton()) return play;
    return GetMainTab();
}

Engine::Transform* TweenFXManager::GetPlayButton() const { return LiveTransform(m_rectBtnPlay); }
Engine::Transform* TweenFXManager::GetMainTab() const { return LiveTransform(m_rectMainTab); }

Engine::Transform* TweenFXManager::GetDefaultStartPoint() {
    // Without a first marker there is neither a parent nor anything for `Obtain` to work from, so
    // the manager's own transform serves as the start.
    if (m_defaultStartPoints.empty() || !m_defaultStartPoints.front()) return transform();
    Engine::Transform* parent = m_defaultStartPoints.front()->parent();
    Engine::Transform* marker = Zandu::ComponentExtension::Obtain(m_defaultStartPoints, parent, std::nullopt);
    marker->gameObject()->SetActive(true);
    const Engine::Ref<Engine::Transform> ref(marker);
    // Runs half a second later, when the marker may be gone, hence the check.
    const auto hide = [ref] {
        if (ref) ref->gameObject()->SetActive(false);
    };
    // Uses the scene's timers when they exist and a delayed tween call otherwise, so the marker
    // gets hidden in both cases.
    if (auto* timers = Zandu::TimerEventsInScene::Instance()) timers->WaitForSeconds(0.5f, std::function<void()>(hide));
    else Tweens::DelayedCall(0.5f, hide);
    return marker;
}

Engine::Transform* TweenFXManager::SourceOr(Engine::Transform* pMoveFrom) {
    // Asks for the default point only when no source is given, because that call has a side
    // effect: it shows a marker for half a second.
    return pMoveFrom ? pMoveFrom : GetDefaultStartPoint();
}

// --- counter fly-ins ----------------------------------------------------------------------------------------

TweenFXManager::Entity TweenFXManager::TweenCoin(Engine::Transform* pMoveFrom) {
    return TweenCoin(pMoveFrom, GetCurrencyView(IDs::Currency::c_Coin), Sfx::sfx_coin_collect);
}

TweenFXManager::Entity TweenFXManager::TweenCoin(Engine::Transform* pMoveFrom, IFlyInCounter* view, int pSfxID) {
    const Data::PlayerData* player = Player();
    // Leaves before `CounterRule`, so nothing is marked as pending when there is no visible
    // counter; a later call can still fly the whole gain.
    if (view == nullptr || player == nullptr) return nullptr;
    const int gain = CounterRule(player->coin, view->ProcessingValue(), view->CurrentValue(),
                                 [view](int v) { view->SetProcessingValue(v); }, [view](int v) { view->SetValue(v); });
    if (gain <= 0) return nullptr;
    // Up to ten icons; the last one also brings what the even shares leave, so the counter ends exactly.
    const int count = gain <= 9 ? gain : kMaxCoinIcons;
    // Example: a gain of 7 flies 7 icons worth 1 each with nothing left over. A gain of 25 flies
    // 10 icons worth 2, and the remainder of 5 comes with the last one: 10 * 2 + 5 = 25.
    const int share = gain <= 9 ? 1 : gain / kMaxCoinIcons;
    // `count` is at least 1 here because gains of 0 and below returned above, so the division is
    // valid.
    const int remainder = gain % count;
    TweenItemCollect::MoveInfo info;
    info.moveFrom = SourceOr(pMoveFrom);
    info.moveTo = IconOf(view);
    info.count = count;
    info.sizeIcon = IconSize(view);
    info.displayValue = Label(gain);
    info.icon = Assets() ? Assets()->GetCurrencyIcon(IDs::Currency::c_Coin) : nullptr;
    // The view is found again on arrival: a counter destroyed meanwhile is skipped.
    Engine::Ref<Engine::Component> viewRef(dynamic_cast<Engine::Component*>(view));
    const Engine::Ref<TweenFXManager> self(this);
    info.onFinished = [self, viewRef, share, remainder, count, pSfxID](int index) {
        auto* v = dynamic_cast<IFlyInCounter*>(viewRef.Get());
        if (!self || v == nullptr) return;
        const bool last = index + 1 == count;
        // Runs once for each icon. Adding shares instead of setting the saved value lets the
        // number climb with the icons.
        v->AddValue(share);
        if (last) v->AddValue(remainder);
        self->ReachTarget(IconOf(v), pSfxID);
        // Cleared by the last icon only. Until then the pending value must stand, or a further
        // call would take the half-raised number as its base and fly the rest a second time.
        if (last) v->SetProcessingValue(0);
    };
    return QueueItemCollect(m_coinCollect.Get(), std::move(info), {}, true);
}

TweenFXManager::Entity TweenFXManager::TweenLive(Engine::Transform* pMoveFrom) {
    const Data::PlayerData* player = Player();
    ILivesCounter* view = GetLiveView();
    if (view == nullptr || player == nullptr) return nullptr;
    const int gain = CounterRule(player->live, view->ProcessingValue(), view->CurrentValue(),
                                 [view](int v) { view->SetProcessingValue(v); }, [view](int v) { view->SetValue(v); });
    if (gain <= 0) return nullptr;
    TweenItemCollect::MoveInfo info;
    info.moveFrom = SourceOr(pMoveFrom);
    info.moveTo = IconOf(view);
    // One icon for each life gained, each adding 1 on landing, so shares and a remainder are not
    // needed.
    info.count = gain;
    info.sizeIcon = IconSize(view);
    info.displayValue = Label(gain);
    info.icon = Assets() ? Assets()->GetCurrencyIcon(IDs::Currency::c_Live) : nullptr;
    Engine::Ref<Engine::Component> viewRef(dynamic_cast<Engine::Component*>(view));
    const Engine::Ref<TweenFXManager> self(this);
    info.onFinished = [self, viewRef, count = gain](int index) {
        auto* v = dynamic_cast<IFlyInCounter*>(viewRef.Get());
        if (!self || v == nullptr) return;
        self->ReachTarget(IconOf(v), Sfx::sfx_element_collect);
        v->AddValue(1);
        if (index + 1 == count) v->SetProcessingValue(0);
    };
    return QueueItemCollect(m_itemCollect.Get(), std::move(info), {}, true);
}

TweenFXManager::Entity TweenFXManager::TweenFullLiveDuration(Engine::Transform* pMoveFrom) {
    const Data::PlayerData* player = Player();
    ILivesCounter* view = GetLiveView();
    if (view == nullptr || player == nullptr) return nullptr;
    const int saved = player->liveInfDuration;
    // Read before `CounterRule`, whose callback overwrites the pending duration; read afterwards,
    // it would equal the saved value and the label would show no gain.
    const int old = view->ProcessingInfLiveDuration() != 0 ? view->ProcessingInfLiveDuration() : view->CurInfLiveDuration();
    const int gain = CounterRule(saved, view->ProcessingInfLiveDuration(), view->CurInfLiveDuration(),
                                 [view](int v) { view->SetProcessingInfLiveDuration(v); },
                                 [view](int v) { view->SetInfDuration(v); }, true);
    if (gain <= 0) return nullptr;
    // The label is the gain rounded to the next whole minute from half a minute up, in its largest unit.
    int labelled = saved - old;
    // Example: a gain of 90 s leaves 30, so (90 + 59) / 60 = 2 and the label is built from 120 s.
    // A gain of 80 s leaves 20 and stays at 80.
    if (labelled % 60 >= 30) labelled = (labelled + 59) / 60 * 60;
    TweenItemCollect::MoveInfo info;
    info.moveFrom = SourceOr(pMoveFrom);
    info.moveTo = IconOf(view);
    info.count = 1;
    info.sizeIcon = IconSize(view);
    info.displayValue = Zandu::TimeHelper::FormatDHMs(labelled, 1);
    info.icon = Assets() ? Assets()->GetRewardTypeIcon(IDs::RwType::r_InfLiveDuration) : nullptr;
    Engine::Ref<Engine::Component> viewRef(dynamic_cast<Engine::Component*>(view));
    const Engine::Ref<TweenFXManager> self(this);
    info.onFinished = [self, viewRef, saved](int) {
        auto* v = dynamic_cast<ILivesCounter*>(viewRef.Get());
        if (!self || v == nullptr) return;
        // The pending duration is cleared before the saved one is set, so the counter has nothing
        // on its way when it shows the final time. `saved` was captured at the start of the
        // flight.
        v->SetProcessingInfLiveDuration(0);
        v->SetInfDuration(saved); // the whole saved time, not a share
        self->ReachTarget(IconOf(v), Sfx::sfx_element_collect);
    };
    return QueueItemCollect(m_itemCollect.Get(), std::move(info), {}, true);
}

namespace {
/// The chest points' fly-in: one icon a point from the button's effect point; the last shows the saved value.
TweenItemCollect::MoveInfo ChestPoints(IChestCounter* button, int gain) {
    TweenItemCollect::MoveInfo info;
    // Starts at the button itself rather than at a reward source, so these fly-ins take no
    // `pMoveFrom`.
    info.moveFrom = button->FxPosition();
    info.moveTo = IconOf(button);
    info.count = gain;
    info.displayValue = Label(gain);
    return info;
}
} // namespace

TweenFXManager::Entity TweenFXManager::TweenLevelChestPoint() {
    const Data::PlayerData* player = Player();
    if (player == nullptr) return nullptr;
    return TweenChestPoints(GetLevelChestButton(), player->GetCurrentStage(), m_levelChestPointCollect.Get());
}

TweenFXManager::Entity TweenFXManager::TweenStarChestPoint() {
    const Data::PlayerData* player = Player();
    if (player == nullptr) return nullptr;
    return TweenChestPoints(GetStarChestButton(), player->GetTotalStars(), m_starChestPointCollect.Get());
}

// Shared by both chest buttons, which differ only in the saved number and the effect template. A
// button that is not visible arrives here as null and nothing becomes pending.
TweenFXManager::Entity TweenFXManager::TweenChestPoints(IChestCounter* button, int saved, TweenItemCollect* collect) {
    if (button == nullptr) return nullptr;
    const int gain = CounterRule(saved, button->ProcessingValue(), button->CurrentValue(),
                                 [button](int v) { button->SetProcessingValue(v); }, [button](int v) { button->SetValue(v); });
    if (gain <= 0) return nullptr;
    TweenItemCollect::MoveInfo info = ChestPoints(button, gain);
    Engine::Ref<Engine::Component> ref(dynamic_cast<Engine::Component*>(button));
    const Engine::Ref<TweenFXManager> self(this);
    info.onFinished = [self, ref, saved, count = gain](int index) {
        auto* b = dynamic_cast<IChestCounter*>(ref.Get());
        if (!self || b == nullptr) return;
        // The last icon sets the saved value instead of adding 1, so the button ends exactly there
        // even if its number changed during the flight. With a gain of 3 the first two add 1 and
        // the third sets.
        if (index + 1 == count) b->SetValue(saved);
        else b->AddValue(1);
        self->ReachTarget(IconOf(b), Sfx::sfx_element_collect);
    };
    return QueueItemCollect(collect, std::move(info), {}, true);
}

namespace {
/// The size of the first image on `source` or under it, when it shows `icon`; else none.
Vector3 SourceIconSize(Engine::Transform* source, const std::shared_ptr<Engine::Sprite>& icon) {
    if (source == nullptr || icon == nullptr) return Vector3::zero();
    // The `true` also searches inactive children, so a source whose image is already hidden still
    // gives its size.
    const Engine::Image* img = source->gameObject()->GetComponentInChildren<Engine::Image>(true);
    // A different sprite means the image is something else, such as a frame, and its size would
    // not fit the icon.
    if (img == nullptr || img->sprite() != icon) return Vector3::zero();
    const Engine::Vector2 size = img->rectTransform()->sizeDelta();
    return Vector3(size.x, size.y, 0.0f);
}
} // namespace

template <typename Id>
TweenFXManager::Entity TweenFXManager::TweenCountedItem(std::map<Id, int>& current, std::map<Id, int>& processing, Id id,
                                                        int saved, Engine::Transform* target,
                                                        std::shared_ptr<Engine::Sprite> icon, Engine::Transform* pMoveFrom) {
    // The subscript adds a missing id with 0, so an id that was never seeded counts up from
    // nothing. Both maps are passed by reference and changed here through the two callbacks.
    const int gain = CounterRule(saved, processing[id], current[id], [&processing, id](int v) { processing[id] = v; },
                                 [&current, id](int v) { current[id] = v; });
    if (gain <= 0) return nullptr;
    // Checked after `CounterRule`, which has just set the pending value; that value must be
    // cleared again, as no flight will do it.
    if (target == nullptr) {
        // Nowhere to fly: the shown count follows at once.
        current[id] = saved;
        processing[id] = 0;
        return nullptr;
    }
    TweenItemCollect::MoveInfo info;
    info.moveFrom = SourceOr(pMoveFrom);
    info.moveTo = target;
    info.count = 1;
    info.icon = std::move(icon);
    // Reads `info.icon`, because `icon` was moved from one line above. It looks at the caller's
    // own source, not at the default marker, so a null source gives no size.
    info.sizeIcon = SourceIconSize(pMoveFrom, info.icon);
    info.displayValue = Label(gain);
    const Engine::Ref<TweenFXManager> self(this);
    const Engine::Ref<Engine::Transform> to(target);
    // The maps are this manager's own: touched only while it lives.
    info.onFinished = [self, to, id, saved, cur = &current, pending = &processing](int) {
        // Has to come before the maps are touched: `cur` and `pending` are plain pointers into
        // this manager and dangle once it is destroyed.
        if (!self) return;
        (*cur)[id] = saved;
        (*pending)[id] = 0;
        self->ReachTarget(to.Get(), Sfx::sfx_element_collect);
    };
    return QueueItemCollect(m_itemCollect.Get(), std::move(info), {}, true);
}

TweenFXManager::Entity TweenFXManager::TweenBooster(IDs::Booster id, Engine::Transform* pMoveFrom) {
    const Data::PlayerData* player = Player();
    if (player == nullptr) return nullptr;
    const BoosterAsset* asset = Assets() ? Assets()->GetBoosterIcon(id) : nullptr;
    // A missing asset gives a null icon, not an early return, so the count still moves on to the
    // saved value.
    return TweenCountedItem(m_currentBoosters, m_processingBoosters, id, player->GetBooster(id), GetBoosterButton(id),
                            asset ? asset->icon.Sprite() : nullptr, pMoveFrom);
}

TweenFXManager::Entity TweenFXManager::TweenPowerUp(IDs::PowerUp id, Engine::Transform* pMoveFrom) {
    const Data::PlayerData* player = Player();
    if (player == nullptr) return nullptr;
    const PowerAsset* asset = Assets() ? Assets()->GetPowerUpIcon(id) : nullptr;
    return TweenCountedItem(m_currentPowerUps, m_processingPowerUps, id, player->GetPowerUp(id), GetPowerUpButton(id),
                            asset ? asset->icon.Sprite() : nullptr, pMoveFrom);
}

TweenFXManager::Entity TweenFXManager::TweenCollection() {
    Data::QuestsModel* quests = QuestsModel();
    ICollectionCounter* bar = GetCollectionBar();
    // `data` is checked as well because the progress and the item index for the icon are read from
    // it below.
    if (bar == nullptr || quests == nullptr || !quests->data) return nullptr;
    const int saved = quests->GetCollectionProgress().first;
    const int gain = CounterRule(saved, bar->ProcessingValue(), bar->CurrentValue(),
                                 [bar](int v) { bar->SetProcessingValue(v); }, [bar](int v) { bar->SetValue(v); });
    if (gain <= 0) return nullptr;
    TweenItemCollect::MoveInfo info;
    info.moveFrom = GetDefaultStartPoint();
    info.moveTo = IconOf(bar);
    info.count = 1;
    info.displayValue = Label(gain);
    info.icon = Assets() ? Assets()->GetCollectionItemIcon(quests->data->collection.itemIdx) : nullptr;
    Engine::Ref<Engine::Component> ref(dynamic_cast<Engine::Component*>(bar));
    const Engine::Ref<TweenFXManager> self(this);
    info.onFinished = [self, ref, gain](int) {
        auto* b = dynamic_cast<ICollectionCounter*>(ref.Get());
        if (!self || b == nullptr) return;
        // Clears the pending value first and then adds the whole gain in one step, as only one
        // icon flies.
        b->SetProcessingValue(0);
        b->AddValue(gain);
        self->ReachTarget(IconOf(b), Sfx::sfx_bar_fill);
    };
    // The queue waits for the bar's own filling before it moves on.
    return QueueItemCollect(m_collectionItemCollect.Get(), std::move(info), [ref] {
        auto* b = dynamic_cast<ICollectionCounter*>(ref.Get());
        return b == nullptr || !b->Processing();
    }, true);
}

void TweenFXManager::TweenRewards(const Rewards& rewards, const std::vector<Engine::Transform*>& fromTargets) {
    // Set before the first fly-in is queued, so the runner skips its half-way waits and lets the
    // whole set go as one staggered batch. The runner clears it when it finishes.
    m_spawningRewards = true;
    const std::size_t n = fromTargets.size();
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        const Config::RewardConfig& rw = rewards[i];
        // Sources are reused in turn when there are fewer of them than rewards: with 2 sources and
        // 5 rewards the indexes are 0, 1, 0, 1, 0. Without sources the null makes each fly-in use
        // the default start point.
        Engine::Transform* source = n > 0 ? fromTargets[i % n] : nullptr;
        switch (rw.rwType) {
        case IDs::RwType::r_Currency:
            // The reward's amount is not used. The fly-ins read the save, so the rewards must be
            // granted before this call, and two rewards of one kind fly as a single gain.
            if (rw.rwId == IDs::c_Live) TweenLive(source);
            else if (rw.rwId == IDs::c_Coin) TweenCoin(source, GetCurrencyView(IDs::Currency::c_Coin), Sfx::sfx_coin_collect);
            break;
        case IDs::RwType::r_Booster: TweenBooster(static_cast<IDs::Booster>(rw.rwId), source); break;
        case IDs::RwType::r_PowerUp: TweenPowerUp(static_cast<IDs::PowerUp>(rw.rwId), source); break;
        case IDs::RwType::r_InfLiveDuration: TweenFullLiveDuration(source); break;
        default: break; // ad removal and skins fly nowhere
        }
    }
    FadeInAndOutDimmerOverlay();
}

// --- the queue ----------------------------------------------------------------------------------------------

TweenFXManager::Entity TweenFXManager::QueueItemCollect(TweenItemCollect* templ, TweenItemCollect::MoveInfo config,
                                                        std::function<bool()> endCondition, bool queued) {
    // Without a template the configuration is dropped and its `onFinished` does not run; the
    // caller sees this only by the null answer.
    if (templ == nullptr) return nullptr;
    auto entity = std::make_shared<TweenItemCollectEntity>();
    entity->templ = templ;
    entity->config = std::move(config);
    entity->endCondition = std::move(endCondition);
    if (!queued) {
        // Raised here and lowered at the end of `IETweenItemCollect`, so that `Processing` is
        // already true when this method returns.
        ++m_countSecondaryTweenItemCollect;
        StartCoroutine(IETweenItemCollect(entity));
        return entity;
    }
    m_tweenItemCollectEntities.push_back(entity);
    // A runner at work picks up the new entry by itself. `m_runningQueue` is set in the runner's
    // first step, so `StartCoroutine` must run it up to its first yield, or a second push in the
    // same frame would start a second runner.
    if (!m_runningQueue) StartCoroutine(IETweenItemCollects());
    return entity;
}

Engine::IEnumerator TweenFXManager::IETweenItemCollect(Entity held) {
    // The waits capture a plain pointer: `held` keeps the entity alive for the whole routine.
    TweenItemCollectEntity* entity = held.get();
    entity->instance = SpawnItemCollect(entity->templ.Get(), entity->config);
    // A destroyed effect counts as finished too, since waiting for its state would never end.
    co_yield Engine::WaitUntil([entity] {
        const TweenItemCollect* fx = entity->instance.Get();
        return fx == nullptr || fx->CurState() == TweenItemCollect::State::Hide;
    });
    if (entity->endCondition) co_yield Engine::WaitUntil([entity] { return entity->endCondition(); });
    --m_countSecondaryTweenItemCollect;
}

Engine::IEnumerator TweenFXManager::IETweenItemCollects() {
    m_runningQueue = true;
    while (!m_tweenItemCollectEntities.empty()) {
        // Waits one frame so that all fly-ins asked for in the same frame are in the list before
        // the first starts, and form one batch.
        co_yield nullptr;
        int index = 0;
        std::vector<Engine::Ref<TweenItemCollect>> batch;
        while (!m_tweenItemCollectEntities.empty()) {
            // Taken as a shared pointer before the erase, which would otherwise release the entity
            // while its effect and the waits still need it.
            const Entity held = m_tweenItemCollectEntities.front();
            TweenItemCollectEntity* entity = held.get(); // the waits below capture it plainly; `held` keeps it
            m_tweenItemCollectEntities.erase(m_tweenItemCollectEntities.begin());
            // Within a batch each flight starts 0.2 s after the previous one's.
            entity->config.moveDelay = static_cast<float>(index) * kBatchDelay;
            entity->instance = SpawnItemCollect(entity->templ.Get(), entity->config);
            batch.push_back(entity->instance);
            ++index;
            // The flag is read for each entry, so rewards queued while single fly-ins are running
            // change the rest of the batch as well. In a rewards batch the end conditions are
            // skipped along with the half-way wait.
            if (!m_spawningRewards) {
                // Single fly-ins follow each other: the next one starts when this one is half-way.
                co_yield Engine::WaitUntil([entity] {
                    // The states are compared by order, so any state from `MoveOneHalf` on lets
                    // the next one start. A destroyed or hidden effect does so too and cannot
                    // block the queue.
                    const TweenItemCollect* fx = entity->instance.Get();
                    return fx == nullptr || !fx->gameObject()->activeSelf() ||
                           fx->CurState() >= TweenItemCollect::State::MoveOneHalf;
                });
                if (entity->endCondition) co_yield Engine::WaitUntil([entity] { return entity->endCondition(); });
            }
        }
        // Entries may be added while these waits run. The outer loop then finds them and starts a
        // new batch with the index back at 0.
        for (const auto& fx : batch)
            co_yield Engine::WaitUntil([fx] { return !fx || !fx->gameObject()->activeSelf(); });
    }
    // Lowered only after every effect of the last batch is hidden, so `Processing` stays true
    // until the end of the visible flight.
    m_runningQueue = false;
    m_spawningRewards = false;
}

TweenItemCollect* TweenFXManager::SpawnItemCollect(TweenItemCollect* templ, const TweenItemCollect::MoveInfo& config) {
    if (templ == nullptr) return nullptr;
    transform()->SetAsLastSibling(); // drawn over the rest
    // One pool for each template, created on first use. The pools only grow, up to the largest
    // number of effects of a template shown at the same time.
    auto& pool = m_tweenItemCollectPools[templ];
    TweenItemCollect* fx = nullptr;
    for (auto& item : pool)
        if (item && !item->gameObject()->activeSelf()) {
            fx = item.Get();
            break;
        }
    if (fx == nullptr) {
        fx = Instantiate(templ, transform());
        // Tells the effect its home parent once, on creation; reused effects keep it.
        fx->m_initParent = transform();
        pool.emplace_back(fx);
    }
    fx->Play(config);
    return fx;
}

void TweenFXManager::ReachTarget(Engine::Transform* pTarget, int pSfxID) {
    const Data::PlayerData* player = Player();
    // Haptics and sound come before the target check, so a landing is felt and heard even if the
    // target has disappeared meanwhile.
    if (player && player->hapticOn) Engine::Haptics::Impact(Engine::HapticImpact::Light);
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlaySFX(pSfxID, 0, false, 1.0f);
    if (pTarget == nullptr) return;
    PunchTarget(pTarget);
    // `Obtain` needs a first entry in the list to work from; without one the landing has a punch
    // but no burst.
    if (m_burstParticle.empty() || !m_burstParticle.front()) return;
    BurstFX* burst = Zandu::ComponentExtension::Obtain(m_burstParticle, transform(), std::nullopt);
    burst->transform()->SetPosition(pTarget->position());
    burst->gameObject()->SetActive(true);
    burst->Play();
    // Two separate references, because the burst and the manager can each be destroyed during the
    // second of waiting. The burst is hidden in any case and goes back under the manager only
    // while that exists.
    const Engine::Ref<BurstFX> ref(burst);
    const Engine::Ref<TweenFXManager> self(this);
    Tweens::DelayedCall(1.0f, [ref, self] {
        if (!ref) return;
        ref->gameObject()->SetActive(false);
        if (self) ref->transform()->SetParent(self->transform(), true);
    });
}

// --- one-off effects ----------------------------------------------------------------------------------------

void TweenFXManager::TweenLevelChest() { TweenChest(GetLevelChestButton()); }
void TweenFXManager::TweenStarChest() { TweenChest(GetStarChestButton()); }

void TweenFXManager::TweenChest(IChestCounter* button) {
    if (button == nullptr) return;
    // Flies the other way round from the counter fly-ins: from the button's icon to the default
    // start point, and no saved value is compared.
    TweenItemCollect::MoveInfo info;
    info.moveFrom = IconOf(button);
    info.moveTo = GetDefaultStartPoint();
    info.count = 1;
    info.sizeIcon = IconSize(button);
    info.icon = button->BigIcon();
    // The chest opens where the icon lands; nothing else in the queue flies while its popup is up.
    auto popup = std::make_shared<Engine::Ref<Zandu::UI::PanelController>>();
    auto arrived = std::make_shared<bool>(false);
    Engine::Ref<Engine::Component> ref(dynamic_cast<Engine::Component*>(button));
    info.onFinished = [ref, popup, arrived](int) {
        *arrived = true;
        if (auto* b = dynamic_cast<IChestCounter*>(ref.Get())) *popup = b->Open();
    };
    // Order of events: false during the flight, still false while the popup is displayed, true
    // once it is closed. If the button is gone on landing, no popup is opened and the queue moves
    // on at once.
    QueueItemCollect(m_chestCollect.Get(), std::move(info), [popup, arrived] {
        return *arrived && !(popup->Get() && popup->Get()->Displayed());
    }, true);
}

TweenFXManager::Entity TweenFXManager::TweenCollectionItem(std::shared_ptr<Engine::Sprite> pIcon, Engine::Transform* pTo,
                                                           std::function<void()> pOnFinished,
                                                           std::function<bool()> endCondition) {
    return TweenCollectionReward(std::move(pIcon), pTo, std::move(pOnFinished), "", std::move(endCondition));
}

TweenFXManager::Entity TweenFXManager::TweenCollectionReward(std::shared_ptr<Engine::Sprite> pIcon, Engine::Transform* pTo,
                                                             std::function<void()> pOnFinished, std::string displayValue,
                                                             std::function<bool()> endCondition) {
    if (pTo == nullptr) return nullptr;
    // Decided before `displayValue` is moved into `info`, as the text can no longer be relied on
    // afterwards.
    const bool reward = !displayValue.empty();
    TweenItemCollect::MoveInfo info;
    info.moveFrom = GetDefaultStartPoint();
    info.moveTo = pTo;
    info.count = 1;
    // Only an image on the target itself gives the size, not one on a child; without it `sizeIcon`
    // keeps its default.
    if (const Engine::Image* img = pTo->gameObject()->GetComponent<Engine::Image>()) {
        const Engine::Vector2 size = img->rectTransform()->sizeDelta();
        info.sizeIcon = Vector3(size.x, size.y, 0.0f);
    }
    info.icon = std::move(pIcon);
    info.displayValue = std::move(displayValue);
    const Engine::Ref<TweenFXManager> self(this);
    const Engine::Ref<Engine::Transform> to(pTo);
    info.onFinished = [self, to, pOnFinished](int) {
        // The caller's callback runs first and does not depend on the manager; only the landing
        // effects need it alive.
        if (pOnFinished) pOnFinished();
        if (self) self->ReachTarget(to.Get(), Sfx::sfx_item_pop);
    };
    // A flight with a label uses the reward template and one without it the item template. The
    // `false` starts it at once beside the queue, without waiting for other flights.
    return QueueItemCollect(reward ? m_collectionRewardCollect.Get() : m_collectionItemCollect.Get(), std::move(info),
                            std::move(endCondition), false);
}

void TweenFXManager::CloneAndTweenRewardOnWayPoint(const Engine::GameObject* pOriginal, Engine::Transform* pMoveFrom,
                                                   const Config::RewardConfig& pRw, std::function<void()> pOnCompleted) {
    // This path adds the reward's own value on landing and does not compare with the save, so it
    // must not be combined with a counter fly-in for the same gain, or the counter would rise
    // twice.
    const int v = static_cast<int>(pRw.rwValue);
    const Engine::Ref<TweenFXManager> self(this);
    Engine::Transform* target = nullptr;
    std::function<void()> arrive;
    bool floatUp = false;
    switch (pRw.rwType) {
    case IDs::RwType::r_Currency: {
        IFlyInCounter* view = GetCurrencyView(static_cast<IDs::Currency>(pRw.rwId));
        target = IconOf(view);
        Engine::Ref<Engine::Component> ref(dynamic_cast<Engine::Component*>(view));
        const int sfx = pRw.rwId == IDs::c_Coin ? Sfx::sfx_coin_collect : Sfx::sfx_element_collect;
        arrive = [self, ref, v, sfx, pOnCompleted] {
            auto* counter = dynamic_cast<IFlyInCounter*>(ref.Get());
            // The caller's callback still runs when the counter was destroyed on the way; the
            // number and the landing effects are then skipped.
            if (counter) counter->AddValue(v);
            if (pOnCompleted) pOnCompleted();
            if (self && counter) self->ReachTarget(IconOf(counter), sfx);
        };
        break;
    }
    case IDs::RwType::r_Booster: {
        target = GetBoosterButton(static_cast<IDs::Booster>(pRw.rwId));
        const auto id = static_cast<IDs::Booster>(pRw.rwId);
        const Engine::Ref<Engine::Transform> to(target);
        arrive = [self, to, id, v, pOnCompleted] {
            if (self) {
                // Adds to the shown count rather than setting it: shown 2 and a reward of 3 gives
                // 5. The pending count is cleared with it. Power-ups below work the same way.
                self->m_currentBoosters[id] += v;
                self->m_processingBoosters[id] = 0;
            }
            if (pOnCompleted) pOnCompleted();
            if (self) self->ReachTarget(to.Get(), Sfx::sfx_element_collect);
        };
        break;
    }
    case IDs::RwType::r_PowerUp: {
        target = GetPowerUpButton(static_cast<IDs::PowerUp>(pRw.rwId));
        const auto id = static_cast<IDs::PowerUp>(pRw.rwId);
        const Engine::Ref<Engine::Transform> to(target);
        arrive = [self, to, id, v, pOnCompleted] {
            if (self) {
                self->m_currentPowerUps[id] += v;
                self->m_processingPowerUps[id] = 0;
            }
            if (pOnCompleted) pOnCompleted();
            if (self) self->ReachTarget(to.Get(), Sfx::sfx_element_collect);
        };
        break;
    }
    case IDs::RwType::r_InfLiveDuration: {
        ILivesCounter* view = GetLiveView();
        target = IconOf(view);
        Engine::Ref<Engine::Component> ref(dynamic_cast<Engine::Component*>(view));
        arrive = [self, ref, pOnCompleted] {
            auto* counter = dynamic_cast<ILivesCounter*>(ref.Get());
            // Read again on landing, so the counter shows the duration saved at that moment and
            // `v` plays no part here.
            const Data::PlayerData* player = Player();
            if (counter && player) counter->SetInfDuration(player->liveInfDuration);
            if (pOnCompleted) pOnCompleted();
            if (self && counter) self->ReachTarget(IconOf(counter), Sfx::sfx_element_collect);
        };
        break;
    }
    case IDs::RwType::r_NoAds:
    case IDs::RwType::r_Skin:
        // These rewards have no counter, so their copy floats up in place and needs no target; the
        // caller's callback is all that is left to run at the end.
        floatUp = true;
        arrive = pOnCompleted;
        break;
    default: return;
    }
    // Returns before anything is counted, and `pOnCompleted` is not called in this case.
    if (!floatUp && target == nullptr) return;
    // Counted among the effects outside the queue until it lands, so `Processing` covers it.
    ++m_countSecondaryTweenItemCollect;
    auto done = [self, arrive] {
        // Lowered before `arrive`, so a callback that asks `Processing` no longer finds this
        // effect in the answer. `arrive` runs even without the manager and handles that case
        // itself.
        if (self) --self->m_countSecondaryTweenItemCollect;
        if (arrive) arrive();
    };
    if (!floatUp) {
        // With no mover to fly the copy, the reward counts as landed at once, so the counter, the
        // callback and the secondary count still come out right.
        if (m_itemOnWayPoints.empty() || !m_itemOnWayPoints.front()) {
            done();
            return;
        }
        TweenItemOnWayPoints* mover = Zandu::ComponentExtension::Obtain(m_itemOnWayPoints, transform(), std::nullopt);
        mover->Init(pOriginal, pMoveFrom, done);
        // Set after `Init` and before the object is shown, so the mover has its destination when
        // it becomes active. The second way point takes the target; if there is only one, that one
        // does.
        if (mover->wayPoints.size() > 1) mover->wayPoints[1].target = target;
        else if (mover->wayPoints.size() == 1) mover->wayPoints[0].target = target;
        mover->gameObject()->SetActive(true);
        return;
    }
    if (m_itemFloatUps.empty() || !m_itemFloatUps.front()) {
        done();
        return;
    }
    TweenItemFloatUp* mover = Zandu::ComponentExtension::Obtain(m_itemFloatUps, transform(), std::nullopt);
    mover->Init(pOriginal, pMoveFrom, done);
    mover->gameObject()->SetActive(true);
    if (!m_burstParticle.empty() && m_burstParticle.front()) {
        BurstFX* burst = Zandu::ComponentExtension::Obtain(m_burstParticle, transform(), std::nullopt);
        // The burst marks the place where the copy starts to float, so the position is read after
        // `Init` has been given the source.
        burst->transform()->SetPosition(mover->transform()->position());
        burst->gameObject()->SetActive(true);
        burst->Play();
        const Engine::Ref<BurstFX> ref(burst);
        Tweens::DelayedCall(1.0f, [ref] {
            if (ref) ref->gameObject()->SetActive(false);
        });
    }
}

void TweenFXManager::ShowPopupTweenReward(const Config::RewardConfig& pRewardCfg, const Engine::GameObject* pOriginal,
                                          std::function<void()> pOnCompleted, bool pCanX2) {
    Engine::Transform* target = nullptr;
    switch (pRewardCfg.rwType) {
    case IDs::RwType::r_Currency: target = IconOf(GetCurrencyView(static_cast<IDs::Currency>(pRewardCfg.rwId))); break;
    case IDs::RwType::r_Booster: target = GetBoosterButton(static_cast<IDs::Booster>(pRewardCfg.rwId)); break;
    case IDs::RwType::r_PowerUp: target = GetPowerUpButton(static_cast<IDs::PowerUp>(pRewardCfg.rwId)); break;
    case IDs::RwType::r_InfLiveDuration: target = IconOf(GetLiveView()); break;
    // Rewards without a counter of their own, such as ad removal and skins, go to the play button.
    default: target = GetPlayButton(); break;
    }
    PopupTweenReward* popup = m_popupTweenReward.Get();
    // Without a visible target or a popup nothing opens and `pOnCompleted` is not called, so a
    // caller must not rely on it alone to continue.
    if (target == nullptr || popup == nullptr) return;
    popup->Init(pRewardCfg, pOriginal, target, std::move(pOnCompleted), pCanX2);
}

} // namespace LiveOps::UI
