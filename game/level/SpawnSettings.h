#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"

namespace Quenza::Gulmora {

/// Authoring data of a spawnable item: how the level tools may place it, and its box size.
class SpawnSettings : public Engine::Cloneable<SpawnSettings, Engine::MonoBehaviour> {
public:
    bool IsItemSet = false;                  ///< the item is a set of items
    bool CanStartWithoutKinematic = false;   ///< it may start as a moving body
    bool CanBeRecursive = false;             ///< it may hold other items
    bool IsPhysical = false;                 ///< it has a body
    bool CanBeUsedForLevelGeneration = false; ///< the level generator may place it
    Engine::Vector3 Dimensions;              ///< the item's box size, units
    float spacingPercentage = 0.0f;          ///< spacing kept around it, share of its size
    bool drawGizmos = false;                 ///< the authoring view draws its box
};

} // namespace Quenza::Gulmora
