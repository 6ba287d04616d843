#include "game/play/LightningPowerUp.h"

#include "engine/physics/Rigidbody.h"
#include "game/play/Player.h"

namespace Quenza::Gulmora {

void LightningPowerUp::OnCreate() {
    Edible::OnCreate();
    // A pickup is thrown onto the stage, so it starts as a falling body, not asleep like the layout.
    if (Engine::Rigidbody* body = Body()) body->SetIsKinematic(false);
}

void LightningPowerUp::OnEat(Player* eater) {
    Edible::OnEat(eater);
    // Power-up 0 of the hole is the experience power-up.
    if (eater) eater->ActivatePowerUp(0, effectivness);
}

} // namespace Quenza::Gulmora
