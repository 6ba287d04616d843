#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

class Canvas;
class EventSystem;
class Graphic;

/// Which mouse button a pointer event comes from (touches are Left).
enum class InputButton { Left = 0, Right = 1, Middle = 2 };

/// The graphic a pointer hits.
struct RaycastResult {
    Ref<GameObject> gameObject;          ///< the hit object (null: nothing hit)
    Ref<Graphic> graphic;                ///< the hit graphic
    Ref<Canvas> canvas;                  ///< the canvas it draws in
    const Component* camera = nullptr;   ///< the canvas's camera (null for overlays)
    int sortingOrder = 0;                ///< the canvas's sorting order
    int depth = 0;                       ///< draw order within the canvas
    Vector3 worldPosition;               ///< the hit point in world space
    Vector2 screenPosition;              ///< the pointer position, pixels
    /// Whether something was hit.
    bool isValid() const { return static_cast<bool>(gameObject); }
};

/// Data passed with every UI event.
class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    /// Marks the event handled (later steps of the same event may skip it).
    void Use() { m_used = true; }
    /// Whether a handler used it.
    bool used() const { return m_used; }
    /// Clears the used flag.
    void Reset() { m_used = false; }
    /// The object selected when the event was sent.
    GameObject* selectedObject() const;

private:
    bool m_used = false;
};

/// One pointer (a touch or a mouse button) and where it is in its press, drag and hover cycle.
class PointerEventData : public BaseEventData {
public:
    /// Pointer id: -1 the left mouse button, -2 right, -3 middle, 0 and up the touches' finger ids.
    int pointerId = -1;
    /// Current position in pixels.
    Vector2 position;
    /// Movement since the last frame, in pixels.
    Vector2 delta;
    /// Where the pointer went down, in pixels.
    Vector2 pressPosition;
    /// Wheel movement this frame (notches).
    Vector2 scrollDelta;
    /// The button (Left for touches).
    InputButton button = InputButton::Left;
    /// What the pointer is over this frame.
    RaycastResult pointerCurrentRaycast;
    /// What it was over when it went down.
    RaycastResult pointerPressRaycast;
    /// The object the pointer is over (the hit object).
    Ref<GameObject> pointerEnter;
    /// The object that took the press (pointer-down or click handler).
    Ref<GameObject> pointerPress;
    /// The object hit when the pointer went down, whatever handles it.
    Ref<GameObject> rawPointerPress;
    /// The previous pointerPress.
    Ref<GameObject> lastPress;
    /// The object receiving drag events.
    Ref<GameObject> pointerDrag;
    /// Objects that received enter and not yet exit.
    std::vector<Ref<GameObject>> hovered;
    /// Whether a release over pointerPress still clicks.
    bool eligibleForClick = false;
    /// Whether a drag is under way.
    bool dragging = false;
    /// Whether the drag starts only past the event system's threshold.
    bool useDragThreshold = true;
    /// Unscaled time of the last press, seconds.
    float clickTime = 0.0f;
    /// Presses in quick succession on the same object.
    int clickCount = 0;

    /// The camera of the canvas hit at press time (null for overlays).
    const Component* pressEventCamera() const { return pointerPressRaycast.camera; }
    /// The camera of the canvas hit now.
    const Component* enterEventCamera() const { return pointerCurrentRaycast.camera; }
    /// Whether the pointer moved this frame.
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
    /// Whether the wheel turned this frame.
    bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0.0f; }
};

// --- handler interfaces: a component implements the events it wants ----------------------------------

/// The pointer came over the object or a child.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    /// Called on enter.
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

/// The pointer left the object and its children.
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    /// Called on exit.
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

/// The pointer went down over the object.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    /// Called on press.
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

/// The pointer that went down over the object was released (anywhere).
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    /// Called on release.
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

/// The pointer went down and was released over the same object without dragging.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    /// Called on click.
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

/// A drag may start from this object.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    /// Called on press.
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

/// A drag started (the pointer moved past the threshold).
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    /// Called once per drag.
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

/// The pointer moved during a drag.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    /// Called every moving frame.
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

/// The drag ended.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    /// Called once per drag.
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

/// A drag ended over this object.
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    /// Called on the object under the pointer.
    virtual void OnDrop(PointerEventData& eventData) = 0;
};

/// The wheel turned over this object.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    /// Called with scrollDelta.
    virtual void OnScroll(PointerEventData& eventData) = 0;
};

