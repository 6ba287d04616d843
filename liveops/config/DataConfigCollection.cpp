/*
 * Loads the game's config tables from JSON, checks them and answers queries on their rows. Data
 * comes in either as one file per table through LoadData or as one settings object through
 * LoadSettings; both hand the arrays to ReadRows, which drops rows that do not fit. The first
 * Instance call that finds the asset runs Init and logs what Validate reports, but removes and
 * repairs nothing, so the look-ups still have to cope with bad rows. They return copies of rows,
 * and several depend on the order of the table.
 */
#include "liveops/config/DataConfigCollection.h"

#include <algorithm>
#include <set>

#include "engine/assets/TextAsset.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "framework/utilities/Randomize.h"
#include "liveops/config/RemoteConfigCollection.h"

namespace LiveOps::Config {

namespace {

constexpr const char* kAssetName = "DataConfigCollection";

/// Reads the JSON array `node` into `rows`, one row at a time: a row that does not fit its record is logged
/// with the table's name and position and left out.
template <class T>
void ReadRows(const Engine::Json& node, std::string_view table, std::vector<T>& rows) {
    // Cleared before the array check, so a node of the wrong kind leaves the table empty and not
    // with its earlier rows.
    rows.clear();
    if (!node.is_array()) {
        Engine::Log::Error(std::string(kAssetName) + ": table '" + std::string(table) + "' is not a JSON array");
        return;
    }
    rows.reserve(node.size());
    for (std::size_t i = 0; i < node.size(); ++i) {
        // A fresh record for each element keeps values of the previous row from leaking into this
        // one.
        T row{};
        std::string error;
        // The call with false decides whether the element fits; only then does the call with true
        // fill the record, which is why its result is not looked at.
        if (!Engine::JsonDetail::ReadValue(node[i], row, false, error)) {
            Engine::Log::Error(std::string(kAssetName) + ": table '" + std::string(table) + "' row " + std::to_string(i) +
                               " is malformed and left out: " + error);
            // Later rows move up when one is left out, while the log gives the position in the
            // JSON. If row 1 of skins 0, 1, 2 is dropped, skin 2 lands at position 1 and Validate
            // reports that its id differs from its position.
            continue;
        }
        Engine::JsonDetail::ReadValue(node[i], row, true, error);
        rows.push_back(std::move(row));
    }
}

/// Reads the optional member `name` of `object` into `value`; logs and keeps `value` when it does not fit.
template <class T>
void ReadMember(const Engine::Json& object, const char* name, T& value) {
    auto it = object.find(name);
    // An absent or null member is not an error: the current value simply stays.
    if (it == object.end() || it->is_null()) return;
    std::string error;
    if (!Engine::JsonDetail::ReadValue(*it, value, false, error)) {
        Engine::Log::Error(std::string(kAssetName) + ": field '" + name + "' is malformed and keeps its default: " + error);
        return;
    }
    Engine::JsonDetail::ReadValue(*it, value, true, error);
}

/// Collects the constraint breaks of the tables.
class Checker {
public:
    // Both arguments are held by reference, so the config and the problem list must outlive the
    // checker.
    Checker(const DataConfigCollection& config, std::vector<std::string>& problems) : m_config(config), m_problems(problems) {}

    void Problem(std::string_view table, std::size_t row, const std::string& what) {
        m_problems.push_back(std::string(table) + " row " + std::to_string(row) + ": " + what);
    }
    void TableProblem(std::string_view table, const std::string& what) {
        m_problems.push_back(std::string(table) + ": " + what);
    }

