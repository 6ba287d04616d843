#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/EdibleDefinition.h"
#include "game/level/LevelDefinition.h"
#include "sdk/camerarig/VirtualCamera.h"
#include "game/play/StageRecords.h"
#include "sdk/channels/ScriptableEvent.h"

namespace LiveOps::Data {
class PlayerModel;
}

namespace Quenza::Gulmora {

class Booster;
class Edible;
class PowerUp;
class Stage;
class StagePlayState;

/// The hole the player steers. Its object carries a kinematic body (moved every physics step), the ring
/// around the opening and the trigger volumes. It grows by experience, swallows what reaches its swallow
/// trigger, counts the missions down and reports the ends of a stage from its side on its channels.
class Player : public Engine::Cloneable<Player, Engine::MonoBehaviour> {
public:
    // --- wiring --------------------------------------------------------------------------------------
    std::shared_ptr<const HoleConfig> holeConfig;          ///< growth table and coefficients
    LiveOps::Data::PlayerModel* m_playerModel = nullptr;   ///< the player's settings and skin (none: the defaults)
    Engine::Ref<Sdk::CameraRig::VirtualCamera> cam;        ///< the camera rig following the hole
    Engine::Ref<Engine::GameObject> skin;                  ///< the body turned toward the travel direction
    Engine::Ref<Engine::SpriteRenderer> m_sRendererSkin;   ///< shows the selected skin's picture
    Engine::Ref<Engine::GameObject> directionIndicator;    ///< arrow shown while moving
    Engine::Ref<Engine::Transform> noFrictionGround;       ///< low-friction patch scaled with the hole
    Engine::Ref<Engine::GameObject> switchCollision;       ///< switched on at play start (collision switch)
    Engine::Ref<Engine::GameObject> validator;             ///< switched on at play start (swallow trigger)
    Engine::Ref<Engine::ParticleSystem> levelUpVFX;        ///< played once per level gained
    Engine::Ref<Engine::ParticleSystem> useBoosterVFX;     ///< played when a booster starts
    Engine::Ref<Engine::ParticleSystem> usePowerUpVFX;     ///< played when a power-up fires
    Engine::Ref<Engine::ParticleSystem> winVFX;            ///< played 0.8 s after the last mission is done
    float eatSFXDelay = 0.08f;                             ///< minimum gap between two combo sounds, seconds
    float eatComboTime = 0.6f;                             ///< length of a combo window, seconds
    float eatPitch = 0.8f;                                 ///< pitch of the swallow sound
    Engine::Ref<Engine::AudioSource> eatSFX;               ///< plays the swallow sound (made on first use)
    std::vector<Engine::Ref<Booster>> boosters;            ///< index = the HUD button's booster index
    std::vector<Engine::Ref<PowerUp>> powerUps;            ///< index = power-up id − 1

    // --- links and state -----------------------------------------------------------------------------
    std::shared_ptr<StagePlayState> playState;             ///< the running stage (none: not playing)
    std::shared_ptr<LevelDefinition> levelDefinition;      ///< the level
    Engine::Ref<Stage> levelComponent;                     ///< the stage
    std::vector<RecipeItem> missions;                      ///< the hole's own mission copies
    int level = 1;                                         ///< hole level
    float exp = 0.0f;                                      ///< experience inside the level
    int currentBonusSize = 0;                              ///< 1 while the size booster runs
    float maxSpeed = 0.0f;                                 ///< speed at full deflection, units per second
    float horizontalInput = 0.0f;                          ///< joystick x of this frame
    float verticalInput = 0.0f;                            ///< joystick y of this frame
    Engine::Vector3 moveDirection;                         ///< last movement direction (unit or zero)
    Engine::Vector3 velocity;                              ///< the hole's velocity, units per second
    float eatComboTimer = 0.0f;                            ///< combo window left, seconds
    float eatSFXDelayTimer = 0.0f;                         ///< sound gap left, seconds
    float hapticCooldown = 0.1f;                           ///< haptic gap left, seconds
    bool initialized = false;                              ///< the stage data is injected
    bool stageEnded = false;                               ///< the stage is over for the hole
    std::vector<Engine::Ref<Booster>> activeBoosters;      ///< running boosters in order of activation
    std::vector<std::string> eatenEdiblesList;             ///< id of every swallow, in order
    std::vector<std::string> eatenEdibleHashset;           ///< distinct ids (filled when the missions are done)
    int coinCollected = 0;                                 ///< coins swallowed
    int specialItemCollected = 0;                          ///< special collection items swallowed
    int sounds = 0;                                        ///< swallow sounds played
    int haptics = 0;                                       ///< haptic impacts played

