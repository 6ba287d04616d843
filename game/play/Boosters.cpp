/*
 * Runs the timed boosters of the hole and the pickups that add experience or time or freeze the
 * stage timer. Every override calls its base first, so timer, stock and word are handled before
 * the effect's own part. What a TakeEffect switches on, such as a field, a sound, a pause or a
 * listener, the matching DissmissEffect switches off. Both freezes work by listening to the stage
 * timer and writing a held value back. The boosters leave the countdown of their own timer to the
 * base class, while FreezePowerUp counts down in its own Update and ends itself.
 */
#include "game/play/Boosters.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "game/play/AudioLibrary.h"
#include "game/play/Player.h"
#include "game/play/Stage.h"
#include "game/play/StagePlayState.h"

namespace Quenza::Gulmora {

// With the default rounding mode, nearbyint takes 2.5 to 2 and 3.5 to 4.
int RoundHalfEven(float value) { return static_cast<int>(std::nearbyint(value)); }

namespace {

// Boosters and power-ups sound at their own position, as flat sounds.
Engine::AudioSource* PlayAt(const Engine::Component& at, const std::shared_ptr<Engine::AudioClip>& clip) {
    return AudioLibrary::PlayClipAtPoint(clip, at.transform()->position());
}

// A pooled source goes back to the pool once its sound ends; it is stopped only while it still plays this sound.
void StopKept(Engine::Ref<Engine::AudioSource>& kept, const std::shared_ptr<Engine::AudioClip>& clip) {
    if (Engine::AudioSource* source = kept.Get(); source && source->clip() == clip) source->Stop();
    // The handle is dropped even when nothing was stopped, so a second dismissal cannot reach a
    // source that now plays something else.
    kept.Reset();
}

} // namespace

void SizeBooster::TakeEffect() {
    Booster::TakeEffect();
    PlayAt(*this, AudioLibrary::Shared().boosterUse);
    if (player) player->BoosterSizeUp(true);
}

void SizeBooster::DissmissEffect() {
    Booster::DissmissEffect();
    if (player) player->BoosterSizeUp(false);
}

void MagnetBooster::TakeEffect() {
    Booster::TakeEffect();
    if (magnetFieldAttractor) magnetFieldAttractor->SetActive(true);
    // The source is kept because the sound has to end with the effect, not with the clip.
    audioSource = PlayAt(*this, AudioLibrary::Shared().magnetBooster);
}

void MagnetBooster::DissmissEffect() {
    Booster::DissmissEffect();
    if (magnetFieldAttractor) magnetFieldAttractor->SetActive(false);
    StopKept(audioSource, AudioLibrary::Shared().magnetBooster);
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
    // The timer is already idle at this point; without a hole there are no markers or countdown to
    // restore.
    if (!player) return;
    if (Stage* stage = player->GetLevel()) stage->HideMissionIndicator();
    if (player->playState) player->playState->SetTimerPaused(false);
}

void FreezeBooster::TakeEffect() {
    Booster::TakeEffect();
    if (levelTimer) {
        // The value is read before the listener is added. A second use during a freeze first
        // removes the earlier listener, so one registration at most is left for DissmissEffect to
        // remove.
        freezedTime = levelTimer->Value();
        if (m_token) levelTimer->RemoveListener(m_token);
        m_token = levelTimer->AddListener([this](const int& newTimer) { ResetTimer(newTimer); });
    }
    if (showEffect) showEffect->Raise(true);
    audioSource = PlayAt(*this, AudioLibrary::Shared().freezeBooster);
}

void FreezeBooster::ResetTimer(int newTimer) {
    // The new value is ignored: with 42 held, a countdown write of 41 is answered by writing 42
    // again.
    if (levelTimer) levelTimer->SetValue(freezedTime);
}

void FreezeBooster::DissmissEffect() {
    Booster::DissmissEffect();
    // Once the listener is gone the countdown's writes stand again; token 0 means that none is
    // registered.
    if (levelTimer && m_token) levelTimer->RemoveListener(m_token);
    m_token = 0;
    if (showEffect) showEffect->Raise(false);
    StopKept(audioSource, AudioLibrary::Shared().freezeBooster);
}

void TimeBooster::TakeEffect() {
    Booster::TakeEffect();
    // The seconds are whole: a duration of 12.5 adds 12, and a missing one adds 0.
    if (levelTimer) levelTimer->SetValue(levelTimer->Value() + RoundHalfEven(duration ? duration->Value() : 0.0f));
    PlayAt(*this, AudioLibrary::Shared().timePowerUp);
}

void ExpPowerUp::TakeEffect(float effectiveness) {
    PowerUp::TakeEffect(effectiveness);
    PlayAt(*this, AudioLibrary::Shared().expPowerUp);
    if (player)
        player->AddExp(static_cast<float>(RoundHalfEven(static_cast<float>(expAmount) * effectiveness)),
                       GameSettings::FallingItemSetType::POWER_UP, false);
}

void TimePowerUp::TakeEffect(float effectiveness) {
    PowerUp::TakeEffect(effectiveness);
    // For example, 5 s at strength 0.5 is 2.5 and adds 2, while strength 1.5 is 7.5 and adds 8.
    if (stageTimer) stageTimer->SetValue(stageTimer->Value() + RoundHalfEven(static_cast<float>(timeToAdd) * effectiveness));
    PlayAt(*this, AudioLibrary::Shared().timePowerUp);
}

void FreezePowerUp::TakeEffect(float effectiveness) {
    PowerUp::TakeEffect(effectiveness);
    // A pickup during a running freeze changes only its length; the held value and both listeners
    // stay as the first one set them.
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
    // With a base of 10 s, strength 1 sets length and timer to 10. At 6 s left, a pickup of
    // strength 0.5 adds 5 and the sum of 11 is clamped to 10. A pickup of strength 2 instead
    // restarts at 20 and becomes the strength later ones are compared with.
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
    // Back at −1, the next pickup of any strength from 0 up counts as stronger and sets a fresh
    // length.
    _currentEffectiveness = -1.0f;
    _isActive = false;
    if (duration) duration->ResetToDefault();
    if (levelTimer && m_timerToken) levelTimer->RemoveListener(m_timerToken);
    m_timerToken = 0;
    // This can run from within that very event, as well as from Update when the time is up.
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
