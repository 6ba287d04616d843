#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "liveops/config/IDs.h"

namespace LiveOps::Data {
class SaveDataCollection;
}
namespace LiveOps::Config {
class DataConfigCollection;
}

namespace Gulmora::DevTools {

/// The developer options of the debug console: each option reads or writes the live save models (or acts on
/// the ads, the attribution service, the safe area, the quests, competitions and currencies); nothing of its
/// own is kept. The overlay lists `Options()` by category.
class SROptions {
public:
    /// What kind of field an option shows.
    enum class Kind { Bool, Int, Float, Text, Button };

    /// One option as the panel shows it.
    struct Option {
        std::string name;        ///< the option's name
        std::string category;    ///< the group it shows under
        std::string displayName; ///< its label (the name when none is given)
        Kind kind = Kind::Button;
        int sortPriority = 0;    ///< order within its category (lower first)
        std::function<bool()> getBool;
        std::function<void(bool)> setBool;
        std::function<int()> getInt;
        std::function<void(int)> setInt;
        std::function<float()> getFloat;
        std::function<void(float)> setFloat;
        std::function<std::string()> getText;
        std::function<void()> press;
    };

    /// The one instance (made on first use).
    static SROptions& Current();
    /// Raised with the option's name by `OnPropertyChanged` (no option raises it itself).
    std::vector<std::function<void(SROptions&, const std::string&)>> PropertyChanged;
    void OnPropertyChanged(const std::string& propertyName);

    /// The live save models (null before start-up made them).
    static LiveOps::Data::SaveDataCollection* SaveData();
    /// The design tables (null before they were read).
    static LiveOps::Config::DataConfigCollection* DataConfig();

    /// Every option, in order of declaration.
    const std::vector<Option>& Options();

    // --- System --------------------------------------------------------------------------------------
    bool EnableLog() const;
    void SetEnableLog(bool value);
    /// Whether the game counts as online. The game reaches no server of its own, so this is how a tester sees
    /// the screens that need a connection (the leaderboards and the competitions).
    bool Online() const;
    void SetOnline(bool value);
    bool EnableAdjustSandBox() const;
    void SetEnableAdjustSandBox(bool value);
    std::string AdjustToken() const;
    float BottomOffset() const;
    void SetBottomOffset(float value);
    // --- ID ------------------------------------------------------------------------------------------
    std::string DeviceId() const;
    /// Copies the device id to the system clipboard; false when the clipboard refused it.
    bool CopyDeviceId() const;
    std::string AdjustAppToken() const;
    std::string AdjustIapID() const;
    // --- Ads -----------------------------------------------------------------------------------------
    void ShowRewardedAd();
    void ShowBanner();
    void HideBanner();
    void ShowInterstitial();
    // --- Common Data ---------------------------------------------------------------------------------
    bool EnableNoAds() const;
    void SetEnableNoAds(bool value);
    int Stage() const;
    /// Records stage `value` as completed with 3 stars and makes it current.
    void SetStage(int value);
    int PiggyBankMultiplier() const;
    void SetPiggyBankMultiplier(int value);
    int UserAttributionIdx() const;
    void SetUserAttributionIdx(int value);
    int NoIAPDays() const;
    void SetNoIAPDays(int value);
    void AddOneDay();
    // --- Reward Data ---------------------------------------------------------------------------------
    int CollectionMultiplier() const;
    void SetCollectionMultiplier(int value);
    void ResetCollection();
    // --- Competition Data ----------------------------------------------------------------------------
    void RefreshRace();
    /// The weekly contest's score becomes 22 and its end now.
    void EndWeeklyContest();
    void AddWeeklyContestScore();
    void AddWinStreakRaceScore();
    // --- Task Data -----------------------------------------------------------------------------------
    float SpeedUp() const;
    void SetSpeedUp(float value);
    void ResetWeeklyQuests();
    // --- Currency ------------------------------------------------------------------------------------
    int Currency(LiveOps::IDs::Currency id) const;
    void SetCurrency(LiveOps::IDs::Currency id, int value);
    int LiveInfDuration() const;
    void SetLiveInfDuration(int value);
    int Booster(LiveOps::IDs::Booster id) const;
    /// Sets the count and brings the stage's shared count along.
    void SetBooster(LiveOps::IDs::Booster id, int value);
    int PowerUp(LiveOps::IDs::PowerUp id) const;
    void SetPowerUp(LiveOps::IDs::PowerUp id, int value);
    // --- Data ----------------------------------------------------------------------------------------
    /// Deletes the cloud profile; when the server confirms, deletes every preference, turns saving off and quits.
    /// A failed delete changes nothing.
    Engine::Task<> DeleteProfileThenQuit();
    /// Uploads the cloud profile and writes the server's answer to the engine log.
    Engine::Task<> UploadProfile();

private:
    std::vector<Option> m_options;
};

} // namespace Gulmora::DevTools
