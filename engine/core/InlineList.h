#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>

namespace Engine {

/// A list of pointers that holds its first `N` entries in place and moves to the heap only beyond them.
/// For the per-object lists that almost always hold one or two entries (a transform's listeners, a body's
/// colliders): making and destroying thousands of such objects then allocates nothing for them.
template <class T, std::size_t N>
class InlineList {
    static_assert(std::is_pointer_v<T>, "InlineList holds pointers");

public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    InlineList() = default;
    InlineList(const InlineList& other) { Assign(other); }
    InlineList(InlineList&& other) noexcept { Take(other); }
    InlineList& operator=(const InlineList& other) {
        if (this != &other) {
            clear();
            Assign(other);
        }
        return *this;
    }
    InlineList& operator=(InlineList&& other) noexcept {
        if (this != &other) {
            Release();
            Take(other);
        }
        return *this;
    }
    ~InlineList() { Release(); }

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    T* begin() { return Data(); }
    T* end() { return Data() + m_size; }
    const T* begin() const { return Data(); }
    const T* end() const { return Data() + m_size; }
    T& operator[](std::size_t i) { return Data()[i]; }
    const T& operator[](std::size_t i) const { return Data()[i]; }
    T& front() { return Data()[0]; }
    const T& front() const { return Data()[0]; }
    T& back() { return Data()[m_size - 1]; }
    const T& back() const { return Data()[m_size - 1]; }

    void push_back(T value) {
        if (m_size == Capacity()) Grow();
        Data()[m_size++] = value;
    }
    void pop_back() { --m_size; }
    /// Empties the list; memory on the heap is kept for reuse.
    void clear() { m_size = 0; }
    /// Removes `[first, last)`, keeping the order of the rest; answers where the rest now starts.
    T* erase(T* first, T* last) {
        T* out = std::copy(last, end(), first);
        m_size = static_cast<std::size_t>(out - Data());
        return first;
    }
    T* erase(T* at) { return erase(at, at + 1); }
    /// Removes every entry equal to `value`, keeping the order of the rest.
    void EraseValue(T value) { erase(std::remove(begin(), end(), value), end()); }

private:
    T* Data() { return m_heap ? m_heap.get() : m_inline; }
    const T* Data() const { return m_heap ? m_heap.get() : m_inline; }
    std::size_t Capacity() const { return m_heap ? m_capacity : N; }
    void Grow() {
        const std::size_t capacity = Capacity() * 2;
        std::unique_ptr<T[]> heap(new T[capacity]);
        std::copy(begin(), end(), heap.get());
        m_heap = std::move(heap);
        m_capacity = capacity;
    }
    void Assign(const InlineList& other) {
        for (T value : other) push_back(value);
    }
    void Take(InlineList& other) {
        m_size = other.m_size;
        if (other.m_heap) {
            m_heap = std::move(other.m_heap);
            m_capacity = other.m_capacity;
        } else {
            std::copy(other.m_inline, other.m_inline + other.m_size, m_inline);
        }
        other.m_size = 0;
        other.m_capacity = 0;
    }
    void Release() {
        m_heap.reset();
        m_capacity = 0;
        m_size = 0;
    }

    T m_inline[N] = {};
    std::unique_ptr<T[]> m_heap;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

} // namespace Engine
