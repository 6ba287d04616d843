#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "framework/runtime/BaseEvent.h"
#include "framework/runtime/EventDispatcher.h"
#include "framework/ui/panels/PanelController.h"
#include "framework/ui/panels/PanelStack.h"
#include "framework/utilities/TypeName.h"

namespace Zandu::UI {

/// Asks the active roots of class `rootType` to push a panel. The handling root writes the panel it pushed
/// back into `panel`, which the raiser reads after `EventDispatcher::Raise` returns.
struct PushPanelEvent : BaseEvent {
    ZANDU_EVENT(PushPanelEvent)
    /// Full name of the root class that handles it.
    std::string rootType;
    /// Full name of the panel class to push when no panel is given (looked up among the root's panel fields).
    std::string panelType;
    /// The panel to push; after handling, the panel pushed (the handler's answer, hence mutable).
    mutable Engine::Ref<PanelController> panel;
    /// How to push.
    PanelStack::PushMode pushMode = PanelStack::PushMode::OnTop;
    /// For `Replacement`: keep the replaced panel in the stack below the new one.
    bool keepCurrentAndReplace = true;

    PushPanelEvent() = default;
    /// A push of `pPanel` to a root of class Root.
    template <class Root>
    static PushPanelEvent Of(PanelController* pPanel, PanelStack::PushMode pPushMode = PanelStack::PushMode::OnTop,
                             bool pKeepCurrentAndReplace = true) {
        PushPanelEvent e;
        e.rootType = TypeName::Full<Root>();
        e.panel = pPanel;
        e.pushMode = pPushMode;
        e.keepCurrentAndReplace = pKeepCurrentAndReplace;
        return e;
    }
    /// A push of the root's own panel of class Panel to a root of class Root.
    template <class Root, class Panel>
    static PushPanelEvent OfType(PanelStack::PushMode pPushMode = PanelStack::PushMode::OnTop,
                                 bool pKeepCurrentAndReplace = true) {
        PushPanelEvent e;
        e.rootType = TypeName::Full<Root>();
        e.panelType = TypeName::Full<Panel>();
        e.pushMode = pPushMode;
        e.keepCurrentAndReplace = pKeepCurrentAndReplace;
        return e;
    }
};

/// Asks the active roots of class `rootType` for a panel; the answering root writes it into `panel`.
struct RequestPanelEvent : BaseEvent {
    ZANDU_EVENT(RequestPanelEvent)
    /// Full name of the root class that answers.
    std::string rootType;
    /// Full name of the panel class asked for.
    std::string panelType;
    /// A payload for the answering root.
    std::any value;
    /// The answer (written by the handler, hence mutable).
    mutable Engine::Ref<PanelController> panel;

    RequestPanelEvent() = default;
    /// A request for a panel of class Panel from a root of class Root.
    template <class Root, class Panel>
    static RequestPanelEvent Of(std::any pValue = {}) {
        RequestPanelEvent e;
        e.rootType = TypeName::Full<Root>();
        e.panelType = TypeName::Full<Panel>();
        e.value = std::move(pValue);
        return e;
    }
};

/// The top stack of one canvas. To `PanelStack` it adds:
/// - a queue of panels shown one after another: a queued panel waits until the panel on screen has hidden
///   and the root is idle (`IsBusy` false, `m_blockQueue` clear);
/// - a dimmer ("BtnBackBackground") placed directly below the deepest panel on screen, active while the
///   stack has entries; a tap on it runs `Back` on the root's top panel;
/// - pushes and look-ups through `PushPanelEvent` and `RequestPanelEvent` (while the root is active), for
///   code that holds no root.
/// A derived root lists its panel fields in `PanelFields` (declaration order) and answers requests in
/// `OnReceivedPanelRequest`.
class PanelRoot : public PanelStack {
public:
    /// One panel field of a root: the full name of its declared class and its current value.
    struct PanelField {
        std::string typeFullName;
        PanelController* value = nullptr;
        /// The entry of a field declared as `Engine::Ref<T>`.
        template <class T>
        static PanelField Of(const Engine::Ref<T>& field) {
            return {TypeName::Full<T>(), static_cast<PanelController*>(field.Get())};
        }
    };

