#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonUtility.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/core/GameSettings.h"

namespace Quenza::Gulmora {

/// A 3-vector as the layout file stores it; the three-float constructor keeps two decimal places.
struct SerializedVector3 {
    float x = 0.0f; ///< x
    float y = 0.0f; ///< y
    float z = 0.0f; ///< z

    /// (0, 0, 0).
    SerializedVector3() = default;
    /// Each component rounded to two decimals (× 100 in float, halves to even, ÷ 100).
    SerializedVector3(float px, float py, float pz);
    /// From an engine vector, rounded the same way.
    explicit SerializedVector3(Engine::Vector3 v) : SerializedVector3(v.x, v.y, v.z) {}
    /// The components exactly as given (the file reader).
    static SerializedVector3 Exact(float px, float py, float pz);
    /// (x, y, z).
    Engine::Vector3 ToVector3() const { return {x, y, z}; }
    /// Component-wise equality.
    friend bool operator==(const SerializedVector3&, const SerializedVector3&) = default;
    GULMORA_RECORD(x, y, z)
};

/// A 2-vector as stored, without rounding.
struct SerializedVector2 {
    float x = 0.0f; ///< x
    float y = 0.0f; ///< y
    /// (x, y).
    Engine::Vector2 ToVector2() const { return {x, y}; }
    /// The ground-plane point (x, 0, y).
    Engine::Vector3 ToVector3() const { return {x, 0.0f, y}; }
};

/// One edible of a layout.
struct LevelItemData {
    SerializedVector3 pos;           ///< world position
    SerializedVector3 rot;           ///< Euler angles in degrees
    int32_t bId = 0;                 ///< index of the block that carries it
    bool sk = false;                 ///< stay-kinematic mark (the stage sets it on every layout edible)
    std::optional<std::string> cont; ///< authoring label, carried unchanged; null when absent
    int32_t oLvl = 0;                ///< authoring number, carried unchanged
    int32_t spId = 0;                ///< index of the spawner that produced it in the level tools
    /// Field-wise equality.
    friend bool operator==(const LevelItemData&, const LevelItemData&) = default;
    GULMORA_RECORD(pos, rot, bId, sk, cont, oLvl, spId)
};

/// The edibles of one kind in a layout.
struct LevelItemInstantiateData {
    std::optional<std::string> itemId; ///< the edible id
    std::vector<LevelItemData> itemData; ///< one entry per edible
    /// Field-wise equality.
    friend bool operator==(const LevelItemInstantiateData&, const LevelItemInstantiateData&) = default;
    GULMORA_RECORD(itemId, itemData)
};

/// One block (ground piece) of a layout.
struct BlockData {
    bool CanShuffle = false;                ///< authoring mark
    bool Hide = false;                      ///< authoring mark
    SerializedVector3 Pos;                  ///< world position
    std::optional<SerializedVector3> Rot;   ///< Euler angles in degrees; null leaves it unrotated
    LevelGeneratorSlot::SlotSize Size = LevelGeneratorSlot::SlotSize::Big; ///< size class

    /// An empty block.
    BlockData() = default;
    /// The values stored unchanged.
    BlockData(bool canShuffle, bool hide, SerializedVector3 pos, std::optional<SerializedVector3> rot,
              LevelGeneratorSlot::SlotSize size)
        : CanShuffle(canShuffle), Hide(hide), Pos(pos), Rot(rot), Size(size) {}
    /// A copy whose vectors are rebuilt through the rounding constructor.
    static BlockData Copy(const BlockData& other);
    /// Field-wise equality.
    friend bool operator==(const BlockData&, const BlockData&) = default;
    GULMORA_RECORD(CanShuffle, Hide, Pos, Rot, Size)
};

/// One spawner box of the level tools; the stage only carries it.
struct SpawnerData {
    bool Hide = false;                  ///< authoring mark
    SerializedVector3 Pos;              ///< world position
    SerializedVector3 Size;             ///< the box's scale
    SerializedVector3 Rot;              ///< Euler angles in degrees
    float YRot = 0.0f;                  ///< turn about the vertical axis, degrees
    int32_t Mode = 0;                   ///< fill mode
    SerializedVector3 Bounds;           ///< tool value
    SerializedVector3 Spacing;          ///< tool value
    bool Fill = false;                  ///< tool value
    int32_t Type = 0;                   ///< tool value
    int32_t bId = 0;                    ///< the block that carries it
    std::optional<std::string> pfbId;   ///< template id of what it places
    std::optional<std::string> spfbId;  ///< second template id

    /// A copy whose vectors are rebuilt through the rounding constructor.
    static SpawnerData Copy(const SpawnerData& other);
    /// Field-wise equality.
    friend bool operator==(const SpawnerData&, const SpawnerData&) = default;
    GULMORA_RECORD(Hide, Pos, Size, Rot, YRot, Mode, Bounds, Spacing, Fill, Type, bId, pfbId, spfbId)
};

/// A level's layout: the JSON text of the level file.
struct LevelData {
    std::vector<LevelItemInstantiateData> InstantiateData;           ///< the edibles, one group per edible id
    std::vector<::Quenza::Gulmora::BlockData> BlockData;             ///< the blocks; index = block index
    std::vector<::Quenza::Gulmora::SpawnerData> SpawnerData;         ///< the spawner boxes of the level tools

    GULMORA_RECORD(InstantiateData, BlockData, SpawnerData)

    /// Most edibles and blocks that one layout may hold together: 100,000, some three hundred times the largest
    /// shipped layout (about 300), so that building and clearing a stage stay within seconds. A larger layout is
    /// refused whole at load.
    static constexpr std::size_t kMaxObjects = 100000;

    /// Reads a layout text: keys are case-sensitive, undeclared keys are ignored, missing keys keep their
    /// defaults, null empties a text or a block's rotation. Absent, with the reason in `error` ("expected a
    /// number at .BlockData[0].Pos.x"), when the text is not JSON, a value does not fit its field,
    /// or the layout holds more than `kMaxObjects` edibles and blocks.
    ///
    /// Bounds (see ContentCheck): positions within ±ContentCheck::kMaxCoordinate units, every other number
    /// finite. A block or spawner out of bounds refuses the layout (the edibles name blocks by index, so none
    /// can be left out); an edible out of bounds is left out alone, logged as an error naming `source` and
    /// its field, and the rest of the stage stays playable.
    static std::optional<LevelData> FromJson(std::string_view text, std::string* error = nullptr,
                                             std::string_view source = "layout");
    /// The layout as compact JSON in the file's key order (texts without a value as null). Absent, with the
    /// fields in `error`, when a value is out of the reader's bounds: nothing is written then, so a number is
    /// never saved as null and an earlier file is kept whole.
    std::optional<std::string> ToJson(std::string* error = nullptr) const;
    /// Number of layout edibles over all groups.
    int ItemCount() const;
    /// Field-wise equality.
    friend bool operator==(const LevelData&, const LevelData&) = default;
};

} // namespace Quenza::Gulmora
