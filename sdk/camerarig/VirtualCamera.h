#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"

namespace Sdk::CameraRig {

/// The follow stage of a virtual camera: it sits `cameraDistance` behind its target along the view
/// direction given by `pitch` and `yaw`, looking at the target plus `targetOffset`.
struct ThirdPersonFollow {
    /// Distance from the target to the camera, world units.
    float cameraDistance = 10.0f;
    /// Angle of the view below the horizon, degrees.
    float pitch = 55.0f;
    /// Heading of the view about the vertical axis, degrees (0 looks along +Z).
    float yaw = 0.0f;
    /// Point looked at, relative to the target, world units.
    Engine::Vector3 targetOffset;
    /// How fast the camera catches up with the target, per second (0: at once).
    float damping = 8.0f;
};

/// A virtual camera: a wanted camera pose and lens. The `CameraBrain` on the real camera follows the
/// enabled virtual camera of highest priority.
class VirtualCamera : public Engine::Cloneable<VirtualCamera, Engine::MonoBehaviour> {
public:
    VirtualCamera() = default;
    VirtualCamera(const VirtualCamera& other) = default;
    ~VirtualCamera() override;

    /// Priority among virtual cameras: the highest live one drives the camera.
    int Priority = 10;
    /// The object followed, or null (the camera then keeps its pose).
    Engine::Ref<Engine::Transform> Follow;
    /// Far clip distance of the lens, world units.
    float farClipPlane = 1000.0f;
    /// Vertical field of view of the lens, degrees.
    float fieldOfView = 50.0f;
    /// The follow stage.
    ThirdPersonFollow body;

    /// Where the camera wants to be now.
    Engine::Vector3 DesiredPosition() const;
    /// The point it looks at now.
    Engine::Vector3 LookAtPoint() const;
    /// The live virtual camera of highest priority (the first in scene and hierarchy order among equals), or null.
    /// Costs one look at each live rig: rigs list themselves as they are enabled and leave as they are disabled.
    static VirtualCamera* Live();

    void OnRemap(const Engine::RefRemap& remap) override { remap(Follow); }

protected:
    void OnEngineEnable() override;
    void OnEngineDisable() override;

private:
    void Unlist();

    /// Place in the list of live rigs, or -1; a copy starts unlisted and lists itself when it is enabled.
    struct ListPlace {
        int index = -1;
        ListPlace() = default;
        ListPlace(const ListPlace&) {}
        ListPlace& operator=(const ListPlace&) { return *this; }
    };
    ListPlace m_live;
};

/// Sits on the real camera: every frame, after the scripts' updates, moves it to the live virtual camera's
/// pose (damped) and applies its lens.
class CameraBrain : public Engine::Cloneable<CameraBrain, Engine::MonoBehaviour> {
public:
    /// Jumps to the live camera's pose at the next frame instead of catching up.
    void Snap() { m_snap = true; }

protected:
    void LateUpdate() override;

private:
    bool m_snap = true;
};

} // namespace Sdk::CameraRig