    // Checks one reward: the id against the range of its kind, then the amount. The kind is also
    // kept as a number so that a value outside the enum can still be printed.
    void Reward(std::string_view table, std::size_t row, IDs::RwType type, int32_t id, float value) {
        const int32_t t = static_cast<int32_t>(type);
        const std::string at = "reward " + std::to_string(t) + "/" + std::to_string(id);
        switch (type) {
        case IDs::RwType::r_Currency:
            if (id != IDs::c_Coin && id != IDs::c_Live) Problem(table, row, at + ": no such currency");
            break;
        case IDs::RwType::r_Booster:
            if (id < IDs::b_Size || id > IDs::b_Navigation) Problem(table, row, at + ": no such booster");
            break;
        case IDs::RwType::r_PowerUp:
            if (id < IDs::p_Exp || id > IDs::p_Time) Problem(table, row, at + ": no such power-up");
            break;
        case IDs::RwType::r_Skin:
            // A skin id is an index into the skin table, so the valid range follows the number of
            // rows that were actually loaded.
            if (id < 0 || static_cast<std::size_t>(id) >= m_config.skins.size()) Problem(table, row, at + ": no such skin");
            break;
        // These kinds have no id range to check, only an amount.
        case IDs::RwType::r_InfLiveDuration:
        case IDs::RwType::r_NoAds:
            break;
        default:
            Problem(table, row, "unknown reward kind " + std::to_string(t));
            // With an unknown kind the amount means nothing, so only the kind is reported.
            return;
        }
        // The negated comparison also catches NaN, which `value <= 0` would let through.
        if (!(value > 0.0f)) Problem(table, row, at + ": amount must be positive");
    }

    void Rewards(std::string_view table, std::size_t row, const RewardsConfig& rewards) {
        if (rewards.rwTypes.empty()) Problem(table, row, "grants nothing");
        if (rewards.rwValues.size() < rewards.rwTypes.size()) Problem(table, row, "fewer rwValues than rwTypes");
        // No ids at all is allowed and reads as id 0 throughout; a list that is merely too short
        // is a problem.
        if (!rewards.rwIds.empty() && rewards.rwIds.size() < rewards.rwTypes.size()) {
            Problem(table, row, "fewer rwIds than rwTypes");
        }
        // GetRewards fills gaps with 0, so a short value list shows up twice: with 3 kinds and 2
        // values, the length is reported above and the third reward then fails the positive amount
        // check.
        for (const RewardConfig& reward : rewards.GetRewards()) Reward(table, row, reward.rwType, reward.rwId, reward.rwValue);
    }

    template <class T>
    void RewardRows(std::string_view table, const std::vector<T>& rows) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Chosen at compile time: a row type built on RewardsConfig holds a list of rewards,
            // while other row types must carry a single reward in their own rwType, rwId and
            // rwValue fields.
            if constexpr (std::is_base_of_v<RewardsConfig, T>) Rewards(table, i, rows[i]);
            else Reward(table, i, rows[i].rwType, rows[i].rwId, rows[i].rwValue);
        }
    }

    void Chests(std::string_view table, const std::vector<RewardChestConfig>& rows) {
        if (rows.empty()) TableProblem(table, "must not be empty");
        // Starts at the second row, as each row is compared with the one before it. Equal points
        // are reported too. NextChest stops at the first row above the claimed point, so it gives
        // the right neighbours only if the points rise.
        for (std::size_t i = 1; i < rows.size(); ++i) {
            if (rows[i].point <= rows[i - 1].point) Problem(table, i, "points must rise");
        }
    }

private:
    const DataConfigCollection& m_config;
    std::vector<std::string>& m_problems;
};

} // namespace

DataConfigCollection* DataConfigCollection::Instance() {
    // Callers must allow for null, which is passed on when the asset is not found; a later call
    // then tries again.
    DataConfigCollection* config = Engine::SettingsAssets::Get<DataConfigCollection>(kAssetName);
    if (config && !config->m_initialized) {
        // Raised before Init, so a nested call to Instance during the set-up returns the object
        // and does not start the set-up a second time.
        config->m_initialized = true;
        config->Init();
        // Problems are logged once, on this first call, and do not stop the game from using the
        // tables.
        for (const std::string& problem : config->Validate()) Engine::Log::Error(std::string(kAssetName) + ": " + problem);
    }
    return config;
}

