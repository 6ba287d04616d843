/*
 * Holds the remotely tunable values as plain fields and keeps them usable when fetched data is
 * bad. The table kKeys ties each key to its field, and registering defaults, reading the asset and
 * reading fetched values all walk it. LoadSettings fills the fields and then snapshots them as the
 * shipped values, so it has to come before LoadRemoteValues, which overwrites the fields.
 * JSON-valued keys stay as text until a getter asks for the record; Cached then parses the text,
 * falling back to the shipped text when it is unusable.
 */
#include "liveops/config/RemoteConfigCollection.h"

#include <cmath>
#include <iterator>
#include <limits>
#include <variant>
#include <vector>

#include "engine/format/NumberFormat.h"

#include "engine/log/Log.h"

namespace LiveOps::Config {

namespace {

constexpr const char* kAssetName = "RemoteConfigCollection";

using IntField = int32_t RemoteConfigCollection::*;
using FloatField = float RemoteConfigCollection::*;
using TextField = std::string RemoteConfigCollection::*;
using Field = std::variant<IntField, FloatField, TextField>;

// Every key in the order the service registers them; the JSON-valued keys last, in the order of RecordSlot.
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

// The JSON-valued keys by their place among the record getters.
enum RecordSlot : std::size_t {
    kBeginnerPack,
    kDoublePack,
    kSkinPack,
    kDailyQuests,
    kRace,
    kCollection,
    kOnlineReward,
    kAutoShowPopups,
    kUserSegment,
    // Counts the slots above it, so it must stay last: RecordKey and the static_assert in Cached
    // rely on it.
    kRecordSlots
};

// The name of kKeys[index] as a text, made once: the service's getters and the shipped values take texts.
const std::string& KeyName(std::size_t index) {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const auto& [key, field] : kKeys) all.emplace_back(key);
        return all;
    }();
    return names[index];
}

// The record keys are found by counting back from the end of kKeys. With 18 keys and 9 slots, slot
// 0 is index 9, special_offer_beginner_pack, and slot 7 is index 16, auto_show_popups. A plain key
// appended after them would shift each slot onto the wrong name.
const std::string& RecordKey(std::size_t slot) { return KeyName(std::size(kKeys) - kRecordSlots + slot); }

// Merges several lambdas into one overload set, so std::visit picks the lambda matching the kind
// of field. A new alternative in Field fails to compile until each visit handles it.
template <class... F>
struct Visitor : F... {
    using F::operator()...;
};
template <class... F>
Visitor(F...) -> Visitor<F...>;

void Fault(const std::string& key, const std::string& what) {
    Engine::Log::Error(std::string(kAssetName) + ": '" + key + "' " + what + "; the shipped value is used");
}

// Blank means empty, whitespace alone, or the bare word null with optional whitespace around it. "
// null " is blank, while "nullx" is not, because a character other than whitespace follows the
// fourth letter.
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

// Gives null with `error` filled both for text that does not parse and for a record that Usable
// rejects, so callers handle the two alike. Overloads of Usable must be declared above this
// template.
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

// The first snapshot is taken from the fields as constructed, so fallbacks have a source even if
// LoadSettings never runs. LoadSettings replaces it.
RemoteConfigCollection::RemoteConfigCollection() : m_shipped(std::make_shared<Shipped>(Shipped{GetDefaultValues(), {}})) {}

// Reports the fields as they stand at the call. After LoadRemoteValues that would be the fetched
// values, which is why fallbacks read the m_shipped snapshot and do not call this again.
Engine::OrderedJson RemoteConfigCollection::GetDefaultValues() {
    Engine::OrderedJson values = Engine::OrderedJson::object();
    // The keys are distinct, so each member is appended without a search, into room made once.
    auto& members = values.get_ref<Engine::OrderedJson::object_t&>();
    members.reserve(std::size(kKeys));
    for (const auto& [key, field] : kKeys)
        std::visit(Visitor{[&, key = key](IntField f) { members.emplace_back(key, this->*f); },
                           // The float goes as the double its text names, so the service serves "0.01", not
                           // the float's binary expansion.
                           [&, key = key](FloatField f) {
                               members.emplace_back(
                                   key, Engine::NumberFormat::ParseDouble(Engine::NumberFormat::ToString(this->*f))
                                            .value_or(static_cast<double>(this->*f)));
                           },
                           [&, key = key](TextField f) { members.emplace_back(key, this->*f); }},
                   field);
    return values;
}

