/*
 * Initialises the key-value data and then the pools from Start, by which time Awake has set the
 * pools manager's instance.
 */
#include "framework/examples/scenes/ExampleScene.h"

#include "framework/examples/data/ExampleKeyValueDBManager.h"
#include "framework/examples/scenes/ExamplePoolsManager.h"

namespace Zandu::Example {

void ExampleScene::Start() {
    if (auto* data = Data::KeyValue::ExampleKeyValueDBManager::Instance()) data->Init();
    if (auto* pools = ExamplePoolsManager::Instance()) pools->Init();
}

} // namespace Zandu::Example
