/*
 * Decides when a reward may be taken, pays it into the player record and remembers that it was
 * taken. The claim methods check the reward record against the design tables and the player's or
 * session's progress, then pass a reward list to ClaimRewards, which does the actual granting.
 * What blocks a second claim is kept in the reward record: the day claimed, the chest points, the
 * piggy-bank content and the online countdowns. The three hooks at the end run the cool-downs
 * down, in one step for time away and second by second during play.
 */
#include "liveops/models/RewardModel.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "liveops/config/ConfigEvents.h"
#include "liveops/config/Constants.h"
#include "liveops/models/ModelEvents.h"

namespace LiveOps::Data {

using namespace LiveOps::Config;

namespace {

// Gives 0 for an empty list, where max_element would return end() and must not be dereferenced.
// The outer max also keeps a negative entry from being returned.
int32_t Highest(const std::vector<int32_t>& list) {
    return list.empty() ? 0 : std::max(0, *std::max_element(list.begin(), list.end()));
}

// A slot the list does not have reads as 0, the same as a countdown that has run out.
int32_t CountdownOf(const RewardData::OnlineReward& online, std::size_t index) {
    return index < online.countdowns.size() ? online.countdowns[index] : 0;
}

} // namespace

// A missing player model or record counts as stage 0, so callers need no null check of their own.
int32_t RewardModel::PlayerStage() const {
    return playerData && playerData->data ? playerData->data->stage : 0;
}

// --- granting ------------------------------------------------------------------------------------------

RewardModel::Rewards RewardModel::ClaimRewards(const std::string& pPlacement, const Rewards& rewards) {
    // Without a player record the list is still returned, but nothing is added and no event is
    // raised, so a returned list alone does not prove a grant.
    PlayerData* player = playerData ? playerData->data.get() : nullptr;
    if (!player) {
        Engine::Log::Error("ClaimRewards: no player record, nothing granted (" + pPlacement + ")");
        return rewards;
    }
    for (const RewardConfig& reward : rewards) {
        switch (reward.rwType) {
            case IDs::RwType::r_Currency:
                player->AddCurrency(static_cast<IDs::Currency>(reward.rwId), ModelSupport::TruncToInt(reward.rwValue),
                                    pPlacement);
                break;
            case IDs::RwType::r_Booster:
                player->AddBooster(static_cast<IDs::Booster>(reward.rwId), ModelSupport::TruncToInt(reward.rwValue),
                                   pPlacement);
                break;
            case IDs::RwType::r_PowerUp:
                player->AddPowerUp(static_cast<IDs::PowerUp>(reward.rwId), ModelSupport::TruncToInt(reward.rwValue),
                                   pPlacement);
                break;
            case IDs::RwType::r_InfLiveDuration:
                // The duration is rounded, unlike the counts above, which are truncated.
                player->AddInfEnergyDuration(ModelSupport::RoundToInt(reward.rwValue), pPlacement);
                break;
            // This kind and the skin below go through the player model instead of its record, and
            // neither uses rwValue or the placement.
            case IDs::RwType::r_NoAds: playerData->NoAds(true); break;
            case IDs::RwType::r_Skin: playerData->UnlockSkin(reward.rwId, true); break;
            default: break; // unknown kinds are skipped
        }
    }
    DispatchEvent(RewardsClaimedEvent(rewards));
    return rewards;
}

// --- daily reward --------------------------------------------------------------------------------------

bool RewardModel::HasDailyReward() const {
    // dayClaimed holds the session day number of the last claim, so a claim on day 5 blocks the
    // reward until the session's day count reaches 6.
    const int32_t sessionDays = sessionData && sessionData->data ? sessionData->data->days : 0;
    return data && data->dailyRw.dayClaimed < sessionDays;
}

std::optional<RewardModel::DailyRewards> RewardModel::GetDailyRewards() {
    // The stage counts completed levels, so the level being played is one higher.
    if (!data || PlayerStage() + 1 < Constants::LEVEL_UNLOCK_DAILY_REWARD) return std::nullopt;
    const DataConfigCollection* config = DataConfig();
    if (!config) return std::nullopt;
    RewardData::DailyReward& daily = data->dailyRw;
    const int32_t sessionDays = sessionData && sessionData->data ? sessionData->data->days : 0;
    const int32_t daysStreak = sessionData && sessionData->data ? sessionData->data->daysStreak : 0;

    if (daysStreak == 1 && daily.dayClaimed < sessionDays) { // the streak broke: back to day 1 of the cycle
        daily.dayClaimed = 0;
        // Drops only the unfinished part of the week: 9 claimed days become 9 - 2 = 7, so the
        // player stays in group 2, while 3 become 0. Repeating the call before the claim changes
        // nothing more, as the count is then a multiple of 7.
        daily.days -= daily.days % 7;
    }
    const bool claimedToday = daily.dayClaimed >= sessionDays;
    // After today's claim the stored group is used, because days has already moved on. The seventh
    // claim makes days 7, which alone would select group 2 on the day group 1 was finished.
    const int32_t group = claimedToday ? daily.group : (daily.days < 7 ? 1 : 2);
    const int32_t position = daily.days % 7;

    DailyRewards result;
    result.rewards = config->GetDailyRewards(group);
    for (const DailyRewardConfig& entry : result.rewards) {
        // Position 0 after a claim means a full week has just ended, so every entry shows as
        // claimed. Without this case the finished week would look untouched, since no entry has
        // day <= 0.
        const bool cycleDoneToday = claimedToday && position == 0;
        result.claimed.push_back(cycleDoneToday || (entry.group == group && entry.day <= position));
        // Entry days count from 1 and position from 0: with 9 days claimed, position is 2, entries
        // 1 and 2 show as claimed and entry 3 is today's.
        if (!claimedToday && entry.group == group && entry.day == position + 1) result.today = entry;
    }
    return result;
}

std::optional<RewardModel::Rewards> RewardModel::ClaimDailyReward(const DailyRewardConfig& dailyRewardConfig) {
    if (!data) return std::nullopt;
    const int32_t sessionDays = sessionData && sessionData->data ? sessionData->data->days : 0;
    RewardData::DailyReward& daily = data->dailyRw;
    if (daily.dayClaimed == sessionDays) return std::nullopt;
    daily.days += 1;
    daily.dayClaimed = sessionDays;
    // Kept so that GetDailyRewards can go on showing this group for the rest of the day. All three
    // fields are set before ClaimRewards raises its event, so the calendar is already up to date
    // by then.
    daily.group = dailyRewardConfig.group;
    Rewards granted = ClaimRewards("daily_bonus", dailyRewardConfig.GetRewards());
    DispatchEvent(DailyRewardChangedEvent{});
    return granted;
}

// --- chests --------------------------------------------------------------------------------------------

DataConfigCollection::ChestPair RewardModel::GetCurrentLevelChests() const {
    const DataConfigCollection* config = DataConfig();
    if (!config || !data) return {};
    // Progress is the highest point claimed, not the number of chests, so the order of the saved
    // list does not matter.
    return config->GetNextLevelChest(Highest(data->levelChestsClaimed));
}

std::optional<RewardModel::Rewards> RewardModel::GetLevelChestRewards() const {
    const auto next = GetCurrentLevelChests().second;
    if (!next || PlayerStage() < next->point) return std::nullopt;
    return next->GetRewards();
}

std::optional<RewardModel::Rewards> RewardModel::ClaimLevelChest(int32_t& milestone) {
    milestone = 0;
    const auto next = GetCurrentLevelChests().second;
    if (!next || PlayerStage() < next->point) return std::nullopt;
    milestone = next->point;
    Rewards granted = ClaimRewards("level_chest", next->GetRewards());
    // data cannot be null here, since GetCurrentLevelChests gives an empty pair without it and the
    // method has then already returned. Adding the point is what moves the next lookup on to the
    // following chest.
    data->levelChestsClaimed.push_back(next->point);
    DispatchEvent(LevelChestChangedEvent{});
    return granted;
}

DataConfigCollection::ChestPair RewardModel::GetCurrentStarChests() const {
    const DataConfigCollection* config = DataConfig();
    if (!config || !data) return {};
    return config->GetNextStarChest(Highest(data->starChestsClaimed));
}

std::optional<RewardModel::Rewards> RewardModel::GetStarChestRewards() const {
    const auto next = GetCurrentStarChests().second;
    // Total stars take the place that completed stages have for level chests; a missing player
    // record counts as 0 stars.
    const int32_t stars = playerData && playerData->data ? playerData->data->GetTotalStars() : 0;
    if (!next || stars < next->point) return std::nullopt;
    return next->GetRewards();
}

std::optional<RewardModel::Rewards> RewardModel::ClaimStarChest(int32_t& milestone) {
    milestone = 0;
    const auto next = GetCurrentStarChests().second;
    const int32_t stars = playerData && playerData->data ? playerData->data->GetTotalStars() : 0;
    if (!next || stars < next->point) return std::nullopt;
    milestone = next->point;
    Rewards granted = ClaimRewards("star_chest", next->GetRewards());
    data->starChestsClaimed.push_back(next->point);
    DispatchEvent(StarChestChangedEvent{});
    return granted;
}

// --- piggy bank ----------------------------------------------------------------------------------------

void RewardModel::AddPiggyBankValue(int32_t pValue) {
    if (!data || PlayerStage() + 1 < Constants::LEVEL_UNLOCK_PIGGY || data->piggy.cooldown > 0) return;
    // Multiplied in 64 bits, so a large value times the multiplier cannot overflow before the
    // clamp brings it back into range.
    const int64_t deposit = static_cast<int64_t>(pValue) * PiggyBankMultiplier;
    const int64_t next = std::clamp<int64_t>(data->piggy.value + deposit, 0, Constants::PIGGY_BANK_MAX);
    // A deposit into a full bank, or one of 0, ends here without an event.
    if (next == data->piggy.value) return;
    data->piggy.value = static_cast<int32_t>(next);
    DispatchEvent(PiggyBankChangedEvent{});
}

bool RewardModel::CanBuyPiggy() const { return data && data->piggy.value >= Constants::PIGGY_BANK_MIN; }

std::optional<RewardModel::Rewards> RewardModel::ClaimPiggyBank() {
    if (!data || data->piggy.value <= 0) return std::nullopt;
    // The content is copied before it is cleared, and the bank is emptied before the grant, so a
    // repeated call finds 0 and grants nothing. PIGGY_BANK_MIN is not tested here; only
    // CanBuyPiggy applies it.
    const int32_t value = data->piggy.value;
    data->piggy.value = 0;
    data->piggy.cooldown = Constants::PIGGY_BANK_COOLDOWN;
    Rewards granted = ClaimRewards("piggy_bank", {RewardConfig(IDs::RwType::r_Currency, IDs::c_Coin, value)});
    DispatchEvent(PiggyBankChangedEvent{});
    return granted;
}

// --- shop ----------------------------------------------------------------------------------------------

std::optional<RewardModel::Rewards> RewardModel::ClaimIAPRewards(int32_t id) {
    const DataConfigCollection* config = DataConfig();
    const ShopItemConfig* item = nullptr;
    if (config)
        for (const ShopItemConfig& row : config->shopItems)
            if (row.id == id) {
                item = &row;
                break;
            }
    if (!item || !playerData || !playerData->data) {
        Engine::Log::Error(fmt::format("ClaimIAPRewards: no shop item with id {}, nothing granted", id));
        return std::nullopt;
    }
    // The id is added on each purchase, so an item bought twice appears twice in the list.
    playerData->data->iapPacksBought.push_back(id);
    return ClaimRewards("iap", item->GetRewards());
}

// --- online rewards ------------------------------------------------------------------------------------

std::optional<RewardModel::Rewards> RewardModel::ClaimOnlineReward(int32_t index) {
    const DataConfigCollection* config = DataConfig();
    if (!data || !config || index < 0 || static_cast<std::size_t>(index) >= config->onlineRws.size()) {
        Engine::Log::Error(fmt::format("ClaimOnlineReward: no online reward {}", index));
        return std::nullopt;
    }
    // Only a gift that is ready now: the free one after its cool-down, an ad one next in order after the ad
    // cool-down. A second press on a gift just claimed (or an ad answer that comes late) takes nothing.
    RewardData::OnlineReward& online = data->onlineRw;
    // The free gift depends on its own countdown alone. Ad gifts must be taken in sequence: with
    // lastRwIdx at 2 only index 3 can be ready, and only once the ad countdown has run out.
    const bool ready = index == 0 ? online.CountdownFree() <= 0
                                  : index == online.lastRwIdx + 1 && online.CountdownAd() <= 0;
    if (!ready) {
        Engine::Log::Warning(fmt::format("ClaimOnlineReward: online reward {} is not ready; nothing granted", index));
        return std::nullopt;
    }
    Rewards granted = ClaimRewards("online_bonus", {config->onlineRws[static_cast<std::size_t>(index)]});
    if (index == 0) {
        data->onlineRw.CountdownFree() = Constants::ONLINE_RW_COUNTDOWN_FREE;
    } else {
        data->onlineRw.lastRwIdx = index;
        data->onlineRw.CountdownAd() = Constants::ONLINE_RW_COUNTDOWN_AD;
    }
    DispatchEvent(OnlineRewardChangedEvent{});
    return granted;
}

int32_t RewardModel::CountOnlineRws() const {
    const DataConfigCollection* config = DataConfig();
    if (!data || !config) return 0;
    const int32_t tableLength = static_cast<int32_t>(config->onlineRws.size());
    int32_t count = CountdownOf(data->onlineRw, 1) == 0 ? 1 : 0;
    // The ad gift counts only while one is left: in a table of 4 the last index is 3, so lastRwIdx
    // 2 still adds one and 3 does not.
    if (CountdownOf(data->onlineRw, 2) == 0 && data->onlineRw.lastRwIdx < tableLength - 1) ++count;
    return count;
}

// --- hooks ---------------------------------------------------------------------------------------------

void RewardModel::OnPostLoad(int /*utcNowTimestamp*/, int offlineSeconds) {
    if (!data) return;
    // A negative time away, as after the clock was set back, counts as 0 and cannot lengthen the
    // cool-down. With 100 left, 250 seconds away give 0 and -50 leave 100.
    if (data->piggy.cooldown > 0) data->piggy.cooldown = std::max(0, data->piggy.cooldown - std::max(0, offlineSeconds));
    data->UpdateOnlineRw(offlineSeconds);
}

void RewardModel::OnPause(bool pause, int /*utcNowTimestamp*/, int offlineSeconds) {
    if (pause || !data) return;
    // 100 left and 250 seconds away give -150 here. The other methods test for cooldown > 0, so a
    // negative value acts as finished; the saturating add guards against overflow as repeated
    // resumes push it lower.
    data->piggy.cooldown = ModelSupport::SaturatingAdd(data->piggy.cooldown, -std::max(0, offlineSeconds));
    data->UpdateOnlineRw(offlineSeconds);
}

void RewardModel::OnUpdate(float deltaTime) {
    if (!data) return;
    // One frame can yield several whole seconds, or none; each is played as its own tick.
    for (int ticks = m_elapsedTime.Gather(deltaTime); ticks > 0; --ticks) {
        if (data->piggy.cooldown > 0) {
            --data->piggy.cooldown;
            // Raised once, on the tick from 1 to 0, because a cool-down already at or below 0
            // skips this block.
            if (data->piggy.cooldown <= 0) DispatchEvent(PiggyBankChangedEvent{});
        }
        data->UpdateOnlineRw(1);
    }
}

} // namespace LiveOps::Data