void DataConfigCollection::Init() {
    remote = RemoteConfigCollection::Instance();
    // The ids of daily notifications already sent are kept under this preference key; renaming it
    // would lose track of them.
    m_usedNotifications = Zandu::ZPlayerPrefList<int32_t>::Create("UsedNotifications", {});
}

std::optional<std::string> DataConfigCollection::LoadConfig(const std::string& pFile) {
    std::string error;
    auto text = Engine::TextAsset::ReadContentFile("tables/" + pFile + ".json", &error);
    // The failure is logged here, so a caller only has to skip the table.
    if (!text) Engine::Log::Error(std::string(kAssetName) + ": " + error);
    return text;
}

void DataConfigCollection::LoadData() {
    VisitTables([this](const char*, const char* file, auto& rows) {
        // Emptied first, so a table whose file is missing or unparsable ends up empty while the
        // remaining tables still load.
        rows.clear();
        std::optional<std::string> text = LoadConfig(file);
        if (!text) return;
        std::string error;
        std::optional<Engine::Json> document = Engine::ParseJson(*text, &error);
        if (!document) {
            Engine::Log::Error(std::string(kAssetName) + ": table '" + file + "' is not JSON: " + error);
            return;
        }
        ReadRows(*document, file, rows);
    });
}

bool DataConfigCollection::LoadSettings(std::string_view json, std::string& error) {
    std::optional<Engine::Json> document = Engine::ParseJson(json, &error);
    // Nothing has been changed yet when this returns false. The parser fills `error` for broken
    // text; valid JSON of another kind, such as an array, gets its message here.
    if (!document || !document->is_object()) {
        if (document) error = "not a JSON object";
        return false;
    }
    VisitTables([&document](const char* field, const char*, auto& rows) {
        auto it = document->find(field);
        // Unlike LoadData, a missing or null table keeps the rows it already has; one that is
        // present but not an array is emptied by ReadRows.
        if (it != document->end() && !it->is_null()) ReadRows(*it, field, rows);
    });
    ReadMember(*document, "m_swapEdibleDictionary", m_swapEdibleDictionary);
    ReadMember(*document, "freeCoinEnabled", freeCoinEnabled);
    ReadMember(*document, "shopItemFreeItemEnabled", shopItemFreeItemEnabled);
    ReadMember(*document, "x2RewardLiveOps", x2RewardLiveOps);
    ReadMember(*document, "levelShowBanner", levelShowBanner);
    // True means only that the document was an object. Malformed rows and members are logged and
    // do not change the result.
    return true;
}

