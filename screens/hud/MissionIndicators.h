#pragma once

#include <memory>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace Engine {
class RectTransform;
class Transform;
} // namespace Engine

namespace Quenza::Gulmora {

class Database;
class Indicator;
class MissionMarker;
class StageManager;

/// The navigation booster's markers on screen: each marker the running stage shows gets a box over it while it is
/// in view, or an arrow at the screen's edge pointing to it, with the mission's icon and the distance from the
/// hole. The elements are copies of two templates and follow the stage's marker list every frame.
class MissionIndicators : public Engine::Cloneable<MissionIndicators, Engine::MonoBehaviour> {
public:
    /// Canvas units the arrows keep from the screen's edge, so that their pointers stay on it.
    static constexpr float kEdgeMargin = 80.0f;

    Engine::Ref<StageManager> flow;
    std::shared_ptr<Database> database;            ///< null: the shared catalogue
    Engine::Ref<Indicator> boxTemplate, arrowTemplate;
    Engine::Ref<Engine::RectTransform> container; ///< parent of the elements

    struct Shown {
        Engine::Ref<MissionMarker> marker;
        Engine::Ref<Indicator> box, arrow;
    };
    /// One pair of elements per marker, in the stage's order.
    std::vector<Shown> shown;

    void OnRemap(const Engine::RefRemap& remap) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Clear();
    Indicator* Copy(Indicator* prototype, const MissionMarker& marker);
};

/// Builds the overlay under `parent` (a screen-space canvas area) with its two element templates under
/// `templates`, following `flow`'s stage.
MissionIndicators* BuildMissionIndicators(Engine::Transform* parent, Engine::Transform* templates, StageManager& flow);

} // namespace Quenza::Gulmora
