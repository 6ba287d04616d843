#pragma once

#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace Sdk::Skeletal {
class SkeletonGraphic;
}

namespace LiveOps::UI {

/// Plays a fixed sequence of a skeletal figure's animations on track 0, over and over: each entry for its
/// duration (game time), or, with no duration, looped for its own length; then the next.
class SpineAnimTransition : public Engine::Cloneable<SpineAnimTransition, Engine::MonoBehaviour> {
public:
    /// The error logged when there is nothing to play.
    static constexpr const char* kNotAssigned = "SkeletonGraphic or animations are not properly assigned.";

    /// One entry of the sequence.
    struct Animation {
        std::string animation; ///< the animation's name
        float duration = 0.0f; ///< seconds of game time; 0 or less: looped, for the animation's own length
    };

    Engine::Ref<Sdk::Skeletal::SkeletonGraphic> m_skeletonGraphic; ///< the animated picture
    std::vector<Animation> m_animations;                           ///< the sequence
    int m_currentAnimationIndex = 0;                               ///< the entry played next

    SpineAnimTransition() = default;
    SpineAnimTransition(const SpineAnimTransition& other);

    void OnRemap(const Engine::RefRemap& remap) override { remap(m_skeletonGraphic); }

protected:
    void Start() override;

private:
    void PlayNextAnimation();
    Engine::IEnumerator IE_PlayNextAfter(float seconds);
};

} // namespace LiveOps::UI
