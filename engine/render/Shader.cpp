/*
 * Looks up the built-in shaders by exact name and turns property names into numbers and back. Both
 * tables are static locals built on first use. An id is an index into the name list, so it depends
 * on the order in which names are first asked for and means nothing outside the current run.
 */
#include "engine/render/Shader.h"

#include <unordered_map>
#include <vector>

#include "engine/log/Log.h"

namespace Engine {

namespace {

struct PropertyNames {
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names{""};
};

PropertyNames& Names() {
    static PropertyNames names;
    return names;
}

} // namespace

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    static const std::vector<std::shared_ptr<Shader>> shaders = {
        std::make_shared<Shader>("Standard", Kind::Standard),
        std::make_shared<Shader>("Unlit", Kind::Unlit),
        std::make_shared<Shader>("Ground", Kind::Ground),
        std::make_shared<Shader>("Transparent", Kind::Transparent),
        std::make_shared<Shader>("DistanceField", Kind::DistanceField),
    };
    for (const auto& s : shaders)
        if (s->name() == name) return s;
    Log::Error("Shader.Find: no shader named '" + std::string(name) + "'");
    return nullptr;
}

int Shader::PropertyToID(std::string_view name) {
    PropertyNames& n = Names();
    auto it = n.ids.find(std::string(name));
    if (it != n.ids.end()) return it->second;
    // Slot 0 already holds the empty name, so the first id handed out is 1 and IDToProperty can
    // answer unknown ids with slot 0.
    const int id = static_cast<int>(n.names.size());
    n.names.emplace_back(name);
    n.ids.emplace(std::string(name), id);
    return id;
}

const std::string& Shader::IDToProperty(int id) {
    const PropertyNames& n = Names();
    return id > 0 && id < static_cast<int>(n.names.size()) ? n.names[id] : n.names[0];
}

} // namespace Engine