// Goes through the tables and collects every broken constraint it finds, not just the first,
// without changing any row. Row numbers in the messages are positions in the loaded table, which
// can be lower than those in the JSON when rows were left out.
std::vector<std::string> DataConfigCollection::Validate() const {
    std::vector<std::string> problems;
    Checker check(*this, problems);

    check.RewardRows("dailyRws", dailyRws);
    std::set<int32_t> groups;
    for (std::size_t i = 0; i < dailyRws.size(); ++i) {
        if (dailyRws[i].day < 1 || dailyRws[i].day > 7) check.Problem("dailyRws", i, "day must be 1 to 7");
        groups.insert(dailyRws[i].group);
    }
    // GetDailyRewards returns an empty list for a group without rows, so both calendar groups must
    // be present.
    for (int32_t group : {1, 2}) {
        if (!groups.contains(group)) check.TableProblem("dailyRws", "has no row of group " + std::to_string(group));
    }

    bool hasDaily = false;
    std::set<int32_t> notificationIds;
    for (std::size_t i = 0; i < notifications.size(); ++i) {
        const NotificationConfig& n = notifications[i];
        // The insert fails for an id seen before, so the later row is the one reported. Ids must
        // differ because the list of sent notifications stores ids: rows sharing one would be used
        // up together.
        if (!notificationIds.insert(n.id).second) check.Problem("notifications", i, "id " + std::to_string(n.id) + " repeats");
        if (n.title.empty()) check.Problem("notifications", i, "has no title key");
        if (n.type == "daily" || n.type == "no_active") {
            hasDaily = hasDaily || n.type == "daily";
            if (n.time < 0 || n.time > 23) check.Problem("notifications", i, "hour must be 0 to 23");
            if (n.type == "no_active" && n.delay < 1) check.Problem("notifications", i, "delay must be at least one day");
        } else if (n.type == "event") {
            if (n.dayOfWeek < 0 || n.dayOfWeek > 6) check.Problem("notifications", i, "day of week must be 0 to 6");
            // Here the time is an offset from midnight and not an hour of the day, so it has no
            // upper limit: 26 passes for an event but fails for a daily row.
            if (n.time < 0) check.Problem("notifications", i, "hour offset must not be negative");
        } else {
            check.Problem("notifications", i, "unknown type '" + n.type + "'");
        }
    }
    // Without such a row GetRandomDailyNotification has nothing to choose from.
    if (!hasDaily) check.TableProblem("notifications", "has no \"daily\" row");

    check.Chests("levelChests", levelChests);
    check.RewardRows("levelChests", levelChests);
    check.Chests("starChests", starChests);
    check.RewardRows("starChests", starChests);

    check.RewardRows("shopItems", shopItems);
    std::set<std::string> packIds;
    std::set<int32_t> shopIds;
    for (std::size_t i = 0; i < shopItems.size(); ++i) {
        const ShopItemConfig& item = shopItems[i];
        if (item.packId.empty()) check.Problem("shopItems", i, "has no packId");
        else if (!packIds.insert(item.packId).second) check.Problem("shopItems", i, "packId '" + item.packId + "' repeats");
        if (!shopIds.insert(item.id).second) check.Problem("shopItems", i, "id " + std::to_string(item.id) + " repeats");
        if (!(item.price > 0.0f)) check.Problem("shopItems", i, "price must be positive");
    }

    for (std::size_t i = 0; i < skins.size(); ++i) {
        // Skin ids double as positions; the reward check above relies on it when it compares an id
        // with the table size.
        if (skins[i].id != static_cast<int32_t>(i)) check.Problem("skins", i, "id must equal the position");
        if (skins[i].coinCost < 0) check.Problem("skins", i, "coin cost must not be negative");
    }
    if (skins.empty()) check.TableProblem("skins", "must not be empty");

    if (freeRws.empty()) check.TableProblem("freeRws", "must not be empty");
    check.RewardRows("freeRws", freeRws);
    bool anyWeight = false;
    for (std::size_t i = 0; i < freeRws.size(); ++i) {
        if (freeRws[i].weight < 0) check.Problem("freeRws", i, "weight must not be negative");
        // A weight of 0 is valid for a single row, but the draw needs at least one above 0:
        // weights 0, 0, 5 pass, 0, 0, 0 do not.
        anyWeight = anyWeight || freeRws[i].weight > 0;
    }
    if (!freeRws.empty() && !anyWeight) check.TableProblem("freeRws", "has no positive weight");

    check.RewardRows("collectionMilestones", collectionMilestones);
    for (std::size_t i = 0; i < collectionMilestones.size(); ++i) {
        const CollectionMilestoneConfig& m = collectionMilestones[i];
        if (i > 0 && m.milestone <= collectionMilestones[i - 1].milestone) check.Problem("collectionMilestones", i, "milestones must rise");
        // There is no upper limit, because the index wraps around the pool size.
        if (m.itemIndex < 0) check.Problem("collectionMilestones", i, "item index must not be negative");
        if (m.requiredNumber < 1) check.Problem("collectionMilestones", i, "required number must be positive");
    }

    std::set<int32_t> questIds;
    for (std::size_t i = 0; i < dailyQuests.size(); ++i) {
        const PointBasedTaskConfig& q = dailyQuests[i];
        const int32_t type = static_cast<int32_t>(q.taskType);
        if (!questIds.insert(q.id).second) check.Problem("dailyQuests", i, "id " + std::to_string(q.id) + " repeats");
        // The range test takes the task types as consecutive numbers; a type added before the
        // first or after the last named here would be reported until the bounds are moved.
        if (type < IDs::Task_Play_Hours || type > IDs::Task_Earn_Coin) check.Problem("dailyQuests", i, "unknown task type");
        if (q.targetNumber < 1) check.Problem("dailyQuests", i, "target number must be positive");
        if (q.point < 1) check.Problem("dailyQuests", i, "points must be positive");
        // 0 stands for any booster and is accepted here, whereas a reward must name a particular
        // one and starts at b_Size.
        if (q.taskType == IDs::TaskType::Task_Use_Booster && (q.targetId < 0 || q.targetId > IDs::b_Navigation)) {
            check.Problem("dailyQuests", i, "no such booster");
        }
        if (q.taskType == IDs::TaskType::Task_Use_PowerUp && (q.targetId < 0 || q.targetId > IDs::p_Time)) {
            check.Problem("dailyQuests", i, "no such power-up");
        }
    }
    check.RewardRows("dailyQuestRewards", dailyQuestRewards);

    for (std::size_t i = 0; i < boosterItems.size(); ++i) {
        // Booster ids start at 1, so the row at position 0 must hold id 1. Together with the count
        // below this fixes the table to ids 1 to 4 in order; a new booster needs both the row and
        // the new count.
        if (static_cast<int32_t>(boosterItems[i].id) != static_cast<int32_t>(i) + 1) check.Problem("boosterItems", i, "id must be the position + 1");
        if (boosterItems[i].price < 1) check.Problem("boosterItems", i, "price must be positive");
    }
    if (boosterItems.size() != 4) check.TableProblem("boosterItems", "must list the 4 boosters");
    for (std::size_t i = 0; i < powerUpItems.size(); ++i) {
        if (powerUpItems[i].id != static_cast<int32_t>(i) + 1) check.Problem("powerUpItems", i, "id must be the position + 1");
        if (powerUpItems[i].price < 1) check.Problem("powerUpItems", i, "price must be positive");
    }
    if (powerUpItems.size() != 2) check.TableProblem("powerUpItems", "must list the 2 power-ups");

    check.RewardRows("raceRws", raceRws);
    for (std::size_t i = 0; i < raceRws.size(); ++i) {
        if (raceRws[i].round < 1 || raceRws[i].round > 3) check.Problem("raceRws", i, "round must be 1 to 3");
        if (raceRws[i].rank < 1) check.Problem("raceRws", i, "rank must be positive");
    }
    if (onlineRws.empty()) check.TableProblem("onlineRws", "must not be empty");
    check.RewardRows("onlineRws", onlineRws);
    // The two tables share a row type and the same checks; comparing addresses tells which name to
    // put in the messages.
    for (auto* table : {&weeklyContestRws, &dailyTournamentRws}) {
        const char* name = table == &weeklyContestRws ? "weeklyContestRws" : "dailyTournamentRws";
        check.RewardRows(name, *table);
        for (std::size_t i = 0; i < table->size(); ++i) {
            if ((*table)[i].rank < 1) check.Problem(name, i, "rank must be positive");
        }
    }
    return problems;
}

