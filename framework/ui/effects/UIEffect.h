#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIBehaviour.h"

namespace Fendrel::Runtime::UI {

/// Base of the show and hide effects of UI objects. An effect plays its show whenever its object becomes
/// active (`autoPlay`); a caller closes the object through it (`Close`): the hide plays and the object is
/// deactivated when it ends. Child effects hide together with it.
///
/// The contract the screens rely on: every hide that runs to its end calls its end callback, also the bare
/// base effect's (which hides only its children), and a second hide started over a running one calls both
/// callbacks at its end. A show cancels a running hide of the same effect, whose callback is then dropped
/// (the object stays up).
class UIEffect : public Engine::Cloneable<UIEffect, Engine::UIBehaviour> {
public:
    /// Effects that hide when this one hides.
    std::vector<Engine::Ref<UIEffect>> childEffects;
    /// Show whenever the object becomes active.
    bool autoPlay = true;
    /// Run the tweens on unscaled (real) time; otherwise on scaled game time.
    bool deltaTimeIndependent = false;

    UIEffect() = default;
    /// Copies the settings.
    UIEffect(const UIEffect& other)
        : Cloneable(other), childEffects(other.childEffects), autoPlay(other.autoPlay),
          deltaTimeIndependent(other.deltaTimeIndependent) {}

    /// Starts the show; the base rebuilds the layouts of the object's active layout groups.
    virtual void ShowEffect();
    /// Runs when a show ends; the base rebuilds the layouts again.
    virtual void FinishShowEffect();
    /// Starts the hide after `pDelay` seconds and calls `endCallback` when it ends. The base hides the child
    /// effects and ends at once.
    virtual void HideEffect(std::function<void()> endCallback, float pDelay);
    /// Hides, then deactivates the object when `disable` is set.
    virtual void Close(bool disable, float pDelay);
    /// `Close(true, pDelay)`.
    virtual void Close(float pDelay) { Close(true, pDelay); }
    /// `Close(true, 0)`.
    void Close() { Close(true, 0.0f); }
    /// Whether a hide is running.
    bool IsHiding() const { return m_hiding; }

    void OnRemap(const Engine::RefRemap& remap) override { remap(childEffects); }

protected:
    void OnEnable() override;
    /// Hides every child effect with `pDelay`, in list order.
    void HideChildren(float pDelay);
    /// Rebuilds the layouts of the object and its descendants.
    void RefreshLayout();
    /// Records a hide's end callback (a hide over a running one keeps both).
    void BeginHide(std::function<void()> endCallback);
    /// Ends the hide: calls every recorded end callback, oldest first.
    void EndHide();
    /// Cancels a running hide for a show; answers whether one was running.
    bool CancelHide();
    /// The object's canvas group, added when missing.
    Engine::CanvasGroup* Group();

private:
    std::vector<std::function<void()>> m_endCallbacks;
    bool m_hiding = false;
};

} // namespace Fendrel::Runtime::UI
