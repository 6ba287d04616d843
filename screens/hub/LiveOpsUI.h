#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/math/Vector2.h"
#include "framework/data/AssetBundleWrap.h"
#include "framework/runtime/EventDispatcher.h"
#include "framework/ui/panels/PanelController.h"
#include "framework/ui/panels/PanelRoot.h"
#include "liveops/config/ConfigRecords.h"
#include "screens/hub/HomeMenuTab.h"

namespace Zandu::Data::JObject {
struct NewDayStartedEvent;
class SessionModel;
} // namespace Zandu::Data::JObject

namespace LiveOps::Data {
class PlayerModel;
class RewardModel;
class QuestsModel;
class CompetitionModel;
} // namespace LiveOps::Data

namespace LiveOps::Config {
class DataConfigCollection;
}

namespace Engine {
class Transform;
}

namespace LiveOps::UI {

/// The hub of the meta-game screens: the one panel root of the home scene through which popups and panels
/// are opened. It places each panel on top, after popping everything, kept under the new one or queued; it
/// gates the on-demand panels (online, a load under way, the home UI hidden); it runs the after-stage effects,
/// the automatic offer, rating and daily-reward checks; it holds the queue while the processing screen runs
/// and answers the back key.
///
/// The reward popups and the reward effect manager sit above the hub (they open panels through it), so what
/// the hub asks of them goes through `rewards`, which the scene fills. A panel that is not built is a null
/// field or a holder without a template: its opener completes with nothing and says so once in the log.
class LiveOpsUI : public Engine::Cloneable<LiveOpsUI, Zandu::UI::PanelRoot> {
public:
    using Panel = Zandu::UI::PanelController;
    using Rewards = std::vector<Config::RewardConfig>;
    /// A panel loaded on demand: its template by address, copied once under the holder's parent.
    using Holder = Zandu::Data::AssetBundleWrap<Panel>;

    /// Seconds of unscaled time from start-up before the rating prompt may show.
    static constexpr float kRatingDelay = 60.0f;
    /// Bottom offset of the safe-area frames while a banner shows.
    static constexpr float kBannerOffset = 158.0f;
    /// Game-time pause before a full chest opens after the counters.
    static constexpr float kChestDelay = 0.7f;

    /// A message popup's contents (`ShowPopupMessage`).
    struct Message {
        std::string title, content;
        std::function<void()> yesAction, noAction;
        std::string yesText, noText;
        Engine::Vector2 popupSize; ///< canvas units; zero keeps the box's size
        bool canIgnore = false;
        bool lockTillAction = true;
    };

    /// What the hub asks of the screens above it; an empty call does nothing.
    struct RewardScreens {
        /// `PopupReward.Init(rewards)` on the panel shown.
        std::function<void(Panel*, const Rewards&)> initReward;
        /// `PopupRewardChest.Init(rewards, canX2, placement)` on the panel shown.
        std::function<void(Panel*, const Rewards&, bool, const std::string&)> initRewardChest;
        /// Whether a panel is a reward popup (or a chest reward popup).
        std::function<bool(const Panel*)> isRewardPopup;
        /// `PopupMessage.InitMessage` on the panel shown.
        std::function<void(Panel*, const Message&)> initMessage;
        /// `PopupDailyReward.Init` with the calendar, its claimed flags and today's reward.
        std::function<void(Panel*, bool isAutoShowed)> initDailyReward;
        /// `PopupRating.Init(isAutoShowed)`.
        std::function<void(Panel*, bool isAutoShowed)> initRating;
        /// Sets a race or win-streak panel's `showFrom`.
        std::function<void(Panel*, const std::string&)> setShowFrom;
        /// The effect manager's `Processing`.
        std::function<bool()> effectsProcessing;
        /// The effect manager's `TweenRewards(rewards, fromTargets)`.
        std::function<void(const Rewards&, const std::vector<Engine::Transform*>&)> tweenRewards;
        /// The counters' fly-ins after a stage, in order: coins, lives, infinite lives, each booster, each
        /// power-up, collection, level-chest points, star-chest points.
        std::function<void()> tweenCounters;
        /// The chest-open flights of a full level or star chest.
        std::function<void()> tweenLevelChest, tweenStarChest;
        /// `PopupSpecialOffer.Available()` of an offer's template: whether its pack can still be bought.
        std::function<bool(Panel*)> offerAvailable;
    };

