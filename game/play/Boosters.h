#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/MonoBehaviour.h"
#include "game/play/Booster.h"
#include "game/play/PowerUp.h"
#include "sdk/channels/ScriptableEvent.h"
#include "sdk/channels/ScriptableVariable.h"

namespace Quenza::Gulmora {

class Player;

/// The hole takes the size, speed and camera of the next level while it runs.
class SizeBooster : public Engine::Cloneable<SizeBooster, Booster> {
public:
    void TakeEffect() override;
    void DissmissEffect() override;
};

/// Switches the attraction field of the hole on while it runs.
class MagnetBooster : public Engine::Cloneable<MagnetBooster, Booster> {
public:
    Engine::Ref<Engine::GameObject> magnetFieldAttractor; ///< the object carrying the attraction trigger
    Engine::Ref<Engine::AudioSource> audioSource;         ///< its sound, stopped when it ends
    void TakeEffect() override;
    void DissmissEffect() override;
    void OnRemap(const Engine::RefRemap& remap) override { remap(magnetFieldAttractor); remap(player); }
};

/// Shows the mission markers and stops the countdown while it runs.
class NavigationBooster : public Engine::Cloneable<NavigationBooster, Booster> {
public:
    void TakeEffect() override;
    void DissmissEffect() override;
};

/// Holds the stage timer at its value while it runs (every change is written back).
class FreezeBooster : public Engine::Cloneable<FreezeBooster, Booster> {
public:
    std::shared_ptr<Sdk::Channels::IntVariable> levelTimer;    ///< the stage timer
    std::shared_ptr<Sdk::Channels::ScriptableEventBool> showEffect; ///< the freeze visual's switch
    int freezedTime = 0;                                       ///< the held value
    Engine::Ref<Engine::AudioSource> audioSource;              ///< its sound, stopped when it ends
    void TakeEffect() override;
    void DissmissEffect() override;
    /// The stage timer's listener: whatever the change, the timer goes back to `freezedTime`.
    void ResetTimer(int newTimer);

private:
    int m_token = 0;
};

/// Adds its duration to the stage timer at once.
class TimeBooster : public Engine::Cloneable<TimeBooster, Booster> {
public:
    std::shared_ptr<Sdk::Channels::IntVariable> levelTimer; ///< the stage timer
    void TakeEffect() override;
};

/// Adds experience: `expAmount` × strength, rounded half to even.
class ExpPowerUp : public Engine::Cloneable<ExpPowerUp, PowerUp> {
public:
    int expAmount = 150; ///< experience at full strength
    void TakeEffect(float effectiveness) override;
};

/// Adds seconds to the stage timer: `timeToAdd` × strength, rounded half to even.
class TimePowerUp : public Engine::Cloneable<TimePowerUp, PowerUp> {
public:
    int timeToAdd = 5;                                      ///< seconds at full strength
    std::shared_ptr<Sdk::Channels::IntVariable> stageTimer; ///< the stage timer
    void TakeEffect(float effectiveness) override;
};

/// A stacking freeze of the stage timer.
class FreezePowerUp : public Engine::Cloneable<FreezePowerUp, PowerUp> {
public:
    std::shared_ptr<Sdk::Channels::FloatVariable> powerUpTimer; ///< seconds left; −1 idle
    std::shared_ptr<Sdk::Channels::FloatVariable> duration;     ///< current length (its default: the base)
    std::shared_ptr<Sdk::Channels::ScriptableEventBool> showEffect; ///< the freeze visual's switch
    std::shared_ptr<Sdk::Channels::IntVariable> levelTimer;     ///< the stage timer
    int freezedTime = 0;                                        ///< the held value
    bool _isActive = false;                                     ///< a freeze runs
    float _currentEffectiveness = -1.0f;                        ///< strength of the running freeze
    void TakeEffect(float effectiveness) override;
    /// Extends (weaker or equal strength) or restarts (stronger) the freeze.
    void AddDuration(float effectiveness);
    /// Ends the freeze.
    void DissmissEffect();
    /// The stage timer's listener: whatever the change, the timer goes back to `freezedTime`.
    void ResetTimer(int newTimer);

protected:
    void Update() override;

private:
    int m_timerToken = 0;
    int m_dismissToken = 0;
};

/// Rounds halves to the even neighbour.
int RoundHalfEven(float value);

} // namespace Quenza::Gulmora
