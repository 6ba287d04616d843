/*
 * Gives objects their identity and drives how object trees are created, copied, activated and
 * destroyed. A constructor claims a table slot and the destructor raises its generation, so an old
 * handle no longer matches the slot's next owner. Activation has two steps: RefreshSubtree
 * recomputes flags down the tree, then SyncLifecycle compares them with what a component was last
 * told and calls the hooks that are due. An open ActivationBatch postpones that second step.
 * Destruction marks and unlinks a subtree, runs OnDisable and then OnDestroy hooks, and deletes
 * from the leaves up.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <typeinfo>
#include <unordered_set>

#include "engine/core/DestroyBatch.h"
#include "engine/core/EngineInternal.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

namespace Engine {

namespace detail {

// Starts with one entry so that slot 0 is never handed out; ObjectHandleOf uses slot 0 for null.
std::vector<ObjectSlot> g_objectSlots(1);

namespace {
// Used as a stack: the slot freed last is the next one given out.
std::vector<std::uint32_t> g_freeSlots;
int g_lastInstanceId = 0;
} // namespace

void ObjectHandleOf(const Object* object, std::uint32_t& slot, std::uint32_t& generation) {
    if (object == nullptr) {
        slot = 0;
        generation = 0;
        return;
    }
    slot = object->m_slot;
    generation = object->m_generation;
}

void LogError(std::string_view message) { Log::Error(message); }

std::vector<Component*> LiveComponents() { return ObjectLifecycle::AllSceneComponents(false); }

// The exception is thrown again only to recover its type; anything not derived from std::exception
// is logged without a message text.
void LogHookException(std::string_view where, std::exception_ptr exception) {
    std::string text(where);
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        text += ": ";
        text += e.what();
    } catch (...) {
        text += ": unknown exception";
    }
    Log::Exception(text);
}

} // namespace detail

namespace {

// Runs one hook and logs whatever escapes it, so a throwing script cannot cut short the sync or
// teardown that called it.
template <class Fn>
void Guarded(const char* where, Fn&& fn) {
    try {
        fn();
    } catch (...) {
        detail::LogHookException(where, std::current_exception());
    }
}

// Lists parents before their children, siblings in order. DestroyNow relies on this: walking the
// list backwards meets each child before its parent.
void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* child : go->transform()->children()) CollectSubtree(child->gameObject(), out);
}

/// A subtree list lent from a pool for the time of one destroy, so destroying thousands of objects allocates no
/// list each (a destroy can run inside another's hooks, hence a pool rather than one list).
class PooledTree {
public:
    // Takes over the capacity of a returned list; with none spare, the list starts empty and its
    // buffer joins the pool later.
    PooledTree() {
        if (!Spare().empty()) {
            list = std::move(Spare().back());
            Spare().pop_back();
        }
    }
    ~PooledTree() {
        // Clearing keeps the capacity, and the next borrower counts on getting an empty list.
        list.clear();
        Spare().push_back(std::move(list));
    }
    PooledTree(const PooledTree&) = delete;
    PooledTree& operator=(const PooledTree&) = delete;
    std::vector<GameObject*> list;

private:
    static std::vector<std::vector<GameObject*>>& Spare() {
        static std::vector<std::vector<GameObject*>> spare;
        return spare;
    }
};

/// Pointers and a value each in one array (open addressing): a destroy batch's bookkeeping of thousands of
/// objects without an allocation per entry.
template <class V>
class PointerTable {
public:
    /// Room for `n` more entries without growing.
    void Reserve(std::size_t n) {
        // Rehashes once live entries and tombstones would pass three quarters of the slots. The
        // new size comes from live entries alone, so a table full of tombstones may keep its size.
        // First insert: (0 + 1) * 4 > 0, so the size is bit_ceil(1 + 16) = 32. That holds 24 used
        // slots; the 25th gives 100 > 96 and rehashes.
        if ((m_used + n) * 4 > m_slots.size() * 3) Rehash(std::bit_ceil((m_count + n) * 4 / 3 + 16));
    }
    /// Adds `key` with `value`; false (and nothing changed) when it is there already.
    bool Insert(const void* key, V value) {
        // Besides making room, this guarantees an empty slot, without which the probe loop below
        // would not end.
        Reserve(1);
        std::size_t i = Home(key);
        std::size_t tomb = m_slots.size();
        for (; m_slots[i].key != nullptr; i = Next(i)) {
            if (m_slots[i].key == key) return false;
            // The first tombstone is only remembered: the key may still sit further along, so the
            // probe must reach an empty slot before the key counts as new.
            if (m_slots[i].key == Tomb() && tomb == m_slots.size()) tomb = i;
        }
        // A reused tombstone was already counted in m_used, so only a fresh slot raises it.
        if (tomb != m_slots.size()) i = tomb;
        else ++m_used;
        m_slots[i] = {key, value};
        ++m_count;
        return true;
    }
    /// The value of `key`, or null.
    V* Find(const void* key) {
        // Also covers a table that has no slots yet, where Home would index into nothing. The
        // pointer returned below stays good only until an insert or reserve rehashes.
        if (m_count == 0) return nullptr;
        for (std::size_t i = Home(key); m_slots[i].key != nullptr; i = Next(i))
            if (m_slots[i].key == key) return &m_slots[i].value;
        return nullptr;
    }
    /// Removes `key`; false when it was not there.
    bool Erase(const void* key) {
        if (m_count == 0) return false;
        for (std::size_t i = Home(key); m_slots[i].key != nullptr; i = Next(i))
            if (m_slots[i].key == key) {
                // Emptying the slot would cut the probe chain and hide keys that were pushed past
                // it, so a marker stays behind.
                m_slots[i].key = Tomb();
                // With the last key gone no chain needs keeping, so the tombstones are wiped as
                // well.
                if (--m_count == 0) Clear();
                return true;
            }
        return false;
    }
    bool empty() const { return m_count == 0; }

private:
    struct Slot {
        const void* key = nullptr;
        V value{};
    };
    // Address 1 cannot be a real key, because the objects stored here are aligned to more than one
    // byte.
    static const void* Tomb() { return reinterpret_cast<const void*>(std::uintptr_t(1)); }
    std::size_t Home(const void* key) const {
        // Aligned addresses share their low bits, so the index is taken from the upper half of the
        // product. The mask needs a power-of-two size.
        const auto h = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key)) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(h >> 32) & (m_slots.size() - 1);
    }
    std::size_t Next(std::size_t i) const { return (i + 1) & (m_slots.size() - 1); }
    // Keeps the slots allocated, so a table used again for the next batch need not grow again.
    void Clear() {
        std::fill(m_slots.begin(), m_slots.end(), Slot{});
        m_used = 0;
    }
    void Rehash(std::size_t size) {
        std::vector<Slot> old(size);
        old.swap(m_slots);
        // Insert counts the entries afresh. The size passed in already leaves room for them, so
        // these inserts do not rehash again.
        m_used = m_count = 0;
        for (const Slot& s : old)
            if (s.key != nullptr && s.key != Tomb()) Insert(s.key, s.value);
    }

    std::vector<Slot> m_slots; // a power of two in size, at most three quarters used (tombstones count as used)
    std::size_t m_count = 0;
    std::size_t m_used = 0;
};

// --- activation batches ---
int g_batchDepth = 0;
// Components waiting for their sync, in the order they asked. They are held as Refs because one
// may be destroyed before the batch closes.
std::vector<Ref<Component>> g_batchQueue;

// Game objects of a destroy batch already taken out of their parent's or scene's list; they are orphans until
// their own destruction (or until linked somewhere again).
PointerTable<bool> g_unlinked;

} // namespace

// ---------------------------------------------------------------------------------------------------
// Object

Object::Object(std::string name) : m_name(std::move(name)) {
    auto& slots = detail::g_objectSlots;
    if (!detail::g_freeSlots.empty()) {
        m_slot = detail::g_freeSlots.back();
        detail::g_freeSlots.pop_back();
    } else {
        m_slot = static_cast<std::uint32_t>(slots.size());
        slots.push_back({});
        // Every slot may come free at once (a stage torn down): the free list grows here, with the table,
        // rather than in the middle of a teardown.
        if (detail::g_freeSlots.capacity() < slots.capacity()) detail::g_freeSlots.reserve(slots.capacity());
    }
    slots[m_slot].object = this;
    // The slot keeps its generation between owners, so a new object in a reused slot differs from
    // the earlier one.
    m_generation = slots[m_slot].generation;
    m_instanceId = ++detail::g_lastInstanceId;
    if (m_instanceId <= 0) m_instanceId = detail::g_lastInstanceId = 1; // wrapped after two billion objects
}

// Takes over name and kind only; the copy gets its own slot, generation and instance id, and a
// pending destroy does not carry over.
Object::Object(const Object& other) : Object(other.m_name) { m_kind = other.m_kind; }

Object::~Object() {
    auto& s = detail::g_objectSlots[m_slot];
    s.object = nullptr;
    ++s.generation;
    // Generation 0 belongs to the null handle, so a wrapped counter continues at 1.
    if (s.generation == 0) s.generation = 1;
    // Does not allocate: the constructor keeps this list's capacity at least as large as the slot
    // table's.
    detail::g_freeSlots.push_back(m_slot);
}

void Object::Destroy(Object* object, float delaySeconds) {
    if (object == nullptr) return;
    if (ObjectLifecycle::IsTransform(object)) {
        detail::LogError("Destroying the Transform of a game object is not allowed; destroy the game object instead");
        return;
    }
    // Only marks and queues the object; it stays usable until the queue gets to it. A negative
    // delay counts as 0.
    object->m_destroyPending = true;
    detail::QueueDestroy(object, Time::timeAsDouble() + std::max(0.0f, delaySeconds));
}

void Object::DestroyImmediate(Object* object) {
    if (object == nullptr) return;
    if (ObjectLifecycle::IsTransform(object)) {
        detail::LogError("Destroying the Transform of a game object is not allowed; destroy the game object instead");
        return;
    }
    // Hooks run and memory is freed before this returns, so the caller's pointer is dead
    // afterwards.
    ObjectLifecycle::DestroyNow(object);
}

// All or nothing: one Transform anywhere in the list refuses the whole call before anything is
// destroyed. Null entries are allowed.
void Object::DestroyImmediate(const std::vector<Object*>& objects) {
    for (Object* object : objects)
        if (object != nullptr && ObjectLifecycle::IsTransform(object)) {
            detail::LogError("Destroying the Transform of a game object is not allowed; destroy the game object instead");
            return;
        }
    ObjectLifecycle::DestroyManyNow(objects);
}

void Object::DontDestroyOnLoad(Object* object) {
    if (object == nullptr) return;
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (go == nullptr) {
        // A component stands for its game object. An object that leads to no game object is
        // ignored without a message.
        if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
    }
    if (go == nullptr) return;
    if (go->isPrefab()) {
        detail::LogError("DontDestroyOnLoad does not apply to a prefab: " + go->name());
        return;
    }
    GameObject* root = go->transform()->root()->gameObject();
    if (root != go) Log::Warning("DontDestroyOnLoad applies to the root object of " + go->name());
    const int ddol = detail::DontDestroyOnLoadScene();
    if (ObjectLifecycle::SceneOf(root) == ddol) return;
    // RemoveRoot needs the old scene handle, so the subtree's handles are rewritten last.
    detail::RemoveRoot(ObjectLifecycle::SceneOf(root), root);
    detail::AddRoot(ddol, root);
    ObjectLifecycle::SetSceneOfSubtree(root, ddol);
}

std::vector<Component*> Object::AllSceneComponents(bool includeInactive) {
    return ObjectLifecycle::AllSceneComponents(includeInactive);
}

// Gathers components scene by scene, parents before children. The result holds plain pointers,
// good only until one of the components is destroyed.
std::vector<Component*> ObjectLifecycle::AllSceneComponents(bool includeInactive) {
    std::vector<Component*> out;
    std::vector<GameObject*> stack;
    for (int handle : detail::LoadedSceneHandles()) {
        const auto* roots = detail::RootsOf(handle);
        if (roots == nullptr) continue;
        for (GameObject* root : *roots) {
            std::vector<GameObject*> tree;
            CollectSubtree(root, tree);
            for (GameObject* go : tree) {
                if (!includeInactive && !go->activeInHierarchy()) continue;
                for (const auto& c : go->components()) out.push_back(c.get());
            }
        }
    }
    return out;
}

// Finds the counterpart by its rank among components of exactly the same type. For the second of
// its type sameTypeBefore is 1: the first match in the copy lowers it to 0 and is passed over, the
// second is returned. Null means the copy has too few of that type.
Component* Object::CopyOfComponent(const Component* original, const GameObject* copy) {
    // Copies keep component order, except for types that cannot be copied: count per type.
    const GameObject* source = original->gameObject();
    const auto& from = source->components();
    int sameTypeBefore = 0;
    // The dynamic types are read through plain references: typeid of a call (`*c`) would evaluate it.
    const std::type_info& type = typeid(*original);
    for (const auto& c : from) {
        if (c.get() == original) break;
        const Component& component = *c;
        if (typeid(component) == type) ++sameTypeBefore;
    }
    for (const auto& c : copy->components()) {
        const Component& component = *c;
        if (typeid(component) != type) continue;
        if (sameTypeBefore-- == 0) return c.get();
    }
    return nullptr;
}

namespace {

GameObject* CloneTree(const GameObject* source, std::vector<std::pair<const Object*, Object*>>& pairs);

} // namespace

GameObject* Object::Instantiate(const GameObject* original, Transform* parent) {
    return ObjectLifecycle::Instantiate(original, parent);
}

GameObject* Object::Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
    // The inner Instantiate opens a second, nested batch whose end does not flush; the hooks run
    // when this scope closes. If one of them destroys the copy, the Ref yields null instead of a
    // dangling pointer.
    Ref<GameObject> result;
    {
        ActivationBatch batch; // placement is set before the copy awakes
        result = Instantiate(original, parent);
        if (result) result->transform()->SetPositionAndRotation(position, rotation);
    }
    return result.Get();
}

// Binary search, so m_pairs must be sorted with the same std::less order. Objects outside the
// copied tree have no pair and map to themselves, which keeps references to shared objects intact.
Object* RefRemap::Map(const Object* original) const {
    auto it = std::lower_bound(m_pairs.begin(), m_pairs.end(), original, [](const auto& p, const Object* o) {
        return std::less<const Object*>()(p.first, o);
    });
    if (it != m_pairs.end() && it->first == original) return it->second;
    return const_cast<Object*>(original);
}

// ---------------------------------------------------------------------------------------------------
// Component and Behaviour

Transform* Component::transform() const { return m_gameObject != nullptr ? m_gameObject->transform() : nullptr; }

const std::string& Component::name() const {
    return m_gameObject != nullptr ? m_gameObject->name() : Object::name();
}

// An attached component has no name of its own in use: renaming it renames its game object.
void Component::SetName(std::string name) {
    if (m_gameObject != nullptr) m_gameObject->SetName(std::move(name));
    else Object::SetName(std::move(name));
}

const std::string& Component::tag() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string untagged = "Untagged";
    return m_gameObject != nullptr ? m_gameObject->tag() : untagged;
}

bool Component::CompareTag(std::string_view tag) const { return m_gameObject != nullptr && m_gameObject->CompareTag(tag); }

// Brings the hooks in line with the current flags. m_awoken and m_enabledCalled record what the
// component has been told, so calling this again without a change does nothing.
void Component::SyncLifecycle() {
    if (m_destroying || m_gameObject == nullptr) return;
    if (ActivationBatch::open()) {
        // However many changes happen during a batch, a component is queued once and synced
        // against the final state.
        if (!m_syncQueued) {
            m_syncQueued = true;
            ActivationBatch::Queue(this);
        }
        return;
    }
    // The hooks below may destroy this component, so it is checked through this Ref before its
    // members are touched again.
    Ref<Component> self(this);
    GameObject* go = m_gameObject;
    if (go->IsLive() && !m_awoken) {
        // Set before the call, so a sync started from inside Awake does not run Awake a second
        // time.
        m_awoken = true;
        Guarded("Awake", [&] { Awake(); });
        if (!self || m_destroying) return;
    }
    // Worked out after Awake, which may have disabled the script or deactivated its object; in
    // that case OnEnable is not called.
    const bool want = go->IsLive() && m_awoken && IsEnabledFlag();
    if (want && !m_enabledCalled) {
        // Set before the hooks, so a script that disables itself inside OnEnable gets its
        // OnDisable from the nested sync.
        m_enabledCalled = true;
        OnEngineEnable();
        Guarded("OnEnable", [&] { OnEnable(); });
    } else if (!want && m_enabledCalled) {
        m_enabledCalled = false;
        // The reverse of enabling: the script's hook runs first, then the engine side lets go.
        Guarded("OnDisable", [&] { OnDisable(); });
        if (!self) return;
        OnEngineDisable();
    }
}

void Behaviour::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    SyncLifecycle();
}

bool Behaviour::isActiveAndEnabled() const {
    return m_enabled && participating();
}

// ---------------------------------------------------------------------------------------------------
// GameObject

GameObject::GameObject(std::string name, bool withTransform) : Object(std::move(name)) {
    // The kind replaces dynamic_cast in the As... helpers, so it must match the real class.
    m_kind = Kind::GameObject;
    if (withTransform) {
        auto t = std::make_unique<Transform>();
        t->m_gameObject = this;
        m_transform = t.get();
        // The transform goes in first, so the destructor, which pops from the back, frees it last.
        m_components.push_back(std::move(t));
    }
}

GameObject::~GameObject() {
    // Components go in reverse order; the transform last.
    while (!m_components.empty()) m_components.pop_back();
}

// A parent that is being destroyed is dropped with an error, and the new object becomes a root
// instead. The object is held by plain pointers in its parent's or scene's list; DestroyNow
// deletes it.
GameObject* GameObject::Create(std::string name, Transform* parent) {
    if (parent != nullptr && parent->gameObject()->m_destroying) {
        detail::LogError("Cannot create an object under an object that is being destroyed");
        parent = nullptr;
    }
    auto* go = new GameObject(std::move(name), true);
    if (parent != nullptr) {
        go->m_transform->m_parent = parent;
        // s_links is raised beside every m_parent write in this file; a new place that writes the
        // link must do the same.
        ++Transform::s_links;
        parent->m_children.push_back(go->m_transform);
        go->m_sceneHandle = parent->gameObject()->m_sceneHandle;
        ObjectLifecycle::RefreshSubtree(go);
        parent->OnChildrenChanged();
    } else {
        go->m_sceneHandle = detail::SceneForNewObjects();
        detail::AddRoot(go->m_sceneHandle, go);
    }
    return go;
}

GameObject* GameObject::CreatePrefab(std::string name) {
    auto* go = new GameObject(std::move(name), true);
    // Prefabs are listed under handle 0 rather than the scene that takes new objects.
    go->m_sceneHandle = 0;
    detail::AddRoot(0, go);
    return go;
}

// Returns the first match, depth first, in scene and root order. Inactive objects are not found.
GameObject* GameObject::Find(std::string_view name) {
    for (int handle : detail::LoadedSceneHandles()) {
        const auto* roots = detail::RootsOf(handle);
        if (roots == nullptr) continue;
        for (GameObject* root : *roots) {
            std::vector<GameObject*> tree;
            CollectSubtree(root, tree);
            for (GameObject* go : tree)
                if (go->activeInHierarchy() && go->name() == name) return go;
        }
    }
    return nullptr;
}

void GameObject::SetActive(bool value) {
    if (m_activeSelf == value) return;
    m_activeSelf = value;
    // Flags of the whole subtree are settled before the first hook runs, so no hook sees a
    // half-updated tree.
    ObjectLifecycle::RefreshSubtree(this);
    ObjectLifecycle::SyncSubtree(this);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        detail::LogError("A layer must be in 0..31, not " + std::to_string(layer));
        return;
    }
    if (m_layer == layer) return;
    m_layer = layer;
    // CloneTree sets the layer before a transform is attached, so m_transform can be null here.
    if (m_transform != nullptr) m_transform->NotifyLayerChanged();
}

// Takes ownership even when it refuses, in which case the component is freed. Also answers null
// when the component's own hooks destroy it. Inside an open batch its Awake has not yet run on
// return.
Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    if (m_destroying) {
        detail::LogError("Cannot add a component to an object that is being destroyed: " + name());
        return nullptr;
    }
    Component* raw = component.get();
    raw->m_gameObject = this;
    m_components.push_back(std::move(component));
    Ref<Component> ref(raw);
    raw->SyncLifecycle();
    return ref.Get();
}

Transform* GameObject::ReplaceTransform(std::unique_ptr<Transform> transform) {
    Transform* raw = transform.get();
    raw->m_gameObject = this;
    Transform* old = m_transform;
    if (old != nullptr) {
        // Must come before the swap below, because the move assignment frees the old transform.
        // The new one takes the same position, which keeps the order of destruction.
        raw->TakeOver(*old);
        for (auto& c : m_components)
            if (c.get() == old) {
                c = std::move(transform);
                break;
            }
    } else {
        // Put at the front so that it is still the last component to be freed.
        m_components.insert(m_components.begin(), std::move(transform));
    }
    m_transform = raw;
    raw->MarkChanged();
    raw->SyncLifecycle();
    return raw;
}

// With firstOnly, `out` must be empty on entry, since any content is taken as a hit and ends the
// search. An inactive object ends its whole branch, as its descendants are inactive too.
void GameObject::CollectInChildren(bool includeInactive, bool firstOnly, bool (*match)(Component*),
                                   std::vector<Component*>& out) const {
    if (!includeInactive && !m_activeInHierarchy) return;
    for (const auto& c : m_components) {
        if (match(c.get())) {
            out.push_back(c.get());
            if (firstOnly) return;
        }
    }
    for (Transform* child : m_transform->children()) {
        child->gameObject()->CollectInChildren(includeInactive, firstOnly, match, out);
        if (firstOnly && !out.empty()) return;
    }
}

void GameObject::SendTriggerMessage(TriggerMessage message, Collider* other) {
    // Every fixed step sends one message per touching pair to both sides: the scripts are told apart by the kind
    // each object carries, not by a type cast of every component.
    std::vector<Ref<MonoBehaviour>> targets;
    for (const auto& c : m_components)
        if (MonoBehaviour* b = ObjectLifecycle::AsScript(c.get())) targets.emplace_back(b);
    for (auto& ref : targets) {
        MonoBehaviour* b = ref.Get();
        // The null test must come first: if a hook destroyed this game object, its scripts are
        // gone as well, and IsLive would read freed memory. Testing again for each script also
        // stops the messages once a hook deactivates the object.
        if (b == nullptr || !b->awoken() || !IsLive()) continue; // disabled scripts hear triggers too
        switch (message) {
        case TriggerMessage::Enter: Guarded("OnTriggerEnter", [&] { b->OnTriggerEnter(other); }); break;
        case TriggerMessage::Stay: Guarded("OnTriggerStay", [&] { b->OnTriggerStay(other); }); break;
        case TriggerMessage::Exit: Guarded("OnTriggerExit", [&] { b->OnTriggerExit(other); }); break;
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// Copies

namespace {

// Copies the tree without running lifecycle hooks and records each original with its copy for
// RefRemap. The copy is left unlinked, for the caller to place.
GameObject* CloneTree(const GameObject* source, std::vector<std::pair<const Object*, Object*>>& pairs) {
    GameObject* go = ObjectLifecycle::NewObject(source->name(), false);
    // SetActive would refresh the subtree through the transform, which this object does not have
    // yet.
    ObjectLifecycle::SetActiveSelfRaw(go, source->activeSelf());
    go->SetLayer(source->layer());
    go->SetTag(source->tag());
    pairs.emplace_back(source, go);
    for (const auto& c : source->components()) {
        std::unique_ptr<Component> copy = c->Clone();
        if (copy == nullptr) {
            if (c.get() == source->transform()) {
                copy = std::make_unique<Transform>(*source->transform());
            } else {
                const Component& component = *c;
                detail::LogError(std::string("Instantiate: a component of type ") + typeid(component).name() + " on " +
                                 source->name() + " cannot be copied; the copy lacks it");
                continue;
            }
        }
        pairs.emplace_back(c.get(), copy.get());
        // The pair above is recorded first, because the move empties `copy`.
        ObjectLifecycle::AttachCopy(go, std::move(copy), c.get() == source->transform());
    }
    for (Transform* child : source->transform()->children()) {
        GameObject* childCopy = CloneTree(child->gameObject(), pairs);
        ObjectLifecycle::LinkChild(go->transform(), childCopy->transform());
    }
    return go;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Lifecycle

GameObject* ObjectLifecycle::Instantiate(const GameObject* original, Transform* parent) {
    if (original == nullptr) {
        detail::LogError("The object to instantiate is null");
        return nullptr;
    }
    if (parent != nullptr && parent->gameObject()->m_destroying) {
        detail::LogError("Cannot instantiate under an object that is being destroyed");
        return nullptr;
    }
    Ref<GameObject> result;
    {
        // Syncs requested below only queue. The first Awake therefore comes after the whole copy
        // is linked, flagged and remapped.
        ActivationBatch batch;
        RefRemap remap;
        // Cloning ends before the copy is linked, so a parent inside the original does not make
        // the copy contain itself.
        GameObject* copy = CloneTree(original, remap.m_pairs);
        // RefRemap::Map searches by halves and needs this order.
        std::sort(remap.m_pairs.begin(), remap.m_pairs.end(),
                  [](const auto& a, const auto& b) { return std::less<const Object*>()(a.first, b.first); });
        copy->SetName(original->name() + "(Clone)");
        int scene = 0;
        if (parent != nullptr) {
            copy->m_transform->m_parent = parent;
            ++Transform::s_links;
            parent->m_children.push_back(copy->m_transform);
            scene = parent->gameObject()->m_sceneHandle;
        } else {
            scene = detail::SceneForNewObjects();
            detail::AddRoot(scene, copy);
        }
        // RefreshSubtree takes the scene only from a parent, so a copy placed as a root needs its
        // handle set here.
        ObjectLifecycle::SetSceneOfSubtree(copy, scene);
        ObjectLifecycle::RefreshSubtree(copy);
        std::vector<GameObject*> tree;
        CollectSubtree(copy, tree);
        for (GameObject* go : tree)
            for (const auto& c : go->m_components) Guarded("OnRemap", [&] { c->OnRemap(remap); });
        if (parent != nullptr) parent->OnChildrenChanged();
        result = copy;
        // These calls queue and run no hook, so the plain pointers in `tree` stay good throughout
        // the loop.
        for (GameObject* go : tree)
            for (const auto& c : go->m_components) c->SyncLifecycle();
    }
    return result.Get();
}

// Unlike AttachComponent this does not sync; Instantiate does so once the whole tree is ready.
void ObjectLifecycle::AttachCopy(GameObject* go, std::unique_ptr<Component> component, bool isTransform) {
    component->m_gameObject = go;
    if (isTransform) go->m_transform = static_cast<Transform*>(component.get());
    go->m_components.push_back(std::move(component));
}

void ObjectLifecycle::LinkChild(Transform* parent, Transform* child) {
    child->m_parent = parent;
    ++Transform::s_links;
    parent->m_children.push_back(child);
}

GameObject* ObjectLifecycle::NewObject(std::string name, bool withTransform) {
    return new GameObject(std::move(name), withTransform);
}

int ObjectLifecycle::SceneOf(const GameObject* go) { return go->m_sceneHandle; }

void ObjectLifecycle::SetSceneOfSubtree(GameObject* root, int sceneHandle) {
    root->m_sceneHandle = sceneHandle;
    for (Transform* child : root->m_transform->m_children) SetSceneOfSubtree(child->gameObject(), sceneHandle);
}

// Works from the top down and trusts the flag of the root's parent. Under an inactive parent, a
// root with activeSelf true still becomes inactive, and so do its descendants. Changes flags and
// scene handles only; hooks are left to SyncLifecycle.
void ObjectLifecycle::RefreshSubtree(GameObject* root) {
    Transform* parent = root->m_transform->m_parent;
    const bool parentActive = parent == nullptr || parent->gameObject()->m_activeInHierarchy;
    root->m_activeInHierarchy = parentActive && root->m_activeSelf;
    if (parent != nullptr) root->m_sceneHandle = parent->gameObject()->m_sceneHandle;
    for (Transform* child : root->m_transform->m_children) RefreshSubtree(child->gameObject());
}

void ObjectLifecycle::SyncSubtree(GameObject* root) {
    std::vector<GameObject*> tree;
    CollectSubtree(root, tree);
    // Collected up front as Refs, because a hook may add, move or destroy objects while the syncs
    // run.
    std::vector<Ref<Component>> components;
    for (GameObject* go : tree)
        for (const auto& c : go->m_components) components.emplace_back(c.get());
    for (auto& ref : components)
        if (Component* c = ref.Get()) c->SyncLifecycle();
}

GameObject* ObjectLifecycle::AsGameObject(Object* object) {
    return object != nullptr && object->m_kind == Object::Kind::GameObject ? static_cast<GameObject*>(object) : nullptr;
}

MonoBehaviour* ObjectLifecycle::AsScript(Object* object) {
    return object != nullptr && object->m_kind == Object::Kind::Script ? static_cast<MonoBehaviour*>(object) : nullptr;
}

bool ObjectLifecycle::IsTransform(const Object* object) {
    return object != nullptr && object->m_kind == Object::Kind::Transform;
}

// Lists the component kinds explicitly: a new kind of component must be added here, or DestroyNow
// will ignore it.
Component* ObjectLifecycle::AsComponent(Object* object) {
    if (object == nullptr) return nullptr;
    const Object::Kind kind = object->m_kind;
    return kind == Object::Kind::Component || kind == Object::Kind::Transform || kind == Object::Kind::Script
               ? static_cast<Component*>(object)
               : nullptr;
}

void ObjectLifecycle::DestroyNow(Object* object) {
    if (auto* go = AsGameObject(object)) {
        // A hook that destroys an object already going down ends here, so nothing is torn down
        // twice.
        if (go->m_destroying) return;
        const DestroyBatch batch; // the whole subtree goes at once
        PooledTree pooled;
        std::vector<GameObject*>& tree = pooled.list;
        CollectSubtree(go, tree);
        // Marked before any hook runs: from here on Create, Instantiate and AttachComponent refuse
        // to add to these objects.
        for (GameObject* g : tree) g->m_destroying = true;
        Transform* t = go->m_transform;
        // True only for an object DestroyManyNow has already taken out of its list; the others are
        // searched for and removed below.
        if (!g_unlinked.empty() && g_unlinked.Erase(go)) {
            // Unlinked ahead by its batch.
        } else if (Transform* parent = t->m_parent) {
            auto& siblings = parent->m_children;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), t), siblings.end());
            t->m_parent = nullptr;
            ++Transform::s_links;
            parent->OnChildrenChanged();
        } else {
            detail::RemoveRoot(go->m_sceneHandle, go);
        }
        // SyncLifecycle returns at once for a marked component, so hooks below cannot wake or
        // enable one again.
        for (GameObject* g : tree)
            for (const auto& c : g->m_components) c->m_destroying = true;
        // Every OnDisable in the subtree runs before the first OnDestroy, while all of its objects
        // still exist.
        for (GameObject* g : tree) {
            for (std::size_t i = 0; i < g->m_components.size(); ++i) {
                Component* c = g->m_components[i].get();
                if (!c->m_enabledCalled) continue;
                c->m_enabledCalled = false;
                Guarded("OnDisable", [&] { c->OnDisable(); });
                c->OnEngineDisable();
            }
        }
        for (GameObject* g : tree) {
            for (std::size_t i = 0; i < g->m_components.size(); ++i) {
                Component* c = g->m_components[i].get();
                c->m_destroying = true;
                // A component that never awoke gets no OnDestroy, just as one not enabled got no
                // OnDisable above.
                if (c->m_awoken) Guarded("OnDestroy", [&] { c->OnDestroy(); });
            }
        }
        // Children first; each object frees its own components.
        for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
            (*it)->m_transform->m_children.clear();
            // The child list was emptied just before, since the children it named have already
            // been deleted by this loop.
            delete *it;
        }
        return;
    }
    auto* c = AsComponent(object);
    if (c == nullptr || c->m_destroying) return;
    GameObject* go = c->m_gameObject;
    if (go == nullptr) {
        delete c; // a detached copy that was never attached
        return;
    }
    if (go->m_destroying) return; // goes with its object
    // Set before the hooks, so destroying the component again from one of them returns early.
    c->m_destroying = true;
    if (c->m_enabledCalled) {
        c->m_enabledCalled = false;
        Guarded("OnDisable", [&] { c->OnDisable(); });
        c->OnEngineDisable();
    }
    if (c->m_awoken) Guarded("OnDestroy", [&] { c->OnDestroy(); });
    auto& list = go->m_components;
    // Searched for only after the hooks, which may have shifted the list. Erasing the owning
    // pointer frees the component.
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
            list.erase(it);
            break;
        }
}

// Destroys in list order, but first unlinks the game objects with one pass per parent or scene,
// where destroying many siblings singly would search the same list for each.
void ObjectLifecycle::DestroyManyNow(const std::vector<Object*>& objects) {
    const DestroyBatch batch;
    // Destroying one entry can delete later ones, such as its children or components, so entries
    // are read back through Refs.
    std::vector<Ref<Object>> refs(objects.begin(), objects.end());
    // Where each game object stands in the batch. One that follows an ancestor of the batch goes down with
    // that ancestor's subtree, as it would one by one; every other one is unlinked ahead.
    PointerTable<std::size_t> place;
    std::vector<GameObject*> gos;
    place.Reserve(objects.size());
    gos.reserve(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        auto* go = AsGameObject(objects[i]);
        // A duplicate keeps its first place, since Insert refuses the second.
        if (go != nullptr && !go->m_destroying && place.Insert(go, i)) gos.push_back(go);
    }
    // The top bit of a place marks one unlinked ahead.
    constexpr std::size_t kAhead = std::size_t(1) << (sizeof(std::size_t) * 8 - 1);
    const auto ahead = [&](const GameObject* g) {
        const std::size_t* p = place.Find(g);
        return p != nullptr && (*p & kAhead) != 0;
    };
    std::vector<Transform*> parents;
    std::unordered_set<Transform*> seenParents;
    std::vector<int> scenes;
    for (GameObject* go : gos) {
        const std::size_t mine = *place.Find(go);
        bool followsAncestor = false;
        for (Transform* p = go->m_transform->m_parent; p != nullptr && !followsAncestor; p = p->m_parent) {
            const std::size_t* theirs = place.Find(p->gameObject());
            // An ancestor handled earlier may carry the mark, so it is masked off before
            // comparing. For [A, B] with B under A, 0 < 1: B goes down with A. For [B, A], 1 < 0
            // fails: B is unlinked ahead and destroyed first.
            followsAncestor = theirs != nullptr && (*theirs & ~kAhead) < mine;
        }
        if (followsAncestor) continue;
        *place.Find(go) |= kAhead;
        if (Transform* parent = go->m_transform->m_parent) {
            if (seenParents.insert(parent).second) parents.push_back(parent);
        } else if (std::find(scenes.begin(), scenes.end(), go->m_sceneHandle) == scenes.end()) {
            scenes.push_back(go->m_sceneHandle);
        }
    }
    // Parents are notified only after all unlinking is done, and once each, however many children
    // they lost.
    for (Transform* parent : parents)
        std::erase_if(parent->m_children, [&](Transform* c) { return ahead(c->gameObject()); });
    for (int scene : scenes)
        if (auto* roots = detail::RootsOf(scene)) std::erase_if(*roots, [&](GameObject* g) { return ahead(g); });
    g_unlinked.Reserve(gos.size());
    for (GameObject* go : gos)
        if (ahead(go)) {
            go->m_transform->m_parent = nullptr;
            ++Transform::s_links;
            // DestroyNow looks here to learn that the object is in no list any more.
            g_unlinked.Insert(go, true);
        }
    for (Transform* parent : parents) Guarded("OnChildrenChanged", [&] { parent->OnChildrenChanged(); });

    // DestroyNow drops each object it takes from g_unlinked, so an entry left after this loop is
    // one that was not destroyed.
    for (auto& ref : refs)
        if (Object* o = ref.Get()) DestroyNow(o);
    // One that a hook of the batch kept from its destruction goes back to its scene rather than float unlisted.
    for (GameObject* go : gos)
        if (ahead(go) && g_unlinked.Erase(go)) detail::AddRoot(go->m_sceneHandle, go);
}

namespace {
int g_destroyBatchDepth = 0;
// A function-local static, so it is built on first use, even if a finisher is added during static
// initialisation.
std::vector<void (*)()>& DestroyBatchFinishers() {
    static std::vector<void (*)()> finishers;
    return finishers;
}
} // namespace

DestroyBatch::DestroyBatch() { ++g_destroyBatchDepth; }

DestroyBatch::~DestroyBatch() {
    // Nested batches only count down; the finishers run once, at the end of the outermost one,
    // when open() is already false.
    if (--g_destroyBatchDepth > 0) return;
    for (auto* finish : DestroyBatchFinishers()) finish();
}

bool DestroyBatch::open() { return g_destroyBatchDepth > 0; }

void DestroyBatch::AddFinisher(void (*finish)()) {
    auto& finishers = DestroyBatchFinishers();
    // Adding the same function twice has no effect, and finishers run in the order they were first
    // added.
    if (std::find(finishers.begin(), finishers.end(), finish) == finishers.end()) finishers.push_back(finish);
}

// An object linked somewhere again is back in a list, so DestroyNow must remove it from there in
// the usual way.
void ObjectLifecycle::Relinked(GameObject* go) {
    if (!g_unlinked.empty()) g_unlinked.Erase(go);
}

void ObjectLifecycle::FlushSyncs() {
    while (!g_batchQueue.empty()) {
        // The queue is moved out first, so a hook that opens and closes a batch of its own fills
        // and flushes a fresh queue, not the one being walked.
        std::vector<Ref<Component>> queue = std::move(g_batchQueue);
        g_batchQueue.clear();
        for (auto& ref : queue) {
            if (Component* c = ref.Get()) {
                // Cleared before the sync, so a change made during a later batch can queue the
                // component again.
                c->m_syncQueued = false;
                c->SyncLifecycle();
            }
        }
    }
}

void ObjectLifecycle::SetActiveSelfRaw(GameObject* go, bool active) { go->m_activeSelf = active; }

ActivationBatch::ActivationBatch() { ++g_batchDepth; }

ActivationBatch::~ActivationBatch() {
    // The depth reaches 0 before the flush; otherwise SyncLifecycle would find the batch open and
    // queue the components again.
    if (--g_batchDepth == 0) ObjectLifecycle::FlushSyncs();
}

bool ActivationBatch::open() { return g_batchDepth > 0; }

void ActivationBatch::Queue(Component* component) { g_batchQueue.emplace_back(component); }

} // namespace Engine
