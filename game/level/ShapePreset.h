#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/assets/ScriptableObject.h"
#include "engine/core/Transform.h"
#include "game/level/EdibleDefinition.h"

namespace Quenza::Gulmora {

class Block;

/// How many edibles of the largest size a shape places.
enum class ShapeMaxSizeCount : int32_t { Low = 0, Medium = 1, High = 2 };

/// Number of edibles still to place, by size class.
using SizePool = std::map<int32_t, int32_t>;

/// A shape that fills a block with edibles of fitting sizes (the level tools' kinds derive from it).
class ShapePreset : public Engine::ScriptableObject {
public:
    int32_t maxSize = 0; ///< largest size class it takes (authored)
    int32_t minSize = 0; ///< smallest size class it takes (authored)

    /// Fills `block` from the pools; the base does nothing.
    virtual void BuildShape(Block* block, std::vector<std::shared_ptr<EdibleDefinition>>& ediblePool, SizePool& sizePool,
                            std::shared_ptr<EdibleDefinition> fixedEdibe, float fixedScale, Engine::Transform* parent) {}
    /// Largest size class it places (−1: no bound); the base gives 0.
    virtual int32_t MaxSize() const { return 0; }
    /// Smallest size class it places; the base gives 0.
    virtual int32_t MinSize() const { return 0; }
    /// How many edibles of the largest size it places; always `Medium` in the base.
    virtual ShapeMaxSizeCount MaxSizeSpawnCount() const { return ShapeMaxSizeCount::Medium; }
};

} // namespace Quenza::Gulmora
