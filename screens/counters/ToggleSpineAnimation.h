#pragma once

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace Engine {
class Toggle;
}

namespace Sdk::Skeletal {
class SkeletonGraphic;
}

namespace LiveOps::UI {

/// A toggle drawn by a skeletal figure: the figure plays `m_activeAnim` while the toggle is on and
/// `m_inactiveAnim` while it is off, once (no loop) on track 0, from the first frame and on every change.
class ToggleSpineAnimation : public Engine::MonoBehaviour {
public:
    Engine::Ref<Sdk::Skeletal::SkeletonGraphic> m_skeletonGraphic;
    Engine::Ref<Engine::Toggle> m_toggle;
    std::string m_inactiveAnim, m_activeAnim;

protected:
    void Start() override;

private:
    void Play(bool on);
};

} // namespace LiveOps::UI
