/*
 * Loads assets, scenes and template copies by key through operations that finish in later frames.
 * A request builds an operation with its work stored as callbacks and queues it; Update(), hooked
 * into the player loop, runs the work once the waiting frames have passed, polls what takes longer
 * and drops what is done. Loaded assets sit in a cache that counts holders: a successful load
 * takes one hold, and releasing its operation gives it back. All state lives in one State object,
 * which has no locking, so calls belong on the thread that runs the loop.
 */
#include "engine/assets/Addressables.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <unordered_map>

#include "engine/assets/ContentLoaders.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/LoopHook.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

namespace Engine {

namespace {

// Decides how AcquireAsset() produces the object: a template is built as a tree, an asset comes
// from its factory, and a scene is turned away because it has its own load path.
enum class EntryKind { Template, Asset, Scene };

// One registered address. Which of the last fields is filled depends on `kind`: `build` for a
// template, `create` for an asset, `sceneName` for a scene. The others stay empty.
struct CatalogueEntry {
    EntryKind kind = EntryKind::Asset;
    std::string address;
    std::string guid;
    std::vector<std::string> labels;
    Addressables::TemplateBuilder build;
    Addressables::AssetFactory create;
    std::string sceneName;
};

/// One loaded asset and the number of loads holding it.
struct LoadedAsset {
    std::shared_ptr<Object> owned; // assets made by factories and loaders
    Ref<GameObject> tree;          // templates (owned by the engine's prefab list)
    int holders = 0;
    // A destroyed tree reads as null through its Ref, so a cache entry can exist while its object
    // is gone. Code that finds an entry has to test Get() too.
    Object* Get() const { return owned ? owned.get() : static_cast<Object*>(tree.Get()); }
};

/// How a list of one item type is read: the container type loaded for the key and the item picker.
struct ListSource {
    // std::type_index has no default constructor, so `void` stands in; without an initial value
    // the map's operator[] could not create an entry.
    std::type_index container = std::type_index(typeid(void));
    Object* (*cast)(Object*) = nullptr;
    const char* containerName = "";
    std::function<std::any(Object*)> items;
};

// Everything the system remembers between calls. `entries` says what can be loaded and `loaded`
// what is in memory now; they are separate, so an address can be unregistered while its asset is
// still held.
struct State {
    std::map<std::string, CatalogueEntry> entries; // by address
    std::unordered_map<std::string, std::string> guids; // guid -> address
    std::unordered_map<std::type_index, Addressables::TypeLoader> loaders;
    std::unordered_map<std::type_index, ListSource> listSources;
    std::unordered_map<std::string, LoadedAsset> loaded; // by cache key
    std::vector<std::shared_ptr<detail::AssetOperation>> pending;
    std::unordered_map<int, std::shared_ptr<detail::AssetOperation>> instances; // by instance id
    std::uint64_t lastId = 0;
    int loadFrames = 1;
    LoopHook system; ///< Update in the loop's PreUpdate phase, registered again after a loop reset
};

// Built on first use, so registrations made during static initialization find it ready whatever
// the order of the source files.
State& S() {
    static State state;
    return state;
}

// Turns a compiler's type name into a short one: "Engine::TextAsset" becomes "TextAsset". The
// demangler allocates its result with malloc, hence the free(), which accepts null. If demangling
// fails, the raw name is used.
std::string Demangle(const char* name) {
    int status = 0;
    char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string result = status == 0 && out ? out : name;
    std::free(out);
    const auto colon = result.rfind("::");
    return colon == std::string::npos ? result : result.substr(colon + 2);
}

// Tries the key as an address first and then as a guid, so an address wins if both match. Labels
// are not looked at. The pointer stays good until the entry is unregistered or the catalogue is
// reset, because map nodes do not move.
const CatalogueEntry* FindEntry(const std::string& key) {
    State& s = S();
    if (auto it = s.entries.find(key); it != s.entries.end()) return &it->second;
    if (auto g = s.guids.find(key); g != s.guids.end())
        if (auto it = s.entries.find(g->second); it != s.entries.end()) return &it->second;
    return nullptr;
}

// Called with every queued operation and not once at start-up, so the hook returns after the
// player loop has been reset.
void EnsureSystem() {
    S().system.Ensure(PlayerLoopSlot::Assets, [] { Addressables::Update(); });
}

// Only creates the operation; it does nothing until Enqueue(). Ids start at 1, and startFrame is
// the frame from which Update() counts the wait.
std::shared_ptr<detail::AssetOperation> NewOperation(std::string description) {
    State& s = S();
    auto op = std::make_shared<detail::AssetOperation>();
    op->id = ++s.lastId;
    op->description = std::move(description);
    op->startFrame = Time::frameCount();
    return op;
}

void Enqueue(const std::shared_ptr<detail::AssetOperation>& op) {
    EnsureSystem();
    S().pending.push_back(op);
}

/// Gives one hold on the cached asset `cacheKey` back; the last one unloads it.
void DropHold(const std::string& cacheKey) {
    State& s = S();
    auto it = s.loaded.find(cacheKey);
    if (it == s.loaded.end()) return;
    if (--it->second.holders > 0) return;
    // The entry leaves the map before the object is destroyed, so code that runs during
    // destruction no longer finds it in the cache. With two holders the first call just lowers the
    // count to 1; the second reaches this point.
    LoadedAsset asset = std::move(it->second);
    s.loaded.erase(it);
    if (GameObject* tree = asset.tree.Get()) Object::DestroyImmediate(tree);
    asset.owned.reset();
}

/// Finds or makes the asset `key` for a load of `type`; holds it once. Null with `error` when none.
Object* AcquireAsset(const std::string& key, std::type_index type, const char* typeName, std::string& cacheKey,
                     std::string& error) {
    // A catalogue entry goes first, then a loader registered for the type. On success the caller
    // owns one hold and must return it with DropHold(cacheKey); on failure no hold is taken, even
    // where cacheKey has already been written.
    State& s = S();
    const CatalogueEntry* entry = FindEntry(key);
    if (entry && entry->kind == EntryKind::Scene) {
        error = "'" + key + "' is a scene; load it with LoadSceneAsync";
        return nullptr;
    }
    // Catalogue assets are cached by address, so loads by address and by guid share one object.
    // Other keys include the type: "levels/a.json" read as text is cached as
    // "TextAsset:levels/a.json", apart from the same file read as another type.
    cacheKey = entry ? "@" + entry->address : Demangle(typeName) + ":" + key;
    // A template tree destroyed elsewhere leaves an entry with a null object; it is passed over
    // here and built again below.
    if (auto it = s.loaded.find(cacheKey); it != s.loaded.end() && it->second.Get() != nullptr) {
        ++it->second.holders;
        return it->second.Get();
    }
    LoadedAsset asset;
    if (entry && entry->kind == EntryKind::Template) {
        GameObject* tree = entry->build ? entry->build() : nullptr;
        if (tree == nullptr) {
            error = "the template '" + entry->address + "' built nothing";
            return nullptr;
        }
        asset.tree = Ref<GameObject>(tree);
    } else if (entry) {
        asset.owned = entry->create ? entry->create() : nullptr;
        if (!asset.owned) {
            error = "the asset '" + entry->address + "' made nothing";
            return nullptr;
        }
        // A name set by the factory is kept; the address fills in just when there is none.
        if (asset.owned->name().empty()) asset.owned->SetName(entry->address);
    } else if (auto loader = s.loaders.find(type); loader != s.loaders.end()) {
        asset.owned = loader->second(key, error);
        if (!asset.owned) {
            // A loader may explain its failure through `error`; the general message is used when
            // it left that empty.
            if (error.empty()) error = "No asset found for key '" + key + "' of type " + Demangle(typeName);
            return nullptr;
        }
    } else {
        error = "No asset found for key '" + key + "' of type " + Demangle(typeName);
        return nullptr;
    }
    asset.holders = 1;
    // Taken before the move, since `asset` is emptied when it goes into the cache. Nothing is
    // stored until the object exists, so a failed load is tried afresh next time.
    Object* result = asset.Get();
    s.loaded[cacheKey] = std::move(asset);
    return result;
}

// Wraps an answer that is already known. It still goes through the queue, so callers get it in a
// later frame, as with a real load, and have time to attach their handlers.
std::shared_ptr<detail::AssetOperation> ValueOperation(std::string description, std::any value) {
    auto op = NewOperation(std::move(description));
    op->execute = [value = std::move(value)](detail::AssetOperation& self) {
        self.value = value;
        detail::FinishOperation(self, AsyncOperationStatus::Succeeded);
    };
    Enqueue(op);
    return op;
}

// Releases the operation as one of its own completion handlers. Handlers added after it still run,
// because FinishOperation() works through a list it has moved out, which the release cannot clear.
void AutoRelease(const std::shared_ptr<detail::AssetOperation>& op) {
    const int token = ++op->lastToken;
    op->completed.emplace_back(token, [](detail::AssetOperation& self) { detail::ReleaseOperation(self); });
}

// A key that is not a catalogued scene is taken as the scene's name itself, so scenes can be
// loaded without being registered.
std::string SceneNameOf(const std::string& key) {
    if (const CatalogueEntry* entry = FindEntry(key); entry && entry->kind == EntryKind::Scene) return entry->sceneName;
    return key;
}

void InstallTextLoader() {
    State& s = S();
    const std::type_index type(typeid(TextAsset));
    // A loader registered earlier for TextAsset is kept. StartLoad() calls this each time, which
    // also brings the loader back after Reset() has cleared them.
    if (s.loaders.count(type)) return;
    s.loaders[type] = [](const std::string& key, std::string& error) -> std::unique_ptr<Object> {
        auto text = TextAsset::ReadContentFile(key, &error);
        if (!text) {
            error = "No asset found for key '" + key + "' of type TextAsset (" + error + ")";
            return nullptr;
        }
        // Names the asset after its file, without folder and last extension: "data/stage.12.json"
        // gives "stage.12". A dot in first place is kept, so ".config" does not end up with an
        // empty name.
        std::string name = key;
        if (auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
        if (auto dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name = name.substr(0, dot);
        return std::make_unique<TextAsset>(std::move(name), std::move(*text));
    };
}

} // namespace

// --- operations ---------------------------------------------------------------------------------------------

namespace detail {

// Ends an operation once; later calls return at once, so handlers cannot run twice. Status, error
// and any value must be set before the handlers run, since they read them from the operation.
void FinishOperation(AssetOperation& op, AsyncOperationStatus status, std::string error) {
    if (op.done) return;
    op.done = true;
    op.status = status;
    op.percent = 1.0f;
    op.error = std::move(error);
    if (status == AsyncOperationStatus::Failed) Log::Error("Asset operation failed: " + op.description + ": " + op.error);
    // A handler may drop the last handle to this operation. This reference keeps it alive until
    // the loop has ended.
    auto keepAlive = op.shared_from_this();
    // The loop runs over a list of its own, so a handler that releases the operation, which clears
    // `completed`, does not disturb it.
    auto handlers = std::move(op.completed);
    op.completed.clear();
    for (auto& [token, handler] : handlers) {
        // An exception is logged and goes no further, so one failing handler neither stops the
        // others nor breaks Update().
        try {
            handler(op);
        } catch (const std::exception& e) {
            Log::Exception(std::string("A completion handler of ") + op.description + " threw: " + e.what());
        } catch (...) {
            Log::Exception("A completion handler of " + op.description + " threw");
        }
    }
}

// Runs the work at once, without the waiting frames. It does not block: an operation that needs
// polling gets one poll and may still be unfinished on return, in which case Update() carries on
// with it.
void CompleteOperationNow(AssetOperation& op) {
    if (op.released) return;
    if (!op.started) {
        op.started = true;
        if (op.execute) op.execute(op);
        else FinishOperation(op, AsyncOperationStatus::Succeeded);
    }
    if (!op.done && op.poll) op.poll(op);
}

void ReleaseOperation(AssetOperation& op) {
    if (op.released) return;
    // Set before the release work runs, so a second release from inside it returns at once and no
    // hold is given back twice.
    op.released = true;
    auto keepAlive = op.shared_from_this();
    if (op.onRelease) {
        auto release = std::move(op.onRelease);
        op.onRelease = nullptr;
        release(op);
    }
    // An operation released before it finished never calls its handlers, and Update() drops it
    // from the queue.
    op.completed.clear();
}

} // namespace detail

// --- catalogue ----------------------------------------------------------------------------------------------

void Addressables::RegisterTemplate(const std::string& address, TemplateBuilder build, std::vector<std::string> labels,
                                    const std::string& guid) {
    // Registering stores the builder and builds nothing; the tree is made at the first load. An
    // entry with the same address is replaced, but a tree already in the cache goes on being
    // served while it is held.
    CatalogueEntry entry;
    entry.kind = EntryKind::Template;
    entry.address = address;
    entry.guid = guid;
    entry.labels = std::move(labels);
    entry.build = std::move(build);
    S().entries[address] = std::move(entry);
    if (!guid.empty()) S().guids[guid] = address;
}

void Addressables::RegisterAsset(const std::string& address, AssetFactory create, std::vector<std::string> labels,
                                 const std::string& guid) {
    CatalogueEntry entry;
    entry.kind = EntryKind::Asset;
    entry.address = address;
    entry.guid = guid;
    entry.labels = std::move(labels);
    entry.create = std::move(create);
    S().entries[address] = std::move(entry);
    if (!guid.empty()) S().guids[guid] = address;
}

// Scenes take no guid and no labels, so the address is the one key that finds them in the
// catalogue.
void Addressables::RegisterScene(const std::string& address, const std::string& sceneName) {
    CatalogueEntry entry;
    entry.kind = EntryKind::Scene;
    entry.address = address;
    entry.sceneName = sceneName;
    S().entries[address] = std::move(entry);
}

void Addressables::RegisterLoaderFor(std::type_index type, TypeLoader loader) { S().loaders[type] = std::move(loader); }

bool Addressables::HasLoaderFor(std::type_index type) { return S().loaders.count(type) > 0; }

bool Addressables::HasListSourceFor(std::type_index item) { return S().listSources.count(item) > 0; }

void Addressables::RegisterListSourceFor(std::type_index item, std::type_index container, Caster cast,
                                         const char* containerName, std::function<std::any(Object*)> items) {
    S().listSources[item] = ListSource{container, cast, containerName, std::move(items)};
}

// The guid is removed first because it is read from the entry about to be erased. Loaded copies
// are untouched: their holders release them by cache key, which does not need the catalogue.
void Addressables::Unregister(const std::string& address) {
    State& s = S();
    auto it = s.entries.find(address);
    if (it == s.entries.end()) return;
    if (!it->second.guid.empty()) s.guids.erase(it->second.guid);
    s.entries.erase(it);
}

// Labels count here, unlike in FindEntry(), so a label gives true although it does not name a
// single asset. That part is a scan over all entries.
bool Addressables::HasKey(const std::string& key) {
    if (FindEntry(key)) return true;
    for (const auto& [address, entry] : S().entries)
        if (std::find(entry.labels.begin(), entry.labels.end(), key) != entry.labels.end()) return true;
    return false;
}

// --- loads --------------------------------------------------------------------------------------------------

std::shared_ptr<detail::AssetOperation> Addressables::StartLoad(const std::string& key, std::type_index type, Caster cast,
                                                                const char* typeName) {
    InstallTextLoader();
    ContentLoaders::Install();
    auto op = NewOperation("load '" + Log::Escape(key) + "' as " + Demangle(typeName));
    // Shared by the load and its release. An empty string means no hold is owned, so releasing a
    // load that failed or never ran gives nothing back.
    auto cacheKey = std::make_shared<std::string>();
    op->execute = [key, type, cast, typeName, cacheKey](detail::AssetOperation& self) {
        std::string error;
        Object* asset = AcquireAsset(key, type, typeName, *cacheKey, error);
        if (asset == nullptr) {
            cacheKey->clear();
            detail::FinishOperation(self, AsyncOperationStatus::Failed, error);
            return;
        }
        Object* typed = cast(asset);
        // The cache can hold an object of another type under this key, such as a template asked
        // for as text. The hold was already taken, so it has to be returned before failing.
        if (typed == nullptr) {
            DropHold(*cacheKey);
            cacheKey->clear();
            detail::FinishOperation(self, AsyncOperationStatus::Failed,
                                    "the asset '" + key + "' is not a " + Demangle(typeName));
            return;
        }
        self.object = Ref<Object>(typed);
        detail::FinishOperation(self, AsyncOperationStatus::Succeeded);
    };
    op->onRelease = [cacheKey](detail::AssetOperation& self) {
        if (!cacheKey->empty()) DropHold(*cacheKey);
        cacheKey->clear();
        self.object.Reset();
    };
    Enqueue(op);
    return op;
}

std::shared_ptr<detail::AssetOperation> Addressables::StartListLoad(const std::string& key, std::type_index item,
                                                                    const char* itemName) {
    ContentLoaders::Install();
    State& s = S();
    auto source = s.listSources.find(item);
    if (source == s.listSources.end()) {
        auto op = NewOperation("load '" + Log::Escape(key) + "' as a list of " + Demangle(itemName));
        // A missing list source fails through the queue like any other load, so the caller gets a
        // valid operation and learns of the error in the usual way.
        const std::string error = "No list of " + Demangle(itemName) + " can be loaded (none is registered)";
        op->execute = [error](detail::AssetOperation& self) {
            detail::FinishOperation(self, AsyncOperationStatus::Failed, error);
        };
        Enqueue(op);
        return op;
    }
    const ListSource& from = source->second;
    auto op = StartLoad(key, from.container, from.cast, from.containerName);
    op->description = "load '" + key + "' as a list of " + Demangle(itemName);
    // Placed first, so every other completion handler reads the list.
    op->completed.insert(op->completed.begin(), {++op->lastToken, [items = from.items](detail::AssetOperation& self) {
                             // After a failure the value stays empty, so a handler must check the
                             // status before reading the list.
                             if (self.status == AsyncOperationStatus::Succeeded) self.value = items(self.object.Get());
                         }});
    return op;
}

std::shared_ptr<detail::AssetOperation> Addressables::Combine(std::vector<AsyncOperationHandle<>> parts,
                                                              std::function<void(detail::AssetOperation&)> collect) {
    // One operation over several loads. Their releases are tied to it, so the caller releases the
    // combined handle and not the parts.
    auto op = NewOperation("load of " + std::to_string(parts.size()) + " assets");
    auto finishIfDone = [parts, collect](detail::AssetOperation& self) {
        for (const auto& p : parts)
            if (!p.IsDone()) return false;
        // One failed part makes the whole fail, but not before all parts are done. With several
        // failures the last one's message is kept. `collect` runs in either case, ahead of the
        // handlers, so it must accept parts without a result.
        std::string error;
        for (const auto& p : parts)
            if (p.Status() == AsyncOperationStatus::Failed) error = p.OperationException();
        collect(self);
        detail::FinishOperation(self, error.empty() ? AsyncOperationStatus::Succeeded : AsyncOperationStatus::Failed, error);
        return true;
    };
    op->execute = [parts, finishIfDone](detail::AssetOperation& self) {
        // The combined operation has already waited its frames, so the parts are pushed along now.
        // Any that are still working are checked again through `poll`.
        for (auto p : parts) detail::CompleteOperationNow(*p.Operation());
        finishIfDone(self);
    };
    op->poll = finishIfDone;
    op->onRelease = [parts](detail::AssetOperation&) {
        for (const auto& p : parts) Release(p);
    };
    Enqueue(op);
    return op;
}

// The matches are gathered now and delivered later, so entries registered in between are absent.
// They come sorted by address, as the map is, and a key without matches gives an empty list and no
// failure.
AsyncOperationHandle<std::vector<ResourceLocation>> Addressables::LoadResourceLocationsAsync(const std::string& key) {
    std::vector<ResourceLocation> found;
    for (const auto& [address, entry] : S().entries) {
        const bool match = address == key || (!entry.guid.empty() && entry.guid == key) ||
                           std::find(entry.labels.begin(), entry.labels.end(), key) != entry.labels.end();
        if (!match) continue;
        const char* kind = entry.kind == EntryKind::Template ? "GameObject" : entry.kind == EntryKind::Scene ? "Scene" : "Object";
        found.push_back({address, address, kind});
    }
    return AsyncOperationHandle<std::vector<ResourceLocation>>(ValueOperation("locations of '" + Log::Escape(key) + "'", found));
}

// --- instances ----------------------------------------------------------------------------------------------

AsyncOperationHandle<GameObject> Addressables::InstantiateAsync(const std::string& key, Transform* parent,
                                                                bool instantiateInWorldSpace, bool trackHandle) {
    auto op = NewOperation("instantiate '" + Log::Escape(key) + "'");
    auto cacheKey = std::make_shared<std::string>();
    const Ref<Transform> parentRef(parent);
    // The parent may be destroyed while the operation waits. A null Ref alone could not tell that
    // case from a call without a parent, which is allowed.
    const bool hadParent = parent != nullptr;
    op->execute = [key, cacheKey, parentRef, hadParent, instantiateInWorldSpace, trackHandle](detail::AssetOperation& self) {
        std::string error;
        Object* asset = AcquireAsset(key, std::type_index(typeid(GameObject)), typeid(GameObject).name(), *cacheKey, error);
        // The cast of a null asset is null as well, so this one branch handles a failed load and
        // an asset that is no template. A hold exists in the second case alone.
        auto* tree = dynamic_cast<GameObject*>(asset);
        if (tree == nullptr) {
            if (asset) DropHold(*cacheKey);
            cacheKey->clear();
            detail::FinishOperation(self, AsyncOperationStatus::Failed,
                                    error.empty() ? "the asset '" + key + "' is not a template" : error);
            return;
        }
        Transform* under = parentRef.Get();
        if (hadParent && under == nullptr) {
            DropHold(*cacheKey);
            cacheKey->clear();
            detail::FinishOperation(self, AsyncOperationStatus::Failed,
                                    "the parent of the instance of '" + key + "' was destroyed");
            return;
        }
        // In world space the copy takes the template's own position and rotation; otherwise
        // Instantiate places it relative to the parent.
        GameObject* copy = instantiateInWorldSpace
                               ? Object::Instantiate(tree, tree->transform()->position(), tree->transform()->rotation(), under)
                               : Object::Instantiate(tree, under);
        self.object = Ref<Object>(copy);
        // The table keeps the operation alive without a handle, which lets ReleaseInstance() find
        // it from the object. Without tracking, the caller has to keep the handle to release the
        // copy.
        if (trackHandle && copy) S().instances[copy->GetInstanceID()] = self.shared_from_this();
        detail::FinishOperation(self, copy ? AsyncOperationStatus::Succeeded : AsyncOperationStatus::Failed,
                                copy ? std::string() : "the template '" + key + "' could not be copied");
    };
    op->onRelease = [cacheKey](detail::AssetOperation& self) {
        auto& instances = S().instances;
        // Searched by operation and not by instance id, because the copy may already be destroyed
        // and its id out of reach. The loop stops right after erasing, as the iterator is then
        // invalid.
        for (auto it = instances.begin(); it != instances.end(); ++it)
            if (it->second.get() == &self) {
                instances.erase(it);
                break;
            }
        if (auto* go = dynamic_cast<GameObject*>(self.object.Get())) Object::Destroy(go);
        self.object.Reset();
        // Each copy owns a hold on its template. It is returned after the copy has been dealt
        // with, and the last one unloads the template.
        if (!cacheKey->empty()) DropHold(*cacheKey);
        cacheKey->clear();
    };
    Enqueue(op);
    return AsyncOperationHandle<GameObject>(op);
}

AsyncOperationHandle<GameObject> Addressables::InstantiateAsync(const ResourceLocation& location, Transform* parent,
                                                                bool instantiateInWorldSpace, bool trackHandle) {
    return InstantiateAsync(location.primaryKey, parent, instantiateInWorldSpace, trackHandle);
}

bool Addressables::ReleaseInstance(GameObject* instance) {
    if (instance == nullptr) return false;
    auto& instances = S().instances;
    auto it = instances.find(instance->GetInstanceID());
    // Null, untracked and already released objects all give false, and nothing is destroyed. The
    // comparison makes sure the id still belongs to this very object.
    if (it == instances.end() || it->second->object.Get() != instance) return false;
    // The pointer is copied before the erase, which may remove the last other reference to the
    // operation.
    auto op = it->second;
    instances.erase(it);
    detail::ReleaseOperation(*op);
    return true;
}

// --- scenes -------------------------------------------------------------------------------------------------

AsyncOperationHandle<SceneInstance> Addressables::LoadSceneAsync(const std::string& key, LoadSceneMode mode,
                                                                 bool activateOnLoad, int priority) {
    auto op = NewOperation("load scene '" + Log::Escape(key) + "'");
    // Resolved at the time of the call, so a later change to the catalogue does not alter which
    // scene this request loads.
    const std::string sceneName = SceneNameOf(key);
    op->execute = [sceneName, mode, activateOnLoad](detail::AssetOperation& self) {
        std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync(sceneName, mode);
        if (!load) {
            detail::FinishOperation(self, AsyncOperationStatus::Failed, "No scene found for key '" + sceneName + "'");
            return;
        }
        load->SetAllowSceneActivation(activateOnLoad);
        SceneInstance instance;
        instance.operation = load;
        self.value = instance;
        self.poll = [sceneName, activateOnLoad](detail::AssetOperation& me) {
            auto* inst = std::any_cast<SceneInstance>(&me.value);
            const auto& load = inst->operation;
            // Held at 0.99 until FinishOperation() sets 1, so a full percentage means the
            // operation itself is done.
            me.percent = std::min(load->progress(), 0.99f);
            // A scene whose activation is held back stops at a progress of 0.9 and does not become
            // done. With activateOnLoad false, 0.9 therefore counts as finished, and the caller
            // activates it through the stored operation.
            const bool ready = load->isDone() || (!activateOnLoad && load->progress() >= 0.9f);
            if (!ready) return false;
            inst->scene = SceneManager::GetSceneByName(sceneName);
            detail::FinishOperation(me, AsyncOperationStatus::Succeeded);
            return true;
        };
        // Polled at once, so a load that is already complete finishes in this frame.
        self.poll(self);
    };
    Enqueue(op);
    return AsyncOperationHandle<SceneInstance>(op);
}

AsyncOperationHandle<SceneInstance> Addressables::UnloadSceneAsync(const SceneInstance& scene, bool autoRelease) {
    auto op = NewOperation("unload scene '" + Log::Escape(scene.scene.name()) + "'");
    // Set from the start, so the handle can tell which scene it concerns even if the unload fails.
    op->value = scene;
    op->execute = [scene](detail::AssetOperation& self) {
        std::shared_ptr<AsyncOperation> unload = SceneManager::UnloadSceneAsync(scene.scene);
        if (!unload) {
            detail::FinishOperation(self, AsyncOperationStatus::Failed, "the scene is not loaded or is the only one");
            return;
        }
        self.poll = [unload](detail::AssetOperation& me) {
            me.percent = std::min(unload->progress(), 0.99f);
            if (!unload->isDone()) return false;
            detail::FinishOperation(me, AsyncOperationStatus::Succeeded);
            return true;
        };
        self.poll(self);
    };
    if (autoRelease) AutoRelease(op);
    Enqueue(op);
    return AsyncOperationHandle<SceneInstance>(op);
}

// --- catalogue updates and downloads ---------------------------------------------------------------------------

AsyncOperationHandle<std::int64_t> Addressables::GetDownloadSizeAsync(const std::string& key) {
    // The answer is 0 for any key, whether it is registered or not; nothing is looked up.
    return AsyncOperationHandle<std::int64_t>(ValueOperation("download size of '" + key + "'", std::int64_t{0}));
}

AsyncOperationHandle<bool> Addressables::ClearDependencyCacheAsync(const std::string& key, bool autoReleaseHandle) {
    auto op = ValueOperation("clear the cache of '" + key + "'", true);
    if (autoReleaseHandle) AutoRelease(op);
    return AsyncOperationHandle<bool>(op);
}

AsyncOperationHandle<> Addressables::DownloadDependenciesAsync(const std::string& key, bool autoReleaseHandle) {
    // The value is empty, so the handle carries a status and nothing to read.
    auto op = ValueOperation("download the dependencies of '" + key + "'", {});
    if (autoReleaseHandle) AutoRelease(op);
    return AsyncOperationHandle<>(op);
}

AsyncOperationHandle<> Addressables::DownloadDependenciesAsync(const std::vector<ResourceLocation>& locations,
                                                               bool autoReleaseHandle) {
    auto op = ValueOperation("download the dependencies of " + std::to_string(locations.size()) + " locations", {});
    if (autoReleaseHandle) AutoRelease(op);
    return AsyncOperationHandle<>(op);
}

AsyncOperationHandle<std::vector<std::string>> Addressables::CheckForCatalogUpdates(bool autoReleaseHandle) {
    // An empty list tells the caller that no catalogue has an update.
    auto op = ValueOperation("check for catalog updates", std::vector<std::string>{});
    if (autoReleaseHandle) AutoRelease(op);
    return AsyncOperationHandle<std::vector<std::string>>(op);
}

AsyncOperationHandle<std::vector<std::string>> Addressables::UpdateCatalogs(const std::vector<std::string>& catalogs,
                                                                            bool autoReleaseHandle) {
    auto op = ValueOperation("update catalogs", std::vector<std::string>{});
    if (autoReleaseHandle) AutoRelease(op);
    return AsyncOperationHandle<std::vector<std::string>>(op);
}

// --- control ------------------------------------------------------------------------------------------------

void Addressables::SetLoadFrames(int frames) { S().loadFrames = std::max(1, frames); }

// Finished operations are counted until the end of the Update() that clears them out.
int Addressables::PendingCount() { return static_cast<int>(S().pending.size()); }

// Counts cached assets, not holds: one asset held by three loads counts once.
int Addressables::LoadedAssetCount() { return static_cast<int>(S().loaded.size()); }

// Puts the system back to its starting state. Loaded templates are destroyed, while copies in
// scenes are merely no longer tracked. Whatever was registered is forgotten and has to be
// registered again.
void Addressables::Reset() {
    State& s = S();
    auto pending = std::move(s.pending);
    s.pending.clear();
    // Marked without running the release work or the handlers. Handles that callers still keep
    // then refer to an operation that will not run.
    for (auto& op : pending) op->released = true;
    s.instances.clear();
    for (auto& [key, asset] : s.loaded)
        if (GameObject* tree = asset.tree.Get()) Object::DestroyImmediate(tree);
    s.loaded.clear();
    s.entries.clear();
    s.guids.clear();
    s.loaders.clear();
    s.listSources.clear();
    s.loadFrames = 1;
    s.system.Remove();
}

void Addressables::Update() {
    State& s = S();
    const int frame = Time::frameCount();
    auto batch = s.pending; // work may start new operations
    for (auto& op : batch) {
        if (op->released || op->done) continue;
        if (!op->started) {
            // With loadFrames at 4 and a start in frame 10, frames 11, 12 and 13 show 0.25, 0.5
            // and 0.75, and the work runs in frame 14. At the minimum of 1, a request made in
            // frame 10 runs in frame 11.
            const int elapsed = frame - op->startFrame;
            if (elapsed < s.loadFrames) {
                if (elapsed > 0) op->percent = static_cast<float>(elapsed) / static_cast<float>(s.loadFrames);
                continue;
            }
            op->started = true;
            if (op->execute) op->execute(*op);
            else detail::FinishOperation(*op, AsyncOperationStatus::Succeeded);
        } else if (op->poll) {
            // Reached from the Update() after the one that started the work, and then once per
            // frame until the poll finishes the operation.
            op->poll(*op);
        }
    }
    auto& list = s.pending;
    // Removes by state and not by position, so operations queued during the loop above stay for
    // the next frame.
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& op) { return op->released || op->done; }),
               list.end());
    // Tracked instances destroyed without a release (with their scene) give their templates back.
    std::vector<std::shared_ptr<detail::AssetOperation>> gone;
    // Collected first and released afterwards, because a release erases from `instances` and would
    // break this loop.
    for (auto& [id, op] : s.instances)
        if (!op->object) gone.push_back(op);
    for (auto& op : gone) detail::ReleaseOperation(*op);
}

} // namespace Engine
