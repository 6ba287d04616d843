#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UIBehaviour.h"

namespace Zandu::UI {

class PanelController;

/// A stack of child panels and the rules that decide which of them are shown. Every panel is itself a stack,
/// so panels nest; a root (`PanelRoot`) holds the screens and popups of one canvas. Each stack knows the stack
/// that pushed it, its parent, and passes the show and hide notifications of its children up to the root.
///
/// Panels are named by the caller's own variable (`Engine::Ref<T>&`, usually a field holding a template):
/// - a use-once template (`useOnce`) is copied afresh on every push and the copy destroys itself after hiding;
///   the variable keeps the template;
/// - a reusable template is copied once per stack, and the variable then holds the live copy;
/// - a panel of a loaded scene is used as it is.
///
/// A panel stands at most once in a stack: pushing one that already stands lower moves it to the top.
/// Show and hide run as routines whose first step runs inside the call, so the flags that the rules test
/// (`Displayed`, `Transiting`) are set before a push returns. Main thread only.
class PanelStack : public Engine::Cloneable<PanelStack, Engine::UIBehaviour> {
public:
    /// How an event-driven push places its panel (see `PanelRoot`).
    enum class PushMode { OnTop = 0, Replacement = 1, Queued = 2 };

    PanelStack() = default;
    /// A copy starts with an empty stack, no parent and no created panels.
    PanelStack(const PanelStack& other) : Cloneable(other) {}

    // --- queries ------------------------------------------------------------------------------------
    /// The most recently pushed panel, or null when the stack is empty.
    virtual PanelController* TopPanel() const;
    /// The stack that pushed this one (null for a root, or before the first push).
    PanelStack* ParentPanel() const { return m_parent.Get(); }
    /// Number of panels in the stack.
    int StackCount() const;
    /// The panels, top first.
    std::vector<PanelController*> Panels() const;
    /// Whether `panel` stands in this stack.
    bool StackContains(const PanelController* panel) const;
    /// Position in the parent's stack counted from its top (0); 0 without a parent, the parent's count when
    /// not found there.
    int Index() const;
    /// 1 without a parent, else the parent's count minus `Index`: the top of n panels has n, the bottom 1.
    int DisplayOrder() const;
    /// The stack at the end of the chain of parents.
    PanelStack* GetRootPanel();
    /// The stack at the end of the chain of tops: from a root, the deepest panel on screen (or the root).
    PanelStack* GetHighestPanel();

    // --- creation -----------------------------------------------------------------------------------
    /// The live panel for the caller's variable (see the class comment); null for a null variable. A reusable
    /// instance of another class than T leaves the variable null.
    template <class T>
    T* CreatePanel(Engine::Ref<T>& panel);

    // --- pushes -------------------------------------------------------------------------------------
    /// Creates the panel, then pushes it replacing the top: the old top hides (and leaves the stack unless
    /// `keepCurrentInStack`); the new one shows at once, or when `instantPopAndPush` is false only after the
    /// old top has hidden. A locked or busy top is not replaced: the new panel goes over it.
    template <class T>
    T* PushPanel(Engine::Ref<T>& panel, bool keepCurrentInStack, bool onlyInactivePanel = true,
                 bool instantPopAndPush = true);
    /// The untyped push of a live panel, with the rules above. Refused without effect: no panel, a panel in
    /// transition, a displayed panel of this stack (with `onlyInactivePanel`), the current top.
    void PushPanel(PanelController* panel, bool keepCurrentInStack, bool onlyInactivePanel = true,
                   bool instantPopAndPush = true);
    /// Creates the panel and shows it over the current top, which stays as it is. With `hidePusher` (and a
    /// parent) the parent pushes it instead, keeping this stack hidden below it.
    template <class T>
    T* PushPanelToTop(Engine::Ref<T>& panel, bool hidePusher = false);

