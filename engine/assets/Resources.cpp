/*
 * Keeps two tables by path, factories and loaded objects, and fills the second from the first or
 * from text files on first request. The loaded table owns the objects; callers get plain pointers.
 */
#include "engine/assets/Resources.h"

namespace Engine {

namespace {
struct ResourceState {
    std::unordered_map<std::string, Resources::Factory> factories;
    std::unordered_map<std::string, std::unique_ptr<Object>> loaded;
};
ResourceState& R() {
    static ResourceState state;
    return state;
}
} // namespace

void Resources::Register(const std::string& path, Factory create) { R().factories[path] = std::move(create); }

Object* Resources::LoadObject(const std::string& path, bool allowText) {
    ResourceState& r = R();
    if (auto it = r.loaded.find(path); it != r.loaded.end()) return it->second.get();
    std::unique_ptr<Object> made;
    // A registered factory takes precedence over a text file; if it answers null, no file is tried
    // and nothing is stored, so the next load calls it again.
    if (auto f = r.factories.find(path); f != r.factories.end() && f->second) {
        made = f->second();
    } else if (allowText) {
        for (const char* extension : {"", ".txt", ".json", ".bytes"}) {
            if (auto text = TextAsset::ReadContentFile("Resources/" + path + extension)) {
                std::string name = path;
                if (auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
                made = std::make_unique<TextAsset>(std::move(name), std::move(*text));
                break;
            }
        }
    }
    if (!made) return nullptr;
    Object* result = made.get();
    r.loaded[path] = std::move(made);
    return result;
}

void Resources::Clear() {
    // Destroys the loaded objects, so pointers handed out earlier dangle.
    R().loaded.clear();
    R().factories.clear();
}

} // namespace Engine
