#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ScriptableObject.h"
#include "engine/json/Json.h"
#include "liveops/config/ConfigRecords.h"
#include "liveops/config/IRemoteConfig.h"
#include "liveops/config/RemoteConfigRecords.h"

namespace LiveOps::Config {

/// The switches, numbers, offer and feature settings that remote configuration may change without a new
/// build: one settings asset ("RemoteConfigCollection"), reached through `DataConfigCollection::remote`.
/// Each field's remote key is its name. It hands its keys with their shipped values to the cloud wrapper at
/// start-up, reads them back once fresh values are activated, and turns the JSON-valued keys into records.
///
/// Every value that does not fit (a malformed JSON text, an empty one, a number that is no whole number in
/// range, 0 where a divisor is expected) gives the shipped value instead, with one logged error; no getter
/// throws. The shipped values are those of the asset file (or the initial values without one).
class RemoteConfigCollection : public Engine::ScriptableObject, public Zandu::Service::IRemoteConfig {
public:
    /// The asset: loaded from content/settings/RemoteConfigCollection.json on first use, kept for the run.
    static RemoteConfigCollection* Instance();
    /// A new asset with the initial values below as its shipped values.
    RemoteConfigCollection();

    // --- the keys, in declaration order ------------------------------------------------------------
    /// 0 shows no interstitial.
    int32_t fullads_enable = 0;
    /// Above 0 allows the banner.
    int32_t banner_enable = 1;
    /// Start-up ad switch; only handed to the service.
    int32_t startapp_enable = 1;
    /// Seconds between ads; only handed to the service.
    int32_t ads_interval = 90;
    /// Seconds of the start-up ad load; only handed to the service.
    int32_t time_load_startapp = 7;
    /// Ad threshold; only handed to the service.
    float taichi_threshold = 0.01f;
    /// Stage limit of interstitials; only handed to the service.
    int32_t interStageLimit = 30;
    /// The double-pack offer shows at the 1st interstitial and every this many after (at least 1).
    int32_t removeAdTriggerInterval = 4;
    /// Ad-unit ids served by bidding, "|"-separated.
    std::string ID_Admob_Bidding = "ca-app-pub-0000000/000";
    /// JSON of the beginner pack's `SpecialOfferConfig`; empty for none.
    std::string special_offer_beginner_pack;
    /// JSON of the double pack's `SpecialOfferConfig`; empty for none.
    std::string special_offer_double_pack;
    /// JSON of the skin pack's `SpecialOfferConfig`; empty for none.
    std::string special_offer_skin_pack;
    /// JSON of the daily quests' `FeatureConfig`; empty for none.
    std::string feature_daily_quests;
    /// JSON of the race's `FeatureConfig`; empty for none.
    std::string feature_race;
    /// JSON of the collection's `FeatureConfig`; empty for none.
    std::string feature_collection;
    /// JSON of the online reward's `OnlineRewardFeatureConfig`; empty for none.
    std::string feature_online_reward;
    /// JSON of `AutoShowPopupsRemoteCfg`.
    std::string auto_show_popups;
    /// JSON of `UserSegmentRemoteCfg`.
    std::string user_segment_condition;
    /// `ID_Admob_Bidding` without blanks, split at "|" (empty pieces kept); filled by `LoadRemoteValues`.
    std::vector<std::string> IdsAdmobBidding;

    // --- the wrapper's interface ------------------------------------------------------------------
    /// Every key with its current value, in the order the service registers them.
    Engine::OrderedJson GetDefaultValues() override;
    /// Reads every key through `values` (run once fresh values are activated); the getters answer the fresh
    /// values from then on.
    void LoadRemoteValues(Zandu::Service::IRemoteValues& values) override;
    /// Fills `IdsAdmobBidding` from `ID_Admob_Bidding`.
    void ParseIdAdmobBidding();

    // --- records ----------------------------------------------------------------------------------
    /// The beginner pack; null when neither the value nor the shipped one is usable. Parsed once per text.
    std::shared_ptr<const SpecialOfferConfig> GetBeginnerPack();
    /// The double pack; null as for `GetBeginnerPack`. Parsed once per text.
    std::shared_ptr<const SpecialOfferConfig> GetDoublePack();
    /// The skin pack; null as for `GetBeginnerPack`. Parsed once per text.
    std::shared_ptr<const SpecialOfferConfig> GetSkinPack();
    /// The daily quests feature; null as for `GetBeginnerPack`. Parsed once per text.
    std::shared_ptr<const FeatureConfig> GetDailyQuestFeature();
    /// The race feature; null as for `GetBeginnerPack`. Parsed once per text.
    std::shared_ptr<const FeatureConfig> GetRaceFeature();
    /// The collection feature; null as for `GetBeginnerPack`. Parsed once per text.
    std::shared_ptr<const FeatureConfig> GetCollectionFeature();
    /// The online reward feature; null as for `GetBeginnerPack`. Parsed once per text.
    std::shared_ptr<const OnlineRewardFeatureConfig> GetOnlineRewardFeature();
    /// The auto-show rule, parsed once per text; never null (`playTimesPerShow` is at least 1).
    std::shared_ptr<const AutoShowPopupsRemoteCfg> GetAutoShowPopups() const;
    /// The segment thresholds, parsed once per text; (2, 3) when no value is usable.
    UserSegmentRemoteCfg GetUserSegmentCfg() const;

    // --- asset ------------------------------------------------------------------------------------
    /// Reads the keys from the settings JSON (a JSON-valued key may hold its text or the object itself); a
    /// member that does not fit is logged and keeps its initial value. What it reads becomes the shipped values.
    bool LoadSettings(std::string_view json, std::string& error) override;
    /// The shipped value of `key` (null when the key is unknown).
    const Engine::OrderedJson& ShippedValue(const std::string& key) const;

private:
    /// How many keys hold JSON records: one per record getter.
    static constexpr std::size_t kRecordCount = 9;
    /// A record parsed from a text, with that text; shared by copies of the asset until one parses anew.
    struct CachedRecord {
        std::shared_ptr<const std::string> text;
        std::shared_ptr<const void> record;
    };

    template <class T>
    std::shared_ptr<const T> ParseRecord(const std::string& key, const std::string& text) const;
    template <class T>
    std::shared_ptr<const T> Cached(std::size_t slot, const std::string& text) const;

    /// The shipped values, shared by the copies of the asset.
    struct Shipped {
        /// Every key with its shipped value.
        Engine::OrderedJson values;
        /// The records parsed from the shipped texts by key (null: the text gives none), each on first need.
        std::map<std::string, std::shared_ptr<const void>> records;
    };
    template <class T>
    std::shared_ptr<const T> ShippedRecord(const std::string& key, const std::string& text) const;

    std::shared_ptr<Shipped> m_shipped;
    /// The last record parsed for each JSON-valued key.
    mutable std::array<CachedRecord, kRecordCount> m_cache;
};

} // namespace LiveOps::Config
