#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace Zandu::UI {

/// A toggle group with a background rectangle that slides and resizes to the selected toggle.
class CustomToggleGroup : public Engine::Cloneable<CustomToggleGroup, Engine::ToggleGroup> {
public:
    /// The sliding background (none: `SetTarget` does nothing).
    Engine::Ref<Engine::RectTransform> dynamicBackground;
    /// The background takes the target's height.
    bool resizeY = true;
    /// The background takes the target's width.
    bool resizeX = true;

    CustomToggleGroup() = default;
    /// Copies the settings.
    CustomToggleGroup(const CustomToggleGroup& other)
        : Cloneable(other), dynamicBackground(other.dynamicBackground), resizeY(other.resizeY), resizeX(other.resizeX) {}

    /// Moves the background onto `pTarget` over `pTweenDuration` seconds of scaled time (out-cubic); with 0 it
    /// is put there at once and kept there for 0.2 s of game time, following a target still being laid out.
    void SetTarget(Engine::RectTransform* pTarget, float pTweenDuration = 0.0f);
    /// The snap routine: puts the background on the target every frame for 0.2 s of scaled time.
    Engine::IEnumerator IESetTarget(Engine::Ref<Engine::RectTransform> pTarget);
    /// Sets the interactable flag of every toggle of the group.
    void SetToggleInteractable(bool value);

    void OnRemap(const Engine::RefRemap& remap) override { remap(dynamicBackground); }

private:
    /// The background at `q` of the way from (`fromPos`, `fromSize`) to the target.
    void Place(const Engine::RectTransform& target, Engine::Vector2 fromPos, Engine::Vector2 fromSize, float q);
};

} // namespace Zandu::UI
