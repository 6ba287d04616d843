#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InlineList.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Transform;

/// Told of changes to the transforms it listens to, so an engine subsystem (physics) marks only what changed
/// instead of looking at every object each frame. The calls come in the middle of the change: a listener notes
/// the transform and returns; it must not move, reparent or destroy anything from them.
class TransformListener {
public:
    /// The transform's world placement or parent changed (directly or through an ancestor).
    virtual void TransformChanged(Transform& transform) = 0;
    /// The layer of the transform's game object changed.
    virtual void LayerChanged(Transform& transform) = 0;

protected:
    ~TransformListener() = default;
};

/// Position, rotation and scale of a game object, and its place in the hierarchy.
/// World values compose the parents' from the root down (scale, then rotation, then translation).
/// Derivable: RectTransform adds layout state and reacts to changes through the protected hooks.
class Transform : public Component {
public:
    /// Tells `GameObject::AddComponent` that this type replaces the object's transform.
    static constexpr bool kIsTransform = true;

    Transform() { m_kind = Kind::Transform; }
    ~Transform() override;

    // --- local placement --------------------------------------------------------------------------
    /// Position relative to the parent, in the parent's space.
    Vector3 localPosition() const { return m_localPosition; }
    /// Sets the position relative to the parent.
    void SetLocalPosition(Vector3 position);
    /// Rotation relative to the parent.
    Quaternion localRotation() const { return m_localRotation; }
    /// Sets the rotation relative to the parent.
    void SetLocalRotation(Quaternion rotation);
    /// Scale relative to the parent.
    Vector3 localScale() const { return m_localScale; }
    /// Sets the scale relative to the parent.
    void SetLocalScale(Vector3 scale);
    /// Local rotation as Euler angles in degrees.
    Vector3 localEulerAngles() const { return m_localRotation.eulerAngles(); }
    /// Sets the local rotation from Euler angles in degrees.
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    // --- world placement --------------------------------------------------------------------------
    /// Position in world space.
    Vector3 position() const;
    /// Moves the object to `position` in world space.
    void SetPosition(Vector3 position);
    /// Rotation in world space.
    Quaternion rotation() const;
    /// Sets the rotation in world space.
    void SetRotation(Quaternion rotation);
    /// Sets world position and rotation together.
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    /// World rotation as Euler angles in degrees.
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    /// Sets the world rotation from Euler angles in degrees.
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    /// Approximate world scale: the product of the local scales up to the root (exact without skew).
    Vector3 lossyScale() const;
    /// The object's +Z axis in world space.
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    /// The object's +X axis in world space.
    Vector3 right() const { return rotation() * Vector3::right(); }
    /// The object's +Y axis in world space.
    Vector3 up() const { return rotation() * Vector3::up(); }

    // --- conversions ------------------------------------------------------------------------------
    /// A point from this object's local space to world space.
    Vector3 TransformPoint(Vector3 point) const;
    /// A point from world space to this object's local space.
    Vector3 InverseTransformPoint(Vector3 point) const;
    /// A direction from local to world space (rotation only).
    Vector3 TransformDirection(Vector3 direction) const { return rotation() * direction; }
    /// A direction from world to local space (rotation only).
    Vector3 InverseTransformDirection(Vector3 direction) const;
    /// A vector from local to world space (rotation and scale).
    Vector3 TransformVector(Vector3 vector) const;
    /// Moves the object by `translation`, in world space or (when `selfSpace`) along its own axes.
    void Translate(Vector3 translation, bool selfSpace = true);
    /// Rotates by Euler angles in degrees, about its own axes or (when !`selfSpace`) the world axes.
    void Rotate(Vector3 eulerDegrees, bool selfSpace = true);
    /// Turns the object so its forward points at `worldPosition`.
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());

    // --- hierarchy --------------------------------------------------------------------------------
    /// The parent, or null at the root.
    Transform* parent() const { return m_parent; }
    /// Reparents; with `worldPositionStays` the world placement is kept, else the local one.
    /// Null moves it to the root of its scene. A parent inside its own subtree is refused.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    /// The topmost ancestor (itself at the root).
    Transform* root() const;
    /// Number of children.
    int childCount() const { return static_cast<int>(m_children.size()); }
    /// The child at `index` (null and an error when out of range).
    Transform* GetChild(int index) const;
    /// The children in order.
    const std::vector<Transform*>& children() const { return m_children; }
    /// The descendant reached by the slash-separated path of child names ("Body/Arm"), or null.
    Transform* Find(std::string_view path) const;
    /// Whether this is `other` or one of its descendants.
    bool IsChildOf(const Transform* other) const;
    /// Its index among its siblings (among the scene's roots for a root).
    int GetSiblingIndex() const;
    /// Moves it to `index` among its siblings (clamped).
    void SetSiblingIndex(int index);
    /// Moves it first among its siblings.
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    /// Moves it last among its siblings.
    void SetAsLastSibling();
    /// Removes every child from this transform, keeping their world placement.
    void DetachChildren();

    // --- change tracking --------------------------------------------------------------------------
    /// Set when its world placement or parent changed (also through an ancestor); readers clear it.
    bool hasChanged() const { return m_hasChanged; }
    /// Sets or clears the change flag.
    void SetHasChanged(bool value) { m_hasChanged = value; }
    /// A counter that grows on every change of its world placement or parent; never cleared.
    std::uint64_t version() const { return m_version; }
    /// Starts telling `listener` of this transform's changes (once, however often it is added).
    void AddListener(TransformListener* listener);
    /// Stops telling `listener`.
    void RemoveListener(TransformListener* listener);
    /// Tells the listeners that its game object's layer changed.
    void NotifyLayerChanged();

    /// Copies placement only, not the hierarchy: the copy has no parent or children until linked.
    Transform(const Transform& other);
    /// A copy of the placement; `Instantiate` links the copies into the new tree.
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Transform>(*this); }

protected:
    /// Called after its world placement changed (directly or through an ancestor).
    virtual void OnTransformChanged() {}
    /// Called after its parent changed.
    virtual void OnParentChanged() {}
    /// Called after a child was added, removed or reordered.
    virtual void OnChildrenChanged() {}
    /// Marks this transform and its subtree changed.
    void MarkChanged();

private:
    friend class GameObject;
    friend class ObjectLifecycle;

    /// Transfers hierarchy and placement from `other`, which is being replaced.
    void TakeOver(Transform& other);

    Vector3 m_localPosition;
    Quaternion m_localRotation;
    Vector3 m_localScale = Vector3::one();
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    std::uint64_t m_version = 0;
    // World position and rotation as last worked out, each valid while its version and link count are current:
    // every change of placement bumps the version of the transform and its subtree, and every relink that
    // bypasses that (creation, copies, destruction) bumps the link count, so a cached value is always the one
    // the walk up the parents would give. A copy starts with nothing cached.
    mutable Vector3 m_worldPosition;
    mutable Quaternion m_worldRotation;
    mutable std::uint64_t m_positionVersion = ~std::uint64_t(0), m_positionLinks = 0;
    mutable std::uint64_t m_rotationVersion = ~std::uint64_t(0), m_rotationLinks = 0;
    /// Counts the links and unlinks of parents made without marking the subtree changed.
    static inline std::uint64_t s_links = 0;
    InlineList<TransformListener*, 2> m_listeners; // never copied: each copy's components add themselves
    bool m_hasChanged = true;
};

} // namespace Engine
