/*
 * Exercises the design tables: expanding reward rows, finding the next chest, random draws, keyed
 * lookups, loading from JSON and validation. The builders Chest, Quest and Notification make small
 * rows which the tests put straight into a collection's tables, while the loading test goes
 * through LoadSettings. Where a result depends on chance, a test either reseeds the shared
 * Engine::Random or arranges the rows so that one outcome is possible. The notification test also
 * relies on the fixture's preference store, and calls Init on each collection before drawing from
 * it.
 */
#include "liveops/config/DataConfigCollection.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/liveops/LiveOpsFixture.h"

namespace {

using namespace LiveOps;
using namespace LiveOps::Config;
using RwType = IDs::RwType;

// The single coin reward doubles as a mark: chests past the table get new points, so tests
// recognise the row behind one by its coin amount.
RewardChestConfig Chest(int32_t point, int32_t coins) {
    RewardChestConfig chest;
    chest.point = point;
    chest.rwTypes = {RwType::r_Currency};
    chest.rwIds = {IDs::c_Coin};
    chest.rwValues = {coins};
    return chest;
}

// Target and points are the same for each quest, leaving id and type to tell them apart.
PointBasedTaskConfig Quest(int32_t id, IDs::TaskType type) {
    PointBasedTaskConfig quest;
    quest.id = id;
    quest.taskType = type;
    quest.targetNumber = 1;
    quest.point = 10;
    return quest;
}

// The type decides whether a row can be drawn as a daily notification; the remaining fields are
// the same in each row.
NotificationConfig Notification(int32_t id, std::string type) {
    NotificationConfig n;
    n.id = id;
    n.title = "notif_title_daily_1";
    n.type = std::move(type);
    n.time = 19;
    n.delay = 1;
    return n;
}

class DataConfigCollectionTest : public LiveOpsFixture {};

TEST_F(DataConfigCollectionTest, RewardListsExpandTheParallelArrays) {
    RewardsConfig config;
    config.rwTypes = {RwType::r_Currency, RwType::r_Booster};
    // rwIds stays empty here. The number of rewards follows rwTypes, and each missing id reads as
    // 0.
    config.rwValues = {100, 1};
    const std::vector<RewardConfig> rewards = config.GetRewards();
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0].rwType, RwType::r_Currency);
    EXPECT_EQ(rewards[0].rwId, 0);
    EXPECT_FLOAT_EQ(rewards[0].rwValue, 100.0f);
    EXPECT_EQ(rewards[1].rwId, 0);
    EXPECT_FLOAT_EQ(rewards[1].rwValue, 1.0f);

    config.rwIds = {IDs::c_Coin, IDs::b_Freeze};
    EXPECT_EQ(config.GetRewards()[1].rwId, IDs::b_Freeze);

    // A short value array (a malformed row) reads as 0 instead of running off the end.
    config.rwValues = {100};
    EXPECT_FLOAT_EQ(config.GetRewards()[1].rwValue, 0.0f);
}

TEST_F(DataConfigCollectionTest, SpecialRewardsAreAnythingButCoinsLivesAndInfiniteLives) {
    const RewardConfig coins(RwType::r_Currency, IDs::c_Coin, 100);
    const RewardConfig infinite(RwType::r_InfLiveDuration, 0, 3600);
    EXPECT_FALSE(DataConfigExtension::IsSpecialRewards({}));
    EXPECT_FALSE(DataConfigExtension::IsSpecialRewards({coins, infinite}));
    // Each special kind is put next to plain coins, so one such reward is enough to make the whole
    // list special.
    for (RwType special : {RwType::r_Booster, RwType::r_PowerUp, RwType::r_NoAds, RwType::r_Skin}) {
        EXPECT_TRUE(DataConfigExtension::IsSpecialRewards({coins, RewardConfig(special, 1, 1)})) << static_cast<int>(special);
    }
}

