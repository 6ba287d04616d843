#pragma once

// Developer shortcuts of the stage: only a developer build (CMake option GULMORA_DEVELOPER) has them, and
// only while the switch here is on. A player's build compiles none of this.
#if GULMORA_DEVELOPER

#include <memory>

#include "engine/core/MonoBehaviour.h"
#include "game/play/StageRecords.h"

namespace Quenza::Gulmora {

/// The switch of the developer keys and the debug break they can ask for.
class DeveloperKeys {
public:
    /// Whether the keys act. Off until turned on: the developer build's game turns it on at start, so that a
    /// test or tool pressing these keys for another reason is not steered by them.
    static bool Enabled() { return s_enabled; }
    static void SetEnabled(bool on) { s_enabled = on; }
    /// Stops in the debugger when one is attached; without one the request is logged and play goes on.
    static void DebugBreak();
    /// Debug breaks asked for since the start.
    static int debugBreaks() { return s_breaks; }

private:
    static inline bool s_enabled = false;
    static inline int s_breaks = 0;
};

/// The digit key 2 adds 10 to every booster and power-up stock.
class CheatManager : public Engine::Cloneable<CheatManager, Engine::MonoBehaviour> {
public:
    std::shared_ptr<IntVariable> sizeBoosterCount, navBoosterCount, magnetBoosterCount, freezeBoosterCount;
    std::shared_ptr<IntVariable> expPowerUpCount, timePowerUpCount;

    /// Adds `amount` to the six stocks in the order size, navigation, magnet, freeze, exp, time.
    void AddBooster(int amount);

protected:
    void Update() override;
};

} // namespace Quenza::Gulmora

#endif
