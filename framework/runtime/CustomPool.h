#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "framework/runtime/TimerEvents.h"
#include "framework/utilities/ComponentExtension.h"

namespace Zandu {

/// Keeps copies of one template for reuse: copies in use (the active list, oldest first) and copies ready
/// for reuse (the inactive list, used as a stack). A copy is the component T on a copy of the template's
/// object; activating or deactivating a copy sets its object's own active flag. Main thread only.
///
/// Copies destroyed by other code (for instance with their parent) read absent and are dropped from the
/// lists when an operation meets them.
template <class T>
class CustomPool {
public:
    /// Called with each copy that a spawn hands out.
    std::function<void(T*)> onSpawn;

    // --- construction ---
    /// An empty pool that is never initialised (a pool filled from stored settings).
    CustomPool() = default;
    /// Pending delayed and conditional releases of a destroyed pool do nothing.
    ~CustomPool() { *m_self = nullptr; }
    CustomPool(const CustomPool&) = delete;
    CustomPool& operator=(const CustomPool&) = delete;
    /// A pool of `pPrefab` with `pInitialCount` prepared copies under `pParent` (a new "Pool_<name>" object
    /// when null); copies made by spawns are named `pName` (the template's name when empty).
    CustomPool(T* pPrefab, int pInitialCount, Engine::Transform* pParent = nullptr, std::string pName = {},
               bool pAutoRelocate = false)
        : m_Prefab(pPrefab), m_Parent(pParent), m_Name(std::move(pName)), m_AutoRelocate(pAutoRelocate),
          m_InitialCount(pInitialCount) {
        Init();
    }
    /// The same, with the template given as an object carrying a component T.
    CustomPool(Engine::GameObject* pPrefab, int pInitialCount, Engine::Transform* pParent = nullptr,
               std::string pName = {}, bool pAutoRelocate = false)
        : CustomPool(pPrefab != nullptr ? pPrefab->GetComponent<T>() : nullptr, pInitialCount, pParent,
                     std::move(pName), pAutoRelocate) {}

    // --- properties ---
    /// The template.
    T* Prefab() const { return m_Prefab.Get(); }
    /// Parent of the copies.
    Engine::Transform* Parent() const { return m_Parent.Get(); }
    /// Name given to copies that spawns instantiate.
    const std::string& Name() const { return m_Name; }
    /// Whether each spawned copy moves to the end of its parent's child order.
    bool pushToLastSibling() const { return m_PushToLastSibling; }
    /// Sets whether each spawned copy moves to the end of its parent's child order.
    void SetPushToLastSibling(bool value) { m_PushToLastSibling = value; }
    /// Most copies in use at once; 0 or less means no limit.
    int limitNumber() const { return m_LimitNumber; }
    /// Sets the most copies in use at once.
    void SetLimitNumber(int value) { m_LimitNumber = value; }
    /// Whether a spawn that finds no ready copy first takes back listed-as-active copies deactivated elsewhere.
    bool autoRelocate() const { return m_AutoRelocate; }
    /// The copies in use, oldest first (the pool's own list).
    std::vector<Engine::Ref<T>>& ActiveList() { return m_ActiveList; }
    /// The copies ready for reuse; the last is reused first (the pool's own list).
    std::vector<Engine::Ref<T>>& InactiveList() { return m_InactiveList; }
    /// Replaces the stored parent; existing copies stay where they are.
    void SetParent(Engine::Transform* pParent) { m_Parent = pParent; }
    /// Replaces the name given to new copies; existing copies keep theirs.
    void SetName(std::string pName) { m_Name = std::move(pName); }

