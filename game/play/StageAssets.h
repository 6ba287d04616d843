#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "game/level/Database.h"
#include "sdk/channels/ScriptableVariable.h"

namespace LiveOps::Data {
class PlayerModel;
}

namespace Quenza::Gulmora {

class Player;
class Stage;

/// Builds the stage's objects in code: edible templates from their catalogue models, the hole, the stage
/// root with its backdrops and ground.
struct StageAssets {
    /// Registers an object template for every edible of `database` at its `prefabAssetReference` address:
    /// a root with the body and the edible's component, and a first child "Model" holding one primitive (with
    /// a collider) per model part.
    static void RegisterEdibleTemplates(const Database& database);
    /// The template tree of one edible (used by the registration; tests build one directly).
    static Engine::GameObject* BuildEdibleTemplate(const std::shared_ptr<const EdibleDefinition>& definition);
    /// The hole: a kinematic body with the ring around the opening, the swallow and collision-switch volumes,
    /// the wake-up volume, the magnet field, boosters, power-ups and the camera rig it drives; the time boosters
    /// and power-ups work on `stageTimer` (seconds left; none: a timer of the hole's own); the hole reads its
    /// sound and haptics settings and its skin from `playerModel` (none: the defaults).
    static Engine::GameObject* BuildHole(const std::shared_ptr<const HoleConfig>& config,
                                         std::shared_ptr<Sdk::Channels::IntVariable> stageTimer,
                                         LiveOps::Data::PlayerModel* playerModel = nullptr);
    /// The stage root under `parent`: backdrops, the solid ground and the safety floor.
    static Stage* BuildStage(Engine::Transform* parent, std::shared_ptr<Database> database);
    /// "#RRGGBB" as a colour (white when malformed).
    static Engine::Color ParseColor(const std::string& text);
};

} // namespace Quenza::Gulmora
