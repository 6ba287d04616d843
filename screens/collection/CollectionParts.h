#pragma once

#include "engine/core/MonoBehaviour.h"

namespace LiveOps::UI {

/// Names the item block of a collection screen (the item being collected); no behaviour.
class ItemCollectionView : public Engine::Cloneable<ItemCollectionView, Engine::MonoBehaviour> {};

/// Names the milestone list of the collection panel; no behaviour.
class PageItemCollection : public Engine::Cloneable<PageItemCollection, Engine::MonoBehaviour> {};

} // namespace LiveOps::UI
