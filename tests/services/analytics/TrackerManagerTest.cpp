/*
 * Drives the tracking code through direct calls and through purchase, currency and booster events,
 * then compares what reached two recording sinks. The fixture opens a scratch preference store,
 * loads a save and starts both components on one object before a test body runs. Analytics events
 * are compared as ordered name and text pairs, so a moved or extra parameter fails a test. Player
 * data is shared through the save singleton, so tests set it before the call that reads it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/assets/ScriptableObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/format/NumberFormat.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/data/JObjectDBManager.h"
#include "framework/runtime/EventDispatcher.h"
#include "framework/runtime/ZPlayerPref.h"
#include "liveops/models/SaveDataCollection.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/attribution/Attribution.h"
#include "services/analytics/TrackerManager.h"
#include "services/analytics/TrackingEvent.h"
#include "services/purchases/IAPManager.h"
#include "tests/support/TempPath.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;
using Sdk::Analytics::RecordedCall;

// Flattens the parameters in recorded order. std::get throws when a value isn't text, so a number
// sent in place of a string fails the test and isn't converted.
Pairs Params(const RecordedCall& call) {
    Pairs pairs;
    for (const auto& p : call.parameters) pairs.emplace_back(p.name, std::get<std::string>(p.value));
    return pairs;
}

/// A run with a loaded save, a live tracking manager and milestone sender, and both services recorded.
class TrackerManagerTest : public ::testing::Test {
protected:
    // The preference store is opened before the components start, since TrackingEvent keeps its
    // counters and sent flags there. The sinks are members and exist before this runs, so calls
    // made during start would be recorded too.
    void SetUp() override {
        m_prefs = Gulmora::Test::UniqueTempPath("tracking.db");
        ASSERT_TRUE(Engine::PlayerPrefs::Open(m_prefs.string()));
        Engine::PlayerLoop::Reset();
        Engine::SettingsAssets::Clear();
        Zandu::ZPlayerPrefContainer::Clear();
        LiveOps::Data::SaveDataCollection::Instance()->Load();
        m_go = Engine::GameObject::Create("Tracking");
        m_go->AddComponent<TrackerManager>();
        m_go->AddComponent<TrackingEvent>();
        Engine::PlayerLoop::Step(1.0f / 60.0f); // Start
        // Subscribed after the start-up frame, so saves asked for during start don't add to a
        // test's total.
        m_saves = Zandu::EventDispatcher::Subscribe<Zandu::Data::JObject::SaveGameEvent>(
            [this](const Zandu::Data::JObject::SaveGameEvent&) { ++saveRequests; });
    }
    // The subscription goes first because its handler writes to this fixture. The store is closed
    // before its file is removed, as some platforms refuse to delete an open file.
    void TearDown() override {
        m_saves.Reset();
        Engine::PlayerLoop::Reset();
        Engine::SettingsAssets::Clear();
        Zandu::ZPlayerPrefContainer::Clear();
        Engine::PlayerPrefs::Close();
        std::filesystem::remove(m_prefs);
    }
    static LiveOps::Data::PlayerData& Player() { return *LiveOps::Data::SaveDataCollection::Instance()->player.data; }
    /// The recorded events (user properties left out), as name and parameters.
    std::vector<std::pair<std::string, Pairs>> Events() const {
        std::vector<std::pair<std::string, Pairs>> events;
        for (const RecordedCall& call : analytics.Events()) events.emplace_back(call.name, Params(call));
        return events;
    }
    std::vector<std::string> Tokens() const {
        std::vector<std::string> tokens;
        for (const auto& event : attribution.Events()) tokens.push_back(event.token());
        return tokens;
    }
    // Builds a level end with two different stage times, 90 and 120, so the reported duration
    // shows which one was picked.
    static TrackedLevelEnd End(bool win, int stageIndex, int secondsLeft) {
        TrackedLevelEnd end;
        end.isWin = win;
        end.stageIndex = stageIndex;
        end.secondsLeft = secondsLeft;
        end.eatenItemsCount = 30;
        end.allEdibleCount = 40;
        end.durationIAA = 90;
        end.durationIAP = 120;
        return end;
    }

    Sdk::Analytics::RecordingSink analytics;
    Sdk::Attribution::RecordingSink attribution;
    int saveRequests = 0;

private:
    std::filesystem::path m_prefs;
    Engine::GameObject* m_go = nullptr;
    Zandu::EventSubscription m_saves;
};

// Stage index 0 is reported as level 1. The end event's duration is the stage time less the time
// left, here 120 - 12 = 108, and its target is 30 / 40 = 0.75. A win has no lose_reason entry at
// all, not an empty one.
TEST_F(TrackerManagerTest, AWonFirstStageReportsLevelOneAtStartAndEndWithoutALoseReason) {
    TrackerManager::instance->TrackLoadLevel(0);
    TrackerManager::instance->TrackEndLevel(End(true, 0, 12));
    const auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], (std::pair<std::string, Pairs>{
                             "level_track", {{"is_view_ads", "_0"}, {"action_name", "_start"}, {"action_type", "_start"}, {"level", "1"}}}));
    EXPECT_EQ(events[1], (std::pair<std::string, Pairs>{"level_track",
                                                        {{"is_view_ads", "_0"}, {"action_name", "_end"}, {"action_type", "_end"},
                                                         {"level", "1"}, {"duration", "108"}, {"result", "_win"},
                                                         {"is_use_booster", "_0"}, {"duration_remain", "12"}, {"target", "0.75"}}}));
    // Each level event is followed by the eight user properties, in order.
    std::vector<std::string> properties;
    for (const RecordedCall& call : analytics.Calls())
        if (call.kind == RecordedCall::Kind::UserProperty) properties.push_back(call.name);
    const std::vector<std::string> eight = {"unlock_level", "hard_currency_current", "soft_currency_current", "status_internet",
                                            "device_ram", "device_chip", "device_capacity", "device_dpi"};
    ASSERT_EQ(properties.size(), 16u);
    EXPECT_EQ(std::vector<std::string>(properties.begin(), properties.begin() + 8), eight);
    // Call 0 is the start event and calls 1 to 8 are its properties, so call 7 is the seventh
    // property, device_capacity.
    EXPECT_EQ(analytics.Calls()[1 + 6].value, "No Info");
}

// Stage index 4 gives level 5, and with no time left the full 120 is the duration. lose_reason
// belongs between action_name and action_type, which is why the expected pair is inserted there.
TEST_F(TrackerManagerTest, ALostStageReportsItsReasonAndTheLevelItStartedWith) {
    const std::vector<std::tuple<TrackedLevelEnd::LoseReason, Pairs>> cases = {
        {TrackedLevelEnd::LoseReason::TimeOut, {{"lose_reason", "_timeout"}}},
        {TrackedLevelEnd::LoseReason::Exploded, {{"lose_reason", "_bomb"}}},
    };
    for (const auto& [reason, want] : cases) {
        // Cleared per case so that at(0) is this case's event.
        analytics.Clear();
        TrackedLevelEnd end = End(false, 4, 0);
        end.loseReason = reason;
        end.boosterUsed = true;
        end.rewardAdsWatched = true;
        end.allEdibleCount = 0; // nothing to share out: no target, no division
        TrackerManager::instance->TrackEndLevel(end);
        const Pairs params = Events().at(0).second;
        EXPECT_EQ(params, (Pairs{{"is_view_ads", "_1"}, {"action_name", "_end"}, want[0], {"action_type", "_end"}, {"level", "5"},
                                 {"duration", "120"}, {"result", "_lose"}, {"is_use_booster", "_1"}, {"duration_remain", "0"}}));
    }
}

// With group 1 the time is taken from durationIAA, so 90 - 30 = 60; the 120 of durationIAP would
// give 90. Entry 4 is the duration because a win leaves out lose_reason, which would push it to
// entry 5.
TEST_F(TrackerManagerTest, SegmentOnePlaysTheShorterStageTime) {
    Player().curUserAttributionGroupIdx = 1;
    TrackerManager::instance->TrackEndLevel(End(true, 0, 30));
    EXPECT_EQ(Events().at(0).second.at(4), (std::pair<std::string, std::string>{"duration", "60"}));
}

// The deliveries go through the static OnIAPSucceed event, which the tracker listens to once
// started. Each adds two analytics events, one named after the product and one iap_track, so the
// second delivery's iap_track is events[3].
TEST_F(TrackerManagerTest, APurchaseIsLoggedSentWithRevenueAndMovesThePlayerToThePayingSegment) {
    Player().noIAPDays = 9;
    Player().curUserAttributionGroupIdx = 1;
    Sdk::Store::Product product;
    product.definition = {"coin_pack_1", "coin_pack_1", Sdk::Store::ProductType::Consumable};
    product.metadata = Sdk::Store::ProductMetadata{"$0.99", "Coins", "", "USD", *Engine::Decimal::Parse("0.99")};
    Zandu::Service::IAPManager::OnIAPSucceed.Invoke("shop_coins", product);
    Zandu::Service::IAPManager::OnIAPSucceed.Invoke("", product);

    const auto events = Events();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0], (std::pair<std::string, Pairs>{"IAP_Purchased_coin_pack_1", {}}));
    EXPECT_EQ(events[1], (std::pair<std::string, Pairs>{"iap_track",
                                                        {{"placement", "_shop"}, {"action_name", "_purchase_success"},
                                                         {"view_from", "shop_coins"}, {"action_type", "_action"},
                                                         {"product_id", "coin_pack_1"}}}));
    // A delivery without a placement names none.
    EXPECT_EQ(events[3].second, (Pairs{{"placement", "_shop"}, {"action_name", "_purchase_success"}, {"action_type", "_action"},
                                       {"product_id", "coin_pack_1"}}));
    const auto sent = attribution.Events();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].productId(), "coin_pack_1");
    ASSERT_TRUE(sent[0].revenue());
    // The expected revenue uses a float factor widened to double. 0.65f is about 0.64999998, so
    // with the double 0.65 the product would be off by some 2.4e-8, more than the 1e-9 allowed.
    EXPECT_NEAR(*sent[0].revenue(), 0.99 * static_cast<double>(0.65f), 1e-9);
    EXPECT_EQ(Player().noIAPDays, 0);
    EXPECT_EQ(Player().curUserAttributionGroupIdx, 2);
    EXPECT_EQ(saveRequests, 2);
}

TEST_F(TrackerManagerTest, AFailedPurchaseAndAPurchaseButtonAreLogged) {
    Sdk::Store::Product product;
    product.definition.id = "mega_pack";
    Zandu::Service::IAPManager::OnIAPFailed.Invoke(product, "UserCancelled");
    EXPECT_EQ(Events().at(0).second, (Pairs{{"placement", "_shop"}, {"action_name", "_purchase_error"}, {"action_type", "_action"},
                                            {"error_message", "UserCancelled"}, {"product_id", "mega_pack"}}));
    // Both ios. and a bare ios are cut in these ids, so ios.pack_ios loses two pieces and becomes
    // pack_. An id made of ios alone still logs an event, with an empty product_id.
    const std::vector<std::pair<std::string, std::string>> ids = {
        {"ios.pack_ios", "pack_"}, {"ios.coins", "coins"}, {"coinsios", "coins"}, {"coins", "coins"}, {"ios", ""}};
    for (const auto& [given, sent] : ids) {
        analytics.Clear();
        TrackerManager::instance->TrackButtonIAP(given);
        EXPECT_EQ(Events().at(0).second, (Pairs{{"placement", "_shop"}, {"action_name", "_click_button_iap"},
                                                {"action_type", "_action"}, {"product_id", sent}}))
            << given;
    }
}

// Direction and amount come from the difference between old and new value: 100 to 70 is _out with
// 30, 5 to 4 is _out with 1, and a booster going from 1 to 4 is _in with 3. The amount is sent
// without a sign.
TEST_F(TrackerManagerTest, CoinLivesAndBoosterChangesAreReportedByTheirChange) {
    using LiveOps::IDs;
    Player().coin = 70;
    Player().live = 4;
    // The placement buy_skin_12 yields an extra unlock_player entry with the 12 from its end.
    Zandu::EventDispatcher::Raise(LiveOps::Config::CurrencyChangedEvent(IDs::Currency::c_Coin, 100, 70, "buy_skin_12"));
    Zandu::EventDispatcher::Raise(LiveOps::Config::CurrencyChangedEvent(IDs::Currency::c_Live, 5, 4, ""));
    // Nothing changes from 70 to 70, so neither an event nor a property may follow; four raises
    // therefore give three events.
    Zandu::EventDispatcher::Raise(LiveOps::Config::CurrencyChangedEvent(IDs::Currency::c_Coin, 70, 70, "x"));
    LiveOps::Config::BoosterChangedEvent booster;
    booster.booster = IDs::Booster::b_Magnet;
    booster.preValue = 1;
    booster.curValue = 4;
    booster.placement = "shop";
    Zandu::EventDispatcher::Raise(booster);

    const auto events = Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].second, (Pairs{{"currency", "hard_currency"}, {"action_name", "_out"}, {"placement", "buy_skin_12"},
                                       {"action_type", "_action"}, {"value", "30"}, {"unlock_player", "12"}}));
    EXPECT_EQ(events[1].second, (Pairs{{"currency", "sort_currency"}, {"action_name", "_out"}, {"placement", ""},
                                       {"action_type", "_action"}, {"value", "1"}}));
    EXPECT_EQ(events[2], (std::pair<std::string, Pairs>{"booster_track",
                                                        {{"booster_name", "b_Magnet"}, {"action_name", "_in"}, {"value", "3"},
                                                         {"action_type", "_action"}, {"placement", "shop"}}}));
    std::vector<std::pair<std::string, std::string>> properties;
    for (const RecordedCall& call : analytics.Calls())
        if (call.kind == RecordedCall::Kind::UserProperty) properties.emplace_back(call.name, call.value);
    EXPECT_EQ(properties, (std::vector<std::pair<std::string, std::string>>{{"hard_currency_current", "70"},
                                                                            {"soft_currency_current", "4"}}));
}

// The whole token list is compared after 41 counts, so a missed milestone fails the test, and so
// does one sent again at a later count.
TEST_F(TrackerManagerTest, AdCountersSendTheirMilestonesOnlyAtTheirCounts) {
    for (int i = 0; i < 41; ++i) TrackingEvent::CountFullAds();
    EXPECT_EQ(Tokens(), (std::vector<std::string>{"m3qe9v", "p2fy7a", "k8dw3e", "y5rb1t", "n3uc8h", "f7ka2q", "v1mj6s", "d9pz4c"}));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(TrackingEvent::CPA_COUNT_FULLADS), 41);
    // Drops the tokens above, so the reward counter is judged by its own list.
    attribution.Clear();
    for (int i = 0; i < 21; ++i) TrackingEvent::CountRewardAds();
    EXPECT_EQ(Tokens(), (std::vector<std::string>{"b4nw7e", "g8rq3v", "s2pk9d", "h6ta4m", "x3ce8w", "j9fn2r", "w5zb7q", "m8ky4p"}));
}

// Three sessions on day 2 send one token, and the second call adds none; the stored 3SessionSent
// flag marks it as sent. Five sessions send nothing on day 8 but do on day 7, so day 7 still
// belongs to the window.
TEST_F(TrackerManagerTest, ASessionMilestoneIsSentOnceAndNotAfterTheFirstWeek) {
    auto& session = *LiveOps::Data::SaveDataCollection::Instance()->session->data;
    session.days = 2;
    session.SessionsDaily() = 3;
    TrackingEvent::instance->OnDataInitialized();
    TrackingEvent::instance->OnDataInitialized();
    EXPECT_EQ(Tokens(), std::vector<std::string>{"t7wn2c"});
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("3SessionSent"), 1);

    session.SessionsDaily() = 5;
    session.days = 8;
    TrackingEvent::instance->OnDataInitialized();
    EXPECT_EQ(Tokens().size(), 1u);
    // Going back a day also shows that the refusal on day 8 didn't mark the milestone as sent.
    session.days = 7;
    TrackingEvent::instance->OnDataInitialized();
    EXPECT_EQ(Tokens(), (std::vector<std::string>{"t7wn2c", "r5ud8k"}));
}

} // namespace
