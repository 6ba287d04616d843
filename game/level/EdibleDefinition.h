#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/JsonUtility.h"
#include "engine/math/Vector3.h"
#include "game/core/GameSettings.h"

namespace Quenza::Gulmora {

/// One primitive shape of an edible's model.
struct EdibleModelPart {
    std::string shape = "Cube";      ///< "Cube", "Sphere", "Cylinder", "Capsule" or "Cone"
    Engine::Vector3 pos;             ///< centre in the model's space
    Engine::Vector3 rot;             ///< Euler angles in degrees
    Engine::Vector3 scale = Engine::Vector3::one(); ///< size of the unit primitive
    std::string color = "#FFFFFF";   ///< colour as "#RRGGBB"
    bool collide = true;             ///< whether the part gets a collider
    GULMORA_RECORD(shape, pos, rot, scale, color, collide)
};

/// A kind of edible: its catalogue entry.
struct EdibleDefinition {
    std::string prefabAssetReference; ///< address of the edible's object template
    std::string id;                   ///< the id used in layouts, missions and the swap table
    std::string familyId;             ///< family (not read in play)
    std::string icon;                 ///< name of its picture on screens
    int32_t size = 0;                 ///< size class, measured against the hole's level
    int32_t xp = 0;                   ///< experience given when swallowed
    CollectionPackType packType = CollectionPackType::Miscs;  ///< collection pack
    GameSettings::FallingItemSetType setType = GameSettings::FallingItemSetType::ASIAN_FOOD; ///< item set
    int32_t coinValue = 0;            ///< not read in play
    std::string kind = "Edible";      ///< the component on the template: "Edible", "Bomb", "Lightning", "Chrono"
    float mass = 1.0f;                ///< body mass in kilograms
    std::vector<EdibleModelPart> model; ///< the model, from primitive shapes
    GULMORA_RECORD(prefabAssetReference, id, familyId, icon, size, xp, packType, setType, coinValue, kind, mass, model)

    /// The values out of the bounds of ContentCheck, one line each with its field after `at` (".edibles[3]"):
    /// the mass, each part's offset and size, and every other number finite.
    std::vector<std::string> OutOfBounds(const std::string& at = "") const;
};

/// The hole's growth table and coefficients.
struct HoleConfig {
    std::vector<int32_t> RequiredXpPerLevel;      ///< experience to leave hole level n, at index n − 1
    std::vector<int32_t> RequiredXpPerLevelCoins; ///< the same for coin stages (the hole never asks for it)
    float BaseSpeed = 6.0f;                       ///< top speed at level 1, units per second
    float SpeedIncreasePerLevel = 0.4f;           ///< top speed added per level, units per second
    float speedUpMultiplier = 1.0f;               ///< not read
    float BaseSize = 1.0f;                        ///< the hole's scale at level 1 (opening diameter, units)
    float SizeIncreasePerLevel = 0.3f;            ///< scale added per level
    int32_t EnlargeAdditionalLevel = 0;           ///< not read
    std::vector<float> EaseMechanicProgressiveCoef; ///< not read
    float BaseCameraDistance = 12.0f;             ///< camera distance at level 1, units
    float CameraDistanceIncreasePerLevel = 1.5f;  ///< camera distance added per level, units
    GULMORA_RECORD(RequiredXpPerLevel, RequiredXpPerLevelCoins, BaseSpeed, SpeedIncreasePerLevel, speedUpMultiplier,
                   BaseSize, SizeIncreasePerLevel, EnlargeAdditionalLevel, EaseMechanicProgressiveCoef,
                   BaseCameraDistance, CameraDistanceIncreasePerLevel)

    /// The values out of the bounds of ContentCheck, one line each with its field (".BaseSpeed"): speeds,
    /// sizes and camera distances; the numbers not read in play only need to be finite.
    std::vector<std::string> OutOfBounds() const;
    /// Puts every value that `OutOfBounds` names back to its default, so one bad number does not cost the
    /// rest of the table; answers the lines of `OutOfBounds`, each ending with the default now used.
    std::vector<std::string> ResetOutOfBounds();

    /// Experience needed to leave `level` (1-based) by the regular or the coin table; a level past the
    /// table's end answers its last entry, an empty table 0.
    int32_t GetRequiredXp(int32_t level, bool isCoinLevel) const;
    /// The highest hole level: the regular table's length (the hole stops levelling at its last entry).
    int32_t MaxLevel() const { return static_cast<int32_t>(RequiredXpPerLevel.size()); }
};

} // namespace Quenza::Gulmora