    // --- copies ---
    /// Tops the ready copies up to `pInitialCount`.
    void Prepare(int pInitialCount) {
        DropDestroyed();
        const int shortfall = pInitialCount - static_cast<int>(m_InactiveList.size());
        if (shortfall <= 0 || !m_Prefab) return;
        ComponentExtension::Prepare(m_InactiveList, m_Prefab.Get(), m_Parent.Get(), shortfall, m_Prefab->name());
    }
    /// Hands out a copy at local position (0, 0, 0).
    T* Spawn() { return Spawn(Engine::Vector3{0, 0, 0}, false); }
    /// Hands out a copy at the world position of `pPoint`.
    T* Spawn(const Engine::Transform* pPoint) {
        return Spawn(pPoint != nullptr ? pPoint->position() : Engine::Vector3{0, 0, 0}, true);
    }
    /// Hands out a copy at `position`, world or local.
    T* Spawn(Engine::Vector3 position, bool pIsWorldPosition) {
        bool reused = false;
        return Spawn(position, pIsWorldPosition, reused);
    }
    /// Hands out a copy at `position`; `pReused` tells whether an existing copy was handed out. Null when
    /// the pool has no template.
    T* Spawn(Engine::Vector3 position, bool pIsWorldPosition, bool& pReused) {
        DropDestroyed();
        pReused = false;
        // At the limit the oldest copy in use is recycled, still active.
        if (m_LimitNumber > 0 && static_cast<int>(m_ActiveList.size()) == m_LimitNumber) {
            m_InactiveList.push_back(m_ActiveList.front());
            m_ActiveList.erase(m_ActiveList.begin());
        }
        if (m_InactiveList.empty() && m_AutoRelocate) RelocateInactive();
        if (!m_InactiveList.empty()) {
            pReused = true;
            return HandOut(position, pIsWorldPosition);
        }
        if (!m_Prefab) return nullptr;
        T* copy = Engine::Object::Instantiate(m_Prefab.Get(), m_Parent.Get());
        copy->SetName(m_Name);
        m_InactiveList.push_back(Engine::Ref<T>(copy));
        return HandOut(position, pIsWorldPosition);
    }
    /// Adopts an object the pool did not make, listed by its active state, under the pool's parent.
    void AddOutsider(T* pInSceneObj) {
        if (pInSceneObj == nullptr || Listed(m_ActiveList, pInSceneObj) || Listed(m_InactiveList, pInSceneObj)) return;
        (pInSceneObj->gameObject()->activeSelf() ? m_ActiveList : m_InactiveList).push_back(Engine::Ref<T>(pInSceneObj));
        pInSceneObj->transform()->SetParent(m_Parent.Get(), true);
    }
    /// Adopts each object, from the last to the first.
    void AddOutsiders(const std::vector<T*>& pInSceneObjs) {
        for (auto it = pInSceneObjs.rbegin(); it != pInSceneObjs.rend(); ++it) AddOutsider(*it);
    }

