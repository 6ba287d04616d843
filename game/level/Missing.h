#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "game/level/Database.h"

namespace Quenza::Gulmora {

/// Developer check: at scene start, logs every edible definition of the catalogue that has no icon.
class Missing : public Engine::Cloneable<Missing, Engine::MonoBehaviour> {
public:
    /// The stage catalogue checked.
    std::shared_ptr<Database> item;

    /// Ids of the catalogue's definitions without an icon, in catalogue order (null entries skipped).
    std::vector<std::string> DefinitionsWithoutIcon() const;

protected:
    void Start() override;
};

} // namespace Quenza::Gulmora
