/*
 * Runs the hole: movement, growth, swallowing, boosters and the end of its stage. InjectInitData
 * must come first, since Update and Move do nothing before it. Update reads input and runs
 * boosters and timers, while Move turns that input into a step over the ground. CollectItem is the
 * centre of the swallow: it marks the edible eaten, plays the sound, adds experience, counts
 * missions and then reports. The stageEnded flag, shared by the ending paths, makes later swallows
 * be refused until OnPlayOn clears it.
 */
#include "game/play/Player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "framework/runtime/EventDispatcher.h"
#include "game/play/AudioLibrary.h"
#include "game/play/Booster.h"
#include "game/play/Edible.h"
#include "game/play/GameplayEvents.h"
#include "game/play/InputManager.h"
#include "game/play/MissionManager.h"
#include "game/play/PlayerEffects.h"
#include "game/play/Stage.h"
#include "game/play/PowerUp.h"
#include "game/play/StagePlayState.h"
#include "liveops/assets/AssetsCollection.h"
#include "liveops/models/PlayerModel.h"
#include "sdk/tween/Shortcuts.h"
#include "sdk/tween/Tween.h"

namespace Quenza::Gulmora {

namespace {

// Gives the horizontal direction with length 1, or zero for a vector with almost no horizontal
// part, which avoids dividing by zero.
Engine::Vector3 Flatten(Engine::Vector3 v) {
    v.y = 0.0f;
    const float length = v.magnitude();
    return length <= 0.00001f ? Engine::Vector3::zero() : v / length;
}

void DisableInput() {
    if (InputManager* input = InputManager::instance.Get()) input->disableInput = true;
}

/// Plays `effect` (and the effects below it) from the start of its cycle; the particles of an earlier play live on.
void PlayEffect(Engine::ParticleSystem* effect) {
    if (effect == nullptr) return;
    effect->Stop(true);
    effect->Play(true);
}

} // namespace

// Without a player model or its data, sound counts as on; HapticOn follows the same rule.
bool Player::SfxOn() const { return m_playerModel == nullptr || !m_playerModel->data || m_playerModel->data->sfxOn; }

bool Player::HapticOn() const {
    return m_playerModel == nullptr || !m_playerModel->data || m_playerModel->data->hapticOn;
}

int Player::SelectedSkin() const {
    return m_playerModel && m_playerModel->data ? m_playerModel->data->selectedSkin : 0;
}

void Player::ShowSelectedSkin() {
    Engine::SpriteRenderer* renderer = m_sRendererSkin.Get();
    if (renderer == nullptr) return;
    const LiveOps::Config::SkinAsset* asset = LiveOps::Config::AssetsCollection::Instance()->GetSkinIcon(SelectedSkin());
    std::shared_ptr<Engine::Sprite> picture = asset ? asset->skin3D.Sprite() : nullptr;
    renderer->SetSprite(picture);
    if (!picture) return;
    // The opening is 1 unit across at scale 1; a skin picture's clear mouth spans about 60 % of its side, so a
    // side of 1.7 units puts the mouth over the opening and the coloured rim around it.
    constexpr float kPictureSide = 1.7f;
    // The longer side decides: a picture of 512 by 256 pixels at 100 pixels per unit is 5.12 units
    // long, so its scale becomes 1.7 / 5.12, about 0.33.
    const float side = std::max(picture->rect().width, picture->rect().height) / picture->pixelsPerUnit();
    if (side > 0.0f) renderer->transform()->SetLocalScale(Engine::Vector3::one() * (kPictureSide / side));
}

float Player::Diameter() const {
    const HoleConfig defaults;
    const HoleConfig& c = holeConfig ? *holeConfig : defaults;
    // Uses the same formula as LoadHoleConfig, so it gives the size the hole is heading for even
    // while the scale is still easing there. With a base of 1 and 0.2 per level, level 3 gives
    // 1.4, or 1.6 with the size booster.
    return c.BaseSize + c.SizeIncreasePerLevel * static_cast<float>(level + currentBonusSize - 1);
}

void Player::InjectInitData(std::shared_ptr<StagePlayState> state, std::shared_ptr<LevelDefinition> definition,
                            Stage* stage) {
    playState = std::move(state);
    levelDefinition = std::move(definition);
    levelComponent = stage;
    // The stage's ground shows the opening where this hole stands, as wide as it is.
    if (stage) {
        auto* opening = stage->GetComponent<ModuleManage>();
        if (opening == nullptr) opening = stage->gameObject()->AddComponent<ModuleManage>();
        opening->Hole = gameObject();
        opening->moduleMaterials = stage->groundMaterials;
    }
    missions.clear();
    if (stage && stage->loadStageParameter)
        for (const auto& m : stage->loadStageParameter->swappedMissionList) missions.emplace_back(m.Id, m.Count);
    initialized = true;
}

void Player::Start() { StartCoroutine(Creation()); }

// The creation step, run as a coroutine. It resets level and experience, loads the level 1 values
// and announces the start with an event that adds nothing. The stage's respawn is started without
// waiting for it, and the camera and skin follow at the coroutine's next step.
Engine::IEnumerator Player::Creation() {
    level = 1;
    exp = 0.0f;
    LoadHoleConfig(1);
    PlayerAddExpEvent e;
    e.level = 1;
    e.expToNextLevel = holeConfig ? static_cast<float>(holeConfig->GetRequiredXp(1, false)) : 0.0f;
    e.type = GameSettings::FallingItemSetType::POWER_UP;
    Zandu::EventDispatcher::Raise(e);
    if (Stage* stage = levelComponent.Get()) stage->RespawnEdibles().Forget();
    co_yield nullptr;
    if (cam) cam->Priority = 30;
    ShowSelectedSkin();
}

void Player::OnLevelPlay() {
    if (switchCollision) switchCollision->SetActive(true);
    if (validator) validator->SetActive(true);
}

void Player::GetInput() {
    InputManager* input = InputManager::instance.Get();
    if (input == nullptr || input->disableInput) {
        horizontalInput = verticalInput = 0.0f;
        return;
    }
    // InputManager stores the joystick's vertical axis in x and the horizontal in y.
    horizontalInput = input->move.y;
    verticalInput = input->move.x;
}

void Player::Update() {
    if (!initialized) return;
    GetInput();
    Engine::Vector3 p = transform()->position();
    if (std::fabs(p.y) > 0.0005f) {
        p.y = 0.0f;
        transform()->SetPosition(p);
        velocity.y = 0.0f;
    }
    std::vector<Engine::Ref<Booster>> finished;
    for (auto& b : activeBoosters) {
        if (!b) continue;
        b->Tick();
        if (b->TimeLeft() <= 0.0f) {
            b->DissmissEffect();
            finished.push_back(b);
        }
    }
    // Finished boosters are erased only after the loop, as erasing inside it would invalidate the
    // iteration. DissmissEffect must not take the booster out of activeBoosters itself, because
    // the erase relies on finding it.
    for (auto& b : finished) activeBoosters.erase(std::find(activeBoosters.begin(), activeBoosters.end(), b));
    if (velocity.magnitude() < 0.001f) {
        if (directionIndicator) directionIndicator->SetActive(false);
    } else {
        if (directionIndicator) directionIndicator->SetActive(true);
        RotateDirection();
    }
    const float dt = Engine::Time::deltaTime();
    // These timers simply run on below zero; CollectItem treats zero or less as elapsed.
    eatComboTimer -= dt;
    eatSFXDelayTimer -= dt;
    hapticCooldown -= dt;
}

// Advances by fixedDeltaTime, so it has to be called once per physics step to give the intended
// speed.
void Player::Move() {
    if (!initialized) return;
    const Engine::Vector3 forward = Flatten(transform()->forward());
    const Engine::Vector3 right = Flatten(transform()->right());
    moveDirection = forward * verticalInput + right * horizontalInput;
    // A slight push still moves the hole at half speed: a stick length of 0.3 gives 0.5, and a
    // diagonal longer than 1 is held at 1. With no input the direction is zero, so the hole stands
    // still despite the floor.
    const float speedFactor = std::clamp(moveDirection.magnitude(), 0.5f, 1.0f);
    moveDirection = Flatten(moveDirection);
    velocity = moveDirection * maxSpeed * speedFactor;
    // The hole's body is kinematic (its ring must not be pushed by what rests on it): the velocity moves it.
    Engine::Vector3 next = transform()->position() + velocity * Engine::Time::fixedDeltaTime();
    if (Stage* stage = levelComponent.Get()) next = stage->ClampToGround(next);
    next.y = 0.0f;
    if (auto* body = GetComponent<Engine::Rigidbody>()) body->MovePosition(next);
    else transform()->SetPosition(next);
}

void Player::RotateDirection() {
    // Each frame turns the indicator by a share of the remaining angle, about 12 % at 60 frames
    // per second.
    const float t = std::clamp(7.0f * Engine::Time::deltaTime(), 0.0f, 1.0f);
    Engine::Vector3 flat = velocity;
    flat.y = 0.0f;
    if (!directionIndicator) return;
    Engine::Transform* indicator = directionIndicator->transform();
    if (flat.magnitude() > 0.001f) {
        const Engine::Quaternion target = Engine::Quaternion::LookRotation(flat, Engine::Vector3::up());
        const Engine::Quaternion turned = Engine::Quaternion::Lerp(indicator->rotation(), target, t);
        indicator->SetRotation(turned);
        if (skin) skin->transform()->SetRotation(turned);
    } else {
        const Engine::Quaternion target = Engine::Quaternion::LookRotation(indicator->forward(), Engine::Vector3::up());
        indicator->SetRotation(Engine::Quaternion::Lerp(indicator->rotation(), target, t));
    }
}

void Player::LoadHoleConfig(int newLevel, bool) {
    const HoleConfig defaults;
    const HoleConfig& c = holeConfig ? *holeConfig : defaults;
    // Steps above the base values: level 1 without a bonus gives 0, and the size booster counts as
    // one more level. Speed, size, camera distance and far plane all grow from this number, so L =
    // 2 sets the far plane to 60.
    const int L = newLevel + currentBonusSize - 1;
    maxSpeed = c.BaseSpeed + c.SpeedIncreasePerLevel * static_cast<float>(L);
    const float s = c.BaseSize + c.SizeIncreasePerLevel * static_cast<float>(L);
    // Ends a scale change still running from an earlier level, which would otherwise compete with
    // the new one.
    Sdk::Tween::Tweens::Kill(transform());
    // On the very first frame or while inactive the size is set at once instead of eased.
    if (Engine::Time::frameCount() == 0 || !isActiveAndEnabled()) {
        transform()->SetLocalScale({s, s, s});
    } else {
        Sdk::Tween::Scale(transform(), s, 0.4f);
    }
    if (noFrictionGround) Sdk::Tween::Scale(noFrictionGround.Get(), s, 0.4f);
    if (Sdk::CameraRig::VirtualCamera* rig = cam.Get()) {
        rig->farClipPlane = static_cast<float>(40 + 10 * L);
        const float end = c.BaseCameraDistance + c.CameraDistanceIncreasePerLevel * static_cast<float>(L);
        // The camera is captured as a Ref that both functions test, because it may be destroyed
        // while the change still runs.
        Engine::Ref<Sdk::CameraRig::VirtualCamera> ref(rig);
        std::function<float()> getter = [ref] { return ref ? ref->body.cameraDistance : 0.0f; };
        std::function<void(float)> setter = [ref](float v) {
            if (ref) ref->body.cameraDistance = v;
        };
        Sdk::Tween::Tweens::To(std::move(getter), std::move(setter), end, 0.4f).SetTarget(rig);
    }
}

// Adds experience and climbs as many levels as it pays for, calling itself with the surplus. If
// level 1 needs 10 and level 2 needs 15, a gain of 25 on top of 6 makes 31, leaves 21 at level 2
// and ends with 6 at level 3. The event goes out once, with the full gain and the level before it,
// since the inner calls pass isRecusive as true.
void Player::AddExp(float amount, GameSettings::FallingItemSetType setType, bool isRecusive) {
    const HoleConfig defaults;
    const HoleConfig& c = holeConfig ? *holeConfig : defaults;
    if (!isRecusive) {
        PlayerAddExpEvent e;
        e.level = level;
        e.exp = amount;
        e.currentExp = exp;
        e.expToNextLevel = static_cast<float>(c.GetRequiredXp(level, false));
        e.type = setType;
        Zandu::EventDispatcher::Raise(e);
    }
    exp += amount;
    // The hole stops levelling at the last entry of the growth table.
    if (level >= c.MaxLevel()) return;
    const float required = static_cast<float>(c.GetRequiredXp(level, false));
    if (exp >= required) {
        const float surplus = exp - required;
        level += 1;
        // Must follow the level increase, as the new size and speed come from the new level.
        LoadHoleConfig(level);
        exp = 0.0f;
        AddExp(surplus, setType, true);
        PlayEffect(levelUpVFX.Get());
        AudioLibrary::PlayClipAtPoint(AudioLibrary::Shared().levelUp, transform()->position());
    }
}

void Player::CollectItem(Edible* edibleTarget) {
    // Nothing is swallowed or counted outside play or once the stage has ended for the hole.
    if (!playState || !playState->IsLevelPlaying() || stageEnded || edibleTarget == nullptr) return;
    // Marks the edible eaten first, so that HoleEdibleRegisterTrigger does not hand it over again
    // while the rest runs.
    edibleTarget->OnEat(this);

    // A swallow after a pause starts a new combo at pitch 0.8. Later ones raise it by 4 %, to
    // 0.832, then about 0.865, up to 1.8 after 21 rises. A swallow that comes before
    // eatSFXDelayTimer has run out is silent and does not extend the combo.
    if (eatComboTimer <= 0.0f) {
        eatComboTimer = eatComboTime;
        eatPitch = 0.8f;
        if (SfxOn()) PlayEatSound();
    } else if (eatSFXDelayTimer <= 0.0f) {
        eatComboTimer = eatComboTime;
        eatPitch = std::min(eatPitch * 1.04f, 1.8f);
        if (SfxOn()) PlayEatSound();
        eatSFXDelayTimer = eatSFXDelay;
    }

    const auto definition = edibleTarget->EdibleDefinition();
    // An edible without a definition gives no experience and counts for no mission, but the
    // swallow is still reported below.
    if (definition) {
        AddExp(static_cast<float>(definition->xp), definition->setType, false);
        eatenEdiblesList.push_back(definition->id);
        if (definition->packType == CollectionPackType::Weekly) {
            ++specialItemCollected;
            specialItemCollectedChanged.Raise(CollectedCount{definition->icon, specialItemCollected});
            AudioLibrary::PlayClipAtPoint(AudioLibrary::Shared().collectSpecial, transform()->position());
        } else if (definition->packType == CollectionPackType::Coins) {
            ++coinCollected;
            coinCollectedChanged.Raise(CollectedCount{definition->icon, coinCollected});
            AudioLibrary::PlayClipAtPoint(AudioLibrary::Shared().coinCollectSound, transform()->position());
        }
        // Only the first entry with this id counts down. It may drop below zero, which still reads
        // as done.
        for (auto& m : missions)
            if (m.Id == definition->id) {
                m.Count -= 1;
                break;
            }
    }
    // Checked after the count above, so the swallow that takes the last mission from 1 to 0 ends
    // the stage itself. The result is kept because the signal has to wait until the end of this
    // method.
    const bool missionsDone = EndIfMissionsDone();
    // Lets through at most one vibration per 0.1 s, however many edibles fall in together.
    if (hapticCooldown <= 0.0f) {
        if (HapticOn()) {
            ++haptics;
            Engine::Haptics::Impact(Engine::HapticImpact::Medium);
        }
        hapticCooldown = 0.1f;
    }
    EdibleEatenEvent eaten;
    eaten.edible = edibleTarget;
    Zandu::EventDispatcher::Raise(eaten);
    // Reported last, once the swallow's own event is out: the stage flow stops the countdown and ends the stage
    // as won when it hears it.
    if (missionsDone) missionsCompleted.Raise();
}

// Ends the stage for the hole and answers true at the moment the missions turn out done; later
// calls answer false while stageEnded is set, so completion is signalled once. An empty list
// counts as done, so outside a coin stage the first swallow then ends it.
bool Player::EndIfMissionsDone() {
    // A coin stage ends at its time-out only: the missions-done steps are kept off it.
    const bool coinStage = levelDefinition && levelDefinition->isCoinLevel;
    if (coinStage || stageEnded || !MissionManager::AllDone(missions)) return false;
    stageEnded = true;
    DisableInput();
    // Keeps each id once, in the order first eaten: A, B, A adds A and B.
    for (const auto& id : eatenEdiblesList)
        if (std::find(eatenEdibleHashset.begin(), eatenEdibleHashset.end(), id) == eatenEdibleHashset.end())
            eatenEdibleHashset.push_back(id);
    DismissAllEffects();
    StartCoroutine(WinEffect());
    return true;
}

void Player::PlayEatSound() {
    ++sounds;
    // The sound source is created on the first sound and reused from then on, with only its pitch
    // changing.
    if (!eatSFX) {
        Engine::GameObject* child = Engine::GameObject::Create("EatSFX", transform());
        auto* source = child->AddComponent<Engine::AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetClip(AudioLibrary::Shared().slimeEat);
        eatSFX = source;
    }
    eatSFX->SetPitch(eatPitch);
    eatSFX->Play();
}

Engine::IEnumerator Player::WinEffect() {
    co_yield Engine::WaitForSeconds(0.8f);
    PlayEffect(winVFX.Get());
}

void Player::ActivateBooster(int index) {
    if (index < 0 || index >= static_cast<int>(boosters.size())) return;
    Engine::Ref<Booster> booster = boosters[static_cast<std::size_t>(index)];
    // A booster that is already running is left as it is: activating it again neither restarts nor
    // extends it here.
    if (!booster || std::find(activeBoosters.begin(), activeBoosters.end(), booster) != activeBoosters.end()) return;
    PlayEffect(useBoosterVFX.Get());
    activeBoosters.push_back(booster);
    booster->TakeEffect();
    boosterActivated.Raise(index);
}

// Power-ups are not tracked in activeBoosters, unlike boosters. LightningPowerUp calls this from
// its OnEat, so it runs in the middle of CollectItem, before that swallow's own experience and
// mission count.
void Player::ActivatePowerUp(int index, float effectiveness) {
    if (index < 0 || index >= static_cast<int>(powerUps.size())) return;
    if (PowerUp* p = powerUps[static_cast<std::size_t>(index)].Get()) p->TakeEffect(effectiveness);
    PlayEffect(usePowerUpVFX.Get());
    powerUpActivated.Raise(index);
}

void Player::BoosterSizeUp(bool isActivate) {
    // The bonus is either 0 or 1 and does not stack; reloading the values for the unchanged level
    // applies or removes it.
    currentBonusSize = isActivate ? 1 : 0;
    LoadHoleConfig(level);
}

void Player::DismissAllEffects() {
    // Works on a copy and empties the list first, so anything a dismissal triggers sees no running
    // boosters and cannot disturb this loop.
    const auto running = activeBoosters;
    activeBoosters.clear();
    for (auto& b : running)
        if (b) b->DissmissEffect();
    allEffectsDismissed.Raise();
}

void Player::OnStageEnd() {
    // Makes CollectItem refuse edibles that still reach the hole; unlike a mission win, no win
    // effect is started.
    stageEnded = true;
    DismissAllEffects();
}

void Player::OnPlayerExplode() {
    DismissAllEffects();
    velocity = Engine::Vector3::zero();
    if (playState) playState->SetTimerPaused(true);
    StartCoroutine(ExplodeRoutine());
}

Engine::IEnumerator Player::ExplodeRoutine() {
    DisableInput();
    // The countdown is already paused during this wait, so the stage's time does not run down
    // while the explosion plays.
    co_yield Engine::WaitForSeconds(1.33f);
    // A stage cleaned up in the meantime hears nothing of it.
    if (playState && playState->IsLevelPlaying()) onExploded.Raise();
}

void Player::OnPlayOn() {
    // Lets CollectItem accept edibles again; the mission counts and experience reached so far are
    // kept.
    stageEnded = false;
    if (playState) playState->SetTimerPaused(false);
}

void Player::DestroyPlayer() { Destroy(gameObject()); }

Stage* Player::GetLevel() const { return levelComponent.Get(); }

// Passes the references to the hole's parts, effects, boosters and power-ups through the remap. A
// new field that refers to a part of this object needs its own line here.
void Player::OnRemap(const Engine::RefRemap& remap) {
    remap(cam);
    remap(skin);
    remap(m_sRendererSkin);
    remap(directionIndicator);
    remap(noFrictionGround);
    remap(switchCollision);
    remap(validator);
    remap(levelUpVFX);
    remap(eatSFX);
    remap(useBoosterVFX);
    remap(usePowerUpVFX);
    remap(winVFX);
    remap(boosters);
    remap(powerUps);
}

} // namespace Quenza::Gulmora
