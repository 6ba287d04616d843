#pragma once

#include <functional>

#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/panels/PanelStack.h"

namespace Zandu::UI {

/// One panel: a screen, popup or sub-panel shown and hidden through the stacks (see `PanelStack`). It holds
/// sub-panels of its own, runs its show and hide sequences as routines on the scene's timer object (so that
/// deactivating the panel does not stop them), can be locked in its stack, and answers Back.
///
/// States: hidden, showing, shown, hiding. `Show` and `Hide` return at once; the first step of their
/// sequence runs inside the call and the rest on later frames:
///   show: showing, onWillShow, BeforeShowing, drawn last among its siblings, activated, the show effect (or
///         one frame), shown, AfterShowing, the callback, onDidShow;
///   hide: hiding, onWillHide, BeforeHiding, every sub-panel's whole hide sequence (top first), the hide
///         effect (or one frame), hidden, deactivated, AfterHiding, a use-once copy destroyed 0.1 s later,
///         the callback, onDidHide.
/// Derived panels are copied from templates, so they derive through
/// `Engine::Cloneable<Derived, PanelController>` and copy their own settings in their copy constructor.
class PanelController : public Engine::Cloneable<PanelController, PanelStack> {
public:
    // --- settings -----------------------------------------------------------------------------------
    /// A use-once template: each push makes a fresh copy, which destroys itself after hiding.
    bool useOnce = false;
    /// Run the animator effects `IE_ShowFX`/`IE_HideFX`, and block input through the panel in transition.
    bool enableFXTransition = false;
    /// The panel carries its own canvas and raycaster (applied by `OnValidate`).
    bool nested = true;
    /// When set, its click runs `BtnBack_Pressed`.
    Engine::Ref<Engine::Button> btnBack;

    // --- announcements ------------------------------------------------------------------------------
    /// At the start of a show.
    Engine::Event<> onWillShow;
    /// At the start of a hide.
    Engine::Event<> onWillHide;
    /// At the end of a show, after the show's callback.
    Engine::Event<> onDidShow;
    /// At the end of a hide, after the hide's callback.
    Engine::Event<> onDidHide;

    PanelController() = default;
    /// Copies the settings; the copy is hidden, unlocked and has no listeners.
    PanelController(const PanelController& other);

    // --- show and hide ------------------------------------------------------------------------------
    /// Starts the show sequence; nothing when the panel is displayed (shown, showing, or hiding).
    void Show(std::function<void()> callback = {});
    /// Starts the hide sequence; nothing unless the panel is fully shown and not hiding.
    void Hide(std::function<void()> callback = {});
    /// Sets or clears the lock that keeps the panel in its stack.
    void Lock(bool value) { m_locked = value; }

    // --- state --------------------------------------------------------------------------------------
    /// Shown or being shown.
    bool Displayed() const { return m_showed || m_isShowing; }
    /// Being shown or being hidden.
    bool Transiting() const { return m_isShowing || m_isHiding; }
    /// Fully shown (also while hiding).
    bool Showed() const { return m_showed; }
    /// Its own lock when it has no sub-panels; with sub-panels, whether any of them is locked (its own lock
    /// is not consulted then).
    bool IsLocked() const;
    /// False, with the blocking panel in `blocking`, when a direct sub-panel or the panel itself is locked or
    /// in transition.
    bool CanPop(PanelController** blocking = nullptr) const;
    /// False for a template; else whether its object is active and the component enabled.
    bool IsActiveAndEnabled() const;
    /// Whether it sits inside another panel rather than directly in a root.
    bool IsChildPanel() const;
    /// Whether its own stack holds `panel`.
    bool Contains(const PanelController* panel) const { return StackContains(panel); }

    // --- hooks --------------------------------------------------------------------------------------
    /// Called when it becomes the top again after a pop and is reshown (right after its `Show` started).
    virtual void OnReshow() {}
    /// Pops the deepest open panel along its parent's chain of tops (normally itself); without a parent, its
    /// top's `Back`.
    virtual void Back();
    /// Called on every copy made from a template, while the copy is inactive.
    virtual void Init() {}
    /// What the editor's validation does: a canvas and raycaster for a nested panel, and an animator on
    /// unscaled time. Template builders call it.
    void OnValidate();

    void OnRemap(const Engine::RefRemap& remap) override { remap(btnBack); }

protected:
    /// The show sequence (see the class comment).
    Engine::IEnumerator IE_Show(std::function<void()> callback);
    /// The hide sequence (see the class comment).
    Engine::IEnumerator IE_Hide(std::function<void()> callback);
    /// The show effect: trigger "open" of the object's animator, then wait the state's length in real time.
    /// Ends at once without an animator or without an "open" parameter.
    virtual Engine::IEnumerator IE_ShowFX();
    /// The hide effect, the same with "close".
    virtual Engine::IEnumerator IE_HideFX();
    virtual void BeforeShowing() {}
    virtual void AfterShowing() {}
    virtual void BeforeHiding() {}
    virtual void AfterHiding() {}
    /// Activates or deactivates the panel's object.
    virtual void SetActivePanel(bool value);
    /// Runs `Back`.
    virtual void BtnBack_Pressed() { Back(); }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::IEnumerator IE_Effect(const char* trigger);
    /// With `enableFXTransition`: input through the panel only while it is neither showing nor hiding.
    void LockWhileTransiting();

    bool m_showed = false;
    bool m_isShowing = false;
    bool m_isHiding = false;
    bool m_locked = false;
    Engine::Ref<Engine::CanvasGroup> m_canvasGroup;
    Engine::Ref<Engine::Button> m_backSubscribed;
    int m_backToken = 0;
};

} // namespace Zandu::UI
