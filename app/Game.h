#pragma once

#include "app/CommandLine.h"

namespace Gulmora::App {

/// Runs the game as the options say: a window paced to the target frame rate, or headless fixed frames.
/// Answers the process exit status.
int RunGame(const Options& options);

} // namespace Gulmora::App
