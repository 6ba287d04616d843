#pragma once

#include <cstdint>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <vector>

namespace Engine {

class Object;

namespace detail {
/// One entry of the table of live engine objects: the object and the generation that owns the slot.
struct ObjectSlot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
/// The table of live engine objects, indexed by slot (slot 0 is never used). Main thread only.
extern std::vector<ObjectSlot> g_objectSlots;
/// The table of live engine objects.
inline std::vector<ObjectSlot>& ObjectSlots() { return g_objectSlots; }
/// The object living in `slot` under `generation`, or null once it has been destroyed.
inline Object* LookupObject(std::uint32_t slot, std::uint32_t generation) {
    auto& slots = ObjectSlots();
    if (slot >= slots.size()) return nullptr;
    const ObjectSlot& s = slots[slot];
    return s.generation == generation ? s.object : nullptr;
}
/// Slot and generation of a live object (both 0 for null).
void ObjectHandleOf(const Object* object, std::uint32_t& slot, std::uint32_t& generation);
} // namespace detail

/// A non-owning handle to an engine object that reads null once the object has been destroyed
/// (after the deferred destroy has run). Cheap to copy (two integers); never dangles.
/// Keep engine objects you do not own in a Ref, never in a raw pointer across frames.
template <class T>
class Ref {
public:
    /// A null reference.
    constexpr Ref() = default;
    /// A null reference.
    constexpr Ref(std::nullptr_t) {}
    /// A reference to `object` (null when `object` is null).
    Ref(const T* object) { detail::ObjectHandleOf(object, m_slot, m_generation); }
    /// A reference to the same object through a base type.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    /// The object, or null once it has been destroyed.
    T* Get() const { return static_cast<T*>(detail::LookupObject(m_slot, m_generation)); }
    /// The object; must not be null.
    T* operator->() const { return Get(); }
    /// The object; must not be null.
    T& operator*() const { return *Get(); }
    /// Whether the object is alive.
    explicit operator bool() const { return Get() != nullptr; }
    /// The same object as a `U` when it is one, else a null reference.
    template <class U>
    Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(Get())); }
    /// Drops the reference.
    void Reset() { m_slot = 0; m_generation = 0; }

    /// Two references are equal when both read null or both name the same live object.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    /// True when the object is absent or destroyed.
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    /// Compares with a raw pointer.
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

    /// Slot of the referenced object in the object table (0 for null); with `generation()`, an identity key.
    std::uint32_t slot() const { return m_slot; }
    /// Generation of the referenced slot.
    std::uint32_t generation() const { return m_generation; }

private:
    std::uint32_t m_slot = 0;
    std::uint32_t m_generation = 0;
};

} // namespace Engine

template <class T>
struct std::hash<Engine::Ref<T>> {
    std::size_t operator()(const Engine::Ref<T>& r) const noexcept {
        return std::hash<const void*>()(static_cast<const void*>(r.Get()));
    }
};
