#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

/// Base of the UI components: a script with a rectangle. Derived framework classes override the usual
/// hooks (Awake, OnEnable, Start, OnDisable, ...) and call the base version first.
class UIBehaviour : public MonoBehaviour {
public:
    /// What a UI component is to the UI pass (a bit set of the k* flags below).
    enum : unsigned { kGraphic = 1, kCanvas = 2, kCanvasGroup = 4, kRectMask = 8, kStencilMask = 16 };
    /// The component's k* flags; the UI pass reads them instead of probing types.
    virtual unsigned uiFlags() const { return 0; }

    /// Whether the component is enabled and its object active.
    bool IsActive() const { return isActiveAndEnabled(); }
    /// The object's RectTransform, or null when the object has a plain Transform.
    RectTransform* rectTransform() const {
        Transform* t = transform();
        if (m_transformSeen.Get() != t) {
            m_transformSeen = t;
            m_rectTransform = dynamic_cast<RectTransform*>(t);
        }
        return m_rectTransform;
    }

protected:
    UIBehaviour() = default;
    // Starting and stopping are noted for the UI's layout and draw passes.
    void OnEngineEnable() override;
    void OnEngineDisable() override;
    /// Copies the component's settings (the cached transform is looked up again).
    UIBehaviour(const UIBehaviour& other) : MonoBehaviour(other) {}

private:
    // The last transform seen and its RectTransform form (the type probe is costly in the UI passes).
    mutable Ref<Transform> m_transformSeen;
    mutable RectTransform* m_rectTransform = nullptr;
};

/// Creates an active UI object named `name` with a RectTransform, under `parent` (or at the scene root),
/// keeping its local placement at the origin; answers its RectTransform.
RectTransform* CreateUIObject(std::string name, Transform* parent = nullptr);
/// The same, anchored at the single point `anchor` of its parent, `size` large and `position` away from the
/// anchor, turning about `pivot` (its centre unless said otherwise).
RectTransform* CreateUIObject(std::string name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                              Vector2 pivot = Vector2(0.5f, 0.5f));

} // namespace Engine
