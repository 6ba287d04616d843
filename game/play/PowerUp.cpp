/*
 * Raises the power-up's word on its event when an event is set.
 */
#include "game/play/PowerUp.h"

namespace Quenza::Gulmora {

void PowerUp::TakeEffect(float effectiveness) {
    if (playerWordEffectEvent) playerWordEffectEvent->Raise(powerUpName);
}

} // namespace Quenza::Gulmora
