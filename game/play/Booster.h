#pragma once

#include <memory>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "sdk/channels/ScriptableEvent.h"
#include "sdk/channels/ScriptableVariable.h"

namespace Quenza::Gulmora {

class Player;

/// A timed effect fired from the stage HUD: uses one unit of stock, runs while the hole ticks it, then is
/// dismissed. Sits on the hole's object, listed in `Player::boosters`.
class Booster : public Engine::MonoBehaviour {
public:
    std::shared_ptr<Sdk::Channels::FloatVariable> boosterTimer; ///< seconds left; −1 while idle
    std::shared_ptr<Sdk::Channels::FloatVariable> duration;     ///< seconds a use lasts
    std::string boosterName;                                    ///< word shown when it fires
    std::shared_ptr<Sdk::Channels::IntVariable> boosterCount;   ///< the player's stock of it
    std::shared_ptr<Sdk::Channels::ScriptableEventString> playerWordEffectEvent; ///< carries the word
    Engine::Ref<Player> player;                                 ///< the hole

    /// Starts the effect: timer = duration, stock − 1, the word raised.
    virtual void TakeEffect();
    /// Ends the effect: timer = −1.
    virtual void DissmissEffect();
    /// Counts the timer down by the frame time.
    virtual void Tick();
    /// Seconds left (−1 idle).
    float TimeLeft() const { return boosterTimer ? boosterTimer->Value() : -1.0f; }

protected:
    void OnDestroy() override;
};

} // namespace Quenza::Gulmora
