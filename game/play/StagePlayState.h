#pragma once

namespace Quenza::Gulmora {

/// What the running stage's objects (the hole, its boosters, the stage's edibles) ask and tell the stage flow.
/// The flow hands one to the loader, which passes it on to the stage and its edibles, and to the hole at load;
/// an object without one behaves as if no stage were playing.
class StagePlayState {
public:
    virtual ~StagePlayState() = default;

    /// Whether a stage was started and not yet cleaned up (nothing is swallowed or woken otherwise).
    virtual bool IsLevelPlaying() const = 0;
    /// Holds (true) or releases (false) the stage countdown.
    virtual void SetTimerPaused(bool paused) = 0;
};

} // namespace Quenza::Gulmora
