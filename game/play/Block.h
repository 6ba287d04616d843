#pragma once

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "game/level/LevelData.h"
#include "game/level/ShapePreset.h"

namespace Quenza::Gulmora {

/// A ground piece on which a group of layout edibles stands; the shuffle moves it with its edibles.
class Block : public Engine::Cloneable<Block, Engine::MonoBehaviour> {
public:
    /// The block's layout record.
    ::Quenza::Gulmora::BlockData blockData;
    /// The shapes this block may build.
    std::vector<std::shared_ptr<ShapePreset>> shapPresets;
    /// The shape last built on it that produced at least one edible.
    std::shared_ptr<ShapePreset> qualifiedPreset;
    /// Footprint (x × z) of a size class, world units; zero for ExtraSmall and None.
    static Engine::Vector2 Footprint(LevelGeneratorSlot::SlotSize size);

    /// Builds one shape drawn among those that fit the largest size class still in `sizePool`; nothing
    /// when no shape fits.
    void BuildRandomShape(std::vector<std::shared_ptr<EdibleDefinition>>& edibles, SizePool& sizePool);
    /// Whether any shape fits the largest size class still in `sizePool` by its size bounds.
    bool CanSpawn(const SizePool& sizePool) const;

private:
    /// The largest size class with a count above 0 (0 when none).
    static int32_t LargestInStock(const SizePool& sizePool);
    /// Whether `shape`'s size bounds take size class `key`.
    static bool FitsSize(const ShapePreset& shape, int32_t key);
};

/// A fixed place in a shape where one shape is built once.
class FixedFormation : public Engine::Cloneable<FixedFormation, Engine::MonoBehaviour> {
public:
    std::shared_ptr<ShapePreset> preset;         ///< the shape to build
    Engine::Ref<Engine::Transform> spawnPos;     ///< parent of the shape
    int32_t maxSize = 0;                         ///< largest size class (read by the shapes)
    int32_t minSize = 0;                         ///< smallest size class (read by the shapes)
    std::string groupID;                         ///< formations of one group are built together
    bool spawned = false;                        ///< the shape has been built (not saved)

    /// Builds the shape under `spawnPos` unless it was built already.
    void Spawn(Block* block, std::vector<std::shared_ptr<EdibleDefinition>>& ediblePool, SizePool& sizePool,
               std::shared_ptr<EdibleDefinition> fixedEdibe, float fixedSize);

    void OnRemap(const Engine::RefRemap& remap) override { remap(spawnPos); }
};

/// A spawner box of the level tools (data only).
class Spawner : public Engine::Cloneable<Spawner, Engine::MonoBehaviour> {
public:
    /// The spawner's layout record.
    ::Quenza::Gulmora::SpawnerData spawnerData;
};

class Edible;

/// A group of edibles the level tools place as a whole, with a round or rectangular footprint.
class EdibleGroup : public Engine::Cloneable<EdibleGroup, Engine::MonoBehaviour> {
public:
    /// Shape of the footprint.
    enum class BoundaryType { Circle = 0, Rectangle = 1 };
    BoundaryType boundaryType = BoundaryType::Circle; ///< shape of the footprint
    float radius = 0.0f;                              ///< footprint radius of a circle group, units
    Engine::Vector2 size;                             ///< footprint of a rectangle group: x width, z depth, units
    std::vector<Engine::Ref<Edible>> edibles;         ///< the group's edibles

    /// Whether the footprints overlap: with a rectangle on either side, the centres closer than this group's
    /// full width in x and depth in z; two circles closer (in 3D) than the sum of their radii.
    bool CheckCollision(const EdibleGroup* checkingGroup) const;
    /// Nothing (kept for the level tools).
    void AutoCollectBoudary() {}

    void OnRemap(const Engine::RefRemap& remap) override;
};

/// Leaves its parent at start, then follows its target's world position and local scale every frame; goes
/// away with the target.
class DetachAndFollow : public Engine::Cloneable<DetachAndFollow, Engine::MonoBehaviour> {
public:
    Engine::Ref<Engine::Transform> targetTransform; ///< the object followed

    void OnRemap(const Engine::RefRemap& remap) override { remap(targetTransform); }

protected:
    void Start() override;
    void LateUpdate() override;
};

/// A mission marker placed on an edible or a block for the navigation booster.
class MissionMarker : public Engine::Cloneable<MissionMarker, Engine::MonoBehaviour> {
public:
    std::string icon;            ///< the mission edible's icon
    std::string iconBorder;      ///< the icon's border
    Engine::Color targetColor = Engine::Color::white(); ///< colour of the marker
    bool needDistanceText = true; ///< shows the distance
};

} // namespace Quenza::Gulmora
