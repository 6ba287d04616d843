#pragma once

#include "framework/data/JObjectDBManager.h"
#include "framework/examples/data/ExampleJObjectDataCollection.h"
#include "framework/examples/data/ExampleJObjectModelCollection.h"

namespace Zandu::Example::Data::JObject {

using Zandu::Data::JObject::JObjectDBManager;
using Zandu::Data::JObject::JObjectDBManagerV2;

/// The scene's save manager over the records and handlers; it starts on its first frame.
class ExampleJObjectDBManager : public JObjectDBManager<ExampleJObjectDataCollection> {
protected:
    void Start() override { Init(); }
};

/// The scene's save manager over the models; it starts on its first frame and saves on `SaveGameEvent`.
class ExampleJObjectDBManagerV2 : public JObjectDBManagerV2<ExampleJObjectModelCollection> {
protected:
    void Start() override { Init(); }
};

} // namespace Zandu::Example::Data::JObject
