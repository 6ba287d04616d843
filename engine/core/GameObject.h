#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace Engine {

class Collider;
class Transform;

/// How a trigger contact is reported by physics.
enum class TriggerMessage {
    Enter, ///< the pair started touching this physics step
    Stay,  ///< the pair still touches
    Exit,  ///< the pair stopped touching
};

/// A scene object: a name, a transform, a list of components, an active flag, a layer and a tag.
/// Created with `Create` (in the active scene) or `CreatePrefab` (a template in no scene, whose hooks
/// never run and which `Instantiate` copies). Owned by the engine; hold it with `Ref<GameObject>`.
class GameObject final : public Object {
public:
    // --- creation ---------------------------------------------------------------------------------
    /// A new active object with a Transform, at the root of the active scene, or under `parent`
    /// (in the parent's scene or prefab).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    /// A new template object in no scene: it and its children never awake; `Instantiate` copies it.
    static GameObject* CreatePrefab(std::string name);
    /// The first active object named `name` in the loaded scenes, or null.
    static GameObject* Find(std::string_view name);

    // --- state ------------------------------------------------------------------------------------
    /// Its transform (a RectTransform for UI objects).
    Transform* transform() const { return m_transform; }
    /// Its own active flag.
    bool activeSelf() const { return m_activeSelf; }
    /// Whether it and all its ancestors are active.
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    /// Sets its own active flag; components of the subtree get Awake/OnEnable or OnDisable as they change.
    void SetActive(bool value);
    /// Layer index in 0..31.
    int layer() const { return m_layer; }
    /// Sets the layer; values outside 0..31 are refused with an error.
    void SetLayer(int layer);
    /// Its tag ("Untagged" by default).
    const std::string& tag() const { return m_tag; }
    /// Sets its tag.
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    /// Whether its tag equals `tag`.
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    /// The scene it belongs to (an invalid, unnamed scene for a prefab).
    Scene scene() const { return Scene(m_sceneHandle); }
    /// Whether it is part of a prefab template rather than a loaded scene.
    bool isPrefab() const { return m_sceneHandle == 0; }

    // --- components -------------------------------------------------------------------------------
    /// Adds a new T and returns it. On an active object in a scene it awakes (and enables) at once.
    /// A Transform-derived T replaces the object's transform, keeping its placement and hierarchy.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    /// The first component of type T, or null.
    template <class T>
    T* GetComponent() const;
    /// Every component of type T, in the order they were added.
    template <class T>
    std::vector<T*> GetComponents() const;
    /// The first T on this object or its descendants, depth first in child order; inactive objects are
    /// skipped unless `includeInactive`.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    /// The first T on this object or its ancestors; inactive objects skipped unless `includeInactive`.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    /// Every T on this object and its descendants, depth first in child order.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// Every component, the transform first.
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    // --- physics seam -----------------------------------------------------------------------------
    /// Delivers a trigger contact with `other` to every awoken script of this object while it is active,
    /// disabled scripts included.
    void SendTriggerMessage(TriggerMessage message, Collider* other);

    ~GameObject() override;

private:
    friend class Transform;
    friend class Component;
    friend class ObjectLifecycle;
    friend class SceneManager;

    GameObject(std::string name, bool withTransform);
    Component* AttachComponent(std::unique_ptr<Component> component);
    Transform* ReplaceTransform(std::unique_ptr<Transform> transform);
    /// Whether hooks run for this object: active in hierarchy, in a scene, not being destroyed.
    bool IsLive() const { return m_activeInHierarchy && m_sceneHandle != 0 && !m_destroying; }
    void CollectInChildren(bool includeInactive, bool firstOnly, bool (*match)(Component*),
                           std::vector<Component*>& out) const;

    std::vector<std::unique_ptr<Component>> m_components;
    Transform* m_transform = nullptr;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    int m_sceneHandle = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_destroying = false;
};

} // namespace Engine

#include "engine/core/Transform.h"

namespace Engine {

// --- templates of GameObject ----------------------------------------------------------------------

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    if constexpr (T::kIsTransform) {
        return static_cast<T*>(ReplaceTransform(std::make_unique<T>(std::forward<Args>(args)...)));
    } else {
        return static_cast<T*>(AttachComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : m_components)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : m_components)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

namespace detail {
template <class T>
bool IsComponentOf(Component* c) { return dynamic_cast<T*>(c) != nullptr; }
} // namespace detail

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<Component*> found;
    CollectInChildren(includeInactive, true, &detail::IsComponentOf<T>, found);
    return found.empty() ? nullptr : dynamic_cast<T*>(found.front());
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<Component*> found;
    CollectInChildren(includeInactive, false, &detail::IsComponentOf<T>, found);
    std::vector<T*> out;
    out.reserve(found.size());
    for (Component* c : found) out.push_back(dynamic_cast<T*>(c));
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (Transform* t = m_transform; t != nullptr; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (T* c = go->GetComponent<T>()) return c;
    }
    return nullptr;
}

// --- templates of Component -----------------------------------------------------------------------

template <class T>
T* Component::GetComponent() const { return m_gameObject->GetComponent<T>(); }
template <class T>
std::vector<T*> Component::GetComponents() const { return m_gameObject->GetComponents<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return m_gameObject->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentsInChildren<T>(includeInactive);
}

// --- templates of Object --------------------------------------------------------------------------

template <class T>
T* Object::Instantiate(const T* original, Transform* parent) {
    if (original == nullptr) return nullptr;
    GameObject* copy = Instantiate(original->gameObject(), parent);
    return copy == nullptr ? nullptr : dynamic_cast<T*>(CopyOfComponent(original, copy));
}

template <class T>
T* Object::Instantiate(const T* original, Vector3 position, Quaternion rotation, Transform* parent) {
    if (original == nullptr) return nullptr;
    GameObject* copy = Instantiate(original->gameObject(), position, rotation, parent);
    return copy == nullptr ? nullptr : dynamic_cast<T*>(CopyOfComponent(original, copy));
}

template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
    for (Component* c : AllSceneComponents(includeInactive))
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (Component* c : AllSceneComponents(includeInactive))
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
}

} // namespace Engine
