#pragma once

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace Zandu::UI {

/// An on-screen stick: dragging moves the thumb within `radius`; its offset becomes `position`, reported
/// every physics step while off centre. The end of a drag (or disabling mid-drag) is reported once.
class Joystick : public Engine::Cloneable<Joystick, Engine::MonoBehaviour>,
                 public Engine::IBeginDragHandler,
                 public Engine::IDragHandler,
                 public Engine::IEndDragHandler {
public:
    Engine::Event<> onDragBegin;
    Engine::Event<Engine::Vector3> onDrag;
    Engine::Event<> onDragEnd;
    Engine::Ref<Engine::RectTransform> thumb;
    float radius = 50.0f;
    /// The direction, each axis in -1..1, length at most 1.
    Engine::Vector2 position;

    Joystick() = default;
    /// Copies the settings, not the listeners.
    Joystick(const Joystick& other) : Cloneable(other), thumb(other.thumb), radius(other.radius) {}
    void OnRemap(const Engine::RefRemap& remap) override;

    /// Starts a drag: raises onDragBegin.
    void BeginDrag();
    void OnBeginDrag(Engine::PointerEventData& eventData) override { BeginDrag(); }
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override { Release(); }
    bool dragging() const { return m_dragging; }

protected:
    void FixedUpdate() override;
    void OnDisable() override { Release(); }

private:
    /// Centres the thumb and zeroes the direction; raises onDragEnd when a drag was under way.
    void Release();
    bool m_dragging = false;
};

/// A touch area that shows the joystick where the first finger goes down, relays its drag and hides the
/// joystick when the finger lifts. Only the primary mouse button and the first touch are handled.
class JoystickArea : public Engine::Cloneable<JoystickArea, Engine::MonoBehaviour>,
                     public Engine::IPointerDownHandler,
                     public Engine::IPointerUpHandler,
                     public Engine::IBeginDragHandler,
                     public Engine::IDragHandler,
                     public Engine::IEndDragHandler {
public:
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<Joystick> joystick;
    bool autoHideJoystick = true;

    JoystickArea() = default;
    JoystickArea(const JoystickArea& other)
        : Cloneable(other), canvas(other.canvas), joystick(other.joystick), autoHideJoystick(other.autoHideJoystick) {}
    void OnRemap(const Engine::RefRemap& remap) override;
    void SetCanvas(Engine::Canvas* pCanvas) { canvas = pCanvas; }

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

protected:
    void Start() override { Hide(); }
    void OnDisable() override { Hide(); }

private:
    static bool Handled(const Engine::PointerEventData& e) { return e.pointerId == -1 || e.pointerId == 0; }
    void Hide();
    void Place(const Engine::PointerEventData& e, Engine::Vector2 screen);
};

} // namespace Zandu::UI
