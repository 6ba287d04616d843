/*
 * Shows a world object under the pointer in place of the dragged UI item, moving it on each drag
 * event and hiding it at the end. The object is made once and reused by later drags.
 */
#include "framework/ui/widgets/UIDraggableWorldItem.h"

namespace Zandu::UI {

void UIDraggableWorldItem::Awake() {
    UIDraggableItem::Awake();
    // The world object stands in for the UI item while it is dragged.
    GetDragHandler()->dontShowItem = true;
}

Engine::GameObject* UIDraggableWorldItem::GetWorldItem() {
    if (!mWorldObj && worldObjPrefab) mWorldObj = Engine::Object::Instantiate(worldObjPrefab.Get(), nullptr);
    return mWorldObj.Get();
}

void UIDraggableWorldItem::MoveWorldItem(const Engine::PointerEventData& eventData, bool show) {
    Engine::GameObject* world = GetWorldItem();
    // Without a template the drag still runs, just with nothing shown in the world.
    if (world == nullptr) return;
    // Placed before it is activated, so it does not appear where the last drag left it.
    world->transform()->SetPosition(GetDragHandler()->PointerWorldPoint(eventData));
    world->SetActive(show);
}

void UIDraggableWorldItem::BeginDrag(Engine::PointerEventData& eventData) {
    UIDraggableItem::BeginDrag(eventData);
    MoveWorldItem(eventData, true);
}

void UIDraggableWorldItem::Drag(Engine::PointerEventData& eventData) { MoveWorldItem(eventData, true); }

void UIDraggableWorldItem::EndDrag(Engine::PointerEventData& eventData) {
    UIDraggableItem::EndDrag(eventData);
    MoveWorldItem(eventData, false);
}

} // namespace Zandu::UI
