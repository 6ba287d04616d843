#pragma once

#include <cstdint>

#include "framework/data/JObjectModel.h"
#include "liveops/config/ConfigRecords.h"
#include "liveops/models/ModelSupport.h"
#include "liveops/models/PlayerData.h"

namespace LiveOps::Data {

/// The player model: regenerates lives over time, credits the time the game was closed, and runs skin
/// unlocking, avatar changes, ad removal and the shop-item availability check over the player record.
class PlayerModel : public Zandu::Data::JObject::JObjectModel<PlayerData> {
public:
    // --- hooks -------------------------------------------------------------------------------------------
    /// Credits lives for `offlineSeconds` away (less the infinite-lives time, during which lives do not
    /// regenerate), counts infinite lives down by it and makes sure skin 0 is owned.
    void OnPostLoad(int utcNowTimestamp, int offlineSeconds) override;
    /// Once per gathered second: infinite lives count down, otherwise the lives countdown runs.
    void OnUpdate(float deltaTime) override;

    // --- skins, avatar, ads ------------------------------------------------------------------------------
    /// Unlocks and selects the skin; unless `free`, pays its coin price from the skin table. Answers false
    /// (nothing changes) for a paid unlock of a skin the table lacks or the player cannot afford, and for a
    /// skin already owned (which costs nothing).
    bool UnlockSkin(int32_t skinId, bool free);
    /// Selects the skin; raises PlayerSkinChangedEvent when it changes.
    void SetSkin(int32_t skinId);
    /// Sets the avatar picture; raises AvatarChangedEvent when it changes.
    void SetAvatar(int32_t selectionIndex);
    /// Sets the avatar frame; raises AvatarChangedEvent when it changes.
    void SetAvatarFrame(int32_t selectionIndex);
    /// Sets the ad-removal flag; raises NoAdChangedEvent when it changes.
    void NoAds(bool value);
    /// Whether the shop item can still be offered: not a bought one-off pack, no ad removal already owned,
    /// and at least one of its skins (when it grants any) not yet owned.
    bool IsShopItemAvailable(const Config::ShopItemConfig& shopItemConfig) const;

private:
    SecondTicker m_elapsedTime;
};

} // namespace LiveOps::Data
