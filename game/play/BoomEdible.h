#pragma once

#include "engine/core/Task.h"
#include "game/play/Edible.h"

namespace Quenza::Gulmora {

class Player;

/// The bomb: swallowing it blows the hole up 200 ms later.
class BoomEdible : public Engine::Cloneable<BoomEdible, Edible> {
public:
    /// The hole that swallowed it.
    Engine::Ref<Player> player;
    /// Template of the explosion shown at the hole (none: an orange flash).
    Engine::Ref<Engine::GameObject> explosionEffect;
    /// The swallow: as every edible's, then its own effect on `eater`.
    void OnEat(Player* eater) override;
    /// A bomb: the autopilot keeps the hole away from it.
    bool Explodes() const override { return true; }
    /// Starts the explosion at `eater`, three times its scale, without waiting for it.
    void Explode(Player* eater);
    /// The explosion: after 0.2 s a copy of `explosionEffect` (scaled to `size`) at the hole, then the
    /// hole's own explosion.
    static Engine::Task<> ExplodeAsync(Engine::Ref<Player> player, Engine::Ref<Engine::GameObject> explosionEffect,
                                       float size);
};

} // namespace Quenza::Gulmora
