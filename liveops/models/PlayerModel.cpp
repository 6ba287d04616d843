/*
 * Moves lives and infinite-lives time forward and applies the skin, avatar, ad-removal and shop
 * rules to the player's save record. OnPostLoad settles the seconds spent away in one calculation,
 * then OnUpdate carries on second by second. Both grant lives through PlayerData::SetCurrency,
 * which caps them and controls the countdown. Without a record the methods change nothing, and
 * those with an answer return false.
 */
#include "liveops/models/PlayerModel.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "liveops/config/DataConfigCollection.h"
#include "liveops/models/ModelEvents.h"

namespace LiveOps::Data {

using namespace LiveOps::Config;

namespace {
bool Contains(const std::vector<int32_t>& list, int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
} // namespace

void PlayerModel::OnPostLoad(int /*utcNowTimestamp*/, int offlineSeconds) {
    if (!data) return;
    PlayerData& d = *data;
    if (d.live < PlayerData::MAX_LIVE) {
        // Below full lives a countdown always runs; a record without one (an edited or imported copy) starts it.
        if (d.liveRegenTime <= 0) d.liveRegenTime = PlayerData::LIVE_REGEN;
        // Lives do not regenerate while infinite lives last.
        const int32_t regenSeconds = std::max(0, offlineSeconds - std::max(0, d.liveInfDuration));
        if (regenSeconds > 0) {
            // Seconds left after the first life is due. With 800 seconds to regenerate and a
            // countdown of 100, 700 remain: 1 + 700 / 300 gives 3 lives, and the rest of 100
            // leaves 200 on the next countdown.
            const int32_t away = regenSeconds - d.liveRegenTime;
            if (away >= 0) {
                const int32_t gained = 1 + away / PlayerData::LIVE_REGEN;
                const int32_t rest = away % PlayerData::LIVE_REGEN;
                d.SetCurrency(IDs::Currency::c_Live, ModelSupport::SaturatingAdd(d.live, gained), "");
                // SetCurrency keeps a countdown that is still running, so the old value has to be
                // replaced here; at full lives it has already been set to 0.
                if (d.live < PlayerData::MAX_LIVE) d.liveRegenTime = PlayerData::LIVE_REGEN - rest;
            } else {
                d.liveRegenTime -= regenSeconds; // still at least 1
            }
        }
    }
    // Comes after the regeneration, which needs the infinite time as it was before the absence.
    if (offlineSeconds > 0) d.liveInfDuration = std::max(0, d.liveInfDuration - offlineSeconds);
    if (d.unlockedSkins.empty()) d.unlockedSkins.push_back(0);
}

void PlayerModel::OnUpdate(float deltaTime) {
    if (!data) return;
    PlayerData& d = *data;
    // Each second is handled by itself, so a long frame can use up infinite lives and go on to
    // regeneration in the right order.
    for (int ticks = m_elapsedTime.Gather(deltaTime); ticks > 0; --ticks) {
        if (d.liveInfDuration > 0) {
            --d.liveInfDuration;
            // The lives count is unchanged; the event tells listeners that the infinite time has
            // run out.
            if (d.liveInfDuration <= 0)
                DispatchEvent(CurrencyChangedEvent(IDs::Currency::c_Live, d.live, d.live, ""));
        } else if (d.liveRegenTime > 0) {
            --d.liveRegenTime;
            // The countdown is at 0 here, so SetCurrency restarts it when lives go from 3 to 4 and
            // leaves it stopped when they go from 4 to 5.
            if (d.liveRegenTime <= 0) d.SetCurrency(IDs::Currency::c_Live, d.live + 1, "");
        }
    }
}

bool PlayerModel::UnlockSkin(int32_t skinId, bool free) {
    if (!data) return false;
    PlayerData& d = *data;
    const bool owned = Contains(d.unlockedSkins, skinId);
    if (!free) {
        const DataConfigCollection* config = DataConfigCollection::Instance();
        // The skin number is also its position in the table, so the range check must precede the
        // price look-up. Free unlocks do not consult the table.
        if (!config || skinId < 0 || static_cast<std::size_t>(skinId) >= config->skins.size()) {
            Engine::Log::Error(fmt::format("UnlockSkin: skin {} is not in the skin table", skinId));
            return false;
        }
        if (owned) return false; // an owned skin is never paid for twice
        const int32_t price = std::max(0, config->skins[static_cast<std::size_t>(skinId)].coinCost);
        if (d.coin < price) return false;
        // All refusals of a purchase lie above this line, so coins are taken only when the skin
        // will be granted. A price of 0 raises no coin event.
        if (price != 0) d.SetCurrency(IDs::Currency::c_Coin, d.coin - price, "unlock_skin");
    }
    if (owned) return false;
    // Recorded as owned before it is selected, so a listener to the skin event already finds it in
    // the list.
    d.unlockedSkins.push_back(skinId);
    SetSkin(skinId);
    return true;
}

void PlayerModel::SetSkin(int32_t skinId) {
    if (!data || data->selectedSkin == skinId) return;
    data->selectedSkin = skinId;
    DispatchEvent(PlayerSkinChangedEvent(skinId));
}

void PlayerModel::SetAvatar(int32_t selectionIndex) {
    if (!data || data->avatar == selectionIndex) return;
    data->avatar = selectionIndex;
    DispatchEvent(AvatarChangedEvent{});
}

void PlayerModel::SetAvatarFrame(int32_t selectionIndex) {
    if (!data || data->avatarFrame == selectionIndex) return;
    data->avatarFrame = selectionIndex;
    DispatchEvent(AvatarChangedEvent{});
}

void PlayerModel::NoAds(bool value) {
    if (!data || data->noAds == value) return;
    data->noAds = value;
    DispatchEvent(NoAdChangedEvent{});
}

bool PlayerModel::IsShopItemAvailable(const ShopItemConfig& shopItemConfig) const {
    if (!data) return false;
    const PlayerData& d = *data;
    if (shopItemConfig.limited && Contains(d.iapPacksBought, shopItemConfig.id)) return false;
    std::vector<int32_t> skins;
    for (const RewardConfig& reward : shopItemConfig.GetRewards()) {
        if (reward.rwType == IDs::RwType::r_NoAds && d.noAds) return false;
        if (reward.rwType == IDs::RwType::r_Skin) skins.push_back(reward.rwId);
    }
    if (skins.empty()) return true;
    // A bundle stays available while at least one of its skins is missing: with skins 2 and 5,
    // owning only 2 still allows it.
    return std::any_of(skins.begin(), skins.end(), [&d](int32_t skin) { return !Contains(d.unlockedSkins, skin); });
}

} // namespace LiveOps::Data
