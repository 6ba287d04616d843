#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/level/EdibleDefinition.h"

namespace Quenza::Gulmora {

class Player;
class SpawnSettings;
class Stage;
class StagePlayState;

/// Something the hole can swallow. Layout edibles rest as kinematic bodies until the hole wakes them, fall
/// asleep again once at rest, and move to the falling layer over the hole's opening. A swallowed edible
/// stops colliding and disappears 3 s later.
class Edible : public Engine::Cloneable<Edible, Engine::MonoBehaviour> {
public:
    // --- catalogue and parts -------------------------------------------------------------------------
    /// The catalogue entry.
    std::shared_ptr<const ::Quenza::Gulmora::EdibleDefinition> edibleDefinition;
    /// The catalogue entry.
    const std::shared_ptr<const ::Quenza::Gulmora::EdibleDefinition>& EdibleDefinition() const { return edibleDefinition; }
    /// The object's colliders.
    std::vector<Engine::Ref<Engine::Collider>> colliders;
    /// The object's renderers.
    std::vector<Engine::Ref<Engine::Renderer>> renderers;
    /// The object's body; taken from the object when unset.
    Engine::Ref<Engine::Rigidbody> rb;
    /// The first collider, or null.
    Engine::Collider* Collider() const { return colliders.empty() ? nullptr : colliders.front().Get(); }
    /// The first renderer, or null.
    Engine::Renderer* Renderer() const { return renderers.empty() ? nullptr : renderers.front().Get(); }

    // --- state ---------------------------------------------------------------------------------------
    bool canBeEaten = true;                          ///< false protects it from being swallowed
    std::vector<Engine::Ref<Engine::Rigidbody>> formation; ///< bodies stacked on it, woken with it
    Engine::Ref<Stage> level;                        ///< the stage it belongs to
    std::shared_ptr<StagePlayState> playState;       ///< the running stage, handed on by its stage (none: not playing)
    bool isEaten = false;                            ///< swallowed
    bool isKinematicLastFrame = true;                ///< the body's kinematic state at the end of last frame
    float pauseSleepCheckingTime = 0.0f;             ///< seconds before the sleep check may act
    int SpawnIndex = 0;                              ///< running number of a layout edible in its stage
    int BlockIndex = 0;                              ///< block index from the layout
    int SpawnerIndex = 0;                            ///< spawner index from the layout
    bool sk = false;                                 ///< stays kinematic after the respawn
    std::optional<std::string> cont;                 ///< authoring label carried to the export
    int oLvl = 0;                                    ///< authoring number carried to the export
    float actualSize = 0.0f;                         ///< the edible's size (the definition's unless set)
    bool manualSize = false;                         ///< a size was set with SetActualSize
    Engine::Vector3 originalPosition;                ///< where the out-of-bounds check puts it back
    Engine::Vector3 cachedPos;                       ///< target place of the respawn jump
    Engine::Vector3 cachedEulerAngles;               ///< target angles of the respawn jump, degrees
    bool isReady = false;                            ///< the collision switch may act on it

    // --- operations ----------------------------------------------------------------------------------
    /// The swallow: marks it eaten, disables its colliders, destroys its object 3 s later.
    virtual void OnEat(Player* player);
    /// Whether swallowing it explodes (a bomb the hole should steer clear of).
    virtual bool Explodes() const { return false; }
    /// Onto the falling layer (true: also non-kinematic, interpolated) or back onto "Edible" (false).
    void SwitchCollision(bool isTriggerEnter);
    /// Wakes it and its formation; without `skipDelay` only while the stage is playing.
    void EnablePhysic(bool skipDelay);
    /// Sets the size and multiplies the model's (first child's) scale by it.
    void SetActualSize(float size);
    /// `canBeEaten` and not eaten.
    bool CanBeEaten() const { return canBeEaten && !isEaten; }
    /// Makes the body non-kinematic.
    void ForceEnablePhysic();
    /// Holds the sleep check for `time` seconds.
    void PauseSleepChecking(float time) { pauseSleepCheckingTime = time; }
    /// Refills `colliders` and `renderers` from the object and its children.
    void GatherColliderAndRenderer();
    /// Stores the respawn target.
    void CachePosition(Engine::Vector3 pos, Engine::Vector3 eulers) {
        cachedPos = pos;
        cachedEulerAngles = eulers;
    }
    /// The body (taken from the object when unset).
    Engine::Rigidbody* Body();
    /// Whether `other` fits inside this edible's spawn settings' box with no axis differing by more than
    /// `exceptDiffThreshold` units; `maxDiff` gets the largest difference (0 when either settings is missing
    /// or `other` is larger on an axis).
    bool IsSimilarDimension(const SpawnSettings* other, float& maxDiff, float exceptDiffThreshold) const;
    /// The respawn jump: a copy of `shineOrb` rides along while the edible, its first renderer hidden, jumps
    /// (height 40 to 70 units, 1 to 2 s) to `cachedPos` and turns to `cachedEulerAngles` in 1 s; on landing it
    /// is ready, shown again and the orb copy is destroyed.
    void Respawn(const Engine::GameObject* shineOrb);
    /// Registers this edible's body on the formation of the edible it stands on (a ray straight down).
    void GetFormationDownward();
    /// Adds the bodies stacked above this edible (a ray straight up, then on up the stack) to `formation`;
    /// answers `formation`.
    const std::vector<Engine::Ref<Engine::Rigidbody>>& GetFormationUpward();

    void OnRemap(const Engine::RefRemap& remap) override;

    /// Authoring: logs the full size of the first renderer on this object or its children.
    void ShowBoundSize() const;

protected:
    /// The creation step: body, original position, size.
    virtual void OnCreate();
    void Start() override { OnCreate(); }
    void Update() override;

private:
    Engine::IEnumerator IE_CheckForOutOfBound();
    /// The other edible hit by a ray from just above this one's position along `direction` (own colliders
    /// are made triggers for the cast and solid after it), or null.
    Edible* EdibleAlong(Engine::Vector3 direction);
    /// `GetFormationUpward`, climbing past no edible of `visited`.
    const std::vector<Engine::Ref<Engine::Rigidbody>>& CollectUpward(std::vector<const Edible*>& visited);
    /// Whether `formation` holds `body`.
    bool InFormation(const Engine::Rigidbody* body) const;
};

} // namespace Quenza::Gulmora
