/*
 * Turns pointer drags into a bounded direction and reports it at the physics rate. The area
 * filters pointer events and relays them to the stick, whose OnDrag moves the thumb and stores the
 * direction in `position`; FixedUpdate then raises onDrag from that value, so a finger held still
 * keeps reporting. Release zeroes it, which stops the reports.
 */
#include "framework/ui/widgets/Joystick.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransformUtility.h"

using Engine::Vector2;
using Engine::Vector3;

namespace Zandu::UI {

void Joystick::OnRemap(const Engine::RefRemap& remap) {
    MonoBehaviour::OnRemap(remap);
    remap(thumb);
}

void Joystick::BeginDrag() {
    m_dragging = true;
    onDragBegin.Invoke();
}

void Joystick::OnDrag(Engine::PointerEventData& eventData) {
    Engine::RectTransform* knob = thumb.Get();
    auto* self = dynamic_cast<Engine::RectTransform*>(transform());
    if (knob == nullptr || self == nullptr) return;
    // Set here as well, so a drag that arrives without BeginDrag still gets its onDragEnd from
    // Release.
    m_dragging = true;
    Vector3 world;
    if (Engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(self, eventData.position,
                                                                         eventData.pressEventCamera(), world))
        knob->SetPosition(world);
    Vector3 local = knob->localPosition();
    // With radius 50, an offset of (60, 80) has length 100 and is pulled back to (30, 40), giving
    // the direction (0.6, 0.8).
    if (local.magnitude() > radius) {
        local = local.normalized() * radius;
        knob->SetLocalPosition(local);
    }
    // At radius 50 the ratio is 49/48, clamped to 1, so the direction is not scaled down; the test
    // for 2 avoids a zero divisor.
    const float k = radius == 2.0f ? 0.0f : std::clamp((1.0f - radius) / (2.0f - radius), 0.0f, 1.0f);
    position = Vector2(local.x / radius, local.y / radius) * k;
}

void Joystick::FixedUpdate() {
    if (position.sqrMagnitude() >= 9.99999944e-11f) onDrag.Invoke(Vector3(position.x, position.y, 0.0f));
}

void Joystick::Release() {
    position = Vector2::zero();
    if (Engine::RectTransform* knob = thumb.Get()) knob->SetPosition(transform()->position());
    // Hiding the stick at the finger's lift and passing on the end of the drag both land here: one report.
    if (!m_dragging) return;
    // Cleared before the event, so a listener that disables the stick re-enters Release without a
    // second report.
    m_dragging = false;
    onDragEnd.Invoke();
}

void JoystickArea::OnRemap(const Engine::RefRemap& remap) {
    MonoBehaviour::OnRemap(remap);
    remap(canvas);
    remap(joystick);
}

void JoystickArea::Hide() {
    if (autoHideJoystick && joystick) joystick->gameObject()->SetActive(false);
}

void JoystickArea::Place(const Engine::PointerEventData& e, Vector2 screen) {
    Engine::Canvas* c = canvas.Get();
    Joystick* stick = joystick.Get();
    if (c == nullptr || stick == nullptr) return;
    switch (c->renderMode) {
    case Engine::RenderMode::ScreenSpaceOverlay: stick->transform()->SetPosition(Vector3(screen.x, screen.y, 0.0f)); break;
    // Uses the press raycast and ignores `screen`, so lifting the finger puts the stick back at
    // the press point.
    case Engine::RenderMode::ScreenSpaceCamera: stick->transform()->SetPosition(e.pointerPressRaycast.worldPosition); break;
    case Engine::RenderMode::WorldSpace: break;
    }
}

void JoystickArea::OnPointerDown(Engine::PointerEventData& eventData) {
    if (!Handled(eventData) || !joystick) return;
    if (autoHideJoystick) joystick->gameObject()->SetActive(true);
    Place(eventData, eventData.position);
}

void JoystickArea::OnPointerUp(Engine::PointerEventData& eventData) {
    if (!Handled(eventData) || !joystick) return;
    Place(eventData, eventData.position);
    if (autoHideJoystick) joystick->gameObject()->SetActive(false);
}

void JoystickArea::OnBeginDrag(Engine::PointerEventData& eventData) {
    if (Handled(eventData) && joystick) joystick->BeginDrag();
}

void JoystickArea::OnDrag(Engine::PointerEventData& eventData) {
    if (Handled(eventData) && joystick) joystick->OnDrag(eventData);
}

void JoystickArea::OnEndDrag(Engine::PointerEventData& eventData) {
    if (Handled(eventData) && joystick) joystick->OnEndDrag(eventData);
}

} // namespace Zandu::UI
