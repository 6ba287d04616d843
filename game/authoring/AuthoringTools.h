#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace Quenza::Gulmora {

/// The `gulmora-tools` program: level-authoring commands over the shipped content.
///   ground FILE [--out FILE]   read a ground text, build its pieces, list them and write the rebuilt layout
///   hardness                   the difficulty estimate of every stage, one row per stage
///   generate [options]         a seeded procedural layout, written in the level file format and read back
/// Answers the exit code: 0 done, 1 failed, 2 a bad command line (one line on `err`, then the usage).
int RunAuthoringTools(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

/// The usage text.
std::string AuthoringToolsUsage();

} // namespace Quenza::Gulmora
