/*
 * Checks how A/B settings travel from a remote file to the code that reads them. FetchRemote
 * writes JSON to the service's file and steps the loop until the values are active; a manager then
 * copies them into its test fields, either on the fetched callback or when it is created later.
 * Readers combine the chosen scenario with the group in the player record, through the manager or
 * through static functions that also work without one. Preferences, settings assets and the remote
 * service are shared state, so each run starts by clearing them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ScriptableObject.h"
#include "liveops/config/RemoteConfigCollection.h"
#include "tests/support/LogCollector.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/progress/ABTestManager.h"
#include "liveops/config/DataConfigCollection.h"
#include "sdk/remoteconfig/RemoteConfig.h"
#include "services/cloud/ZFirebaseRemote.h"
#include "tests/support/TempPath.h"

namespace Quenza::Gulmora::Testing {
namespace {

namespace fs = std::filesystem;
using Zandu::Service::ZFirebaseRemote;

/// A new run: a scratch preference store, the remote service's "server" file in the data folder, fresh settings
/// assets, a player record in group 0, and the errors logged.
class ABTestManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        m_prefs = ::Gulmora::Test::UniqueTempPath("abtest.db");
        fs::remove(m_prefs);
        // A fatal failure here makes the framework skip the test body, so no test runs without its
        // preference store.
        ASSERT_TRUE(Engine::PlayerPrefs::Open(m_prefs.string()));
        Engine::SettingsAssets::Clear();
        // Both files lie in the common data folder, not at the unique scratch path, so they
        // outlast a test and have to be removed by name.
        fs::remove(Data("remote_config_active.json"));
        fs::remove(Data("server.json"));
        auto service = std::make_unique<Sdk::RemoteConfig::RemoteConfigSettings>();
        service->valuesFile = "server.json";
        // The asset goes in after the Clear above and before the Reset below, so that the service
        // starts over with this file name already registered.
        Engine::SettingsAssets::Put("RemoteConfigService", std::move(service));
        ZFirebaseRemote::Reset();
        model.data = std::make_shared<LiveOps::Data::PlayerData>();
        m_log.Start(Engine::LogLevel::Error);
    }
    void TearDown() override {
        m_log.Stop();
        Engine::PlayerLoop::Reset();
        ZFirebaseRemote::Reset();
        Engine::SettingsAssets::Clear();
        // The store is closed before its file is removed, because some platforms refuse to delete
        // an open file.
        Engine::PlayerPrefs::Close();
        fs::remove(m_prefs);
    }
    static fs::path Data(const std::string& name) { return fs::path(Engine::Application::persistentDataPath()) / name; }

    ABTestManager* NewManager() {
        ABTestManager* manager = Engine::GameObject::Create("ABTestManager")->AddComponent<ABTestManager>();
        // The manager gets a pointer to the fixture's own model, and only after AddComponent has
        // returned. Whatever the manager does on creation therefore happens without this model.
        manager->playerModel = &model;
        return manager;
    }
    /// The server holds `values`; the wrapper fetches and activates them, which raises the fetched callback.
    static void FetchRemote(const std::string& values) {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the fetch reads it.
        std::ofstream(Data("server.json"), std::ios::binary) << values;
        // Empty defaults are set before the fetch, so a key absent from the file gets no value
        // from here either.
        ZFirebaseRemote::SetDefaultData(Engine::OrderedJson::object());
        ZFirebaseRemote::FetchDataAsync({});
        for (int i = 0; i < 5; ++i) Engine::PlayerLoop::Step(1.0f / 60.0f);
        // A fatal assertion in a helper only leaves the helper. The calling test goes on, and its
        // own expectations are likely to fail after this one.
        ASSERT_TRUE(ZFirebaseRemote::Fetched);
    }

    LiveOps::Data::PlayerModel model;
    std::vector<std::string> errors;

private:
    fs::path m_prefs;
    ::Gulmora::Test::LogCollector m_log{errors};
};

TEST_F(ABTestManagerTest, InterstitialsWaitForTheStartLevelAndLeaveTheWinOnlyWhenThePositionSwitchIsSet) {
    UserAttributionConfig config;
    struct Case {
        int level, interPosition;
        bool win, lose, quit, back;
    };
    // The default start level is 30, so level 29 shows nothing. From 30 on, inter_position 0
    // leaves just the win, while 1 and 3 alike allow all four places.
    const Case cases[] = {
        {29, 1, false, false, false, false},
        {30, 0, true, false, false, false},
        {30, 1, true, true, true, true},
        {45, 3, true, true, true, true},
    };
    for (const Case& c : cases) {
        config.Blended.inter_position = c.interPosition;
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", inter_position " << c.interPosition);
        EXPECT_EQ(config.CanShowInterstitial(IntertitialPosition::Win, c.level, 0), c.win);
        EXPECT_EQ(config.CanShowInterstitial(IntertitialPosition::Lose, c.level, 0), c.lose);
        EXPECT_EQ(config.CanShowInterstitial(IntertitialPosition::Quit, c.level, 0), c.quit);
        EXPECT_EQ(config.CanShowInterstitial(IntertitialPosition::Return, c.level, 0), c.back);
    }
}

TEST_F(ABTestManagerTest, TheGroupPicksTheScenarioAndItsMultipliersHaveFloors) {
    ABTestManager* manager = NewManager();
    // A reference to the manager's own value: the edits below are what its readers see, without a
    // fetch.
    UserAttributionConfig& config = manager->UserAttribution.Value;
    config.Blended.multiple_end_game_coin = 1;
    config.Blended.rewarded_ad_booster_value = 0;
    config.Ads.multiple_end_game_coin = 3;
    config.Ads.rewarded_ad_booster_value = 2;
    config.IAP.multiple_end_game_coin = 0;
    config.IAP.rewarded_ad_booster_value = -1;
    // Only this scenario starts at level 5; the others keep 30. Level 10 therefore tells group 2
    // apart from the rest.
    config.IAP.inter_start_level = 5;
    struct Case {
        int group, coin, boosters;
        bool interstitialAt10;
    };
    // Group 0 reads Blended, 1 Ads and 2 IAP; the unknown group 7 gets the same answers as group
    // 0. A coin multiplier of 0 is raised to 1, and a booster value of 0 or -1 becomes 3, while
    // the 2 of Ads stays.
    const Case cases[] = {{0, 1, 3, false}, {1, 3, 2, false}, {2, 1, 3, true}, {7, 1, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        // The readers look the group up at the time of the call, so changing the record is enough
        // to switch scenarios.
        model.data->curUserAttributionGroupIdx = c.group;
        EXPECT_EQ(manager->MultipleEndGameCoin(), c.coin);
        EXPECT_EQ(ABTestManager::CurrentMultipleEndGameCoin(), c.coin);
        EXPECT_EQ(manager->RewardedADBoosterValue(), c.boosters);
        EXPECT_EQ(ABTestManager::CurrentCanShowInterstitial(IntertitialPosition::Win, 10), c.interstitialAt10);
    }
}

TEST_F(ABTestManagerTest, TheRemoteSwitchStopsEveryInterstitial) {
    LiveOps::Config::RemoteConfigCollection* remote = LiveOps::Config::RemoteConfigCollection::Instance();
    // The collection is a shared instance, so its value is kept here and put back at the end. The
    // checks in between are non-fatal, so the last line is always reached.
    const int32_t enabled = remote->fullads_enable;
    for (const int32_t value : {0, 1}) {
        remote->fullads_enable = value;
        // Level 30 is where the defaults begin to allow the win, which leaves the switch alone to
        // decide the answer.
        EXPECT_EQ(ABTestManager::CurrentCanShowInterstitial(IntertitialPosition::Win, 30), value != 0) << "no manager";
    }
    ABTestManager* manager = NewManager();
    for (const int32_t value : {0, 1}) {
        remote->fullads_enable = value;
        EXPECT_EQ(manager->CanShowInterstitial(IntertitialPosition::Win, 30), value != 0) << "manager";
    }
    remote->fullads_enable = enabled;
}

TEST_F(ABTestManagerTest, WithoutAManagerOrAPlayerRecordEveryReaderGetsTheDefaults) {
    // A manager left over from another test would answer the static readers below and hide the
    // built-in defaults.
    ASSERT_FALSE(ABTestManager::Instance);
    const UserAttributionConfigScenario& scenario = ABTestManager::CurrentScenario();
    EXPECT_EQ(scenario.inter_start_level, 30);
    EXPECT_EQ(scenario.revive_price, 900);
    EXPECT_EQ(scenario.revive_bonus_time, 60);
    EXPECT_FALSE(ABTestManager::CurrentCanShowInterstitial(IntertitialPosition::Win, 29));
    EXPECT_TRUE(ABTestManager::CurrentCanShowInterstitial(IntertitialPosition::Win, 30));
    EXPECT_EQ(ABTestManager::CurrentMultipleEndGameCoin(), 1);
    EXPECT_EQ(ABTestManager::CurrentRewardedADBoosterValue(), 3);
    EXPECT_EQ(ABTestManager::CurrentBanner(), 1);

    ABTestManager* manager = NewManager();
    manager->playerModel = nullptr; // the save collection's model, whose record is not loaded
    EXPECT_EQ(manager->CurrentGroup(), 0);
    EXPECT_EQ(manager->GetScenario().inter_cooldown, 90);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ABTestManagerTest, AFetchGivesEnabledTestsTheirRemoteValueAndKeepsTheDefaultOtherwise) {
    ABTestManager* manager = NewManager();
    EXPECT_EQ(ABTestManager::Instance.Get(), manager);
    manager->Banner.firebaseKey = "banner_ab";
    manager->Spike.firebaseKey = "spike_ab";
    // The server does hold a 9 for this key, so the 4 checked later shows that the fetched value
    // was passed over.
    manager->Spike.enable = false;
    manager->Spike.DefaultValue = 4;
    manager->CameraAngleFeature.firebaseKey = "camera_ab";
    manager->CameraAngleFeature.DefaultValue = 7;
    manager->NewStageTimeLimitFeature.firebaseKey = "not_on_the_server";
    manager->NewStageTimeLimitFeature.DefaultValue = 5;
    manager->UserAttribution.firebaseKey = "user_attribution";
    // Group 1 selects Ads, the one scenario the server's JSON names.
    model.data->curUserAttributionGroupIdx = 1;

    auto* design = LiveOps::Config::DataConfigCollection::Instance();
    // Starts as false, so the true expected below has to come from the fetch. The JSON does not
    // name it; it comes from the scenario's defaults.
    design->x2RewardLiveOps = false;
    FetchRemote(R"({"banner_ab": 0, "spike_ab": 9, "camera_ab": "wide",
                    "user_attribution": {"Ads": {"inter_start_level": 12, "shop_rwad_enable": 0,
                                                 "free_coin_bonus_enable": 1, "level_show_banner": 8}}})");
    // Zero is a real remote value and must not be taken for a missing one.
    EXPECT_EQ(manager->Banner.Value, 0);
    EXPECT_TRUE(manager->Banner.fetched);
    EXPECT_EQ(ABTestManager::CurrentBanner(), 0);
    EXPECT_EQ(manager->Spike.Value, 4) << "a disabled test keeps its default";
    EXPECT_EQ(manager->CameraAngleFeature.Value, 7) << "a value that does not convert leaves the default";
    EXPECT_FALSE(manager->CameraAngleFeature.fetched);
    EXPECT_EQ(manager->CameraAngleFeature.GetGuranteedValue(), 7);
    EXPECT_EQ(manager->NewStageTimeLimitFeature.Value, 5) << "no value on the server";
    EXPECT_FALSE(errors.empty());

    // The remote scenario replaces what it names; the rest keeps the defaults.
    EXPECT_EQ(manager->GetScenario().inter_start_level, 12);
    EXPECT_EQ(manager->GetScenario().revive_price, 900);
    EXPECT_EQ(manager->UserAttribution.Value.Blended.inter_start_level, 30);
    EXPECT_TRUE(design->x2RewardLiveOps);
    EXPECT_FALSE(design->shopItemFreeItemEnabled);
    EXPECT_TRUE(design->freeCoinEnabled);
    EXPECT_EQ(design->levelShowBanner, 8);

    // A later change of group reaches the readers at once, the four switches only at the next fetch.
    model.data->curUserAttributionGroupIdx = 0;
    EXPECT_EQ(manager->GetScenario().inter_start_level, 30);
    EXPECT_EQ(design->levelShowBanner, 8);
}

TEST_F(ABTestManagerTest, AManagerMadeAfterTheFetchTakesTheRemoteValuesAndASecondOneDestroysItself) {
    // The fetch is over before a manager exists, so the callback has already gone by and the
    // manager must read the active values by itself. No key is set here: "banner_ab" is the one
    // the Banner field has from the start.
    FetchRemote(R"({"banner_ab": 3})");
    ABTestManager* manager = NewManager();
    EXPECT_EQ(manager->Banner.Value, 3);
    Engine::Ref<Engine::GameObject> second = Engine::GameObject::Create("Second");
    second->AddComponent<ABTestManager>();
    // The second manager's object goes during this frame, and the handle then reads false. The
    // first one stays the instance.
    Engine::PlayerLoop::Step(1.0f / 60.0f);
    EXPECT_FALSE(second);
    EXPECT_EQ(ABTestManager::Instance.Get(), manager);
}

} // namespace
} // namespace Quenza::Gulmora::Testing
