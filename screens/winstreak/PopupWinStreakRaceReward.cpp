/*
 * Shows the split of a finished race and turns coins that are already granted into a visible
 * payout. Init stores the amount and the finishers and draws them; AfterShowing then lowers the
 * popup's counter by that amount, so Init has to come first. Hiding sends the coins to the
 * counter, waits for them within a time limit, runs the base hide effect and finally announces the
 * changed coin balance.
 */
#include "screens/winstreak/PopupWinStreakRaceReward.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/runtime/EventDispatcher.h"
#include "liveops/config/ConfigEvents.h"
#include "screens/counters/CounterBuilder.h"
#include "screens/flyin/TweenFXManager.h"
#include "screens/flyin/TweenItemCollect.h"

namespace LiveOps::UI {

// The counter, the amount and the records are left out: a copy starts without them, Awake builds
// the counter in its slot and Init brings the data.
PopupWinStreakRaceReward::PopupWinStreakRaceReward(const PopupWinStreakRaceReward& other)
    : Cloneable(other), m_txtMessage(other.m_txtMessage), m_myPlayerAva(other.m_myPlayerAva),
      m_otherPlayerAvatarsContainer(other.m_otherPlayerAvatarsContainer), m_otherPlayerAvatars(other.m_otherPlayerAvatars),
      m_coinViewSlot(other.m_coinViewSlot), m_rwCoin(other.m_rwCoin), m_txtRwCoin(other.m_txtRwCoin) {}

void PopupWinStreakRaceReward::OnRemap(const Engine::RefRemap& remap) {
    PanelController::OnRemap(remap);
    remap(m_txtMessage);
    remap(m_myPlayerAva);
    remap(m_otherPlayerAvatarsContainer);
    remap(m_otherPlayerAvatars);
    remap(m_coinViewSlot);
    remap(m_rwCoin);
    remap(m_txtRwCoin);
}

void PopupWinStreakRaceReward::Awake() {
    PanelController::Awake();
    // The counter is a home-screen component that templates cannot carry; the popup makes its own.
    if (!m_coinView && m_coinViewSlot) m_coinView = BuildCoinView(m_coinViewSlot.Get(), Engine::Vector2(0.5f, 0.5f), Engine::Vector2::zero());
    if (CurrencyView* view = m_coinView.Get())
        if (view->iconAdd) view->iconAdd->SetActive(false);
}

void PopupWinStreakRaceReward::Init(int coinReward, std::vector<Data::LeaderboardRecordData> records) {
    m_coinReward = coinReward;
    m_records = std::move(records);
    Refresh();
}

// Can be called repeatedly: avatars from an earlier draw are switched off first and reused from
// the front of the pool.
void PopupWinStreakRaceReward::Refresh() {
    // Free the pool, then one avatar for every other finisher among the first nine.
    for (const Engine::Ref<AvatarView>& view : m_otherPlayerAvatars)
        if (view) view->gameObject()->SetActive(false);
    const AvatarView* tpl = m_otherPlayerAvatars.empty() ? nullptr : m_otherPlayerAvatars.front().Get();
    std::size_t used = 0;
    // Limits the records looked at, not the avatars shown. With 12 finishers and the player
    // fourth, nine are looked at and eight shown; with the player eleventh, all nine are shown.
    const std::size_t looked = std::min<std::size_t>(m_records.size(), kOtherAvatars);
    const Data::LeaderboardRecordData* own = nullptr;
    // Searches the whole list, because the player may stand behind the first nine and still needs
    // the large avatar.
    for (const Data::LeaderboardRecordData& record : m_records)
        if (record.IsMyRecord()) own = &record;
    for (std::size_t i = 0; i < looked && tpl; ++i) {
        const Data::LeaderboardRecordData& record = m_records[i];
        if (record.IsMyRecord()) continue;
        // The pool grows only when a draw needs more avatars than before. The template pointer
        // refers to the object, not to the vector's element, so it survives the growth.
        if (used >= m_otherPlayerAvatars.size())
            m_otherPlayerAvatars.emplace_back(Engine::Object::Instantiate(tpl, tpl->transform()->parent()));
        AvatarView* view = m_otherPlayerAvatars[used++].Get();
        view->Init(record.Avatar(), record.AvatarFrame(), record.Score());
        view->gameObject()->SetActive(true);
    }
    // Comes after the avatars are switched on or off, so the row is aligned for the final set.
    if (Zandu::UI::HorizontalAlignmentUI* row = m_otherPlayerAvatarsContainer.Get()) row->Align();
    if (Engine::TextLabel* text = m_txtMessage.Get()) {
        // Counts the full list, not just the avatars shown: 12 finishers give "11 other winners".
        text->SetText(m_records.size() == 1 ? std::string("You are the only winner!")
                                            : fmt::format("You are sharing the reward with {0} other winners!", m_records.size() - 1));
    }
    if (AvatarView* mine = m_myPlayerAva.Get(); mine && own) mine->Init(own->Avatar(), own->AvatarFrame(), own->Score());
    if (Engine::Image* coin = m_rwCoin.Get()) coin->gameObject()->SetActive(true);
    if (Engine::TextLabel* text = m_txtRwCoin.Get()) text->SetText(std::to_string(m_coinReward));
}

void PopupWinStreakRaceReward::AfterShowing() {
    // The claimed coins are already saved: the counter starts short of them so that they can fly in.
    if (CurrencyView* view = m_coinView.Get()) {
        view->RefreshNow();
        // If the refreshed counter reads 500 and the reward is 100, it opens at 400. Without the
        // refresh first, the subtraction would start from whatever value the counter last held.
        view->SetValue(view->CurrentValue() - m_coinReward);
    }
}

Engine::IEnumerator PopupWinStreakRaceReward::IE_HideFX() {
    const Engine::Ref<PopupWinStreakRaceReward> self(this);
    if (Engine::Image* coin = m_rwCoin.Get()) coin->gameObject()->SetActive(false);
    TweenFXManager::Entity entity;
    // Without a manager or a counter the entity stays empty, and the popup goes straight to
    // closing.
    if (TweenFXManager* fx = TweenFXManager::Instance(); fx && m_coinView)
        entity = fx->TweenCoin(m_rwCoin ? m_rwCoin->transform() : nullptr, m_coinView.Get(), kSfxCoinCollect);
    if (entity) {
        // Until the flight exists, then until it has landed, then a second to see the counter.
        // A flight that never starts or lands (its manager switched off) lets the popup close after 5 s.
        float waited = 0.0f;
        // A missing instance counts as still flying, since the flight may not have been created
        // yet; an inactive one counts as landed.
        const auto flying = [&entity] {
            return !entity->instance || entity->instance->gameObject()->activeInHierarchy();
        };
        while (self && flying() && waited < kLongestFlight) {
            co_yield nullptr;
            // Unscaled time keeps the limit running even when the game's time scale is zero.
            waited += Engine::Time::unscaledDeltaTime();
        }
        co_yield Engine::WaitForSeconds(1.0f);
    }
    if (!self) co_return;
    co_yield PanelController::IE_HideFX();
    // Uses no member of the popup, so it needs no further test after the hide effect.
    Zandu::EventDispatcher::Raise(Config::RefreshCurrencyViewEvent(IDs::Currency::c_Coin));
}

} // namespace LiveOps::UI
