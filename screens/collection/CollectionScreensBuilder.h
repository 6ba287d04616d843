#pragma once

#include "engine/math/Vector2.h"

namespace Engine {
class Transform;
}

namespace LiveOps::UI {

class CollectionItemProgressBar;
class PanelCollection;
class PanelCollectionInfo;

/// Builds the home screen's collection bar under `parent`, anchored at its top middle, `position` from it.
CollectionItemProgressBar* BuildCollectionItemProgressBar(Engine::Transform* parent, Engine::Vector2 position);
/// Builds the collection panel under `parent` (the hub's object), hidden.
PanelCollection* BuildPanelCollection(Engine::Transform* parent);
/// Builds the collection's introduction under `parent` (the hub's object), hidden.
PanelCollectionInfo* BuildPanelCollectionInfo(Engine::Transform* parent);

} // namespace LiveOps::UI