// --- look-ups ------------------------------------------------------------------------------------------

std::optional<FreeRewardConfig> DataConfigCollection::GetRandomFreeReward() const {
    if (freeRws.empty()) return std::nullopt;
    std::vector<int32_t> weights;
    weights.reserve(freeRws.size());
    // One weight per row in table order, so the drawn index is also the row's position.
    for (const FreeRewardConfig& row : freeRws) weights.push_back(row.weight);
    const int32_t index = Zandu::Randomize::GetRandomIndexOfChances(std::span<const int32_t>(weights));
    // Whatever index comes back is forced into the table: -1 would give row 0, and an index equal
    // to the size the last row. The early return for an empty table keeps the upper bound from
    // falling below 0.
    return freeRws[static_cast<std::size_t>(std::clamp<int32_t>(index, 0, static_cast<int32_t>(freeRws.size()) - 1))];
}

std::optional<NotificationConfig> DataConfigCollection::GetRandomDailyNotification() {
    // The list does not exist yet if the object was not obtained through Instance.
    if (!m_usedNotifications) Init();
    // Collects the daily rows whose ids are not on the sent list. The pointers lead into
    // `notifications`, so the table must not change while they are in use.
    auto candidates = [this] {
        std::vector<const NotificationConfig*> found;
        for (const NotificationConfig& row : notifications) {
            if (row.type == "daily" && !m_usedNotifications->Contain(row.id)) found.push_back(&row);
        }
        return found;
    };
    std::vector<const NotificationConfig*> found = candidates();
    if (found.empty()) {
        // Each daily row has had its turn, so a new round begins: with ids 1, 2, 3 all sent, the
        // list is emptied and all three are candidates again. The one sent last may therefore come
        // up twice in a row.
        m_usedNotifications->Clear();
        found = candidates();
    }
    // Still empty after the reset means that the table has no daily row at all.
    if (found.empty()) {
        Engine::Log::Error(std::string(kAssetName) + ": no \"daily\" notification to send");
        return std::nullopt;
    }
    // The upper bound must be exclusive for this to be a valid index, and the list is not empty at
    // this point.
    const NotificationConfig* chosen = found[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int32_t>(found.size())))];
    m_usedNotifications->Add(chosen->id);
    return *chosen;
}