TEST_F(DataConfigCollectionTest, NextLevelChestWalksTheTableThenBuildsChestsByTens) {
    DataConfigCollection config;
    config.levelChests = {Chest(5, 10), Chest(10, 20), Chest(20, 30)};
    struct Case {
        int32_t level;
        std::optional<int32_t> current;
        int32_t next;
    };
    // The current chest is the last one whose point is not above the level, and there is none
    // below 5. Past the table, chests continue in tens from its last point: level 27 lies between
    // 20 and 30, and level 35 between 30 and 40. A level equal to a chest's point, such as 20,
    // already counts as having reached it.
    const Case cases[] = {{0, std::nullopt, 5}, {5, 5, 10}, {19, 10, 20}, {20, 20, 30}, {27, 20, 30}, {35, 30, 40}};
    for (const Case& c : cases) {
        const auto [current, next] = config.GetNextLevelChest(c.level);
        ASSERT_EQ(current.has_value(), c.current.has_value()) << c.level;
        if (c.current) {
            EXPECT_EQ(current->point, *c.current) << c.level;
        }
        ASSERT_TRUE(next.has_value()) << c.level;
        EXPECT_EQ(next->point, c.next) << c.level;
    }
}

TEST_F(DataConfigCollectionTest, ChestsPastTheTableAreTheSameEveryTimeTheyAreAsked) {
    DataConfigCollection config;
    for (int32_t i = 1; i <= 6; ++i) config.starChests.push_back(Chest(i * 20, i * 100));
    config.levelChests = config.starChests;

    // Star chests past the table are counted from the value asked for, not from the last row: the
    // table ends at 120, yet 150 gives a current chest at 150 and the next at 150 + 20 = 170.
    const auto [current, next] = config.GetNextStarChest(150);
    ASSERT_TRUE(current && next);
    EXPECT_EQ(current->point, 150);
    EXPECT_EQ(next->point, 170);
    EXPECT_EQ(current->rwValues, next->rwValues);  // both share the chosen row's rewards

    // What a screen showed is what the claim grants: the same state gives the same rewards, whatever the
    // random generator does in between; different chests still spread over the table.
    std::set<int32_t> seen;
    // The range starts at the table's last point, 120, so each next chest asked for is a built
    // one, from 130 up to 400.
    for (int32_t claimed = 120; claimed < 400; claimed += 10) {
        const auto first = config.GetNextLevelChest(claimed);
        // Reseeding between the two calls changes the generator's state, so a choice that depended
        // on it could differ in the second answer.
        Engine::Random::InitState(claimed);
        const auto again = config.GetNextLevelChest(claimed);
        EXPECT_EQ(first.second->rwValues, again.second->rwValues) << claimed;
        seen.insert(first.second->rwValues[0]);
    }
    // Always picking the same row would pass the comparison above. The coin amounts 100 to 600
    // identify the six rows, and more than two of them must turn up.
    EXPECT_GT(seen.size(), 2u);

    DataConfigCollection empty;
    // Without rows there is nothing to build further chests from, so both halves of the pair are
    // empty.
    EXPECT_FALSE(empty.GetNextLevelChest(3).first || empty.GetNextLevelChest(3).second);
}

TEST_F(DataConfigCollectionTest, DailyQuestsDrawOnePerTaskTypeInFirstAppearanceOrder) {
    DataConfigCollection config;
    config.dailyQuests = {Quest(1, IDs::TaskType::Task_Win), Quest(2, IDs::TaskType::Task_Win),
                          Quest(3, IDs::TaskType::Task_Revive), Quest(4, IDs::TaskType::Task_Win)};
    std::set<int32_t> winIds;
    // Fixed seeds make the run repeatable. Three win quests compete for the first place, while the
    // revive quest is alone in its type and so takes the second place under each seed.
    for (int32_t seed = 0; seed < 40; ++seed) {
        Engine::Random::InitState(seed);
        const auto drawn = config.GetRandomDailyQuests();
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_EQ(drawn[0].taskType, IDs::TaskType::Task_Win);
        EXPECT_EQ(drawn[1].id, 3);
        winIds.insert(drawn[0].id);
    }
    // Each of the three win quests came up under some seed, so the choice is not tied to the first
    // row.
    EXPECT_EQ(winIds, (std::set<int32_t>{1, 2, 4}));

    // With one quest per type there is no choice left, so the result repeats the table in its own
    // order without any seeding.
    config.dailyQuests = {Quest(7, IDs::TaskType::Task_Earn_Coin), Quest(8, IDs::TaskType::Task_Win)};
    const auto every = config.GetRandomDailyQuests();
    ASSERT_EQ(every.size(), 2u);
    EXPECT_EQ(every[0].id, 7);
    EXPECT_EQ(every[1].id, 8);
}

