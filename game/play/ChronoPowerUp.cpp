#include "game/play/ChronoPowerUp.h"

#include "engine/physics/Rigidbody.h"
#include "game/play/Player.h"

namespace Quenza::Gulmora {

void ChronoPowerUp::OnCreate() {
    Edible::OnCreate();
    // A pickup is thrown onto the stage, so it starts as a falling body, not asleep like the layout.
    if (Engine::Rigidbody* body = Body()) body->SetIsKinematic(false);
}

void ChronoPowerUp::OnEat(Player* eater) {
    Edible::OnEat(eater);
    // Power-up 1 of the hole is the time power-up.
    if (eater) eater->ActivatePowerUp(1, effectivness);
}

} // namespace Quenza::Gulmora
