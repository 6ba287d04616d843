/*
 * Prepares a draggable item at creation by choosing its camera and passing it to the drag handler
 * on the same object, then turns touch blocking off and on around each drag.
 */
#include "framework/ui/widgets/UIDraggableItem.h"

#include "engine/core/GameObject.h"
#include "framework/utilities/ComponentExtension.h"

namespace Zandu::UI {

void UIDraggableItem::Awake() {
    if (!renderCamera) renderCamera = Engine::Camera::main();
    GetDragHandler()->SetUp(this, renderCamera.Get());
}

UIDragHandler* UIDraggableItem::GetDragHandler() {
    // Resolved on first request, so the handler can be asked for before Awake has run.
    if (!mDragHandler) mDragHandler = ComponentExtension::GetOrAddComponent<UIDragHandler>(gameObject());
    return mDragHandler.Get();
}

Engine::CanvasGroup* UIDraggableItem::GetCanvasGroup() {
    if (!mCanvasGroup) mCanvasGroup = ComponentExtension::GetOrAddComponent<Engine::CanvasGroup>(gameObject());
    return mCanvasGroup.Get();
}

void UIDraggableItem::BeginDrag(Engine::PointerEventData& eventData) {
    // Touches pass through to whatever lies under the finger, which then hears the drop.
    GetCanvasGroup()->blocksRaycasts = false;
    dragging = true;
}

void UIDraggableItem::EndDrag(Engine::PointerEventData& eventData) {
    // Undoes what BeginDrag set, so a derived override has to call this step.
    GetCanvasGroup()->blocksRaycasts = true;
    dragging = false;
}

} // namespace Zandu::UI
