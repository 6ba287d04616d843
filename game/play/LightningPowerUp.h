#pragma once

#include "game/play/Edible.h"

namespace Quenza::Gulmora {

class Player;

/// A pickup that fires the experience power-up at a third of its strength.
class LightningPowerUp : public Engine::Cloneable<LightningPowerUp, Edible> {
public:
    LightningPowerUp() { canBeEaten = isKinematicLastFrame = true; }
    /// Strength of the power-up it fires.
    float effectivness = 0.3333333f;
    /// The swallow: as every edible's, then its own effect on `eater`.
    void OnEat(Player* eater) override;

protected:
    /// The creation step, awake as a physical body.
    void OnCreate() override;
};

} // namespace Quenza::Gulmora
