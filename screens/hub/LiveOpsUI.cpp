/*
 * Opens the home scene's panels on request and decides whether each goes on top at once or waits
 * in the queue. Scene panels pass through Built, which runs a pending builder the first time they
 * are needed; on-demand panels pass through LoadOnDemand, a coroutine that loads and instantiates
 * them before they are placed. Callbacks in `rewards` fill the panels and play effects, and an
 * opener that cannot show its panel answers null. m_blockQueue is shared by the timed processing
 * screen and the user name gate, which both hold the queue and advance it afterwards. Code that
 * resumes after a wait checks a Ref to the hub before touching its members.
 */
#include "screens/hub/LiveOpsUI.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "framework/data/AssetLoadException.h"
#include "framework/data/SessionData.h"
#include "framework/runtime/TimeHelper.h"
#include "framework/runtime/WebRequestHelper.h"
#include "framework/ui/widgets/ScreenSafeArea.h"
#include "framework/utilities/Debug.h"
#include "liveops/config/Constants.h"
#include "liveops/config/DataConfigCollection.h"
#include "liveops/config/RemoteConfigCollection.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/hub/CanvasMaster.h"
#include "screens/toasts/MessagesManager.h"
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
// Missing save data counts as 0 sessions, so an offer that asks for at least one session is not
// due.
int SessionsToday() {
    Data::SaveDataCollection* saves = Saves();
    const auto* session = saves ? saves->session : nullptr;
    return session && session->data ? session->data->SessionsDaily() : 0;
}
// Missing player data counts as level 1, the same cautious answer for offers with a higher level.
int PlayerLevel() {
    Data::SaveDataCollection* saves = Saves();
    return saves && saves->player.data ? saves->player.data->Level() : 1;
}
/// The full name of a panel's own class.
std::string ClassName(const Zandu::UI::PanelController* panel) {
    // Dereferencing inside typeid gives the class of the actual object, not PanelController. The
    // pointer must not be null, since typeid throws std::bad_typeid for a dereferenced null
    // pointer.
    const char* mangled = typeid(*panel).name();
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // If demangling fails the raw name is used. The readable buffer comes from malloc, hence
    // std::free, which also accepts null.
    std::string name = status == 0 && readable ? readable : mangled;
    std::free(readable);
    return name;
}
} // namespace

// Copies the panel references and the reward callbacks only. The builders in m_firstShow are left
// out: they are keyed by the addresses of the other hub's fields and would match none of this
// hub's.
LiveOpsUI::LiveOpsUI(const LiveOpsUI& other)
    : Cloneable(other), mainMenu(other.mainMenu), menuBlocker(other.menuBlocker), popupSettings(other.popupSettings),
      popupRating(other.popupRating), panelDailyQuest(other.panelDailyQuest), popupEditUserName(other.popupEditUserName),
      popupRefillLive(other.popupRefillLive), popupReward(other.popupReward), popupRewardGift(other.popupRewardGift),
      popupRewardTop(other.popupRewardTop), popupRewardSecond(other.popupRewardSecond),
      popupRewardThird(other.popupRewardThird), popupMessage(other.popupMessage),
      popupDailyReward(other.popupDailyReward), popupStartGame(other.popupStartGame),
      panelCollection(other.panelCollection), panelCollectionInfo(other.panelCollectionInfo), rewards(other.rewards) {}

LiveOpsUI* LiveOpsUI::Instance() { return g_instance.Get(); }

Data::PlayerModel* LiveOpsUI::PlayerModel() const { return Saves() ? &Saves()->player : nullptr; }
Data::RewardModel* LiveOpsUI::RewardModel() const { return Saves() ? &Saves()->reward : nullptr; }
Data::QuestsModel* LiveOpsUI::QuestsModel() const { return Saves() ? &Saves()->quest : nullptr; }
Data::CompetitionModel* LiveOpsUI::CompetitionModel() const { return Saves() ? &Saves()->competition : nullptr; }
Zandu::Data::JObject::SessionModel* LiveOpsUI::SessionModel() const { return Saves() ? Saves()->session : nullptr; }
const Config::DataConfigCollection* LiveOpsUI::DataConfig() const { return Config::DataConfigCollection::Instance(); }
// Answers null when the component is missing or does not implement IMainMenu, so callers test the
// result.
IMainMenu* LiveOpsUI::MainMenu() const { return dynamic_cast<IMainMenu*>(mainMenu.Get()); }

// --- life cycle ---------------------------------------------------------------------------------------------