    // --- release ---
    /// Returns the copy `pObj` now; an object not in use here is ignored.
    void Release(T* pObj) {
        if (pObj == nullptr) return;
        for (std::size_t i = 0; i < m_ActiveList.size(); ++i) {
            if (m_ActiveList[i].Get() == pObj) {
                Active(m_ActiveList[i], false, static_cast<int>(i));
                return;
            }
        }
    }
    /// Returns `pObj` after `pDelay` seconds of scaled time (a newer delayed release of it wins).
    void Release(T* pObj, float pDelay) {
        if (pObj == nullptr) return;
        Engine::Ref<T> ref(pObj);
        auto countdown = std::make_shared<CountdownEvent>(pObj->GetInstanceID());
        countdown->waitTime = pDelay;
        countdown->onTimeOut = [self = std::weak_ptr<CustomPool*>(m_self), ref](float) {
            if (auto pool = self.lock(); pool && *pool) {
                if (T* live = ref.Get()) (*pool)->Release(live);
            }
        };
        TimerEventsInScene::Instance()->WaitForSeconds(countdown);
    }
    /// Returns `pObj` once `pCondition` holds (a newer conditional release of it wins).
    void Release(T* pObj, ConditionalDelegate pCondition) {
        if (pObj == nullptr) return;
        Engine::Ref<T> ref(pObj);
        auto wait = std::make_shared<ConditionEvent>(pObj->GetInstanceID());
        wait->triggerCondition = std::move(pCondition);
        wait->onTrigger = [self = std::weak_ptr<CustomPool*>(m_self), ref] {
            if (auto pool = self.lock(); pool && *pool) {
                if (T* live = ref.Get()) (*pool)->Release(live);
            }
        };
        TimerEventsInScene::Instance()->WaitForCondition(wait);
    }
    /// Returns the copy whose object is `pObj` now.
    void Release(Engine::GameObject* pObj) {
        if (pObj == nullptr) return;
        for (std::size_t i = 0; i < m_ActiveList.size(); ++i) {
            T* copy = m_ActiveList[i].Get();
            if (copy != nullptr && copy->gameObject()->GetInstanceID() == pObj->GetInstanceID()) {
                Active(m_ActiveList[i], false, static_cast<int>(i));
                return;
            }
        }
    }
    /// Returns the copy whose object is `pObj` after `pDelay` seconds of scaled time.
    void Release(Engine::GameObject* pObj, float pDelay) {
        if (pObj == nullptr) return;
        Engine::Ref<Engine::GameObject> ref(pObj);
        auto countdown = std::make_shared<CountdownEvent>(pObj->GetInstanceID());
        countdown->waitTime = pDelay;
        countdown->onTimeOut = [self = std::weak_ptr<CustomPool*>(m_self), ref](float) {
            if (auto pool = self.lock(); pool && *pool) {
                if (Engine::GameObject* live = ref.Get()) (*pool)->Release(live);
            }
        };
        TimerEventsInScene::Instance()->WaitForSeconds(countdown);
    }
    /// Returns the copy whose object is `pObj` once `pCondition` holds.
    void Release(Engine::GameObject* pObj, ConditionalDelegate pCondition) {
        if (pObj == nullptr) return;
        Engine::Ref<Engine::GameObject> ref(pObj);
        auto wait = std::make_shared<ConditionEvent>(pObj->GetInstanceID());
        wait->triggerCondition = std::move(pCondition);
        wait->onTrigger = [self = std::weak_ptr<CustomPool*>(m_self), ref] {
            if (auto pool = self.lock(); pool && *pool) {
                if (Engine::GameObject* live = ref.Get()) (*pool)->Release(live);
            }
        };
        TimerEventsInScene::Instance()->WaitForCondition(wait);
    }
    /// Returns every copy in use; the one last in use is reused first.
    void ReleaseAll() {
        for (auto& copy : m_ActiveList) {
            if (T* live = copy.Get()) {
                live->gameObject()->SetActive(false);
                m_InactiveList.push_back(copy);
            }
        }
        m_ActiveList.clear();
    }
    /// Destroys every copy and empties both lists.
    void DestroyAll() {
        for (auto* list : {&m_ActiveList, &m_InactiveList}) {
            for (auto& copy : *list) {
                if (T* live = copy.Get()) Engine::Object::Destroy(live->gameObject());
            }
            list->clear();
        }
    }
    /// Removes `pItem` from the pool and destroys its object.
    void Destroy(T* pItem) {
        if (pItem == nullptr) return;
        std::erase_if(m_ActiveList, [pItem](const Engine::Ref<T>& r) { return r.Get() == pItem; });
        std::erase_if(m_InactiveList, [pItem](const Engine::Ref<T>& r) { return r.Get() == pItem; });
        Engine::Object::Destroy(pItem->gameObject());
    }

