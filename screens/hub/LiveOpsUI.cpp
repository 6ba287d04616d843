#include "screens/hub/LiveOpsUI.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "framework/data/AssetLoadException.h"
#include "framework/data/SessionData.h"
#include "framework/runtime/WebRequestHelper.h"
#include "framework/ui/widgets/ScreenSafeArea.h"
#include "framework/utilities/Debug.h"
#include "liveops/config/Constants.h"
#include "liveops/config/DataConfigCollection.h"
#include "liveops/config/RemoteConfigCollection.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/flyin/TweenFXManager.h"
#include "services/ads/AdsProvider.h"

namespace LiveOps::UI {

using Zandu::Debug;

namespace {
Engine::Ref<LiveOpsUI> g_instance;

Data::SaveDataCollection* Saves() { return Data::SaveDataCollection::Instance(); }
Config::RemoteConfigCollection* Remote() {
    const Config::DataConfigCollection* config = Config::DataConfigCollection::Instance();
    return config ? config->remote : nullptr;
}
int SessionsToday() {
    Data::SaveDataCollection* saves = Saves();
    const auto* session = saves ? saves->session : nullptr;
    return session && session->data ? session->data->SessionsDaily() : 0;
}
int PlayerLevel() {
    Data::SaveDataCollection* saves = Saves();
    return saves && saves->player.data ? saves->player.data->Level() : 1;
}
} // namespace

LiveOpsUI::LiveOpsUI(const LiveOpsUI& other)
    : Cloneable(other), mainMenu(other.mainMenu), menuBlocker(other.menuBlocker), popupSettings(other.popupSettings),
      popupRating(other.popupRating), popupRefillLive(other.popupRefillLive), popupDailyReward(other.popupDailyReward),
      popupStartGame(other.popupStartGame), panelCollectionInfo(other.panelCollectionInfo) {}

LiveOpsUI* LiveOpsUI::Instance() { return g_instance.Get(); }

Data::PlayerModel* LiveOpsUI::PlayerModel() const { return Saves() ? &Saves()->player : nullptr; }
Data::RewardModel* LiveOpsUI::RewardModel() const { return Saves() ? &Saves()->reward : nullptr; }
Data::QuestsModel* LiveOpsUI::QuestsModel() const { return Saves() ? &Saves()->quest : nullptr; }
Data::CompetitionModel* LiveOpsUI::CompetitionModel() const { return Saves() ? &Saves()->competition : nullptr; }
Zandu::Data::JObject::SessionModel* LiveOpsUI::SessionModel() const { return Saves() ? Saves()->session : nullptr; }
const Config::DataConfigCollection* LiveOpsUI::DataConfig() const { return Config::DataConfigCollection::Instance(); }

// --- life cycle ---------------------------------------------------------------------------------------------

bool LiveOpsUI::ClaimHub() {
    if (g_instance && g_instance.Get() != this) {
        Engine::Object::Destroy(gameObject());
        return false;
    }
    g_instance = this;
    return true;
}

void LiveOpsUI::Awake() {
    PanelRoot::Awake();
    ClaimHub();
}

void LiveOpsUI::Start() {
    if (g_instance.Get() != this) return;
    m_started = true;
    m_newDay = Zandu::EventDispatcher::Subscribe<Zandu::Data::JObject::NewDayStartedEvent>(
        [this](const Zandu::Data::JObject::NewDayStartedEvent& e) { OnNewDayStarted(e); });
    Zandu::Service::AdsProvider& ads = Zandu::Service::AdsProvider::Instance();
    ads.Init();
    m_bannerToken = ads.onBannerDisplayed.Add([self = Engine::Ref<LiveOpsUI>(this)](bool displayed) {
        if (LiveOpsUI* hub = self.Get()) hub->OnBannerDisplayed(displayed);
    });
}

void LiveOpsUI::Update() {
    // The back key closes what is on top.
    if (!Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) return;
    if (Panel* top = TopPanel()) top->Back();
}

void LiveOpsUI::OnDestroy() {
    if (m_started) {
        m_newDay.Reset();
        Zandu::Service::AdsProvider::Instance().onBannerDisplayed.Remove(m_bannerToken);
    }
    if (g_instance.Get() == this) g_instance.Reset();
    PanelRoot::OnDestroy();
}

LiveOpsUI::Panel* LiveOpsUI::OnReceivedPanelRequest(const std::string& panelTypeFullName, const std::any&) {
    Debug::LogError("LiveOpsUI: panel requests are not implemented (" + panelTypeFullName + ")");
    return nullptr;
}

void LiveOpsUI::NotBuilt(const std::string& opener) const {
    if (m_missingLogged.insert(opener).second) Debug::Log("LiveOpsUI." + opener + ": its panel is not built; nothing shown");
}

// --- queue and state ----------------------------------------------------------------------------------------

bool LiveOpsUI::IsBusy(bool queueInvolved) const {
    const UI::TweenFXManager* fx = UI::TweenFXManager::Instance();
    return PanelRoot::IsBusy(queueInvolved) || (fx != nullptr && fx->Processing());
}

void LiveOpsUI::OnMasterProcessing(bool processing) {
    m_blockQueue = processing;
    if (!processing && TopPanel() == nullptr) PushPanelInQueue();
}

void LiveOpsUI::OnBannerDisplayed(bool displayed) {
    Zandu::UI::ScreenSafeArea::SetBottomOffsetForBannerAd(displayed ? kBannerOffset : 0.0f, true);
}

void LiveOpsUI::OnNewDayStarted(const Zandu::Data::JObject::NewDayStartedEvent&) {
    if (!HomeUIIsDisabled()) CheckDailyRw();
}

LiveOpsUI::Panel* LiveOpsUI::Place(Panel* panel, bool queue) {
    if (panel == nullptr) return nullptr;
    Engine::Ref<Panel> variable(panel);
    return queue ? AddPanelToQueue(variable) : PushPanelToTop(variable, false);
}

// --- scene panels -------------------------------------------------------------------------------------------

LiveOpsUI::Panel* LiveOpsUI::ShowPopupStartGame() {
    if (!popupStartGame) {
        NotBuilt("ShowPopupStartGame");
        return nullptr;
    }
    return PushPanelToTop(popupStartGame, false);
}

LiveOpsUI::Panel* LiveOpsUI::ShowPopupRefillLive() {
    if (!popupRefillLive) {
        NotBuilt("ShowPopupRefillLive");
        return nullptr;
    }
    return PushPanelToTop(popupRefillLive, false);
}

LiveOpsUI::Panel* LiveOpsUI::ShowPanelSetting() {
    if (!popupSettings) {
        NotBuilt("ShowPanelSetting");
        return nullptr;
    }
    return PushPanelToTop(popupSettings, false);
}

LiveOpsUI::Panel* LiveOpsUI::CheckDailyRw() {
    Data::RewardModel* rewards = RewardModel();
    if (rewards == nullptr) return nullptr;
    const auto calendar = rewards->GetDailyRewards();
    if (!calendar || calendar->rewards.empty() || !calendar->today) return nullptr;
    if (!popupDailyReward) {
        NotBuilt("CheckDailyRw");
        return nullptr;
    }
    return AddPanelToQueue(popupDailyReward);
}

LiveOpsUI::Panel* LiveOpsUI::CheckAutoShowRating() {
    Data::PlayerModel* player = PlayerModel();
    if (player == nullptr || !player->data || player->data->rated) return nullptr;
    // A panel placed in the scene is the one the settings open; only a template is offered by itself.
    if (popupRating && !popupRating->gameObject()->isPrefab()) return nullptr;
    if (Engine::Time::unscaledTime() < kRatingDelay) return nullptr;
    const auto& stages = Constants::RATING_LEVELS;
    if (std::find(stages.begin(), stages.end(), player->data->stage) == stages.end()) return nullptr;
    return ShowPopupRating(true);
}

LiveOpsUI::Panel* LiveOpsUI::ShowPopupRating(bool) {
    if (!popupRating) {
        NotBuilt("ShowPopupRating");
        return nullptr;
    }
    return AddPanelToQueue(popupRating);
}

// --- on-demand panels ---------------------------------------------------------------------------------------

bool LiveOpsUI::HasTemplate(const Holder& holder) {
    return holder.instance() != nullptr || holder.asset() != nullptr || holder.reference.RuntimeKeyIsValid();
}

Engine::Task<LiveOpsUI::Panel*> LiveOpsUI::LoadOnDemand(Holder& holder, std::string opener, bool online) {
    if (online && !Zandu::WebRequestHelper::IsOnline()) co_return nullptr;
    if (holder.loading()) co_return nullptr;
    if (!HasTemplate(holder)) {
        NotBuilt(opener);
        co_return nullptr;
    }
    const Engine::Ref<LiveOpsUI> self(this);
    if (holder.instance() == nullptr) {
        co_await holder.LoadAsync(); // a failed load ends the operation with its error
        if (!self) co_return nullptr;
    }
    if (HomeUIIsDisabled()) co_return nullptr;
    holder.Instantiate(false);
    co_return holder.instance();
}

Engine::Task<LiveOpsUI::Panel*> LiveOpsUI::ShowPanelRace(std::string placement, bool queue) {
    const Engine::Ref<LiveOpsUI> self(this);
    Panel* panel = co_await LoadOnDemand(abPanelRace, "ShowPanelRace", true);
    if (!self || panel == nullptr) co_return nullptr;
    // The race panel's own screen lands later: it is placed as the routing table says.
    if (queue) co_return Place(panel, true);
    Engine::Ref<Panel> variable(panel);
    co_return PushPanel(variable, true, true, true);
}

Engine::Task<LiveOpsUI::Panel*> LiveOpsUI::ShowPopupRaceStart(bool queue) {
    const Engine::Ref<LiveOpsUI> self(this);
    Panel* panel = co_await LoadOnDemand(abPopupRaceStart, "ShowPopupRaceStart", true);
    if (!self) co_return nullptr;
    co_return Place(panel, queue);
}

Engine::Task<LiveOpsUI::Panel*> LiveOpsUI::ShowPopupPiggyBank(bool addToQueue) {
    const Engine::Ref<LiveOpsUI> self(this);
    Panel* panel = co_await LoadOnDemand(abPopupPiggyBank, "ShowPopupPiggyBank", false);
    if (!self) co_return nullptr;
    co_return Place(panel, addToQueue);
}

Engine::Task<LiveOpsUI::Panel*> LiveOpsUI::ShowPanelWinStreakRace(std::string placement, bool queue) {
    const Engine::Ref<LiveOpsUI> self(this);
    Panel* panel = co_await LoadOnDemand(abPanelWinStreakRace, "ShowPanelWinStreakRace", true);
    if (!self) co_return nullptr;
    co_return Place(panel, queue);
}

bool LiveOpsUI::OfferDue(const std::shared_ptr<const Config::SpecialOfferConfig>& offer, bool doublePack) const {
    if (!offer || !offer->enabled) return false;
    if (SessionsToday() < offer->session) return false;
    if (PlayerLevel() < offer->level) return false;
    if (doublePack) {
        Data::PlayerModel* player = PlayerModel();
        const int count = player && player->data ? player->data->interstitialAdCount : 0;
        const Config::RemoteConfigCollection* remote = Remote();
        const int interval = remote ? remote->removeAdTriggerInterval : 0;
        // An interval below 1 leaves only the first interstitial.
        if (count != 1 && (interval < 1 || count % interval != 0)) return false;
    }
    return true;
}

Engine::Task<LiveOpsUI::Panel*> LiveOpsUI::CheckPack(Holder& holder,
                                                     std::shared_ptr<const Config::SpecialOfferConfig> offer,
                                                     bool doublePack, std::string opener) {
    if (!OfferDue(offer, doublePack) || holder.loading()) co_return nullptr;
    const Engine::Ref<LiveOpsUI> self(this);
    Panel* panel = co_await LoadOnDemand(holder, std::move(opener), false);
    if (!self) co_return nullptr;
    co_return Place(panel, true);
}

Engine::Task<LiveOpsUI::Panel*> LiveOpsUI::CheckAutoShowPopupBeginnerPack() {
    Config::RemoteConfigCollection* remote = Remote();
    return CheckPack(abPopupBeginnerPack, remote ? remote->GetBeginnerPack() : nullptr, false,
                     "CheckAutoShowPopupBeginnerPack");
}

Engine::Task<LiveOpsUI::Panel*> LiveOpsUI::CheckAutoShowPopupDoublePack() {
    Config::RemoteConfigCollection* remote = Remote();
    return CheckPack(abPopupDoublePack, remote ? remote->GetDoublePack() : nullptr, true, "CheckAutoShowPopupDoublePack");
}

Engine::Task<LiveOpsUI::Panel*> LiveOpsUI::CheckAutoShowPopupSkinPack() {
    Config::RemoteConfigCollection* remote = Remote();
    return CheckPack(abPopupSkinPack, remote ? remote->GetSkinPack() : nullptr, false, "CheckAutoShowPopupSkinPack");
}

// --- effects ------------------------------------------------------------------------------------------------

void LiveOpsUI::TweenRewards(const Rewards& rewards, const std::vector<Engine::Transform*>& fromTargets) {
    if (UI::TweenFXManager* fx = UI::TweenFXManager::Instance()) fx->TweenRewards(rewards, fromTargets);
    else NotBuilt("TweenRewards");
}

Engine::IEnumerator LiveOpsUI::IETweenChanges() {
    co_yield Engine::WaitUntil([this] { return !IsBusy(true); });
    if (Engine::GameObject* blocker = menuBlocker.Get()) blocker->SetActive(true);
    co_yield nullptr;
    // Every gain of the stage flies to its counter, in this order, from the middle of the screen.
    if (UI::TweenFXManager* fx = UI::TweenFXManager::Instance()) {
        fx->TweenCoin();
        fx->TweenLive();
        fx->TweenFullLiveDuration();
        for (IDs::Booster id : {IDs::Booster::b_Size, IDs::Booster::b_Magnet, IDs::Booster::b_Freeze, IDs::Booster::b_Navigation})
            fx->TweenBooster(id);
        fx->TweenPowerUp(IDs::PowerUp::p_Exp);
        fx->TweenPowerUp(IDs::PowerUp::p_Time);
        fx->TweenCollection();
        fx->TweenLevelChestPoint();
        fx->TweenStarChestPoint();
    }
    co_yield Engine::WaitUntil([this] { return !IsBusy(true); });
    // A chest the stage filled flies out and opens (its rewards are granted as it opens).
    Data::RewardModel* rewards = RewardModel();
    if (rewards && rewards->GetLevelChestRewards()) {
        co_yield Engine::WaitForSeconds(kChestDelay);
        if (UI::TweenFXManager* fx = UI::TweenFXManager::Instance()) fx->TweenLevelChest();
        else NotBuilt("TweenLevelChest");
        co_yield Engine::WaitUntil([this] { return !IsBusy(true); });
    }
    if (rewards && rewards->GetStarChestRewards()) {
        co_yield Engine::WaitForSeconds(kChestDelay);
        if (UI::TweenFXManager* fx = UI::TweenFXManager::Instance()) fx->TweenStarChest();
        else NotBuilt("TweenStarChest");
        co_yield Engine::WaitUntil([this] { return !IsBusy(true); });
    }
    co_yield nullptr;
    if (Engine::GameObject* blocker = menuBlocker.Get()) blocker->SetActive(false);
}

} // namespace LiveOps::UI
