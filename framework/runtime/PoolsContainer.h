#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/math/Quaternion.h"
#include "framework/runtime/CustomPool.h"
#include "framework/utilities/Debug.h"

namespace Zandu {

/// One `CustomPool<T>` per template, all under one parent transform. It remembers which template each copy
/// it spawned came from, so a copy can be released without naming its pool. Main thread only.
template <class T>
class PoolsContainer {
public:
    /// Limit given to each pool the container creates afterwards; 0 or less means no limit.
    int limitNumber = 0;

    /// A container whose pools put their copies under `pContainer`.
    explicit PoolsContainer(Engine::Transform* pContainer) : container(pContainer) {}
    /// A container on a new object `pContainerName` under `pParent` (at its local origin, world rotation
    /// identity); each pool it creates prepares `pInitialNumber` copies.
    PoolsContainer(std::string pContainerName, int pInitialNumber, Engine::Transform* pParent)
        : m_initialNumber(pInitialNumber) {
        Engine::GameObject* host = Engine::GameObject::Create(std::move(pContainerName));
        host->transform()->SetParent(pParent, true);
        host->transform()->SetLocalPosition(Engine::Vector3{0, 0, 0});
        host->transform()->SetRotation(Engine::Quaternion::identity());
        container = host->transform();
    }
    PoolsContainer(const PoolsContainer&) = delete;
    PoolsContainer& operator=(const PoolsContainer&) = delete;

    /// The pool of `pPrefab`, created when missing; null without a template.
    CustomPool<T>* Get(T* pPrefab) {
        if (pPrefab == nullptr) return nullptr;
        if (CustomPool<T>* pool = Find(KeyOf(pPrefab))) return pool;
        return Create(pPrefab);
    }
    /// Like `Get`, but logs when the template has a pool already.
    CustomPool<T>* Add(T* pPrefab) {
        if (pPrefab == nullptr) return nullptr;
        if (CustomPool<T>* pool = Find(KeyOf(pPrefab))) {
            Debug::Log("Pool Prefab " + pPrefab->name() + " has already existed!");
            return pool;
        }
        return Create(pPrefab);
    }
    /// Stores a pool built elsewhere, or merges its lists into the stored pool of the same template.
    void Add(std::unique_ptr<CustomPool<T>> pPool) {
        if (!pPool || pPool->Prefab() == nullptr) return;
        const int key = KeyOf(pPool->Prefab());
        CustomPool<T>* stored = Find(key);
        if (stored == nullptr) {
            poolDict.emplace_back(key, std::move(pPool));
            return;
        }
        Merge(pPool->ActiveList(), stored->ActiveList());
        Merge(pPool->InactiveList(), stored->InactiveList());
    }
    /// `Get`, then `AddOutsiders` with `pBuiltInObjs`.
    CustomPool<T>* CreatePool(T* pPrefab, const std::vector<T*>& pBuiltInObjs) {
        CustomPool<T>* pool = Get(pPrefab);
        if (pool != nullptr) pool->AddOutsiders(pBuiltInObjs);
        return pool;
    }

    /// Spawns a copy of `prefab` at world (0, 0, 0).
    T* Spawn(T* prefab) { return Spawn(prefab, Engine::Vector3{0, 0, 0}, true); }
    /// Spawns a copy of `prefab` at the world position of `transform`.
    T* Spawn(T* prefab, const Engine::Transform* transform) {
        return Spawn(prefab, transform != nullptr ? transform->position() : Engine::Vector3{0, 0, 0}, true);
    }
    /// Spawns a copy of `prefab` at `position`, world or local.
    T* Spawn(T* prefab, Engine::Vector3 position, bool pIsWorldPosition) {
        CustomPool<T>* pool = Get(prefab);
        if (pool == nullptr) return nullptr;
        T* copy = pool->Spawn(position, pIsWorldPosition);
        if (copy != nullptr) m_idOfAllClones.try_emplace(copy->gameObject()->GetInstanceID(), KeyOf(prefab));
        return copy;
    }

