// gulmora-tools: the level-authoring commands (game/authoring/AuthoringTools).

#include <iostream>
#include <string>
#include <vector>

#include "game/authoring/AuthoringTools.h"

// Passes the arguments after the program name to RunAuthoringTools and exits with the value it
// returns.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return Quenza::Gulmora::RunAuthoringTools(args, std::cout, std::cerr);
}
