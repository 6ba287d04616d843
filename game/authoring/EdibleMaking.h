#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/TextAsset.h"
#include "engine/core/MonoBehaviour.h"
#include "game/level/Database.h"

// Data of the edible-making tools: the game defines them and runs none of their code.

namespace Quenza::Gulmora {

/// A named pack of edible models.
struct EdibleMakerCategory {
    std::string packName;                              ///< the pack's name
    std::vector<Engine::Ref<Engine::GameObject>> models; ///< its models
};

/// An edible's id, size class and experience.
struct EdibleConfig {
    std::string id;   ///< edible id
    int32_t size = 0; ///< size class
    int32_t exp = 0;  ///< experience
    EdibleConfig() = default;
    EdibleConfig(std::string pId, int32_t pSize, int32_t pExp) : id(std::move(pId)), size(pSize), exp(pExp) {}
};

/// Tool component: makes edibles from models (no behaviour in the game).
class EdibleMaker : public Engine::Cloneable<EdibleMaker, Engine::MonoBehaviour> {};

/// Tool component: strips mesh colliders from edible models (no behaviour in the game).
class EdibleMeshColliderRemover : public Engine::Cloneable<EdibleMeshColliderRemover, Engine::MonoBehaviour> {};

/// Tool component: generates the edible swap table (no behaviour in the game).
class EdibleSwapGenerator : public Engine::Cloneable<EdibleSwapGenerator, Engine::MonoBehaviour> {};

/// Tool component: imports difficulty curves into the catalogue (no behaviour in the game).
class DiffCurveImporter : public Engine::Cloneable<DiffCurveImporter, Engine::MonoBehaviour> {
public:
    std::shared_ptr<Engine::TextAsset> curveData; ///< the curve data
    std::shared_ptr<Database> database;           ///< the catalogue
};

} // namespace Quenza::Gulmora
