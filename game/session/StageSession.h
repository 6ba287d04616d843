#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "game/level/Database.h"
#include "game/play/StageRecords.h"

namespace Quenza::Gulmora {

class Autopilot;
class InputManager;
class MissionManager;
class StageLoader;
class AudioManager;
class StageManager;
class StageSounds;
class VirtualJoystick;

/// The gameplay scene built in code: camera and light, the stage flow with its loader, mission manager,
/// input, time manager, joystick, the audio managers (the game's, and the meta-game's sound player that answers
/// every button and toggle) and (optionally) the autopilot. The game builds the screens over it (app's
/// `MainScene`). `Play` asks for a stage as the start popup does; the result the flow raises on its complete
/// channel arrives in `result`.
class StageSession {
public:
    /// Builds the scene objects in the active scene; `autoplay` adds the autopilot.
    StageSession(std::shared_ptr<Database> database, bool autoplay,
                 std::map<std::string, std::string> swapMap = {});
    /// Stops hearing the flow's channels.
    ~StageSession();
    StageSession(const StageSession&) = delete;
    StageSession& operator=(const StageSession&) = delete;

    /// Asks for stage `stageIndex` (0-based) with the start popup's extra spawns.
    void Play(int stageIndex);
    /// The request `Play` would raise for `stageIndex`.
    std::shared_ptr<LoadStageParameter> MakeRequest(int stageIndex) const;
    /// Raises `request` on the load channel.
    void Load(std::shared_ptr<LoadStageParameter> request);
    /// Ends the played stage (back to idle) so the next one can be asked for.
    void End();
    /// Whether the stage has a result, or its build failed.
    bool Finished() const { return result != nullptr || failed; }

    /// The result as one JSON line: level (1-based), result, reason, stars, time, swallowed, and next (the
    /// 1-based stage the saved progress plays next: what the store really kept, so a save that failed shows
    /// the stage of the last one that landed). Waits for the store's writer.
    std::string ResultJson() const;

    std::shared_ptr<Database> database;             ///< the stage catalogue
    std::map<std::string, std::string> swapMap;     ///< the design configuration's edible swap map
    Engine::Ref<StageManager> manager;              ///< the stage flow
    Engine::Ref<StageLoader> loader;                ///< the loader
    Engine::Ref<MissionManager> missions;           ///< the mission manager
    Engine::Ref<InputManager> input;                ///< the input manager
    Engine::Ref<VirtualJoystick> joystick;          ///< the joystick
    Engine::Ref<Autopilot> autopilot;               ///< the autopilot, when asked for
    Engine::Ref<AudioManager> audio;                ///< the game's music and stage effects
    Engine::Ref<StageSounds> sounds;                ///< the panels' and mission HUD's sounds
    std::shared_ptr<CompleteStageParameter> result; ///< the last stage's result
    int playedStage = 0;                            ///< 0-based stage index of the last `Play`
    int swallowed = 0;                              ///< edibles swallowed in the last stage
    bool failed = false;                            ///< the last build failed
    std::string error;                              ///< why

private:
    int m_completeToken = 0, m_loadedToken = 0, m_soundsToken = 0;
    mutable int m_keptLevel = -1; // the saved progress's stage as the store last kept it; -1 before the first load
};

} // namespace Quenza::Gulmora
