/*
 * Turns the frame's touches, or the mouse when there are none, into UI events for the most
 * recently enabled event system, which a player loop hook runs through Process. Each pointer has
 * an entry in m_pointers that carries its press, hover and drag state between frames.
 * ProcessPointer raycasts first, then handles press, release, hover and drag in that order, each
 * step relying on what the earlier ones stored. Handlers run in the middle of these steps and may
 * change the selection or destroy objects, so references are tested again after many of the calls.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/core/LoopHook.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UISystem.h"

namespace Engine {

namespace {

// Enabled event systems in the order they were enabled, so the back one is current. Disabling that
// one hands input back to the one enabled before it.
std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> systems;
    return systems;
}

LoopHook& Hook() {
    static LoopHook hook;
    return hook;
}

// Finds the deepest object that is an ancestor of both, counting the objects themselves. For a
// button and a label under one panel it gives the panel; if b lies below a, it gives a. Null when
// either is null or they are in different trees.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    if (a == nullptr || b == nullptr) return nullptr;
    for (Transform* ta = a->transform(); ta != nullptr; ta = ta->parent())
        for (Transform* tb = b->transform(); tb != nullptr; tb = tb->parent())
            if (ta == tb) return ta->gameObject();
    return nullptr;
}

constexpr float kDoubleClickSeconds = 0.3f;

} // namespace

// Reads the selection at the time of the call instead of storing it. During OnDeselect it is
// therefore still the old object and during OnSelect already the new one, provided the sending
// system is the current one.
GameObject* BaseEventData::selectedObject() const {
    EventSystem* es = EventSystem::current();
    return es != nullptr ? es->currentSelectedGameObject() : nullptr;
}

EventSystem* EventSystem::current() {
    auto& s = Systems();
    return s.empty() ? nullptr : s.back();
}

void EventSystem::OnEngineEnable() {
    UIBehaviour::OnEngineEnable();
    Systems().push_back(this);
    Input::Install();
    // The callback captures nothing and looks up the current system each time it runs, so it stays
    // valid whichever systems are enabled or disabled later.
    Hook().Ensure(PlayerLoopSlot::EventSystem, [] {
        if (EventSystem* es = EventSystem::current()) es->Process();
    });
}

void EventSystem::OnEngineDisable() {
    auto& s = Systems();
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    m_pointers.clear();
    UIBehaviour::OnEngineDisable();
}

// Selecting the object that is already selected sends no events. While the deselect and select
// events run, m_selecting makes any nested call log an error and change nothing, so a handler
// can't start a second selection inside the first.
void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (m_selecting) {
        Log::Error("EventSystem.SetSelectedGameObject: called while a selection is in progress");
        return;
    }
    if (go == m_selected.Get()) return;
    m_selecting = true;
    BaseEventData data;
    ExecuteEvents::Execute<IDeselectHandler>(m_selected.Get(), [&](IDeselectHandler& h) { h.OnDeselect(data); });
    m_selected = go;
    ExecuteEvents::Execute<ISelectHandler>(go, [&](ISelectHandler& h) { h.OnSelect(data); });
    m_selecting = false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = m_pointers.find(pointerId);
    return it != m_pointers.end() && static_cast<bool>(it->second.pointerEnter);
}

// The pointer refers to the map's own entry, which std::map keeps in place while others come and
// go. It is valid until the entry is erased, when a touch is released or the system is disabled,
// so don't hold it across frames.
const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = m_pointers.find(pointerId);
    return it == m_pointers.end() ? nullptr : &it->second;
}

// Goes through the canvases from the last drawn to the first, so the front result is the topmost
// hit. ProcessPointer uses only that one.
void EventSystem::RaycastAll(Vector2 screenPosition, std::vector<RaycastResult>& results) const {
    results.clear();
    std::vector<Canvas*> order = UISystem::DrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Canvas* canvas = *it;
        // Only a raycaster that is present and disabled shuts the canvas out; having none leaves
        // input on.
        if (auto* raycaster = canvas->GetComponent<GraphicRaycaster>(); raycaster != nullptr && !raycaster->enabled())
            continue;
        const Component* camera = canvas->eventCamera();
        std::vector<RaycastResult> hits;
        UISystem::Walk(canvas, [&](const UISystem::Visit& v) {
            if (v.pass == UISystem::Visit::Pass::MaskPop) return;
            Graphic* g = v.graphic;
            if (!g->raycastTarget || !v.blocksRaycasts) return;
            RectTransform* rt = g->rectTransform();
            if (rt == nullptr) return;
            if (!RectTransformUtility::RectangleContainsScreenPoint(rt, screenPosition, camera)) return;
            // The point must lie inside every mask rectangle around the graphic; missing one is
            // enough to drop it.
            for (const RectTransform* mask : *v.masks)
                if (!RectTransformUtility::RectangleContainsScreenPoint(mask, screenPosition, camera)) return;
            if (!g->IsRaycastLocationValid(screenPosition, camera)) return;
            RaycastResult r;
            r.gameObject = g->gameObject();
            r.graphic = g;
            r.canvas = canvas;
            r.camera = camera;
            r.sortingOrder = canvas->effectiveSortingOrder();
            r.depth = v.order;
            r.screenPosition = screenPosition;
            RectTransformUtility::ScreenPointToWorldPointInRectangle(rt, screenPosition, camera, r.worldPosition);
            hits.push_back(r);
        });
        // Depth only compares within one canvas, so each canvas is sorted before its hits are
        // appended. With canvas B drawn over A, hits at depths 0 and 2 in B and 7 in A come out as
        // B2, B0, A7.
        std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
        results.insert(results.end(), hits.begin(), hits.end());
    }
}

// Moves the hover from data.pointerEnter to newEnter, sending events only to the objects whose
// state changes. Going from a button to a label in the same panel sends exit to the button and
// enter to the label, and nothing to the panel. A null newEnter exits everything hovered.
void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter) {
    if (newEnter == nullptr || !data.pointerEnter) {
        // Works on a copy because the handlers receive data and could change its list during the
        // loop.
        auto hovered = data.hovered;
        // Deepest first: a child hears of the exit before its parents.
        for (auto it = hovered.rbegin(); it != hovered.rend(); ++it)
            ExecuteEvents::Execute<IPointerExitHandler>(it->Get(), [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
        data.hovered.clear();
        if (newEnter == nullptr) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    if (data.pointerEnter.Get() == newEnter) return;
    GameObject* commonRoot = FindCommonRoot(data.pointerEnter.Get(), newEnter);
    if (GameObject* old = data.pointerEnter.Get()) {
        for (Transform* t = old->transform(); t != nullptr; t = t->parent()) {
            if (commonRoot != nullptr && commonRoot->transform() == t) break;
            GameObject* go = t->gameObject();
            ExecuteEvents::Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
            data.hovered.erase(std::remove(data.hovered.begin(), data.hovered.end(), Ref<GameObject>(go)), data.hovered.end());
        }
    }
    // Set between the exits and the enters, so exit handlers still see the old object and enter
    // handlers the new one.
    data.pointerEnter = newEnter;
    // Outermost first: a parent hears of the enter before its children.
    std::vector<Ref<GameObject>> chain;
    // The chain is collected before any enter event is sent, since a handler may destroy or move
    // objects; those gone by their turn are skipped.
    for (Transform* t = newEnter->transform(); t != nullptr && t->gameObject() != commonRoot; t = t->parent())
        chain.emplace_back(t->gameObject());
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!*it) continue;
        data.hovered.push_back(*it);
        ExecuteEvents::Execute<IPointerEnterHandler>(it->Get(), [&](IPointerEnterHandler& x) { x.OnPointerEnter(data); });
    }
}

// Advances one pointer by one frame. Press and release are separate blocks, so a mouse button that
// goes down and up within one frame gets both and can still click. A release returns early, which
// keeps hover and drag from running on a finished press.
void EventSystem::ProcessPointer(PointerEventData& d, Vector2 position, bool pressed, bool released, bool isTouch) {
    d.Reset();
    d.delta = pressed && isTouch ? Vector2::zero() : position - d.position;
    d.position = position;
    std::vector<RaycastResult> hits;
    RaycastAll(position, hits);
    d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    d.pointerCurrentRaycast.screenPosition = position;
    GameObject* current = d.pointerCurrentRaycast.gameObject.Get();

    if (pressed) {
        d.eligibleForClick = true;
        d.delta = Vector2::zero();
        d.dragging = false;
        d.useDragThreshold = true;
        d.pressPosition = position;
        d.pointerPressRaycast = d.pointerCurrentRaycast;
        // A press on something that cannot take the selection clears it.
        GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(current);
        // Pressing the selected object, or a child whose nearest select handler it is, keeps the
        // selection. Pressing a different selectable clears it too; this method itself selects
        // nothing new.
        if (selectHandler != m_selected.Get()) SetSelectedGameObject(nullptr);
        if (d.pointerEnter.Get() != current) HandlePointerExitAndEnter(d, current);
        GameObject* newPressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
            current, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
        // An object that handles clicks but not pointer-down still becomes pointerPress, otherwise
        // the release would have nothing to click.
        if (newPressed == nullptr) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
        float now = Time::unscaledTime();
        // Time is measured from press to press. Presses on one object at 10.0 and 10.2 seconds
        // count 1 and 2; another at 10.6 comes 0.4 seconds later and starts again at 1.
        if (newPressed != nullptr && newPressed == d.lastPress.Get() && now - d.clickTime < kDoubleClickSeconds) ++d.clickCount;
        else d.clickCount = 1;
        d.clickTime = now;
        d.pointerPress = newPressed;
        d.rawPointerPress = current;
        d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(current);
        if (d.pointerDrag)
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(
                d.pointerDrag.Get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
    }

    if (released) {
        ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        GameObject* upHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
        // A click needs the nearest click handler under the release point to be the pressed
        // object. Drop is only considered when there is no click.
        if (d.pointerPress && d.pointerPress.Get() == upHandler && d.eligibleForClick) {
            ExecuteEvents::Execute<IPointerClickHandler>(d.pointerPress.Get(), [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
        } else if (d.pointerDrag && d.dragging) {
            ExecuteEvents::ExecuteHierarchy<IDropHandler>(current, [&](IDropHandler& h) { h.OnDrop(d); });
        }
        d.eligibleForClick = false;
        // Kept before pointerPress is cleared, because the next press compares against it to count
        // clicks.
        d.lastPress = d.pointerPress;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
        if (d.pointerDrag && d.dragging)
            ExecuteEvents::Execute<IEndDragHandler>(d.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
        d.dragging = false;
        d.pointerDrag = nullptr;
        // A lifted finger is over nothing, so everything hovered gets its exit; the mouse stays
        // and only moves its hover.
        if (isTouch) HandlePointerExitAndEnter(d, nullptr);
        else if (current != d.pointerEnter.Get()) HandlePointerExitAndEnter(d, current);
        return;
    }

    // Hover (the mouse moves over things without a press; a held touch tracks what is under it).
    if (!isTouch || d.pointerPress || d.pointerDrag) {
        if (current != d.pointerEnter.Get()) HandlePointerExitAndEnter(d, current);
    }

    // Drag.
    if (d.pointerDrag && d.IsPointerMoving()) {
        float threshold = static_cast<float>(pixelDragThreshold);
        // Compares squared lengths to avoid a square root. With the default of 10 pixels, a move
        // of (6, 8) gives 100 and starts the drag, while (6, 7) gives 85 and does not. The
        // distance is taken from the press position, so slow movement adds up over frames.
        if (!d.dragging && (!d.useDragThreshold || (d.pressPosition - d.position).sqrMagnitude() >= threshold * threshold)) {
            ExecuteEvents::Execute<IBeginDragHandler>(d.pointerDrag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
            d.dragging = true;
        }
        if (d.dragging && d.pointerDrag) {
            // When the drag belongs to another object than the press, such as a list dragged by
            // one of its buttons, the pressed object gets its pointer-up now and the click is
            // given up.
            if (d.pointerPress.Get() != d.pointerDrag.Get()) {
                ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
                d.eligibleForClick = false;
                d.pointerPress = nullptr;
                d.rawPointerPress = nullptr;
            }
            ExecuteEvents::Execute<IDragHandler>(d.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(d); });
        }
    }
}

void EventSystem::Process() {
    if (!isActiveAndEnabled()) return;
    // Handlers may destroy this event system, so self is tested after events are sent and before
    // members are used again.
    Ref<EventSystem> self(this);
    // The selected object first sees the frame (text fields read keys here).
    bool selectedUsed = false;
    if (GameObject* sel = m_selected.Get()) {
        BaseEventData data;
        ExecuteEvents::Execute<IUpdateSelectedHandler>(sel, [&](IUpdateSelectedHandler& h) { h.OnUpdateSelected(data); });
        // A handler that uses the update event, such as a text field taking Return for itself,
        // keeps submit from being sent this frame.
        selectedUsed = data.used();
    }
    if (!self) return;
    if (sendNavigationEvents && !selectedUsed && Input::GetKeyDown(KeyCode::Return) && m_selected) {
        BaseEventData data;
        ExecuteEvents::Execute<ISubmitHandler>(m_selected.Get(), [&](ISubmitHandler& h) { h.OnSubmit(data); });
    }

    const auto& touches = Input::touches();
    if (!touches.empty()) {
        for (const Touch& t : touches) {
            if (!self) return;
            bool pressed = t.phase == TouchPhase::Began;
            bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
            auto [it, created] = m_pointers.try_emplace(t.fingerId);
            PointerEventData& d = it->second;
            // A new pointer starts at its present position, so its first delta is zero instead of
            // a jump from the origin.
            if (created) {
                d.pointerId = t.fingerId;
                d.position = t.position;
            }
            d.button = InputButton::Left;
            d.scrollDelta = Vector2::zero();
            ProcessPointer(d, t.position, pressed, released, true);
            if (released && self) m_pointers.erase(t.fingerId);
        }
        // Any touch this frame leaves the mouse unprocessed.
        return;
    }
    if (!Input::mousePresent()) return;
    Vector3 mouse = Input::mousePosition();
    Vector2 position(mouse.x, mouse.y);
    // The mouse entry is not erased on release, so lastPress and clickTime survive to count the
    // next click.
    auto [it, created] = m_pointers.try_emplace(-1);
    PointerEventData& d = it->second;
    if (created) {
        d.pointerId = -1;
        d.position = position;
    }
    d.button = InputButton::Left;
    ProcessPointer(d, position, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), false);
    if (!self) return;
    Vector2 scroll = Input::mouseScrollDelta();
    if (scroll.sqrMagnitude() > 0.0f) {
        d.scrollDelta = scroll;
        // Scroll goes to the object found by this frame's raycast, so it has to follow
        // ProcessPointer.
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(d.pointerCurrentRaycast.gameObject.Get(),
                                                        [&](IScrollHandler& h) { h.OnScroll(d); });
    } else {
        d.scrollDelta = Vector2::zero();
    }
}

} // namespace Engine
