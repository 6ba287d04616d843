#pragma once

#include "engine/ui/UIBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "framework/ui/widgets/UIDragHandler.h"

namespace Zandu::UI {

/// A UI item the player drags with a finger, through the `UIDragHandler` on its object. With `dragOriginal`
/// the item itself moves; otherwise a copy is dragged and the item stays in place. At the end of every drag the
/// dragged object returns where it came from; a derived item puts its drop logic in `EndDrag`.
class UIDraggableItem : public Engine::Cloneable<UIDraggableItem, Engine::UIBehaviour> {
public:
    /// The camera that turns the pointer into a world point (the main camera when not set at creation; none
    /// on a plain overlay canvas).
    Engine::Ref<Engine::Camera> renderCamera;
    /// Drag the item itself; when false a copy is dragged and the item stays.
    bool dragOriginal = false;
    /// Drags are accepted.
    bool enableDrag = true;
    /// A drag of this item is running.
    bool dragging = false;

    UIDraggableItem() = default;
    UIDraggableItem(const UIDraggableItem& other)
        : Cloneable(other), renderCamera(other.renderCamera), dragOriginal(other.dragOriginal),
          enableDrag(other.enableDrag) {}
    void OnRemap(const Engine::RefRemap& remap) override { remap(renderCamera); }

    /// The item's handler, found on its object or added to it.
    UIDragHandler* GetDragHandler();
    /// The item's canvas group, found on its object or added to it.
    Engine::CanvasGroup* GetCanvasGroup();

    /// Called on a freshly made clone (nothing in the base).
    virtual void Cloned() {}
    /// The drag begins: the item stops catching touches and is marked dragging.
    virtual void BeginDrag(Engine::PointerEventData& eventData);
    /// The drag ends: the item catches touches again and is no longer dragging.
    virtual void EndDrag(Engine::PointerEventData& eventData);
    /// The pointer moved during the drag (nothing in the base).
    virtual void Drag(Engine::PointerEventData& eventData) {}

protected:
    /// The creation step: the camera, the handler and its set-up.
    void Awake() override;

private:
    Engine::Ref<Engine::CanvasGroup> mCanvasGroup;
    Engine::Ref<UIDragHandler> mDragHandler;
};

} // namespace Zandu::UI
