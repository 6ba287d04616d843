#pragma once

#include <memory>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicMaterial.h"

namespace Quenza::Gulmora {

class Edible;
class Player;

/// The edible of a collider: the `Edible` on its attached body's object, or null.
Edible* EdibleOfCollider(Engine::Collider* collider);

/// Over the opening: moves a ready edible onto the falling layer while inside, and back when it leaves.
class HoleSwitchCollisionTrigger : public Engine::Cloneable<HoleSwitchCollisionTrigger, Engine::MonoBehaviour> {
public:
    void OnTriggerEnter(Engine::Collider* other) override;
    void OnTriggerExit(Engine::Collider* other) override;
};

/// Under the opening: hands every edible that reaches it, not eaten and edible, to the hole.
class HoleEdibleRegisterTrigger : public Engine::Cloneable<HoleEdibleRegisterTrigger, Engine::MonoBehaviour> {
public:
    /// The hole (found among the parents at creation).
    Engine::Ref<Player> player;
    void OnRemap(const Engine::RefRemap& remap) override;
    void OnTriggerEnter(Engine::Collider* other) override;

protected:
    void Awake() override;
};

/// A volume that travels with the hole (detached at start, moved by hand) and wakes sleeping edibles.
class PlayerPhysicEnabler : public Engine::Cloneable<PlayerPhysicEnabler, Engine::MonoBehaviour> {
public:
    Engine::Ref<Engine::Transform> followingTransform; ///< the hole
    Engine::Vector3 offset;                            ///< hole position − own position at start
    Engine::Vector3 followingTransformScale;           ///< the hole's world scale as last seen
    void OnTriggerEnter(Engine::Collider* other) override;

protected:
    void Start() override;
    void Update() override;
};

/// The magnet booster's field: pulls edibles inside toward the hole's centre.
class MagnetFieldAttractor : public Engine::Cloneable<MagnetFieldAttractor, Engine::MonoBehaviour> {
public:
    Engine::Ref<Player> player;                                ///< the hole
    std::shared_ptr<Engine::PhysicMaterial> lowFrictionMaterial; ///< given to attracted edibles

    void OnTriggerEnter(Engine::Collider* other) override;
    void OnTriggerStay(Engine::Collider* other) override;
    void OnTriggerExit(Engine::Collider* other) override;
};

/// Marks the hole's mouth object; it has no behaviour.
class MouthTrigger : public Engine::Cloneable<MouthTrigger, Engine::MonoBehaviour> {};

} // namespace Quenza::Gulmora
