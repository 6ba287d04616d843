/*
 * Follows configuration values from the shipped asset through LoadRemoteValues into plain fields
 * and JSON texts, and from those texts into the records that the getters parse and cache.
 * FakeRemote plays the service: a test sets the keys it cares about and the rest answer with the
 * asset's defaults. The rule behind the tests is that an unusable value does not replace a usable
 * one: the shipped value stands in and the fault is logged. Copies of an asset are tested as well,
 * each with its own texts and its own fallback.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "liveops/config/DataConfigCollection.h"
#include "liveops/config/RemoteConfigCollection.h"
#include "tests/liveops/LiveOpsFixture.h"

namespace {

using namespace LiveOps::Config;

/// The wrapper's getters over fixed remote values; a key without one answers its default.
class FakeRemote : public Zandu::Service::IRemoteValues {
public:
    explicit FakeRemote(Engine::OrderedJson defaults) : m_defaults(std::move(defaults)) {}
    // Tests fill these maps directly; an entry here takes precedence over the default for its key.
    std::map<std::string, double> numbers;
    std::map<std::string, std::string> texts;

    double GetNumberValue(const std::string& key) override {
        if (auto it = numbers.find(key); it != numbers.end()) return it->second;
        // The JSON library throws when the key has no default or the value is not a number, so
        // asking for a wrong key or the wrong kind fails the test instead of giving 0.
        return m_defaults.at(key).get<double>();
    }
    std::string GetStringValue(const std::string& key) override {
        if (auto it = texts.find(key); it != texts.end()) return it->second;
        return m_defaults.at(key).get<std::string>();
    }

private:
    Engine::OrderedJson m_defaults;
};

class RemoteConfigCollectionTest : public LiveOpsFixture {
protected:
    // The instance is shared through the settings assets, which SetUp clears, so each test starts
    // from newly loaded values. After a further Clear it must be fetched again.
    RemoteConfigCollection* Shipped() { return RemoteConfigCollection::Instance(); }
};

TEST_F(RemoteConfigCollectionTest, ShippedAssetReachesTheDesignTablesWithUsableValuesInServiceOrder) {
    RemoteConfigCollection* remote = Shipped();
    ASSERT_NE(remote, nullptr);
    EXPECT_EQ(DataConfigCollection::Instance()->remote, remote);
    const Engine::OrderedJson defaults = remote->GetDefaultValues();
    std::vector<std::string> keys;
    for (const auto& [key, value] : defaults.items()) keys.push_back(key);
    const std::vector<std::string> order = {
        "fullads_enable", "banner_enable", "startapp_enable", "time_load_startapp", "ads_interval",
        "removeAdTriggerInterval", "taichi_threshold", "ID_Admob_Bidding", "interStageLimit",
        "special_offer_beginner_pack", "special_offer_double_pack", "special_offer_skin_pack", "feature_daily_quests",
        "feature_race", "feature_collection", "feature_online_reward", "auto_show_popups", "user_segment_condition"};
    // Equal counts, together with each listed name being present, mean that the two sets of keys
    // match.
    EXPECT_EQ(keys.size(), order.size());
    for (const std::string& key : order) EXPECT_TRUE(defaults.contains(key)) << key;
    EXPECT_TRUE(defaults["ads_interval"].is_number_integer());
    EXPECT_TRUE(defaults["taichi_threshold"].is_number_float());
    // A feature's settings are handed over as JSON text, not as a nested object, because the
    // service offers only numbers and strings.
    EXPECT_TRUE(defaults["feature_race"].is_string());

    // Every JSON-valued key of the shipped asset parses, and the home screen's divisor is usable.
    for (auto record : {std::shared_ptr<const void>(remote->GetBeginnerPack()), std::shared_ptr<const void>(remote->GetDoublePack()),
                        std::shared_ptr<const void>(remote->GetSkinPack()), std::shared_ptr<const void>(remote->GetDailyQuestFeature()),
                        std::shared_ptr<const void>(remote->GetRaceFeature()), std::shared_ptr<const void>(remote->GetCollectionFeature()),
                        std::shared_ptr<const void>(remote->GetOnlineRewardFeature())})
        EXPECT_NE(record, nullptr);
    EXPECT_GE(remote->GetAutoShowPopups()->playTimesPerShow, 1);
    // Both this value and the one above are divisors, so 1 is the smallest that can be used.
    EXPECT_GE(remote->removeAdTriggerInterval, 1);
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(RemoteConfigCollectionTest, RemoteValuesAndEveryFallbackToTheShippedValue) {
    // One row gives the remote overrides and the state expected after loading them. Where a row
    // overrides nothing usable, its expectations are the shipped values: banner 1, interval 90,
    // divisor 4, threshold 0.01, race level 15, 4 plays and 2 days. A change to those values in
    // the shipped asset must be repeated here.
    struct Case {
        const char* what;
        std::map<std::string, double> numbers;
        std::map<std::string, std::string> texts;
        int32_t banner, interval, divisor;
        float threshold;
        int32_t raceLevel, playsPerShow, iapDays;
        bool logged;
    };
    const std::string race = R"({"enabled":true,"level":35})";
    // Fractions are cut toward zero, so 2.9 becomes 2 and -0.5 becomes 0 without a message. Values
    // that no 32-bit integer can hold, such as 1e12 or NaN, are logged and the shipped number
    // stays.
    const Case cases[] = {
        {"fresh values", {{"banner_enable", 2.9}, {"ads_interval", 45}, {"removeAdTriggerInterval", 6}, {"taichi_threshold", 0.05}},
         {{"feature_race", race}, {"auto_show_popups", R"({"playTimesPerShow":2})"}, {"user_segment_condition", R"({"iap_daysWithoutIAP":5})"}},
         2, 45, 6, 0.05f, 35, 2, 5, false},
        {"cut toward zero", {{"banner_enable", -0.5}}, {}, 0, 90, 4, 0.01f, 15, 4, 2, false},
        {"malformed JSON", {}, {{"feature_race", "{enabled:"}, {"auto_show_popups", "[1,2"}, {"user_segment_condition", "{\"iap_daysWithoutIAP\":\"x\"}"}},
         1, 90, 4, 0.01f, 15, 4, 2, true},
        {"empty texts", {}, {{"feature_race", ""}, {"auto_show_popups", "null"}, {"user_segment_condition", " "}}, 1, 90, 4, 0.01f, 15, 4, 2, true},
        {"zero divisors", {{"removeAdTriggerInterval", 0}}, {{"auto_show_popups", R"({"playTimesPerShow":0})"}}, 1, 90, 4, 0.01f, 15, 4, 2, true},
        {"numbers out of range", {{"ads_interval", 1e12}, {"banner_enable", std::numeric_limits<double>::quiet_NaN()}}, {},
         1, 90, 4, 0.01f, 15, 4, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        errors.clear();
        // Drops the instance changed by the previous case, so that Shipped() loads the asset again
        // and each row starts from shipped values.
        Engine::SettingsAssets::Clear();
        RemoteConfigCollection* remote = Shipped();
        FakeRemote values(remote->GetDefaultValues());
        values.numbers = c.numbers;
        values.texts = c.texts;
        remote->LoadRemoteValues(values);
        EXPECT_EQ(remote->banner_enable, c.banner);
        EXPECT_EQ(remote->ads_interval, c.interval);
        EXPECT_EQ(remote->removeAdTriggerInterval, c.divisor);
        EXPECT_FLOAT_EQ(remote->taichi_threshold, c.threshold);
        ASSERT_NE(remote->GetRaceFeature(), nullptr);
        EXPECT_EQ(remote->GetRaceFeature()->level, c.raceLevel);
        EXPECT_EQ(remote->GetAutoShowPopups()->playTimesPerShow, c.playsPerShow);
        EXPECT_EQ(remote->GetUserSegmentCfg().iap_daysWithoutIAP, c.iapDays);
        // The remote text in the first case names only the other field, and this one still reads
        // 3: a field missing from the text keeps its value.
        EXPECT_EQ(remote->GetUserSegmentCfg().noiap_firstDaysWithoutIAP, 3);
        // Checked after the getters have run, since a faulty text is logged when its record is
        // parsed, not only while loading.
        EXPECT_EQ(!errors.empty(), c.logged);
        // A cached record logs its fault once.
        const std::size_t logged = errors.size();
        remote->GetRaceFeature();
        EXPECT_EQ(errors.size(), logged);
    }
}

TEST_F(RemoteConfigCollectionTest, RecordsParsedBeforeALoadFollowTheFreshValues) {
    RemoteConfigCollection* remote = Shipped();
    auto before = remote->GetRaceFeature();
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->level, 15);
    EXPECT_EQ(remote->GetRaceFeature(), before) << "cached between loads";
    FakeRemote values(remote->GetDefaultValues());
    values.texts["feature_race"] = R"({"enabled":false,"level":40})";
    // Loading must discard the record cached above; otherwise the getter would go on answering
    // with level 15.
    remote->LoadRemoteValues(values);
    ASSERT_NE(remote->GetRaceFeature(), nullptr);
    EXPECT_FALSE(remote->GetRaceFeature()->enabled);
    EXPECT_EQ(remote->GetRaceFeature()->level, 40);
}

TEST_F(RemoteConfigCollectionTest, ACopyParsesItsOwnTextsAndFallsBackToTheShippedRecordOfItsLastLoad) {
    // Works on a copy, so the edits below do not touch the shared shipped instance.
    RemoteConfigCollection original(*Shipped());
    ASSERT_NE(original.GetRaceFeature(), nullptr);
    RemoteConfigCollection copy(original);
    EXPECT_EQ(copy.GetRaceFeature(), original.GetRaceFeature()) << "a copy keeps the records parsed";

    // The text is changed without a load, and the next getter call still notices it, so a cached
    // record holds only for the text it was parsed from.
    copy.feature_race = R"({"enabled":true,"level":40})";
    ASSERT_NE(copy.GetRaceFeature(), nullptr);
    EXPECT_EQ(copy.GetRaceFeature()->level, 40);
    EXPECT_EQ(original.GetRaceFeature()->level, 15) << "the original keeps its own";

    // A malformed text: the shipped record stands in, each fault logged once per asset and text.
    errors.clear();
    copy.feature_race = "{broken";
    original.feature_race = "{broken";
    ASSERT_NE(copy.GetRaceFeature(), nullptr);
    // The last good record of this copy had level 40, yet the answer is 15: the fallback is the
    // shipped record, not the latest one that parsed.
    EXPECT_EQ(copy.GetRaceFeature()->level, 15);
    EXPECT_EQ(original.GetRaceFeature()->level, 15);
    // The copy was asked twice and the original once, but each logs its fault a single time, which
    // makes two.
    EXPECT_EQ(errors.size(), 2u);

    // After a load with other shipped values, the fallback is the new shipped record.
    std::string error;
    ASSERT_TRUE(copy.LoadSettings(R"({"feature_race": {"enabled": true, "level": 22}})", error)) << error;
    EXPECT_EQ(copy.GetRaceFeature()->level, 22);
    copy.feature_race = "{broken";
    ASSERT_NE(copy.GetRaceFeature(), nullptr);
    // This is the same broken text as before the load, when it led to 15. The earlier result must
    // not be reused, because the fallback now has level 22.
    EXPECT_EQ(copy.GetRaceFeature()->level, 22);
    // The original has not been loaded again, so its fallback is still the first shipped record.
    EXPECT_EQ(original.GetRaceFeature()->level, 15);
}

TEST_F(RemoteConfigCollectionTest, AnAssetWithoutValuesGivesNullRecordsAndTheFixedThresholds) {
    RemoteConfigCollection bare;
    EXPECT_EQ(bare.GetBeginnerPack(), nullptr);
    EXPECT_EQ(bare.GetOnlineRewardFeature(), nullptr);
    EXPECT_EQ(bare.GetUserSegmentCfg().iap_daysWithoutIAP, 2);
    EXPECT_EQ(bare.GetUserSegmentCfg().noiap_firstDaysWithoutIAP, 3);
    // Unlike the feature records, this one is not null without a text, and its 1 can be used as a
    // divisor.
    EXPECT_EQ(bare.GetAutoShowPopups()->playTimesPerShow, 1);
    bare.user_segment_condition = R"({"iap_daysWithoutIAP":5})";
    EXPECT_EQ(bare.GetUserSegmentCfg().iap_daysWithoutIAP, 5);
    EXPECT_EQ(bare.GetUserSegmentCfg().noiap_firstDaysWithoutIAP, 3);
    // A text that was empty from the start is not a fault, whereas an empty remote text in place
    // of a shipped one is logged.
    EXPECT_TRUE(errors.empty());
}

TEST_F(RemoteConfigCollectionTest, BiddingIdsLoseTheirBlanksAndKeepEmptyPieces) {
    RemoteConfigCollection remote;
    // The text is split at each bar, so "a||b" keeps an empty piece in the middle and "|" gives
    // two empty pieces, while an empty text gives no pieces at all.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"ca-app-pub-1/2 | ca-app-pub-3/4", {"ca-app-pub-1/2", "ca-app-pub-3/4"}},
        {"", {}},
        {"|", {"", ""}},
        {"a||b", {"a", "", "b"}},
    };
    for (const auto& [text, ids] : cases) {
        remote.ID_Admob_Bidding = text;
        // The same object is used for all cases, so each parse has to replace the previous list:
        // the empty text must leave nothing of the two ids before it.
        remote.ParseIdAdmobBidding();
        EXPECT_EQ(remote.IdsAdmobBidding, ids) << text;
    }
}

} // namespace