    // --- pops ---------------------------------------------------------------------------------------
    /// Hides every panel that is not locked; locked ones stay in their order.
    virtual void PopAllPanels();
    /// `PopAllPanels`, then the untyped `PushPanel(panel, false)`.
    void PopAllThenPush(PanelController* panel);
    /// Hides panels until one is left, then shows that one when it is hidden.
    void PopTillOneLeft();
    /// Hides panels down to and including `panel` (nothing when it is not in the stack), then reshows the top.
    void PopTillNoPanel(PanelController* panel);
    /// Hides the panels above `panel` (nothing when it is not in the stack), then reshows it.
    void PopTillPanel(PanelController* panel);
    /// Pops, at once, the deepest panel along the chain of tops (Back).
    void PopChildrenThenParent();

protected:
    /// Pushes `panel` on top and shows it; the panels below keep their state. Nothing when it is the
    /// displayed top.
    virtual void PushPanelToTop(PanelController* panel);
    /// Hides the top and reshows the one below (at once, or when `instant` is false after the hide).
    /// Nothing when the top cannot be popped.
    void PopPanel(bool instant = true);
    /// A child (at any depth) started showing; the base passes it to the parent.
    virtual void OnAnyChildShow(PanelController* panel);
    /// A child (at any depth) has hidden; the base passes it to the parent.
    virtual void OnAnyChildHide(PanelController* panel);
    /// The live copy of a use-once template (the panel itself for one that is not use-once); null when there
    /// is none, it was destroyed or it is not a T.
    template <class T>
    T* GetCachedPanel(const T* panel) const;

    /// Writes "[name]:" + message (yellow) through the framework logger.
    void Log(const std::string& message) const;
    /// Writes "[name]:" + message (red) as an error through the framework logger.
    void LogError(const std::string& message) const;

    void Awake() override;

private:
    friend class PanelController;

    PanelController* CreatePanelImpl(PanelController*& variable);
    PanelController* CachedPanelImpl(const PanelController* panel) const;
    /// Puts `panel` on top, first taking out an entry it already has.
    void PushEntry(PanelController* panel);
    /// Takes the top entry off; null when empty.
    PanelController* PopEntry();
    /// Drops entries whose panel has been destroyed.
    void Prune() const;
    void SetParent(PanelStack* parent) { m_parent = parent; }
    /// Whether `panel` is this stack or one of the stacks above it.
    bool WouldNestInItself(const PanelController* panel) const;
    /// The pop-all family: hides what it takes off, puts locked panels back, then reshows as asked.
    enum class PopKind { All, TillOneLeft, TillNoPanel, TillPanel };
    void PopMany(PopKind kind, PanelController* target);

    mutable std::vector<Engine::Ref<PanelController>> m_panelStack; // back is the top
    Engine::Ref<PanelStack> m_parent;
    std::unordered_map<int, Engine::Ref<PanelController>> m_cachedOnceUsePanels; // by template's instance id
    std::unordered_map<int, Engine::Ref<PanelController>> m_createdPanels; // by template object's instance id
};

// --- templates ------------------------------------------------------------------------------------------

template <class T>
T* PanelStack::CreatePanel(Engine::Ref<T>& panel) {
    PanelController* variable = panel.Get();
    PanelController* made = CreatePanelImpl(variable);
    panel = Engine::Ref<T>(dynamic_cast<T*>(variable));
    return dynamic_cast<T*>(made);
}

template <class T>
T* PanelStack::PushPanel(Engine::Ref<T>& panel, bool keepCurrentInStack, bool onlyInactivePanel,
                         bool instantPopAndPush) {
    T* created = CreatePanel(panel);
    PushPanel(static_cast<PanelController*>(created), keepCurrentInStack, onlyInactivePanel, instantPopAndPush);
    return created;
}

template <class T>
T* PanelStack::PushPanelToTop(Engine::Ref<T>& panel, bool hidePusher) {
    if (!hidePusher || ParentPanel() == nullptr) {
        T* created = CreatePanel(panel);
        PushPanelToTop(static_cast<PanelController*>(created));
        return created;
    }
    return ParentPanel()->PushPanel(panel, true, true, true);
}

template <class T>
T* PanelStack::GetCachedPanel(const T* panel) const {
    return dynamic_cast<T*>(CachedPanelImpl(panel));
}

} // namespace Zandu::UI