TEST_F(DataConfigCollectionTest, DailyNotificationsAreEachUsedOnceBeforeAnyRepeats) {
    DataConfigCollection config;
    config.Init();
    config.notifications = {Notification(1, "daily"), Notification(9, "no_active"), Notification(2, "daily"),
                            Notification(8, "event"), Notification(3, "daily")};
    std::set<int32_t> round;
    // Three draws from three daily rows give three different ids only if none repeats, so no seed
    // is needed.
    for (int i = 0; i < 3; ++i) round.insert(config.GetRandomDailyNotification()->id);
    EXPECT_EQ(round, (std::set<int32_t>{1, 2, 3}));  // other types are never drawn

    const int32_t next = config.GetRandomDailyNotification()->id;  // all used: the list starts again
    // After the restart the list holds just the fourth draw; the three earlier ids are gone.
    EXPECT_EQ(config.m_usedNotifications->Values(), std::vector<int32_t>{next});

    // The used ids live in the preference "UsedNotifications" across runs.
    Zandu::ZPlayerPrefContainer::SaveChanges();
    // This collection has no notification rows and draws nothing, so the id it reports cannot come
    // from its own use.
    DataConfigCollection later;
    later.Init();
    EXPECT_EQ(later.m_usedNotifications->Values(), std::vector<int32_t>{next});

    DataConfigCollection none;
    none.Init();
    none.notifications = {Notification(9, "no_active")};
    // With no daily row to offer, the draw returns nothing, even though the table is not empty.
    EXPECT_FALSE(none.GetRandomDailyNotification());
}

TEST_F(DataConfigCollectionTest, FreeRewardsFollowTheirWeights) {
    DataConfigCollection config;
    // An empty table gives nothing, so callers must test the result before reading it.
    EXPECT_FALSE(config.GetRandomFreeReward());
    FreeRewardConfig never;
    never.rwType = RwType::r_Currency;
    never.rwId = 50;
    never.weight = 0;
    FreeRewardConfig always = never;
    always.rwId = 60;
    always.weight = 5;
    config.freeRws = {never, always};
    // The weights are 0 and 5, so the whole range belongs to the second row and the outcome needs
    // no seed. The ids 50 and 60 serve only to tell the rows apart.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(config.GetRandomFreeReward()->rwId, 60);
}

TEST_F(DataConfigCollectionTest, KeyLookUpsTakeTheFirstMatchOrNothing) {
    DataConfigCollection config;
    ShopItemConfig pack;
    pack.id = 1;
    pack.packId = "coin_pack_1";
    config.shopItems = {pack};
    // Pack ids are compared exactly, so the same id in capitals is not found.
    EXPECT_EQ(config.GetShopItem("coin_pack_1")->id, 1);
    EXPECT_FALSE(config.GetShopItem("COIN_PACK_1"));
    EXPECT_FALSE(config.GetShopItem("missing"));

    RaceRewardConfig race;
    race.round = 2;
    race.rank = 1;
    config.raceRws = {race};
    EXPECT_TRUE(config.GetRaceReward(2, 1));
    // The row has round 2 and rank 1; asking with the numbers swapped finds nothing, which pins
    // the order of the arguments.
    EXPECT_FALSE(config.GetRaceReward(1, 2));

    DailyRewardConfig day;
    day.group = 2;
    day.day = 3;
    config.dailyRws = {day};
    EXPECT_EQ(config.GetDailyRewards(2).size(), 1u);
    EXPECT_TRUE(config.GetDailyRewards(1).empty());

    PointBasedTaskRewardConfig low, high;
    low.pointRequired = 25;
    high.pointRequired = 50;
    config.dailyQuestRewards = {low, high};
    // A reward counts as reached when the points equal its requirement, and earlier ones stay
    // included: 24 gives none, 25 gives the first, and 80 gives both.
    EXPECT_EQ(config.GetDailyQuestReward(24).size(), 0u);
    EXPECT_EQ(config.GetDailyQuestReward(25).size(), 1u);
    EXPECT_EQ(config.GetDailyQuestReward(80).size(), 2u);

    config.levelChests = {Chest(5, 10), Chest(10, 20)};
    EXPECT_EQ(config.GetLevelChest(10)->rwValues[0], 20);
    // This lookup needs the exact point. The value 7 lies between the chests at 5 and 10 and finds
    // neither, where GetNextLevelChest would return both.
    EXPECT_FALSE(config.GetLevelChest(7));
}