bool LiveOpsUI::ClaimHub() {
    // The first hub keeps the place; a later one destroys its own object and reports false.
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
    // A rejected duplicate must not subscribe to anything. Its m_started stays false, which tells
    // OnDestroy that there is nothing to undo.
    if (g_instance.Get() != this) return;
    m_started = true;
    // This handler captures `this` directly, so the subscription must not outlive the hub;
    // OnDestroy resets it.
    m_newDay = Zandu::EventDispatcher::Subscribe<Zandu::Data::JObject::NewDayStartedEvent>(
        [this](const Zandu::Data::JObject::NewDayStartedEvent& e) { OnNewDayStarted(e); });
    Zandu::Service::AdsProvider& ads = Zandu::Service::AdsProvider::Instance();
    ads.Init();
    m_bannerToken = ads.onBannerDisplayed.Add([self = Engine::Ref<LiveOpsUI>(this)](bool displayed) {
        if (LiveOpsUI* hub = self.Get()) hub->OnBannerDisplayed(displayed);
    });
    if (CanvasMaster* canvas = CanvasMaster::Instance()) {
        // The canvas is remembered so that OnDestroy removes the handler from the very canvas it
        // was added to, even if Instance() answers another one, or none, by then.
        m_canvasMaster = canvas;
        m_processingToken = canvas->onProcessing.Add([self = Engine::Ref<LiveOpsUI>(this)](bool processing) {
            if (LiveOpsUI* hub = self.Get()) hub->OnMasterProcessing(processing);
        });
    }
}

void LiveOpsUI::Update() {
    // The back key closes what is on top.
    if (!Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) return;
    // One press goes to the top panel only, so a stack of three takes three presses to work
    // through.
    if (Panel* top = TopPanel()) top->Back();
}

void LiveOpsUI::OnDestroy() {
    // The tokens are valid only if Start got past its check, so the removals depend on m_started.
    if (m_started) {
        m_newDay.Reset();
        Zandu::Service::AdsProvider::Instance().onBannerDisplayed.Remove(m_bannerToken);
        if (auto* canvas = dynamic_cast<CanvasMaster*>(m_canvasMaster.Get())) canvas->onProcessing.Remove(m_processingToken);
    }
    if (g_instance.Get() == this) g_instance.Reset();
    PanelRoot::OnDestroy();
}

// Lists only what exists now: empty fields, panels still waiting for their builder and on-demand
// holders without an instance are left out. The null test also protects ClassName, which
// dereferences the panel.
std::vector<Zandu::UI::PanelRoot::PanelField> LiveOpsUI::PanelFields() const {
    std::vector<PanelField> fields;
    const auto add = [&fields](Panel* panel) {
        if (panel != nullptr) fields.push_back({ClassName(panel), panel});
    };
    for (const Engine::Ref<Panel>* field :
         {&popupSettings, &popupRating, &panelDailyQuest, &popupEditUserName, &popupRefillLive, &popupReward,
          &popupRewardGift, &popupRewardTop, &popupRewardSecond, &popupRewardThird, &popupMessage, &popupDailyReward,
          &popupStartGame, &panelCollection, &panelCollectionInfo})
        add(field->Get());
    for (const Holder* holder : {&abPopupWinStreakRaceStart, &abPopupWinStreakRaceReady, &abPanelWinStreakRace,
                                 &abPopupDoublePack, &abPopupBeginnerPack, &abPopupSkinPack, &abPopupPiggyBank,
                                 &abPopupRaceStart, &abPanelRace})
        add(holder->instance());
    return fields;
}

LiveOpsUI::Panel* LiveOpsUI::OnReceivedPanelRequest(const std::string& panelTypeFullName, const std::any&) {
    // The first match wins, so when two fields hold panels of one class, the one listed earlier in
    // PanelFields answers.
    for (const PanelField& field : PanelFields())
        if (field.typeFullName == panelTypeFullName) return field.value;
    // A panel waiting for its first show is known by its class only once built.
    if (!m_firstShow.empty()) {
        while (!m_firstShow.empty()) Built(*m_firstShow.front().first);
        for (const PanelField& field : PanelFields())
            if (field.typeFullName == panelTypeFullName) return field.value;
    }
    Debug::LogWarning("LiveOpsUI: no panel of class " + panelTypeFullName + " to answer a request with");
    return nullptr;
}

void LiveOpsUI::OnAnyChildShow(Panel* panel) {
    PanelRoot::OnAnyChildShow(panel);
    // Only panels that isRewardPopup recognises turn the menu to the campaign page; without that
    // callback the page stays as it is.
    if (panel == nullptr || !rewards.isRewardPopup || !rewards.isRewardPopup(panel)) return;
    if (IMainMenu* menu = MainMenu()) menu->SetPage(MenuTab::Campaign, false);
}

