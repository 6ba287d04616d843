#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace Zandu {

/// Base of the effect wrappers: one component over an animated object or a group of particle systems, with a
/// common life cycle. An effect is played, stopped and cleared; played with auto-deactivation it counts its
/// lifetime on scaled time, then clears, stops, raises `onHidden` and deactivates its object.
///
/// `Initialize` runs once, at start or at the first operation that needs the effect's parts, and calls
/// `Validate`, which finds the parts and works out `lifeTime`.
class CFX_Component : public Engine::MonoBehaviour {
public:
    /// `Initialize` has run.
    bool initialized = false;
    /// Raised when the effect has deactivated itself at the end of its lifetime.
    Engine::Event<> onHidden;
    /// The renderers whose sorting order `SetSortingOrder` sets (found by `Validate` when empty).
    std::vector<Engine::Ref<Engine::Renderer>> renderers;
    /// The effect's natural length, seconds (worked out by `Validate`).
    float lifeTime = 0.0f;

    /// Once per component: marks it initialized, then validates.
    virtual void Initialize();
    /// The effect's natural length, seconds.
    virtual float GetLifeTime();
    /// Starts the lifetime count: `pCustomLifeTime` seconds when above 0, else `GetLifeTime()`; the per-frame
    /// step runs exactly when `pAutoDeactivate` is set.
    virtual void Play(bool pAutoDeactivate, float pCustomLifeTime);
    /// Stops the effect.
    virtual void Stop() = 0;
    /// Removes what the effect shows.
    virtual void Clear() = 0;
    /// Sets every listed renderer's sorting order (sprite and particle renderers have one).
    virtual void SetSortingOrder(int pValue);
    /// Finds the effect's parts and works out `lifeTime`.
    virtual void Validate() = 0;

    /// Seconds since the last play.
    float elapsedTime() const { return mElapsedTime; }
    /// The lifetime of the current play, seconds.
    float customLifeTime() const { return mCustomLifeTime; }

    void OnRemap(const Engine::RefRemap& remap) override { remap(renderers); }

protected:
    CFX_Component() = default;
    CFX_Component(const CFX_Component& other)
        : MonoBehaviour(other), renderers(other.renderers), lifeTime(other.lifeTime) {}
    void Start() override {
        if (!initialized) Initialize();
    }
    void Update() override;
    /// Adds every renderer on the object and its children when the list is empty.
    void CollectRenderers();

    /// Deactivate when the lifetime is over.
    bool mAutoDeactivate = false;
    /// Seconds since the last play (scaled time).
    float mElapsedTime = 0.0f;
    /// The lifetime used for the current play, seconds.
    float mCustomLifeTime = 0.0f;
};

} // namespace Zandu
