#pragma once

#include "engine/core/MonoBehaviour.h"

namespace LiveOps {

/// A spinner: turns its object about the screen axis every frame on game time.
class Rotate2D : public Engine::Cloneable<Rotate2D, Engine::MonoBehaviour> {
public:
    float rotationSpeed = 100.0f; ///< degrees per second of game time, anticlockwise
    bool reversed = false;        ///< turn clockwise instead

protected:
    void Update() override;
};

} // namespace LiveOps
