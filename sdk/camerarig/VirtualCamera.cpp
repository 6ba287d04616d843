#include "sdk/camerarig/VirtualCamera.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace Sdk::CameraRig {

Engine::Vector3 VirtualCamera::LookAtPoint() const {
    const Engine::Vector3 base = Follow ? Follow->position() : transform()->position();
    return base + body.targetOffset;
}

Engine::Vector3 VirtualCamera::DesiredPosition() const {
    if (!Follow) return transform()->position();
    constexpr float kDegrees = 3.14159265f / 180.0f;
    const float pitch = body.pitch * kDegrees, yaw = body.yaw * kDegrees;
    const Engine::Vector3 back(-std::sin(yaw) * std::cos(pitch), std::sin(pitch), -std::cos(yaw) * std::cos(pitch));
    return LookAtPoint() + back * body.cameraDistance;
}

namespace {

/// The rigs between their enable and disable hooks, in no order (a rig that leaves swaps in the last one).
std::vector<VirtualCamera*>& LiveRigs() {
    static std::vector<VirtualCamera*> rigs;
    return rigs;
}

} // namespace

VirtualCamera::~VirtualCamera() { Unlist(); }

void VirtualCamera::OnEngineEnable() {
    MonoBehaviour::OnEngineEnable();
    if (m_live.index >= 0) return;
    auto& rigs = LiveRigs();
    m_live.index = static_cast<int>(rigs.size());
    rigs.push_back(this);
}

void VirtualCamera::OnEngineDisable() {
    Unlist();
    MonoBehaviour::OnEngineDisable();
}

void VirtualCamera::Unlist() {
    if (m_live.index < 0) return;
    auto& rigs = LiveRigs();
    VirtualCamera* last = rigs.back();
    rigs[static_cast<std::size_t>(m_live.index)] = last;
    last->m_live.index = m_live.index;
    rigs.pop_back();
    m_live.index = -1;
}

VirtualCamera* VirtualCamera::Live() {
    // Priorities are plain fields that may change at any time, so they are read here rather than kept sorted.
    // The checks match a search of the scene: a rig queued for its disable hook inside an activation batch is out.
    VirtualCamera* best = nullptr;
    bool tied = false;
    for (VirtualCamera* v : LiveRigs()) {
        if (!v->enabled() || !v->gameObject()->activeInHierarchy()) continue;
        if (best == nullptr || v->Priority > best->Priority) {
            best = v;
            tied = false;
        } else if (v->Priority == best->Priority) {
            tied = true;
        }
    }
    if (!tied) return best;
    // Equal priorities go by scene and hierarchy order, which only a walk of the scene knows; stages have one rig.
    for (VirtualCamera* v : Engine::Object::FindObjectsOfType<VirtualCamera>())
        if (v->enabled() && v->m_live.index >= 0 && v->Priority == best->Priority) return v;
    return best;
}

void CameraBrain::LateUpdate() {
    VirtualCamera* live = VirtualCamera::Live();
    if (live == nullptr) return;
    Engine::Transform* t = transform();
    const Engine::Vector3 target = live->DesiredPosition();
    const float dt = Engine::Time::deltaTime();
    if (m_snap || live->body.damping <= 0.0f) {
        t->SetPosition(target);
        m_snap = false;
    } else {
        const float k = 1.0f - std::exp(-live->body.damping * dt);
        t->SetPosition(t->position() + (target - t->position()) * k);
    }
    t->LookAt(live->LookAtPoint());
    if (auto* camera = GetComponent<Engine::Camera>()) {
        camera->farClipPlane = live->farClipPlane;
        camera->fieldOfView = live->fieldOfView;
    }
}

} // namespace Sdk::CameraRig
