/*
 * Supplies the debug console with its list of options and carries out what they do. A panel takes
 * the list from Options(), which is filled once, and then reads and writes through the callbacks
 * stored in its entries. These lead to the getters and setters here, which pass straight to the
 * save models, the ads, attribution and safe-area services, so a read shows the current state and
 * not a copy. Save data may not exist yet, so code that uses it tests for it first: reads then
 * fall back to a default and writes are dropped.
 */
#include "devtools/SROptions.h"

#include <SDL.h>

#include "engine/log/Log.h"
#include "engine/platform/SystemInfo.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/core/PlayerLoop.h"
#include "framework/runtime/EventDispatcher.h"
#include "framework/runtime/TimeHelper.h"
#include "framework/runtime/WebRequestHelper.h"
#include "framework/ui/widgets/ScreenSafeArea.h"
#include "framework/utilities/Debug.h"
#include "game/progress/DataManager.h"
#include "liveops/config/DataConfigCollection.h"
#include "liveops/config/IDs.h"
#include "liveops/models/ModelEvents.h"
#include "liveops/models/SaveDataCollection.h"
#include "sdk/attribution/Attribution.h"
#include "services/ads/AdSettings.h"
#include "services/ads/AdsProvider.h"
#include "startup/GameServer.h"

namespace Gulmora::DevTools {

using LiveOps::IDs;

namespace {

// Looks the player data up anew on each call, so no pointer outlives a change of save data. Null
// when the collection or its player data is missing, which callers have to test before use.
LiveOps::Data::PlayerData* Player() {
    auto* saves = LiveOps::Data::SaveDataCollection::Instance();
    return saves && saves->player.data ? saves->player.data.get() : nullptr;
}

// Passes on the id alone, so the new count has to be in the save data before this is called.
// Without a DataManager it does nothing.
void Sync(IDs::Booster id) {
    if (auto* data = Quenza::Gulmora::DataManager::Instance()) data->SyncSOAP(id);
}

void Sync(IDs::PowerUp id) {
    if (auto* data = Quenza::Gulmora::DataManager::Instance()) data->SyncSOAP(id);
}

} // namespace

// The instance is a function-local static and stays at one address for the life of the program.
// The callbacks in Options() depend on that, because they capture `this`.
SROptions& SROptions::Current() {
    static SROptions options;
    return options;
}

LiveOps::Data::SaveDataCollection* SROptions::SaveData() { return LiveOps::Data::SaveDataCollection::Instance(); }
LiveOps::Config::DataConfigCollection* SROptions::DataConfig() { return LiveOps::Config::DataConfigCollection::Instance(); }

// Handlers run in the order they were added, while the loop walks PropertyChanged itself. A
// handler must therefore not add or remove handlers, as that could invalidate the iteration.
void SROptions::OnPropertyChanged(const std::string& propertyName) {
    for (const auto& handler : PropertyChanged) handler(*this, propertyName);
}

// --- System ----------------------------------------------------------------------------------------------

bool SROptions::EnableLog() const { return Zandu::Debug::Enabled(); }
void SROptions::SetEnableLog(bool value) { Zandu::Debug::SetEnabled(value); }
bool SROptions::Online() const { return Zandu::WebRequestHelper::IsOnline(); }
void SROptions::SetOnline(bool value) { Zandu::WebRequestHelper::SetOnlineStatus(value); }
bool SROptions::EnableAdjustSandBox() const { return Sdk::Attribution::Attribution::sandbox(); }
void SROptions::SetEnableAdjustSandBox(bool value) { Sdk::Attribution::Attribution::SetSandbox(value); }
std::string SROptions::AdjustToken() const { return Sdk::Attribution::Attribution::appToken(); }
float SROptions::BottomOffset() const { return Zandu::UI::ScreenSafeArea::bottomBannerOffset; }
void SROptions::SetBottomOffset(float value) { Zandu::UI::ScreenSafeArea::SetBottomOffsetForBannerAd(value, true); }

// --- ID --------------------------------------------------------------------------------------------------

std::string SROptions::DeviceId() const { return Engine::SystemInfo::deviceUniqueIdentifier(); }

// Replaces the clipboard's text with the id. SDL reports success as 0, so any other result counts
// as a refusal and its reason goes to the engine log.
bool SROptions::CopyDeviceId() const {
    if (SDL_SetClipboardText(DeviceId().c_str()) != 0) {
        Engine::Log::Error(std::string("Copy Device Id: the clipboard refused it: ") + SDL_GetError());
        return false;
    }
    return true;
}

// Returns the constant from the configuration ids, whereas AdjustToken() asks the attribution
// service which token it holds. Showing both lets a tester compare them.
std::string SROptions::AdjustAppToken() const { return std::string(LiveOps::IDs::ATTRIBUTION_APP_TOKEN); }
std::string SROptions::AdjustIapID() const { return Zandu::Service::AttributionTokens::Get().purchaseEvent; }

// --- Ads -------------------------------------------------------------------------------------------------

void SROptions::ShowRewardedAd() { Zandu::Service::AdsProvider::Instance().ShowRewardedAd(""); }
void SROptions::ShowBanner() { Zandu::Service::AdsProvider::Instance().DisplayBanner(); }
void SROptions::HideBanner() { Zandu::Service::AdsProvider::Instance().HideBanner(); }
void SROptions::ShowInterstitial() { Zandu::Service::AdsProvider::Instance().ShowInterstitial(""); }

// --- Common Data -----------------------------------------------------------------------------------------

bool SROptions::EnableNoAds() const { return Player() && Player()->noAds; }
// Goes through the player model's NoAds() and does not write the noAds field that the getter
// reads, so whatever the model does on such a change also happens here.
void SROptions::SetEnableNoAds(bool value) {
    if (auto* saves = SaveData()) saves->player.NoAds(value);
}
int SROptions::Stage() const { return Player() ? Player()->stage : 0; }
// Not a plain assignment: entering 12 completes stage 12 with 3 stars through the player data,
// with the effects a completion has there. Without player data the value is dropped.
void SROptions::SetStage(int value) {
    if (auto* p = Player()) p->CompleteStage(value, 3);
}
// Without save data the answer is 1 and not 0, since a factor of 1 leaves an amount as it is.
// CollectionMultiplier() and SpeedUp() fall back in the same way.
int SROptions::PiggyBankMultiplier() const { return SaveData() ? SaveData()->reward.PiggyBankMultiplier : 1; }
void SROptions::SetPiggyBankMultiplier(int value) {
    if (auto* saves = SaveData()) saves->reward.PiggyBankMultiplier = value;
}
int SROptions::UserAttributionIdx() const { return Player() ? Player()->curUserAttributionGroupIdx : 0; }
void SROptions::SetUserAttributionIdx(int value) {
    if (auto* p = Player()) p->curUserAttributionGroupIdx = value;
}
int SROptions::NoIAPDays() const { return Player() ? Player()->noIAPDays : 0; }
void SROptions::SetNoIAPDays(int value) {
    if (auto* p = Player()) p->noIAPDays = value;
}
// The session model is a separate pointer that may be null even when the save collection exists,
// so both are tested.
void SROptions::AddOneDay() {
    if (auto* saves = SaveData(); saves && saves->session) saves->session->AddOneDay();
}

// --- Reward Data -----------------------------------------------------------------------------------------

int SROptions::CollectionMultiplier() const { return SaveData() ? SaveData()->quest.CollectionMultiplier : 1; }
void SROptions::SetCollectionMultiplier(int value) {
    if (auto* saves = SaveData()) saves->quest.CollectionMultiplier = value;
}
void SROptions::ResetCollection() {
    if (auto* saves = SaveData()) saves->quest.ResetCollection();
}

// --- Competition Data ------------------------------------------------------------------------------------

void SROptions::RefreshRace() {
    if (auto* saves = SaveData()) saves->competition.LoadRace(0);
}
// Writes the contest's fields directly instead of going through a method of the competition model,
// so it must raise the change event itself; otherwise listeners would not hear of the new score
// and end.
void SROptions::EndWeeklyContest() {
    auto* saves = SaveData();
    if (!saves || !saves->competition.data) return;
    saves->competition.data->weeklyContest.score = 22;
    saves->competition.data->weeklyContest.endAt = Zandu::TimeHelper::GetNowTimestamp(false);
    // Raised after both fields are written, so a listener that reads the contest sees the new
    // score together with the new end time.
    Zandu::EventDispatcher::Raise(LiveOps::Config::WeeklyContestChangedEvent{});
}
// Adds one point. The event is raised even when there is no save data, so listeners must cope with
// a contest that has not changed.
void SROptions::AddWeeklyContestScore() {
    if (auto* saves = SaveData()) saves->competition.AddWeeklyContestScore(1);
    Zandu::EventDispatcher::Raise(LiveOps::Config::WeeklyContestChangedEvent{});
}
void SROptions::AddWinStreakRaceScore() {
    if (auto* saves = SaveData()) saves->competition.AddWinStreakRaceScore(true);
}

// --- Task Data -------------------------------------------------------------------------------------------

float SROptions::SpeedUp() const {
    // speedUp is a pointer to a shared value, so three things can be missing or present here: the
    // collection, the pointer and then the value read through it. If either of the first two is
    // missing the result is 1.0.
    auto* saves = SaveData();
    return saves && saves->quest.speedUp ? saves->quest.speedUp->Value() : 1.0f;
}
void SROptions::SetSpeedUp(float value) {
    if (auto* saves = SaveData(); saves && saves->quest.speedUp) saves->quest.speedUp->SetValue(value);
}
// Resets the daily quests, which is also what the panel's label for this option says; the option's
// name differs from both.
void SROptions::ResetWeeklyQuests() {
    if (auto* saves = SaveData()) saves->quest.ResetDailyQuests();
}

// --- Currency --------------------------------------------------------------------------------------------

int SROptions::Currency(IDs::Currency id) const { return Player() ? Player()->GetCurrency(id) : 0; }
void SROptions::SetCurrency(IDs::Currency id, int value) {
    if (auto* p = Player()) p->SetCurrency(id, value, "");
}
int SROptions::LiveInfDuration() const { return Player() ? Player()->liveInfDuration : 0; }
void SROptions::SetLiveInfDuration(int value) {
    if (auto* p = Player()) p->liveInfDuration = value;
}
int SROptions::Booster(IDs::Booster id) const { return Player() ? Player()->GetBooster(id) : 0; }
// The count is stored first because Sync() is given just the id and has to find the new count
// elsewhere. SetPowerUp() keeps the same order. With no player data nothing is stored, but the
// sync still runs.
void SROptions::SetBooster(IDs::Booster id, int value) {
    if (auto* p = Player()) p->SetBooster(id, value, "");
    Sync(id);
}
int SROptions::PowerUp(IDs::PowerUp id) const { return Player() ? Player()->GetPowerUp(id) : 0; }
void SROptions::SetPowerUp(IDs::PowerUp id, int value) {
    if (auto* p = Player()) p->SetPowerUp(id, value, "");
    Sync(id);
}

// --- Data ------------------------------------------------------------------------------------------------

Engine::Task<> SROptions::DeleteProfileThenQuit() {
    // The server is asked first, and local data is touched after it confirms. A player whose
    // request failed, for example without a connection, keeps both the profile and the
    // preferences.
    const bool deleted = co_await LiveOps::GameServer::DeleteProfileAsync();
    if (!deleted) co_return;
    Engine::PlayerPrefs::DeleteAll();
    // Saving must be off before Quit(), or a save made on the way out could write the deleted
    // profile back.
    if (auto* data = Quenza::Gulmora::DataManager::Instance()) data->EnableSave(false);
    Engine::PlayerLoop::Quit();
}

// The DataManager is fetched before the wait and not used after it. Without one the upload ends
// silently; an upload that gives no answer logs an empty line.
Engine::Task<> SROptions::UploadProfile() {
    auto* data = Quenza::Gulmora::DataManager::Instance();
    if (data == nullptr) co_return;
    const std::optional<std::string> answer = co_await data->UploadCloudDataAsync();
    Engine::Log::Info(answer.value_or(""));
}

// --- the panel's list ------------------------------------------------------------------------------------

namespace {
// Fills the fields all kinds share and leaves the callbacks empty. Calling an empty std::function
// throws, so a reader of the list must choose the callbacks by `kind`: a Text option, for
// instance, has getText and no setter.
SROptions::Option Make(std::string name, std::string category, std::string label, SROptions::Kind kind) {
    SROptions::Option option;
    option.name = std::move(name);
    option.category = std::move(category);
    option.displayName = std::move(label);
    option.kind = kind;
    return option;
}
} // namespace

// Fills the list on the first call and returns the same vector afterwards. Nothing here changes it
// later, so references to its entries stay valid. The callbacks keep `this`, so a copy of the
// object would carry callbacks that still act on the source.
const std::vector<SROptions::Option>& SROptions::Options() {
    if (!m_options.empty()) return m_options;
    auto& o = m_options;
    const auto flag = [&](std::string name, std::string category, std::string label, std::function<bool()> get,
                          std::function<void(bool)> set) {
        Option option = Make(std::move(name), std::move(category), std::move(label), Kind::Bool);
        option.getBool = std::move(get);
        option.setBool = std::move(set);
        o.push_back(std::move(option));
    };
    // `priority` orders options within a category, lower first. Most numbers leave it at 0; the
    // boosters and power-ups pass 1 to come after them.
    const auto number = [&](std::string name, std::string category, std::string label, std::function<int()> get,
                            std::function<void(int)> set, int priority = 0) {
        Option option = Make(std::move(name), std::move(category), std::move(label), Kind::Int);
        option.sortPriority = priority;
        option.getInt = std::move(get);
        option.setInt = std::move(set);
        o.push_back(std::move(option));
    };
    const auto real = [&](std::string name, std::string category, std::string label, std::function<float()> get,
                          std::function<void(float)> set) {
        Option option = Make(std::move(name), std::move(category), std::move(label), Kind::Float);
        option.getFloat = std::move(get);
        option.setFloat = std::move(set);
        o.push_back(std::move(option));
    };
    // Text options get a getter and no setter, which makes them read-only in the panel.
    const auto text = [&](std::string name, std::string category, std::string label, std::function<std::string()> get) {
        Option option = Make(std::move(name), std::move(category), std::move(label), Kind::Text);
        option.getText = std::move(get);
        o.push_back(std::move(option));
    };
    const auto button = [&](std::string name, std::string category, std::string label, std::function<void()> press) {
        Option option = Make(std::move(name), std::move(category), std::move(label), Kind::Button);
        option.press = std::move(press);
        o.push_back(std::move(option));
    };
    // The order of these calls is the order of the list. Each callback asks the accessor at the
    // moment it is called, so a value changed by the game shows at the next read.
    flag("EnableLog", "System", "EnableLog", [this] { return EnableLog(); }, [this](bool v) { SetEnableLog(v); });
    flag("Online", "System", "Online", [this] { return Online(); }, [this](bool v) { SetOnline(v); });
    flag("EnableAdjustSandBox", "System", "Enable Adjust SandBox", [this] { return EnableAdjustSandBox(); },
         [this](bool v) { SetEnableAdjustSandBox(v); });
    text("AdjustToken", "System", "Adjust App Token", [this] { return AdjustToken(); });
    real("BottomOffset", "System", "Bottom Offset", [this] { return BottomOffset(); }, [this](float v) { SetBottomOffset(v); });
    text("DeviceId", "ID", "Device Id", [this] { return DeviceId(); });
    // The button drops the returned bool, so a refused copy shows up in the engine log alone.
    button("CopyDeviceId", "ID", "Copy Device Id", [this] { CopyDeviceId(); });
    text("AdjustAppToken", "ID", "AdjustAppToken", [this] { return AdjustAppToken(); });
    text("AdjustIapID", "ID", "AdjustIapID", [this] { return AdjustIapID(); });
    button("ShowRewardedAd", "Ads", "Show rewarded ad", [this] { ShowRewardedAd(); });
    button("ShowBanner", "Ads", "Display banner", [this] { ShowBanner(); });
    button("HideBanner", "Ads", "Hide banner", [this] { HideBanner(); });
    button("ShowInterstitial", "Ads", "Show interstitial", [this] { ShowInterstitial(); });
    flag("EnableNoAds", "Common Data", "Enable NoAds", [this] { return EnableNoAds(); }, [this](bool v) { SetEnableNoAds(v); });
    number("Stage", "Common Data", "Stage", [this] { return Stage(); }, [this](int v) { SetStage(v); });
    number("PiggyBankMultiplier", "Common Data", "PiggyBankMultiplier", [this] { return PiggyBankMultiplier(); },
           [this](int v) { SetPiggyBankMultiplier(v); });
    number("UserAttributionIdx", "Common Data", "UserAttributionIdx", [this] { return UserAttributionIdx(); },
           [this](int v) { SetUserAttributionIdx(v); });
    number("NoIAPDays", "Common Data", "NoIAPDays", [this] { return NoIAPDays(); }, [this](int v) { SetNoIAPDays(v); });
    button("AddOneDay", "Common Data", "Add 1 Day", [this] { AddOneDay(); });
    number("CollectionMultiplier", "Reward Data", "CollectionMultiplier", [this] { return CollectionMultiplier(); },
           [this](int v) { SetCollectionMultiplier(v); });
    button("ResetCollection", "Reward Data", "ResetCollection", [this] { ResetCollection(); });
    button("RefreshRace", "Competition Data", "Refresh Race", [this] { RefreshRace(); });
    button("EndWeeklyContest", "Competition Data", "End Weekly Contest", [this] { EndWeeklyContest(); });
    button("AddWeeklyContestScore", "Competition Data", "Add Weekly Contest Score", [this] { AddWeeklyContestScore(); });
    button("AddWinStreakRaceScore", "Competition Data", "Add Win Streak Race Score", [this] { AddWinStreakRaceScore(); });
    real("SpeedUp", "Task Data", "Speed Up", [this] { return SpeedUp(); }, [this](float v) { SetSpeedUp(v); });
    button("ResetWeeklyQuests", "Task Data", "Reset Daily Quests", [this] { ResetWeeklyQuests(); });
    number("Coins", "Currency", "Coins", [this] { return Currency(IDs::Currency::c_Coin); },
           [this](int v) { SetCurrency(IDs::Currency::c_Coin, v); });
    number("Live", "Currency", "Live", [this] { return Currency(IDs::Currency::c_Live); },
           [this](int v) { SetCurrency(IDs::Currency::c_Live, v); });
    number("LiveInfDuration", "Currency", "LiveInfDuration", [this] { return LiveInfDuration(); },
           [this](int v) { SetLiveInfDuration(v); });
    // `id` is captured by value because the loop variables end with each pass, long before the
    // callbacks run. The name serves as label too, and priority 1 places these below Coins, Live
    // and LiveInfDuration, which have 0.
    for (auto [name, id] : {std::pair{"Freeze", IDs::Booster::b_Freeze}, std::pair{"Magnet", IDs::Booster::b_Magnet},
                            std::pair{"Navigation", IDs::Booster::b_Navigation}, std::pair{"Size", IDs::Booster::b_Size}})
        number(name, "Currency", name, [this, id] { return Booster(id); }, [this, id](int v) { SetBooster(id, v); }, 1);
    for (auto [name, id] : {std::pair{"Exp", IDs::PowerUp::p_Exp}, std::pair{"Time", IDs::PowerUp::p_Time}})
        number(name, "Currency", name, [this, id] { return PowerUp(id); }, [this, id](int v) { SetPowerUp(id, v); }, 1);
    // Button callbacks return void, so Forget() lets the task go on by itself. The press returns
    // without waiting for the server, and the task's result reaches nobody.
    button("DeleteProfileThenQuit", "Data", "Delete profile and quit", [this] { DeleteProfileThenQuit().Forget(); });
    button("UploadProfile", "Data", "Upload player profile", [this] { UploadProfile().Forget(); });
    return m_options;
}

} // namespace Gulmora::DevTools
