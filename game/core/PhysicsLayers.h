#pragma once

namespace Quenza::Gulmora {

/// The physics layers of a stage and how they collide.
///   "Edible"        resting edibles: collide with Ground, Edible, EdibleFalling, HoleTrigger and Default
///   "EdibleFalling" edibles over the opening: as "Edible", but pass through Ground and rest on HoleGround
///   "Ground"        the stage ground: collides with "Edible" only
///   "HoleGround"    the ring around the opening that moves with the hole: collides with "EdibleFalling" only
///   "HoleTrigger"   the hole's trigger volumes: pair with the two edible layers only
///   "Default"       the safety floor far below, and everything else
struct PhysicsLayers {
    /// Layer of resting edibles.
    static constexpr int Edible = 8;
    /// Layer of edibles over the hole's opening.
    static constexpr int EdibleFalling = 9;
    /// Layer of the stage ground.
    static constexpr int Ground = 10;
    /// Layer of the ring that moves with the hole.
    static constexpr int HoleGround = 11;
    /// Layer of the hole's trigger volumes.
    static constexpr int HoleTrigger = 12;
    /// Names the layers and sets the collision matrix (idempotent).
    static void Setup();
};

} // namespace Quenza::Gulmora
