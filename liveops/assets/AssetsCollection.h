#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/ScriptableObject.h"
#include "engine/render/Sprite.h"
#include "framework/runtime/SerializableDictionary.h"
#include "liveops/config/ConfigRecords.h"
#include "liveops/config/IDs.h"
#include "liveops/assets/Picture.h"

namespace LiveOps::Config {

/// Pictures of a booster.
struct BoosterAsset {
    /// The booster.
    IDs::Booster id = static_cast<IDs::Booster>(0);
    /// Its icon.
    Picture icon;
    /// Its icon on a locked or empty button.
    Picture iconDisabled;
    GULMORA_RECORD(id, icon, iconDisabled)
};

/// Pictures of a power-up.
struct PowerAsset {
    /// The power-up.
    IDs::PowerUp id = static_cast<IDs::PowerUp>(0);
    /// Its icon.
    Picture icon;
    /// Its icon on a locked or empty button.
    Picture iconDisabled;
    GULMORA_RECORD(id, icon, iconDisabled)
};

/// An item of the weekly collection.
struct CollectionItemAsset {
    /// Its icon.
    Picture icon;
    /// Id of the edible kind the stage spawns as this item (the key of the stage's edible catalogue).
    std::string edibleDefinition;
    GULMORA_RECORD(icon, edibleDefinition)
};

/// Pictures of a skin.
struct SkinAsset {
    /// The flat picture of menus.
    Picture skin2D;
    /// The picture on the player's hole and projector.
    Picture skin3D;
    GULMORA_RECORD(skin2D, skin3D)
};

/// The icon of a daily-quest task.
struct TaskAsset {
    /// The task kind.
    IDs::TaskType taskType = static_cast<IDs::TaskType>(0);
    /// The booster or power-up id of a use task; 0 for any.
    int32_t targetId = 0;
    /// The icon.
    Picture icon;

    /// The family `targetId` belongs to: "PowerUp" for `Task_Use_PowerUp`, "Booster" for `Task_Use_Booster`,
    /// absent for other tasks (an aid for authoring).
    std::optional<std::string> GetEnumType() const;
    /// Orders by task type: negative, 0 or positive.
    int CompareTo(const TaskAsset& other) const;
    GULMORA_RECORD(taskType, targetId, icon)
};

/// Profile pictures; an avatar or frame number is a position in these lists.
struct Avatar {
    /// Avatar pictures.
    std::vector<Picture> avatars;
    /// Large frames (profile page).
    std::vector<Picture> bigFrames;
    /// Small frames (lists).
    std::vector<Picture> smallFrames;
    /// Frame pictures of the frame chooser.
    std::vector<Picture> frameIcons;
    GULMORA_RECORD(avatars, bigFrames, smallFrames, frameIcons)

    /// The picture at `index` of `list`; a number outside it (an old save, a removed picture, a bad opponent
    /// row) gives the first one, an empty list none.
    static std::shared_ptr<Engine::Sprite> At(const std::vector<Picture>& list, int32_t index) {
        if (list.empty()) return nullptr;
        const bool inside = index >= 0 && static_cast<std::size_t>(index) < list.size();
        return list[inside ? static_cast<std::size_t>(index) : 0].Sprite();
    }
};

/// The settings asset "AssetsCollection": pictures by identifier. Every search takes the first match.
class AssetsCollection : public Engine::ScriptableObject {
public:
    /// The collection, loaded on first use and kept for the run.
    static AssetsCollection* Instance();

    // --- the asset's fields, in declaration order ----------------------------------------------------
    /// Currency icons by currency.
    std::vector<Zandu::SerializableKeyValue<IDs::Currency, Picture>> currencyIcons;
    /// Booster pictures.
    std::vector<BoosterAsset> boosters;
    /// Power-up pictures.
    std::vector<PowerAsset> powerUps;
    /// Icons of reward kinds that have no item of their own.
    std::vector<Zandu::SerializableKeyValue<IDs::RwType, Picture>> rwTypeIcons;
    /// Collection items; position = collection item index.
    std::vector<CollectionItemAsset> collectionItemIcons;
    /// Skin pictures; position = skin id.
    std::vector<SkinAsset> skins;
    /// Daily-quest task icons.
    std::vector<TaskAsset> tasks;
    /// Profile pictures.
    Avatar avatar;
    GULMORA_RECORD(currencyIcons, boosters, powerUps, rwTypeIcons, collectionItemIcons, skins, tasks, avatar)

    // --- look-ups ------------------------------------------------------------------------------------
    /// The picture of a reward: by currency, booster, power-up or skin (`skin2D`), else by its kind.
    std::shared_ptr<Engine::Sprite> GetRewardIcon(const RewardConfig& pReward) const;
    /// The icon of a reward kind.
    std::shared_ptr<Engine::Sprite> GetRewardTypeIcon(IDs::RwType pType) const;
    /// The icon of a currency.
    std::shared_ptr<Engine::Sprite> GetCurrencyIcon(IDs::Currency currency) const;
    /// The pictures of a booster; null when none is listed.
    const BoosterAsset* GetBoosterIcon(IDs::Booster booster) const;
    /// The pictures of a power-up; null when none is listed.
    const PowerAsset* GetPowerUpIcon(IDs::PowerUp powerUp) const;
    /// The icon of the collection item at `itemIdx`; null outside the list.
    std::shared_ptr<Engine::Sprite> GetCollectionItemIcon(int32_t itemIdx) const;
    /// The icon of the first task asset with both `taskType` and `targetId`.
    std::shared_ptr<Engine::Sprite> GetTaskIcon(IDs::TaskType taskType, int32_t targetId) const;
    /// The pictures of skin `id`; an id outside the list gives skin 0 (null only for an empty list).
    const SkinAsset* GetSkinIcon(int32_t id) const;

    /// Every picture name that the icon library cannot draw and every entry that breaks a look-up rule, one
    /// line each; empty when the asset is sound.
    std::vector<std::string> Validate() const;
};

} // namespace LiveOps::Config
