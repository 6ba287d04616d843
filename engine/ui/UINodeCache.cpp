/*
 * Keeps one UINodeInfo per object, so the type probes run again only when the live component list
 * differs from the recorded one. A lookup checks the entry and refills it in place on a mismatch;
 * a new object may first trigger a sweep of entries whose owner is gone.
 */
#include "engine/ui/UINodeCache.h"

#include <unordered_map>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

namespace {

struct Cache {
    std::unordered_map<const GameObject*, UINodeInfo> nodes;
    std::size_t pruneAt = 4096;
};

Cache& C() {
    static Cache cache;
    return cache;
}

bool Matches(const UINodeInfo& info, const GameObject* go) {
    // The map is keyed by address, which a new object can inherit from a destroyed one; the owner
    // reference exposes that.
    if (info.owner.Get() != go) return false;
    const auto& comps = go->components();
    if (comps.size() != info.components.size()) return false;
    for (std::size_t i = 0; i < comps.size(); ++i)
        if (comps[i].get() != info.components[i]) return false;
    return true;
}

void Build(UINodeInfo& info, GameObject* go) {
    info.owner = go;
    info.components.clear();
    info.ui.clear();
    info.layoutElements.clear();
    info.layoutIgnorers.clear();
    info.layoutControllers.clear();
    info.rect = dynamic_cast<RectTransform*>(go->transform());
    for (const auto& c : go->components()) {
        Component* comp = c.get();
        info.components.push_back(comp);
        // The transform is recorded above, so the sizes agree in Matches, but not probed further.
        if (comp == go->transform()) continue;
        auto* behaviour = dynamic_cast<Behaviour*>(comp);
        if (auto* ui = dynamic_cast<UIBehaviour*>(comp); ui != nullptr && ui->uiFlags() != 0) info.ui.push_back(ui);
        if (auto* e = dynamic_cast<ILayoutElement*>(comp)) info.layoutElements.emplace_back(e, behaviour);
        if (auto* i = dynamic_cast<ILayoutIgnorer*>(comp)) info.layoutIgnorers.emplace_back(i, behaviour);
        if (auto* l = dynamic_cast<ILayoutController*>(comp); l != nullptr && behaviour != nullptr)
            info.layoutControllers.emplace_back(l, behaviour);
    }
}

void Prune(Cache& c) {
    for (auto it = c.nodes.begin(); it != c.nodes.end();) {
        if (!it->second.owner) it = c.nodes.erase(it);
        else ++it;
    }
    // Doubling the survivors spaces out the full sweeps: 3000 left gives 6000, 1000 left gives
    // 4096.
    c.pruneAt = std::max<std::size_t>(4096, c.nodes.size() * 2);
}

} // namespace

const UINodeInfo& UINodeInfoOf(GameObject* go) {
    Cache& c = C();
    auto it = c.nodes.find(go);
    if (it != c.nodes.end()) {
        if (!Matches(it->second, go)) Build(it->second, go);
        return it->second;
    }
    // Pruning comes before the insertion, since a fresh entry has no owner until Build and would
    // be erased.
    if (c.nodes.size() >= c.pruneAt) Prune(c);
    UINodeInfo& info = c.nodes[go];
    Build(info, go);
    return info;
}

} // namespace Engine
