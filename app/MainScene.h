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
#include "game/session/StageSession.h"

namespace Engine {
class Canvas;
class RectTransform;
} // namespace Engine

namespace Quenza::Gulmora {
class StageHud;
class StageScreens;
namespace Home {
class HomeScreen;
class MenuUI;
} // namespace Home
} // namespace Quenza::Gulmora

namespace Gulmora::App {

/// How the scene is built.
struct MainSceneOptions {
    bool autoplay = false;                          ///< the autopilot steers the hole
    bool drawHud = false;                           ///< the stand-in HUD is drawn (a window)
    std::map<std::string, std::string> swaps;       ///< the design configuration's edible swap map
    std::optional<int> firstStage;                  ///< the stage (0-based) of the first request, instead of the save's
};

/// The one scene of play, built in code: the stage (`StageSession`: camera, flow, loader, hole, audio) and
/// the screens over it on one canvas: the hub and home screen (`MenuUI`) with the home UI, and the stage
/// screens. The player starts at home; the home screen takes a new player straight into a stage.
/// Headless it builds the same objects; the null renderer draws nothing.
class MainScene {
public:
    MainScene(std::shared_ptr<Quenza::Gulmora::Database> database, MainSceneOptions options);
    ~MainScene();
    MainScene(const MainScene&) = delete;
    MainScene& operator=(const MainScene&) = delete;

    /// What the start popup's StartGame raises: the request for the level the player plays next (the first
    /// request plays `firstStage` when one was given).
    void StartGame();
    /// The 0-based stage the next start plays: the given first stage once, then the save's.
    int NextStage();
    /// The stage the save plays next (0 without a usable record; a damaged one is logged).
    static int SavedStage();
    /// Whether the home UI is shown.
    bool AtHome() const;

    std::unique_ptr<Quenza::Gulmora::StageSession> session;   ///< the stage
    Engine::Ref<Engine::Canvas> canvas;                       ///< the screens' canvas
    Engine::Ref<Quenza::Gulmora::Home::MenuUI> menu;          ///< the hub and home screen
    Engine::Ref<Quenza::Gulmora::Home::HomeScreen> home;      ///< the home UI
    /// The stage request (start popup to stage flow).
    std::shared_ptr<Quenza::Gulmora::ScriptableEventLoadStageParameter> startStage;
    std::shared_ptr<Quenza::Gulmora::ScriptableEventNoParam> openSetting;                 ///< open the settings
    std::shared_ptr<Quenza::Gulmora::ScriptableEventLoadStageParameter> openInGamePause;  ///< open the pause panel
    Engine::Ref<Quenza::Gulmora::StageScreens> standInScreens; ///< count-in and lose hold until the real screens
    Engine::Ref<Quenza::Gulmora::StageHud> standInHud;         ///< drawn HUD until the real one

private:
    MainSceneOptions m_options;
    std::optional<int> m_firstStage;
    int m_startToken = 0;
};

} // namespace Gulmora::App
