#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"

namespace Quenza::Gulmora {

class Edible;
class Player;
class Stage;
class StagePlayState;
class VirtualJoystick;

/// Steers the hole for tests, benchmarks and `--autoplay`: toward the nearest edible that fits through the
/// opening (missions first), around bombs, by deflecting the joystick.
class Autopilot : public Engine::Cloneable<Autopilot, Engine::MonoBehaviour> {
public:
    Engine::Ref<Player> hole;                  ///< the hole steered (set each time a stage loads)
    Engine::Ref<Stage> stage;                  ///< the stage it plays
    std::shared_ptr<StagePlayState> playState; ///< the running stage (none: the stick stays centred)
    Engine::Ref<VirtualJoystick> joystick;  ///< the joystick deflected
    float giveUpSeconds = 3.0f;             ///< time spent on one target before it is skipped for a while

    /// The widest footprint of an edible's model (x or z), world units.
    static float Footprint(const Edible& edible);

protected:
    void Update() override;

private:
    Engine::Ref<Edible> m_target;
    float m_targetTime = 0.0f;
    std::map<int, float> m_skipped; // instance id -> time the skip ends
};

} // namespace Quenza::Gulmora
