#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/runtime/EventDispatcher.h"
#include "game/play/StageRecords.h"
#include "screens/boosters/FixedItem.h"
#include "liveops/config/RemoteConfigRecords.h"
#include "screens/hub/LiveOpsUI.h"

namespace LiveOps::Config {
struct LevelChangedEvent;
struct NoAdChangedEvent;
} // namespace LiveOps::Config

namespace Quenza::Gulmora {
class Player;
class StageManager;
} // namespace Quenza::Gulmora // namespace Quenza::Gulmora

namespace Quenza::Gulmora::Home {

/// The home screen and the game's only hub. The stages are played in the same scene: the home UI hides while
/// a stage runs and shows again when it ends (the enter-gameplay channel is the hinge). It decides which
/// popups appear at start-up and after each stage, shows the banner under its rule, and opens the in-stage
/// pause panel, the item purchase popup and the shop.
///
/// The screens it drives are set by the scene's builder: panels as fields, and what it asks of them as the
/// `screens` calls (each may be empty; an empty one does nothing).
class MenuUI : public Engine::Cloneable<MenuUI, LiveOps::UI::LiveOpsUI> {
public:
    using Panel = Zandu::UI::PanelController;

    /// What the home screen asks of the screens around it.
    struct Screens {
        /// The start popup's StartGame: raises the stage request for the level the player plays next.
        std::function<void()> startGame;
        /// Whether the loading screen is up.
        std::function<bool()> loadingActive;
        /// The pause panel's OpenPauseMenu for the stage's hole.
        std::function<void(Player*)> openPauseMenu;
        /// The item purchase popup's Init with the request.
        std::function<void(const BuyItemParameter&)> initBuyItem;
        /// Makes the home slime's projector from its template; answers the instance's object.
        std::function<Engine::GameObject*()> createProjector;
    };

    /// Background music volume at home.
    static constexpr float kHomeMusicVolume = 0.25f;

    // --- wiring --------------------------------------------------------------------------------------
    /// Raised when the after-stage work is done.
    Engine::Event<> onMenuReady;
    Engine::Ref<StageManager> m_stageManager;               ///< the stage flow of the scene
    Engine::Ref<Engine::GameObject> m_homeUI;               ///< the home UI; active exactly while no stage runs
    Engine::Ref<Engine::GameObject> m_playerProjector;      ///< the home slime's projector (the instance once made)
    std::shared_ptr<ScriptableEventCompleteStageParameter> m_enterGameplaySE; ///< null: loading; a record: ended
    std::shared_ptr<ScriptableEventNoParam> m_openSettingSE;                  ///< open the settings
    std::shared_ptr<ScriptableEventLoadStageParameter> m_openInGamePauseSE;   ///< open the pause panel
    std::shared_ptr<ScriptableEventBuyItemParameter> m_buyItemSE;           ///< offer an item for purchase
    Engine::Ref<Panel> m_panelInGamePause;                  ///< the in-stage pause panel
    Engine::Ref<Panel> m_popupStartGame;                    ///< the start popup
    Engine::Ref<Panel> m_popupBuyItem;                      ///< the item purchase popup
    Engine::Ref<Panel> m_panelShop;                         ///< the shop used while the home menu is hidden
    Screens screens;                                        ///< what it asks of the screens

    MenuUI() = default;
    MenuUI(const MenuUI& other);

    /// The home screen, or null.
    static MenuUI* Instance();
    /// The home slime's projector instance.
    Engine::GameObject* PlayerProjector() const { return m_playerProjector.Get(); }

    // --- operations ----------------------------------------------------------------------------------
    /// True exactly when the home UI is inactive (or missing).
    bool HomeUIIsDisabled() const override;
    /// Queues the popups due at start-up.
    void ShowAtStart();
    /// Queues the popups due after a stage.
    void ShowAfterLevel();
    /// Coming back from a stage: waits for the loading screen, runs the after-stage effects, then the popups.
    Engine::IEnumerator IEWaitForHomeUIReady();
    /// Whether the home screen has done its after-stage work: the effects flown, nothing shown or queued.
    bool Settled() const { return !m_homeReady && !TweeningChanges() && !IsBusy(true); }
    /// The hinge between home and stage (listener of the enter-gameplay channel).
    void OnEnterGameplay(const std::shared_ptr<CompleteStageParameter>& record);
    /// Shows the pause panel on top.
    Panel* ShowPanelInGamePause();
    /// Opens the pause menu when a stage plays with nothing over it: no panel on top, none closed by the back
    /// key this frame (the key that closes a popup does not also pause), the pause panel not in transition.
    void OnOpenInGamePause(const std::shared_ptr<LoadStageParameter>& request);
    /// Pushes the item purchase popup, keeping what is shown, and initialises it with the request.
    Panel* ShowPopupBuyItem(const BuyItemParameter& request);
    /// Listener of the buy-item channel.
    void OnBuyItem(const BuyItemParameter& request) { ShowPopupBuyItem(request); }
    /// Opens the shop: at home the menu's shop page; in a stage over `pusher` (hiding it), or on the hub.
    /// Answers whether a shop was shown (false while the shop is not built; nothing is closed then).
    bool ShowShop(Panel* pusher);
    /// The start popup's StartGame.
    void StartGame();
    /// Applies the banner rule (start-up and every level change).
    void OnStageChanged(const LiveOps::Config::LevelChangedEvent& e);
    /// Ad removal changed: hides the banner, whatever the new value.
    void OnNoAdChanged(const LiveOps::Config::NoAdChangedEvent& e);
    /// The auto-show rule as configured; defaults when remote configuration is absent.
    static LiveOps::Config::AutoShowPopupsRemoteCfg AutoShowRule();
    /// Whether the after-stage pack checks are due: `countPlays` a multiple of `playTimesPerShow` (0 or less:
    /// never) and `level` inside [fromLevel, toLevel].
    static bool PackChecksDue(const LiveOps::Config::AutoShowPopupsRemoteCfg& rule, int countPlays, int level);

protected:
    void Awake() override;
    void Start() override;
    /// The hub's back key, noting the frame in which it closed a panel.
    void Update() override;
    void OnDestroy() override;

private:
    void BannerRule();
    Zandu::EventSubscription m_levelChanged, m_noAdChanged;
    int m_enterToken = 0, m_settingToken = 0, m_pauseToken = 0, m_buyToken = 0;
    Engine::Coroutine m_homeReady;
    int m_backKeyFrame = -1;
};

} // namespace Quenza::Gulmora::Home
