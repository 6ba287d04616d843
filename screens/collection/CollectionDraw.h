#pragma once

namespace Engine {
class Image;
class TextLabel;
} // namespace Engine

namespace LiveOps {
class ProgressBar;
}

namespace LiveOps::UI {

/// The current milestone as both collection panels show it: the bar's range and count with its "{0}/{1}",
/// and the milestone's reward icon and value. Any part may be null.
void DrawCurrentMilestone(ProgressBar* bar, Engine::TextLabel* barText, Engine::Image* rewardIcon,
                          Engine::TextLabel* rewardValue);

} // namespace LiveOps::UI