    // --- scene references (null: not built) --------------------------------------------------------
    Engine::Ref<Engine::Component> mainMenu;     ///< the home menu (an `IMainMenu`)
    Engine::Ref<Engine::GameObject> menuBlocker; ///< full-screen touch blocker while the after-stage effects run
    Engine::Ref<Panel> popupSettings;
    Engine::Ref<Panel> popupRating;              ///< a template: a scene panel is never auto-shown
    Engine::Ref<Panel> panelDailyQuest;
    Engine::Ref<Panel> popupEditUserName;        ///< the user-name gate
    Engine::Ref<Panel> popupRefillLive;
    Engine::Ref<Panel> popupReward;
    Engine::Ref<Panel> popupRewardGift;
    Engine::Ref<Panel> popupRewardTop, popupRewardSecond, popupRewardThird; ///< the ranked chest popups
    Engine::Ref<Panel> popupMessage;
    Engine::Ref<Panel> popupDailyReward;
    Engine::Ref<Panel> popupStartGame;           ///< the start popup
    Engine::Ref<Panel> panelCollection;
    Engine::Ref<Panel> panelCollectionInfo;      ///< the collection introduction
    RewardScreens rewards;                       ///< what it asks of the screens above it

    // --- scene panels built on first show ----------------------------------------------------------
    /// Makes a scene panel under the hub and answers it.
    using PanelBuilder = std::function<Panel*()>;
    /// Leaves `field` empty until the panel is first needed (shown, or asked for by class): then `build` makes
    /// it and `field` holds it, so that a run never builds the screens it never shows. `field` may belong to a
    /// screen over the hub (a button's popup); a field set meanwhile keeps its panel and `build` is dropped.
    void BuildOnFirstShow(Engine::Ref<Panel>& field, PanelBuilder build);
    /// Whether `field` holds a panel or builds one on first show (a button's gate).
    bool Has(const Engine::Ref<Panel>& field) const;
    /// `field` with its panel, built now if it waited for its first show.
    Engine::Ref<Panel>& Built(Engine::Ref<Panel>& field);

    // --- on-demand panels --------------------------------------------------------------------------
    Holder abPopupWinStreakRaceStart, abPopupWinStreakRaceReady, abPanelWinStreakRace, abPopupDoublePack,
        abPopupBeginnerPack, abPopupSkinPack, abPopupPiggyBank, abPopupRaceStart, abPanelRace;

    LiveOpsUI() = default;
    LiveOpsUI(const LiveOpsUI& other);

    /// The live hub (the first one made), or null.
    static LiveOpsUI* Instance();

    // --- sections of the save collection and the design tables ---------------------------------------
    Data::PlayerModel* PlayerModel() const;
    Data::RewardModel* RewardModel() const;
    Data::QuestsModel* QuestsModel() const;
    Data::CompetitionModel* CompetitionModel() const;
    Zandu::Data::JObject::SessionModel* SessionModel() const;
    const Config::DataConfigCollection* DataConfig() const;

    /// The home menu, or null.
    IMainMenu* MainMenu() const;

    // --- routing -----------------------------------------------------------------------------------
    /// True when the home UI is hidden; a bare hub has none, so it answers true.
    virtual bool HomeUIIsDisabled() const { return true; }
    /// The start popup, on top.
    virtual Panel* ShowPopupStartGame();
    /// The lives refill popup, on top. While it is not built, a toast says when the next life comes.
    virtual Panel* ShowPopupRefillLive();
    /// The reward popup after popping everything, initialised with `rewards`.
    virtual Panel* ShowPopupReward(const Rewards& rewards);
    /// The gift chest after popping everything; doubling as configured (never for one coin reward).
    virtual Panel* ShowPopupRewardGift(const Rewards& rewards, const std::string& placement);
    /// A daily-quest milestone chest: index 1 the second chest, 2 the top one, any other the third.
    virtual Panel* ShowPopupRewardDailyQuest(int index, const Rewards& rewards);
    /// A race chest: rank 1 the top chest, 2 the second, any other the third.
    virtual Panel* ShowPopupRewardRace(int rank, const Rewards& rewards);
    /// The message popup, on top.
    virtual Panel* ShowPopupMessage(const Message& message);
    /// The daily-quest panel, on top.
    virtual Panel* ShowPanelWeeklyQuest();
    /// The daily-reward calendar, queued, when it has rewards.
    virtual Panel* ShowPopupDailyReward(bool isAutoShow);
    /// The collection (its introduction while at the first milestone), on top.
    virtual Panel* ShowPanelCollection();
    /// The collection introduction: kept under it when the collection is on top, else on top.
    virtual Panel* ShowPanelCollectionInfo();
    /// A special offer's popup: on demand, on top.
    virtual Engine::Task<Panel*> ShowPopupSpecialOffer(Holder& holder);
    /// The win-streak race's join popup: online, on demand, queued or on top.
    virtual Engine::Task<Panel*> ShowPopupWinStreakRaceStart(bool queue);
    /// The doubling rule of the chest popups.
    bool CanX2(const Rewards& rewards) const;
    /// The settings popup, on top.
    virtual Panel* ShowPanelSetting();
    /// Today's daily reward, queued, when the calendar has one unclaimed.
    virtual Panel* CheckDailyRw();
    /// The rating prompt, queued, at a rating stage when not rated and a minute after start-up.
    virtual Panel* CheckAutoShowRating();
    /// The rating popup, queued.
    virtual Panel* ShowPopupRating(bool isAutoShowed);
    /// The race panel: online, on demand, queued or kept; a new round first when none runs.
    virtual Engine::Task<Panel*> ShowPanelRace(std::string placement, bool queue);
    /// The race join popup: online, on demand, queued or on top.
    virtual Engine::Task<Panel*> ShowPopupRaceStart(bool queue);
    /// The piggy bank: on demand, queued or on top.
    virtual Engine::Task<Panel*> ShowPopupPiggyBank(bool addToQueue);
    /// The win-streak race: a new race and its ready popup when none runs, else its panel.
    virtual Engine::Task<Panel*> ShowPanelWinStreakRace(std::string placement, bool queue);
    /// The special offers, each under its remote setting; queued.
    virtual Engine::Task<Panel*> CheckAutoShowPopupBeginnerPack();
    virtual Engine::Task<Panel*> CheckAutoShowPopupDoublePack();
    virtual Engine::Task<Panel*> CheckAutoShowPopupSkinPack();
    /// Brings the counters on screen up to the saved values by fly-in, each reward from its start point
    /// (the points wrap; none: the default start point).
    virtual void TweenRewards(const Rewards& rewards, const std::vector<Engine::Transform*>& fromTargets = {});
    /// The after-stage effects: counters and chest points fly in, full chests open; the menu is blocked
    /// meanwhile.
    virtual Engine::IEnumerator IETweenChanges();

