/*
 * Stores placement relative to the parent and derives world values by walking up the parent chain.
 * World setters convert their input to local values, and MarkChanged then carries the change down
 * the subtree, bumping versions and telling hooks and listeners. World position and rotation are
 * cached against the transform's own version and the global link count s_links. Code that writes
 * the local fields directly must therefore call MarkChanged afterwards, and code that changes
 * parent links must bump s_links.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/EngineInternal.h"
#include "engine/core/GameObject.h"

namespace Engine {

namespace {

// Divides per axis and gives 0 for a zero scale instead of infinity or NaN: (6, 4, 5) by (2, 0, 5)
// is (3, 0, 1).
Vector3 DivideScale(Vector3 v, Vector3 s) {
    auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

} // namespace

// Parent, children, listeners, version and cached world values are left at their defaults, so the
// copy starts unlinked and works out its world values afresh.
Transform::Transform(const Transform& other)
    : Component(other),
      m_localPosition(other.m_localPosition),
      m_localRotation(other.m_localRotation),
      m_localScale(other.m_localScale) {}

Transform::~Transform() = default;

// --- local placement --------------------------------------------------------------------------------

void Transform::SetLocalPosition(Vector3 position) {
    m_localPosition = position;
    MarkChanged();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    m_localRotation = rotation;
    MarkChanged();
}

void Transform::SetLocalScale(Vector3 scale) {
    m_localScale = scale;
    MarkChanged();
}

// --- world placement --------------------------------------------------------------------------------

Vector3 Transform::position() const {
    if (m_parent == nullptr) return m_localPosition;
    // An ancestor's change reaches m_version through MarkChanged, so comparing the two counters is
    // enough and no parent needs checking. The cached version starts at the largest value, which
    // forces the first read to compute.
    if (m_positionVersion != m_version || m_positionLinks != s_links) {
        m_worldPosition = m_parent->TransformPoint(m_localPosition);
        m_positionVersion = m_version;
        m_positionLinks = s_links;
    }
    return m_worldPosition;
}

void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(m_parent != nullptr ? m_parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::rotation() const {
    if (m_parent == nullptr) return m_localRotation;
    if (m_rotationVersion != m_version || m_rotationLinks != s_links) {
        m_worldRotation = m_parent->rotation() * m_localRotation;
        m_rotationVersion = m_version;
        m_rotationLinks = s_links;
    }
    return m_worldRotation;
}

void Transform::SetRotation(Quaternion rotation) {
    // Solves parent * local = world for local; quaternion products do not commute, so the inverse
    // has to stand on the left.
    SetLocalRotation(m_parent != nullptr ? Quaternion::Inverse(m_parent->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    if (m_parent != nullptr) {
        m_localPosition = m_parent->InverseTransformPoint(position);
        m_localRotation = Quaternion::Inverse(m_parent->rotation()) * rotation;
    } else {
        m_localPosition = position;
        m_localRotation = rotation;
    }
    // Both fields are written before this single call, so the subtree and listeners are notified
    // once and see the finished placement.
    MarkChanged();
}

Vector3 Transform::lossyScale() const {
    return m_parent != nullptr ? Vector3::Scale(m_parent->lossyScale(), m_localScale) : m_localScale;
}

// --- conversions ------------------------------------------------------------------------------------

Vector3 Transform::TransformPoint(Vector3 point) const {
    // Scale, then rotation, then translation: with scale 2, no rotation and position (1, 0, 0),
    // the point (1, 0, 0) becomes (3, 0, 0) in the parent's space.
    Vector3 v = m_localRotation * Vector3::Scale(m_localScale, point) + m_localPosition;
    return m_parent != nullptr ? m_parent->TransformPoint(v) : v;
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    // Undoes the ancestors' transforms first, then this one's steps in reverse order. An axis with
    // zero scale cannot be recovered and comes back as 0.
    Vector3 v = m_parent != nullptr ? m_parent->InverseTransformPoint(point) : point;
    return DivideScale(Quaternion::Inverse(m_localRotation) * (v - m_localPosition), m_localScale);
}

Vector3 Transform::InverseTransformDirection(Vector3 direction) const {
    return Quaternion::Inverse(rotation()) * direction;
}

Vector3 Transform::TransformVector(Vector3 vector) const {
    // Leaves out the translation, since a vector has no place of its own.
    Vector3 v = m_localRotation * Vector3::Scale(m_localScale, vector);
    return m_parent != nullptr ? m_parent->TransformVector(v) : v;
}

void Transform::Translate(Vector3 translation, bool selfSpace) {
    // The self-space offset is only rotated, so the object's scale does not stretch the distance
    // moved.
    SetPosition(position() + (selfSpace ? TransformDirection(translation) : translation));
}

void Transform::Rotate(Vector3 eulerDegrees, bool selfSpace) {
    const Quaternion q = Quaternion::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world axes.
    if (selfSpace) SetLocalRotation(m_localRotation * q);
    else SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    const Vector3 dir = worldPosition - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation is kept.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

// --- hierarchy --------------------------------------------------------------------------------------

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    GameObject* go = gameObject();
    // IsChildOf also answers true for the transform itself, so this refuses self-parenting as well
    // as cycles, which would make the walks up the parents endless.
    if (parent != nullptr && parent->IsChildOf(this)) {
        detail::LogError("SetParent: " + parent->name() + " lies inside the subtree of " + name());
        return;
    }
    if (parent != nullptr && parent->gameObject()->m_destroying) {
        detail::LogError("SetParent: " + parent->name() + " is being destroyed");
        return;
    }
    // Must be read before the links change, because these values are worked out through the old
    // parent.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    Transform* oldParent = m_parent;
    if (oldParent != nullptr) {
        auto& siblings = oldParent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    } else {
        detail::RemoveRoot(go->m_sceneHandle, go);
    }
    m_parent = parent;
    // Values cached under the old parent become stale here, before MarkChanged runs further down;
    // the new count makes reads in between compute again.
    ++s_links;
    if (parent != nullptr) {
        parent->m_children.push_back(this);
        ObjectLifecycle::Relinked(go);
    } else {
        detail::AddRoot(go->m_sceneHandle, go);
    }
    if (worldPositionStays) {
        if (parent != nullptr) {
            // Finds the local values that give the old world placement under the new parent: world
            // x 5 below an unrotated, unscaled parent at x 2 becomes local x 3.
            m_localRotation = Quaternion::Inverse(parent->rotation()) * worldRotation;
            m_localPosition = parent->InverseTransformPoint(worldPosition);
            m_localScale = DivideScale(worldScale, parent->lossyScale());
        } else {
            m_localRotation = worldRotation;
            m_localPosition = worldPosition;
            m_localScale = worldScale;
        }
    }
    // The calls below run overridable hooks and listeners, so this reference is tested before the
    // final sync in case the transform was destroyed meanwhile.
    Ref<Transform> self(this);
    ObjectLifecycle::RefreshSubtree(go);
    MarkChanged();
    OnParentChanged();
    if (oldParent != nullptr) oldParent->OnChildrenChanged();
    if (parent != nullptr) parent->OnChildrenChanged();
    if (self) ObjectLifecycle::SyncSubtree(go);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->m_parent != nullptr) t = t->m_parent;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        detail::LogError("GetChild: index " + std::to_string(index) + " is out of range for " + name());
        return nullptr;
    }
    return m_children[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    const Transform* current = this;
    while (!path.empty()) {
        // Takes one name per turn: "Body/Arm" gives "Body" and leaves "Arm". Among children of
        // equal name the first is followed, with no return to try the others.
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* child : current->m_children)
            if (child->name() == part) {
                next = child;
                break;
            }
        if (next == nullptr) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform* other) const {
    // The walk stops before comparing with null, so a null argument gives false.
    for (const Transform* t = this; t != nullptr; t = t->m_parent)
        if (t == other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (m_parent != nullptr) {
        const auto& s = m_parent->m_children;
        return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
    }
    const auto* roots = detail::RootsOf(gameObject()->m_sceneHandle);
    if (roots == nullptr) return 0;
    const auto it = std::find(roots->begin(), roots->end(), gameObject());
    return it == roots->end() ? 0 : static_cast<int>(it - roots->begin());
}

void Transform::SetSiblingIndex(int index) {
    auto move = [&](auto& list, auto* item) {
        // The item is removed before the index is applied, so the index counts the list without
        // it: moving A to 1 in A, B, C gives B, A, C, and 99 is clamped to the end.
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        list.erase(it);
        const int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + clamped, item);
    };
    if (m_parent != nullptr) {
        move(m_parent->m_children, this);
        m_parent->OnChildrenChanged();
    } else if (auto* roots = detail::RootsOf(gameObject()->m_sceneHandle)) {
        move(*roots, gameObject());
    }
    MarkChanged();
}

void Transform::SetAsLastSibling() {
    int count = 0;
    if (m_parent != nullptr) count = m_parent->childCount();
    else if (const auto* roots = detail::RootsOf(gameObject()->m_sceneHandle)) count = static_cast<int>(roots->size());
    SetSiblingIndex(count - 1);
}

void Transform::DetachChildren() {
    // SetParent erases each child from m_children, so the loop runs over a copy.
    const auto children = m_children;
    for (Transform* child : children) child->SetParent(nullptr, true);
}

// --- change tracking ----------------------------------------------------------------------------------

void Transform::MarkChanged() {
    m_hasChanged = true;
    // Bumped before the hook and listeners run, so a world value they read from this transform is
    // computed afresh. Children follow last, so a parent is notified ahead of its subtree.
    ++m_version;
    OnTransformChanged();
    for (TransformListener* listener : m_listeners) listener->TransformChanged(*this);
    for (Transform* child : m_children) child->MarkChanged();
}

void Transform::AddListener(TransformListener* listener) {
    // Listeners are held as plain pointers and not owned, so one must be removed before it is
    // destroyed.
    if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end()) m_listeners.push_back(listener);
}

void Transform::RemoveListener(TransformListener* listener) { m_listeners.EraseValue(listener); }

void Transform::NotifyLayerChanged() {
    for (TransformListener* listener : m_listeners) listener->LayerChanged(*this);
}

void Transform::TakeOver(Transform& other) {
    m_localPosition = other.m_localPosition;
    m_localRotation = other.m_localRotation;
    m_localScale = other.m_localScale;
    // Carrying the version over keeps the counter from falling back for readers that remember an
    // earlier value.
    m_version = other.m_version;
    m_listeners = std::move(other.m_listeners);
    other.m_listeners.clear();
    m_parent = other.m_parent;
    ++s_links;
    // Replacing the pointer in place keeps the sibling index. A root needs no such step, because
    // root lists hold game objects, not transforms.
    if (m_parent != nullptr) std::replace(m_parent->m_children.begin(), m_parent->m_children.end(), &other, this);
    m_children = std::move(other.m_children);
    // Emptied, along with its parent link, so the replaced transform no longer refers to a
    // hierarchy that now belongs to this one.
    other.m_children.clear();
    for (Transform* child : m_children) child->m_parent = this;
    other.m_parent = nullptr;
}

} // namespace Engine
