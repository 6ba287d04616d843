#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class GameObject;
class Transform;
class Component;

/// Base of everything the engine owns: game objects and their components.
/// An object has an instance id unique among live objects and a name. Objects are never copied
/// by assignment; `Instantiate` makes copies, `Destroy` removes them.
class Object {
public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    // --- identity ---------------------------------------------------------------------------------
    /// Identifier unique among live objects (never 0).
    int GetInstanceID() const { return m_instanceId; }
    /// The object's name; a component answers its game object's name.
    virtual const std::string& name() const { return m_name; }
    /// Renames the object; a component renames its game object.
    virtual void SetName(std::string name) { m_name = std::move(name); }

    // --- destruction ------------------------------------------------------------------------------
    /// Destroys `object` at the end of the frame, or once `delaySeconds` of scaled time have passed.
    /// A game object takes its children and components with it (OnDisable, then OnDestroy).
    /// References read null once it has run. Null is ignored; a Transform cannot be destroyed alone.
    static void Destroy(Object* object, float delaySeconds = 0.0f);
    /// Destroys `object` now. For tools and tests: never call it on the object whose hook is running.
    static void DestroyImmediate(Object* object);
    /// Destroys `objects` now, in order, as `DestroyImmediate` does one by one; taking them out of their
    /// parents' and scenes' lists costs one pass per list, so clearing a stage of N objects costs O(N).
    static void DestroyImmediate(const std::vector<Object*>& objects);
    /// Keeps the root game object of `object` alive across scene loads (moves it to the
    /// "DontDestroyOnLoad" scene).
    static void DontDestroyOnLoad(Object* object);
    /// Whether `Destroy` has been asked for this object (it still lives until the deferred destroy runs).
    bool IsDestroyPending() const { return m_destroyPending; }

    // --- copies -----------------------------------------------------------------------------------
    /// A deep copy of `original` and its children named "<name>(Clone)", under `parent` (keeping the
    /// original's local placement) or at the root of the active scene. References that point inside the
    /// copied tree are remapped to the copies. The copy's Awake and OnEnable run after the whole copy is built.
    static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
    /// The same, with the copy's root placed at world `position` and `rotation`.
    static GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                                   Transform* parent = nullptr);
    /// Copies the game object of `original` and answers the copy's matching component.
    template <class T>
    static T* Instantiate(const T* original, Transform* parent = nullptr);
    /// Copies the game object of `original` to world `position`/`rotation`; answers the matching component.
    template <class T>
    static T* Instantiate(const T* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

    // --- queries ----------------------------------------------------------------------------------
    /// The first component of type T in the loaded scenes (DontDestroyOnLoad included; prefabs never),
    /// on an active object unless `includeInactive`; null when there is none.
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    /// Every such component, in scene and hierarchy order.
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

protected:
    /// A new object named `name`.
    explicit Object(std::string name = {});
    /// A new object (with its own instance id) carrying `other`'s name.
    Object(const Object& other);

    /// What an object is, so that the engine's bookkeeping, which asks it of every object it destroys, and the
    /// physics, which finds the scripts of an object on every trigger message, need no run-time type cast. Set
    /// once by the constructors of the kinds (a script is a component too).
    enum class Kind : std::uint8_t { Other, GameObject, Component, Transform, Script };
    Kind m_kind = Kind::Other;

private:
    friend void detail::ObjectHandleOf(const Object*, std::uint32_t&, std::uint32_t&);
    friend class ObjectLifecycle;
    /// Every component in the loaded scenes, in scene and hierarchy order.
    static std::vector<Component*> AllSceneComponents(bool includeInactive);
    /// The component of `copy` at the place `original` has in its own game object.
    static Component* CopyOfComponent(const Component* original, const GameObject* copy);

    std::string m_name;
    int m_instanceId = 0;
    std::uint32_t m_slot = 0;
    std::uint32_t m_generation = 0;
    bool m_destroyPending = false;
};

/// Maps objects of an original tree to their copies while `Instantiate` runs; components use it in their
/// `OnRemap` hook to point their references at the copies. References outside the tree stay as they are.
class RefRemap {
public:
    /// The copy of `original`, or `original` itself when it lies outside the copied tree.
    Object* Map(const Object* original) const;
    /// Points `ref` at the copy of its object when that object was copied.
    template <class T>
    void operator()(Ref<T>& ref) const {
        if (T* obj = ref.Get()) ref = Ref<T>(static_cast<T*>(Map(obj)));
    }
    /// Remaps every reference in `refs`.
    template <class T>
    void operator()(std::vector<Ref<T>>& refs) const {
        for (auto& r : refs) (*this)(r);
    }

private:
    friend class ObjectLifecycle;
    std::vector<std::pair<const Object*, Object*>> m_pairs; // sorted by original
};

} // namespace Engine

// The templates above are defined in engine/core/GameObject.h.
