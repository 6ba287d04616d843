#include "framework/ui/widgets/MessageWithPointer.h"

#include "engine/core/Coroutine.h"
#include "engine/math/Quaternion.h"
#include "framework/runtime/TimerEvents.h"
#include "framework/utilities/TransformExtension.h"

namespace Zandu::UI {

namespace {

/// Where a side puts the placed rectangle (-1 left or below, 0 centred, 1 right or above) and the arrow's
/// turn there. The arrow points down at 0 degrees, so each angle turns it towards the target; the lower
/// corners take +-225 degrees, which point exactly along the diagonal.
struct Side {
    int x, y;
    bool rotates;
    float degrees;
};
constexpr Side kSides[] = {
    {-1, 1, true, 45.0f},     // TopLeft
    {0, 1, true, 0.0f},       // Top
    {1, 1, true, -45.0f},     // TopRight
    {-1, 0, true, 90.0f},     // Left
    {0, 0, false, 0.0f},      // Center
    {1, 0, true, -90.0f},     // Right
    {-1, -1, true, -225.0f},  // BotLeft
    {0, -1, true, 180.0f},    // Bot
    {1, -1, true, 225.0f},    // BotRight
};

const Side& SideOf(PointerAlignment alignment) {
    const int i = static_cast<int>(alignment);
    // A value outside the nine is placed like Center.
    return i >= 0 && i < 9 ? kSides[i] : kSides[static_cast<int>(PointerAlignment::Center)];
}

/// Puts `placed`'s centre on the centre of `target`'s rectangle (whatever the target's pivot), then moves it
/// to the side, `offset` units clear of the target.
void Place(Engine::RectTransform* placed, const Engine::RectTransform* target, PointerAlignment alignment, float offset) {
    placed->SetPosition(target->position());
    const Engine::Rect r = target->rect();
    const Engine::Vector2 pivot = target->pivot();
    Engine::Vector2 at = placed->anchoredPosition();
    at.x += r.width * 0.5f - pivot.x * r.width;
    at.y += r.height * 0.5f - pivot.y * r.height;
    const Engine::Vector3 t = TransformExtension::Bounds(target).extents;
    const Engine::Vector3 q = TransformExtension::Bounds(placed).extents;
    const Side& side = SideOf(alignment);
    at.x += static_cast<float>(side.x) * (t.x + q.x + offset);
    at.y += static_cast<float>(side.y) * (t.y + q.y + offset);
    placed->SetAnchoredPosition(at);
}

Engine::IEnumerator RepeatPointer(Engine::Ref<MessageWithPointer> hint, Engine::Ref<Engine::RectTransform> target,
                                  PointerAlignment alignment, float offset) {
    for (int i = 0; i < MessageWithPointer::kPostValidateFrames; ++i) {
        co_yield nullptr;
        if (!hint || !target) co_return; // the arrow has nothing left to point at
        hint->PointToTarget(target.Get(), alignment, offset, false);
    }
}

Engine::IEnumerator RepeatMessage(Engine::Ref<MessageWithPointer> hint, Engine::Ref<Engine::RectTransform> target,
                                  bool hadTarget, std::string message, PointerAlignment alignment,
                                  Engine::Vector2 size, float offset) {
    for (int i = 0; i < MessageWithPointer::kPostValidateFrames; ++i) {
        co_yield nullptr;
        // A target gone since is not taken for "no target": that repetition is skipped.
        if (!hint || (hadTarget && !target)) continue;
        hint->MessageToTarget(target.Get(), message, alignment, size, offset, false);
    }
}

} // namespace

bool MessageWithPointer::ArrowAngle(PointerAlignment pAlignment, float& degrees) {
    const Side& side = SideOf(pAlignment);
    if (side.rotates) degrees = side.degrees;
    return side.rotates;
}

void MessageWithPointer::PointToTarget(Engine::RectTransform* pTarget, PointerAlignment pAlignment, float pOffset,
                                       bool pPostValidate) {
    Engine::RectTransform* arrow = m_rectPointer.Get();
    if (arrow == nullptr || pTarget == nullptr) return;
    arrow->gameObject()->SetActive(true);
    Place(arrow, pTarget, pAlignment, pOffset);
    float degrees = 0.0f;
    if (ArrowAngle(pAlignment, degrees)) arrow->SetRotation(Engine::Quaternion::Euler(0.0f, 0.0f, degrees));
    if (pPostValidate)
        TimerEventsInScene::Instance()->StartCoroutine(
            RepeatPointer(Engine::Ref<MessageWithPointer>(this), Engine::Ref<Engine::RectTransform>(pTarget), pAlignment, pOffset));
}

void MessageWithPointer::MessageToTarget(Engine::RectTransform* pTarget, const std::string& pMessage,
                                         PointerAlignment pAlignment, Engine::Vector2 pSize, float pOffset,
                                         bool pPostValidate) {
    Engine::RectTransform* box = m_rectMessage.Get();
    if (box == nullptr) return;
    box->gameObject()->SetActive(true);
    if (Engine::TextLabel* text = m_txtMessage.Get()) text->SetText(pMessage);
    box->SetSizeDelta(pSize);
    if (pTarget == nullptr) box->SetAnchoredPosition(Engine::Vector2(0.0f, 0.0f));
    else Place(box, pTarget, pAlignment, pOffset);
    if (pPostValidate)
        TimerEventsInScene::Instance()->StartCoroutine(RepeatMessage(Engine::Ref<MessageWithPointer>(this),
                                                                     Engine::Ref<Engine::RectTransform>(pTarget),
                                                                     pTarget != nullptr, pMessage, pAlignment, pSize,
                                                                     pOffset));
}

} // namespace Zandu::UI