// --- scene panels built on first show ---------------------------------------------------------------------

void LiveOpsUI::BuildOnFirstShow(Engine::Ref<Panel>& field, PanelBuilder build) {
    // An empty builder is ignored and leaves an earlier one in place.
    if (!build) return;
    for (auto& [pending, builder] : m_firstShow) {
        // The address of the field is the key, so a field has one pending builder at most and a
        // second registration replaces the first. The field has to stay at that address until it
        // is built.
        if (pending == &field) {
            builder = std::move(build);
            return;
        }
    }
    m_firstShow.emplace_back(&field, std::move(build));
}

// A pending panel counts as present, and asking does not build it.
bool LiveOpsUI::Has(const Engine::Ref<Panel>& field) const {
    if (field) return true;
    return std::any_of(m_firstShow.begin(), m_firstShow.end(), [&field](const auto& pending) { return pending.first == &field; });
}

// Turns a field into a usable one: runs its pending builder, if there is one, and answers the same
// field. The result can still be empty, so callers test it. Pass the member itself, never a copy,
// because the lookup compares addresses.
Engine::Ref<LiveOpsUI::Panel>& LiveOpsUI::Built(Engine::Ref<Panel>& field) {
    const auto it =
        std::find_if(m_firstShow.begin(), m_firstShow.end(), [&field](const auto& pending) { return pending.first == &field; });
    if (it == m_firstShow.end()) return field;
    // Taken off the list first: a builder may leave further panels for their first show.
    PanelBuilder build = std::move(it->second);
    m_firstShow.erase(it);
    // A field that was filled in the meantime keeps its panel and the builder is dropped unused. A
    // builder that answers null is not tried again, as its entry is already gone.
    if (!field) field = Engine::Ref<Panel>(build());
    return field;
}

void LiveOpsUI::NotBuilt(const std::string& opener) const {
    // insert reports true only for a name not seen before, so each opener is logged once however
    // often it is called.
    if (m_missingLogged.insert(opener).second) Debug::Log("LiveOpsUI." + opener + ": its panel is not built; nothing shown");
}

// --- queue and state ----------------------------------------------------------------------------------------

bool LiveOpsUI::IsBusy(bool queueInvolved) const {
    // Running reward effects count as busy although no panel is open. IETweenChanges relies on
    // this to wait for a flight to end.
    return PanelRoot::IsBusy(queueInvolved) || (rewards.effectsProcessing && rewards.effectsProcessing());
}

void LiveOpsUI::OnMasterProcessing(bool processing) {
    m_blockQueue = processing;
    // The block is lifted before the queue is advanced. If a panel is already on top, for example
    // one opened by the countdown's onFinished, the queue is left alone here.
    if (!processing && TopPanel() == nullptr) PushPanelInQueue();
}

void LiveOpsUI::OnBannerDisplayed(bool displayed) {
    Zandu::UI::ScreenSafeArea::SetBottomOffsetForBannerAd(displayed ? kBannerOffset : 0.0f, true);
}

void LiveOpsUI::OnNewDayStarted(const Zandu::Data::JObject::NewDayStartedEvent&) {
    // While the home UI is disabled the event is dropped, not kept for later.
    if (!HomeUIIsDisabled()) CheckDailyRw();
}

LiveOpsUI::Panel* LiveOpsUI::Place(Panel* panel, bool queue) {
    if (panel == nullptr) return nullptr;
    // The queue and stack methods take a Ref by reference, so the bare pointer gets a local one. A
    // null panel is passed through as null, which lets callers hand over a failed load unchecked.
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
    if (Built(popupRefillLive)) return PushPanelToTop(popupRefillLive, false);
    // Until the refill popup is built, the player still learns why nothing starts and when a life comes.
    const Data::PlayerModel* player = PlayerModel();
    const Data::PlayerData* data = player ? player->data.get() : nullptr;
    if (MessagesManager* messages = MessagesManager::Instance(); messages && data) {
        const std::string next = Zandu::TimeHelper::FormatHhMmSs(data->liveRegenTime, 2);
        // Unlimited time is tested first: a player with 0 lives and liveInfDuration above 0 would
        // otherwise be told that no lives are left.
        if (data->liveInfDuration > 0 || data->live >= Data::PlayerData::MAX_LIVE) messages->ShowToast("Your lives are full!");
        else if (data->live <= 0) messages->ShowToast("No lives left! Next life in " + next);
        else messages->ShowToast("Next life in " + next);
    }
    // The answer is null even when a toast was shown, since no panel was opened.
    NotBuilt("ShowPopupRefillLive");
    return nullptr;
}

