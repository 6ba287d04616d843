/*
 * Scores how hard a stage is by simulating a hole that greedily eats its way through the edibles
 * and measuring the distance it walks. The stage helper gathers the live edibles, runs the walk
 * and keeps its score and drawing data until the stage is cleaned. Each round of the walk picks
 * the nearest edible that fits, moves towards it and swallows what comes within reach, planning
 * again after a level-up. The working lists hold pointers into the caller's item vector, which
 * must stay unchanged during a run.
 */
#include "game/authoring/StageHelper.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/level/Database.h"
#include "game/play/Edible.h"
#include "game/play/Stage.h"

namespace Quenza::Gulmora {

namespace {

// Blue marks both ends of the path, green a mission target, yellow any other edible and red the
// hole's size samples.
const Engine::Color kBlue(0.0f, 0.0f, 1.0f, 1.0f);
const Engine::Color kGreen(0.0f, 1.0f, 0.0f, 1.0f);
const Engine::Color kYellow(1.0f, 0.92156863f, 0.015686275f, 1.0f);
const Engine::Color kRed(1.0f, 0.0f, 0.0f, 1.0f);

using Items = std::vector<const HardnessItem*>;

/// Experience the hole needs to leave level `level` (1-based); past the table, its last entry.
int32_t Needed(const HoleConfig& config, int32_t level) {
    // An empty table answers the largest 32-bit value, which in practice stops levelling. With
    // three entries, level 2 reads index 1 and level 5 is held at index 2.
    const auto& table = config.RequiredXpPerLevel;
    if (table.empty()) return std::numeric_limits<int32_t>::max();
    const std::size_t index = static_cast<std::size_t>(std::max(level, 1) - 1);
    return table[std::min(index, table.size() - 1)];
}

// An item without a definition counts as size 0 and gives no experience, so it fits a hole of any
// level.
int32_t SizeOf(const HardnessItem* item) { return item->definition ? item->definition->size : 0; }
int32_t XpOf(const HardnessItem* item) { return item->definition ? item->definition->xp : 0; }

// Items are matched by address, so two edibles with the same definition stay distinct.
void RemoveAll(Items& list, const Items& gone) {
    std::erase_if(list, [&](const HardnessItem* i) { return std::find(gone.begin(), gone.end(), i) != gone.end(); });
}

/// The hole's running state.
struct Hole {
    int32_t level = 1;
    // Experience since the last level-up; any surplus carries over.
    int64_t exp = 0;
    // Must be set before the first gain, because a threshold of 0 would be met at once.
    int32_t needed = 0;
};

/// Walks from `start` towards `destination`, swallowing what lies within reach; true when the hole levelled up
/// on the way (the walk then plans again from the same place).
bool FindEdibleAlongThePath(HardnessWalk& walk, const LevelDefinition& level, const HoleConfig& config,
                            Engine::Vector3 start, const HardnessItem* destination, Items pool, Hole& hole, Items& eaten) {
    eaten.clear();
    // The destination is left to the caller, which credits it on arrival; `pool` is a copy, so
    // only `eaten` tells the caller what went.
    std::erase(pool, destination);
    int64_t steps = 0;
    for (;;) {
        // Each move is 0.1 long, the same as this tolerance, so the walk cannot step back and
        // forth over its goal.
        if (Engine::Vector3::Distance(start, destination->position) <= 0.1f) return false;
        ++steps;
        // Sampling thins out as the hole grows: passes 1, 11, 21 at level 1, but 1, 21, 41 at
        // level 2.
        if (steps % (10 * hole.level) == 1)
            walk.slimeSizeVisualizer.push_back({kRed, start, static_cast<float>(hole.level) * 0.5f});
        Items reach;
        // Reach grows with the level: 0.85 at level 1, 1.7 at level 2.
        const float radius = static_cast<float>(hole.level) * 0.85f;
        for (const HardnessItem* item : pool)
            if (Engine::Vector3::Distance(item->position, start) < radius && SizeOf(item) <= hole.level) reach.push_back(item);
        if (reach.empty()) {
            Engine::Vector3 direction = destination->position - start;
            direction = direction.magnitude() < 0.00001f ? Engine::Vector3() : direction.normalized();
            start = start + direction * 0.1f;
            continue;
        }
        // Iterates the snapshot, so erasing from `pool` is harmless here. The hole stands still
        // during this pass and moves on once nothing is left in reach.
        for (const HardnessItem* item : reach) {
            eaten.push_back(item);
            std::erase(pool, item);
            walk.additionalDraw.push_back({level.IsTarget(item->definition.get()) ? kGreen : kYellow, item->position});
            hole.exp += XpOf(item);
            if (hole.exp >= hole.needed) {
                ++hole.level;
                // The old threshold is subtracted before the new one is read: 12 experience
                // against 10 leaves 2. Returning here leaves the rest of `reach` uneaten for the
                // next plan.
                hole.exp -= hole.needed;
                hole.needed = Needed(config, hole.level);
                return true;
            }
        }
    }
}

} // namespace

// Answers 999 for an empty list, and never more than that.
int32_t HardnessWalk::FindMinSize(const std::vector<const HardnessItem*>& targets) {
    int32_t best = 999;
    for (const HardnessItem* t : targets) best = std::min(best, SizeOf(t));
    return best;
}

// Compares on the ground plane by dropping each item's height, so `point` should have y = 0. On a
// tie the earlier item wins; an empty list gives null and an infinite `position`.
const HardnessItem* HardnessWalk::FindClosestEdible(Engine::Vector3 point, const std::vector<const HardnessItem*>& edibles,
                                                    Engine::Vector3& position) {
    const HardnessItem* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    position = Engine::Vector3(bestDistance, bestDistance, bestDistance);
    for (const HardnessItem* e : edibles) {
        const Engine::Vector3 flat(e->position.x, 0.0f, e->position.z);
        const float d = Engine::Vector3::Distance(flat, point);
        if (d < bestDistance) {
            best = e;
            bestDistance = d;
            position = flat;
        }
    }
    return best;
}

HardnessWalk HardnessWalk::Run(const LevelDefinition& level, const HoleConfig& config, const std::vector<HardnessItem>& items) {
    HardnessWalk walk;
    Items targets, others;
    // The duplicate check keeps an item from being listed twice when two missions share an id.
    for (const RecipeItem& mission : level._recipeList)
        for (const HardnessItem& item : items)
            if (item.definition && item.definition->id == mission.Id &&
                std::find(targets.begin(), targets.end(), &item) == targets.end())
                targets.push_back(&item);
    for (const HardnessItem& item : items)
        if (std::find(targets.begin(), targets.end(), &item) == targets.end()) others.push_back(&item);

    Engine::Vector3 position;
    walk.path.push_back({kBlue, position});
    Hole hole;
    hole.needed = Needed(config, 1);
    int plans = 0;
    while (!targets.empty()) {
        const int32_t smallest = FindMinSize(targets);
        // Targets are hunted once the smallest one fits; until then the hole grows on the other
        // edibles.
        const bool targetPhase = hole.level >= smallest;
        Items candidates;
        for (const HardnessItem* item : targetPhase ? targets : others)
            if (SizeOf(item) <= hole.level) candidates.push_back(item);
        if (candidates.empty()) break;
        Engine::Vector3 destinationPosition;
        const HardnessItem* destination = FindClosestEdible(position, candidates, destinationPosition);
        // While growing, targets are left out of the pool because even the smallest is still too
        // big. While hunting, other edibles on the way are swallowed too.
        Items pool = targetPhase ? targets : Items();
        pool.insert(pool.end(), others.begin(), others.end());
        ++plans;
        Items eaten;
        const bool levelled = FindEdibleAlongThePath(walk, level, config, position, destination, pool, hole, eaten);
        // Applies even after a level-up, so every round removes at least one item and the loop
        // must end. A walk cut short this way adds no path point and leaves `position` where it
        // was.
        RemoveAll(others, eaten);
        RemoveAll(targets, eaten);
        RemoveAll(candidates, eaten);
        if (!levelled) {
            walk.path.push_back({targetPhase ? kGreen : kYellow, destinationPosition});
            hole.exp += XpOf(destination);
            // One arrival raises the level at most once; a larger surplus waits for the next gain.
            if (hole.exp >= hole.needed) {
                hole.exp -= hole.needed;
                hole.needed = Needed(config, hole.level + 1);
                ++hole.level;
            }
            const Items gone{destination};
            RemoveAll(others, gone);
            RemoveAll(targets, gone);
            RemoveAll(candidates, gone);
            position = destinationPosition;
            if (candidates.empty() && hole.level < smallest) break;
        }
        if (plans > kMaxPlans) {
            Engine::Log::Error("False safe!");
            break;
        }
    }
    double length = 0.0;
    // Points (0,0,0), (3,0,4), (3,0,10) give 5 + 6 = 11. A path with only its start gives 0.
    for (std::size_t i = 1; i < walk.path.size(); ++i)
        length += Engine::Vector3::Distance(walk.path[i - 1].position, walk.path[i].position);
    walk.path.back().color = kBlue;
    // Clamped before the cast, since converting an out-of-range double to an integer is undefined;
    // fractions are dropped.
    walk.score = static_cast<int32_t>(std::min(length, static_cast<double>(std::numeric_limits<int32_t>::max())));
    walk.finalLevel = hole.level;
    walk.missionsCleared = targets.empty();
    return walk;
}

// Yields one item per stored placement, skipping groups whose id the catalogue does not know.
std::vector<HardnessItem> HardnessWalk::ItemsOf(const LevelData& layout, const Database& database) {
    std::vector<HardnessItem> items;
    for (const LevelItemInstantiateData& group : layout.InstantiateData) {
        auto definition = database.FindEdible(group.itemId.value_or(""));
        if (!definition) continue;
        for (const LevelItemData& item : group.itemData) {
            Engine::Vector3 p = item.pos.ToVector3();
            // The stage sets an edible stored below the ground back onto it.
            if (p.y < -1.0f) p.y = 0.0f;
            items.push_back({definition, p});
        }
    }
    return items;
}

// --- StageHelper ------------------------------------------------------------------------------------------

void StageHelper::Start() {
    if (Stage* s = stage.Get()) {
        // Remembers the stage actually subscribed to, so the listener is removed from that one
        // even if `stage` is changed later. The callback captures `this`, hence the removal on
        // destroy.
        m_listened = stage;
        m_cleanToken = s->stageCleaned.AddListener([this](const Sdk::Channels::NoParam&) { OnCleanLevel(); });
    }
}

void StageHelper::OnDestroy() {
    if (Stage* s = m_listened.Get()) s->stageCleaned.RemoveListener(m_cleanToken);
}

// `original` picks which score is written; either way the drawing lists are replaced. On the error
// path earlier results stay as they were.
void StageHelper::CalculateHardnessScore(bool original) {
    Stage* s = stage.Get();
    if (s == nullptr || !s->levelDefinition || !s->database) {
        Engine::Log::Error("StageHelper: no stage with a level and a catalogue to score");
        return;
    }
    std::vector<HardnessItem> items;
    for (const Engine::Ref<Edible>& ref : s->allEdibles)
        if (const Edible* e = ref.Get()) items.push_back({e->EdibleDefinition(), e->transform()->position()});
    HardnessWalk walk = HardnessWalk::Run(*s->levelDefinition, s->database->playerConfig, items);
    path = std::move(walk.path);
    additionalDraw = std::move(walk.additionalDraw);
    slimeSizeVisualizer = std::move(walk.slimeSizeVisualizer);
    (original ? originalHardnessScore : hardnessScore) = walk.score;
}

void StageHelper::OnCleanLevel() {
    path.clear();
    additionalDraw.clear();
    slimeSizeVisualizer.clear();
    originalHardnessScore = 0;
    hardnessScore = 0;
}

// Only a count of 1 is singular, so 1 and 0 give "Removed 1 null/missing element from list. List
// now contains 0 elements."
std::string ListExtensions::RemovalMessage(int32_t removed, int32_t left) {
    const auto plural = [](int32_t n) { return n == 1 ? "" : "s"; };
    return "Removed " + std::to_string(removed) + " null/missing element" + plural(removed) + " from list. List now contains " +
           std::to_string(left) + " element" + plural(left) + ".";
}

} // namespace Quenza::Gulmora