    /// Returns a copy to its pool (asking every pool when the container did not spawn it).
    void Release(T* pObj) {
        if (pObj == nullptr) return;
        auto it = m_idOfAllClones.find(pObj->gameObject()->GetInstanceID());
        if (it != m_idOfAllClones.end()) {
            Release(it->second, pObj);
            return;
        }
        for (auto& [key, pool] : poolDict) pool->Release(pObj);
    }
    /// Returns a copy to the pool of `pPrefab`.
    void Release(T* pPrefab, T* pObj) {
        if (pPrefab == nullptr) return;
        Release(KeyOf(pPrefab), pObj);
    }
    /// Returns a copy to the pool stored under `pPrefabId` (every pool is asked when there is none).
    void Release(int pPrefabId, T* pObj) {
        if (CustomPool<T>* pool = Find(pPrefabId)) {
            pool->Release(pObj);
            return;
        }
        for (auto& [key, pool] : poolDict) pool->Release(pObj);
    }
    /// Offers the object to every pool.
    void Release(Engine::GameObject* pObj) {
        for (auto& [key, pool] : poolDict) pool->Release(pObj);
    }
    /// `ReleaseAll` on every pool.
    void ReleaseAll() {
        for (auto& [key, pool] : poolDict) pool->ReleaseAll();
    }

    /// Every pool's copies in use, pool after pool.
    std::vector<T*> GetActiveList() {
        std::vector<T*> copies;
        for (auto& [key, pool] : poolDict) Append(pool->ActiveList(), copies);
        return copies;
    }
    /// For each pool, its copies in use, then its ready copies.
    std::vector<T*> GetAllItems() {
        std::vector<T*> copies;
        for (auto& [key, pool] : poolDict) {
            Append(pool->ActiveList(), copies);
            Append(pool->InactiveList(), copies);
        }
        return copies;
    }
    /// The first pool's copy whose object is `pObj`; null when none.
    T* FindComponent(const Engine::GameObject* pObj) const {
        for (const auto& [key, pool] : poolDict) {
            if (T* found = pool->FindComponent(pObj)) return found;
        }
        return nullptr;
    }
    /// Number of pools.
    std::size_t PoolCount() const { return poolDict.size(); }

private:
    static int KeyOf(const T* prefab) { return prefab->gameObject()->GetInstanceID(); }

    CustomPool<T>* Find(int key) const {
        for (const auto& [k, pool] : poolDict) {
            if (k == key) return pool.get();
        }
        return nullptr;
    }
    CustomPool<T>* Create(T* pPrefab) {
        auto pool = std::make_unique<CustomPool<T>>(pPrefab, m_initialNumber, container.Get(), std::string(), true);
        pool->SetLimitNumber(limitNumber);
        CustomPool<T>* raw = pool.get();
        poolDict.emplace_back(KeyOf(pPrefab), std::move(pool));
        return raw;
    }
    static void Merge(const std::vector<Engine::Ref<T>>& from, std::vector<Engine::Ref<T>>& to) {
        for (const auto& copy : from) {
            if (std::find(to.begin(), to.end(), copy) == to.end()) to.push_back(copy);
        }
    }
    static void Append(const std::vector<Engine::Ref<T>>& from, std::vector<T*>& to) {
        for (const auto& copy : from) {
            if (T* live = copy.Get()) to.push_back(live);
        }
    }

    // Pools keyed by the instance id of their template's object, in the order they were added.
    std::vector<std::pair<int, std::unique_ptr<CustomPool<T>>>> poolDict;
    Engine::Ref<Engine::Transform> container;
    int m_initialNumber = 0;
    // Object id of every copy spawned through the container -> object id of its template. Only grows.
    std::unordered_map<int, int> m_idOfAllClones;
};

}  // namespace Zandu
