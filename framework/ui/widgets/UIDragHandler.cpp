#include "framework/ui/widgets/UIDragHandler.h"

#include "engine/core/GameObject.h"
#include "framework/ui/widgets/UIDraggableItem.h"

namespace Zandu::UI {

void UIDragHandler::SetUp(UIDraggableItem* pOwner, Engine::Camera* pCamera) {
    owner = pOwner;
    renderCamera = pCamera;
    dragController = GetComponentInParent<UIDragController>();
    initialized = true;
}

UIDraggableItem* UIDragHandler::GetDraggableItem() {
    if (!owner) return nullptr;
    if (owner->dragOriginal) return owner.Get();
    if (!clone && dragController && dragController->dragContainer) {
        Engine::GameObject* copy = Engine::Object::Instantiate(owner->gameObject(), dragController->dragContainer.Get());
        clone = copy->GetComponent<UIDraggableItem>();
        if (clone) {
            if (Engine::RectTransform* rt = clone->rectTransform())
                if (const Engine::RectTransform* source = owner->rectTransform()) rt->SetSizeDelta(source->sizeDelta());
            clone->Cloned();
        }
    }
    return clone.Get();
}

bool UIDragHandler::Accepts() const { return initialized && owner && owner->enableDrag && dragController; }

Engine::Vector3 UIDragHandler::PointerWorldPoint(const Engine::PointerEventData& eventData) const {
    Engine::Vector3 p(eventData.position.x, eventData.position.y, 0.0f);
    if (renderCamera) p = renderCamera->ScreenToWorldPoint(p);
    p.z = 0.0f;
    return p;
}

void UIDragHandler::OnBeginDrag(Engine::PointerEventData& eventData) {
    if (!Accepts() || !dragController->dragContainer) return;
    UIDraggableItem* item = GetDraggableItem();
    if (item == nullptr) return;
    Engine::Transform* moved = item->transform();
    preLocalPosition = moved->localPosition();
    preParent = moved->parent();
    // On the top layer while dragged, where it was on screen.
    moved->SetParent(dragController->dragContainer.Get(), true);
    item->BeginDrag(eventData);
    m_hiddenByAlpha = false;
    if (dontShowItem && item->gameObject() == gameObject()) {
        // This object receives the drag's events, so it must stay active: it is hidden by its group's alpha
        // for the drag and deactivated at its end, as a hidden item would be.
        Engine::CanvasGroup* group = item->GetCanvasGroup();
        m_alpha = group->alpha;
        group->alpha = 0.0f;
        m_hiddenByAlpha = true;
    } else {
        item->gameObject()->SetActive(!dontShowItem);
    }
    m_dragging = true;
}

void UIDragHandler::OnDrag(Engine::PointerEventData& eventData) {
    if (!m_dragging || !Accepts()) return;
    UIDraggableItem* item = GetDraggableItem();
    if (item == nullptr) return;
    item->transform()->SetPosition(PointerWorldPoint(eventData));
    item->Drag(eventData);
}

void UIDragHandler::OnEndDrag(Engine::PointerEventData& eventData) {
    // A drag that began always ends, even if drags were switched off meanwhile: the item must not stay behind
    // on the drag layer. An end without a begin is not answered.
    if (!m_dragging) return;
    m_dragging = false;
    UIDraggableItem* item = GetDraggableItem();
    if (item == nullptr) return;
    item->EndDrag(eventData);
    Engine::Transform* moved = item->transform();
    moved->SetParent(preParent.Get(), false);
    moved->SetLocalPosition(preLocalPosition);
    if (m_hiddenByAlpha) {
        item->GetCanvasGroup()->alpha = m_alpha;
        item->gameObject()->SetActive(false);
        m_hiddenByAlpha = false;
    }
    if (owner && !owner->dragOriginal) item->gameObject()->SetActive(false);
}

} // namespace Zandu::UI