TEST_F(DataConfigCollectionTest, AMalformedRowIsReportedWithItsTableAndLeftOut) {
    DataConfigCollection config;
    std::string error;
    ASSERT_TRUE(config.LoadSettings(R"({
        "levelChests": [{"point": 5, "rwTypes": [1], "rwIds": [1], "rwValues": [10]},
                        {"point": "ten", "rwTypes": [1], "rwIds": [1], "rwValues": [20]},
                        {"point": 20, "rwTypes": [1], "rwIds": [1], "rwValues": [30], "unknown": true}],
        "skins": {"id": 0},
        "freeCoinEnabled": true,
        "levelShowBanner": "soon"
    })", error));
    // Row 1 has text where a number belongs and is dropped, so the chest at 20 moves up to index
    // 1. Its extra key "unknown" does not cost it its place.
    ASSERT_EQ(config.levelChests.size(), 2u);
    EXPECT_EQ(config.levelChests[1].point, 20);
    // The message counts rows as they stand in the source, before any are left out.
    EXPECT_TRUE(Logged("table 'levelChests' row 1"));
    EXPECT_TRUE(Logged("'skins' is not a JSON array"));
    EXPECT_TRUE(config.freeCoinEnabled);
    // A single value of the wrong type is reported and keeps its default, and the load as a whole
    // still succeeds.
    EXPECT_EQ(config.levelShowBanner, 0);
    EXPECT_TRUE(Logged("levelShowBanner"));

    // A root that is an array rather than an object fails the whole load.
    EXPECT_FALSE(config.LoadSettings("[1, 2]", error));
}

TEST_F(DataConfigCollectionTest, ValidationNamesEachBrokenRule) {
    DataConfigCollection config;
    // The second skin has id 2 at position 1, which breaks the rule that a skin's id is its
    // position.
    config.skins = {{0, "a", 0}, {2, "b", 10}};
    // Two equal points are enough to break the order, since points must rise strictly.
    config.levelChests = {Chest(10, 10), Chest(10, 20)};
    RewardChestConfig shortRow = Chest(40, 5);
    // The row now has two types but still one value.
    shortRow.rwTypes.push_back(RwType::r_Skin);
    config.starChests = {shortRow};
    ShopItemConfig a, b;
    a.id = 1;
    a.packId = "same";
    a.price = 1.0f;
    a.rwTypes = {RwType::r_NoAds};
    a.rwValues = {1};
    // Copied before only the id is changed, so both packs keep the packId "same".
    b = a;
    b.id = 2;
    config.shopItems = {a, b};
    // Neither row is of type "daily", and "weekly" is not a known type, so this table breaks two
    // rules at once.
    config.notifications = {Notification(1, "event"), Notification(2, "weekly")};
    BoosterItemConfig booster;
    // The magnet's id is 2, but it stands in the first row, where id 1 is required.
    booster.id = IDs::Booster::b_Magnet;
    booster.price = 10;
    config.boosterItems = {booster};

    const std::vector<std::string> problems = config.Validate();
    // Searches for part of a message, so the checks do not depend on the order of the problems or
    // on others reported beside them. The freeRws and dailyRws tables are never filled, which is
    // what the checks on them rely on.
    auto has = [&problems](const std::string& part) {
        for (const std::string& p : problems) {
            if (p.find(part) != std::string::npos) return true;
        }
        return false;
    };
    EXPECT_TRUE(has("skins row 1: id must equal the position"));
    EXPECT_TRUE(has("levelChests row 1: points must rise"));
    EXPECT_TRUE(has("starChests row 0: fewer rwValues than rwTypes"));
    EXPECT_TRUE(has("shopItems row 1: packId 'same' repeats"));
    EXPECT_TRUE(has("notifications: has no \"daily\" row"));
    EXPECT_TRUE(has("notifications row 1: unknown type 'weekly'"));
    EXPECT_TRUE(has("freeRws: must not be empty"));
    EXPECT_TRUE(has("boosterItems row 0: id must be the position + 1"));
    EXPECT_TRUE(has("dailyRws: has no row of group 1"));
}

} // namespace
