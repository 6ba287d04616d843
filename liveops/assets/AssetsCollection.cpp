/*
 * Answers which picture or asset row belongs to a reward, currency, booster, power-up, skin, task
 * or collection item, from tables held in one settings asset. Some tables are searched by key,
 * where the first matching row wins; skins and collection items are addressed by their position,
 * so reordering those rows changes what an id means. The shared accessor checks a newly seen asset
 * and logs its problems, but still returns it, so callers must be ready for null icons.
 */
#include "liveops/assets/AssetsCollection.h"

#include "engine/log/Log.h"

namespace LiveOps::Config {

namespace {
constexpr const char* kAssetName = "AssetsCollection";
}

// Only the two task types below give a name; the rest give nullopt, so test the result before
// using it.
std::optional<std::string> TaskAsset::GetEnumType() const {
    if (taskType == IDs::TaskType::Task_Use_PowerUp) return std::string("PowerUp");
    if (taskType == IDs::TaskType::Task_Use_Booster) return std::string("Booster");
    return std::nullopt;
}

// Orders by the task type's numeric value alone: two rows of the same type with different targets
// compare as 0. Comparing instead of subtracting leaves no room for overflow.
int TaskAsset::CompareTo(const TaskAsset& other) const {
    const int32_t a = static_cast<int32_t>(taskType);
    const int32_t b = static_cast<int32_t>(other.taskType);
    return a < b ? -1 : (a > b ? 1 : 0);
}

AssetsCollection* AssetsCollection::Instance() {
    // Remembers the last asset checked, by address. Repeated calls therefore cost one pointer
    // comparison, while an asset at another address is validated afresh. A failed load is returned
    // as null without being remembered.
    static const AssetsCollection* validated = nullptr;
    AssetsCollection* assets = Engine::SettingsAssets::Get<AssetsCollection>(kAssetName);
    if (assets && assets != validated) {
        validated = assets;
        for (const std::string& problem : assets->Validate()) Engine::Log::Error(std::string(kAssetName) + ": " + problem);
    }
    return assets;
}

// The reward's type decides how rwId is read: as a currency, booster or power-up id, or as a
// position in the skin table.
std::shared_ptr<Engine::Sprite> AssetsCollection::GetRewardIcon(const RewardConfig& pReward) const {
    switch (pReward.rwType) {
    case IDs::RwType::r_Currency:
        return GetCurrencyIcon(static_cast<IDs::Currency>(pReward.rwId));
    case IDs::RwType::r_Booster:
        if (const BoosterAsset* asset = GetBoosterIcon(static_cast<IDs::Booster>(pReward.rwId))) return asset->icon.Sprite();
        return nullptr;
    case IDs::RwType::r_PowerUp:
        if (const PowerAsset* asset = GetPowerUpIcon(static_cast<IDs::PowerUp>(pReward.rwId))) return asset->icon.Sprite();
        return nullptr;
    case IDs::RwType::r_Skin:
        // An unknown skin gives no icon here, whereas GetSkinIcon falls back to the first skin.
        // With 5 skins, id 7 yields null here and skin 0 there.
        if (pReward.rwId < 0 || static_cast<std::size_t>(pReward.rwId) >= skins.size()) return nullptr;
        return skins[static_cast<std::size_t>(pReward.rwId)].skin2D.Sprite();
    default:
        // Other reward types have one icon per type, so rwId plays no part.
        return GetRewardTypeIcon(pReward.rwType);
    }
}

std::shared_ptr<Engine::Sprite> AssetsCollection::GetRewardTypeIcon(IDs::RwType pType) const {
    for (const auto& pair : rwTypeIcons) {
        if (pair.k == pType) return pair.v.Sprite();
    }
    return nullptr;
}

std::shared_ptr<Engine::Sprite> AssetsCollection::GetCurrencyIcon(IDs::Currency currency) const {
    for (const auto& pair : currencyIcons) {
        if (pair.k == currency) return pair.v.Sprite();
    }
    return nullptr;
}

// Returns the whole row, so the caller can pick the normal or the disabled icon. The pointer leads
// into the vector and holds only while that vector is left unchanged.
const BoosterAsset* AssetsCollection::GetBoosterIcon(IDs::Booster booster) const {
    for (const BoosterAsset& asset : boosters) {
        if (asset.id == booster) return &asset;
    }
    return nullptr;
}

const PowerAsset* AssetsCollection::GetPowerUpIcon(IDs::PowerUp powerUp) const {
    for (const PowerAsset& asset : powerUps) {
        if (asset.id == powerUp) return &asset;
    }
    return nullptr;
}

// A position outside the table is logged as an error as well as answered with null; the other
// lookups miss silently.
std::shared_ptr<Engine::Sprite> AssetsCollection::GetCollectionItemIcon(int32_t itemIdx) const {
    if (itemIdx < 0 || static_cast<std::size_t>(itemIdx) >= collectionItemIcons.size()) {
        Engine::Log::Error(std::string(kAssetName) + ": no collection item " + std::to_string(itemIdx));
        return nullptr;
    }
    return collectionItemIcons[static_cast<std::size_t>(itemIdx)].icon.Sprite();
}

// Type and target must both match; there is no fallback to a row that shares only the type.
std::shared_ptr<Engine::Sprite> AssetsCollection::GetTaskIcon(IDs::TaskType taskType, int32_t targetId) const {
    for (const TaskAsset& asset : tasks) {
        if (asset.taskType == taskType && asset.targetId == targetId) return asset.icon.Sprite();
    }
    return nullptr;
}

const SkinAsset* AssetsCollection::GetSkinIcon(int32_t id) const {
    // The fallback to row 0 below needs at least one row, so the empty table is ruled out first.
    // This is the only case that returns null.
    if (skins.empty()) return nullptr;
    if (id < 0 || static_cast<std::size_t>(id) >= skins.size()) id = 0;
    return &skins[static_cast<std::size_t>(id)];
}

// Collects all problems instead of stopping at the first, so one run shows everything to correct
// in the data. It changes nothing in the asset.
std::vector<std::string> AssetsCollection::Validate() const {
    std::vector<std::string> problems;
    // Checks that the icon library knows the picture's name. A bad third avatar reads
    // "avatar.avatars row 2: no icon named '...'", as rows count from 0.
    auto picture = [&problems](const std::string& where, const Picture& p) {
        if (!IconLibrary::Has(p.name)) problems.push_back(where + ": no icon named '" + p.name + "'");
    };
    for (std::size_t i = 0; i < currencyIcons.size(); ++i) picture("currencyIcons row " + std::to_string(i), currencyIcons[i].v);
    for (std::size_t i = 0; i < boosters.size(); ++i) {
        picture("boosters row " + std::to_string(i), boosters[i].icon);
        picture("boosters row " + std::to_string(i), boosters[i].iconDisabled);
    }
    for (std::size_t i = 0; i < powerUps.size(); ++i) {
        picture("powerUps row " + std::to_string(i), powerUps[i].icon);
        picture("powerUps row " + std::to_string(i), powerUps[i].iconDisabled);
    }
    for (std::size_t i = 0; i < rwTypeIcons.size(); ++i) picture("rwTypeIcons row " + std::to_string(i), rwTypeIcons[i].v);
    for (std::size_t i = 0; i < collectionItemIcons.size(); ++i) {
        picture("collectionItemIcons row " + std::to_string(i), collectionItemIcons[i].icon);
        // Only an empty definition is reported; whether the named edible exists is not checked
        // here.
        if (collectionItemIcons[i].edibleDefinition.empty()) {
            problems.push_back("collectionItemIcons row " + std::to_string(i) + ": no edible definition");
        }
    }
    for (std::size_t i = 0; i < skins.size(); ++i) {
        picture("skins row " + std::to_string(i), skins[i].skin2D);
        picture("skins row " + std::to_string(i), skins[i].skin3D);
    }
    for (std::size_t i = 0; i < tasks.size(); ++i) picture("tasks row " + std::to_string(i), tasks[i].icon);
    // Pairing each list with its label lets the four avatar lists share the same two checks: not
    // empty, and each picture known.
    const std::pair<const char*, const std::vector<Picture>*> lists[] = {
        {"avatar.avatars", &avatar.avatars}, {"avatar.bigFrames", &avatar.bigFrames},
        {"avatar.smallFrames", &avatar.smallFrames}, {"avatar.frameIcons", &avatar.frameIcons}};
    for (const auto& [name, list] : lists) {
        if (list->empty()) problems.push_back(std::string(name) + ": must not be empty");
        for (std::size_t i = 0; i < list->size(); ++i) picture(std::string(name) + " row " + std::to_string(i), (*list)[i]);
    }
    // Without skins GetSkinIcon has nothing to fall back on, and without collection items every
    // index is out of range. Empty currency, booster, power-up, reward-type or task tables are not
    // reported.
    if (skins.empty()) problems.push_back("skins: must not be empty");
    if (collectionItemIcons.empty()) problems.push_back("collectionItemIcons: must not be empty");
    return problems;
}

} // namespace LiveOps::Config
