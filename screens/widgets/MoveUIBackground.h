#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace Engine {
class RectTransform;
}

namespace LiveOps::UI {

/// A slowly wandering background: its anchored position heads at a steady speed (game time) for a target
/// picked at random within `moveRange` of the anchor on each axis, and picks the next target on arrival.
class MoveUIBackground : public Engine::Cloneable<MoveUIBackground, Engine::MonoBehaviour> {
public:
    /// The error logged when the background is missing.
    static constexpr const char* kNoBackground = "Background RectTransform is not assigned.";

    Engine::Ref<Engine::RectTransform> background; ///< the moved background
    float moveSpeed = 25.0f;                       ///< canvas units per second of game time
    float moveRange = 500.0f;                      ///< canvas units: the farthest a target lies from the anchor, per axis

    MoveUIBackground() = default;
    MoveUIBackground(const MoveUIBackground& other);

    /// The anchored position the background heads for.
    Engine::Vector2 TargetPosition() const { return m_targetPosition; }

    void OnRemap(const Engine::RefRemap& remap) override { remap(background); }

protected:
    void Start() override;
    void Update() override;

private:
    void PickTarget();

    Engine::Vector2 m_targetPosition;
};

} // namespace LiveOps::UI
