/*
 * Connects stage play and meta-game events to the player's save. `Init` loads the save, attaches
 * the channel listeners, fills the shared stock variables and then listens to them, so stock
 * changes flow both ways between the variables and the player record. A stage result goes through
 * `OnCompleteStage`, which updates progress, contests, quests and coins before one save.
 * `SegmentUser` runs after loading and on each new day to choose the attribution group, with a
 * retried campaign look-up in the first session. The handlers share `m_dataCollection`, and
 * `OnDestroy` undoes the channel, variable and ad subscriptions.
 */
#include "game/progress/DataManager.h"

#include <algorithm>
#include <cctype>

#include "engine/log/Log.h"
#include "framework/runtime/EventDispatcher.h"
#include "framework/utilities/Debug.h"
#include "game/core/SingleInstance.h"
#include "sdk/attribution/Attribution.h"
#include "services/ads/AdsProvider.h"

namespace Quenza::Gulmora {

using LiveOps::IDs;

Engine::Ref<DataManager> DataManager::m_Instance;

namespace {

// The booster buttons' 0-based order, which is not the booster ids' order.
constexpr IDs::Booster kBoosterByIndex[] = {IDs::Booster::b_Size, IDs::Booster::b_Magnet, IDs::Booster::b_Navigation,
                                            IDs::Booster::b_Freeze};

// Past this many days without a purchase a player counts as an ad player whatever the remote settings say.
constexpr int32_t kMaxNoIapDays = 8;

} // namespace

void DataManager::Awake() { ClaimInstance(m_Instance, this); }

void DataManager::Start() {
    m_rewardedToken = Zandu::Service::AdsProvider::Instance().onRewardedShowed.Add([this] {
        // This listener is added whether or not the save is loaded; an ad shown without loaded
        // data is not counted.
        if (m_dataCollection) m_dataCollection->quest.AddTaskProgress(IDs::TaskType::Task_Watch_Ad, 0, 1);
    });
}

void DataManager::OnDestroy() {
    if (m_rewardedToken != 0) Zandu::Service::AdsProvider::Instance().onRewardedShowed.Remove(m_rewardedToken);
    Unsubscribe();
    ReleaseInstance(m_Instance, this);
}

void DataManager::Unsubscribe() {
    // Each entry holds a shared pointer to its channel or variable, keeping it alive until the
    // listener is removed. Clearing the list drops those references and makes a second call
    // harmless.
    for (auto& undo : m_unsubscribe) undo();
    m_unsubscribe.clear();
}

bool DataManager::Init() {
    // Nothing is wired when the base returns false, so a repeated call does not add the listeners
    // twice.
    if (!DBManager::Init()) return false;
    Zandu::EventDispatcher::AddListener(this, &DataManager::OnRewardsClaimed);
    Zandu::EventDispatcher::AddListener(this, &DataManager::OnCurrencyChanged);
    Zandu::EventDispatcher::AddListener(this, &DataManager::OnNewDayStarted);
    Zandu::EventDispatcher::AddListener(this, &DataManager::OnPowerUpChanged);

    // Every channel listener is undone when this manager goes, so a channel never calls a dead manager.
    auto listen = [this](const std::shared_ptr<ScriptableEventCompleteStageParameter>& channel, auto handler) {
        if (!channel) return;
        const int token = channel->AddListener(handler);
        m_unsubscribe.push_back([channel, token] { channel->RemoveListener(token); });
    };
    // While a stage is played (from its load until the return home) nothing is saved on pause or quit.
    listen(m_enterGamePlaySE, [this](const std::shared_ptr<CompleteStageParameter>& record) { EnableAutoSave(record != nullptr); });
    listen(m_loseStageSE, [this](const std::shared_ptr<CompleteStageParameter>&) { Save(false, 0.0f); });
    listen(m_completeStageSE, [this](const std::shared_ptr<CompleteStageParameter>& record) { OnCompleteStage(record); });

    LiveOps::Data::PlayerData& player = *m_dataCollection->player.data;
    // `id` is a booster or a power-up id depending on `booster`, which picks the cast, getter and
    // setter.
    struct Stock {
        std::shared_ptr<IntVariable> variable;
        bool booster;
        int32_t id;
    };
    const Stock stocks[] = {
        {m_sizeBoosterCount, true, IDs::b_Size},   {m_magnetBoosterCount, true, IDs::b_Magnet},
        {m_navigationBoosterCount, true, IDs::b_Navigation}, {m_freezeBoosterCount, true, IDs::b_Freeze},
        {m_expPowerUpCount, false, IDs::p_Exp},    {m_timePowerUpCount, false, IDs::p_Time},
    };
    // The stocks are filled before the write-back listeners below are attached, so loading them is
    // not recorded as a change made in play.
    for (const Stock& s : stocks) {
        if (!s.variable) continue;
        s.variable->SetValue(s.booster ? player.GetBooster(static_cast<IDs::Booster>(s.id))
                                       : player.GetPowerUp(static_cast<IDs::PowerUp>(s.id)));
    }
    // The stage buttons spend and buy through the variables; each change goes back into the player record.
    for (const Stock& s : stocks) {
        if (!s.variable) continue;
        // `s` is captured by value because the `stocks` array ends with `Init`. The player record
        // is looked up again at each change.
        const int token = s.variable->AddListener([this, s](const int& value) {
            LiveOps::Data::PlayerData& p = *m_dataCollection->player.data;
            if (s.booster) p.SetBooster(static_cast<IDs::Booster>(s.id), value, "play");
            else p.SetPowerUp(static_cast<IDs::PowerUp>(s.id), value, "play");
        });
        m_unsubscribe.push_back([variable = s.variable, token] { variable->RemoveListener(token); });
    }
    if (m_activePowerUpSE) {
        const int token = m_activePowerUpSE->AddListener([this](const int& index) {
            // The 0-based index becomes a 1-based quest target: index 0 reports 1.
            m_dataCollection->quest.AddTaskProgress(IDs::TaskType::Task_Use_PowerUp, index + 1, 1);
        });
        m_unsubscribe.push_back([channel = m_activePowerUpSE, token] { channel->RemoveListener(token); });
    }
    if (m_activeBoosterSE) {
        const int token = m_activeBoosterSE->AddListener([this](const int& index) {
            // Guards the table look-up: index 2 reports `b_Navigation`, while -1 or 4 is ignored.
            if (index < 0 || index >= static_cast<int>(std::size(kBoosterByIndex))) return;
            m_dataCollection->quest.AddTaskProgress(IDs::TaskType::Task_Use_Booster,
                                                    static_cast<int32_t>(kBoosterByIndex[index]), 1);
        });
        m_unsubscribe.push_back([channel = m_activeBoosterSE, token] { channel->RemoveListener(token); });
    }
    if (database) database->Init();
    SegmentUser();
    return true;
}

void DataManager::RecordStage(const CompleteStageParameter& e) {
    // Only a win moves progress. A loss carries the played index, which is the number of the stage before,
    // so recording it would overwrite that stage's stars; and a developer load is not the player's stage.
    if (!e.isWin) return;
    if (e.loadStageParameter && !e.loadStageParameter->customLoadParameter.empty()) return;
    LiveOps::Data::PlayerData& player = *m_dataCollection->player.data;
    const int32_t stars = e.CalcStar(player.curUserAttributionGroupIdx == 1);
    // With stage 11 reached, a win on 12 completes it, while a win on 11 or lower goes to the
    // replay loop.
    if (e.stage > player.stage) {
        player.CompleteStage(e.stage, stars);
        return;
    }
    // A won replay of an earlier stage keeps the stage reached and the better of the two star counts.
    for (auto& entry : player.stageStars)
        if (entry.k == e.stage) entry.v = std::max(entry.v, stars);
}

// Returns false with nothing changed when the record or the save data is missing; otherwise
// returns the result of the save.
bool DataManager::OnCompleteStage(const std::shared_ptr<CompleteStageParameter>& e) {
    if (!e || m_dataCollection == nullptr || !m_dataCollection->player.data) return false;
    LiveOps::Data::SaveDataCollection& c = *m_dataCollection;
    RecordStage(*e);
    if (e->isWin) {
        c.competition.AddRaceScore(1);
        c.competition.AddWeeklyContestScore(1);
        c.competition.AddWinStreakRaceScore(true);
        c.reward.AddPiggyBankValue(PiggyBankPerWin);
        c.quest.AddTaskProgress(IDs::TaskType::Task_Win, 0, 1);
        c.quest.AddTaskProgress(IDs::TaskType::Task_Win_Continuously, 0, 1);
        // The stage's coins are paid with its result, so leaving the win screen any way keeps them; the win
        // screen pays only a multiplier's extra.
        if (e->coinCollected > 0) c.player.data->AddCurrency(IDs::Currency::c_Coin, e->coinCollected, "win");
    } else {
        c.competition.AddWinStreakRaceScore(false);
        // The streak task is set to 0 rather than added to, so the next win starts it again from
        // 1.
        c.quest.SetTaskProgress(IDs::TaskType::Task_Win_Continuously, 0, 0);
    }
    c.quest.AddTaskProgress(IDs::TaskType::Task_Collect_Item, 0, e->eatenItemsCount);
    c.quest.AddTaskProgress(IDs::TaskType::Task_Revive, 0, e->reviveCount);
    c.quest.AddCollectionItem(e->specialItemCount);
    c.player.data->AddLevelFinishTime(e->realStagePlayTime);
    // Saving comes last so that the changes made above go into the same save.
    return Save(true, 0.0f);
}

void DataManager::OnCurrencyChanged(const LiveOps::Config::CurrencyChangedEvent& e) {
    // Going from 500 to 650 coins adds 150 to the earning task. Spending gives a negative
    // difference and is ignored, so it takes no progress back.
    const int32_t gained = e.curValue - e.preValue;
    if (e.currency == IDs::Currency::c_Coin && gained > 0 && m_dataCollection)
        m_dataCollection->quest.AddTaskProgress(IDs::TaskType::Task_Earn_Coin, 0, gained);
}

void DataManager::OnPowerUpChanged(const LiveOps::Config::PowerUpChangedEvent& e) { SyncSOAP(e.powerUp); }

void DataManager::OnRewardsClaimed(const LiveOps::Config::RewardsClaimedEvent& e) { SyncSOAP(e.rewards); }

void DataManager::OnNewDayStarted(const Zandu::Data::JObject::NewDayStartedEvent&) { SegmentUser(); }

// Only the time and experience power-ups have a shared variable here; another id changes nothing.
void DataManager::SyncSOAP(IDs::PowerUp powerUp) {
    if (m_dataCollection == nullptr || !m_dataCollection->player.data) return;
    const auto& player = *m_dataCollection->player.data;
    if (powerUp == IDs::PowerUp::p_Time && m_timePowerUpCount) m_timePowerUpCount->SetValue(player.GetPowerUp(powerUp));
    if (powerUp == IDs::PowerUp::p_Exp && m_expPowerUpCount) m_expPowerUpCount->SetValue(player.GetPowerUp(powerUp));
}

void DataManager::SyncSOAP(IDs::Booster booster) {
    if (m_dataCollection == nullptr || !m_dataCollection->player.data) return;
    std::shared_ptr<IntVariable> variable;
    switch (booster) {
    case IDs::Booster::b_Size: variable = m_sizeBoosterCount; break;
    case IDs::Booster::b_Magnet: variable = m_magnetBoosterCount; break;
    case IDs::Booster::b_Freeze: variable = m_freezeBoosterCount; break;
    case IDs::Booster::b_Navigation: variable = m_navigationBoosterCount; break;
    }
    // A booster not listed in the switch leaves `variable` null, and nothing is written.
    if (variable) variable->SetValue(m_dataCollection->player.data->GetBooster(booster));
}

void DataManager::SyncSOAP(const std::vector<LiveOps::Config::RewardConfig>& rewards) {
    // The current stock is copied, not the reward's amount, so an item listed twice is not counted
    // twice. Other reward types are skipped.
    for (const auto& reward : rewards) {
        if (reward.rwType == IDs::RwType::r_PowerUp) SyncSOAP(static_cast<IDs::PowerUp>(reward.rwId));
        else if (reward.rwType == IDs::RwType::r_Booster) SyncSOAP(static_cast<IDs::Booster>(reward.rwId));
    }
}

void DataManager::SegmentUser() {
    if (m_dataCollection == nullptr || !m_dataCollection->player.data || !m_dataCollection->session ||
        !m_dataCollection->session->data)
        return;
    auto& session = *m_dataCollection->session->data;
    auto& player = *m_dataCollection->player.data;
    // The very first session takes its group from the install campaign instead.
    if (session.SessionsTotal() == 1) {
        StartCoroutine(IE_LoadCampaignInfo());
        return;
    }
    // The first session of a day starts the day's counters again.
    if (session.SessionsDaily() == 1) {
        // Raised before the checks below, so they already see the new day's count.
        player.noIAPDays += 1;
        player.rwAdEndgameCount = 0;
        player.rwAdBoosterCount = 0;
        player.rwAdReviveCount = 0;
    }
    const UserSegmentSettings settings = userSegmentSettings ? userSegmentSettings() : UserSegmentSettings{};
    const bool bought = !player.iapPacksBought.empty();
    // Any one condition gives group 1: a past buyer above the configured day count, anyone at 9
    // days or more, or a non-buyer whose `session.days` is above its limit. If none holds, the
    // group is left as it was, not reset.
    if ((player.noIAPDays > settings.iap_daysWithoutIAP && bought) || player.noIAPDays > kMaxNoIapDays ||
        (session.days > settings.noiap_firstDaysWithoutIAP && !bought))
        SetGroup(1);
}

void DataManager::SetGroup(int32_t group) {
    if (m_dataCollection && m_dataCollection->player.data) m_dataCollection->player.data->curUserAttributionGroupIdx = group;
}

bool DataManager::GetCampaignInfo() {
    std::optional<std::string> campaign;
    // When the override is set it alone decides: if it returns nothing, the attribution service is
    // not asked.
    if (attributionCampaign) campaign = attributionCampaign();
    else if (const auto record = Sdk::Attribution::Attribution::GetAttribution()) campaign = record->campaign;
    if (!campaign) {
        Zandu::Debug::Log("Campaign Info NULL");
        // Group 1 applies in the meantime; a later try can replace it once a campaign is there.
        SetGroup(1);
        return false;
    }
    std::string upper = *campaign;
    // `toupper` needs a value in the `unsigned char` range, hence the parameter type; a negative
    // plain `char` would be undefined behaviour.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    // Upper-casing makes the match ignore case: `Summer_Hybrid_2` contains HYBRID and gives group
    // 0, while a name with neither word gives group 1.
    const bool blended = upper.find("BLENDED") != std::string::npos || upper.find("HYBRID") != std::string::npos;
    SetGroup(blended ? 0 : 1);
    return true;
}

// Six tries have five waits of 2 seconds between them, about 10 game seconds in all, and no wait
// follows the last one. If every try fails, the group set by the failed look-up, 1, remains.
Engine::IEnumerator DataManager::IE_LoadCampaignInfo() {
    for (int i = 0; i < CampaignTries; ++i) {
        if (GetCampaignInfo()) co_return;
        if (i + 1 < CampaignTries) co_yield Engine::WaitForSeconds(CampaignRetrySeconds);
    }
}

} // namespace Quenza::Gulmora
