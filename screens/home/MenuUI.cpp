/*
 * Drives the home screen around two moments: the scene's start and each raise of the
 * enter-gameplay channel. Start connects the channels and events, may send the player straight
 * into a stage, then offers the start-up popups and the banner. A null record on the channel hides
 * the home UI and empties the panels. A record shows it again and, from level 3, starts a
 * coroutine that waits for loading and the change effects, runs the after-stage popups and raises
 * onMenuReady. Player, race and session data are looked up afresh through small helpers, which
 * cope with missing save data.
 */
#include "screens/home/MenuUI.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "framework/utilities/Debug.h"
#include "game/play/AudioManager.h"
#include "game/play/Player.h"
#include "game/play/StageManager.h"
#include "liveops/config/DataConfigCollection.h"
#include "liveops/config/RemoteConfigCollection.h"
#include "liveops/models/ModelEvents.h"
#include "liveops/models/SaveDataCollection.h"
#include "services/ads/AdsProvider.h"

namespace Quenza::Gulmora::Home {

using LiveOps::Config::AutoShowPopupsRemoteCfg;
using RaceState = LiveOps::Data::RaceRoundData::State_;
using StreakState = LiveOps::Data::WinStreakRaceData::State_;

namespace {
Engine::Ref<MenuUI> g_menu;

LiveOps::Data::PlayerData* Player() {
    auto* saves = LiveOps::Data::SaveDataCollection::Instance();
    return saves ? saves->player.data.get() : nullptr;
}
// Level 1 stands in when there is no player record, so without save data the menu takes the
// new-player path (Level() <= 2) and calls StartGame.
int Level() {
    const LiveOps::Data::PlayerData* player = Player();
    return player ? player->Level() : 1;
}
LiveOps::Data::CompetitionData* Competition() {
    auto* saves = LiveOps::Data::SaveDataCollection::Instance();
    return saves ? saves->competition.data.get() : nullptr;
}
// Without save data or a session the count is 0, so ShowAtStart then shows nothing when the rule's
// fromSession is 1 or more.
int SessionsToday() {
    auto* saves = LiveOps::Data::SaveDataCollection::Instance();
    const auto* session = saves ? saves->session : nullptr;
    return session && session->data ? session->data->SessionsDaily() : 0;
}
} // namespace

// Copies the wiring only. The listener tokens, event subscriptions, running coroutine and back-key
// frame stay at their defaults, because they belong to the instance that registered or started
// them; a copied token would let one menu remove another's listener.
MenuUI::MenuUI(const MenuUI& other)
    : Cloneable(other), m_stageManager(other.m_stageManager), m_homeUI(other.m_homeUI),
      m_playerProjector(other.m_playerProjector), m_enterGameplaySE(other.m_enterGameplaySE),
      m_openSettingSE(other.m_openSettingSE), m_openInGamePauseSE(other.m_openInGamePauseSE),
      m_buyItemSE(other.m_buyItemSE), m_panelInGamePause(other.m_panelInGamePause),
      m_popupStartGame(other.m_popupStartGame), m_popupBuyItem(other.m_popupBuyItem), m_panelShop(other.m_panelShop),
      screens(other.screens) {}

MenuUI* MenuUI::Instance() { return g_menu.Get(); }

void MenuUI::Awake() {
    LiveOpsUI::Awake();
    // The base class settles which hub is the instance, so its Awake must run first; a hub that
    // was not chosen does not become the menu either.
    if (LiveOpsUI::Instance() == this) g_menu = this;
}

void MenuUI::OnDestroy() {
    if (m_enterGameplaySE) m_enterGameplaySE->RemoveListener(m_enterToken);
    if (m_openSettingSE) m_openSettingSE->RemoveListener(m_settingToken);
    if (m_openInGamePauseSE) m_openInGamePauseSE->RemoveListener(m_pauseToken);
    if (m_buyItemSE) m_buyItemSE->RemoveListener(m_buyToken);
    // Cleared only by the menu it points to, so destroying a second menu leaves the current one
    // reachable.
    if (g_menu.Get() == this) g_menu.Reset();
    LiveOpsUI::OnDestroy();
}

// Reads the home object's own active flag, the same one OnEnterGameplay sets.
bool MenuUI::HomeUIIsDisabled() const {
    const Engine::GameObject* home = m_homeUI.Get();
    return home == nullptr || !home->activeSelf();
}

void MenuUI::Start() {
    LiveOpsUI::Start();
    // A hub that is not the chosen instance stops here, so it adds no listeners and cannot show
    // every popup a second time.
    if (LiveOpsUI::Instance() != this) return;
    const Engine::Ref<MenuUI> self(this);
    m_levelChanged = Zandu::EventDispatcher::Subscribe<LiveOps::Config::LevelChangedEvent>(
        [this](const LiveOps::Config::LevelChangedEvent& e) { OnStageChanged(e); });
    m_noAdChanged = Zandu::EventDispatcher::Subscribe<LiveOps::Config::NoAdChangedEvent>(
        [this](const LiveOps::Config::NoAdChangedEvent& e) { OnNoAdChanged(e); });
    if (m_buyItemSE)
        m_buyToken = m_buyItemSE->AddListener([self](const BuyItemParameter& p) {
            if (MenuUI* menu = self.Get()) menu->OnBuyItem(p);
        });
    if (m_enterGameplaySE)
        m_enterToken = m_enterGameplaySE->AddListener([self](const std::shared_ptr<CompleteStageParameter>& record) {
            if (MenuUI* menu = self.Get()) menu->OnEnterGameplay(record);
        });
    if (m_openSettingSE)
        m_settingToken = m_openSettingSE->AddListener([self](const Sdk::Channels::NoParam&) {
            if (MenuUI* menu = self.Get()) menu->ShowPanelSetting();
        });
    if (m_openInGamePauseSE)
        m_pauseToken = m_openInGamePauseSE->AddListener([self](const std::shared_ptr<LoadStageParameter>& request) {
            if (MenuUI* menu = self.Get()) menu->OnOpenInGamePause(request);
        });

    // A new player goes straight into the next stage; the rest of the start-up still runs.
    if (Level() <= 2) StartGame();
    if (screens.createProjector) {
        // The field changes from the template to the made instance only if one was made; a null
        // answer leaves the earlier value.
        if (Engine::GameObject* projector = screens.createProjector()) m_playerProjector = projector;
    }
    ShowAtStart();
    BannerRule();
}

void MenuUI::StartGame() {
    if (screens.startGame) screens.startGame();
    else NotBuilt("StartGame");
}

// --- start-up and after-stage popups -----------------------------------------------------------------------

AutoShowPopupsRemoteCfg MenuUI::AutoShowRule() {
    // The collection, its remote part and the rule itself may each be absent; every such case
    // yields a default-constructed rule, so callers need no null check.
    const auto* config = LiveOps::Config::DataConfigCollection::Instance();
    if (config == nullptr || config->remote == nullptr) return {};
    const auto rule = config->remote->GetAutoShowPopups();
    return rule ? *rule : AutoShowPopupsRemoteCfg{};
}

bool MenuUI::PackChecksDue(const AutoShowPopupsRemoteCfg& rule, int countPlays, int level) {
    // A divisor of 0 (or below) means the packs are never offered after a stage.
    if (rule.playTimesPerShow <= 0) return false;
    // With playTimesPerShow 3, fromLevel 5 and toLevel 50, 6 plays at level 10 pass (6 % 3 is 0)
    // and 7 plays do not. Both level bounds are inclusive, and a count of 0 passes the modulo
    // test.
    return countPlays % rule.playTimesPerShow == 0 && rule.fromLevel <= level && level <= rule.toLevel;
}

void MenuUI::ShowAtStart() {
    const AutoShowPopupsRemoteCfg rule = AutoShowRule();
    // This gate covers everything below it, the race panels and the daily reward included, not
    // only the packs.
    if (SessionsToday() < rule.fromSession) return;
    // The race is considered from level 35, the level at which ShowAfterLevel first offers it. A
    // finished race shows its panel, a race not begun or already rewarded offers a new start, and
    // other states show nothing.
    if (Level() > 34) {
        if (const LiveOps::Data::CompetitionData* competition = Competition()) {
            const RaceState state = competition->race.round.State();
            if (state == RaceState::Finished) ShowPanelRace("start_game", true).Forget();
            else if (state == RaceState::None || state == RaceState::Rewarded) ShowPopupRaceStart(true).Forget();
        }
    }
    CheckAutoShowPopupBeginnerPack().Forget();
    CheckAutoShowPopupDoublePack().Forget();
    CheckAutoShowPopupSkinPack().Forget();
    CheckDailyRw();
}

// The level is read once, so all checks judge the same level. The popup tasks are started in this
// order without being awaited, so the function can return before they finish.
void MenuUI::ShowAfterLevel() {
    const int level = Level();
    CheckAutoShowRating();
    const LiveOps::Data::CompetitionData* competition = Competition();
    if (competition && competition->race.round.State() == RaceState::Finished) ShowPanelRace("finish_level", true).Forget();
    const LiveOps::Data::PlayerData* player = Player();
    if (PackChecksDue(AutoShowRule(), player ? player->countPlays : 0, level)) {
        CheckAutoShowPopupBeginnerPack().Forget();
        CheckAutoShowPopupDoublePack().Forget();
        CheckAutoShowPopupSkinPack().Forget();
    }
    LiveOps::Data::RewardModel* rewards = RewardModel();
    // Skipped while a piggy bank popup instance already exists, so repeated stage ends do not ask
    // for a second one.
    if (abPopupPiggyBank.instance() == nullptr && rewards && rewards->CanBuyPiggy()) ShowPopupPiggyBank(true).Forget();
    // Exact matches, so each introduction comes up only on a return at that very level: 35 offers
    // the race and 12 queues the collection info.
    if (level == 35) {
        ShowPopupRaceStart(true).Forget();
    } else if (level == 12) {
        if (Built(panelCollectionInfo)) AddPanelToQueue(panelCollectionInfo);
        else NotBuilt("panelCollectionInfo");
    }
    if (competition) {
        const StreakState streak = competition->winStreakRace.State();
        if (streak == StreakState::Racing || streak == StreakState::Finished) ShowPanelWinStreakRace("auto", true).Forget();
    }
}

// --- home and stage -----------------------------------------------------------------------------------------

void MenuUI::OnEnterGameplay(const std::shared_ptr<CompleteStageParameter>& record) {
    // The record alone decides visibility: null means a stage is loading and hides the home UI, a
    // record means one has ended and shows it.
    if (Engine::GameObject* home = m_homeUI.Get()) home->SetActive(record != nullptr);
    if (!record) {
        // The queue is emptied before the panels are popped, so no waiting panel is left to follow
        // them into the stage.
        ClearQueue();
        PopAllPanels();
        return;
    }
    if (AudioManager* audio = AudioManager::instance.Get()) audio->SetBGMusicTrack(audio->Library().bgMusic, kHomeMusicVolume);
    // Levels 1 and 2 go on to the next stage at once, as in Start. This path skips the after-stage
    // popups and does not raise onMenuReady.
    if (Level() < 3) {
        StartGame();
        return;
    }
    // A wait still running from an earlier return is stopped first, so the popups and onMenuReady
    // do not run twice.
    if (m_homeReady) StopCoroutine(m_homeReady);
    m_homeReady = StartCoroutine(IEWaitForHomeUIReady());
}

Engine::IEnumerator MenuUI::IEWaitForHomeUIReady() {
    // An unset loadingActive counts as not loading, so the wait then ends at its first test.
    co_yield Engine::WaitUntil([this] { return !(screens.loadingActive && screens.loadingActive()); });
    co_yield IETweenChanges();
    CheckDailyRw();
    ShowAfterLevel();
    // Cleared before onMenuReady is raised, so a listener that asks Settled() no longer finds this
    // coroutine pending, and one that re-enters OnEnterGameplay does not stop the coroutine it is
    // called from.
    m_homeReady = {};
    onMenuReady.Invoke();
}

MenuUI::Panel* MenuUI::ShowPanelInGamePause() {
    if (!m_panelInGamePause) {
        NotBuilt("ShowPanelInGamePause");
        return nullptr;
    }
    return PushPanelToTop(m_panelInGamePause, false);
}

void MenuUI::Update() {
    // Sampled before the base Update, which may close the top panel on this same key press;
    // afterwards the panel could already be gone.
    const bool covered = TopPanel() != nullptr;
    LiveOpsUI::Update();
    if (covered && Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) m_backKeyFrame = Engine::Time::frameCount();
}

// The request's content is not used; the pause menu opens for the stage's own player. If the back
// key was pressed over a panel in frame 900, a pause request in frame 900 is dropped and one in
// frame 901 can pass.
void MenuUI::OnOpenInGamePause(const std::shared_ptr<LoadStageParameter>&) {
    StageManager* stage = m_stageManager.Get();
    if (stage == nullptr || !stage->levelPlaying) return;
    // A popup over the stage (the pause panel itself included) takes the back key first.
    if (TopPanel() != nullptr || m_backKeyFrame == Engine::Time::frameCount()) return;
    // TopPanel() is already known to be null here, so this catches a pause panel in transition
    // that is not reported as on top.
    if (const Panel* pause = m_panelInGamePause.Get(); pause && pause->Transiting()) return;
    if (ShowPanelInGamePause() == nullptr) return;
    if (screens.openPauseMenu) screens.openPauseMenu(stage->player.Get());
}

MenuUI::Panel* MenuUI::ShowPopupBuyItem(const BuyItemParameter& request) {
    if (!m_popupBuyItem) {
        NotBuilt("ShowPopupBuyItem");
        return nullptr;
    }
    Panel* popup = PushPanel(m_popupBuyItem, true, true, true);
    if (screens.initBuyItem) screens.initBuyItem(request);
    return popup;
}

bool MenuUI::ShowShop(Panel* pusher) {
    const Engine::Component* menu = mainMenu.Get();
    // The active main menu tells home from stage: at home the shop is a page of that menu,
    // otherwise it is a separate panel.
    if (menu && menu->gameObject()->activeInHierarchy()) {
        LiveOps::UI::IMainMenu* pages = MainMenu();
        // Without a shop page the panels stay as they are rather than closing for nothing.
        if (pages == nullptr || !pages->HasPage(LiveOps::UI::MenuTab::Shop)) {
            NotBuilt("ShowShop");
            return false;
        }
        PopAllPanels();
        pages->SetPage(LiveOps::UI::MenuTab::Shop, false);
        return true;
    }
    if (!Built(m_panelShop)) {
        NotBuilt("ShowShop");
        return false;
    }
    if (pusher) pusher->PushPanelToTop(m_panelShop, true);
    else PushPanelToTop(m_panelShop, false);
    return true;
}

// --- banner -------------------------------------------------------------------------------------------------

void MenuUI::BannerRule() {
    const LiveOps::Data::PlayerData* player = Player();
    // This method only ever shows the banner; when a condition fails, a banner already on display
    // stays. Hiding is left to OnNoAdChanged.
    if (player == nullptr || player->noAds) return;
    const auto* config = LiveOps::Config::DataConfigCollection::Instance();
    const int fromLevel = config ? config->levelShowBanner : 0;
    // Missing remote configuration counts as disabled, so no banner is requested then, whatever
    // the level.
    const int enabled = config && config->remote ? config->remote->banner_enable : 0;
    if (player->Level() >= fromLevel && enabled > 0) Zandu::Service::AdsProvider::Instance().DisplayBanner();
}

void MenuUI::OnStageChanged(const LiveOps::Config::LevelChangedEvent&) { BannerRule(); }

void MenuUI::OnNoAdChanged(const LiveOps::Config::NoAdChangedEvent&) {
    Zandu::Service::AdsProvider::Instance().HideBanner();
    // The ad provider announces only a banner shown: its space is given back here.
    OnBannerDisplayed(false);
}

} // namespace Quenza::Gulmora::Home