/// The object became the selected one.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    /// Called on select.
    virtual void OnSelect(BaseEventData& eventData) = 0;
};

/// The object stopped being the selected one.
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    /// Called on deselect.
    virtual void OnDeselect(BaseEventData& eventData) = 0;
};

/// Called every frame on the selected object.
class IUpdateSelectedHandler {
public:
    virtual ~IUpdateSelectedHandler() = default;
    /// Called every frame.
    virtual void OnUpdateSelected(BaseEventData& eventData) = 0;
};

/// The submit key (Return) was pressed while the object is selected.
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    /// Called on submit.
    virtual void OnSubmit(BaseEventData& eventData) = 0;
};

/// Sends events to the handler components of objects.
class ExecuteEvents {
public:
    /// Calls `fn` on every active, enabled H component of `go`; answers whether there was one.
    template <class H>
    static bool Execute(GameObject* go, const std::function<void(H&)>& fn) {
        if (go == nullptr) return false;
        std::vector<Ref<Component>> targets;
        for (const auto& c : go->components())
            if (dynamic_cast<H*>(c.get()) != nullptr && Usable(c.get())) targets.emplace_back(c.get());
        for (auto& r : targets)
            if (Component* c = r.Get(); c != nullptr && Usable(c)) fn(*dynamic_cast<H*>(c));
        return !targets.empty();
    }
    /// The first object from `go` upwards that has an H handler, or null.
    template <class H>
    static GameObject* GetEventHandler(GameObject* go) {
        for (Transform* t = go != nullptr ? go->transform() : nullptr; t != nullptr; t = t->parent())
            if (CanHandle<H>(t->gameObject())) return t->gameObject();
        return nullptr;
    }
    /// Sends to the first object from `go` upwards that handles H; answers that object or null.
    template <class H>
    static GameObject* ExecuteHierarchy(GameObject* go, const std::function<void(H&)>& fn) {
        GameObject* handler = GetEventHandler<H>(go);
        if (handler != nullptr) Execute<H>(handler, fn);
        return handler;
    }
    /// Whether `go` has an active, enabled H handler.
    template <class H>
    static bool CanHandle(GameObject* go) {
        if (go == nullptr) return false;
        for (const auto& c : go->components())
            if (dynamic_cast<H*>(c.get()) != nullptr && Usable(c.get())) return true;
        return false;
    }

private:
    static bool Usable(Component* c) {
        auto* b = dynamic_cast<Behaviour*>(c);
        return b == nullptr || b->isActiveAndEnabled();
    }
};

/// Turns touches and the mouse into UI events every frame (before the scripts' Update): raycasts to the
/// topmost graphic with raycastTarget on (canvas groups that block raycasts and masks honoured), then
/// sends enter and exit, down, up, click (only when released over the pressed object), drags (after
/// `pixelDragThreshold`), drop and scroll to the nearest handler up the hierarchy, to every handler
/// component on that object. It also keeps the selected object. The last enabled one is `current`.
class EventSystem : public Cloneable<EventSystem, UIBehaviour> {
public:
    /// Pixels a pointer must move before a drag begins.
    int pixelDragThreshold = 10;
    /// Whether Return sends submit to the selected object.
    bool sendNavigationEvents = true;

    /// The event system in use, or null.
    static EventSystem* current();
    /// The selected object, or null.
    GameObject* currentSelectedGameObject() const { return m_selected.Get(); }
    /// Selects `go` (null to clear): deselect goes to the old object, select to the new one.
    void SetSelectedGameObject(GameObject* go);
    /// Whether pointer `pointerId` is over a UI object.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    /// Every graphic under `screenPosition`, topmost first.
    void RaycastAll(Vector2 screenPosition, std::vector<RaycastResult>& results) const;
    /// The pointer data of `pointerId`, or null when it is not known.
    const PointerEventData* GetPointerData(int pointerId) const;
    /// Runs one frame of input processing (the loop calls it).
    void Process();

protected:
    void OnEngineEnable() override;
    void OnEngineDisable() override;

private:
    void ProcessPointer(PointerEventData& data, Vector2 position, bool pressed, bool released, bool isTouch);
    void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter);
    Ref<GameObject> m_selected;
    bool m_selecting = false;
    std::map<int, PointerEventData> m_pointers;
};

} // namespace Engine
