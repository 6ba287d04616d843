#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Fendrel {

/// Makes its object follow a target's position, kept at its creation offset, smoothed by a lerp or a damped
/// spring on scaled frame time. With smoothing off it sits exactly on the target (the offset not applied).
class SmoothGraphic : public Engine::Cloneable<SmoothGraphic, Engine::MonoBehaviour> {
public:
    /// When a smoothing step runs.
    enum class UpdateType { Update = 0, LateUpdate = 1 };
    /// How the step smooths.
    enum class SmoothType { Lerp = 0, SmoothDamp = 1 };

    /// What is followed (the object's parent when unset at creation).
    Engine::Ref<Engine::Transform> target;
    /// Blend rate per second of `Lerp`.
    float lerpSpeed = 20.0f;
    /// Smoothing time of `SmoothDamp`, seconds.
    float smoothDampTime = 0.02f;
    /// Aim one step of the target's last movement ahead of it.
    bool extrapolatePosition = false;
    /// In the frame's update or after all of them.
    UpdateType updateType = UpdateType::Update;
    SmoothType smoothType = SmoothType::Lerp;
    /// Smoothing on; off snaps to the target.
    bool enableSmooth = false;

    SmoothGraphic() = default;
    SmoothGraphic(const SmoothGraphic& other)
        : Cloneable(other), target(other.target), lerpSpeed(other.lerpSpeed), smoothDampTime(other.smoothDampTime),
          extrapolatePosition(other.extrapolatePosition), updateType(other.updateType), smoothType(other.smoothType),
          enableSmooth(other.enableSmooth) {}

    /// Puts the smoothed position at the target's position plus the offset.
    void ResetCurrentPosition();
    /// The smoothed world position.
    Engine::Vector3 currentPosition() const { return m_currentPosition; }

    void OnRemap(const Engine::RefRemap& remap) override { remap(target); }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

private:
    /// The local offset through the object's own local-to-world matrix, as a direction (no translation).
    Engine::Vector3 WorldOffset() const;
    void Step();

    Engine::Vector3 m_currentPosition;
    Engine::Vector3 m_localOffset;
    Engine::Vector3 m_velocity;
};

} // namespace Fendrel
