/*
 * Drives the leaderboard page: it fetches the standings from the competition model, keeps them in
 * its own lists and lets recycled rows pull records from them by index. World and country share
 * one list view, with m_records pointing at the standings on show, while the weekly contest splits
 * its records between podium and list. The first Show that passes the online and level checks sets
 * up the tabs; later ones refresh only the weekly part. Level and contest events renew the data in
 * between. A list must be filled before its view is initialised and its rows are bound, because
 * the rows read it at once.
 */
#include "screens/leaderboard/PageLeaderboard.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "framework/runtime/TimeHelper.h"
#include "framework/runtime/WebRequestHelper.h"
#include "liveops/localization/CountryNames.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/hub/LiveOpsUI.h"

namespace LiveOps::UI {

namespace {

Data::CompetitionModel* Competition() {
    Data::SaveDataCollection* saves = Data::SaveDataCollection::Instance();
    return saves ? &saves->competition : nullptr;
}

// Missing saves or player data count as level 1.
int PlayerLevel() {
    const Data::SaveDataCollection* saves = Data::SaveDataCollection::Instance();
    const Data::PlayerData* player = saves ? saves->player.data.get() : nullptr;
    return player ? player->Level() : 1;
}

const Data::WeeklyContestData* Week() {
    const Data::CompetitionModel* model = Competition();
    return model && model->data ? &model->data->weeklyContest : nullptr;
}

// The result points into the list, so it is good only until the list is changed. With 5 records,
// index 7 gives the one at 4 and index -1 the one at 0; an empty list gives null.
const Data::LeaderboardRecordData* Clamped(const std::vector<Data::LeaderboardRecordData>& list, int index) {
    if (list.empty()) return nullptr;
    // Past the end gives the last record, before the start the first, so a row never reads outside the list.
    const int last = static_cast<int>(list.size()) - 1;
    return &list[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool on) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(on);
}

} // namespace

void PageLeaderboard::Start() {
    m_started = true;
    // A new level changes the own score and the opponents' standings: fetch again, show if on screen.
    m_levelChanged = Zandu::EventDispatcher::Subscribe<Config::LevelChangedEvent>([this](const Config::LevelChangedEvent&) {
        // Before the first successful Show there is nothing to renew, and that Show fetches for
        // itself.
        if (!m_initialized) return;
        FetchLeaderboards();
        Zandu::UI::JustToggle* country = m_tabCountryLb.Get();
        if (country && country->IsOn()) RefreshCountryLeaderboard();
        else RefreshWorldLeaderboard();
    });
    if (Zandu::UI::SimpleTMPButton* claim = m_btnClaimWeekly.Get())
        claim->onClick.Add([this] { BtnClaimWeekly_Pressed(); });
    if (Zandu::UI::OptimizedVerticalScrollView* list = m_globalLbScrollView.Get())
        if (Engine::ScrollRect* scroll = list->scrollView.Get())
            scroll->onValueChanged.Add([this](Engine::Vector2) { UpdateMyRecordVisibility(); });
    // The contest has no introduction popup to open yet, so its info button stays out of sight.
    if (Zandu::UI::JustButton* info = m_btnWeeklyLbInfo.Get()) info->gameObject()->SetActive(false);
    SnapScrollPage::Start();
}

void PageLeaderboard::OnEnable() {
    SnapScrollPage::OnEnable();
    // This subscription lasts only while the page is enabled, unlike the level one, which runs
    // from Start to OnDestroy. A contest change missed in between is picked up by the refresh in
    // Show.
    m_weeklyChanged = Zandu::EventDispatcher::Subscribe<Config::WeeklyContestChangedEvent>(
        [this](const Config::WeeklyContestChangedEvent&) {
            if (m_initialized) RefreshWeeklyContest();
        });
}

void PageLeaderboard::OnDisable() {
    m_weeklyChanged.Reset();
    m_countdown = {};
    SnapScrollPage::OnDisable();
}

void PageLeaderboard::OnDestroy() {
    m_levelChanged.Reset();
    m_weeklyChanged.Reset();
    SnapScrollPage::OnDestroy();
}

// Being offline takes precedence over a level that is too low. Either message hides the content
// and returns before m_initialized is set, so the setup waits for the first Show that passes both
// checks.
void PageLeaderboard::Show() {
    SnapScrollPage::Show();
    std::string message;
    if (!Zandu::WebRequestHelper::IsOnline()) message = kOffline;
    else if (PlayerLevel() < kUnlockLevel) message = "Unlock at level " + std::to_string(kUnlockLevel) + "!";
    if (Engine::TextLabel* text = m_txtConnectionError.Get()) {
        text->SetText(message);
        text->gameObject()->SetActive(!message.empty());
    }
    if (!message.empty()) {
        SetActive(m_available, false);
        return;
    }
    if (!m_initialized) {
        m_initialized = true;
        SetActive(m_available, true);
        // This leaves the world standings loaded in the shared list, so ShowTab(true) has to come
        // after it to put the weekly content in front.
        InitGlobalLeaderboards();
        // The weekly tab is on at the first show.
        if (Zandu::UI::JustToggle* weekly = m_tabWeeklyLb.Get()) {
            weekly->onValueChanged.Add([this](bool on) {
                if (on) ShowTab(true);
            });
            weekly->IsOn(true);
        }
        // Called directly as well, so the weekly content shows whether or not setting the toggle
        // raised its event.
        ShowTab(true);
        RefreshWeeklyContest();
        return;
    }
    SetActive(m_available, true);
    RefreshWeeklyContest();
}

// Without boards from the model both lists are emptied, while m_myRecord keeps its last value. The
// lists are replaced in place, so m_records, which points at one of them, stays valid across a
// fetch.
void PageLeaderboard::FetchLeaderboards() {
    Data::CompetitionModel* model = Competition();
    auto boards = model ? model->GetAllLeaderboardRecords(Zandu::WebRequestHelper::ipInfo().country) : std::nullopt;
    if (!boards) {
        m_globalLeaderboardRecords.clear();
        m_countryLeaderboardRecords.clear();
        return;
    }
    m_globalLeaderboardRecords = std::move(boards->global);
    m_countryLeaderboardRecords = std::move(boards->country);
    m_myRecord = boards->own;
}

void PageLeaderboard::InitGlobalLeaderboards() {
    FetchLeaderboards();
    if (Zandu::UI::JustToggle* world = m_tabWorldLb.Get()) {
        // The state is set before the handler is attached, so this assignment cannot trigger a tab
        // switch; the first fill is the explicit refresh below. The country toggle follows the
        // same order.
        world->IsOn(true);
        world->onValueChanged.Add([this](bool on) {
            if (!on) return;
            ShowTab(false);
            RefreshWorldLeaderboard();
        });
    }
    if (Zandu::UI::JustToggle* country = m_tabCountryLb.Get()) {
        country->IsOn(false);
        country->onValueChanged.Add([this](bool on) {
            if (!on) return;
            ShowTab(false);
            RefreshCountryLeaderboard();
        });
    }
    RefreshWorldLeaderboard();
    if (Engine::TextLabel* region = m_txtRegionName.Get())
        region->SetText(GetCountryNameByCode(Zandu::WebRequestHelper::ipInfo().country));
}

void PageLeaderboard::ShowTab(bool weekly) {
    SetActive(m_globalContent, !weekly);
    SetActive(m_weeklyContent, weekly);
    if (!weekly) UpdateMyRecordVisibility();
}

void PageLeaderboard::RefreshWorldLeaderboard() { ShowStandings(m_globalLeaderboardRecords); }

void PageLeaderboard::RefreshCountryLeaderboard() { ShowStandings(m_countryLeaderboardRecords); }

// Numbers the given standings, binds the shared list view to them and updates the pinned own row.
// The list is taken by reference because the ranks and the own name are written into it and
// m_records keeps its address; it must be one of the page's members, not a temporary.
void PageLeaderboard::ShowStandings(std::vector<Data::LeaderboardRecordData>& list) {
    // Below the unlock level the model gives no standings and nothing is shown.
    if (list.empty()) return;
    // Set before BindRows, whose rows read through this pointer straight away.
    m_records = &list;
    const Data::SaveDataCollection* saves = Data::SaveDataCollection::Instance();
    const Data::PlayerData* player = saves ? saves->player.data.get() : nullptr;
    // The name may have changed since the fetch; the place is the position in the list shown now.
    if (player) m_myRecord.SetName(player->userName);
    for (std::size_t i = 0; i < list.size(); ++i) {
        Data::LeaderboardRecordData& row = list[i];
        // The first record, at index 0, gets place 1. The own row's place is copied to m_myRecord,
        // so the pinned row and the list agree for the standings shown, be it world or country.
        row.Rank = static_cast<int32_t>(i) + 1;
        if (!row.IsMyRecord()) continue;
        if (player) row.SetName(player->userName);
        m_myRecord.Rank = row.Rank;
    }
    if (Zandu::UI::OptimizedVerticalScrollView* view = m_globalLbScrollView.Get()) {
        view->Init(static_cast<int>(list.size()), true);
        BindRows(view, false);
    }
    if (LeaderboardRecordView* own = m_myLeaderboardRecordView.Get()) own->SetData(m_myRecord);
    UpdateMyRecordVisibility();
}

// Gives the list's rows a supplier that looks up the record by the row's index at the time of the
// call, so a recycled row gets the right one after it moves. The supplier checks its row through a
// Ref but uses the page through a bare this. Binding again simply replaces the earlier supplier.
void PageLeaderboard::BindRows(Zandu::UI::OptimizedVerticalScrollView* list, bool weekly) {
    for (const Engine::Ref<Zandu::UI::OptimizedScrollItem>& item : list->GetListItem()) {
        auto* row = dynamic_cast<LeaderboardRecordView*>(item.Get());
        if (row == nullptr) continue;
        row->onSetData = [this, weekly, self = Engine::Ref<LeaderboardRecordView>(row)]() -> const Data::LeaderboardRecordData* {
            const LeaderboardRecordView* view = self.Get();
            if (view == nullptr) return nullptr;
            return weekly ? GetWeeklyLeaderboardRecord(view->Index()) : GetGlobalLeaderboardRecord(view->Index());
        };
        // The list placed the rows before they had their supplier: fill them now.
        row->Refresh();
    }
}

const Data::LeaderboardRecordData* PageLeaderboard::GetGlobalLeaderboardRecord(int index) const {
    return m_records ? Clamped(*m_records, index) : nullptr;
}

const Data::LeaderboardRecordData* PageLeaderboard::GetWeeklyLeaderboardRecord(int index) const {
    return Clamped(m_weeklyLeaderboardRecords, index);
}

// Shows the pinned own row only while the player's row is out of sight in the list. It runs on
// scrolling, on switching to the standings and after new standings are bound, as each can change
// what is visible.
void PageLeaderboard::UpdateMyRecordVisibility() {
    LeaderboardRecordView* own = m_myLeaderboardRecordView.Get();
    const Zandu::UI::OptimizedVerticalScrollView* list = m_globalLbScrollView.Get();
    if (own == nullptr || list == nullptr) return;
    bool inSight = false;
    for (const Engine::Ref<Zandu::UI::OptimizedScrollItem>& item : list->GetListItem()) {
        const auto* row = dynamic_cast<const LeaderboardRecordView*>(item.Get());
        // Inactive or invisible rows may still carry an index, so they must not count as showing
        // the player.
        if (row == nullptr || !row->gameObject()->activeSelf() || !row->visible()) continue;
        const Data::LeaderboardRecordData* record = GetGlobalLeaderboardRecord(row->Index());
        if (record && record->IsMyRecord()) inSight = true;
    }
    // If the player is not in the list at all, nothing is in sight and the pinned row stays on.
    own->gameObject()->SetActive(!inSight);
}

std::string PageLeaderboard::GetCountryNameByCode(const std::string& isoCode) {
    return CountryNames::GetCountryNameByCode(isoCode);
}

void PageLeaderboard::RefreshWeeklyContest() {
    Data::CompetitionModel* model = Competition();
    auto standings = model ? model->GetWeeklyContestRecords() : std::nullopt;
    // Without standings the podium, list, button and countdown stay as they were. Past this point
    // model is known to be non-null, which the button label below relies on.
    if (!standings) return;
    // The places are emptied first because there may be fewer records than places: with two
    // records, the third keeps the empty look.
    for (const Engine::Ref<LeaderboardTopRecordView>& top : m_top3RecordViews)
        if (LeaderboardTopRecordView* view = top.Get()) view->SetData(nullptr);
    m_weeklyLeaderboardRecords.clear();
    for (std::size_t i = 0; i < standings->list.size(); ++i) {
        LeaderboardTopRecordView* top = i < m_top3RecordViews.size() ? m_top3RecordViews[i].Get() : nullptr;
        // With three podium places and five records, indices 0 to 2 go to the podium and 3 and 4
        // to the list, where they become 0 and 1. A list index is therefore not a place; the row
        // shows the record's own Rank. A podium slot whose view is gone still uses up its record.
        if (i < m_top3RecordViews.size()) {
            if (top) top->SetData(&standings->list[i]);
            continue;
        }
        m_weeklyLeaderboardRecords.push_back(standings->list[i]);
    }
    if (Zandu::UI::OptimizedVerticalScrollView* view = m_weeklyLbScrollView.Get()) {
        view->Init(static_cast<int>(m_weeklyLeaderboardRecords.size()), true);
        BindRows(view, true);
    }
    const Data::WeeklyContestData* week = Week();
    if (Zandu::UI::SimpleTMPButton* claim = m_btnClaimWeekly.Get()) {
        const bool ended = week && Zandu::TimeHelper::GetNowTimestamp(false) >= week->endAt;
        if (Engine::Transform* area = claim->transform()->parent()) area->gameObject()->SetActive(ended);
        if (Engine::TextLabel* label = claim->Label()) label->SetText(model->GetWeeklyContestRewards() ? kClaim : kContinue);
    }
    // The old countdown is stopped first, so repeated refreshes do not leave several writing the
    // same label. A new one starts only while the page is active in the hierarchy.
    if (m_countdown) StopCoroutine(m_countdown);
    m_countdown = {};
    if (gameObject()->activeInHierarchy()) m_countdown = StartCoroutine(IEWeekCountdown());
}

// Updates the remaining time once a second and hides the label's parent when it runs out. The loop
// then ends and clears its handle; the next RefreshWeeklyContest starts it again.
Engine::IEnumerator PageLeaderboard::IEWeekCountdown() {
    Engine::TextLabel* text = m_txtDuration.Get();
    Engine::Transform* box = text ? text->transform()->parent() : nullptr;
    for (;;) {
        // The week is looked up on every pass rather than kept across the wait, since the save
        // data may be replaced meanwhile. A missing week counts as 0 left and ends the loop.
        const Data::WeeklyContestData* week = Week();
        const int left = week ? week->Duration : 0;
        if (box) box->gameObject()->SetActive(left > 0);
        if (left <= 0) break;
        if (text) text->SetText(Zandu::TimeHelper::FormatDHMs(left, 2));
        co_yield Engine::WaitForSeconds(1.0f);
    }
    m_countdown = {};
}

// The claim is made before the hub is looked up, so it does not depend on the popup. A non-empty
// reward with a hub present opens the gift popup; a missing or empty reward, or no hub, leads to a
// refresh of the weekly view instead.
void PageLeaderboard::BtnClaimWeekly_Pressed() {
    Data::CompetitionModel* model = Competition();
    if (model == nullptr) return;
    std::optional<Data::RewardModel::Rewards> rewards = model->ClaimWeeklyContestRewards();
    LiveOpsUI* hub = LiveOpsUI::Instance();
    if (rewards && !rewards->empty() && hub) hub->ShowPopupRewardGift(*rewards, kPlacement);
    else RefreshWeeklyContest();
}

} // namespace LiveOps::UI