    // --- queue and state ---------------------------------------------------------------------------
    /// A panel on the stack (or queued, with `queueInvolved`), or the effect manager at work.
    bool IsBusy(bool queueInvolved = false) const override;
    /// The processing screen holds the queue while it runs; when it ends the next queued panel shows.
    void OnMasterProcessing(bool processing);
    /// The banner's space at the bottom of every safe-area frame.
    void OnBannerDisplayed(bool displayed);
    /// A new day: the daily reward when the home UI shows.
    void OnNewDayStarted(const Zandu::Data::JObject::NewDayStartedEvent& e);
    /// Whether the queue is held.
    bool QueueBlocked() const { return m_blockQueue; }
    /// Whether its first frame has run.
    bool Started() const { return m_started; }
    /// Whether the after-stage effects run.
    bool TweeningChanges() const { return m_tweeningChanges; }

protected:
    /// The single-instance rule: a later hub destroys its own object. Answers whether this is the hub.
    bool ClaimHub();
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    /// Answers the hub's panel of that class (a scene panel or a created on-demand one), or null.
    Panel* OnReceivedPanelRequest(const std::string& panelTypeFullName, const std::any& value) override;
    std::vector<PanelField> PanelFields() const override;
    /// A reward popup shown switches the home menu to its campaign page.
    void OnAnyChildShow(Panel* panel) override;

    /// Logs once per opener that its panel is not there (framework log).
    void NotBuilt(const std::string& opener) const;
    /// The on-demand steps: online gate, a running load, the template load, the home-UI gate; answers the
    /// holder's instance, or null.
    Engine::Task<Panel*> LoadOnDemand(Holder& holder, std::string opener, bool online);
    /// Whether `holder` names a template to load.
    static bool HasTemplate(const Holder& holder);
    /// Places `panel` queued or on top.
    Panel* Place(Panel* panel, bool queue);
    /// Clear-top: pops everything, then shows `panel` on top.
    Panel* ClearTop(Engine::Ref<Panel>& panel);
    /// A ranked chest popup with its placement.
    Panel* ShowRankedChest(Engine::Ref<Panel>& popup, const Rewards& rewards, const std::string& placement,
                           const std::string& opener);
    /// The user-name gate before `show`: with a name, `show` at once; without, the name popup with the queue
    /// held, and `show` once it closes with a name.
    Panel* UserNameGate(std::function<Panel*()> show);
    /// A full chest opened while its chest flight is not built: claimed and shown by the gift chest.
    void OpenChestWithoutFlight(bool levelChest);
    /// The special-offer test shared by the three checks (`doublePack` adds the interstitial count rule).
    bool OfferDue(const std::shared_ptr<const Config::SpecialOfferConfig>& offer, bool doublePack) const;

private:
    Engine::Task<Panel*> CheckPack(Holder& holder, std::shared_ptr<const Config::SpecialOfferConfig> offer,
                                   bool doublePack, std::string opener);
    Zandu::EventSubscription m_newDay;
    int m_bannerToken = 0;
    int m_processingToken = 0;
    int m_nameGateToken = 0, m_readyHideToken = 0;
    Engine::Ref<Engine::Component> m_canvasMaster;
    bool m_started = false;
    bool m_tweeningChanges = false;
    mutable std::set<std::string> m_missingLogged;
    /// The panels waiting for their first show, by the field that will hold each.
    std::vector<std::pair<Engine::Ref<Panel>*, PanelBuilder>> m_firstShow;
};

} // namespace LiveOps::UI
