/*
 * Gives the save-model tests a small world of their own: a preference store in a temporary folder,
 * a clock set by hand, a fixed random seed and short design tables. SetUp puts these in place and
 * builds the collection over them last; TearDown drops the collection first and the folder at the
 * end. The clock helpers write g_utcMs, which FakeClock hands to DateTime, and the local ones read
 * the current time zone, so a test sets the zone before using them. Clock, zone, store and
 * settings assets are shared by the whole process, so these tests cannot run side by side on
 * several threads.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ScriptableObject.h"
#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/data/JObjectDB.h"
#include "framework/runtime/DateTime.h"
#include "framework/runtime/EventDispatcher.h"
#include "framework/runtime/WebRequestHelper.h"
#include "framework/runtime/ZPlayerPref.h"
#include "liveops/config/DataConfigCollection.h"
#include "liveops/models/ModelSupport.h"
#include "liveops/models/SaveDataCollection.h"
#include "tests/support/TempPath.h"

namespace LiveOps::Data::Testing {

/// The device clock the tests set by hand (UTC milliseconds).
inline std::int64_t g_utcMs = 0;
// A plain function, since its address is what DateTime is given. It reads the variable at each
// call, so a change of the clock shows at once.
inline std::int64_t FakeClock() { return g_utcMs; }

/// Sets the time zone of the process (a TZ value such as "UTC", "Asia/Tokyo", "Europe/Berlin").
inline void SetTimeZone(const char* tz) {
    // The 1 replaces a value that is already set. tzset then makes the C library read it; without
    // that call its local times could still follow the old zone.
    setenv("TZ", tz, 1);
    tzset();
}

/// Sets the device clock to the UTC time given.
inline void SetUtc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    g_utcMs = Zandu::DateTime(year, month, day, hour, minute, second, 0, Zandu::DateTimeKind::Utc).WallMilliseconds();
}

/// Sets the device clock so that local now reads the wall clock given (in the current time zone).
inline void SetLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    // The wall clock is turned into UTC by the zone in force at this moment: 20:00 in Berlin in
    // January stores 19:00 UTC. Changing the zone later keeps the instant and changes the local
    // reading.
    g_utcMs = Zandu::DateTime(year, month, day, hour, minute, second, 0, Zandu::DateTimeKind::Local)
                  .ToUniversalTime()
                  .WallMilliseconds();
}

/// Moves the device clock on by real seconds.
inline void Advance(double seconds) { g_utcMs += static_cast<std::int64_t>(seconds * 1000.0); }

/// The local timestamp of a wall-clock reading.
inline int32_t LocalTs(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return ModelSupport::ToLocalTimestamp(Zandu::DateTime(year, month, day, hour, minute, second));
}

/// Counts the raises of one event type and keeps the last record.
template <class T>
class EventLog {
public:
    // The handler holds the address of this log, so the log must stay where it was built for as
    // long as it is subscribed.
    EventLog()
        : m_sub(Zandu::EventDispatcher::Subscribe<T>([this](const T& e) {
              ++count;
              // Last() returns the end of this list, so it may be called only after at least one
              // raise.
              events.push_back(e);
          })) {}
    /// Raises seen.
    int count = 0;
    /// Every record seen, in order.
    std::vector<T> events;
    /// The last record.
    const T& Last() const { return events.back(); }

private:
    // Declared last, so that count and events exist before the handler is subscribed, and the
    // handle is destroyed before they are.
    Zandu::EventSubscription m_sub;
};

/// Rewards as parallel arrays for table rows.
inline void SetRewards(Config::RewardsConfig& row, std::vector<IDs::RwType> types, std::vector<int32_t> ids,
                       std::vector<int32_t> values) {
    // Entry i of the three lists makes up one reward, so they are passed with equal lengths.
    row.rwTypes = std::move(types);
    row.rwIds = std::move(ids);
    row.rwValues = std::move(values);
}

/// A real preference store in a temporary folder, a hand-set clock in UTC, small design tables and a fresh
/// save-model collection.
class ModelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of its own keeps one test's saved data out of the next.
        m_Folder = ::Gulmora::Test::UniqueTempPath("models");
        std::filesystem::create_directories(m_Folder);
        Engine::Application::SetPersistentDataPath(m_Folder.string());
        ASSERT_TRUE(Engine::PlayerPrefs::Open((m_Folder / "prefs.db").string()));
        Zandu::Data::JObject::JObjectDB::ClearRegistry();
        Zandu::WebRequestHelper::Reset();
        SetTimeZone("UTC");
        SetUtc(2026, 3, 11, 12); // a Wednesday
        Zandu::DateTime::SetDeviceClockForTests(&FakeClock);
        // The same seed before each test makes the random choices repeat.
        Engine::Random::InitState(7);
        ModelSupport::SetAssetCounts([] { return 4; }, [] { return 6; }, [] { return 5; });
        Engine::SettingsAssets::Clear();
        auto config = std::make_unique<Config::DataConfigCollection>();
        // The raw pointer is kept because ownership moves to SettingsAssets below. It lets a test
        // change the tables and is valid until they are cleared in TearDown.
        m_Config = config.get();
        // The tables are filled and published before the collection is built, so that they are
        // there for models that read them while loading.
        FillTables(*m_Config);
        Engine::SettingsAssets::Put("DataConfigCollection", std::move(config));
        NewCollection();
    }

    void TearDown() override {
        // The collection goes first, while the tables, registry and store it was built over are
        // still there.
        m_Collection.reset();
        Engine::SettingsAssets::Clear();
        Zandu::Data::JObject::JObjectDB::ClearRegistry();
        Zandu::DateTime::SetDeviceClockForTests(nullptr);
        ModelSupport::SetAssetCounts({}, {}, {});
        // The zone outlives the test, so a change made by one test is taken back here.
        SetTimeZone("UTC");
        // The store is closed before the folder that holds its file is removed.
        Engine::PlayerPrefs::Close();
        std::filesystem::remove_all(m_Folder);
    }

    /// A new collection, loaded from the store, without the post-load step.
    void NewCollection() {
        // The old collection is destroyed before the registry is cleared and a new one is built,
        // so that two never exist together. References taken through Collection() or Player()
        // before this call are dead after it.
        m_Collection.reset();
        Zandu::Data::JObject::JObjectDB::ClearRegistry();
        m_Collection = std::make_unique<SaveDataCollection>();
        m_Collection->Load();
    }

    /// Saves, then starts a new run over the same store file.
    void SaveAndRestart() {
        ASSERT_TRUE(m_Collection->Save());
        m_Collection.reset();
        // Closing and reopening the same file means the new collection gets what was really
        // written, not something still held in memory.
        Engine::PlayerPrefs::Close();
        ASSERT_TRUE(Engine::PlayerPrefs::Open((m_Folder / "prefs.db").string()));
        NewCollection();
    }

    /// The design tables the tests rely on.
    static void FillTables(Config::DataConfigCollection& c) {
        using Config::RewardChestConfig;
        using T = IDs::RwType;
        c.skins = {{0, "Classic", 0}, {1, "Lava", 500}, {2, "Ice", 800}};
        for (int group = 1; group <= 2; ++group)
            for (int day = 1; day <= 7; ++day) {
                Config::DailyRewardConfig row;
                // Group 2, day 3 gets id 23 and pays 203 coins, so the amount alone tells which
                // row was used.
                row.id = group * 10 + day;
                row.day = day;
                row.group = group;
                SetRewards(row, {T::r_Currency}, {IDs::c_Coin}, {group * 100 + day});
                c.dailyRws.push_back(row);
            }
        // For 5 points the level chest pays 50 coins, and the star chest asks for 10 points and
        // gives one magnet.
        for (int point : {5, 10, 20}) {
            RewardChestConfig row;
            row.point = point;
            SetRewards(row, {T::r_Currency}, {IDs::c_Coin}, {point * 10});
            c.levelChests.push_back(row);
            RewardChestConfig star;
            star.point = point * 2;
            SetRewards(star, {T::r_Booster}, {IDs::b_Magnet}, {1});
            c.starChests.push_back(star);
        }
        Config::ShopItemConfig pack;
        pack.id = 7;
        pack.packId = "pack_7";
        pack.price = 4.99f;
        SetRewards(pack, {T::r_Currency, T::r_Booster}, {IDs::c_Coin, IDs::b_Size}, {1000, 2});
        c.shopItems.push_back(pack);
        Config::ShopItemConfig skinPack;
        skinPack.id = 8;
        skinPack.limited = true;
        skinPack.packId = "pack_8";
        skinPack.price = 9.99f;
        // The two rewards are skins 1 and 2 from the list at the top.
        SetRewards(skinPack, {T::r_Skin, T::r_Skin}, {1, 2}, {1, 1});
        c.shopItems.push_back(skinPack);
        c.onlineRws = {{T::r_Currency, IDs::c_Coin, 50}, {T::r_Currency, IDs::c_Coin, 100},
                       {T::r_Booster, IDs::b_Freeze, 1}};
        c.boosterItems.resize(4);
        const char* boosterNames[] = {"Grow", "Magnet", "Freeze", "Compass"};
        for (int i = 0; i < 4; ++i) {
            // Booster ids start at 1 and the list at 0, so entry 0 has id 1.
            c.boosterItems[i].id = static_cast<IDs::Booster>(i + 1);
            c.boosterItems[i].name = boosterNames[i];
            c.boosterItems[i].price = 100;
        }
        c.powerUpItems.resize(2);
        c.powerUpItems[0].id = IDs::p_Exp;
        c.powerUpItems[0].name = "Double XP";
        c.powerUpItems[1].id = IDs::p_Time;
        c.powerUpItems[1].name = "Extra Time";
        c.powerUpItems[0].price = c.powerUpItems[1].price = 100;
        Config::FreeRewardConfig free;
        free.rwType = T::r_Currency;
        free.rwId = IDs::c_Coin;
        free.rwValue = 10;
        // This is the sole free reward, so a weighted draw has just one outcome.
        free.weight = 1;
        c.freeRws.push_back(free);
        Config::NotificationConfig daily;
        daily.id = 1;
        daily.type = "daily";
        daily.title = "notif_title_daily_1";
        c.notifications.push_back(daily);
        // Fills the fields the tests need and leaves the others at their defaults.
        const auto task = [](int id, IDs::TaskType type, int target, int number, int point, const char* desc) {
            Config::PointBasedTaskConfig row;
            row.id = id;
            row.taskType = type;
            row.targetId = target;
            row.targetNumber = number;
            row.point = point;
            row.desc = desc;
            return row;
        };
        c.dailyQuests = {task(1, IDs::TaskType::Task_Win, 0, 3, 10, "Win {1} stages"),
                         task(2, IDs::TaskType::Task_Collect_Item, 0, 100, 10, "Eat {1} items"),
                         task(3, IDs::TaskType::Task_Use_Booster, 2, 3, 20, "Use {0} {1} times"),
                         task(4, IDs::TaskType::Task_Play_Hours, 0, 7200, 20, "Play for {1} hours")};
        // The four quests are worth 10 + 10 + 20 + 20 = 60 points, so the last reward is reached
        // only when all of them are done.
        for (int points : {10, 30, 60}) {
            Config::PointBasedTaskRewardConfig row;
            row.pointRequired = points;
            SetRewards(row, {T::r_Currency}, {IDs::c_Coin}, {points});
            c.dailyQuestRewards.push_back(row);
        }
        const auto milestone = [](int number, int position, int required, int coins) {
            Config::CollectionMilestoneConfig row;
            row.rwType = T::r_Currency;
            row.rwId = IDs::c_Coin;
            row.rwValue = static_cast<float>(coins);
            row.milestone = number;
            row.itemIndex = position;
            row.requiredNumber = required;
            return row;
        };
        // The first two milestones share item position 0 and the third moves to position 1, so the
        // set covers both staying on an item and changing it.
        c.collectionMilestones = {milestone(1, 0, 10, 100), milestone(2, 0, 15, 200), milestone(3, 1, 5, 300)};
        for (int round = 1; round <= 3; ++round)
            for (int rank = 1; rank <= 3; ++rank) {
                Config::RaceRewardConfig row;
                row.round = round;
                row.rank = rank;
                // Round 2 pays 230, 220 and 210 coins for ranks 1 to 3. No two rows are alike, so
                // a wrong row shows in the amount.
                SetRewards(row, {T::r_Currency}, {IDs::c_Coin}, {round * 100 + (4 - rank) * 10});
                c.raceRws.push_back(row);
            }
        for (int rank = 1; rank <= 3; ++rank) {
            Config::CompetitiveRewardConfig row;
            row.rank = rank;
            // Whole-number division gives 1000, 500 and 333 coins. The same row goes into both
            // tables, so a test that has to tell them apart changes one.
            SetRewards(row, {T::r_Currency}, {IDs::c_Coin}, {1000 / rank});
            c.weeklyContestRws.push_back(row);
            c.dailyTournamentRws.push_back(row);
        }
    }

    SaveDataCollection& Collection() { return *m_Collection; }
    PlayerData& Player() { return *m_Collection->player.data; }
    /// Sets the player's level (stage + 1) without raising anything.
    void SetLevel(int32_t level) { Player().stage = level - 1; }

    std::filesystem::path m_Folder;
    // Not owned: it points into the tables held by SettingsAssets.
    Config::DataConfigCollection* m_Config = nullptr;
    std::unique_ptr<SaveDataCollection> m_Collection;
};

} // namespace LiveOps::Data::Testing
