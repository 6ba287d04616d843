/*
 * Feeds panels to a canvas's top stack from direct calls, a waiting queue and dispatched events,
 * and keeps a dimmer behind the deepest open panel. Show and hide notifications drive it: a show
 * places the dimmer again, while a hide that leaves the root idle pushes the next queued panel. A
 * tap on the dimmer calls Back on the top panel. Events are matched by exact class name, and only
 * between OnEnable and OnDisable.
 */
#include "framework/ui/panels/PanelRoot.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/utilities/Debug.h"

namespace Zandu::UI {

using Engine::Ref;

namespace {
// The dimmer darkens everything below the top panel almost to black.
constexpr float kDimmerAlpha = 0.96f;
// It reaches 200 units beyond the root's top and bottom edges, so tall screens stay covered.
constexpr float kDimmerOverreach = 400.0f;

std::string Demangled(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter. On failure
    // the raw type name is returned.
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(type.name());
}

std::string WithoutNamespace(const std::string& full) {
    // "Zandu::UI::PanelRoot" becomes "PanelRoot"; a name without "::" comes back whole.
    const std::size_t at = full.rfind("::");
    return at == std::string::npos ? full : full.substr(at + 2);
}
} // namespace

// typeid on the object gives the most derived class. The text must equal what TypeName::Full puts
// into the events, since the handlers compare strings.
std::string PanelRoot::OwnTypeName() const { return Demangled(typeid(*this)); }

// --- queue --------------------------------------------------------------------------------------------------

void PanelRoot::AddPanelToQueue(PanelController* panel) {
    if (panel == nullptr) return;
    // Only an occupied stack makes a panel wait. With an empty one it is pushed at once, even
    // ahead of panels held in a blocked queue.
    if (StackCount() > 0) {
        const bool held = std::any_of(m_panelsInQueue.begin(), m_panelsInQueue.end(),
                                      [panel](const Ref<PanelController>& q) { return q.Get() == panel; });
        if (!held) m_panelsInQueue.emplace_back(panel);
        return;
    }
    Ref<PanelController> variable(panel);
    PushPanelToTop(variable, false);
}

void PanelRoot::PushPanelInQueue() {
    // Destroyed panels go first, so the front entry taken below is a live one.
    std::erase_if(m_panelsInQueue, [](const Ref<PanelController>& q) { return !q; });
    if (m_panelsInQueue.empty() || IsBusy(false) || m_blockQueue) return;
    Ref<PanelController> next = m_panelsInQueue.front();
    // Removed before the push, so a notification raised during it cannot pick the same panel
    // again.
    m_panelsInQueue.erase(m_panelsInQueue.begin());
    PushPanelToTop(next, false);
}

void PanelRoot::RemovePanelInQueue(PanelController* panel) {
    // Null would otherwise match entries whose panel has been destroyed.
    if (panel == nullptr) return;
    std::erase_if(m_panelsInQueue, [panel](const Ref<PanelController>& q) { return q.Get() == panel; });
}

bool PanelRoot::IsBusy(bool queueInvolved) const {
    // With an empty stack and two queued panels, true gives busy and false gives idle. The queue's
    // own checks pass false; with true, waiting panels would block themselves forever.
    if (queueInvolved && !m_panelsInQueue.empty()) return true;
    return StackCount() > 0;
}

// --- notifications ------------------------------------------------------------------------------------------

void PanelRoot::OnAnyChildShow(PanelController* panel) {
    PanelStack::OnAnyChildShow(panel);
    ToggleDimmerOverlay();
}

void PanelRoot::OnAnyChildHide(PanelController* panel) {
    PanelStack::OnAnyChildHide(panel);
    // Without this, a queue of destroyed panels would count as non-empty, and PushPanelInQueue
    // would return without the dimmer being updated.
    std::erase_if(m_panelsInQueue, [](const Ref<PanelController>& q) { return !q; });
    // The queue moves only on a hide that finds the root idle; the push it makes places the dimmer itself.
    if (m_panelsInQueue.empty() || IsBusy(false) || m_blockQueue) ToggleDimmerOverlay();
    else PushPanelInQueue();
}

// --- dimmer -------------------------------------------------------------------------------------------------

void PanelRoot::ToggleDimmerOverlay() {
    Engine::Button* dimmer = m_dimmerOverlay.Get();
    if (dimmer == nullptr) dimmer = CreatDimmerOverlay();
    PanelStack* highest = GetHighestPanel();
    Engine::Transform* dimmerTransform = dimmer->transform();
    // The stack returns itself as the highest when no panel is open.
    if (highest != this) {
        dimmer->gameObject()->SetActive(true);
        // Under the same parent as the deepest panel on screen, right below it and above its siblings.
        Engine::Transform* parent = highest->transform()->parent();
        // The parent must be set before CoverRoot, which picks its sizing method by it.
        dimmerTransform->SetParent(parent, true);
        CoverRoot(dimmer->rectTransform());
        dimmerTransform->SetAsLastSibling();
        // The order of these two calls matters: from panel, X, dimmer, moving the panel last gives
        // X, dimmer, panel.
        highest->transform()->SetAsLastSibling();
    } else {
        dimmer->gameObject()->SetActive(false);
        // Brought home when idle, so it is not left inside a panel that may be destroyed.
        dimmerTransform->SetParent(transform(), true);
        CoverRoot(dimmer->rectTransform());
    }
}

void PanelRoot::CoverRoot(Engine::RectTransform* dimmer) {
    if (dimmer == nullptr) return;
    Engine::Transform* parent = dimmer->parent();
    if (parent == transform()) {
        dimmer->SetAnchors(Engine::Vector2(0.0f, 0.0f), Engine::Vector2(1.0f, 1.0f));
        dimmer->SetPivot(Engine::Vector2(0.5f, 0.5f));
        dimmer->SetOffsetMin(Engine::Vector2::zero());
        dimmer->SetOffsetMax(Engine::Vector2::zero());
        // Set after the offsets, which would overwrite it. With stretched anchors this is added to
        // the parent's size: a root 1920 high gets a dimmer 2320 high, and the centred pivot
        // splits the extra 400 evenly.
        dimmer->SetSizeDelta(Engine::Vector2(0.0f, kDimmerOverreach));
        return;
    }
    // Stretched anchors would follow a sub-panel's smaller rectangle: under another parent the dimmer is sized
    // to cover the same screen area as under the root.
    Engine::RectTransform* rootRect = rectTransform();
    if (rootRect == nullptr || parent == nullptr) return;
    const Engine::Rect r = rootRect->rect();
    // Opposite corners go from root space to world space to the new parent's space, which absorbs
    // differences in position and scale. A centred 1080 by 1920 root gives corners (-540, -1160)
    // and (540, 1160); under an unrotated parent at half the root's scale the size doubles to 2160
    // by 4640.
    const Engine::Vector3 low = parent->InverseTransformPoint(
        rootRect->TransformPoint(Engine::Vector3(r.xMin(), r.yMin() - kDimmerOverreach * 0.5f, 0.0f)));
    const Engine::Vector3 high = parent->InverseTransformPoint(
        rootRect->TransformPoint(Engine::Vector3(r.xMax(), r.yMax() + kDimmerOverreach * 0.5f, 0.0f)));
    // With both anchors at one point, the size delta is the full size, not an addition to the
    // parent's.
    dimmer->SetAnchors(Engine::Vector2(0.5f, 0.5f), Engine::Vector2(0.5f, 0.5f));
    dimmer->SetPivot(Engine::Vector2(0.5f, 0.5f));
    dimmer->SetSizeDelta(Engine::Vector2(high.x - low.x, high.y - low.y));
    dimmer->SetLocalPosition((low + high) * 0.5f);
}

Engine::Button* PanelRoot::CreatDimmerOverlay() {
    Engine::RectTransform* rect = Engine::CreateUIObject("BtnBackBackground", nullptr);
    rect->SetParent(transform(), false);
    auto* image = rect->gameObject()->AddComponent<Engine::Image>();
    image->SetColor(Engine::Color(0.0f, 0.0f, 0.0f, kDimmerAlpha));
    CoverRoot(rect);
    rect->gameObject()->SetActive(false);
    auto* button = rect->gameObject()->AddComponent<Engine::Button>();
    // No press or hover tint, so the dimmer keeps its colour when tapped.
    button->transition = Engine::Selectable::Transition::None;
    const Ref<PanelRoot> self(this);
    button->onClick.Add([self] {
        PanelRoot* root = self.Get();
        if (root == nullptr) return;
        if (PanelController* top = root->TopPanel()) top->Back();
    });
    m_dimmerOverlay = button;
    return button;
}

// --- events -------------------------------------------------------------------------------------------------

void PanelRoot::OnEnable() {
    PanelStack::OnEnable();
    // Each listener added here needs its removal in OnDisable, or a disabled root would go on
    // handling events.
    EventDispatcher::AddListener(this, &PanelRoot::PushPanelHandler);
    EventDispatcher::AddListener(this, &PanelRoot::RequestPanelHandler);
}

void PanelRoot::OnDisable() {
    EventDispatcher::RemoveListener(this, &PanelRoot::PushPanelHandler);
    EventDispatcher::RemoveListener(this, &PanelRoot::RequestPanelHandler);
    PanelStack::OnDisable();
}

PanelController* PanelRoot::PushByMode(Ref<PanelController>& panel, PushMode mode, bool keep) {
    switch (mode) {
    // The argument is a Ref, so this picks the template overload, which returns the panel; the
    // pointer overload returns nothing.
    case PushMode::Queued: return AddPanelToQueue(panel);
    case PushMode::Replacement: return PushPanel(panel, keep, true, true);
    case PushMode::OnTop:
    // Unknown modes are treated as OnTop; keep matters to Replacement alone.
    default: return PushPanelToTop(panel, false);
    }
}

void PanelRoot::PushPanelHandler(const PushPanelEvent& e) {
    // Every active root sees every push; only a root of exactly the named class acts on it.
    if (e.rootType != OwnTypeName()) return;
    if (e.panel) {
        PushByMode(e.panel, e.pushMode, e.keepCurrentAndReplace);
        return;
    }
    if (e.panelType.empty()) return;
    // The first field declared with the named class decides; an empty one ends the search.
    for (const PanelField& field : PanelFields()) {
        // Compares the declared class, not the class of the object held: a field declared as a
        // base type is not found under a derived name.
        if (field.typeFullName != e.panelType) continue;
        if (field.value != nullptr) {
            // The push works on a local Ref, so the root's own field is not changed through it.
            Ref<PanelController> copy(field.value);
            e.panel = PushByMode(copy, e.pushMode, e.keepCurrentAndReplace);
            return;
        }
        break;
    }
    // Reached both when no field has the class and when the first one that does is empty.
    Debug::LogError("Property or field of type " + e.panelType + " not found in " + WithoutNamespace(OwnTypeName()) + ".");
}

void PanelRoot::RequestPanelHandler(const RequestPanelEvent& e) {
    if (e.rootType != OwnTypeName()) return;
    // Assigned even when the answer is null, replacing whatever the event held before.
    e.panel = OnReceivedPanelRequest(e.panelType, e.value);
}

} // namespace Zandu::UI
