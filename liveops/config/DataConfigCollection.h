#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/data/ConfigCollection.h"
#include "framework/runtime/SerializableDictionary.h"
#include "framework/runtime/ZPlayerPref.h"
#include "liveops/config/ConfigRecords.h"

namespace LiveOps::Config {

class RemoteConfigCollection;

/// The meta-game's design tables, one settings asset ("DataConfigCollection"), and the look-ups the save
/// models and screens make on them. The tables are authored as one JSON array per table under
/// content/tables and copied into the asset by tools/tables/build_data_config.py; the game reads the asset
/// and never changes a table. Every look-up is a linear scan in table order: the first matching row wins.
class DataConfigCollection : public Zandu::Data::ConfigCollection {
public:
    /// A current chest and the next one; either may be absent.
    using ChestPair = std::pair<std::optional<RewardChestConfig>, std::optional<RewardChestConfig>>;

    /// The collection: loaded from the settings asset and `Init` run on first use, kept for the run.
    static DataConfigCollection* Instance();

    // --- the asset's fields, in declaration order ----------------------------------------------------
    /// The remote-configuration asset; set by its owner, not stored in this asset.
    RemoteConfigCollection* remote = nullptr;
    /// Skins; an entry's `id` equals its position.
    std::vector<SkinConfig> skins;
    /// Daily reward calendar rows of every group.
    std::vector<DailyRewardConfig> dailyRws;
    /// Local notification definitions.
    std::vector<NotificationConfig> notifications;
    /// Level chests in ascending `point` (a stage number).
    std::vector<RewardChestConfig> levelChests;
    /// Star chests in ascending `point` (a star total).
    std::vector<RewardChestConfig> starChests;
    /// Store packs.
    std::vector<ShopItemConfig> shopItems;
    /// Weighted free rewards of the shop.
    std::vector<FreeRewardConfig> freeRws;
    /// Item-collection milestones in order.
    std::vector<CollectionMilestoneConfig> collectionMilestones;
    /// Pool of daily quest tasks.
    std::vector<PointBasedTaskConfig> dailyQuests;
    /// Rewards of the daily quest points bar.
    std::vector<PointBasedTaskRewardConfig> dailyQuestRewards;
    /// Boosters sold for coins, at position booster id - 1.
    std::vector<BoosterItemConfig> boosterItems;
    /// Power-ups sold for coins, at position power-up id - 1.
    std::vector<PowerUpItemConfig> powerUpItems;
    /// Race rewards by round and rank.
    std::vector<RaceRewardConfig> raceRws;
    /// Online rewards: entry 0 the free one, then the ad-paid ones in order.
    std::vector<RewardConfig> onlineRws;
    /// Weekly contest rewards by rank.
    std::vector<CompetitiveRewardConfig> weeklyContestRws;
    /// Daily tournament rewards by rank.
    std::vector<CompetitiveRewardConfig> dailyTournamentRws;
    /// Edible id to replacement edible id; empty on construction.
    Zandu::SerializableDictionary<std::string, std::string> m_swapEdibleDictionary;
    /// Whether the hub's rewarded-ad coin button appears.
    bool freeCoinEnabled = false;
    /// Whether the shop shows its free item.
    bool shopItemFreeItemEnabled = false;
    /// Whether the gift, daily-quest and race reward popups may offer doubling.
    bool x2RewardLiveOps = false;
    /// Level from which the home screen shows banner ads.
    int32_t levelShowBanner = 0;
    /// Ids of the daily notifications already used this round (preference "UsedNotifications"); made by `Init`.
    std::shared_ptr<Zandu::ZPlayerPrefList<int32_t>> m_usedNotifications;

    // --- set-up --------------------------------------------------------------------------------------
    /// Binds `m_usedNotifications` to the preference "UsedNotifications" (empty by default).
    void Init();
    /// The authoring step: fills the sixteen tables from content/tables/<Name>.json. The game never calls it.
    void LoadData() override;
    /// Reads the asset from its settings JSON: a malformed row is logged with its table and position and
    /// left out; the other rows and tables load.
    bool LoadSettings(std::string_view json, std::string& error) override;
    /// Every broken constraint of the tables, one line each naming the table and the row ("levelChests row 3:
    /// ..."); empty when the tables are sound. `Instance` logs them at load.
    std::vector<std::string> Validate() const;

