#include "sdk/camerarig/VirtualCamera.h"

#include <cmath>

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

VirtualCamera* VirtualCamera::Live() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : Engine::Object::FindObjectsOfType<VirtualCamera>())
        if (v->enabled() && (best == nullptr || v->Priority > best->Priority)) best = v;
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
