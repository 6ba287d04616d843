#include "game/play/Boosters.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "game/play/Player.h"
#include "game/play/Stage.h"
#include "game/play/StagePlayState.h"

namespace Quenza::Gulmora {

int RoundHalfEven(float value) { return static_cast<int>(std::nearbyint(value)); }

void SizeBooster::TakeEffect() {
    Booster::TakeEffect();
    if (player) player->BoosterSizeUp(true);
}

void SizeBooster::DissmissEffect() {
    Booster::DissmissEffect();
    if (player) player->BoosterSizeUp(false);
}

void MagnetBooster::TakeEffect() {
    Booster::TakeEffect();
    if (magnetFieldAttractor) magnetFieldAttractor->SetActive(true);
}

void MagnetBooster::DissmissEffect() {
    Booster::DissmissEffect();
    if (magnetFieldAttractor) magnetFieldAttractor->SetActive(false);
}

void NavigationBooster::TakeEffect() {
    Booster::TakeEffect();
    if (!player) return;
    if (Stage* stage = player->GetLevel()) stage->ShowMissionIndicator();
    // The navigation booster holds the countdown while the markers show.
    if (player->playState) player->playState->SetTimerPaused(true);
}

void NavigationBooster::DissmissEffect() {
    Booster::DissmissEffect();
    if (!player) return;
    if (Stage* stage = player->GetLevel()) stage->HideMissionIndicator();
    if (player->playState) player->playState->SetTimerPaused(false);
}

void FreezeBooster::TakeEffect() {
    Booster::TakeEffect();
    if (levelTimer) {
        freezedTime = levelTimer->Value();
        if (m_token) levelTimer->RemoveListener(m_token);
        m_token = levelTimer->AddListener([this](const int& newTimer) { ResetTimer(newTimer); });
    }
    if (showEffect) showEffect->Raise(true);
}

void FreezeBooster::ResetTimer(int newTimer) {
    if (levelTimer) levelTimer->SetValue(freezedTime);
}

void FreezeBooster::DissmissEffect() {
    Booster::DissmissEffect();
    if (levelTimer && m_token) levelTimer->RemoveListener(m_token);
    m_token = 0;
    if (showEffect) showEffect->Raise(false);
}

void TimeBooster::TakeEffect() {
    Booster::TakeEffect();
    if (levelTimer) levelTimer->SetValue(levelTimer->Value() + RoundHalfEven(duration ? duration->Value() : 0.0f));
}

void ExpPowerUp::TakeEffect(float effectiveness) {
    PowerUp::TakeEffect(effectiveness);
    if (player)
        player->AddExp(static_cast<float>(RoundHalfEven(static_cast<float>(expAmount) * effectiveness)),
                       GameSettings::FallingItemSetType::POWER_UP, false);
}

void TimePowerUp::TakeEffect(float effectiveness) {
    PowerUp::TakeEffect(effectiveness);
    if (stageTimer) stageTimer->SetValue(stageTimer->Value() + RoundHalfEven(static_cast<float>(timeToAdd) * effectiveness));
}

void FreezePowerUp::TakeEffect(float effectiveness) {
    PowerUp::TakeEffect(effectiveness);
    if (_isActive) {
        AddDuration(effectiveness);
        return;
    }
    _isActive = true;
    AddDuration(effectiveness);
    if (player) m_dismissToken = player->allEffectsDismissed.AddListener([this](const Sdk::Channels::NoParam&) { DissmissEffect(); });
    if (levelTimer) {
        freezedTime = levelTimer->Value();
        m_timerToken = levelTimer->AddListener([this](const int& newTimer) { ResetTimer(newTimer); });
    }
    if (showEffect) showEffect->Raise(true);
}

void FreezePowerUp::AddDuration(float effectiveness) {
    if (!powerUpTimer || !duration) return;
    if (effectiveness <= _currentEffectiveness) {
        powerUpTimer->SetValue(
            std::clamp(powerUpTimer->Value() + duration->DefaultValue() * effectiveness, 0.0f, duration->Value()));
    } else {
        duration->SetValue(duration->DefaultValue() * effectiveness);
        _currentEffectiveness = effectiveness;
        powerUpTimer->SetValue(duration->Value());
    }
}

void FreezePowerUp::ResetTimer(int newTimer) {
    if (levelTimer) levelTimer->SetValue(freezedTime);
}

void FreezePowerUp::DissmissEffect() {
    _currentEffectiveness = -1.0f;
    _isActive = false;
    if (duration) duration->ResetToDefault();
    if (levelTimer && m_timerToken) levelTimer->RemoveListener(m_timerToken);
    m_timerToken = 0;
    if (player && m_dismissToken) player->allEffectsDismissed.RemoveListener(m_dismissToken);
    m_dismissToken = 0;
    if (powerUpTimer) powerUpTimer->SetValue(-1.0f);
    if (showEffect) showEffect->Raise(false);
}

void FreezePowerUp::Update() {
    if (!_isActive || !powerUpTimer) return;
    powerUpTimer->SetValue(powerUpTimer->Value() - Engine::Time::deltaTime());
    if (powerUpTimer->Value() <= 0.0f) DissmissEffect();
}

} // namespace Quenza::Gulmora
