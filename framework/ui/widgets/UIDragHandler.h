#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "framework/ui/widgets/UIDragController.h"

namespace Zandu::UI {

class UIDraggableItem;

/// Receives the engine's drag events for a draggable item. At the start of a drag the dragged object (the item,
/// or its clone) moves into the controller's drag container keeping its place on screen; it follows the
/// pointer; at the end it goes back under its old parent at its old local position, whatever lies under the
/// finger. Drop logic belongs to the item's `EndDrag` or to a drop receiver under the finger, which the engine
/// reaches because the dragged item lets touches through meanwhile.
///
/// Drags are ignored while the owner's `enableDrag` is off, before `SetUp`, and without a controller.
class UIDragHandler : public Engine::Cloneable<UIDragHandler, Engine::MonoBehaviour>,
                      public Engine::IBeginDragHandler,
                      public Engine::IDragHandler,
                      public Engine::IEndDragHandler {
public:
    /// Local position of the dragged object before the drag.
    Engine::Vector3 preLocalPosition;
    /// The item this handler serves.
    Engine::Ref<UIDraggableItem> owner;
    /// The copy dragged when the owner's `dragOriginal` is off; made once, then reused and hidden between drags.
    Engine::Ref<UIDraggableItem> clone;
    /// The camera that turns the pointer into a world point (null: screen pixels, as on an overlay canvas).
    Engine::Ref<Engine::Camera> renderCamera;
    /// `SetUp` has run.
    bool initialized = false;
    /// Parent of the dragged object before the drag.
    Engine::Ref<Engine::Transform> preParent;
    /// The nearest controller on the handler's object or its ancestors.
    Engine::Ref<UIDragController> dragController;
    /// Hide the dragged UI object during the drag.
    bool dontShowItem = false;

    UIDragHandler() = default;
    /// A copy serves no item until set up.
    UIDragHandler(const UIDragHandler& other) : Cloneable(other), dontShowItem(other.dontShowItem) {}

    /// Serves `pOwner`, seeing the pointer through `pCamera`; finds the drag controller.
    void SetUp(UIDraggableItem* pOwner, Engine::Camera* pCamera);
    /// The dragged object: the owner with `dragOriginal`, else the clone (made on first use).
    UIDraggableItem* GetDraggableItem();
    /// The pointer's world point, z = 0.
    Engine::Vector3 PointerWorldPoint(const Engine::PointerEventData& eventData) const;

    virtual void OnBeginDrag(Engine::PointerEventData& eventData) override;
    virtual void OnDrag(Engine::PointerEventData& eventData) override;
    virtual void OnEndDrag(Engine::PointerEventData& eventData) override;

private:
    bool Accepts() const;
    /// Whether a drag began and has not ended: a stray end is not answered twice.
    bool m_dragging = false;
    /// The dragged object is this one, hidden by its group's alpha (`m_alpha` before) rather than deactivated.
    bool m_hiddenByAlpha = false;
    float m_alpha = 1.0f;
};

} // namespace Zandu::UI
