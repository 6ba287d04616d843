#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/examples/ExampleStage.h"

/// The framework's example scenes, by name: each builds itself into the active scene and then runs on the
/// frame loop like any scene. `gulmora --example NAME` opens one.
namespace Zandu::Example {

/// One example: its name on the command line, what it shows, and its builder.
struct ExampleEntry {
    const char* name;
    const char* shows;
    ExampleHost* (*build)();
};

/// Every example, in the order the help lists them.
const std::vector<ExampleEntry>& Examples();
/// The example called `name`, or null.
const ExampleEntry* FindExample(std::string_view name);
/// One line per example: its name and what it shows, each indented by `indent` blanks.
std::string ExampleListText(std::size_t indent = 2);

} // namespace Zandu::Example
