#pragma once

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"

namespace Quenza::Gulmora {

/// A hidden button that answers only a run of taps: `tapCount` clicks, each within one second of the
/// previous one, raise `onMultiTap`.
class MultiTapBtn : public Engine::MonoBehaviour {
public:
    /// Seconds after a tap within which the next one continues the run.
    static constexpr float kResetSeconds = 1.0f;

    int tapCount = 10;         ///< taps of a run
    Engine::Event<> onMultiTap; ///< a run was completed
    int currentTapCount = 0;   ///< taps of the current run

    /// Counts a tap; the `tapCount`-th tap of a run starts a new run and calls `OnMultiTap`.
    void OnClick();
    /// Raises `onMultiTap`.
    virtual void OnMultiTap() { onMultiTap.Invoke(); }

private:
    float m_resetAt = 0.0f; // real time at which the run is over
};

} // namespace Quenza::Gulmora
