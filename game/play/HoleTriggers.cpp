/*
 * Turns physics contacts of the volumes around the hole into calls on the edible that touched
 * them. On the usual path the travelling volume wakes a kinematic edible, the opening puts it on
 * the falling layer, and the volume below hands it to Player::CollectItem. The magnet field works
 * beside this path, waking edibles and pushing them toward its own centre. The waking volume
 * searches the collider's parents for the edible, while the other handlers go through
 * EdibleOfCollider.
 */
#include "game/play/HoleTriggers.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/play/Edible.h"
#include "game/play/Player.h"
#include "game/play/Stage.h"

namespace Quenza::Gulmora {

Edible* EdibleOfCollider(Engine::Collider* collider) {
    if (collider == nullptr) return nullptr;
    Engine::Rigidbody* body = collider->attachedRigidbody();
    return body ? body->GetComponent<Edible>() : nullptr;
}

void HoleSwitchCollisionTrigger::OnTriggerEnter(Engine::Collider* other) {
    Edible* edible = EdibleOfCollider(other);
    if (edible && edible->isReady) edible->SwitchCollision(true);
}

void HoleSwitchCollisionTrigger::OnTriggerExit(Engine::Collider* other) {
    // Unlike entering, leaving ignores isReady, so the edible returns to its normal layer in
    // either state.
    if (Edible* edible = EdibleOfCollider(other)) edible->SwitchCollision(false);
}

void HoleEdibleRegisterTrigger::Awake() { player = GetComponentInParent<Player>(true); }

void HoleEdibleRegisterTrigger::OnRemap(const Engine::RefRemap& remap) { remap(player); }

void HoleEdibleRegisterTrigger::OnTriggerEnter(Engine::Collider* other) {
    Edible* edible = EdibleOfCollider(other);
    if (edible && !edible->isEaten && edible->canBeEaten && player) player->CollectItem(edible);
}

void PlayerPhysicEnabler::Start() {
    Engine::Transform* parent = transform()->parent();
    if (parent == nullptr) return;
    followingTransform = parent;
    offset = parent->position() - transform()->position();
    followingTransformScale = parent->lossyScale();
    // Detached, the volume is a trigger of its own rather than a part of the hole's body; it follows by hand.
    transform()->SetParent(nullptr, true);
}

void PlayerPhysicEnabler::Update() {
    Engine::Transform* followed = followingTransform.Get();
    if (followed == nullptr) {
        // Once detached, the volume no longer goes away with the hole, so it has to remove itself.
        Destroy(gameObject());
        return;
    }
    transform()->SetPosition(followed->position() - offset);
    const Engine::Vector3 scale = followed->lossyScale();
    // The x axis stands for the whole scale: a hole growing from 1 to 1.2 takes a local scale of 3
    // to 3.6. Storing the new scale afterwards keeps the same growth from being applied twice.
    if ((scale - followingTransformScale).sqrMagnitude() >= 1e-10f && followingTransformScale.x != 0.0f) {
        const float ratio = scale.x / followingTransformScale.x;
        transform()->SetLocalScale(transform()->localScale() * ratio);
        followingTransformScale = scale;
    }
}

void PlayerPhysicEnabler::OnTriggerEnter(Engine::Collider* other) {
    Engine::Rigidbody* body = other ? other->attachedRigidbody() : nullptr;
    if (body == nullptr || !body->isKinematic()) return;
    if (Edible* edible = other->GetComponentInParent<Edible>()) edible->EnablePhysic(false);
}

void MagnetFieldAttractor::OnTriggerEnter(Engine::Collider* other) {
    Edible* edible = EdibleOfCollider(other);
    if (edible == nullptr) return;
    edible->EnablePhysic(true);
    if (Engine::Collider* first = edible->Collider()) first->SetSharedMaterial(lowFrictionMaterial);
}

void MagnetFieldAttractor::OnTriggerStay(Engine::Collider* other) {
    Edible* edible = EdibleOfCollider(other);
    if (edible == nullptr || edible->isEaten) return;
    // Repeated while the edible stays inside, because it can fall asleep again and a kinematic
    // body does not respond to forces.
    edible->EnablePhysic(true);
    Engine::Rigidbody* body = edible->Body();
    if (body == nullptr) return;
    Engine::Vector3 toward = transform()->position() - body->position();
    const float length = toward.magnitude();
    // The pull has the same strength at every distance; at the very centre there is no direction,
    // so the force is zero.
    toward = length <= 0.00001f ? Engine::Vector3::zero() : toward / length;
    body->AddForce(toward * 30.0f, Engine::ForceMode::Force);
}

void MagnetFieldAttractor::OnTriggerExit(Engine::Collider* other) {
    Edible* edible = EdibleOfCollider(other);
    if (edible == nullptr) return;
    if (Engine::Collider* first = edible->Collider()) first->SetSharedMaterial(nullptr);
}

} // namespace Quenza::Gulmora