    // --- look-ups ------------------------------------------------------------------------------------
    /// A free reward drawn by weight; absent when the table is empty.
    std::optional<FreeRewardConfig> GetRandomFreeReward() const;
    /// The next daily notification: every "daily" row once before any is used again; absent without one.
    std::optional<NotificationConfig> GetRandomDailyNotification();
    /// The calendar rows of `group`, in table order.
    std::vector<DailyRewardConfig> GetDailyRewards(int32_t group) const;
    /// The first level chest whose `point` equals `chestLevel`.
    std::optional<RewardChestConfig> GetLevelChest(int32_t chestLevel) const;
    /// (current, next) level chest for the highest chest point claimed so far, `level`.
    ChestPair GetNextLevelChest(int32_t level) const;
    /// (current, next) star chest for the highest chest point claimed so far, `stars`.
    ChestPair GetNextStarChest(int32_t stars) const;
    /// One quest drawn per task type, in the order the types first appear in the table.
    std::vector<PointBasedTaskConfig> GetRandomDailyQuests() const;
    /// The first quest whose `id` equals `pId`.
    std::optional<PointBasedTaskConfig> GetDailyQuest(int32_t pId) const;
    /// The quest-bar rewards whose `pointRequired` is at most `pTotalPoint`, in table order.
    std::vector<PointBasedTaskRewardConfig> GetDailyQuestReward(int32_t pTotalPoint) const;
    /// The first race reward of `round` and `rank`.
    std::optional<RaceRewardConfig> GetRaceReward(int32_t round, int32_t rank) const;
    /// The first shop item whose `packId` equals `packId` exactly.
    std::optional<ShopItemConfig> GetShopItem(std::string_view packId) const;

    /// Calls `visit(field name, table file name, rows)` for each of the sixteen tables, in authoring order.
    template <class Visitor>
    void VisitTables(Visitor&& visit) {
        visit("dailyRws", "DailyRewards", dailyRws);
        visit("notifications", "Notifications", notifications);
        visit("levelChests", "LevelChests", levelChests);
        visit("starChests", "StarChests", starChests);
        visit("shopItems", "ShopItems", shopItems);
        visit("skins", "Skins", skins);
        visit("freeRws", "FreeRewards", freeRws);
        visit("collectionMilestones", "CollectionMilestones", collectionMilestones);
        visit("dailyQuests", "DailyQuests", dailyQuests);
        visit("dailyQuestRewards", "DailyQuestRewards", dailyQuestRewards);
        visit("boosterItems", "Boosters", boosterItems);
        visit("powerUpItems", "PowerUps", powerUpItems);
        visit("raceRws", "RaceRewards", raceRws);
        visit("onlineRws", "OnlineRewards", onlineRws);
        visit("weeklyContestRws", "WeeklyContestRewards", weeklyContestRws);
        visit("dailyTournamentRws", "DailyTournamentRewards", dailyTournamentRws);
    }
    /// `VisitTables` on a read-only collection.
    template <class Visitor>
    void VisitTables(Visitor&& visit) const {
        const_cast<DataConfigCollection*>(this)->VisitTables([&visit](const char* field, const char* file, auto& rows) {
            visit(field, file, static_cast<const std::remove_reference_t<decltype(rows)>&>(rows));
        });
    }

    /// The row index used for a chest past the end of a table of `count` rows, chosen by the chest's point:
    /// the same point always names the same row, so a chest shows what it grants.
    static std::size_t PastTableRow(int32_t point, std::size_t count);

protected:
    /// The text of the table `pFile` from content/tables (the authoring step only).
    std::optional<std::string> LoadConfig(const std::string& pFile) override;

private:
    bool m_initialized = false;
};

} // namespace LiveOps::Config
