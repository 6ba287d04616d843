#pragma once

#include <memory>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "sdk/channels/ScriptableEvent.h"

namespace Quenza::Gulmora {

class Player;

/// A one-shot effect with a strength factor, fired at play start or by a pickup.
class PowerUp : public Engine::MonoBehaviour {
public:
    Engine::Ref<Player> player;                     ///< the hole
    std::string powerUpName;                        ///< word shown when it fires
    std::shared_ptr<Sdk::Channels::ScriptableEventString> playerWordEffectEvent; ///< carries the word
    float _testEffectiveness = 1.0f;                ///< strength of a hand-fired test
    /// Fires the effect at `effectiveness` (1 full strength).
    virtual void TakeEffect(float effectiveness);
    /// Fires it at `_testEffectiveness`.
    void TestEffect() { TakeEffect(_testEffectiveness); }
};

} // namespace Quenza::Gulmora
