#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "game/level/Database.h"
#include "game/play/StageRecords.h"
#include "screens/boosters/FixedItem.h"
#include "game/session/StageSession.h"

namespace Engine {
class Canvas;
class RectTransform;
} // namespace Engine

namespace Quenza::Gulmora {
class BoosterButtonRow;
class BoosterTutorial;
class GameplayUI;

class PopupStartGame;
struct StageScreenServices;
struct StageScreenSet;
namespace Home {
class PopupBuyItem;
class MenuUI;
} // namespace Home
} // namespace Quenza::Gulmora

namespace LiveOps::UI {
class CanvasMaster;
class MainMenu;
class MessagesManager;
class LevelChestButton;
class PopupReward;
class PopupRewardChest;
class StarChestButton;
class TweenFXManager;
} // namespace LiveOps::UI

namespace Gulmora::App {

/// How the scene is built.
struct MainSceneOptions {
    bool autoplay = false;                          ///< the autopilot steers the hole
    std::map<std::string, std::string> swaps;       ///< the design configuration's edible swap map
    std::optional<int> firstStage;                  ///< the stage (0-based) of the first request, instead of the save's
    std::optional<std::string> firstLayout;         ///< a layout file the first request plays instead (developer level)
};

/// The one scene of play, built in code: the stage (`StageSession`: camera, flow, loader, hole, audio) and
/// the screens over it on one canvas, each made by its builder: the hub and home screen (`MenuUI`) with the
/// home UI (the home menu over its pages), the start and item popups on the hub, the stage HUD with its booster
/// buttons and tutorial, the stage screens (loading, intro, win, lose, retry, pause), and over them all the
/// messages layer and the master canvas. The player starts at home; the home screen
/// takes a new player straight into a stage. Headless it builds the same objects; the null renderer draws
/// nothing.
class MainScene {
public:
    MainScene(std::shared_ptr<Quenza::Gulmora::Database> database, MainSceneOptions options);
    ~MainScene();
    MainScene(const MainScene&) = delete;
    MainScene& operator=(const MainScene&) = delete;

    /// The 0-based stage the first request plays instead of the popup's (once), or none.
    std::optional<int> TakeFirstStage();
    /// The stage the save plays next (0 without a usable record; a damaged one is logged).
    static int SavedStage();
    /// Whether the home UI is shown.
    bool AtHome() const;
    /// Whether the back key quits the game: at home with nothing open. In a stage it pauses (the HUD), and
    /// over a popup it closes the popup (the hub).
    bool BackKeyQuits() const;
    /// Whether the home screen is shown with its after-stage work done (gains flown, full chests opened) and
    /// no panel or reward effect over it.
    bool HomeSettled() const;

    std::unique_ptr<Quenza::Gulmora::StageSession> session;   ///< the stage
    Engine::Ref<Engine::Canvas> canvas;                       ///< the screens' canvas
    Engine::Ref<Quenza::Gulmora::Home::MenuUI> menu;          ///< the hub and home screen
    Engine::Ref<LiveOps::UI::MainMenu> home;                  ///< the home UI: the home menu and its pages
    Engine::Ref<LiveOps::UI::MessagesManager> messages;       ///< toasts and tooltip boxes, over every screen
    Engine::Ref<LiveOps::UI::CanvasMaster> master;            ///< the processing screen, over everything
    /// The stage request (start popup to stage flow).
    std::shared_ptr<Quenza::Gulmora::ScriptableEventLoadStageParameter> startStage;
    std::shared_ptr<Quenza::Gulmora::ScriptableEventNoParam> openSetting;                 ///< open the settings
    std::shared_ptr<Quenza::Gulmora::ScriptableEventLoadStageParameter> openInGamePause;  ///< open the pause panel
    std::shared_ptr<Quenza::Gulmora::ScriptableEventBuyItemParameter> buyItem;         ///< offer an item for purchase
    Engine::Ref<Quenza::Gulmora::PopupStartGame> startPopup;  ///< the start popup
    Engine::Ref<Quenza::Gulmora::Home::PopupBuyItem> buyItemPopup;  ///< the item purchase popup
    Engine::Ref<Quenza::Gulmora::GameplayUI> hud;             ///< the stage HUD
    Engine::Ref<Quenza::Gulmora::BoosterButtonRow> boosters;  ///< the HUD's booster buttons
    Engine::Ref<Quenza::Gulmora::BoosterTutorial> boosterTutorial; ///< the booster tutorial
    std::unique_ptr<Quenza::Gulmora::StageScreenSet> stageScreens; ///< loading, intro, win, lose, retry, pause
    Engine::Ref<LiveOps::UI::TweenFXManager> flyIn;           ///< the reward fly-ins
    Engine::Ref<LiveOps::UI::LevelChestButton> levelChest;    ///< the level chest on the home screen
    Engine::Ref<LiveOps::UI::StarChestButton> starChest;      ///< the star chest on the home screen
    Engine::Ref<LiveOps::UI::PopupReward> popupReward;         ///< the plain reward reveal, on the hub
    Engine::Ref<LiveOps::UI::PopupRewardChest> popupRewardGift; ///< the gift chest of the hub's rewards
    int afterStageRuns = 0;                                   ///< after-stage routines finished at home

private:
    MainSceneOptions m_options;
    std::optional<int> m_firstStage;
    int m_startToken = 0;
};

} // namespace Gulmora::App
