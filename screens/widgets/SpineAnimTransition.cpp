/*
 * Keeps a chain going: PlayNextAnimation starts an entry, sets a coroutine to wait for its end and
 * moves the index on, and the coroutine then calls PlayNextAnimation again. The chain ends for
 * good once the graphic is gone when the next entry is due.
 */
#include "screens/widgets/SpineAnimTransition.h"

#include "engine/log/Log.h"
#include "sdk/skeletal/SkeletonGraphic.h"

namespace LiveOps::UI {

SpineAnimTransition::SpineAnimTransition(const SpineAnimTransition& other)
    : Engine::Cloneable<SpineAnimTransition, Engine::MonoBehaviour>(other), m_skeletonGraphic(other.m_skeletonGraphic),
      m_animations(other.m_animations), m_currentAnimationIndex(other.m_currentAnimationIndex) {}

void SpineAnimTransition::Start() {
    if (!m_skeletonGraphic || m_animations.empty()) {
        Engine::Log::Error(kNotAssigned);
        return;
    }
    PlayNextAnimation();
}

void SpineAnimTransition::PlayNextAnimation() {
    const int count = static_cast<int>(m_animations.size());
    Sdk::Skeletal::SkeletonGraphic* graphic = m_skeletonGraphic.Get();
    // An empty list stops here as well (0 >= 0), before the remainder by `count` below could
    // divide by zero.
    if (m_currentAnimationIndex >= count || graphic == nullptr) return;
    const Animation& entry = m_animations[static_cast<std::size_t>(m_currentAnimationIndex)];
    Sdk::Skeletal::AnimationState& state = graphic->animationState();
    state.SetAnimation(0, entry.animation, entry.duration <= 0.0f);
    if (entry.duration > 0.0f) StartCoroutine(IE_PlayNextAfter(entry.duration));
    else if (const Sdk::Skeletal::TrackEntry* current = state.GetCurrent(0))
        StartCoroutine(IE_PlayNextAfter(current->AnimationEnd()));
    // With three entries the index runs 0, 1, 2, 0.
    m_currentAnimationIndex = (m_currentAnimationIndex + 1) % count;
}

Engine::IEnumerator SpineAnimTransition::IE_PlayNextAfter(float seconds) {
    co_yield Engine::WaitForSeconds(seconds);
    PlayNextAnimation();
}

} // namespace LiveOps::UI
