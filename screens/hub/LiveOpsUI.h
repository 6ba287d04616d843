#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "framework/data/AssetBundleWrap.h"
#include "framework/runtime/EventDispatcher.h"
#include "framework/ui/panels/PanelController.h"
#include "framework/ui/panels/PanelRoot.h"
#include "liveops/config/ConfigRecords.h"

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

namespace LiveOps::UI {

/// The hub of the meta-game screens: the one panel root of the home scene through which popups and panels
/// are opened. It places each panel on top, after popping everything, kept under the new one or queued; it
/// gates the on-demand panels (online, a load under way, the home UI hidden); it runs the after-stage effects,
/// the automatic offer, rating and daily-reward checks; it holds the queue while the processing screen runs
/// and answers the back key.
///
/// Panels that are not built yet are null fields or holders without a template: their openers complete with
/// nothing and say so once in the framework log.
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

    // --- scene references (null: not built) --------------------------------------------------------
    Engine::Ref<Engine::GameObject> mainMenu;    ///< the home menu (switched to its campaign page)
    Engine::Ref<Engine::GameObject> menuBlocker; ///< full-screen touch blocker while the after-stage effects run
    Engine::Ref<Panel> popupSettings;
    Engine::Ref<Panel> popupRating;              ///< a template: a scene panel is never auto-shown
    Engine::Ref<Panel> popupRefillLive;
    Engine::Ref<Panel> popupDailyReward;
    Engine::Ref<Panel> popupStartGame;           ///< the start popup
    Engine::Ref<Panel> panelCollectionInfo;      ///< the collection introduction

    // --- on-demand panels --------------------------------------------------------------------------
    Holder abPopupWinStreakRaceReady, abPanelWinStreakRace, abPopupDoublePack, abPopupBeginnerPack,
        abPopupSkinPack, abPopupPiggyBank, abPopupRaceStart, abPanelRace;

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

    // --- routing -----------------------------------------------------------------------------------
    /// True when the home UI is hidden; a bare hub has none, so it answers true.
    virtual bool HomeUIIsDisabled() const { return true; }
    /// The start popup, on top.
    virtual Panel* ShowPopupStartGame();
    /// The lives refill popup, on top.
    virtual Panel* ShowPopupRefillLive();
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
    /// Brings the counters on screen up to the saved values by fly-in, reward i from `fromTargets[i mod n]`
    /// (nothing without the effect manager).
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

protected:
    /// The single-instance rule: a later hub destroys its own object. Answers whether this is the hub.
    bool ClaimHub();
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    Panel* OnReceivedPanelRequest(const std::string& panelTypeFullName, const std::any& value) override;

    /// Logs once per opener that its panel is not there (framework log).
    void NotBuilt(const std::string& opener) const;
    /// The on-demand steps: online gate, a running load, the template load, the home-UI gate; answers the
    /// holder's instance, or null.
    Engine::Task<Panel*> LoadOnDemand(Holder& holder, std::string opener, bool online);
    /// Whether `holder` names a template to load.
    static bool HasTemplate(const Holder& holder);
    /// Places `panel` queued or on top.
    Panel* Place(Panel* panel, bool queue);
    /// The special-offer test shared by the three checks (`doublePack` adds the interstitial count rule).
    bool OfferDue(const std::shared_ptr<const Config::SpecialOfferConfig>& offer, bool doublePack) const;

private:
    Engine::Task<Panel*> CheckPack(Holder& holder, std::shared_ptr<const Config::SpecialOfferConfig> offer,
                                   bool doublePack, std::string opener);
    Zandu::EventSubscription m_newDay;
    int m_bannerToken = 0;
    bool m_started = false;
    mutable std::set<std::string> m_missingLogged;
};

} // namespace LiveOps::UI
