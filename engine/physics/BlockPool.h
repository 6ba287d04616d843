#pragma once

// Physics-internal: fixed-size blocks for the Bullet objects the world makes and drops by the thousand.

#include <cstddef>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define GULMORA_POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define GULMORA_POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define GULMORA_POOL_POISON(p, n) ((void)(p), (void)(n))
#define GULMORA_POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace Engine::detail {

/// Blocks of one size, handed out from large chunks and taken back onto a free list. A stage that tears down
/// thousands of bodies at once then pays no allocator work per object, and the blocks serve the next ones.
/// Chunks are kept until the process ends (the pools are never destroyed, as the world is not), so a block
/// freed late stays safe. Main thread only, as the physics world is.
class BlockPool {
public:
    explicit BlockPool(std::size_t size) : m_size((size + kAlign - 1) / kAlign * kAlign) {}
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    void* Allocate() {
        if (m_free == nullptr) Grow();
        Block* block = m_free;
        GULMORA_POOL_UNPOISON(block, m_size);
        m_free = block->next;
        return block;
    }

    void Release(void* p) {
        if (p == nullptr) return;
        auto* block = static_cast<Block*>(p);
        block->next = m_free;
        m_free = block;
        GULMORA_POOL_POISON(reinterpret_cast<char*>(block) + sizeof(Block), m_size - sizeof(Block));
    }

private:
    struct Block {
        Block* next;
    };
    static constexpr std::size_t kAlign = 16; // Bullet's vectors want 16-byte alignment
    static constexpr std::size_t kBlocksPerChunk = 256;

    void Grow() {
        auto* chunk = static_cast<char*>(::operator new(m_size * kBlocksPerChunk, std::align_val_t(kAlign)));
        m_chunks.push_back(chunk);
        // Handed out in address order, so objects made together lie together.
        for (std::size_t i = kBlocksPerChunk; i-- > 0;) Release(chunk + i * m_size);
    }

    std::size_t m_size;
    Block* m_free = nullptr;
    std::vector<char*> m_chunks;
};

/// A Bullet object whose memory comes from its size's pool. Deleting it through a pointer to its Bullet base
/// (the base destructors are virtual) still returns the block to the pool.
template <class Base>
struct Pooled final : Base {
    using Base::Base;

    static void* operator new(std::size_t) { return Pool().Allocate(); }
    static void operator delete(void* p) { Pool().Release(p); }

private:
    static BlockPool& Pool() {
        static BlockPool* pool = new BlockPool(sizeof(Pooled));
        return *pool;
    }
};

} // namespace Engine::detail
