#pragma once

#include "framework/examples/ExampleStage.h"

namespace Zandu::Example {

/// The key-value example: both data groups in the collection "example", with buttons that fill, log and
/// save them.
ExampleHost* BuildKeyValueExample();
/// The JSON-object example over the records and handlers (`models` false) or over the models (`models`
/// true); both keep the same records.
ExampleHost* BuildJObjectExample(bool models);

} // namespace Zandu::Example
