#pragma once

#include "framework/examples/ExampleStage.h"

namespace Zandu::Example {

/// The pools example: two pools and a pools container fed by a spawner, delayed releases, the timer
/// demonstration and a row re-arranged by tween, with the key-value data loaded beside them.
ExampleHost* BuildPoolsExample();
/// The asset-loading example: templates listed in the asset catalogue, loaded by address and by label.
ExampleHost* BuildAddressableExample();

/// Address of the catalogue entries the asset-loading example registers, and their label.
inline constexpr const char* kExampleShapeLabel = "example-gem";

} // namespace Zandu::Example