    // --- notifications -------------------------------------------------------------------------------
    Sdk::Channels::ScriptableEventNoParam onExploded;      ///< the explosion, 1.33 s after the bomb
    Sdk::Channels::ScriptableEventInt boosterActivated;    ///< a booster fired (its index)
    Sdk::Channels::ScriptableEventInt powerUpActivated;    ///< a power-up fired (its index)
    Sdk::Channels::ScriptableEventNoParam allEffectsDismissed; ///< every booster dismissed
    ScriptableEventCollectedCount coinCollectedChanged;    ///< a coin was swallowed (its icon, the coins so far)
    ScriptableEventCollectedCount specialItemCollectedChanged; ///< a special item was swallowed (icon, count so far)
    Sdk::Channels::ScriptableEventNoParam missionsCompleted; ///< the last mission's count reached 0 (never on a coin stage)

    /// The player's sound setting, read from the player record at each use (on without one).
    bool SfxOn() const;
    /// The player's haptics setting, read from the player record at each use (on without one).
    bool HapticOn() const;
    /// The player's selected skin id (0 without a player record).
    int SelectedSkin() const;
    /// Shows the picture of the selected skin on `m_sRendererSkin`, its mouth over the opening; nothing without one.
    void ShowSelectedSkin();

    /// Opening diameter: BaseSize + SizeIncreasePerLevel × (level + currentBonusSize − 1), units.
    float Diameter() const;

    // --- operations ----------------------------------------------------------------------------------
    /// Stores the links, copies the missions from the request's swapped list, sets `initialized`.
    void InjectInitData(std::shared_ptr<StagePlayState> state, std::shared_ptr<LevelDefinition> definition, Stage* stage);
    /// Switches the trigger volumes on.
    void OnLevelPlay();
    /// The swallow of an edible that reached the swallow trigger.
    void CollectItem(Edible* edibleTarget);
    /// Adds experience and levels up (one event per call from outside).
    void AddExp(float amount, GameSettings::FallingItemSetType setType, bool isRecusive);
    /// Fires booster `index` unless it runs already.
    void ActivateBooster(int index);
    /// Fires power-up `index` at full strength.
    void ActivatePowerUp(int index) { ActivatePowerUp(index, 1.0f); }
    /// Fires power-up `index` at `effectiveness`.
    void ActivatePowerUp(int index, float effectiveness);
    /// The size booster's switch.
    void BoosterSizeUp(bool isActivate);
    /// Does nothing.
    void BoosterNavigation(bool isActivate) {}
    /// Ends every active booster.
    void DismissAllEffects();
    /// `stageEnded` = true, then every booster dismissed.
    void OnStageEnd();
    /// The bomb went off: stop, pause the countdown, report 1.33 s later while the stage plays.
    void OnPlayerExplode();
    /// Back in play after a revive.
    void OnPlayOn();
    /// Destroys the hole's object.
    void DestroyPlayer();
    /// The stage.
    Stage* GetLevel() const;
    /// Applies the growth of `newLevel` (speed at once; scale and camera distance tweened over 0.4 s).
    void LoadHoleConfig(int newLevel, bool isCoinLevel = false);

    void OnRemap(const Engine::RefRemap& remap) override;

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override { Move(); }

    /// Sets the velocity from the input along the hole's own axes.
    virtual void Move();
    /// Turns the skin and the arrow toward the travel direction.
    virtual void RotateDirection();
    /// Reads the joystick.
    virtual void GetInput();

private:
    Engine::IEnumerator Creation();
    Engine::IEnumerator ExplodeRoutine();
    Engine::IEnumerator WinEffect();
    /// The missions-done steps, when every mission is done and the stage has not ended for the hole (never on a
    /// coin stage); answers whether they ran.
    bool EndIfMissionsDone();
    /// Plays the swallow sound at `eatPitch` on `eatSFX`.
    void PlayEatSound();
    float m_scale = 1.0f;
};

} // namespace Quenza::Gulmora
