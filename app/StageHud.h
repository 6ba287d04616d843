#pragma once

namespace Quenza::Gulmora {
class StageSession;
}

namespace Gulmora::App {

/// Draws the stage's state over the 3D view until the game's screens exist: the time left, one bar per
/// mission (in the mission edible's colour), the hole's experience, and a banner when the stage has ended.
/// Answers the overlay's token.
int InstallStageHud(const Quenza::Gulmora::StageSession* session);

} // namespace Gulmora::App