LiveOpsUI::Panel* LiveOpsUI::ShowPanelSetting() {
    if (!Built(popupSettings)) {
        NotBuilt("ShowPanelSetting");
        return nullptr;
    }
    return PushPanelToTop(popupSettings, false);
}

LiveOpsUI::Panel* LiveOpsUI::CheckDailyRw() {
    Data::RewardModel* model = RewardModel();
    if (model == nullptr) return nullptr;
    const auto calendar = model->GetDailyRewards();
    // The automatic check also needs today's entry, while ShowPopupDailyReward opens the calendar
    // without it.
    if (!calendar || calendar->rewards.empty() || !calendar->today) return nullptr;
    if (!Built(popupDailyReward)) {
        NotBuilt("CheckDailyRw");
        return nullptr;
    }
    // The popup waits its turn behind other queued panels, and it is initialised only if the queue
    // accepted it.
    Panel* panel = AddPanelToQueue(popupDailyReward);
    if (panel && rewards.initDailyReward) rewards.initDailyReward(panel, true);
    return panel;
}

LiveOpsUI::Panel* LiveOpsUI::ShowPopupDailyReward(bool isAutoShow) {
    Data::RewardModel* model = RewardModel();
    const auto calendar = model ? model->GetDailyRewards() : std::nullopt;
    if (!calendar || calendar->rewards.empty()) return nullptr;
    if (!Built(popupDailyReward)) {
        NotBuilt("ShowPopupDailyReward");
        return nullptr;
    }
    Panel* panel = AddPanelToQueue(popupDailyReward);
    // The caller says whether the popup opened by itself; CheckDailyRw always passes true here.
    if (panel && rewards.initDailyReward) rewards.initDailyReward(panel, isAutoShow);
    return panel;
}

LiveOpsUI::Panel* LiveOpsUI::ShowPanelWeeklyQuest() {
    if (!Built(panelDailyQuest)) {
        NotBuilt("ShowPanelWeeklyQuest");
        return nullptr;
    }
    return PushPanelToTop(panelDailyQuest, false);
}

LiveOpsUI::Panel* LiveOpsUI::ShowPanelCollection() {
    Data::QuestsModel* quests = QuestsModel();
    const bool first = quests && quests->data && quests->data->collection.milestone == 1;
    // Only the chosen panel is built. At milestone 1 that is the info panel; at another milestone,
    // or without quest data, it is the collection itself.
    Engine::Ref<Panel>& panel = Built(first ? panelCollectionInfo : panelCollection);
    if (!panel) {
        NotBuilt("ShowPanelCollection");
        return nullptr;
    }
    return PushPanelToTop(panel, false);
}

LiveOpsUI::Panel* LiveOpsUI::ShowPanelCollectionInfo() {
    if (!Built(panelCollectionInfo)) {
        NotBuilt("ShowPanelCollectionInfo");
        return nullptr;
    }
    // The test for an existing collection panel matters: with nothing open, TopPanel() and an
    // empty field would both be null and compare equal. When the collection is on top, the info
    // panel takes the PushPanel route instead of PushPanelToTop.
    if (panelCollection && TopPanel() == panelCollection.Get()) return PushPanel(panelCollectionInfo, true, true, true);
    return PushPanelToTop(panelCollectionInfo, false);
}

LiveOpsUI::Panel* LiveOpsUI::ShowPopupMessage(const Message& message) {
    if (!Built(popupMessage)) {
        NotBuilt("ShowPopupMessage");
        return nullptr;
    }
    // There is one message popup for all messages, so it is initialised with the new text on each
    // call.
    Panel* panel = PushPanelToTop(popupMessage, false);
    if (panel && rewards.initMessage) rewards.initMessage(panel, message);
    return panel;
}

// --- reward popups ------------------------------------------------------------------------------------------

LiveOpsUI::Panel* LiveOpsUI::ClearTop(Engine::Ref<Panel>& panel) {
    // Whatever is open is closed first, so a reward popup never lies over older panels.
    PopAllPanels();
    return PushPanelToTop(panel, false);
}

bool LiveOpsUI::CanX2(const Rewards& list) const {
    // A lone coin reward cannot be doubled, while coins together with another reward leave the
    // answer to the configuration. The size is tested first, so front() is not called on an empty
    // list.
    if (list.size() == 1 && list.front().rwType == IDs::RwType::r_Currency &&
        list.front().rwId == static_cast<int32_t>(IDs::Currency::c_Coin))
        return false;
    const Config::DataConfigCollection* config = DataConfig();
    return config != nullptr && config->x2RewardLiveOps;
}

