#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/ui/text/TextLabel.h"

namespace Zandu::UI {

/// Base of the item views of the recycling lists: a view learns its entry only by index and redraws itself
/// at most once a frame, when that index changed (or it was told to).
class OptimizedScrollItem : public Engine::MonoBehaviour {
public:
    /// The entry the view stands for; -1 before first use.
    int Index() const { return m_index; }
    /// Whether the view overlaps the viewport (kept by the vertical list only).
    bool visible() const { return m_visible; }
    void SetVisible(bool value) { m_visible = value; }
    /// Asks for a redraw at the end of the frame.
    void Refresh() { m_refresh = true; }
    /// Whether a redraw is pending.
    bool refreshPending() const { return m_refresh; }
    /// Stands for entry pIndex; marks a redraw when the index changed or pForced.
    void UpdateContent(int pIndex, bool pForced) {
        if (pIndex != m_index || pForced) m_refresh = true;
        m_index = pIndex;
    }
    /// Redraws once when marked and active in the hierarchy (the owning list calls it after all updates).
    void ManualUpdate();

protected:
    OptimizedScrollItem() = default;
    OptimizedScrollItem(const OptimizedScrollItem& other) : MonoBehaviour(other) {}
    /// Redraws the view for entry Index().
    virtual void OnUpdateContent() = 0;

private:
    int m_index = -1;
    bool m_refresh = false;
    bool m_visible = false;
};

/// A sample item: names its object and its text after its index.
class OptimizedScrollItemTest : public Engine::Cloneable<OptimizedScrollItemTest, OptimizedScrollItem> {
public:
    Engine::Ref<Engine::TextLabel> mTxtIndex;

    OptimizedScrollItemTest() = default;
    OptimizedScrollItemTest(const OptimizedScrollItemTest& other) : Cloneable(other), mTxtIndex(other.mTxtIndex) {}
    void OnRemap(const Engine::RefRemap& remap) override;

protected:
    void OnUpdateContent() override;
};

} // namespace Zandu::UI
