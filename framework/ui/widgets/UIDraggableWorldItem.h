#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/ui/widgets/UIDraggableItem.h"

namespace Zandu::UI {

/// A UI item that, while dragged, hides itself and drags a world object in its place: the world object shows
/// at the pointer's world point, follows it, and hides again where the drag ends.
class UIDraggableWorldItem : public Engine::Cloneable<UIDraggableWorldItem, UIDraggableItem> {
public:
    /// The template of the world object.
    Engine::Ref<Engine::GameObject> worldObjPrefab;

    UIDraggableWorldItem() = default;
    UIDraggableWorldItem(const UIDraggableWorldItem& other) : Cloneable(other), worldObjPrefab(other.worldObjPrefab) {}
    void OnRemap(const Engine::RefRemap& remap) override {
        UIDraggableItem::OnRemap(remap);
        remap(worldObjPrefab);
    }

    /// The world object, made from the template on first use, without a parent (null without a template).
    Engine::GameObject* GetWorldItem();

    void BeginDrag(Engine::PointerEventData& eventData) override;
    void EndDrag(Engine::PointerEventData& eventData) override;
    void Drag(Engine::PointerEventData& eventData) override;

protected:
    void Awake() override;

private:
    void MoveWorldItem(const Engine::PointerEventData& eventData, bool show);
    Engine::Ref<Engine::GameObject> mWorldObj;
};

} // namespace Zandu::UI