LiveOpsUI::Panel* LiveOpsUI::ShowPopupReward(const Rewards& list) {
    if (!popupReward) {
        // The rewards are granted already: without the popup they still fly to their counters.
        NotBuilt("ShowPopupReward");
        TweenRewards(list);
        return nullptr;
    }
    Panel* panel = ClearTop(popupReward);
    if (panel && rewards.initReward) rewards.initReward(panel, list);
    return panel;
}

// Shared path of the chest popups, which differ only in the field, the placement and the opener's
// name for the log. Without the popup the rewards go to TweenRewards, as in ShowPopupReward.
LiveOpsUI::Panel* LiveOpsUI::ShowRankedChest(Engine::Ref<Panel>& popup, const Rewards& list, const std::string& placement,
                                             const std::string& opener) {
    if (!Built(popup)) {
        NotBuilt(opener);
        TweenRewards(list);
        return nullptr;
    }
    Panel* panel = ClearTop(popup);
    if (panel && rewards.initRewardChest) rewards.initRewardChest(panel, list, CanX2(list), placement);
    return panel;
}

LiveOpsUI::Panel* LiveOpsUI::ShowPopupRewardGift(const Rewards& list, const std::string& placement) {
    return ShowRankedChest(popupRewardGift, list, placement, "ShowPopupRewardGift");
}

LiveOpsUI::Panel* LiveOpsUI::ShowPopupRewardDailyQuest(int index, const Rewards& list) {
    // Index 1 takes the second chest and index 2 the top one; other values, such as 0 or 3, take
    // the third and are reported as "daily_quest_3". The race below maps differently: there rank 1
    // takes the top chest.
    if (index == 1) return ShowRankedChest(popupRewardSecond, list, "daily_quest_1", "ShowPopupRewardDailyQuest");
    if (index == 2) return ShowRankedChest(popupRewardTop, list, "daily_quest_2", "ShowPopupRewardDailyQuest");
    return ShowRankedChest(popupRewardThird, list, "daily_quest_3", "ShowPopupRewardDailyQuest");
}

LiveOpsUI::Panel* LiveOpsUI::ShowPopupRewardRace(int rank, const Rewards& list) {
    if (rank == 1) return ShowRankedChest(popupRewardTop, list, "race__1", "ShowPopupRewardRace");
    if (rank == 2) return ShowRankedChest(popupRewardSecond, list, "race__2", "ShowPopupRewardRace");
    // Ranks other than 1 and 2 share the third chest and its placement.
    return ShowRankedChest(popupRewardThird, list, "race__3", "ShowPopupRewardRace");
}

LiveOpsUI::Panel* LiveOpsUI::CheckAutoShowRating() {
    Data::PlayerModel* player = PlayerModel();
    if (player == nullptr || !player->data || player->data->rated) return nullptr;
    // A panel placed in the scene is the one the settings open; only a template is offered by itself.
    if (Engine::Time::unscaledTime() < kRatingDelay) return nullptr;
    const auto& stages = Constants::RATING_LEVELS;
    // The prompt belongs to listed stages only. The stage is tested before Built, so the popup is
    // not built for a player who is not due for it.
    if (std::find(stages.begin(), stages.end(), player->data->stage) == stages.end()) return nullptr;
    // An unbuilt popup falls through to ShowPopupRating, which logs that it is missing.
    if (Built(popupRating) && !popupRating->gameObject()->isPrefab()) return nullptr;
    return ShowPopupRating(true);
}

LiveOpsUI::Panel* LiveOpsUI::ShowPopupRating(bool isAutoShowed) {
    if (!Built(popupRating)) {
        NotBuilt("ShowPopupRating");
        return nullptr;
    }
    Panel* panel = AddPanelToQueue(popupRating);
    if (panel && rewards.initRating) rewards.initRating(panel, isAutoShowed);
    return panel;
}

// --- on-demand panels ---------------------------------------------------------------------------------------

bool LiveOpsUI::HasTemplate(const Holder& holder) {
    // An instance, a loaded asset or a valid reference is enough; with none of them there is
    // nothing to load, and LoadOnDemand gives up early.
    return holder.instance() != nullptr || holder.asset() != nullptr || holder.reference.RuntimeKeyIsValid();
}

