/*
 * Implements small, independent scene components. Most copy a value from a referenced object in
 * their per-frame update and do nothing while the reference is empty. Others act on enabling or on
 * a call: they switch a linked object, swap a texture, or restart a figure's animation and hand
 * over to its idle loop through a coroutine. The indicator element only displays what its caller
 * passes in.
 */
#include "game/play/VisualBehaviours.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "sdk/skeletal/SkeletonGraphic.h"

namespace Quenza::Gulmora {

void SyncPosition::Update() {
    if (!target) {
        // The whole object goes, not just this component; the return keeps the missing target from
        // being read below.
        Engine::Object::Destroy(gameObject());
        return;
    }
    Engine::Vector3 p = target->position();
    if (fixedY) p.y = fixedYValue;
    transform()->SetPosition(p);
}

void SyncScale::Update() {
    if (target) transform()->SetLocalScale(target->localScale());
}

void SyncFillAmount::Update() {
    if (image && targetImage) image->SetFillAmount(targetImage->fillAmount());
}

void SyncText::Awake() {
    if (!text) text = GetComponent<Engine::TextLabel>();
}

void SyncText::Update() { Copy(); }

void SyncText::SetText(const std::string& value) {
    // Looked up here as well as in Awake, so a call that arrives before Awake still finds the
    // label.
    if (!text) text = GetComponent<Engine::TextLabel>();
    if (!text) {
        Engine::Log::Error("SyncText on " + Engine::Log::Quote(name()) + " has no text to set");
        return;
    }
    text->SetText(value);
    // Without this the target would show the old text until the next Update.
    Copy();
}

void SyncText::Copy() {
    if (!text || !syncTarget) return;
    syncTarget->SetText(text->text());
    Engine::TextSettings& to = syncTarget->settings;
    const Engine::TextSettings& from = text->settings;
    to.fontSize = from.fontSize;
    to.horizontalAlignment = from.horizontalAlignment;
    to.verticalAlignment = from.verticalAlignment;
    to.characterSpacing = from.characterSpacing;
    to.lineSpacing = from.lineSpacing;
}

void SyncChild::Sync() {
    if (childIndex < 0 || childIndex >= transform()->childCount()) {
        Engine::Log::Error("SyncChild on " + Engine::Log::Quote(name()) + " has no child " + std::to_string(childIndex));
        return;
    }
    Engine::Transform* child = transform()->GetChild(childIndex);
    // The child's world position has to be read before the parent moves, because moving the parent
    // carries the child along. With the parent at x = 10 and an unrotated, unscaled child at local
    // x = 2, the parent goes to 12 and the child's local x to 0, so the child still stands at 12.
    // Other children shift with the parent.
    const Engine::Vector3 at = child->position();
    transform()->SetPosition(at);
    child->SetLocalPosition(Engine::Vector3(0.0f, 0.0f, 0.0f));
}

void LinkedActivation::OnEnable() {
    if (linkedObject) linkedObject->SetActive(true);
}

void LinkedActivation::OnDisable() {
    if (linkedObject) linkedObject->SetActive(false);
}

void LookAtCamera::Start() {
    // Looked up once; LateUpdate uses this cached transform and does not search again when the
    // main camera changes.
    if (Engine::Camera* camera = Engine::Camera::main()) mainCamera = camera->transform();
}

void LookAtCamera::LateUpdate() {
    if (mainCamera) transform()->LookAt(mainCamera->position());
}

void AutoRotateUI::Update() {
    transform()->Rotate(Engine::Vector3(0.0f, 0.0f, kDegreesPerSecond * Engine::Time::deltaTime()), true);
}

void SetTextureToMateral::SetTexture(int index) {
    // The negative test comes first because the cast would turn -1 into a huge index. A missing
    // renderer is passed over silently too.
    if (index < 0 || static_cast<std::size_t>(index) >= textures.size() || !targetRenderer) return;
    // A renderer here holds one material.
    if (materialIndex != 0) {
        Engine::Log::Error("SetTextureToMateral on " + Engine::Log::Quote(name()) + " names material " +
                           std::to_string(materialIndex) + " of a renderer with one");
        return;
    }
    if (const auto& material = targetRenderer->material()) material->SetMainTexture(textures[static_cast<std::size_t>(index)]);
}

void SpineRestartOnEnable::OnEnable() {
    // The first enabling only uses up the flag, leaving the figure to whatever it plays at
    // creation.
    if (isFirstEnable) {
        isFirstEnable = false;
        return;
    }
    auto* figure = GetComponent<Sdk::Skeletal::SkeletonGraphic>();
    if (figure == nullptr) return;
    // A wait left over from an earlier enabling would otherwise cut the new "Apear" short by
    // starting "idle" in the middle of it.
    if (m_pending) StopCoroutine(m_pending);
    m_pending = {};
    Sdk::Skeletal::AnimationState& state = figure->animationState();
    state.ClearTrack(0);
    // The wait lasts until the entry's animation end. Without an entry no wait starts, and "idle"
    // does not follow by itself.
    if (Sdk::Skeletal::TrackEntry* entry = state.SetAnimation(0, "Apear", false))
        m_pending = StartCoroutine(IdleAfter(entry->AnimationEnd(), figure->unscaledTime));
}

Engine::IEnumerator SpineRestartOnEnable::IdleAfter(float seconds, bool realtime) {
    // The figure's own clock: a figure running on real time goes on while the game is paused.
    if (realtime) co_yield Engine::WaitForSecondsRealtime(seconds);
    else co_yield Engine::WaitForSeconds(seconds);
    // The handle is dropped before idling, so the next enabling does not try to stop a coroutine
    // that has already done its work.
    m_pending = {};
    PlayIdle();
}

void SpineRestartOnEnable::PlayIdle() {
    auto* figure = GetComponent<Sdk::Skeletal::SkeletonGraphic>();
    if (figure == nullptr) return;
    figure->animationState().ClearTrack(0);
    figure->animationState().SetAnimation(0, "idle", true);
}

std::string IndicatorDistanceText(float value) {
    // Written as a negated comparison so that NaN, which fails every ordering test, also gives the
    // empty text.
    if (!(value >= 0.0f)) return std::string();
    // Far beyond any stage: held to what an int shows.
    const double metres = std::floor(std::fmin(static_cast<double>(value), 2147483647.0));
    return std::to_string(static_cast<long long>(metres)) + " m";
}

void Indicator::Awake() {
    indicatorImage = GetComponent<Engine::Image>();
    // The true argument extends the search to inactive children, so a label that starts hidden is
    // found as well.
    distanceText = GetComponentInChildren<Engine::TextLabel>(true);
}

void Indicator::SetImageColor(std::shared_ptr<Engine::Sprite> iconSprite, std::shared_ptr<Engine::Sprite> borderSprite,
                              Engine::Color color) {
    if (iconImage) {
        iconImage->SetSprite(std::move(iconSprite));
        iconImage->SetColor(color);
    }
    if (borderImage) {
        borderImage->SetSprite(std::move(borderSprite));
        borderImage->SetColor(color);
    }
}

void Indicator::SetDistanceText(float value) {
    if (distanceText) distanceText->SetText(IndicatorDistanceText(value));
}

void Indicator::SetArrowRotation(Engine::Quaternion rotation) {
    if (!arrowImage) return;
    // Turning the parent swings the arrow around the parent's pivot and keeps the arrow's own
    // local rotation. An arrow without a parent is left unturned.
    if (Engine::Transform* parent = arrowImage->transform()->parent()) parent->SetRotation(rotation);
}

void Indicator::Activate(bool value) { gameObject()->SetActive(value); }

// Reads the state in the hierarchy, so this can be false right after Activate(true) when a parent
// is inactive.
bool Indicator::Active() const { return gameObject()->activeInHierarchy(); }

void Indicator::OnRemap(const Engine::RefRemap& remap) {
    remap(indicatorImage);
    remap(distanceText);
    remap(arrowImage);
    remap(iconImage);
    remap(borderImage);
}

} // namespace Quenza::Gulmora
