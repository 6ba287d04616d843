#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/ScriptableObject.h"
#include "sdk/channels/ScriptableEvent.h"
#include "sdk/channels/ScriptableVariable.h"

namespace LiveOps::Data {
struct PlayerData;
class PlayerModel;
} // namespace LiveOps::Data

namespace Quenza::Gulmora {

struct UserAttributionConfigScenario;

/// One booster or power-up the stage buttons sell and spend, with the shared stock variable the game data
/// manager keeps equal to the saved count.
class FixedItem : public Engine::ScriptableObject {
public:
    bool isBooster = false;                        ///< a booster (else a power-up)
    int32_t id = 0;                                ///< 1-based `IDs::Booster` or `IDs::PowerUp` value
    std::shared_ptr<Sdk::Channels::IntVariable> count; ///< the player's stock of it

    FixedItem() = default;
    FixedItem(bool booster, int32_t itemId, std::shared_ptr<Sdk::Channels::IntVariable> stock,
              std::string name = {})
        : Engine::ScriptableObject(std::move(name)), isBooster(booster), id(itemId), count(std::move(stock)) {}

    /// The identifier family `id` belongs to.
    std::string GetEnumType() const { return isBooster ? "IDs.Booster" : "IDs.PowerUp"; }
    /// The stock now; 0 without a variable.
    int32_t Stock() const { return count ? count->Value() : 0; }
};

/// A request to open the item purchase popup.
struct BuyItemParameter {
    std::shared_ptr<FixedItem> item;            ///< what is offered
    int32_t count = 3;                          ///< how many for coins
    bool pauseGameplay = false;                 ///< the stage pauses while the popup is open
    bool enableRwadBuy = false;                 ///< the rewarded-ad purchase is offered
    std::function<void(bool)> onPurchase;       ///< after a purchase; true when an ad paid for it
};

/// The purchase request channel.
using ScriptableEventBuyItemParameter = Sdk::Channels::ScriptableEvent<BuyItemParameter>;

/// Whether the buttons offer a booster or power-up for a rewarded ad: the scenario allows it and today's
/// count of such ads is under its daily limit.
bool RewardedItemOffered(const LiveOps::Data::PlayerData& player, const UserAttributionConfigScenario& scenario);

/// The save model the stage buttons read: `model` when set, else the save collection's.
LiveOps::Data::PlayerModel& ButtonPlayerModel(LiveOps::Data::PlayerModel* model);

} // namespace Quenza::Gulmora
