/*
 * At scene start, walks the catalogue's definitions, gathers the ids of those whose icon string is
 * empty and logs one warning per id; without a catalogue it logs nothing.
 */
#include "game/level/Missing.h"

#include "engine/log/Log.h"

namespace Quenza::Gulmora {

std::vector<std::string> Missing::DefinitionsWithoutIcon() const {
    std::vector<std::string> ids;
    if (!item) return ids;
    for (const auto& definition : item->allEdibles)
        if (definition && definition->icon.empty()) ids.push_back(definition->id);
    return ids;
}

void Missing::Start() {
    for (const std::string& id : DefinitionsWithoutIcon()) Engine::Log::Warning("Edible definition without an icon: " + id);
}

} // namespace Quenza::Gulmora