std::vector<DailyRewardConfig> DataConfigCollection::GetDailyRewards(int32_t group) const {
    std::vector<DailyRewardConfig> rows;
    // Rows keep their table order; they are not sorted by day.
    for (const DailyRewardConfig& row : dailyRws) {
        if (row.group == group) rows.push_back(row);
    }
    return rows;
}

std::optional<RewardChestConfig> DataConfigCollection::GetLevelChest(int32_t chestLevel) const {
    for (const RewardChestConfig& row : levelChests) {
        // Only an exact point matches: a level between two chests, or one past the end of the
        // table, gives nothing.
        if (row.point == chestLevel) return row;
    }
    return std::nullopt;
}

std::size_t DataConfigCollection::PastTableRow(int32_t point, std::size_t count) {
    // Avoids a remainder by zero below.
    if (count == 0) return 0;
    // A fixed integer mix of the point spreads neighbouring chests over the table.
    uint32_t h = static_cast<uint32_t>(point);
    // The same point gives the same row on each call, so a chest made past the table keeps its
    // rewards without anything being saved. The arithmetic is unsigned, so the products wrap in a
    // defined way. Changing a shift or factor would change the rewards of those chests.
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return static_cast<std::size_t>(h % static_cast<uint32_t>(count));
}

namespace {

/// The walk of a chest table: (last row at or below `claimed`, first row above it); past the table, two new
/// chests at `currentPoint` and `currentPoint + step` sharing the rewards of the row chosen for `currentPoint`.
DataConfigCollection::ChestPair NextChest(const std::vector<RewardChestConfig>& table, int32_t claimed, int32_t currentPoint,
                                          int32_t step) {
    std::optional<RewardChestConfig> current;
    for (const RewardChestConfig& row : table) {
        // The first row above the claimed point ends the walk. With chests at 10, 20, 30 and 20
        // claimed, the result is 20 and 30; with 5 claimed, the first half is empty, as no row
        // lies at or below it.
        if (row.point > claimed) return {current, row};
        current = row;
    }
    if (table.empty()) return {std::nullopt, std::nullopt};
    const RewardChestConfig& drawn = table[DataConfigCollection::PastTableRow(currentPoint, table.size())];
    RewardChestConfig made = drawn;
    made.point = currentPoint;
    RewardChestConfig next = drawn;
    // Added in 64 bits, so a point close to the int32 limit does not cause signed overflow in the
    // sum.
    next.point = static_cast<int32_t>(static_cast<int64_t>(currentPoint) + step);
    return {made, next};
}

int32_t FloorToTens(int32_t value) {
    // Division truncates toward zero, so a negative value with a remainder needs one ten less: 23
    // gives 20, -5 gives -10, and -10 stays -10.
    const int32_t tens = value / 10 - ((value % 10 < 0) ? 1 : 0);
    return tens * 10;
}

} // namespace