    // --- queue --------------------------------------------------------------------------------------
    /// Queues the panel: null for none; the top itself is returned untouched; with an empty stack it is shown
    /// at once; otherwise it is created and appended unless the queue holds it (a use-once template stays
    /// queued as the template, copied when its turn comes). The queue block is not consulted here.
    template <class T>
    T* AddPanelToQueue(Engine::Ref<T>& panel);
    /// Shows the first queued panel when the root is idle and the queue is not blocked.
    virtual void PushPanelInQueue();
    /// Takes `panel` out of the queue.
    void RemovePanelInQueue(PanelController* panel);
    /// Drops every queued panel.
    void ClearQueue() { m_panelsInQueue.clear(); }
    /// Number of queued panels.
    int QueueCount() const { return static_cast<int>(m_panelsInQueue.size()); }
    /// True when `queueInvolved` and the queue is not empty; otherwise whether the stack has entries.
    virtual bool IsBusy(bool queueInvolved = false) const;

    /// The dimmer, or null before the first notification made it.
    Engine::Button* dimmerOverlay() const { return m_dimmerOverlay.Get(); }

    // --- event-driven access ------------------------------------------------------------------------
    /// Raises a push of `panel` to the roots of class Root; the panel pushed when it is a T.
    template <class Root, class T>
    static T* PushOuterPanel(T* panel, PushMode pPushMode = PushMode::OnTop, bool pKeepCurrentAndReplace = true) {
        PushPanelEvent e = PushPanelEvent::Of<Root>(panel, pPushMode, pKeepCurrentAndReplace);
        EventDispatcher::Raise(e);
        return dynamic_cast<T*>(e.panel.Get());
    }
    /// Raises a push of the roots' own panel of class T; the panel pushed, or null.
    template <class Root, class T>
    static T* PushInternalPanel(PushMode pPushMode = PushMode::OnTop, bool pKeepCurrentAndReplace = true) {
        PushPanelEvent e = PushPanelEvent::OfType<Root, T>(pPushMode, pKeepCurrentAndReplace);
        EventDispatcher::Raise(e);
        return dynamic_cast<T*>(e.panel.Get());
    }
    /// Raises a request for a panel of class T; the answer, or null.
    template <class Root, class T>
    static T* RequestPanel(std::any value = {}) {
        RequestPanelEvent e = RequestPanelEvent::Of<Root, T>(std::move(value));
        EventDispatcher::Raise(e);
        return dynamic_cast<T*>(e.panel.Get());
    }

protected:
    PanelRoot() = default;
    PanelRoot(const PanelRoot& other) : PanelStack(other) {}

    /// Appends `panel` unless queued when the stack has entries; otherwise shows it at once.
    void AddPanelToQueue(PanelController* panel);
    /// The root's panel fields, in declaration order (the field search of `PushPanelEvent`).
    virtual std::vector<PanelField> PanelFields() const { return {}; }
    /// The answer to a `RequestPanelEvent` for the panel class `panelTypeFullName`.
    virtual PanelController* OnReceivedPanelRequest(const std::string& panelTypeFullName, const std::any& value) = 0;

    void OnAnyChildShow(PanelController* panel) override;
    void OnAnyChildHide(PanelController* panel) override;
    void OnEnable() override;
    void OnDisable() override;

    /// Set by a derived root to hold the queue.
    bool m_blockQueue = false;

private:
    void PushPanelHandler(const PushPanelEvent& e);
    void RequestPanelHandler(const RequestPanelEvent& e);
    /// Pushes the event's panel variable by the event's mode.
    PanelController* PushByMode(Engine::Ref<PanelController>& panel, PushMode mode, bool keep);
    void ToggleDimmerOverlay();
    Engine::Button* CreatDimmerOverlay();
    /// Sizes the dimmer to cover the root and 200 units beyond its top and bottom edges, wherever it sits.
    void CoverRoot(Engine::RectTransform* dimmer);
    /// The full name of this root's own class.
    std::string OwnTypeName() const;

    Engine::Ref<Engine::Button> m_dimmerOverlay;
    std::vector<Engine::Ref<PanelController>> m_panelsInQueue;
};

template <class T>
T* PanelRoot::AddPanelToQueue(Engine::Ref<T>& panel) {
    if (!panel) return nullptr;
    if (static_cast<PanelController*>(panel.Get()) == TopPanel()) return panel.Get();
    if (StackCount() == 0) return PushPanelToTop(panel, false);
    T* created = CreatePanel(panel);
    PanelController* queued = panel.Get();
    if (queued != nullptr) {
        bool held = false;
        for (const auto& q : m_panelsInQueue) held = held || q.Get() == queued;
        if (!held) m_panelsInQueue.emplace_back(queued);
    }
    return created;
}

} // namespace Zandu::UI
