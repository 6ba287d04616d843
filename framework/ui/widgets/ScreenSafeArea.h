#pragma once

#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Rect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Zandu::UI {

/// Fits chosen rectangles into the screen's safe area, keeping room for a banner at the top or bottom.
/// The banner offsets are shared by every instance; a change refits every active one at once and on the
/// next frame. An instance also refits when the screen or its safe area changes.
class ScreenSafeArea : public Engine::Cloneable<ScreenSafeArea, Engine::MonoBehaviour> {
public:
    /// Raised after a banner offset was set.
    static Engine::Event<> OnOffsetChanged;
    /// Room kept below the safe area's top edge, pixels.
    static float topBannerOffset;
    /// Room kept at the bottom, taken off the canvas, pixels.
    static float bottomBannerOffset;

    Engine::Ref<Engine::Canvas> canvas;
    std::vector<Engine::Ref<Engine::RectTransform>> safeRects;
    /// Raise the top edge by the bottom inset.
    bool fixedTop = false;
    /// Let the bottom edge reach the screen's bottom.
    bool fixedBottom = false;

    ScreenSafeArea() = default;
    ScreenSafeArea(const ScreenSafeArea& other)
        : Cloneable(other), canvas(other.canvas), safeRects(other.safeRects), fixedTop(other.fixedTop),
          fixedBottom(other.fixedBottom) {}
    void OnRemap(const Engine::RefRemap& remap) override;

    /// Fits the canvas and the safe rectangles now.
    void CheckSafeArea();
    void Validate() { CheckSafeArea(); }
    /// Writes the screen and safe-area figures to the log.
    void Log() const;
    static void SetTopOffsetForBannerAd(float pBannerHeight, bool pPlaceInSafeArea);
    static void SetBottomOffsetForBannerAd(float pBannerHeight, bool pPlaceInSafeArea);
    void TestTopOffsetForBannerAd(int height) { SetTopOffsetForBannerAd(static_cast<float>(height), true); }
    void TestBottomOffsetForBannerAd(int height) { SetBottomOffsetForBannerAd(static_cast<float>(height), true); }
    /// Forgets the shared offsets and instances (a new run).
    static void ResetShared();

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    static float OffsetFor(float pBannerHeight, bool pPlaceInSafeArea);
    static void RefitAll();
    Engine::IEnumerator Refit();

    Engine::Rect m_seenSafe;
    int m_seenWidth = -1;
    int m_seenHeight = -1;
};

/// Stretches one element back over the screen's unsafe vertical margin.
class IgnoreScreenSafe : public Engine::Cloneable<IgnoreScreenSafe, Engine::MonoBehaviour> {
public:
    IgnoreScreenSafe() = default;
    IgnoreScreenSafe(const IgnoreScreenSafe& other) : Cloneable(other) {}
    void Validate();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Vector2 m_original;
    Engine::Vector2 m_sizeDelta;
    int m_token = 0;
};

} // namespace Zandu::UI
