#include "liveops/config/RemoteConfigCollection.h"

#include <cmath>
#include <limits>
#include <variant>

#include "engine/format/NumberFormat.h"

#include "engine/log/Log.h"

namespace LiveOps::Config {

namespace {

constexpr const char* kAssetName = "RemoteConfigCollection";

using IntField = int32_t RemoteConfigCollection::*;
using FloatField = float RemoteConfigCollection::*;
using TextField = std::string RemoteConfigCollection::*;
using Field = std::variant<IntField, FloatField, TextField>;

// Every key in the order the service registers them.
const std::pair<const char*, Field> kKeys[] = {
    {"fullads_enable", &RemoteConfigCollection::fullads_enable},
    {"banner_enable", &RemoteConfigCollection::banner_enable},
    {"startapp_enable", &RemoteConfigCollection::startapp_enable},
    {"time_load_startapp", &RemoteConfigCollection::time_load_startapp},
    {"ads_interval", &RemoteConfigCollection::ads_interval},
    {"removeAdTriggerInterval", &RemoteConfigCollection::removeAdTriggerInterval},
    {"taichi_threshold", &RemoteConfigCollection::taichi_threshold},
    {"ID_Admob_Bidding", &RemoteConfigCollection::ID_Admob_Bidding},
    {"interStageLimit", &RemoteConfigCollection::interStageLimit},
    {"special_offer_beginner_pack", &RemoteConfigCollection::special_offer_beginner_pack},
    {"special_offer_double_pack", &RemoteConfigCollection::special_offer_double_pack},
    {"special_offer_skin_pack", &RemoteConfigCollection::special_offer_skin_pack},
    {"feature_daily_quests", &RemoteConfigCollection::feature_daily_quests},
    {"feature_race", &RemoteConfigCollection::feature_race},
    {"feature_collection", &RemoteConfigCollection::feature_collection},
    {"feature_online_reward", &RemoteConfigCollection::feature_online_reward},
    {"auto_show_popups", &RemoteConfigCollection::auto_show_popups},
    {"user_segment_condition", &RemoteConfigCollection::user_segment_condition},
};

template <class... F>
struct Visitor : F... {
    using F::operator()...;
};
template <class... F>
Visitor(F...) -> Visitor<F...>;

void Fault(const std::string& key, const std::string& what) {
    Engine::Log::Error(std::string(kAssetName) + ": '" + key + "' " + what + "; the shipped value is used");
}

bool IsBlank(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    return first == std::string::npos ||
           (text.compare(first, 4, "null") == 0 && text.find_first_not_of(" \t\r\n", first + 4) == std::string::npos);
}

// A record that parsed but cannot be used as it stands.
template <class T>
bool Usable(const T&) { return true; }
// The home screen divides the play count by it.
bool Usable(const AutoShowPopupsRemoteCfg& rule) { return rule.playTimesPerShow >= 1; }

template <class T>
std::shared_ptr<const T> Parse(const std::string& text, std::string& error) {
    auto record = Engine::JsonUtility::FromJson<T>(text, &error);
    if (!record) return nullptr;
    if (!Usable(*record)) {
        error = "holds a value the game cannot use";
        return nullptr;
    }
    return std::make_shared<const T>(std::move(*record));
}

} // namespace

RemoteConfigCollection* RemoteConfigCollection::Instance() {
    return Engine::SettingsAssets::Get<RemoteConfigCollection>(kAssetName);
}

RemoteConfigCollection::RemoteConfigCollection() : m_shipped(GetDefaultValues()) {}

Engine::OrderedJson RemoteConfigCollection::GetDefaultValues() {
    Engine::OrderedJson values = Engine::OrderedJson::object();
    for (const auto& [key, field] : kKeys)
        std::visit(Visitor{[&, key = key](IntField f) { values[key] = this->*f; },
                           // The float goes as the double its text names, so the service serves "0.01", not
                           // the float's binary expansion.
                           [&, key = key](FloatField f) {
                               values[key] = Engine::NumberFormat::ParseDouble(Engine::NumberFormat::ToString(this->*f))
                                                 .value_or(static_cast<double>(this->*f));
                           },
                           [&, key = key](TextField f) { values[key] = this->*f; }},
                   field);
    return values;
}

const Engine::OrderedJson& RemoteConfigCollection::ShippedValue(const std::string& key) const {
    static const Engine::OrderedJson none;
    auto it = m_shipped.find(key);
    return it == m_shipped.end() ? none : *it;
}

void RemoteConfigCollection::LoadRemoteValues(Zandu::Service::IRemoteValues& values) {
    for (const auto& [key, field] : kKeys)
        std::visit(Visitor{[&, key = key](IntField f) {
                               const double number = values.GetNumberValue(key);
                               // Cut toward zero, as the service's numbers are doubles; one out of the integer
                               // range is no value.
                               const double whole = std::trunc(number);
                               const Engine::OrderedJson& shipped = ShippedValue(key);
                               int32_t value = shipped.is_number_integer() ? shipped.get<int32_t>() : this->*f;
                               if (!std::isfinite(number) || whole < std::numeric_limits<int32_t>::min() ||
                                   whole > std::numeric_limits<int32_t>::max())
                                   Fault(key, "is no whole number in range");
                               else if (f == &RemoteConfigCollection::removeAdTriggerInterval && whole < 1)
                                   Fault(key, "is a divisor and must be at least 1");
                               else
                                   value = static_cast<int32_t>(whole);
                               this->*f = value;
                           },
                           // A threshold keeps its fraction: cutting 0.01 to its whole part would make it 0.
                           [&, key = key](FloatField f) {
                               const double number = values.GetNumberValue(key);
                               if (std::isfinite(number) && std::fabs(number) <= std::numeric_limits<float>::max())
                                   this->*f = static_cast<float>(number);
                               else
                                   Fault(key, "is no number in range");
                           },
                           [&, key = key](TextField f) { this->*f = values.GetStringValue(key); }},
                   field);
    ParseIdAdmobBidding();
}

void RemoteConfigCollection::ParseIdAdmobBidding() {
    IdsAdmobBidding.clear();
    if (ID_Admob_Bidding.empty()) return;
    std::string ids;
    for (char c : ID_Admob_Bidding)
        if (c != ' ') ids += c;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = ids.find('|', start);
        IdsAdmobBidding.push_back(ids.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
}

template <class T>
std::shared_ptr<const T> RemoteConfigCollection::ParseRecord(const std::string& key, const std::string& text) const {
    const Engine::OrderedJson& shipped = ShippedValue(key);
    const std::string shippedText = shipped.is_string() ? shipped.get<std::string>() : std::string();
    std::string error;
    if (!IsBlank(text)) {
        if (auto record = Parse<T>(text, error)) return record;
        Fault(key, "is malformed (" + error + ")");
    } else if (!IsBlank(shippedText)) {
        Fault(key, "has no value");
    }
    if (IsBlank(shippedText) || shippedText == text) return nullptr;
    return Parse<T>(shippedText, error);
}

template <class T>
std::shared_ptr<const T> RemoteConfigCollection::Cached(const std::string& key, const std::string& text) const {
    // A record is parsed once per text, so a bad text logs its fault once and fresh values are parsed anew.
    if (auto it = m_cache.find(key); it != m_cache.end() && it->second.first == text)
        return std::static_pointer_cast<const T>(it->second.second);
    std::shared_ptr<const T> record = ParseRecord<T>(key, text);
    m_cache[key] = {text, record};
    return record;
}

std::shared_ptr<const SpecialOfferConfig> RemoteConfigCollection::GetBeginnerPack() {
    return Cached<SpecialOfferConfig>("special_offer_beginner_pack", special_offer_beginner_pack);
}
std::shared_ptr<const SpecialOfferConfig> RemoteConfigCollection::GetDoublePack() {
    return Cached<SpecialOfferConfig>("special_offer_double_pack", special_offer_double_pack);
}
std::shared_ptr<const SpecialOfferConfig> RemoteConfigCollection::GetSkinPack() {
    return Cached<SpecialOfferConfig>("special_offer_skin_pack", special_offer_skin_pack);
}
std::shared_ptr<const FeatureConfig> RemoteConfigCollection::GetDailyQuestFeature() {
    return Cached<FeatureConfig>("feature_daily_quests", feature_daily_quests);
}
std::shared_ptr<const FeatureConfig> RemoteConfigCollection::GetRaceFeature() {
    return Cached<FeatureConfig>("feature_race", feature_race);
}
std::shared_ptr<const FeatureConfig> RemoteConfigCollection::GetCollectionFeature() {
    return Cached<FeatureConfig>("feature_collection", feature_collection);
}
std::shared_ptr<const OnlineRewardFeatureConfig> RemoteConfigCollection::GetOnlineRewardFeature() {
    return Cached<OnlineRewardFeatureConfig>("feature_online_reward", feature_online_reward);
}

std::shared_ptr<const AutoShowPopupsRemoteCfg> RemoteConfigCollection::GetAutoShowPopups() const {
    if (auto rule = Cached<AutoShowPopupsRemoteCfg>("auto_show_popups", auto_show_popups)) return rule;
    // The home screen reads the rule without a check: the record's own values, one show per play.
    auto rule = std::make_shared<AutoShowPopupsRemoteCfg>();
    rule->playTimesPerShow = 1;
    return rule;
}

UserSegmentRemoteCfg RemoteConfigCollection::GetUserSegmentCfg() const {
    auto thresholds = Cached<UserSegmentRemoteCfg>("user_segment_condition", user_segment_condition);
    return thresholds ? *thresholds : UserSegmentRemoteCfg{};
}

bool RemoteConfigCollection::LoadSettings(std::string_view json, std::string& error) {
    auto root = Engine::ParseJson(json, &error);
    if (!root || !root->is_object()) {
        if (root) error = "the asset is not a JSON object";
        return false;
    }
    auto member = [&](const char* key) -> const Engine::Json* {
        auto it = root->find(key);
        return it == root->end() || it->is_null() ? nullptr : &*it;
    };
    auto misfit = [](const char* key, const char* expected) {
        Engine::Log::Error(std::string(kAssetName) + ": '" + key + "' is not " + expected + " and keeps its initial value");
    };
    for (const auto& [key, field] : kKeys) {
        const Engine::Json* node = member(key);
        if (!node) continue;
        std::visit(Visitor{[&, key = key](IntField f) {
                               if (node->is_number_integer() && *node >= std::numeric_limits<int32_t>::min() &&
                                   *node <= std::numeric_limits<int32_t>::max())
                                   this->*f = node->get<int32_t>();
                               else
                                   misfit(key, "a whole number");
                           },
                           [&, key = key](FloatField f) {
                               if (node->is_number()) this->*f = node->get<float>();
                               else misfit(key, "a number");
                           },
                           // Authors may write a JSON-valued key as the object itself; the service carries it
                           // as text.
                           [&, key = key](TextField f) {
                               if (node->is_string()) this->*f = node->get<std::string>();
                               else if (node->is_object()) this->*f = node->dump();
                               else misfit(key, "a text or an object");
                           }},
                   field);
    }
    m_shipped = GetDefaultValues();
    m_cache.clear();
    return true;
}

} // namespace LiveOps::Config