    // --- queries ---
    /// `t` when it is in use here, else null.
    T* FindFromActive(const T* t) const { return Find(m_ActiveList, t); }
    /// `t` when it is ready for reuse here, else null.
    T* FindFromInactive(const T* t) const { return Find(m_InactiveList, t); }
    /// The copy in use at `pIndex`, or null outside the list.
    T* GetFromActive(int pIndex) const {
        if (pIndex < 0 || pIndex >= static_cast<int>(m_ActiveList.size())) return nullptr;
        return m_ActiveList[static_cast<std::size_t>(pIndex)].Get();
    }
    /// The copy whose object is `pObj`, searched in use first, then ready; null when none.
    T* FindComponent(const Engine::GameObject* pObj) const {
        if (pObj == nullptr) return nullptr;
        for (const auto* list : {&m_ActiveList, &m_InactiveList}) {
            for (const auto& copy : *list) {
                T* live = copy.Get();
                if (live != nullptr && live->gameObject()->GetInstanceID() == pObj->GetInstanceID()) return live;
            }
        }
        return nullptr;
    }

protected:
    /// Makes the pool ready: name, parent, prepared copies, and a scene template joining as a copy.
    void Init() {
        if (m_Initialized) return;
        T* prefab = m_Prefab.Get();
        if (m_Name.empty() && prefab != nullptr) m_Name = prefab->name();
        if (!m_Parent) m_Parent = Engine::GameObject::Create("Pool_" + m_Name)->transform();
        m_ActiveList.clear();
        m_InactiveList.clear();
        if (prefab != nullptr) {
            ComponentExtension::Prepare(m_InactiveList, prefab, m_Parent.Get(), m_InitialCount, prefab->name());
            if (!ComponentExtension::IsPrefab(prefab->gameObject())) {
                m_InactiveList.push_back(m_Prefab);
                prefab->transform()->SetParent(m_Parent.Get(), true);
                prefab->transform()->SetAsLastSibling();
                prefab->gameObject()->SetActive(false);
            }
        }
        m_Initialized = true;
    }

private:
    static bool Listed(const std::vector<Engine::Ref<T>>& list, const T* item) {
        return std::any_of(list.begin(), list.end(), [item](const Engine::Ref<T>& r) { return r.Get() == item; });
    }
    static T* Find(const std::vector<Engine::Ref<T>>& list, const T* item) {
        for (const auto& r : list) {
            if (item != nullptr && r.Get() == item) return r.Get();
        }
        return nullptr;
    }

    void DropDestroyed() {
        std::erase_if(m_ActiveList, [](const Engine::Ref<T>& r) { return !r; });
        std::erase_if(m_InactiveList, [](const Engine::Ref<T>& r) { return !r; });
    }

    // Moves `copy` to the active (`pValue`) or inactive list, removing it from the other at `index` (or by
    // identity when -1), and sets its object's active flag.
    void Active(Engine::Ref<T> copy, bool pValue, int index) {
        auto& to = pValue ? m_ActiveList : m_InactiveList;
        auto& from = pValue ? m_InactiveList : m_ActiveList;
        to.push_back(copy);
        if (index >= 0 && index < static_cast<int>(from.size()) && from[static_cast<std::size_t>(index)] == copy) {
            from.erase(from.begin() + index);
        } else {
            auto it = std::find(from.begin(), from.end(), copy);
            if (it != from.end()) from.erase(it);
        }
        if (T* live = copy.Get()) live->gameObject()->SetActive(pValue);
    }

    // Hands out the last ready copy at `position`.
    T* HandOut(Engine::Vector3 position, bool pIsWorldPosition) {
        const int index = static_cast<int>(m_InactiveList.size()) - 1;
        Engine::Ref<T> copy = m_InactiveList.back();
        T* live = copy.Get();
        if (pIsWorldPosition) live->transform()->SetPosition(position);
        else live->transform()->SetLocalPosition(position);
        Active(copy, true, index);
        if (onSpawn) onSpawn(live);
        if (m_PushToLastSibling) live->transform()->SetAsLastSibling();
        return live;
    }

    // Takes back copies listed as active whose objects other code has deactivated.
    bool RelocateInactive() {
        bool relocated = false;
        for (int i = static_cast<int>(m_ActiveList.size()) - 1; i >= 0; --i) {
            T* live = m_ActiveList[static_cast<std::size_t>(i)].Get();
            if (live != nullptr && !live->gameObject()->activeSelf()) {
                Active(m_ActiveList[static_cast<std::size_t>(i)], false, i);
                relocated = true;
            }
        }
        return relocated;
    }

    Engine::Ref<T> m_Prefab;
    Engine::Ref<Engine::Transform> m_Parent;
    std::string m_Name;
    bool m_PushToLastSibling = false;
    bool m_AutoRelocate = false;
    int m_LimitNumber = 0;
    std::vector<Engine::Ref<T>> m_ActiveList;
    std::vector<Engine::Ref<T>> m_InactiveList;
    bool m_Initialized = false;
    int m_InitialCount = 0;
    // Pending delayed releases reach the pool through this handle, cleared when the pool is destroyed.
    std::shared_ptr<CustomPool*> m_self = std::make_shared<CustomPool*>(this);
};

}  // namespace Zandu
