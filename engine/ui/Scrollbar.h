#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace Engine {

/// A bar whose handle shows and sets a position (0..1) and the visible share (`size`).
class Scrollbar : public Cloneable<Scrollbar, Selectable>, public IBeginDragHandler, public IDragHandler,
                  public IInitializePotentialDragHandler {
public:
    /// Which way the value grows.
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    /// The handle, a child of the bar's sliding area.
    Ref<RectTransform> handleRect;
    /// Which way the value grows.
    Direction direction = Direction::LeftToRight;
    /// Called with the new value when it changes.
    Event<float> onValueChanged;
    /// Number of distinct positions (0 or 1: continuous).
    int numberOfSteps = 0;

    /// Position, 0..1.
    float value() const;
    /// Sets the position (clamped); listeners run when it changes.
    void SetValue(float v) { Set(v, true); }
    /// Sets the position without running listeners.
    void SetValueWithoutNotify(float v) { Set(v, false); }
    /// Handle length as a share of the bar, 0..1.
    float size() const { return m_size; }
    /// Sets the handle length share.
    void SetSize(float v);

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnRemap(const RefRemap& remap) override;

    Scrollbar() = default;
    /// Copies the settings, not the listeners.
    Scrollbar(const Scrollbar& other);

protected:
    void OnEnable() override;

private:
    int axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
    bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    void Set(float v, bool sendCallback);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    float m_value = 0.0f;
    float m_size = 0.2f;
    Vector2 m_offset;
};

/// A handle on a track setting a value between `minValue` and `maxValue`, with an optional fill.
class Slider : public Cloneable<Slider, Selectable>, public IDragHandler, public IInitializePotentialDragHandler {
public:
    /// Which way the value grows.
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    /// The filled part, stretched from the start to the value.
    Ref<RectTransform> fillRect;
    /// The handle, placed at the value.
    Ref<RectTransform> handleRect;
    /// Which way the value grows.
    Direction direction = Direction::LeftToRight;
    /// Smallest value.
    float minValue = 0.0f;
    /// Largest value.
    float maxValue = 1.0f;
    /// Whether the value is rounded to whole numbers.
    bool wholeNumbers = false;
    /// Called with the new value when it changes.
    Event<float> onValueChanged;

    /// The value.
    float value() const;
    /// Sets the value (clamped, rounded with wholeNumbers); listeners run when it changes.
    void SetValue(float v) { Set(v, true); }
    /// Sets the value without running listeners.
    void SetValueWithoutNotify(float v) { Set(v, false); }
    /// The value as a fraction of the range.
    float normalizedValue() const;
    /// Sets the value from a fraction of the range.
    void SetNormalizedValue(float v);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnRemap(const RefRemap& remap) override;

    Slider() = default;
    /// Copies the settings, not the listeners.
    Slider(const Slider& other);

protected:
    void OnEnable() override;

private:
    int axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
    bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    float ClampValue(float v) const;
    void Set(float v, bool sendCallback);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    float m_value = 0.0f;
};

} // namespace Engine
