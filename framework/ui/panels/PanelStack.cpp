/*
 * Keeps an ordered list of live child panels and turns pushes and pops into hide, show and
 * notification calls on them. A typed push first resolves the caller's variable to a live panel,
 * then rearranges the entries, and the panels' own routines do the showing. Waiting variants
 * finish in a callback passed to Hide, so part of a push or pop may run after the call has
 * returned. Entries are weak: a destroyed panel reads as null and is dropped before the list is
 * counted or its top is read. Links to parents are set only by pushes, and notifications climb
 * along them.
 */
#include "framework/ui/panels/PanelStack.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "framework/ui/panels/PanelController.h"
#include "framework/utilities/ComponentExtension.h"
#include "framework/utilities/Debug.h"

namespace Zandu::UI {

using Engine::Ref;

// --- queries ------------------------------------------------------------------------------------------------

void PanelStack::Prune() const {
    // Const because the queries call it; the list is mutable for this reason. Without it a
    // destroyed panel would still count and could stand as a null top over live ones.
    std::erase_if(m_panelStack, [](const Ref<PanelController>& p) { return p.Get() == nullptr; });
}

PanelController* PanelStack::TopPanel() const {
    Prune();
    return m_panelStack.empty() ? nullptr : m_panelStack.back().Get();
}

int PanelStack::StackCount() const {
    Prune();
    return static_cast<int>(m_panelStack.size());
}

// The result is a separate list, so a caller may push, pop or hide while walking it without
// invalidating its iteration.
std::vector<PanelController*> PanelStack::Panels() const {
    Prune();
    std::vector<PanelController*> out;
    out.reserve(m_panelStack.size());
    for (auto it = m_panelStack.rbegin(); it != m_panelStack.rend(); ++it) out.push_back(it->Get());
    return out;
}

bool PanelStack::StackContains(const PanelController* panel) const {
    // A destroyed entry also reads as null, so a null argument would otherwise match it.
    if (panel == nullptr) return false;
    return std::any_of(m_panelStack.begin(), m_panelStack.end(),
                       [panel](const Ref<PanelController>& p) { return p.Get() == panel; });
}

// With A, B, C pushed in that order the parent lists C, B, A, so B gets 1 and, in DisplayOrder, 3
// - 1 = 2. A stack that is no longer an entry gets 3 here and therefore 0 there.
int PanelStack::Index() const {
    PanelStack* parent = ParentPanel();
    if (parent == nullptr) return 0;
    const std::vector<PanelController*> siblings = parent->Panels();
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (static_cast<const PanelStack*>(siblings[i]) == this) return static_cast<int>(i);
    return static_cast<int>(siblings.size());
}

int PanelStack::DisplayOrder() const {
    PanelStack* parent = ParentPanel();
    if (parent == nullptr) return 1;
    return parent->StackCount() - Index();
}

// The walk ends because a push refuses a panel that is already among the stack's parents, so the
// parent chain cannot close on itself.
PanelStack* PanelStack::GetRootPanel() {
    PanelStack* stack = this;
    while (stack->ParentPanel() != nullptr) stack = stack->ParentPanel();
    return stack;
}

PanelStack* PanelStack::GetHighestPanel() {
    PanelStack* stack = this;
    while (PanelController* top = stack->TopPanel()) stack = top;
    return stack;
}

// --- entries ------------------------------------------------------------------------------------------------

void PanelStack::PushEntry(PanelController* panel) {
    // A panel stands once: pushed again from lower down, it moves to the top.
    std::erase_if(m_panelStack, [panel](const Ref<PanelController>& p) { return p.Get() == panel || !p; });
    m_panelStack.emplace_back(panel);
}

// Only removes the entry; hiding the panel and sending notifications are left to the caller.
PanelController* PanelStack::PopEntry() {
    Prune();
    if (m_panelStack.empty()) return nullptr;
    PanelController* top = m_panelStack.back().Get();
    m_panelStack.pop_back();
    return top;
}

// --- creation -----------------------------------------------------------------------------------------------

PanelController* PanelStack::CreatePanelImpl(PanelController*& variable) {
    // `variable` is both input and output: it is rewritten only on the reusable path, so the typed
    // wrapper can store the live copy back in the caller's reference.
    PanelController* given = variable;
    if (given == nullptr) return nullptr;

    const bool isTemplate = ComponentExtension::IsPrefab(given->gameObject());
    if (given->useOnce) {
        if (!isTemplate) Debug::LogWarning("Once used panel must be prefab!");
        PanelController* copy = Engine::Object::Instantiate(given, transform());
        if (copy == nullptr) return nullptr;
        copy->useOnce = true;
        // Deactivated before Init, so a new copy is set up while inactive and waits for the push
        // to show it.
        copy->gameObject()->SetActive(false);
        copy->Init();
        copy->SetName(given->name());
        // Keyed by the template, so a later copy replaces this entry and GetCachedPanel finds the
        // newest one only.
        m_cachedOnceUsePanels[given->GetInstanceID()] = copy;
        return copy; // the caller's variable keeps the template: the next push copies it again
    }
    // This also catches a variable that already holds its live copy from an earlier push, so no
    // second copy is made.
    if (!isTemplate) return given;

    // The key is the id of the game object, while the use-once map takes the id of the panel
    // component; the two maps cannot share lookups.
    const int key = given->gameObject()->GetInstanceID();
    auto it = m_createdPanels.find(key);
    // An entry whose copy has been destroyed counts as missing: a new copy is made and overwrites
    // it.
    if (it == m_createdPanels.end() || !it->second) {
        PanelController* copy = Engine::Object::Instantiate(given, transform());
        if (copy == nullptr) return nullptr;
        variable = copy;
        copy->gameObject()->SetActive(false);
        copy->Init();
        copy->SetName(given->name());
        m_createdPanels[key] = copy;
    } else {
        // Another variable holding the same template receives the copy already made, so both share
        // one panel.
        variable = it->second.Get();
    }
    return variable;
}

PanelController* PanelStack::CachedPanelImpl(const PanelController* panel) const {
    if (panel == nullptr) return nullptr;
    if (!panel->useOnce) return const_cast<PanelController*>(panel);
    auto it = m_cachedOnceUsePanels.find(panel->GetInstanceID());
    return it == m_cachedOnceUsePanels.end() ? nullptr : it->second.Get();
}

// --- pushes -------------------------------------------------------------------------------------------------

bool PanelStack::WouldNestInItself(const PanelController* panel) const {
    // A stack pushed into itself or into one of its own sub-panels would make the chain of tops a loop.
    for (const PanelStack* s = this; s != nullptr; s = s->ParentPanel())
        if (s == panel) return true;
    return false;
}

void PanelStack::PushPanel(PanelController* panel, bool keepCurrentInStack, bool onlyInactivePanel,
                           bool instantPopAndPush) {
    // The nesting test must come before SetParent, since a parent chain that loops would keep
    // GetRootPanel and the notifications running forever.
    if (panel == nullptr || panel->Transiting() || WouldNestInItself(panel)) return;
    if (onlyInactivePanel && panel->Displayed() && StackContains(panel)) return;
    PanelController* top = TopPanel();
    if (top == panel) return;
    // A locked or busy top is not replaced: the new panel goes over it and it stays shown below.
    if (top != nullptr && !top->CanPop()) {
        PushPanelToTop(panel);
        return;
    }
    // Set before Show, whose first step runs inside the call and may already ask for the parent.
    panel->SetParent(this);
    if (top == nullptr) {
        PushEntry(panel);
        panel->Show();
        OnAnyChildShow(panel);
        return;
    }

    // The hide callback can run after this call has returned, when any of the three may be
    // destroyed. Weak references let it notice that and stop.
    const Ref<PanelStack> self(this);
    const Ref<PanelController> newPanel(panel);
    const Ref<PanelController> oldTop(top);
    // With A below B, pushing A without keeping the current top removes B, then A's old entry, and
    // leaves just A. Keeping the current top gives B with A above it.
    auto hideThenShow = [self, newPanel, keepCurrentInStack] {
        PanelStack* stack = self.Get();
        PanelController* shown = newPanel.Get();
        if (stack == nullptr || shown == nullptr) return;
        if (!keepCurrentInStack) stack->PopEntry();
        // Take the new panel's own entry out first, so the hide below leaves it alone and it moves up.
        std::erase_if(stack->m_panelStack, [shown](const Ref<PanelController>& p) { return p.Get() == shown; });
        // Hide ignores what is not fully shown, so in practice this closes the overlays pushed on top.
        for (PanelController* p : stack->Panels()) p->Hide();
        stack->PushEntry(shown);
        shown->Show();
        stack->OnAnyChildShow(shown);
    };
    if (top->Displayed()) {
        // In the waiting case the switch happens here, before the hide notification. In the
        // instant case it has been started below, and this callback only notifies.
        top->Hide([self, oldTop, hideThenShow, instantPopAndPush] {
            if (!instantPopAndPush) hideThenShow();
            if (PanelStack* stack = self.Get(); stack != nullptr && oldTop) stack->OnAnyChildHide(oldTop.Get());
        });
        if (!instantPopAndPush) return;
    }
    hideThenShow();
}

void PanelStack::PushPanelToTop(PanelController* panel) {
    if (panel == nullptr || WouldNestInItself(panel)) return;
    // A top that is in the stack but hidden passes this test and is shown again.
    if (panel == TopPanel() && panel->Displayed()) return;
    PushEntry(panel);
    panel->SetParent(this);
    panel->Show();
    OnAnyChildShow(panel);
}

// --- pops ---------------------------------------------------------------------------------------------------

void PanelStack::PopPanel(bool instant) {
    PanelController* top = TopPanel();
    if (top == nullptr || !top->CanPop()) return;
    // Taken off before hiding, so that TopPanel inside `reshow` already yields the panel below.
    PopEntry();

    const Ref<PanelStack> self(this);
    auto reshow = [self] {
        PanelStack* stack = self.Get();
        if (stack == nullptr) return;
        PanelController* next = stack->TopPanel();
        // A panel that stayed visible under an overlay needs no second Show and gets no OnReshow.
        if (next != nullptr && !next->Displayed()) {
            next->Show();
            next->OnReshow();
            stack->OnAnyChildShow(next);
        }
    };
    if (top->Displayed()) {
        const Ref<PanelController> oldTop(top);
        top->Hide([self, oldTop, reshow, instant] {
            if (!instant) reshow();
            if (PanelStack* stack = self.Get(); stack != nullptr && oldTop) stack->OnAnyChildHide(oldTop.Get());
        });
        // The callback does the reshow once the hide has ended; going on would show the next panel
        // too early.
        if (!instant) return;
    }
    reshow();
}

void PanelStack::PopMany(PopKind kind, PanelController* target) {
    // Without this test a target that is absent would never stop the walk, and the whole stack
    // would be popped.
    if ((kind == PopKind::TillNoPanel || kind == PopKind::TillPanel) && !StackContains(target)) return;

    std::vector<PanelController*> setAside; // top first
    PanelController* lastExamined = nullptr;
    for (;;) {
        PanelController* top = TopPanel();
        if (top == nullptr) break;
        if (kind == PopKind::TillOneLeft && StackCount() <= 1) break;
        if (kind == PopKind::TillPanel) {
            // Examined before it is taken off: the target itself ends the walk and stays.
            lastExamined = top;
            if (top == target) break;
        }
        PopEntry();
        lastExamined = top;
        // Locked panels are taken off too, so the walk can reach those beneath them. With A,
        // locked B and C on top, popping through A hides C and A and puts B back alone.
        if (top->IsLocked()) setAside.push_back(top);
        else top->Hide();
        if (kind == PopKind::TillNoPanel && top == target) break;
    }
    // Locked panels go back in the order they had, the deepest first, over whatever remains.
    for (auto it = setAside.rbegin(); it != setAside.rend(); ++it) PushEntry(*it);

    // After a pop of everything only locked panels can remain, and these keep whatever state they
    // had.
    if (kind != PopKind::All) {
        PanelController* next = TopPanel();
        if (next != nullptr && !next->Displayed()) {
            next->Show();
            if (kind != PopKind::TillOneLeft) next->OnReshow();
            OnAnyChildShow(next);
        }
    }
    // One notification stands for the whole walk, and it does not wait for the hides to finish.
    if (lastExamined != nullptr) OnAnyChildHide(lastExamined);
}

void PanelStack::PopAllPanels() { PopMany(PopKind::All, nullptr); }

void PanelStack::PopAllThenPush(PanelController* panel) {
    PopAllPanels();
    // If a locked panel survived the pop, it is now the top, and PushPanel decides whether the new
    // one replaces it or goes over it.
    PushPanel(panel, false, true, true);
}

void PanelStack::PopTillOneLeft() { PopMany(PopKind::TillOneLeft, nullptr); }

void PanelStack::PopTillNoPanel(PanelController* panel) { PopMany(PopKind::TillNoPanel, panel); }

void PanelStack::PopTillPanel(PanelController* panel) { PopMany(PopKind::TillPanel, panel); }

void PanelStack::PopChildrenThenParent() {
    PanelStack* current = this;
    while (PanelController* top = current->TopPanel()) {
        // A top without children is the end of the chain, so its holder pops it. One call removes
        // at most one panel, and if that one refuses to be popped, nothing further up is tried.
        if (top->TopPanel() == nullptr) {
            current->PopPanel(true);
            return;
        }
        current = top;
    }
}

// --- notifications ------------------------------------------------------------------------------------------

void PanelStack::OnAnyChildShow(PanelController* panel) {
    // Climbs one parent at a time through the virtual method, so an override at any level sees the
    // notification and must call the base to pass it on.
    if (PanelStack* parent = ParentPanel()) parent->OnAnyChildShow(panel);
}

void PanelStack::OnAnyChildHide(PanelController* panel) {
    if (PanelStack* parent = ParentPanel()) parent->OnAnyChildHide(panel);
}

// --- lifecycle and logging ----------------------------------------------------------------------------------

void PanelStack::Awake() {
    // The nearest stack on this object or above it would always be this one: the parent comes from the
    // pushes alone.
}

void PanelStack::Log(const std::string& message) const {
    Debug::Log("<color=yellow><b>[" + name() + "]:</b></color>" + message);
}

void PanelStack::LogError(const std::string& message) const {
    Debug::LogError("<color=red><b>[" + name() + "]:</b></color>" + message);
}

} // namespace Zandu::UI