// Makes sure the holder has an instance and answers it, or null if the panel cannot be shown now.
// It places nothing; callers do that. The opener is taken by value because it is still needed
// after the wait, while the holder is a reference and must outlive the load.
Engine::Task<LiveOpsUI::Panel*> LiveOpsUI::LoadOnDemand(Holder& holder, std::string opener, bool online) {
    if (online && !Zandu::WebRequestHelper::IsOnline()) co_return nullptr;
    // A second request during a load answers null at once instead of waiting, so repeated taps do
    // not open the panel twice.
    if (holder.loading()) co_return nullptr;
    if (!HasTemplate(holder)) {
        NotBuilt(opener);
        co_return nullptr;
    }
    const Engine::Ref<LiveOpsUI> self(this);
    if (holder.instance() == nullptr) {
        bool failed = false;
        try {
            co_await holder.LoadAsync();
        } catch (const Zandu::Data::AssetLoadException& e) {
            // The holder has cleared its loading state, so a later request may try again.
            Engine::Log::Error("LiveOpsUI." + opener + ": its panel could not be loaded: " + e.what());
            failed = true;
        }
        // The hub may have been destroyed during the wait, so `self` is tested before a member is
        // used again.
        if (failed || !self) co_return nullptr;
    }
    // The home UI may have been disabled while the load ran; then the panel is not instantiated
    // over whatever replaced it.
    if (HomeUIIsDisabled()) co_return nullptr;
    holder.Instantiate(false);
    co_return holder.instance();
}

// Runs `show` once the player has a name, asking for one first if needed. The answer is then the
// name popup and not the panel that was asked for. `show` may run much later, so it has to look
// its panel up again.
LiveOpsUI::Panel* LiveOpsUI::UserNameGate(std::function<Panel*()> show) {
    const Data::PlayerModel* player = PlayerModel();
    // A named player goes on at once; so does everyone while the name popup is not built (nothing can ask).
    if (player == nullptr || !player->data || !player->data->userName.empty() || !Built(popupEditUserName)) return show();
    // The queue is held before the popup opens, so no waiting panel can slip in between the name
    // popup and what `show` opens.
    m_blockQueue = true;
    Panel* popup = PushPanelToTop(popupEditUserName, false);
    if (popup == nullptr) {
        // Nothing was shown, so no hide will come to release the queue; it is released here.
        m_blockQueue = false;
        return nullptr;
    }
    const Engine::Ref<LiveOpsUI> self(this);
    // Replaces the callback of an earlier gate.
    popup->onDidHide.Remove(m_nameGateToken);
    m_nameGateToken = popup->onDidHide.Add([self, show = std::move(show)] {
        LiveOpsUI* hub = self.Get();
        if (hub == nullptr) return;
        // The hold ends before `show` runs, because `show` may itself add a panel to the queue.
        hub->m_blockQueue = false;
        const Data::PlayerModel* model = hub->PlayerModel();
        // If the player closes the popup without giving a name, `show` is skipped and the wanted
        // panel does not open.
        if (model && model->data && !model->data->userName.empty()) show();
        // What waited behind the name popup goes on (its hide found the queue held).
        else if (hub->TopPanel() == nullptr) hub->PushPanelInQueue();
    });
    return popup;
}

Engine::Task<LiveOpsUI::Panel*> LiveOpsUI::ShowPanelRace(std::string placement, bool queue) {
    const Engine::Ref<LiveOpsUI> self(this);
    Panel* panel = co_await LoadOnDemand(abPanelRace, "ShowPanelRace", true);
    if (!self || panel == nullptr) co_return nullptr;
    co_return UserNameGate([self, placement, queue]() -> Panel* {
        LiveOpsUI* hub = self.Get();
        // The instance is fetched again rather than captured, since the name popup may have been
        // open for any length of time.
        Panel* race = hub ? hub->abPanelRace.instance() : nullptr;
        if (race == nullptr) return nullptr;
        if (Data::CompetitionModel* competition = hub->CompetitionModel(); competition && competition->data) {
            const auto state = competition->data->race.round.State();
            // A round in progress is kept; only no round or a rewarded one leads to a new start.
            // This runs behind the gate, so a player who gives no name starts no round.
            if (state == Data::RaceRoundData::State_::None || state == Data::RaceRoundData::State_::Rewarded)
                competition->StartNewRound();
        }
        Engine::Ref<Panel> variable(race);
        Panel* placed = queue ? hub->AddPanelToQueue(variable) : hub->PushPanel(variable, true, true, true);
        if (hub->rewards.setShowFrom) hub->rewards.setShowFrom(race, placement);
        return placed;
    });
}

Engine::Task<LiveOpsUI::Panel*> LiveOpsUI::ShowPopupRaceStart(bool queue) {
    const Engine::Ref<LiveOpsUI> self(this);
    Panel* panel = co_await LoadOnDemand(abPopupRaceStart, "ShowPopupRaceStart", true);
    // Place is a member of the hub, so the Ref is tested before it is called. A null panel needs
    // no test of its own here because Place passes it through.
    if (!self) co_return nullptr;
    co_return Place(panel, queue);
}

