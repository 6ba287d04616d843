#pragma once

#include "engine/core/MonoBehaviour.h"

namespace Zandu::Example {

/// Starts the scene's example managers on its first frame: the key-value data, then the pools (either may
/// be missing from a scene).
class ExampleScene : public Engine::MonoBehaviour {
protected:
    void Start() override;
};

} // namespace Zandu::Example
