#pragma once

#include <SDL2/SDL_events.h>

#include "app/CommandLine.h"

namespace Gulmora::App {

/// Opens the framework example `options.example` instead of the game, headless or in a window; its saves
/// live in the folder "examples" inside the data folder, apart from the game's. Answers the exit status.
int RunExample(const Options& options);

/// Whether a window event leaves the example: a press of Escape while the example has nothing open for the
/// back key to close. The key's repeats while held never do, so holding it closes one panel and stays.
bool EscapeLeavesExample(const SDL_Event& event);

} // namespace Gulmora::App