Engine::Task<LiveOpsUI::Panel*> LiveOpsUI::ShowPopupPiggyBank(bool addToQueue) {
    const Engine::Ref<LiveOpsUI> self(this);
    // Unlike the race panels, this one does not ask for a connection.
    Panel* panel = co_await LoadOnDemand(abPopupPiggyBank, "ShowPopupPiggyBank", false);
    if (!self) co_return nullptr;
    co_return Place(panel, addToQueue);
}

Engine::Task<LiveOpsUI::Panel*> LiveOpsUI::ShowPopupWinStreakRaceStart(bool queue) {
    const Engine::Ref<LiveOpsUI> self(this);
    Panel* panel = co_await LoadOnDemand(abPopupWinStreakRaceStart, "ShowPopupWinStreakRaceStart", true);
    if (!self) co_return nullptr;
    co_return Place(panel, queue);
}

Engine::Task<LiveOpsUI::Panel*> LiveOpsUI::ShowPopupSpecialOffer(Holder& holder) {
    const Engine::Ref<LiveOpsUI> self(this);
    Panel* panel = co_await LoadOnDemand(holder, "ShowPopupSpecialOffer", false);
    if (!self) co_return nullptr;
    co_return Place(panel, false);
}

Engine::Task<LiveOpsUI::Panel*> LiveOpsUI::ShowPanelWinStreakRace(std::string placement, bool queue) {
    const Engine::Ref<LiveOpsUI> self(this);
    Data::CompetitionModel* competition = CompetitionModel();
    using StreakState = Data::WinStreakRaceData::State_;
    const StreakState state = competition && competition->data ? competition->data->winStreakRace.State() : StreakState::None;
    // No race or a rewarded one means a new race, introduced by the ready popup; in the other
    // states the race panel opens directly. Without competition data the state counts as None.
    const bool fresh = state == StreakState::None || state == StreakState::Rewarded;
    if (fresh) {
        // Both panels are loaded before anything starts, so a failed load cannot leave a new race
        // running without its screens.
        Panel* ready = co_await LoadOnDemand(abPopupWinStreakRaceReady, "ShowPanelWinStreakRace", true);
        if (!self || ready == nullptr) co_return nullptr;
    }
    Panel* panel = co_await LoadOnDemand(abPanelWinStreakRace, "ShowPanelWinStreakRace", true);
    if (!self || panel == nullptr) co_return nullptr;
    co_return UserNameGate([self, placement, queue, fresh]() -> Panel* {
        LiveOpsUI* hub = self.Get();
        if (hub == nullptr) return nullptr;
        Panel* streak = hub->abPanelWinStreakRace.instance();
        if (!fresh) {
            Panel* placed = hub->Place(streak, queue);
            if (streak && hub->rewards.setShowFrom) hub->rewards.setShowFrom(streak, placement);
            return placed;
        }
        // The race starts when the ready popup is placed, not when it closes. With `queue` set,
        // the popup may still be waiting its turn at that moment.
        if (Data::CompetitionModel* model = hub->CompetitionModel()) model->StartNewWinStreakRace();
        Panel* ready = hub->abPopupWinStreakRaceReady.instance();
        Panel* placed = hub->Place(ready, queue);
        if (ready == nullptr) return placed;
        // Drops the callback of an earlier call, so one hide of the popup opens the race panel
        // once and with the latest placement.
        ready->onDidHide.Remove(hub->m_readyHideToken);
        hub->m_readyHideToken = ready->onDidHide.Add([self, placement, readyRef = Engine::Ref<Panel>(ready)] {
            LiveOpsUI* owner = self.Get();
            if (owner == nullptr) return;
            if (Panel* r = readyRef.Get()) r->onDidHide.Remove(owner->m_readyHideToken);
            Panel* race = owner->abPanelWinStreakRace.instance();
            if (race == nullptr) return;
            Engine::Ref<Panel> variable(race);
            // The race panel goes straight to the top, even if the ready popup came through the
            // queue.
            owner->PushPanelToTop(variable, false);
            if (owner->rewards.setShowFrom) owner->rewards.setShowFrom(race, placement);
        });
        return placed;
    });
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
    // The conditions are checked before the load, so an offer that is not due costs no loading.
    if (!OfferDue(offer, doublePack) || holder.loading()) co_return nullptr;
    const Engine::Ref<LiveOpsUI> self(this);
    Panel* panel = co_await LoadOnDemand(holder, std::move(opener), false);
    if (!self || panel == nullptr) co_return nullptr;
    // An offer whose pack can no longer be bought is not offered.
    Panel* offered = holder.asset() ? holder.asset() : panel;
    if (rewards.offerAvailable && !rewards.offerAvailable(offered)) co_return nullptr;
    // Offers that appear by themselves always queue, while ShowPopupSpecialOffer opens one on top
    // at once.
    co_return Place(panel, true);
}

