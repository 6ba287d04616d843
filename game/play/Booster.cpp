#include "game/play/Booster.h"

#include "engine/core/Time.h"

namespace Quenza::Gulmora {

void Booster::TakeEffect() {
    if (boosterTimer) boosterTimer->SetValue(duration ? duration->Value() : 0.0f);
    // Each use takes one from the player's stock; the HUD button shows the rest.
    if (boosterCount) boosterCount->SetValue(boosterCount->Value() - 1);
    if (playerWordEffectEvent) playerWordEffectEvent->Raise(boosterName);
}

void Booster::DissmissEffect() {
    // −1 is the idle mark the HUD button reads, not a time.
    if (boosterTimer) boosterTimer->SetValue(-1.0f);
}

void Booster::Tick() {
    if (boosterTimer) boosterTimer->SetValue(boosterTimer->Value() - Engine::Time::deltaTime());
}

void Booster::OnDestroy() {
    // A booster destroyed mid-run (the hole went with its stage) leaves its shared timer idle.
    if (boosterTimer) boosterTimer->SetValue(-1.0f);
}

} // namespace Quenza::Gulmora
