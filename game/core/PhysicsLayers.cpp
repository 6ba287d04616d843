/*
 * Closes every layer pair that involves one of the stage's layers or Default, then reopens the few
 * pairs the game needs, so the result does not depend on earlier settings.
 */
#include "game/core/PhysicsLayers.h"

#include "engine/core/LayerMask.h"
#include "engine/physics/Physics.h"

namespace Quenza::Gulmora {

void PhysicsLayers::Setup() {
    Engine::LayerMask::SetLayerName(Edible, "Edible");
    Engine::LayerMask::SetLayerName(EdibleFalling, "EdibleFalling");
    Engine::LayerMask::SetLayerName(Ground, "Ground");
    Engine::LayerMask::SetLayerName(HoleGround, "HoleGround");
    Engine::LayerMask::SetLayerName(HoleTrigger, "HoleTrigger");
    const int ours[] = {0, Edible, EdibleFalling, Ground, HoleGround, HoleTrigger};
    for (int a : ours)
        for (int b = 0; b < 32; ++b) Engine::Physics::IgnoreLayerCollision(a, b, true);
    auto collide = [](int a, int b) { Engine::Physics::IgnoreLayerCollision(a, b, false); };
    collide(Ground, Edible);
    collide(HoleGround, EdibleFalling);
    // Default was closed above against every layer, itself included, so it ends up meeting only
    // the two edible layers.
    for (int e : {Edible, EdibleFalling}) {
        collide(e, Edible);
        collide(e, EdibleFalling);
        collide(e, HoleTrigger);
        collide(e, 0);
    }
}

} // namespace Quenza::Gulmora
