/*
 * Changes the amounts and progress of the save record and raises an event once the fields are
 * written. Currency additions end in SetCurrency, and booster and power-up changes end in one
 * shared method per kind, so the check against negative results comes before the first write.
 * Lives and their regeneration countdown are kept in step inside SetCurrency. Loading finishes
 * with a repair of the stars list, whose order matters because the current stage is read from its
 * last entry.
 */
#include "liveops/models/PlayerData.h"

#include <algorithm>
#include <numeric>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "liveops/models/ModelEvents.h"
#include "liveops/models/ModelSupport.h"

namespace LiveOps::Data {

using namespace LiveOps::Config;

// --- progress ------------------------------------------------------------------------------------------

void PlayerData::CompleteStage(int32_t pStage, int32_t stars) {
    stage = pStage;
    for (StageStarsEntry& entry : stageStars) {
        if (entry.k == pStage) {
            entry.v = stars;
            return;
        }
    }
    // A new stage goes to the end of the list, which makes it the one GetCurrentStage answers.
    stageStars.emplace_back(pStage, stars);
    DispatchEvent(LevelChangedEvent{});
}

void PlayerData::SetStage(int32_t value) {
    // Values below 1 skip this shortcut, so setting 0 on a stage of 0 still raises the event.
    if (value >= 1 && value == stage) return;
    stage = value;
    DispatchEvent(LevelChangedEvent{});
}

// Relies on list order rather than on `stage`: entries for 1, 2 and 3 give 3, while Level()
// answers 4 when `stage` is 3.
int32_t PlayerData::GetCurrentStage() const { return stageStars.empty() ? 1 : stageStars.back().k; }

int32_t PlayerData::GetTotalStars() const {
    int32_t total = 0;
    for (const StageStarsEntry& entry : stageStars) total = ModelSupport::SaturatingAdd(total, entry.v);
    return total;
}

void PlayerData::AddLevelFinishTime(int32_t pSeconds) {
    if (pSeconds <= 0) return;
    levelFinishTimes.push_back(pSeconds);
    // Removes the whole excess, not just one entry, so a longer loaded list is cut as well: 12
    // loaded times plus the new one make 13, and the oldest 3 go.
    if (levelFinishTimes.size() > MAX_LEVEL_FINISH_TIMES)
        levelFinishTimes.erase(levelFinishTimes.begin(),
                               levelFinishTimes.begin() + static_cast<std::ptrdiff_t>(levelFinishTimes.size() -
                                                                                     MAX_LEVEL_FINISH_TIMES));
}

int32_t PlayerData::GetAvrLevelFinishTime() const {
    if (levelFinishTimes.empty()) return 60;
    // The int64_t start value makes the whole sum run in 64 bits; times of 100, 101 and 103 add up
    // to 304 and average 101.
    const int64_t sum = std::accumulate(levelFinishTimes.begin(), levelFinishTimes.end(), int64_t{0});
    return static_cast<int32_t>(sum / static_cast<int64_t>(levelFinishTimes.size()));
}

// --- currencies ----------------------------------------------------------------------------------------

int32_t PlayerData::GetCurrency(IDs::Currency currency) const {
    switch (currency) {
        case IDs::Currency::c_Coin: return coin;
        case IDs::Currency::c_Live: return live;
    }
    return 0;
}

bool PlayerData::SetCurrency(IDs::Currency currency, int32_t pValue, const std::string& pPlacement) {
    // Checked before the first write, so a refusal leaves both the amount and the countdown as
    // they were.
    if (pValue < 0) {
        Engine::Log::Error(fmt::format("SetCurrency: refused {} for currency {} ({}): amounts never go below 0",
                                       pValue, static_cast<int32_t>(currency), pPlacement));
        return false;
    }
    int32_t preValue = 0;
    int32_t curValue = pValue;
    switch (currency) {
        case IDs::Currency::c_Live:
            preValue = live;
            live = std::min(pValue, MAX_LIVE);
            // Full lives need no countdown, and the event must report the capped count: asking for
            // 7 stores and reports 5.
            if (live == MAX_LIVE) {
                liveRegenTime = 0;
                curValue = MAX_LIVE;
            } else if (liveRegenTime <= 0) {
                // Only a stopped countdown is started. Going from 4 lives to 3 with 120 seconds
                // left keeps the 120, so spending a life does not cost the player the progress
                // towards the next one.
                liveRegenTime = LIVE_REGEN;
            }
            break;
        case IDs::Currency::c_Coin:
            preValue = coin;
            coin = pValue;
            break;
    }
    DispatchEvent(CurrencyChangedEvent(currency, preValue, curValue, pPlacement));
    return true;
}

bool PlayerData::AddCurrency(IDs::Currency currency, int32_t pValue, const std::string& pPlacement) {
    if (pValue == 0) return true;
    const int32_t owned = GetCurrency(currency);
    // The spend is negated in 64 bits because the lowest int has no positive counterpart. With 30
    // owned, -50 is refused, while -30 passes and leaves 0.
    if (pValue < 0 && owned < -static_cast<int64_t>(pValue)) {
        Engine::Log::Error(fmt::format("AddCurrency: refused spending {} of currency {} with {} owned ({})", -int64_t{pValue},
                                       static_cast<int32_t>(currency), owned, pPlacement));
        return false;
    }
    // The sum may exceed MAX_LIVE here, since SetCurrency applies the cap: 4 lives plus 3 ask for
    // 7 and end at 5.
    return SetCurrency(currency, ModelSupport::SaturatingAdd(owned, pValue), pPlacement);
}

void PlayerData::AddInfEnergyDuration(int32_t duration, const std::string& pPlacement) {
    // A negative duration shortens the time and stops at 0: 100 seconds with -250 added leave 0.
    liveInfDuration = std::max(0, ModelSupport::SaturatingAdd(liveInfDuration, duration));
    DispatchEvent(CurrencyChangedEvent(IDs::Currency::c_Live, live, live, pPlacement));
}

// --- boosters and power-ups ----------------------------------------------------------------------------

namespace {

// The first match wins if a key occurs twice. The pointer leads into the vector, so it must not be
// used after an entry has been appended.
template <class Entry, class Key>
const Entry* FindEntry(const std::vector<Entry>& list, Key key) {
    for (const Entry& entry : list)
        if (entry.k == key) return &entry;
    return nullptr;
}

// The same search for callers that write through the result; the constness of the list selects the
// overload.
template <class Entry, class Key>
Entry* FindEntry(std::vector<Entry>& list, Key key) {
    for (Entry& entry : list)
        if (entry.k == key) return &entry;
    return nullptr;
}

// The new count of an add or set, or -1 when it would go below 0.
int64_t NewCount(int32_t current, int32_t pValue, bool add) {
    // Added in 64 bits, so a large sum reaches the cap below instead of wrapping.
    const int64_t next = add ? static_cast<int64_t>(current) + pValue : pValue;
    // -1 can serve as the refusal mark because a valid count is never negative: 2 owned with -3
    // added is refused, with -2 added it gives 0.
    return next < 0 ? -1 : std::min<int64_t>(next, INT32_MAX);
}

} // namespace

int32_t PlayerData::GetBooster(IDs::Booster pBooster) const {
    const BoosterEntry* entry = FindEntry(boosters, pBooster);
    return entry ? entry->v : 0;
}

int32_t PlayerData::GetPowerUp(IDs::PowerUp pPowerUp) const {
    const PowerUpEntry* entry = FindEntry(powerUps, pPowerUp);
    return entry ? entry->v : 0;
}

// Works for both adding and setting. Unlike AddCurrency it has no shortcut for 0: adding 0 to a
// missing booster appends an entry of 0 and raises the event with 0 as both counts.
bool PlayerData::ChangeBooster(IDs::Booster pBooster, int32_t pValue, bool add, const std::string& pPlacement) {
    BoosterEntry* entry = FindEntry(boosters, pBooster);
    const int32_t preValue = entry ? entry->v : 0;
    const int64_t next = NewCount(preValue, pValue, add);
    // Refused before an entry is created, so a failed spend of a missing booster leaves the list
    // untouched.
    if (next < 0) {
        Engine::Log::Error(fmt::format("{}Booster: refused {} for booster {} with {} owned ({})", add ? "Add" : "Set",
                                       pValue, static_cast<int32_t>(pBooster), preValue, pPlacement));
        return false;
    }
    // The pointer is still valid, as nothing has been appended since the search.
    if (entry) entry->v = static_cast<int32_t>(next);
    else boosters.emplace_back(pBooster, static_cast<int32_t>(next));
    DispatchEvent(BoosterChangedEvent(pBooster, preValue, static_cast<int32_t>(next), pPlacement));
    return true;
}

// Follows the same steps as ChangeBooster on the power-up list, with its own event.
bool PlayerData::ChangePowerUp(IDs::PowerUp pPowerUp, int32_t pValue, bool add, const std::string& pPlacement) {
    PowerUpEntry* entry = FindEntry(powerUps, pPowerUp);
    const int32_t preValue = entry ? entry->v : 0;
    const int64_t next = NewCount(preValue, pValue, add);
    if (next < 0) {
        Engine::Log::Error(fmt::format("{}PowerUp: refused {} for power-up {} with {} owned ({})", add ? "Add" : "Set",
                                       pValue, static_cast<int32_t>(pPowerUp), preValue, pPlacement));
        return false;
    }
    if (entry) entry->v = static_cast<int32_t>(next);
    else powerUps.emplace_back(pPowerUp, static_cast<int32_t>(next));
    DispatchEvent(PowerUpChangedEvent(pPowerUp, preValue, static_cast<int32_t>(next), pPlacement));
    return true;
}

// `true` makes `pValue` a difference and `false` a new count: with 5 owned, a value of 3 gives 8
// here and 3 in SetBooster.
bool PlayerData::AddBooster(IDs::Booster pBooster, int32_t pValue, const std::string& pPlacement) {
    return ChangeBooster(pBooster, pValue, true, pPlacement);
}

bool PlayerData::SetBooster(IDs::Booster pBooster, int32_t pValue, const std::string& pPlacement) {
    return ChangeBooster(pBooster, pValue, false, pPlacement);
}

bool PlayerData::AddPowerUp(IDs::PowerUp pPowerUp, int32_t pValue, const std::string& pPlacement) {
    return ChangePowerUp(pPowerUp, pValue, true, pPlacement);
}

bool PlayerData::SetPowerUp(IDs::PowerUp pPowerUp, int32_t pValue, const std::string& pPlacement) {
    return ChangePowerUp(pPowerUp, pValue, false, pPlacement);
}

// --- loading -------------------------------------------------------------------------------------------

namespace {
constexpr int32_t kMaxRepairStage = 100000; // far above any stage count; guards against a corrupt stage number
} // namespace

bool PlayerData::Load() {
    const bool loaded = JObjectData::Load();
    // Runs whatever the load answered; a record whose stage is 0 is left alone by the repair.
    RepairStageStars();
    return loaded;
}

void PlayerData::RepairStageStars() {
    if (stage <= 0) return;
    // The table and the loop below grow with `stage`, so the limit bounds both memory and time.
    if (stage > kMaxRepairStage) {
        Engine::Log::Error(fmt::format("PlayerData: stage {} is beyond any real stage, stars left unrepaired", stage));
        return;
    }
    // Indexed directly by stage number, hence the extra slot, with slot 0 unused.
    std::vector<bool> known(static_cast<std::size_t>(stage) + 1, false);
    for (const StageStarsEntry& entry : stageStars)
        if (entry.k >= 1 && entry.k <= stage) known[static_cast<std::size_t>(entry.k)] = true;
    bool added = false;
    for (int32_t s = 1; s <= stage; ++s) {
        if (known[static_cast<std::size_t>(s)]) continue;
        stageStars.emplace_back(s, 3);
        added = true;
    }
    // Additions land at the end, so entries 1 and 3 with `stage` 3 become 1, 3, 2, and
    // GetCurrentStage would answer 2. Sorting brings 3 back to the end; being stable, it keeps
    // entries of the same stage in their order.
    if (added)
        std::stable_sort(stageStars.begin(), stageStars.end(),
                         [](const StageStarsEntry& a, const StageStarsEntry& b) { return a.k < b.k; });
}

} // namespace LiveOps::Data
