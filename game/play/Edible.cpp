/*
 * Carries an edible through its life on the stage: asleep as a kinematic body, woken, falling into
 * the hole, then eaten and destroyed. Update puts resting bodies back to sleep, and a coroutine
 * brings back those that fell out of the world. Stacks are found by raycasts up and down and
 * stored in `formation`, which EnablePhysic uses to wake what rests on an edible. Eating, layer
 * switching and the raycasts all walk `colliders`, so GatherColliderAndRenderer has to have filled
 * that list, or a copy of it, beforehand.
 */
#include "game/play/Edible.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/format/NumberFormat.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "game/core/PhysicsLayers.h"
#include "game/level/SpawnSettings.h"
#include "game/play/StagePlayState.h"
#include "sdk/tween/Shortcuts.h"
#include "sdk/tween/Tween.h"

namespace Quenza::Gulmora {

namespace {

// Pickups, coins and other items stay dynamic even at rest; an edible without a definition may
// sleep.
bool NeverSleeps(const EdibleDefinition* definition) {
    if (definition == nullptr) return false;
    using T = GameSettings::FallingItemSetType;
    return definition->setType == T::POWER_UP || definition->setType == T::COIN || definition->setType == T::OTHER_ITEMS;
}

} // namespace

Engine::Rigidbody* Edible::Body() {
    // The body is looked up on first need and then kept. Callers still check for null, as the
    // object may have none.
    if (!rb) rb = GetComponent<Engine::Rigidbody>();
    return rb.Get();
}

void Edible::OnCreate() {
    Body();
    // This is the place IE_CheckForOutOfBound returns the edible to.
    originalPosition = transform()->position();
    if (!manualSize && edibleDefinition) actualSize = static_cast<float>(edibleDefinition->size);
    StartCoroutine(IE_CheckForOutOfBound());
}

void Edible::OnEat(Player* player) {
    // The flag stops the out-of-bounds check from lifting a swallowed edible back onto the stage.
    // With its colliders off it drops freely for the 3 s until it is destroyed.
    isEaten = true;
    for (auto& c : colliders)
        if (c) c->SetEnabled(false);
    Destroy(gameObject(), 3.0f);
}

void Edible::Update() {
    Engine::Rigidbody* body = Body();
    if (body == nullptr) return;
    // A body that has just woken gets 5 s to move before it may fall asleep again.
    if (isKinematicLastFrame && !body->isKinematic()) {
        isKinematicLastFrame = false;
        pauseSleepCheckingTime = 5.0f;
    }
    // The pause is tested before this frame's time is taken off. Without it, a body woken at zero
    // speed would be put back to sleep at once, before gravity could move it.
    if (pauseSleepCheckingTime <= 0.0f && !body->isKinematic()) {
        if (body->velocity().magnitude() < 0.01f && !NeverSleeps(edibleDefinition.get())) body->SetIsKinematic(true);
    }
    pauseSleepCheckingTime -= Engine::Time::deltaTime();
    // Recorded last, so that a body put to sleep above counts as asleep and its next waking is
    // noticed.
    isKinematicLastFrame = body->isKinematic();
}

void Edible::SwitchCollision(bool isTriggerEnter) {
    Engine::Rigidbody* body = Body();
    const int layer = isTriggerEnter ? PhysicsLayers::EdibleFalling : PhysicsLayers::Edible;
    if (body) {
        // Only entering wakes the body, since a kinematic one would not fall; leaving keeps its
        // state as it is.
        if (isTriggerEnter) body->SetIsKinematic(false);
        body->SetInterpolation(isTriggerEnter ? Engine::RigidbodyInterpolation::Interpolate
                                              : Engine::RigidbodyInterpolation::None);
    }
    gameObject()->SetLayer(layer);
    // Colliders may sit on child objects with layers of their own, so switching the root alone
    // would not be enough.
    for (auto& c : colliders)
        if (c) c->gameObject()->SetLayer(layer);
}

void Edible::EnablePhysic(bool skipDelay) {
    // The hole's wake-up trigger wakes nothing outside play; the magnet and the pickups skip the check.
    if (!skipDelay && !(playState && playState->IsLevelPlaying())) return;
    // The edible's stack is woken with it, or the pieces above would hang in the air. Their own
    // formations are not followed, so this list has to name the whole stack.
    if (Engine::Rigidbody* body = Body()) body->SetIsKinematic(false);
    for (auto& b : formation)
        if (b) b->SetIsKinematic(false);
}

void Edible::ForceEnablePhysic() {
    if (Engine::Rigidbody* body = Body()) body->SetIsKinematic(false);
}

void Edible::SetActualSize(float size) {
    actualSize = size;
    // Keeps OnCreate from replacing the size with the definition's.
    manualSize = true;
    if (transform()->childCount() == 0) return;
    Engine::Transform* model = transform()->GetChild(0);
    // The size multiplies the model's present scale: from 0.5, size 2 gives 1, and a second call
    // with 2 gives 2. The x scale is used for all three axes.
    const float c = model->localScale().x;
    model->SetLocalScale({c * size, c * size, c * size});
}

bool Edible::IsSimilarDimension(const SpawnSettings* other, float& maxDiff, float exceptDiffThreshold) const {
    maxDiff = 0.0f;
    const SpawnSettings* own = GetComponent<SpawnSettings>();
    if (own == nullptr || other == nullptr) return false;
    const Engine::Vector3 a = own->Dimensions, b = other->Dimensions;
    // The other one must not be larger on any axis. This exit leaves `maxDiff` at 0, so the value
    // means something only together with the result. Own (2, 1, 2) against (1.5, 1, 2) gives 0.5
    // and passes a threshold of 0.5.
    if (b.x > a.x || b.y > a.y || b.z > a.z) return false;
    maxDiff = std::max({std::fabs(a.x - b.x), std::fabs(a.y - b.y), std::fabs(a.z - b.z)});
    return maxDiff <= exceptDiffThreshold;
}

void Edible::Respawn(const Engine::GameObject* shineOrb) {
    Engine::Ref<Engine::GameObject> orb(
        shineOrb ? Engine::Object::Instantiate(shineOrb, transform()->position(), Engine::Quaternion::identity(), transform())
                 : nullptr);
    Engine::Ref<Engine::Renderer> shown(Renderer());
    if (shown) shown->SetEnabled(false);
    const float power = Engine::Random::Range(40.0f, 70.0f);
    const float duration = Engine::Random::Range(1.0f, 2.0f);
    // The tween can outlive the edible, so its callbacks hold checked references instead of
    // `this`.
    Engine::Ref<Edible> self(this);
    const Engine::Vector3 from = transform()->position(), to = cachedPos;
    // Getter and setter run after this method has returned, so they share the progress on the
    // heap.
    auto progress = std::make_shared<float>(0.0f);
    std::function<float()> getter = [progress] { return *progress; };
    std::function<void(float)> setter = [self, progress, from, to, power](float t) {
        *progress = t;
        // At `power` 40 the added height is 30 at t = 0.25, 40 at 0.5 and 0 at both ends.
        if (!self) return;
        // One jump: a parabola over the straight way, `power` high at its middle.
        self->transform()->SetPosition(Engine::Vector3::Lerp(from, to, t) + Engine::Vector3(0, power * 4.0f * t * (1.0f - t), 0));
    };
    Sdk::Tween::Tweens::To(std::move(getter), std::move(setter), 1.0f, duration)
        .SetEase(Sdk::Tween::Ease::Linear)
        .SetTarget(transform())
        .OnComplete([self, shown, orb] {
            // The edible becomes ready and visible only on landing; until then the orb, its child,
            // shows the flight.
            if (self) self->isReady = true;
            if (shown) shown->SetEnabled(true);
            if (orb) Destroy(orb.Get());
        });
    // The turn takes 1 s and the flight at least as long, so the rotation is finished by the
    // landing.
    Sdk::Tween::Rotate(transform(), cachedEulerAngles, 1.0f);
}

Edible* Edible::EdibleAlong(Engine::Vector3 direction) {
    // The ray ignores triggers, so turning the edible's own colliders into triggers lets it pass
    // out of the edible it starts in.
    for (auto& c : colliders)
        if (c) c->SetIsTrigger(true);
    Engine::RaycastHit hit;
    const int mask = (1 << PhysicsLayers::Edible) | (1 << 0);
    const bool any = Engine::Physics::Raycast(transform()->position() + Engine::Vector3(0, 0.005f, 0), direction, hit,
                                              1000.0f, mask, Engine::QueryTriggerInteraction::Ignore);
    for (auto& c : colliders)
        if (c) c->SetIsTrigger(false);
    // Layer 0 is in the mask too, so something there that is no edible blocks the ray and yields
    // null.
    if (!any || hit.collider == nullptr) return nullptr;
    Edible* other = hit.collider->GetComponentInParent<Edible>();
    return other == this ? nullptr : other;
}

bool Edible::InFormation(const Engine::Rigidbody* body) const {
    return std::any_of(formation.begin(), formation.end(), [body](const auto& r) { return r.Get() == body; });
}

void Edible::GetFormationDownward() {
    Edible* below = EdibleAlong(Engine::Vector3::down());
    Engine::Rigidbody* body = Body();
    // The check keeps a repeated call from listing the body twice. Only the edible directly below
    // learns of this one.
    if (below == nullptr || body == nullptr || below->InFormation(body)) return;
    below->formation.emplace_back(body);
}

const std::vector<Engine::Ref<Engine::Rigidbody>>& Edible::GetFormationUpward() {
    std::vector<const Edible*> visited;
    return CollectUpward(visited);
}

const std::vector<Engine::Ref<Engine::Rigidbody>>& Edible::CollectUpward(std::vector<const Edible*>& visited) {
    visited.push_back(this);
    // With C on B on A, a call on A first fills B's list with C, then A's with B and C. Every
    // edible on the way up has its own list completed too.
    std::vector<Engine::Rigidbody*> collected;
    Edible* above = EdibleAlong(Engine::Vector3::up());
    // Overlapping colliders could see each other both ways: an edible already on the way up ends the climb.
    if (above != nullptr && std::find(visited.begin(), visited.end(), above) == visited.end()) {
        if (Engine::Rigidbody* body = above->Body()) collected.push_back(body);
        for (const auto& r : above->CollectUpward(visited))
            if (r) collected.push_back(r.Get());
    }
    for (Engine::Rigidbody* body : collected)
        if (!InFormation(body)) formation.emplace_back(body);
    return formation;
}

void Edible::GatherColliderAndRenderer() {
    // Cleared first, so that gathering again leaves no duplicates.
    colliders.clear();
    renderers.clear();
    for (auto* c : GetComponentsInChildren<Engine::Collider>(true)) colliders.emplace_back(c);
    for (auto* r : GetComponentsInChildren<Engine::Renderer>(true)) renderers.emplace_back(r);
}

void Edible::OnRemap(const Engine::RefRemap& remap) {
    remap(colliders);
    remap(renderers);
    remap(rb);
    remap(formation);
}

Engine::IEnumerator Edible::IE_CheckForOutOfBound() {
    // The random first wait spreads the checks of edibles created together over a second.
    co_yield Engine::WaitForSeconds(Engine::Random::Range(0.0f, 1.0f));
    for (;;) {
        co_yield Engine::WaitForSeconds(1.0f);
        if (isEaten || transform()->position().y >= -150.0f) continue;
        if (Engine::Rigidbody* body = Body()) {
            // Without this the body would keep its falling speed after being put back.
            body->SetVelocity(Engine::Vector3::zero());
            body->SetAngularVelocity(Engine::Vector3::zero());
        }
        transform()->SetPosition(originalPosition);
        transform()->SetRotation(Engine::Quaternion::identity());
        SwitchCollision(false); // back on the ground's layer, so that it rests where it is put
    }
}

void Edible::ShowBoundSize() const {
    // Only the first renderer found is measured, so a model of several parts is reported by one of
    // them.
    const Engine::Renderer* renderer = GetComponentInChildren<Engine::Renderer>(true);
    if (renderer == nullptr) {
        Engine::Log::Warning(name() + " has no renderer to measure");
        return;
    }
    const Engine::Vector3 size = renderer->bounds().size();
    Engine::Log::Info(name() + " bound size: (" + Engine::NumberFormat::ToString(size.x) + ", " +
                      Engine::NumberFormat::ToString(size.y) + ", " + Engine::NumberFormat::ToString(size.z) + ")");
}

} // namespace Quenza::Gulmora
