#pragma once

#include "engine/ui/UIBehaviour.h"

namespace Engine {

struct UINodeInfo;

/// Something that reports layout sizes for its rectangle (in canvas units). A value below 0 means
/// "not set". When several components of one object report, the highest `layoutPriority` that sets a
/// value wins.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    /// Computes the horizontal sizes (called children first, before the horizontal placement).
    virtual void CalculateLayoutInputHorizontal() {}
    /// Computes the vertical sizes (called children first, after the horizontal placement).
    virtual void CalculateLayoutInputVertical() {}
    /// Smallest width, in canvas units.
    virtual float minWidth() const { return -1.0f; }
    /// Wanted width, in canvas units.
    virtual float preferredWidth() const { return -1.0f; }
    /// Share of extra width.
    virtual float flexibleWidth() const { return -1.0f; }
    /// Smallest height, in canvas units.
    virtual float minHeight() const { return -1.0f; }
    /// Wanted height, in canvas units.
    virtual float preferredHeight() const { return -1.0f; }
    /// Share of extra height.
    virtual float flexibleHeight() const { return -1.0f; }
    /// Rank against other elements of the same object.
    virtual int layoutPriority() const { return 0; }
};

/// Something that places rectangles: layout groups (children) and fitters (their own rectangle).
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    /// Sets horizontal sizes and positions.
    virtual void SetLayoutHorizontal() = 0;
    /// Sets vertical sizes and positions.
    virtual void SetLayoutVertical() = 0;
    /// Whether it sizes its own rectangle (fitters, placed before groups on the same object).
    virtual bool isSelfController() const { return false; }
};

/// Lets an object opt out of its parent's layout group.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    /// Whether layout groups skip this object.
    virtual bool ignoreLayout() const = 0;
};

/// Overrides the layout sizes of its object (priority 1). Values below 0 are "not set".
class LayoutElement : public Cloneable<LayoutElement, UIBehaviour>, public ILayoutElement, public ILayoutIgnorer {
public:
    /// Whether the parent's layout group skips this object.
    bool m_IgnoreLayout = false;
    /// Smallest width, canvas units (-1: not set).
    float m_MinWidth = -1.0f;
    /// Smallest height, canvas units.
    float m_MinHeight = -1.0f;
    /// Wanted width, canvas units.
    float m_PreferredWidth = -1.0f;
    /// Wanted height, canvas units.
    float m_PreferredHeight = -1.0f;
    /// Share of extra width.
    float m_FlexibleWidth = -1.0f;
    /// Share of extra height.
    float m_FlexibleHeight = -1.0f;
    /// Rank against other elements of the object.
    int m_LayoutPriority = 1;

    bool ignoreLayout() const override { return m_IgnoreLayout; }
    float minWidth() const override { return m_MinWidth; }
    float minHeight() const override { return m_MinHeight; }
    float preferredWidth() const override { return m_PreferredWidth; }
    float preferredHeight() const override { return m_PreferredHeight; }
    float flexibleWidth() const override { return m_FlexibleWidth; }
    float flexibleHeight() const override { return m_FlexibleHeight; }
    int layoutPriority() const override { return m_LayoutPriority; }

    /// Sets the smallest width.
    void SetMinWidth(float v) { Set(m_MinWidth, v); }
    /// Sets the smallest height.
    void SetMinHeight(float v) { Set(m_MinHeight, v); }
    /// Sets the wanted width.
    void SetPreferredWidth(float v) { Set(m_PreferredWidth, v); }
    /// Sets the wanted height.
    void SetPreferredHeight(float v) { Set(m_PreferredHeight, v); }
    /// Sets the share of extra width.
    void SetFlexibleWidth(float v) { Set(m_FlexibleWidth, v); }
    /// Sets the share of extra height.
    void SetFlexibleHeight(float v) { Set(m_FlexibleHeight, v); }

    /// Compares the fields with those of the last call and marks the layout when one changed (the layout
    /// pass calls it for every enabled element; the fields may be written directly).
    void PollChanges();

protected:
    void OnEngineEnable() override;
    void OnEngineDisable() override;

private:
    void Set(float& field, float v);
    struct Seen {
        float values[6];
        int priority;
        bool ignore;
        bool operator==(const Seen&) const = default;
    };
    Seen Current() const;
    Seen m_seen{};
    int m_index = -1; // place in the list of enabled elements
};

/// Reads the layout sizes of a rectangle from the layout elements on its object.
class LayoutUtility {
public:
    /// The smallest size along `axis` (0 width, 1 height); 0 when nothing sets it.
    static float GetMinSize(const RectTransform* rect, int axis);
    /// The wanted size along `axis`: the larger of min and preferred.
    static float GetPreferredSize(const RectTransform* rect, int axis);
    /// The share of extra space along `axis`; 0 when nothing sets it.
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    /// Min, preferred (at least min) and flexible sizes along `axis` in one look-up.
    static void GetSizes(const RectTransform* rect, int axis, float& min, float& preferred, float& flexible);
    /// The same from an object's cached component info (engine use).
    static void GetSizes(const UINodeInfo& info, int axis, float& min, float& preferred, float& flexible);
    /// One property of the object's layout elements, by priority; `fallback` when none sets it (>= 0).
    static float GetLayoutProperty(const RectTransform* rect, float (*property)(const ILayoutElement&), float fallback);
};

} // namespace Engine
