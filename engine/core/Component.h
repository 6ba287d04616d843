#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

class GameObject;
class Transform;

/// Something attached to a game object. The engine calls its lifecycle hooks:
/// Awake once, when its object is first active in a scene; OnEnable and OnDisable as it starts and stops
/// taking part (object active in the hierarchy, and enabled for a Behaviour); OnDestroy when it is
/// destroyed after having awoken.
///
/// Copies for `Instantiate`: derive through `Cloneable<Derived, Base>` (which uses the copy constructor)
/// and override `OnRemap` to remap the references a copy must point inside its new tree.
class Component : public Object {
public:
    /// Tells `GameObject::AddComponent` that this type replaces the object's transform.
    static constexpr bool kIsTransform = false;

    // --- owner ------------------------------------------------------------------------------------
    /// The game object this component is attached to.
    GameObject* gameObject() const { return m_gameObject; }
    /// The transform of that game object.
    Transform* transform() const;
    /// The game object's name.
    const std::string& name() const override;
    /// Renames the game object.
    void SetName(std::string name) override;
    /// The game object's tag.
    const std::string& tag() const;
    /// Whether the game object's tag equals `tag`.
    bool CompareTag(std::string_view tag) const;

    /// Whether it is being destroyed right now (its OnDisable/OnDestroy are running).
    bool IsBeingDestroyed() const { return m_destroying; }

    // --- sibling components (forwarded to the game object) ------------------------------------------
    /// The first component of type T on the same object, or null.
    template <class T>
    T* GetComponent() const;
    /// Every component of type T on the same object.
    template <class T>
    std::vector<T*> GetComponents() const;
    /// The first T on this object or its descendants (active ones unless `includeInactive`).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    /// The first T on this object or its ancestors (active ones unless `includeInactive`).
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    /// Every T on this object and its descendants, depth first in child order.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // --- copying ----------------------------------------------------------------------------------
    /// A detached copy of this component for `Instantiate`; null when the type cannot be copied
    /// (the copy then lacks it and an error is logged). `Cloneable` provides it.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    /// Called on each copy once the whole tree is copied: remap references with `remap(m_field)`.
    virtual void OnRemap(const RefRemap& remap) {}

protected:
    Component() { m_kind = Kind::Component; }
    /// Copies the component's settings; the copy belongs to no object until it is attached.
    Component(const Component& other) : Object(other) {}

    // --- lifecycle hooks --------------------------------------------------------------------------
    /// Once, when the object is first active in a scene (also for a disabled Behaviour).
    virtual void Awake() {}
    /// Whenever the component starts taking part: object active in hierarchy and, for a Behaviour, enabled.
    virtual void OnEnable() {}
    /// Whenever it stops taking part (deactivated, disabled, or before OnDestroy).
    virtual void OnDisable() {}
    /// When destroyed, if it had awoken.
    virtual void OnDestroy() {}
    /// Whether the component counts as enabled (always for a plain component).
    virtual bool IsEnabledFlag() const { return true; }

    /// Engine-side enable work done before OnEnable (derived engine classes register themselves here).
    virtual void OnEngineEnable() {}
    /// Engine-side disable work done after OnDisable.
    virtual void OnEngineDisable() {}

    /// Brings the component's awake and enabled state in line with its object and its enabled flag,
    /// calling Awake, OnEnable or OnDisable as needed. Deferred while a scene or a copy is being built.
    void SyncLifecycle();
    /// Whether Awake has run.
    bool awoken() const { return m_awoken; }
    /// Whether the component takes part now: awoken, its object live and itself enabled (OnEnable has run).
    bool participating() const { return m_enabledCalled; }

private:
    friend class GameObject;
    friend class ObjectLifecycle;

    GameObject* m_gameObject = nullptr;
    bool m_awoken = false;
    bool m_enabledCalled = false;
    bool m_syncQueued = false;
    bool m_destroying = false;
};

/// A component that can be switched on and off.
class Behaviour : public Component {
public:
    /// Whether the behaviour is switched on.
    bool enabled() const { return m_enabled; }
    /// Switches the behaviour on or off (OnEnable/OnDisable follow when its object is active).
    void SetEnabled(bool enabled);
    /// Whether it is enabled and its object is active in a scene (and Awake has run).
    bool isActiveAndEnabled() const;

protected:
    Behaviour() = default;
    /// Copies the enabled flag.
    Behaviour(const Behaviour& other) : Component(other), m_enabled(other.m_enabled) {}
    bool IsEnabledFlag() const override { return m_enabled; }

private:
    bool m_enabled = true;
};

/// Makes a component copyable by its copy constructor: `class Spinner : public Cloneable<Spinner, MonoBehaviour>`.
/// Engine bookkeeping is never copied; fields are, so `Ref` fields still point at the original tree until
/// `OnRemap` remaps them.
template <class Derived, class Base>
class Cloneable : public Base {
public:
    /// A copy made by `Derived`'s copy constructor.
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

protected:
    using Base::Base;
};

} // namespace Engine
