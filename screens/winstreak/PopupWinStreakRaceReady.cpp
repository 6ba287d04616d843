/*
 * Plays the matchmaking as one coroutine run by the show effect: it empties the screen, lets the
 * base effect finish, then fills the avatar places one at a time from the saved standings while
 * the count climbs. The standings are read once at the start, so the total stays fixed for the
 * whole run. The back button is hidden before the first wait and returns only after the last
 * avatar.
 */
#include "screens/winstreak/PopupWinStreakRaceReady.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Transform.h"
#include "liveops/models/SaveDataCollection.h"
#include "sdk/tween/Shortcuts.h"

namespace LiveOps::UI {

PopupWinStreakRaceReady::PopupWinStreakRaceReady(const PopupWinStreakRaceReady& other)
    : Cloneable(other), m_txtPlayersCount(other.m_txtPlayersCount), m_playerAvatars(other.m_playerAvatars) {}

void PopupWinStreakRaceReady::Awake() {
    PanelController::Awake();
    if (auto* rt = dynamic_cast<Engine::RectTransform*>(transform())) {
        rt->SetAnchors(Engine::Vector2::zero(), Engine::Vector2(1.0f, 1.0f));
        rt->SetAnchoredPosition(Engine::Vector2::zero());
        rt->SetSizeDelta(Engine::Vector2::zero());
    }
}

// Takes the same references as the copy constructor; a new one needs a line in both.
void PopupWinStreakRaceReady::OnRemap(const Engine::RefRemap& remap) {
    PanelController::OnRemap(remap);
    remap(m_txtPlayersCount);
    remap(m_playerAvatars);
}

Engine::IEnumerator PopupWinStreakRaceReady::IE_ShowFX() {
    const Engine::Ref<PopupWinStreakRaceReady> self(this);
    for (const Engine::Ref<AvatarView>& view : m_playerAvatars)
        if (view) view->gameObject()->SetActive(false);
    Data::SaveDataCollection* saves = Data::SaveDataCollection::Instance();
    auto standings = saves ? saves->competition.GetWinStreakRaceRecords() : std::nullopt;
    std::vector<Data::LeaderboardRecordData> records = standings ? std::move(standings->list) : std::vector<Data::LeaderboardRecordData>{};
    // The player is found first.
    std::stable_partition(records.begin(), records.end(), [](const Data::LeaderboardRecordData& r) { return r.IsMyRecord(); });
    const std::size_t total = records.size();
    if (Engine::TextLabel* text = m_txtPlayersCount.Get()) text->SetText(fmt::format("0/{0}", total));
    if (Engine::Button* back = btnBack.Get()) back->gameObject()->SetActive(false);
    co_yield PanelController::IE_ShowFX();
    // The popup can be destroyed during a wait, so its members are touched again only after this
    // test.
    if (!self) co_return;
    // Stops at the shorter list. With 50 records and 50 places the run takes 1 + 49 × 0.05 = 3.45
    // seconds.
    for (std::size_t i = 0; i < total && i < m_playerAvatars.size(); ++i) {
        AvatarView* view = m_playerAvatars[i].Get();
        if (view == nullptr) continue;
        const Data::LeaderboardRecordData& record = records[i];
        view->gameObject()->SetActive(true);
        view->Init(record.Avatar(), record.AvatarFrame(), record.Score());
        Engine::Transform* t = view->transform();
        Sdk::Tween::Tweens::Kill(view);
        Sdk::Tween::PunchScale(t, t->localScale() * 0.1f, 0.3f, 10, 1.0f)
            .SetEase(Sdk::Tween::Ease::OutElastic)
            .SetUpdate(true)
            .SetId(static_cast<const Engine::Object*>(view));
        if (Engine::TextLabel* text = m_txtPlayersCount.Get()) text->SetText(fmt::format("{0}/{1}", i + 1, total));
        co_yield Engine::WaitForSeconds(i == 0 ? kFirstPause : kNextPause);
        if (!self) co_return;
    }
    // Covers a field larger than the places: with 100 records and 50 places the count goes from
    // 50/100 straight to 100/100.
    if (Engine::TextLabel* text = m_txtPlayersCount.Get()) text->SetText(fmt::format("{0}/{1}", total, total));
    if (Engine::Button* back = btnBack.Get()) back->gameObject()->SetActive(true);
}

} // namespace LiveOps::UI