Engine::Task<LiveOpsUI::Panel*> LiveOpsUI::CheckAutoShowPopupBeginnerPack() {
    Config::RemoteConfigCollection* remote = Remote();
    // Without remote configuration the offer is null, which OfferDue answers with false, so
    // nothing is loaded.
    return CheckPack(abPopupBeginnerPack, remote ? remote->GetBeginnerPack() : nullptr, false,
                     "CheckAutoShowPopupBeginnerPack");
}

Engine::Task<LiveOpsUI::Panel*> LiveOpsUI::CheckAutoShowPopupDoublePack() {
    Config::RemoteConfigCollection* remote = Remote();
    // This is the one pack checked against the interstitial count.
    return CheckPack(abPopupDoublePack, remote ? remote->GetDoublePack() : nullptr, true, "CheckAutoShowPopupDoublePack");
}

Engine::Task<LiveOpsUI::Panel*> LiveOpsUI::CheckAutoShowPopupSkinPack() {
    Config::RemoteConfigCollection* remote = Remote();
    return CheckPack(abPopupSkinPack, remote ? remote->GetSkinPack() : nullptr, false, "CheckAutoShowPopupSkinPack");
}

// --- effects ------------------------------------------------------------------------------------------------

void LiveOpsUI::TweenRewards(const Rewards& list, const std::vector<Engine::Transform*>& fromTargets) {
    if (rewards.tweenRewards) rewards.tweenRewards(list, fromTargets);
    else NotBuilt("TweenRewards");
}

void LiveOpsUI::OpenChestWithoutFlight(bool levelChest) {
    NotBuilt(levelChest ? "TweenLevelChest" : "TweenStarChest");
    Data::RewardModel* model = RewardModel();
    if (model == nullptr) return;
    // The chest is still granted in the run that fills it: claimed here and shown by the gift chest.
    int32_t milestone = 0;
    // An empty result means there was nothing to claim, and then no popup opens. The placement
    // names the chest that was claimed.
    const auto granted = levelChest ? model->ClaimLevelChest(milestone) : model->ClaimStarChest(milestone);
    if (granted) ShowPopupRewardGift(*granted, levelChest ? "level_chest" : "star_chest");
}

// Plays the changes after a stage in a fixed order: counters, level chest, star chest. Each step
// waits until no panel, queue entry or effect is left, so the chests do not open over one another.
// m_tweeningChanges stays true for the whole run.
Engine::IEnumerator LiveOpsUI::IETweenChanges() {
    m_tweeningChanges = true;
    co_yield Engine::WaitUntil([this] { return !IsBusy(true); });
    if (IMainMenu* menu = MainMenu()) menu->SetPage(MenuTab::Campaign, false);
    // The blocker goes on only after the first wait, so panels that were still open could be used
    // and closed normally.
    if (Engine::GameObject* blocker = menuBlocker.Get()) blocker->SetActive(true);
    // One frame passes between the page change and the counters' flight.
    co_yield nullptr;
    if (rewards.tweenCounters) rewards.tweenCounters();
    co_yield Engine::WaitUntil([this] { return !IsBusy(true); });
    Data::RewardModel* model = RewardModel();
    // The chest is only looked at here; the claim is made later, in OpenChestWithoutFlight when no
    // flight is set.
    if (model && model->GetLevelChestRewards()) {
        co_yield Engine::WaitForSeconds(kChestDelay);
        if (rewards.tweenLevelChest) rewards.tweenLevelChest();
        else OpenChestWithoutFlight(true);
        co_yield Engine::WaitUntil([this] { return !IsBusy(true); });
    }
    // Tested only after the level chest has finished, so what that step changed is already taken
    // into account.
    if (model && model->GetStarChestRewards()) {
        co_yield Engine::WaitForSeconds(kChestDelay);
        if (rewards.tweenStarChest) rewards.tweenStarChest();
        else OpenChestWithoutFlight(false);
        co_yield Engine::WaitUntil([this] { return !IsBusy(true); });
    }
    co_yield nullptr;
    // Released together with the flag at the very end, one frame after the last step.
    if (Engine::GameObject* blocker = menuBlocker.Get()) blocker->SetActive(false);
    m_tweeningChanges = false;
}

} // namespace LiveOps::UI
