/*
 * Logs records through the static Tracker calls and checks what a recording sink received. A
 * record's set fields become parameters and its unset ones are left out, while the event's name
 * comes from the record type. The sink is never passed to Tracker: building one is enough for it
 * to receive the calls, so each test makes its own before logging.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "sdk/analytics/Analytics.h"
#include "services/analytics/Tracker.h"

namespace {

using namespace Analytics;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// The parameters of a recorded event as (name, text) pairs.
Pairs Params(const Sdk::Analytics::RecordedCall& call) {
    Pairs pairs;
    // std::get throws for a value that isn't text, so a parameter sent as a number fails the test.
    for (const auto& p : call.parameters) pairs.emplace_back(p.name, std::get<std::string>(p.value));
    return pairs;
}

// A fresh record has no field set, and that must give an event with an empty parameter list, not
// entries with empty values.
TEST(Tracker, DefaultRecordsSendTheirNameAlone) {
    Sdk::Analytics::RecordingSink sink;
    Tracker::LogEvent(Feature_GRAND_PRIX{});
    Tracker::LogEvent(Feature_LEVEL_TRACK{});
    Tracker::LogEvent(Feature_AD_TRACK{});
    Tracker::LogEvent(Feature_PLAYABLE_LEVEL{});
    const auto events = sink.Events();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].name, "grand_prix");
    EXPECT_EQ(events[1].name, "level_track");
    EXPECT_EQ(events[2].name, "ad_track");
    EXPECT_EQ(events[3].name, "playable_level");
    for (const auto& e : events) EXPECT_TRUE(e.parameters.empty()) << e.name;
}

TEST(Tracker, EveryRecordNamesItsEvent) {
    Sdk::Analytics::RecordingSink sink;
    Tracker::LogEvent(Feature_HARD_CURRENCY{});
    Tracker::LogEvent(Feature_SOFT_CURRENCY{});
    Tracker::LogEvent(Feature_IN_APP_PURCHASE{});
    Tracker::LogEvent(Feature_APP_REMOVE{});
    Tracker::LogEvent(Feature_BOOSTER_TRACK{});
    Tracker::LogEvent(Feature_SESSION_START{});
    Tracker::LogEvent(Feature_IAP_TRACK{});
    Tracker::LogEvent(Feature_UI_TRACK{});
    Tracker::LogEvent(Feature_LOADING_SCREEN{});
    Tracker::LogEvent(Feature_LIVE_OPS{});
    Tracker::LogEvent(Feature_UNLOCK_PLAYER{});
    Tracker::LogEvent(Feature_DAILY_QUEST{});
    std::vector<std::string> names;
    for (const auto& e : sink.Events()) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"hard_currency", "soft_currency", "in_app_purchase", "app_remove",
                                               "booster_track", "session_start", "iap_track", "ui_track",
                                               "loading_screen", "live_ops", "unlock_player", "daily_quest"}));
}

// The fields are set out of order on purpose: target is set first and arrives last. The test also
// marks where unset begins: an enumeration left alone is skipped, the empty mode is sent, and
// revive_type is skipped because its text is NONE.
TEST(Tracker, ParametersFollowDeclarationOrderWhateverTheOrderSet) {
    Sdk::Analytics::RecordingSink sink;
    Feature_LEVEL_TRACK record;
    record.target = "40";
    record.result = Feature_LEVEL_TRACK::RESULT::_lose;
    record.level = "3";
    record.is_view_ads = Feature_LEVEL_TRACK::IS_VIEW_ADS::_0;
    record.lose_reason = Feature_LEVEL_TRACK::LOSE_REASON::_timeout;
    record.action_name = Feature_LEVEL_TRACK::ACTION_NAME::_end;
    record.mode = "";          // an empty text is still a value
    record.revive_type = "NONE"; // the text "NONE" reads like an unset enumeration
    Tracker::LogEvent(record);
    const auto events = sink.Events("level_track");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(Params(events[0]), (Pairs{{"is_view_ads", "_0"}, {"mode", ""}, {"action_name", "_end"},
                                        {"lose_reason", "_timeout"}, {"level", "3"}, {"result", "_lose"},
                                        {"target", "40"}}));
}

// Numbers follow the order in which members are listed, so the digit in a name isn't its value:
// IS_VIEW_ADS::_1 is 1 but STATUS_INTERNET::_1 is 2. Listing a new member ahead of one pinned here
// shifts its number and fails the test.
TEST(Tracker, MembersAreNumberedInListedOrderButSentByName) {
    EXPECT_EQ(static_cast<int>(Feature_LEVEL_TRACK::IS_VIEW_ADS::_1), 1);
    EXPECT_EQ(static_cast<int>(Feature_LEVEL_TRACK::IS_VIEW_ADS::_0), 2);
    EXPECT_EQ(static_cast<int>(Feature_LEVEL_TRACK::IS_USE_BOOSTER::_0), 2);
    EXPECT_EQ(static_cast<int>(Feature_AD_TRACK::STATUS_INTERNET::_0), 1);
    EXPECT_EQ(static_cast<int>(Feature_AD_TRACK::STATUS_INTERNET::_1), 2);
    EXPECT_EQ(static_cast<int>(Feature_IAP_TRACK::ACTION_NAME::_end), 6);
    EXPECT_EQ(static_cast<int>(USER_PROPERTIES_TYPE::device_dpi), 7);
    EXPECT_EQ(static_cast<int>(ML_EVENT_TYPE::rewardads_2_d0), 39);

    Sdk::Analytics::RecordingSink sink;
    Feature_AD_TRACK ad;
    ad.ad_format = "inter";
    // This member's number is 2, yet the event must carry the text _1.
    ad.status_internet = Feature_AD_TRACK::STATUS_INTERNET::_1;
    ad.action_name = Feature_AD_TRACK::ACTION_NAME::_show_fail;
    ad.network_error_info = "ad_not_ready";
    ad.placement = "FA_EndStage";
    ad.ad_platform = "mediation";
    Tracker::LogEvent(ad);
    EXPECT_EQ(Params(sink.Events().at(0)),
              (Pairs{{"placement", "FA_EndStage"}, {"action_name", "_show_fail"}, {"status_internet", "_1"},
                     {"network_error_info", "ad_not_ready"}, {"ad_platform", "mediation"}, {"ad_format", "inter"}}));
}

// The record with two parameters goes first, so anything left in a reused list would show up in
// the second event, which has none of its own.
TEST(Tracker, ScratchListsDoNotCarryOverBetweenEvents) {
    Sdk::Analytics::RecordingSink sink;
    Feature_UNLOCK_PLAYER unlock;
    unlock.player = "p1";
    unlock.placement = "shop";
    Tracker::LogEvent(unlock);
    Tracker::LogEvent(Feature_SESSION_START{});
    const auto events = sink.Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(Params(events[0]), (Pairs{{"player", "p1"}, {"placement", "shop"}}));
    EXPECT_TRUE(events[1].parameters.empty());
}

// User properties are not among Events(), so the test reads Calls(). The enumeration member gives
// the name, and the text is passed on as given.
TEST(Tracker, SetsUserPropertiesByName) {
    Sdk::Analytics::RecordingSink sink;
    Tracker::SetUserProperty({USER_PROPERTIES_TYPE::device_capacity, "No Info"});
    Tracker::SetUserProperty({USER_PROPERTIES_TYPE::unlock_level, "12"});
    const auto calls = sink.Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, Sdk::Analytics::RecordedCall::Kind::UserProperty);
    EXPECT_EQ(calls[0].name, "device_capacity");
    EXPECT_EQ(calls[0].value, "No Info");
    EXPECT_EQ(calls[1].name, "unlock_level");
    EXPECT_EQ(calls[1].value, "12");
}

} // namespace
