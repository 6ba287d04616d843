#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/level/EdibleDefinition.h"
#include "game/level/LevelData.h"
#include "game/level/LevelDefinition.h"
#include "game/play/Stage.h"

namespace Quenza::Gulmora {

class Database;

/// One edible as the difficulty estimate sees it: its catalogue entry and where it stands.
struct HardnessItem {
    std::shared_ptr<const EdibleDefinition> definition; ///< the catalogue entry (size and experience)
    Engine::Vector3 position;                            ///< world position
};

/// The difficulty estimate of a laid-out stage: a greedy hole starts small at the origin, walks straight to the
/// nearest edible it can already swallow, swallows whatever lies within reach on the way, grows by the hole's
/// growth table, and goes on until every mission edible is gone. The score is the walk's length, truncated.
class HardnessWalk {
public:
    /// A point of the walk.
    struct PathElement {
        Engine::Color color;     ///< blue start and end, green mission edible, yellow other edible
        Engine::Vector3 position; ///< where
    };
    /// A hole-size mark along the walk.
    struct SlimeSizeVisualizerElement {
        Engine::Color color;      ///< red
        Engine::Vector3 position; ///< where
        float size = 0.0f;        ///< the mark's radius
    };

    int32_t score = 0;                                  ///< the walk's length in world units, truncated toward zero
    std::vector<PathElement> path;                      ///< one point per destination, from the origin
    std::vector<PathElement> additionalDraw;            ///< edibles swallowed on the way to a destination
    std::vector<SlimeSizeVisualizerElement> slimeSizeVisualizer; ///< hole-size marks
    int32_t finalLevel = 1;                             ///< the hole's level at the end
    bool missionsCleared = false;                       ///< every mission edible was swallowed

    /// Most plans before the walk gives up ("False safe!").
    static constexpr int kMaxPlans = 20000;

    /// Walks `items` of `level` with the growth table of `config`. Levels past the table's end need its last
    /// entry (an empty table never grows the hole).
    static HardnessWalk Run(const LevelDefinition& level, const HoleConfig& config, const std::vector<HardnessItem>& items);
    /// The items of a layout as stored, with their entries from `database` (edibles of unknown ids are left out).
    static std::vector<HardnessItem> ItemsOf(const LevelData& layout, const Database& database);

    /// The smallest size among `targets`; 999 for none.
    static int32_t FindMinSize(const std::vector<const HardnessItem*>& targets);
    /// The nearest of `edibles` to `point` on the ground plane (height ignored; ties keep the earlier one), and
    /// its flattened position; null for an empty list.
    static const HardnessItem* FindClosestEdible(Engine::Vector3 point, const std::vector<const HardnessItem*>& edibles,
                                                 Engine::Vector3& position);
};

/// Scores the stage it sits on with `HardnessWalk`, over the stage's living edibles; the walk is kept for the
/// debug overlay to draw. The stage's clean-up resets it.
class StageHelper : public Engine::Cloneable<StageHelper, Engine::MonoBehaviour> {
public:
    Engine::Ref<Stage> stage;                 ///< the stage scored
    int32_t originalHardnessScore = 0;        ///< score of the layout as stored
    int32_t hardnessScore = 0;                ///< score of the current (shuffled) layout
    bool drawGizmos = false;                  ///< draw the walk
    float playerPathDrawRate = 1.0f;          ///< share of the hole-size marks drawn, 0..1
    std::vector<HardnessWalk::PathElement> path;            ///< the walk
    std::vector<HardnessWalk::PathElement> additionalDraw;  ///< swallowed on the way
    std::vector<HardnessWalk::SlimeSizeVisualizerElement> slimeSizeVisualizer; ///< hole-size marks

    /// Runs the walk over the stage's edibles; the score goes to `originalHardnessScore` when `original`,
    /// else to `hardnessScore`. Nothing (with an error) without a stage, its level or its catalogue.
    void CalculateHardnessScore(bool original);
    /// Empties the walk and sets both scores to 0.
    void OnCleanLevel();

    void OnRemap(const Engine::RefRemap& remap) override { remap(stage); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    int m_cleanToken = 0;
    Engine::Ref<Stage> m_listened;
};

/// Authoring mark: scores stages on its own (no behaviour here).
class AutoHardnessCalculation : public Engine::Cloneable<AutoHardnessCalculation, Engine::MonoBehaviour> {};

/// List helpers of the authoring kit.
struct ListExtensions {
    /// Removes the null and destroyed entries of `list`, keeping the order; answers how many went. A null list
    /// answers 0 (with the warning "Cannot clean a null list." when `logResults`).
    template <class T>
    static int32_t RemoveNullElements(std::vector<Engine::Ref<T>>* list, bool logResults) {
        if (list == nullptr) {
            if (logResults) Engine::Log::Warning("Cannot clean a null list.");
            return 0;
        }
        const std::size_t before = list->size();
        std::erase_if(*list, [](const Engine::Ref<T>& r) { return r.Get() == nullptr; });
        const auto removed = static_cast<int32_t>(before - list->size());
        if (logResults && removed > 0) Engine::Log::Info(RemovalMessage(removed, static_cast<int32_t>(list->size())));
        return removed;
    }
    /// "Removed N null/missing element(s) from list. List now contains M element(s)."
    static std::string RemovalMessage(int32_t removed, int32_t left);
};

} // namespace Quenza::Gulmora
