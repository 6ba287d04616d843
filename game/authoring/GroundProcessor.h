#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/json/JsonUtility.h"
#include "engine/math/Vector3.h"
#include "game/level/LevelData.h"

namespace Quenza::Gulmora {

/// One ground piece: where it stands on the ground plane (x, z), its turn about the vertical axis in degrees
/// and its stretch (local scale x, 1, y).
struct GroundElementData {
    SerializedVector2 p; ///< position: x is world x, y is world z; the height is 0
    float r = 0.0f;      ///< turn about the vertical axis, degrees
    SerializedVector2 s; ///< stretch: local scale (x, 1, y)
};

/// A ground layout: the pieces grouped by piece id, the groups in the order of the text.
struct GroundData {
    std::string presetId;                                                      ///< id of the layout (not read)
    std::vector<std::pair<std::string, std::vector<GroundElementData>>> elts; ///< piece id → its pieces, in text order

    /// Reads a layout text by field name (key order kept); absent, with the parse error in `error`, when it is not
    /// JSON or a value does not fit.
    static std::optional<GroundData> FromJson(std::string_view text, std::string* error = nullptr);
    /// The layout as compact JSON, groups in their order.
    std::string ToJson() const;
};

/// The authored ground text: the layout itself as a JSON text, and the ground's skin id.
struct GroundSerializedData {
    std::string GroundJson; ///< a `GroundData` text
    std::string GroundSkin; ///< skin id (not read)
    GULMORA_RECORD(GroundJson, GroundSkin)
};

/// Marks a ground-piece template with its piece id.
class GroundElement : public Engine::Cloneable<GroundElement, Engine::MonoBehaviour> {
public:
    std::string Id; ///< the piece id
};

/// Builds, lists or removes the ground pieces of an authored ground layout under its own object.
class GroundProcessor : public Engine::Cloneable<GroundProcessor, Engine::MonoBehaviour> {
public:
    /// Which template builds which piece id.
    struct GroundPrefab {
        std::string Id;                         ///< piece id
        Engine::Ref<Engine::GameObject> Prefab; ///< its template
    };

    GroundSerializedData groundSerializedData;            ///< the last text read
    GroundData groundData;                                ///< the last layout read
    std::string jsonInput;                                ///< the authored `GroundSerializedData` text
    std::vector<GroundPrefab> groundPrefabs;              ///< templates by piece id
    std::vector<Engine::Ref<Engine::GameObject>> groundElements; ///< the pieces this component created

    /// Reads `jsonInput` into `groundSerializedData`, then its `GroundJson` into `groundData`; false (with the
    /// reader's error logged and in `error`) when either is not valid, and then nothing changes.
    bool DeserializeGroundData(std::string* error = nullptr);
    /// Reads the layout and logs every piece id, one line each, in order.
    bool LogAllKey();
    /// Rebuilds the pieces from `jsonInput`: the old ones go first; a piece id without a template is skipped.
    /// False (nothing created or destroyed) when the text cannot be read.
    bool Spawn(std::string* error = nullptr);
    /// Destroys every created piece.
    void Clear();
    /// The layout of the pieces standing now, grouped by piece id in the order of `groundData` (ids built by no
    /// template keep their place with no pieces left out of the text).
    GroundData CurrentLayout() const;

    void OnRemap(const Engine::RefRemap& remap) override {
        for (auto& p : groundPrefabs) remap(p.Prefab);
        for (auto& e : groundElements) remap(e);
    }
};

/// A named ground layout kept as a settings asset (no operation reads it).
struct GroundShapePresetParameters {
    std::string Id;         ///< the layout's id
    std::string Json;       ///< a ground layout
    std::string EditorJson; ///< the editor's copy
};

/// Would build a ground from a `GroundShapePresetParameters`; its `Spawn` does nothing.
class GridProcessor : public Engine::Cloneable<GridProcessor, Engine::MonoBehaviour> {
public:
    ::Quenza::Gulmora::GroundShapePresetParameters GroundShapePresetParameters; ///< the layout asset
    std::vector<GroundProcessor::GroundPrefab> groundPrefabs; ///< templates by piece id
    /// Does nothing.
    void Spawn() {}
};

/// A reference grid of `rows` × `columns` cells centred on its object, turned by `yRotation`.
class GridDrawer : public Engine::Cloneable<GridDrawer, Engine::MonoBehaviour> {
public:
    int32_t rows = 10;       ///< rows of cells
    int32_t columns = 10;    ///< columns of cells
    float cellSize = 1.0f;   ///< cell edge
    float yRotation = 0.0f;  ///< turn about the vertical axis, degrees

    /// The grid's segments in world space: rows + 1 along x, then columns + 1 along z.
    std::vector<std::pair<Engine::Vector3, Engine::Vector3>> Lines() const;
};

} // namespace Quenza::Gulmora
