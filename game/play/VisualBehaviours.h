#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/TextLabel.h"

namespace Quenza::Gulmora {

// Small scene components wired at assembly: copies of one object's value onto another, facing the camera,
// turning, animation restarts, texture swaps and linked switches, and the off-screen indicator's element.

/// Stands where `target` stands (at height `fixedYValue` when `fixedY`); removes its own object once the
/// target is gone.
class SyncPosition : public Engine::Cloneable<SyncPosition, Engine::MonoBehaviour> {
public:
    Engine::Ref<Engine::Transform> target;
    bool fixedY = false;
    float fixedYValue = 0.0f;
    void OnRemap(const Engine::RefRemap& remap) override { remap(target); }

protected:
    void Update() override;
};

/// Takes `target`'s local scale every frame.
class SyncScale : public Engine::Cloneable<SyncScale, Engine::MonoBehaviour> {
public:
    Engine::Ref<Engine::Transform> target;
    void OnRemap(const Engine::RefRemap& remap) override { remap(target); }

protected:
    void Update() override;
};

/// Gives `image` the fill amount of `targetImage` every frame.
class SyncFillAmount : public Engine::Cloneable<SyncFillAmount, Engine::MonoBehaviour> {
public:
    Engine::Ref<Engine::Image> image, targetImage;
    void OnRemap(const Engine::RefRemap& remap) override {
        remap(image);
        remap(targetImage);
    }

protected:
    void Update() override;
};

/// Copies `text` (its own label unless set) onto `syncTarget` every frame: the text, font size, alignment,
/// character and line spacing.
class SyncText : public Engine::Cloneable<SyncText, Engine::MonoBehaviour> {
public:
    Engine::Ref<Engine::TextLabel> syncTarget, text;
    /// Sets `text`'s text and copies at once.
    void SetText(const std::string& value);
    void OnRemap(const Engine::RefRemap& remap) override {
        remap(syncTarget);
        remap(text);
    }

protected:
    void Awake() override;
    void Update() override;

private:
    void Copy();
};

/// Moves its object onto its child number `childIndex` and the child to its origin, so the child stays put.
class SyncChild : public Engine::Cloneable<SyncChild, Engine::MonoBehaviour> {
public:
    int childIndex = 0;
    void Sync();
};

/// Switches `linkedObject` on and off with its own object.
class LinkedActivation : public Engine::Cloneable<LinkedActivation, Engine::MonoBehaviour> {
public:
    Engine::Ref<Engine::GameObject> linkedObject;
    void OnRemap(const Engine::RefRemap& remap) override { remap(linkedObject); }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// Turns its object to look at the main camera after every frame's updates.
class LookAtCamera : public Engine::Cloneable<LookAtCamera, Engine::MonoBehaviour> {
public:
    Engine::Ref<Engine::Transform> mainCamera; ///< cached at start

protected:
    void Start() override;
    void LateUpdate() override;
};

/// Turns about its own z axis at 30 degrees per second of game time.
class AutoRotateUI : public Engine::Cloneable<AutoRotateUI, Engine::MonoBehaviour> {
public:
    static constexpr float kDegreesPerSecond = 30.0f;

protected:
    void Update() override;
};

/// Swaps the main texture of a renderer's material for one of `textures`.
class SetTextureToMateral : public Engine::Cloneable<SetTextureToMateral, Engine::MonoBehaviour> {
public:
    Engine::Ref<Engine::Renderer> targetRenderer;
    int materialIndex = 0;
    std::vector<std::shared_ptr<Engine::Texture2D>> textures;
    /// Shows `textures[index]`; an index outside the list changes nothing.
    void SetTexture(int index);
    void OnRemap(const Engine::RefRemap& remap) override { remap(targetRenderer); }
};

/// Replays the skeletal figure on its object each time it is enabled again (not the first time): "Apear"
/// once, then "idle" looped.
class SpineRestartOnEnable : public Engine::Cloneable<SpineRestartOnEnable, Engine::MonoBehaviour> {
public:
    bool isFirstEnable = true;
    /// Clears track 0 and plays "idle" looped on it.
    void PlayIdle();

protected:
    void OnEnable() override;

private:
    Engine::IEnumerator IdleAfter(float seconds, bool realtime);
    Engine::Coroutine m_pending;
};

/// Kept for objects that react to the connection; it does nothing.
class DisableOnNoConnection : public Engine::Cloneable<DisableOnNoConnection, Engine::MonoBehaviour> {
public:
    void OnConnectivityChanged(bool isConnected, const std::string& message) {}

protected:
    void Start() override {}
};

/// What an indicator element shows.
enum class IndicatorType { BOX = 0, ARROW = 1 };

/// One element of the off-screen target indicators: a box or an arrow with a distance, an icon and a border.
class Indicator : public Engine::Cloneable<Indicator, Engine::MonoBehaviour> {
public:
    IndicatorType indicatorType = IndicatorType::BOX;
    Engine::Ref<Engine::Image> indicatorImage; ///< own image, found at creation
    Engine::Ref<Engine::TextLabel> distanceText; ///< found among the children at creation
    Engine::Ref<Engine::Image> arrowImage, iconImage, borderImage;

    /// Shows `iconSprite` and `borderSprite`, both tinted `color`.
    void SetImageColor(std::shared_ptr<Engine::Sprite> iconSprite, std::shared_ptr<Engine::Sprite> borderSprite,
                       Engine::Color color);
    /// Whole metres below `value` and " m"; empty for a negative value.
    void SetDistanceText(float value);
    /// World rotation of the arrow image's parent.
    void SetArrowRotation(Engine::Quaternion rotation);
    void SetTextRotation(Engine::Quaternion rotation) {}
    void Activate(bool value);
    bool Active() const;
    IndicatorType Type() const { return indicatorType; }

    void OnRemap(const Engine::RefRemap& remap) override;

protected:
    void Awake() override;
};

/// The distance text of an indicator (see `Indicator::SetDistanceText`).
std::string IndicatorDistanceText(float value);

} // namespace Quenza::Gulmora