// An unknown key gives a JSON null instead of failing, so callers test the type before reading.
// The reference points into the current snapshot and must not be kept across LoadSettings, which
// may free it.
const Engine::OrderedJson& RemoteConfigCollection::ShippedValue(const std::string& key) const {
    static const Engine::OrderedJson none;
    auto it = m_shipped->values.find(key);
    return it == m_shipped->values.end() ? none : *it;
}

void RemoteConfigCollection::LoadRemoteValues(Zandu::Service::IRemoteValues& values) {
    for (std::size_t i = 0; i < std::size(kKeys); ++i) {
        const std::string& key = KeyName(i);
        std::visit(Visitor{[&](IntField f) {
                               const double number = values.GetNumberValue(key);
                               // Cut toward zero, as the service's numbers are doubles; one out of the integer
                               // range is no value.
                               const double whole = std::trunc(number);
                               // The shipped number is the starting value and is replaced only
                               // when the fetched one passes the checks. 3.9 is stored as 3; 0.7
                               // for removeAdTriggerInterval is cut to 0, fails the divisor check
                               // and leaves the shipped number. The range test has to precede the
                               // cast, since converting an out-of-range double to an integer is
                               // undefined.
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
                           [&](FloatField f) {
                               // The magnitude is tested before narrowing because converting a
                               // double beyond the float range is undefined.
                               const double number = values.GetNumberValue(key);
                               if (std::isfinite(number) && std::fabs(number) <= std::numeric_limits<float>::max())
                                   this->*f = static_cast<float>(number);
                               else
                                   Fault(key, "is no number in range");
                           },
                           [&](TextField f) { this->*f = values.GetStringValue(key); }},
                   kKeys[i].second);
    }
    // The list is derived from ID_Admob_Bidding, so it is rebuilt once the loop has stored the new
    // text.
    ParseIdAdmobBidding();
}

// Splits the text at each bar after dropping spaces. "x1 | x2" becomes "x1|x2": the first pass
// finds the bar at 2 and stores "x1", the second starts at 3, finds none and stores "x2". Empty
// pieces are kept, so "a||b" gives three entries and a trailing bar adds an empty one. An empty
// text gives an empty list.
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

// Tries the given text first and the shipped text second. A blank text is logged only when the
// shipped one has content; if both are blank the key simply has no record and the result is null.
template <class T>
std::shared_ptr<const T> RemoteConfigCollection::ParseRecord(const std::string& key, const std::string& text) const {
    static const std::string none;
    const Engine::OrderedJson& shipped = ShippedValue(key);
    const std::string& shippedText = shipped.is_string() ? shipped.get_ref<const std::string&>() : none;
    std::string error;
    if (!IsBlank(text)) {
        if (auto record = Parse<T>(text, error)) return record;
        Fault(key, "is malformed (" + error + ")");
    } else if (!IsBlank(shippedText)) {
        Fault(key, "has no value");
    }
    // When the shipped text is the very text that has just failed, parsing it again would fail the
    // same way, so null is returned at once.
    if (IsBlank(shippedText) || shippedText == text) return nullptr;
    return ShippedRecord<T>(key, shippedText);
}

// The snapshot's records hold different types behind one pointer type and the cast back is
// unchecked, so a key must be requested with the same T each time. A failed parse is stored as
// null and is not tried again.
template <class T>
std::shared_ptr<const T> RemoteConfigCollection::ShippedRecord(const std::string& key, const std::string& text) const {
    // The fallback logs nothing, so one parse of the shipped text serves every fallback of every copy.
    auto [it, fresh] = m_shipped->records.try_emplace(key);
    if (fresh) {
        std::string error;
        it->second = Parse<T>(text, error);
    }
    return std::static_pointer_cast<const T>(it->second);
}

template <class T>
std::shared_ptr<const T> RemoteConfigCollection::Cached(std::size_t slot, const std::string& text) const {
    static_assert(kRecordCount == kRecordSlots);
    // A record is parsed once per text, so a bad text logs its fault once and fresh values are parsed anew.
    CachedRecord& cached = m_cache[slot];
    // Testing `cached.text` tells an unused slot from one whose text gave no record, so a null
    // result is remembered too. The cast is unchecked: each slot must be used with a single T.
    if (cached.text && *cached.text == text) return std::static_pointer_cast<const T>(cached.record);
    std::shared_ptr<const T> record = ParseRecord<T>(RecordKey(slot), text);
    // The text is copied because the field it came from can be overwritten by the next fetch;
    // comparing against the copy reveals the change. Callers still holding the previous record
    // keep it alive through their own pointer.
    cached = {std::make_shared<const std::string>(text), record};
    return record;
}

// Null when neither the current nor the shipped text yields a record, so callers must check. The
// other pack and feature getters behave the same way.
std::shared_ptr<const SpecialOfferConfig> RemoteConfigCollection::GetBeginnerPack() {
    return Cached<SpecialOfferConfig>(kBeginnerPack, special_offer_beginner_pack);
}
std::shared_ptr<const SpecialOfferConfig> RemoteConfigCollection::GetDoublePack() {
    return Cached<SpecialOfferConfig>(kDoublePack, special_offer_double_pack);
}
std::shared_ptr<const SpecialOfferConfig> RemoteConfigCollection::GetSkinPack() {
    return Cached<SpecialOfferConfig>(kSkinPack, special_offer_skin_pack);
}
std::shared_ptr<const FeatureConfig> RemoteConfigCollection::GetDailyQuestFeature() {
    return Cached<FeatureConfig>(kDailyQuests, feature_daily_quests);
}
std::shared_ptr<const FeatureConfig> RemoteConfigCollection::GetRaceFeature() {
    return Cached<FeatureConfig>(kRace, feature_race);
}
std::shared_ptr<const FeatureConfig> RemoteConfigCollection::GetCollectionFeature() {
    return Cached<FeatureConfig>(kCollection, feature_collection);
}
std::shared_ptr<const OnlineRewardFeatureConfig> RemoteConfigCollection::GetOnlineRewardFeature() {
    return Cached<OnlineRewardFeatureConfig>(kOnlineReward, feature_online_reward);
}

std::shared_ptr<const AutoShowPopupsRemoteCfg> RemoteConfigCollection::GetAutoShowPopups() const {
    if (auto rule = Cached<AutoShowPopupsRemoteCfg>(kAutoShowPopups, auto_show_popups)) return rule;
    // The home screen reads the rule without a check: the record's own values, one show per play.
    auto rule = std::make_shared<AutoShowPopupsRemoteCfg>();
    // Set explicitly because this record bypasses Parse, and with it the check that the divisor is
    // at least 1.
    rule->playTimesPerShow = 1;
    return rule;
}

// Returned by value, so a caller needs no null check: without a usable record it gets the
// thresholds' default-constructed values.
UserSegmentRemoteCfg RemoteConfigCollection::GetUserSegmentCfg() const {
    auto thresholds = Cached<UserSegmentRemoteCfg>(kUserSegment, user_segment_condition);
    return thresholds ? *thresholds : UserSegmentRemoteCfg{};
}

bool RemoteConfigCollection::LoadSettings(std::string_view json, std::string& error) {
    auto root = Engine::ParseJson(json, &error);
    // The fields are untouched up to here, so a failed load leaves the collection as it was. The
    // message is written only for valid JSON of the wrong kind; on a parse failure `error` was
    // passed to the parser.
    if (!root || !root->is_object()) {
        if (root) error = "the asset is not a JSON object";
        return false;
    }
    // An absent member and an explicit null count alike as not authored, and the field silently
    // keeps its value.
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
        // One misfit does not stop the load: it is logged and the remaining keys are still read.
        // Whole numbers are stricter here than in fetched values: 3000000000 is out of range, and
        // a fraction such as 3.9 is refused, not cut.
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
    // Taken after the loop so that the snapshot holds the asset's values. A fresh object is made
    // because copies of the collection may share the previous one, and its empty record map makes
    // fallbacks parse the new texts.
    m_shipped = std::make_shared<Shipped>(Shipped{GetDefaultValues(), {}});
    // The cache compares only a key's current text, yet a slot may hold a fallback record from the
    // previous shipped text. Without this reset, an unchanged malformed text would go on returning
    // that older record.
    m_cache = {};
    return true;
}

} // namespace LiveOps::Config
