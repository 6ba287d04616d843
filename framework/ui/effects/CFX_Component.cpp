/*
 * Runs the life cycle shared by effects: Play stores a lifetime and decides whether the per-frame
 * step runs, and Update counts up to that lifetime and then hides the object. The lifetime and
 * sorting calls initialize first when Start has not run yet. Subclasses supply Validate, Stop and
 * Clear.
 */
#include "framework/ui/effects/CFX_Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace Zandu {

void CFX_Component::Initialize() {
    if (initialized) return;
    // Set before Validate so that calls made from inside it do not initialize a second time.
    initialized = true;
    Validate();
}

float CFX_Component::GetLifeTime() {
    if (!initialized) Initialize();
    return lifeTime;
}

void CFX_Component::Play(bool pAutoDeactivate, float pCustomLifeTime) {
    mElapsedTime = 0.0f;
    mCustomLifeTime = pCustomLifeTime > 0.0f ? pCustomLifeTime : GetLifeTime();
    mAutoDeactivate = pAutoDeactivate;
    SetEnabled(pAutoDeactivate);
}

void CFX_Component::SetSortingOrder(int pValue) {
    if (!initialized) Initialize();
    for (const Engine::Ref<Engine::Renderer>& r : renderers) {
        if (auto* particles = dynamic_cast<Engine::ParticleSystemRenderer*>(r.Get())) particles->SetSortingOrder(pValue);
        else if (auto* sprite = dynamic_cast<Engine::SpriteRenderer*>(r.Get())) sprite->SetSortingOrder(pValue);
    }
}

void CFX_Component::Update() {
    if (!mAutoDeactivate || !(mCustomLifeTime > 0.0f)) {
        SetEnabled(false);
        return;
    }
    mElapsedTime += Engine::Time::deltaTime();
    if (mElapsedTime < mCustomLifeTime) return;
    // The object is deactivated last, so onHidden listeners still find it active.
    Clear();
    Stop();
    onHidden.Invoke();
    gameObject()->SetActive(false);
}

void CFX_Component::CollectRenderers() {
    if (!renderers.empty()) return;
    for (Engine::Renderer* r : gameObject()->GetComponentsInChildren<Engine::Renderer>(true)) renderers.emplace_back(r);
}

} // namespace Zandu
