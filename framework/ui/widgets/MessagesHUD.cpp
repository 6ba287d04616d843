/*
 * Drives one bubble widget, one toast widget and a pool of notification hints. Showing any of them
 * first runs Init if it has not run yet, then fills and activates the widget and enables the
 * component so that Update runs. Update closes the bubble on a press outside it and disables the
 * component once neither bubble nor toast is active. A toast ends through a countdown on the
 * scene's timers, a notification through its id.
 */
#include "framework/ui/widgets/MessagesHUD.h"

#include "engine/input/Input.h"
#include "engine/ui/Animator.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/runtime/TimerEvents.h"
#include "framework/utilities/ComponentExtension.h"
#include "framework/utilities/Debug.h"
#include "framework/utilities/TransformExtension.h"

namespace Zandu::UI {

void MessagesHUD::Init() {
    ComponentExtension::Free(mNotifications);
    if (ImageWithTextTMP* bubble = mIwtMessage.Get()) bubble->gameObject()->SetActive(false);
    if (ImageWithTextTMP* toast = mIwtToastMessage.Get()) toast->gameObject()->SetActive(false);
    mInitialized = true;
}

void MessagesHUD::Start() {
    if (!mInitialized) Init();
}

bool MessagesHUD::Shown(const Engine::Ref<ImageWithTextTMP>& widget) const {
    return widget && widget->gameObject()->activeSelf();
}

Engine::RectTransform* MessagesHUD::ShowMessageBubble(Engine::RectTransform* pTarget, const Bubble& pBubble) {
    if (!mInitialized) Init();
    ImageWithTextTMP* widget = mIwtMessage.Get();
    if (widget == nullptr) return nullptr;
    Engine::RectTransform* bubble = widget->rectTransform();
    widget->gameObject()->SetActive(true);
    bubble->SetSizeDelta(pBubble.size);
    if (pTarget == nullptr) {
        bubble->SetLocalPosition(Engine::Vector3::zero());
    } else {
        // Pivot first, then position: the bubble's pivot point lands on the target's, and the
        // anchored position read back is that spot in the units of the lift.
        bubble->SetPivot(pTarget->pivot());
        bubble->SetPosition(pTarget->position());
        const Engine::Vector2 at = bubble->anchoredPosition();
        // A bubble 100 high with a yOffset of 20 is lifted 50 - 20 = 30 units; a yOffset above
        // half the height moves it down instead.
        bubble->SetAnchoredPosition({at.x, at.y + bubble->rect().height * 0.5f - pBubble.yOffset});
    }
    // Kept inside the layer: the right and the bottom overflow win when the bubble sticks out both ways.
    if (Engine::RectTransform* layer = rectTransform()) {
        const Engine::Vector2 bMin = TransformExtension::BotLeft(bubble), bMax = TransformExtension::TopRight(bubble);
        const Engine::Vector2 lMin = TransformExtension::BotLeft(layer), lMax = TransformExtension::TopRight(layer);
        // The overflow is subtracted from the position: a right edge at 1000 in a layer ending at
        // 960 gives dx = 40, a move to the left, and a bottom edge 20 below the layer gives dy =
        // -20, a move up.
        float dx = 0.0f, dy = 0.0f;
        if (bMax.x > lMax.x) dx = bMax.x - lMax.x;
        else if (bMin.x < lMin.x) dx = bMin.x - lMin.x;
        if (bMin.y < lMin.y) dy = bMin.y - lMin.y;
        else if (bMax.y > lMax.y) dy = bMax.y - lMax.y;
        bubble->SetAnchoredPosition(bubble->anchoredPosition() - Engine::Vector2(dx, dy));
    }
    if (Engine::TextLabel* label = widget->label()) {
        label->SetText(pBubble.message);
        // Set on every show, because ShowWarningBubble leaves the shared label red.
        label->SetColor(Engine::Color::white());
    }
    SetEnabled(true);
    bubble->SetLocalScale(Engine::Vector3::one());
    return bubble;
}

Engine::RectTransform* MessagesHUD::ShowWarningBubble(Engine::RectTransform* pTarget, const Bubble& pBubble) {
    Engine::RectTransform* bubble = ShowMessageBubble(pTarget, pBubble);
    if (ImageWithTextTMP* widget = mIwtMessage.Get())
        if (Engine::TextLabel* label = widget->label()) label->SetColor(Engine::Color::red());
    return bubble;
}

MessageWithPointer* MessagesHUD::ShownNotification(int pId) const {
    // A hidden entry keeps its old id, so the active test is what stops a stale entry from
    // matching.
    for (const Engine::Ref<MessageWithPointer>& entry : mNotifications)
        if (entry && entry->gameObject()->activeSelf() && entry->id == pId) return entry.Get();
    return nullptr;
}

MessageWithPointer* MessagesHUD::ShowNotification(const Notification& pNotification) {
    if (!mInitialized) Init();
    if (mNotifications.empty() || !mNotifications.front()) {
        Debug::LogError("MessagesHUD.ShowNotification: no notification template");
        return nullptr;
    }
    MessageWithPointer* hint = ShownNotification(pNotification.id);
    // An id already shown keeps its entry, so a repeated call moves that hint and does not add a
    // second.
    if (hint == nullptr) hint = ComponentExtension::Obtain(mNotifications, transform(), std::nullopt);
    Engine::RectTransform* target = pNotification.target.Get();
    // Both parts are switched explicitly, on or off, since a reused entry may still have the state
    // of its previous use.
    if (Engine::RectTransform* arrow = hint->RectPointer()) arrow->gameObject()->SetActive(pNotification.displayArrow);
    if (Engine::RectTransform* box = hint->RectMessage())
        box->gameObject()->SetActive(pNotification.displayMessage());
    if (pNotification.displayArrow) hint->PointToTarget(target, pNotification.alignment, 0.0f, true);
    if (pNotification.displayMessage())
        hint->MessageToTarget(target, pNotification.message, pNotification.alignment, pNotification.size, 30.0f, true);
    hint->id = pNotification.id;
    hint->gameObject()->SetActive(true);
    // It rides with its target (a scrolled list, a moving panel) until the pool takes it back.
    if (target != nullptr) hint->transform()->SetParent(target, true);
    // A lone notification does not keep Update running: with mAutoDeactive set, the next step
    // finds neither bubble nor toast and disables the component again.
    SetEnabled(true);
    return hint;
}

void MessagesHUD::HideNotification(int pId) {
    if (MessageWithPointer* hint = ShownNotification(pId)) hint->gameObject()->SetActive(false);
}

void MessagesHUD::FocusTo(Engine::RectTransform* pTarget) {
    if (HoledLayerMask* mask = m_HoledLayerMask.Get()) mask->FocusToTargetImmediately(pTarget, true);
    else Debug::LogError("MessagesHUD.FocusTo: no holed mask");
}

void MessagesHUD::ShowToastMessage(const std::string& pMessage, float pLifeTime) {
    // Also before the layer's first frame: its start-up must not hide a toast already asked for.
    if (!mInitialized) Init();
    ImageWithTextTMP* toast = mIwtToastMessage.Get();
    if (toast == nullptr) return;
    if (Engine::TextLabel* label = toast->label()) {
        label->SetText(pMessage);
        label->SetColor(m_DefaultTextColor);
    }
    toast->gameObject()->SetActive(true);
    if (auto* animator = toast->GetComponent<Engine::Animator>()) {
        animator->ResetTrigger("play");
        animator->SetTrigger("play");
    }
    SetEnabled(true);
    // One lifetime per toast widget: a new toast restarts it.
    const int id = toast->GetInstanceID();
    TimerEvents* timers = TimerEventsInScene::Instance();
    // Drop the earlier countdown first: a toast shown at 0 s for 2 s would otherwise hide one
    // shown at 1.5 s after only half a second.
    timers->RemoveCountdownEvent(id);
    // The callback captures a reference it can test, not a raw pointer, because the widget may be
    // gone when the time is up.
    const Engine::Ref<ImageWithTextTMP> widget(toast);
    auto countdown = timers->WaitForSeconds(pLifeTime, [widget] {
        if (widget) widget->gameObject()->SetActive(false);
    });
    // The next toast's RemoveCountdownEvent finds the countdown by this id; without it the
    // lifetime could not be restarted.
    countdown->id = id;
}

// The colour goes on last, as ShowToastMessage sets the label to m_DefaultTextColor.
void MessagesHUD::ShowWarningToastMessage(const std::string& pMessage, float pLifeTime) {
    ShowToastMessage(pMessage, pLifeTime);
    if (ImageWithTextTMP* toast = mIwtToastMessage.Get())
        if (Engine::TextLabel* label = toast->label()) label->SetColor(m_WarningTextColor);
}

void MessagesHUD::Update() {
    bool pressed = Engine::Input::GetMouseButtonDown(0);
    Engine::Vector2 at(Engine::Input::mousePosition().x, Engine::Input::mousePosition().y);
    if (!pressed) {
        for (const Engine::Touch& touch : Engine::Input::touches()) {
            if (touch.phase == Engine::TouchPhase::Began) {
                pressed = true;
                at = touch.position;
                break;
            }
        }
    }
    if (pressed) {
        m_lastPress = at;
        // Any press outside the bubble closes it, also one on another control.
        if (Shown(mIwtMessage) && !Engine::RectTransformUtility::RectangleContainsScreenPoint(mIwtMessage->rectTransform(), at, nullptr))
            mIwtMessage->gameObject()->SetActive(false);
    }
    // Tested after the press handling, so a bubble closed above can end the step in the same
    // frame; a toast hidden by its timer is noticed on the next run.
    if (mAutoDeactive && !Shown(mIwtMessage) && !Shown(mIwtToastMessage)) SetEnabled(false);
}

} // namespace Zandu::UI
