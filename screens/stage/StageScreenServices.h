#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "game/progress/UserAttributionConfig.h"

namespace LiveOps::Data {
class PlayerModel;
class CompetitionModel;
struct PlayerData;
} // namespace LiveOps::Data

namespace Quenza::Gulmora {

class StageManager;

/// What the stage screens reach outside themselves: the stage flow, the save models, the attribution
/// scenario, the ads and the home screen's openers. Every member may be left empty: the models then come
/// from the save collection, the scenario and the interstitial rule from the A/B manager (defaults without
/// one), and the ads from the ads facade. Shared by every screen of one build.
struct StageScreenServices {
    Engine::Ref<StageManager> flow;                       ///< the stage flow
    LiveOps::Data::PlayerModel* player = nullptr;         ///< not owned; null: the save collection's
    LiveOps::Data::CompetitionModel* competition = nullptr; ///< not owned; null: the save collection's
    /// The attribution scenario of the player's group; empty: `ABTestManager::CurrentScenario`.
    std::function<UserAttributionConfigScenario()> scenario;
    /// Whether an interstitial may show; empty: `ABTestManager::CurrentCanShowInterstitial`.
    std::function<bool(IntertitialPosition, int)> canShowInterstitial;
    /// Starts a rewarded ad and answers whether it started (its callback then comes once, later); empty: the
    /// ads facade, which starts none (and says so itself) when no ad is ready.
    std::function<bool(const std::string& placement, std::function<void(bool)> earned)> showRewardedAd;
    /// Shows an interstitial; empty: the ads facade.
    std::function<void(const std::string& placement)> showInterstitial;
    /// Opens the shop (the home screen's `ShowShop`); set by the home side.
    std::function<void()> openShop;
    /// Opens the lives refill when a retry finds no life; set by the home side.
    std::function<void()> openLivesRefill;

    /// The player record, or null (logged by the caller) without a model.
    LiveOps::Data::PlayerData* Player() const;
    /// The player model, or null.
    LiveOps::Data::PlayerModel* PlayerModel() const;
    /// The competition model, or null.
    LiveOps::Data::CompetitionModel* Competition() const;
    /// The scenario in force.
    UserAttributionConfigScenario Scenario() const;
    /// Whether an interstitial may show at `position` after stage index `level`.
    bool CanShowInterstitial(IntertitialPosition position, int level) const;
    /// Starts a rewarded ad; false when none started (no callback will come).
    bool ShowRewardedAd(const std::string& placement, std::function<void(bool)> earned) const;
    /// Shows an interstitial.
    void ShowInterstitial(const std::string& placement) const;
    /// Whether infinite lives are running.
    bool InfiniteLives() const;
};

/// `coins` times `multiplier`, rounded half to even (the coins a claim pays in all).
int MultipliedCoins(int coins, float multiplier);

} // namespace Quenza::Gulmora
