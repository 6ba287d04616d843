/*
 * Fills a block with edibles by drawing at random among the shapes that suit the stock, and adds
 * one-time formations, a group overlap test and an object that follows another. BuildRandomShape
 * and CanSpawn both judge shapes by the largest size still in stock. The pools are passed on by
 * reference, so what a shape takes from them is gone for the next block.
 */
#include "game/play/Block.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/play/Edible.h"

namespace Quenza::Gulmora {

int32_t Block::LargestInStock(const SizePool& sizePool) {
    int32_t key = 0;
    // Sizes whose count has run out are ignored: {1: 5, 3: 0} gives 1. With nothing in stock the
    // answer is 0.
    for (const auto& [size, count] : sizePool)
        if (count > 0 && size > key) key = size;
    return key;
}

bool Block::FitsSize(const ShapePreset& shape, int32_t key) {
    // Both bounds are inclusive, so a shape from 2 to 4 takes keys 2, 3 and 4; a maximum of -1
    // lifts the upper bound.
    if (shape.MaxSize() != -1 && shape.MaxSize() < key) return false;
    return shape.MinSize() <= key;
}

void Block::BuildRandomShape(std::vector<std::shared_ptr<EdibleDefinition>>& edibles, SizePool& sizePool) {
    if (shapPresets.empty()) return;
    const int32_t key = LargestInStock(sizePool);
    // Small edibles alone: shapes that place many of the largest size wait for a large stock.
    const bool fewSmall = key == 1 && sizePool[key] < 150;
    std::vector<std::shared_ptr<ShapePreset>> qualified;
    for (const auto& shape : shapPresets) {
        if (!shape) continue;
        if (fewSmall && shape->MaxSizeSpawnCount() == ShapeMaxSizeCount::High) continue;
        if (FitsSize(*shape, key)) qualified.push_back(shape);
    }
    if (qualified.empty()) return;
    const auto picked = qualified[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(qualified.size())))];
    picked->BuildShape(this, edibles, sizePool, nullptr, 0.0f, nullptr);
    // The choice is recorded only if the block holds an edible afterwards, so a shape that placed
    // nothing in an empty block leaves no trace.
    if (!GetComponentsInChildren<Edible>().empty()) qualifiedPreset = picked;
}

bool Block::CanSpawn(const SizePool& sizePool) const {
    const int32_t key = LargestInStock(sizePool);
    for (const auto& shape : shapPresets)
        if (shape && FitsSize(*shape, key)) return true;
    return false;
}

void FixedFormation::Spawn(Block* block, std::vector<std::shared_ptr<EdibleDefinition>>& ediblePool, SizePool& sizePool,
                           std::shared_ptr<EdibleDefinition> fixedEdibe, float fixedSize) {
    if (spawned) return;
    // Set before building and even without a preset, so a second call never builds again.
    spawned = true;
    if (preset) preset->BuildShape(block, ediblePool, sizePool, std::move(fixedEdibe), fixedSize, spawnPos.Get());
}

bool EdibleGroup::CheckCollision(const EdibleGroup* checkingGroup) const {
    if (checkingGroup == nullptr) return false;
    const Engine::Vector3 a = transform()->position(), b = checkingGroup->transform()->position();
    // One rectangle is enough to compare the centres per axis against this group's size, whose y
    // is the depth along z. With size 4 by 2, centres 3 apart in x and 1 in z collide; exact
    // touching does not count.
    if (boundaryType == BoundaryType::Rectangle || checkingGroup->boundaryType == BoundaryType::Rectangle)
        return std::fabs(a.x - b.x) < size.x && std::fabs(a.z - b.z) < size.y;
    return (a - b).magnitude() < radius + checkingGroup->radius;
}

void EdibleGroup::OnRemap(const Engine::RefRemap& remap) { remap(edibles); }

void DetachAndFollow::Start() { transform()->SetParent(nullptr, true); }

// Once detached, the object no longer moves or disappears with its former parent, so it copies the
// target's position and scale here and destroys itself when the target is gone.
void DetachAndFollow::LateUpdate() {
    Engine::Transform* target = targetTransform.Get();
    if (target == nullptr) {
        Destroy(gameObject());
        return;
    }
    transform()->SetPosition(target->position());
    transform()->SetLocalScale(target->localScale());
}

} // namespace Quenza::Gulmora