DataConfigCollection::ChestPair DataConfigCollection::GetNextLevelChest(int32_t level) const {
    // Past the table, level chests sit on multiples of ten: if the last row is at 100, level 123
    // gives chests at 120 and 130.
    return NextChest(levelChests, level, FloorToTens(level), 10);
}

DataConfigCollection::ChestPair DataConfigCollection::GetNextStarChest(int32_t stars) const {
    // Star chests made past the table count from the current total without rounding: 205 stars
    // give 205 and 225.
    return NextChest(starChests, stars, stars, 20);
}

std::vector<PointBasedTaskConfig> DataConfigCollection::GetRandomDailyQuests() const {
    // `groups` and `order` run in parallel: the group at a position holds the rows of the task
    // type at that position. Types are listed as they first appear in the table.
    std::vector<std::vector<const PointBasedTaskConfig*>> groups;
    std::vector<IDs::TaskType> order;
    for (const PointBasedTaskConfig& row : dailyQuests) {
        auto it = std::find(order.begin(), order.end(), row.taskType);
        if (it == order.end()) {
            order.push_back(row.taskType);
            groups.emplace_back();
            groups.back().push_back(&row);
        } else {
            groups[static_cast<std::size_t>(it - order.begin())].push_back(&row);
        }
    }
    std::vector<PointBasedTaskConfig> drawn;
    drawn.reserve(groups.size());
    for (const auto& group : groups) {
        // One row per task type, with equal chances within the type: rows of types 1, 2, 1, 3 give
        // three quests, the first from rows 0 and 2. A group is created together with its first
        // row, so the range is never empty.
        drawn.push_back(*group[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int32_t>(group.size())))]);
    }
    return drawn;
}

std::optional<PointBasedTaskConfig> DataConfigCollection::GetDailyQuest(int32_t pId) const {
    for (const PointBasedTaskConfig& row : dailyQuests) {
        if (row.id == pId) return row;
    }
    return std::nullopt;
}

std::vector<PointBasedTaskRewardConfig> DataConfigCollection::GetDailyQuestReward(int32_t pTotalPoint) const {
    std::vector<PointBasedTaskRewardConfig> rows;
    for (const PointBasedTaskRewardConfig& row : dailyQuestRewards) {
        // Returns each reward reached so far, not just the highest: with thresholds 20, 50 and
        // 100, a total of 60 gives the rows at 20 and 50. What was already claimed is not
        // considered here.
        if (row.pointRequired <= pTotalPoint) rows.push_back(row);
    }
    return rows;
}

std::optional<RaceRewardConfig> DataConfigCollection::GetRaceReward(int32_t round, int32_t rank) const {
    for (const RaceRewardConfig& row : raceRws) {
        // Rank and round must both match; if two rows share them, the earlier one wins.
        if (row.rank == rank && row.round == round) return row;
    }
    return std::nullopt;
}

std::optional<ShopItemConfig> DataConfigCollection::GetShopItem(std::string_view packId) const {
    for (const ShopItemConfig& row : shopItems) {
        if (row.packId == packId) return row;
    }
    return std::nullopt;
}

} // namespace LiveOps::Config
