#pragma once

#include <string>
#include <vector>

namespace Engine {

class GameObject;

/// A value handle to a loaded (or unloaded) scene. The default handle is invalid: it has no name,
/// which is how prefab templates answer `GameObject::scene()`.
class Scene {
public:
    /// An invalid scene.
    Scene() = default;
    /// The scene with the engine's internal handle `handle`.
    explicit Scene(int handle) : m_handle(handle) {}

    /// Whether the handle names a scene the engine knows (loaded, or being loaded).
    bool IsValid() const;
    /// Its name ("" when invalid).
    const std::string& name() const;
    /// Its index among the registered scenes (-1 for scenes not registered, such as "DontDestroyOnLoad").
    int buildIndex() const;
    /// Whether it is loaded.
    bool isLoaded() const;
    /// Its root objects, in order.
    std::vector<GameObject*> GetRootGameObjects() const;
    /// Number of root objects.
    int rootCount() const;
    /// The engine's internal handle (0 when invalid).
    int handle() const { return m_handle; }

    /// Two handles are equal when they name the same scene.
    friend bool operator==(Scene a, Scene b) { return a.m_handle == b.m_handle; }

private:
    int m_handle = 0;
};

} // namespace Engine
