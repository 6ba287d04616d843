#pragma once

#include "app/CommandLine.h"

namespace Gulmora::App {

/// Opens the framework example `options.example` instead of the game, headless or in a window; its saves
/// live in the folder "examples" inside the data folder, apart from the game's. Answers the exit status.
int RunExample(const Options& options);

} // namespace Gulmora::App
