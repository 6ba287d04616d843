/*
 * Sinks the holder by setting its local height frame by frame in a coroutine, while x and z keep
 * their values. `Sink` and `SetPosition` both go through `InitOnce`, which reads the holder's
 * resting position once; `OnDisable` puts the holder back there, so the spot can be used again.
 * The coroutine ends by switching its own object off and only then runs the callback.
 */
#include "screens/winstreak/SinkAvatar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace LiveOps::UI {

// `m_init`, the resting position and the callback are left out, so a copy reads its own holder's
// position at first use.
SinkAvatar::SinkAvatar(const SinkAvatar& other)
    : Cloneable(other), m_holder(other.m_holder), m_effect(other.m_effect), m_fromY(other.m_fromY), m_toY(other.m_toY),
      m_duration(other.m_duration), m_lerp(other.m_lerp) {}

void SinkAvatar::OnRemap(const Engine::RefRemap& remap) {
    remap(m_holder);
    remap(m_effect);
}

// The holder has to be assigned before the first call, as its position is read only once.
void SinkAvatar::InitOnce() {
    if (m_init) return;
    if (Engine::Transform* holder = m_holder.Get()) m_initLocalPos = holder->localPosition();
    m_init = true;
}

void SinkAvatar::Sink(std::function<void()> pOnCompleted) {
    InitOnce();
    m_onCompleted = std::move(pOnCompleted);
    if (Engine::Transform* holder = m_holder.Get()) {
        holder->SetLocalPosition(m_initLocalPos);
        holder->SetLocalRotation(Engine::Quaternion::identity());
    }
    if (Engine::GameObject* effect = m_effect.Get()) effect->SetActive(false);
    StartCoroutine(IESink());
}

void SinkAvatar::SetPosition(float lerp) {
    InitOnce();
    Engine::Transform* holder = m_holder.Get();
    if (holder == nullptr) return;
    const float t = std::clamp(lerp, 0.0f, 1.0f);
    // With heights -22 and -70, a `lerp` of 0.25 gives -22 + 0.25 * -48 = -34.
    holder->SetLocalPosition(Engine::Vector3(m_initLocalPos.x, m_fromY + t * (m_toY - m_fromY), m_initLocalPos.z));
}

Engine::IEnumerator SinkAvatar::IESink() {
    Engine::Transform* holder = m_holder.Get();
    if (holder) {
        const Engine::Vector3 p = holder->localPosition();
        holder->SetLocalPosition(Engine::Vector3(p.x, m_fromY, p.z));
        // A small random tilt, so avatars sinking side by side do not look stamped.
        holder->SetLocalEulerAngles(Engine::Vector3(0.0f, 0.0f, Engine::Random::Range(-5.0f, 5.0f)));
    }
    if (Engine::GameObject* effect = m_effect.Get()) effect->SetActive(true);
    float elapsed = 0.0f;
    while (elapsed < m_duration) {
        co_yield nullptr;
        elapsed += Engine::Time::deltaTime();
        if (Engine::Transform* h = m_holder.Get()) {
            const Engine::Vector3 p = h->localPosition();
            const float t = m_duration > 0.0f ? std::clamp(elapsed / m_duration, 0.0f, 1.0f) : 1.0f;
            h->SetLocalPosition(Engine::Vector3(p.x, m_fromY + (m_toY - m_fromY) * t, p.z));
        }
    }
    // Sets the exact end height even when a duration of 0 has skipped the loop.
    if (Engine::Transform* h = m_holder.Get()) {
        const Engine::Vector3 p = h->localPosition();
        h->SetLocalPosition(Engine::Vector3(p.x, m_toY, p.z));
    }
    if (Engine::GameObject* effect = m_effect.Get()) effect->SetActive(false);
    // Taken out of the member before the call, so a callback that starts `Sink` again keeps the
    // new one it sets.
    std::function<void()> done = std::move(m_onCompleted);
    m_onCompleted = nullptr;
    gameObject()->SetActive(false);
    if (done) done();
}

void SinkAvatar::OnDisable() {
    if (!m_init) return;
    if (Engine::Transform* holder = m_holder.Get()) {
        holder->SetLocalPosition(m_initLocalPos);
        holder->SetLocalRotation(Engine::Quaternion::identity());
    }
}

} // namespace LiveOps::UI
