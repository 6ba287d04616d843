#pragma once

#include "framework/examples/ExampleStage.h"

namespace Zandu::Example {

/// The panels example: the root with its demonstration panels and the data panel, opened from a bar of
/// buttons, with the key-value data loaded for the data panel.
ExampleHost* BuildPanelsExample();

} // namespace Zandu::Example
