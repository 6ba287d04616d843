#include "game/level/LevelData.h"

#include <cmath>

#include "engine/json/JsonUtility.h"

namespace Quenza::Gulmora {

namespace {

// Scaled in float, not double, and rounded with the default mode (halves to even), so a saved layout
// keeps the very values the level tools wrote.
float RoundTwoDecimals(float value) {
    const float scaled = value * 100.0f;
    return std::nearbyint(scaled) / 100.0f;
}

// A layout past the object limit is refused whole: a stage built from part of it would not be the level.
bool WithinSizeLimit(const LevelData& data, std::string* error) {
    std::size_t objects = data.BlockData.size();
    for (const auto& group : data.InstantiateData) objects += group.itemData.size();
    if (objects <= LevelData::kMaxObjects) return true;
    if (error)
        *error = "the layout holds " + std::to_string(objects) + " edibles and blocks; at most " +
                 std::to_string(LevelData::kMaxObjects) + " are allowed";
    return false;
}

} // namespace

SerializedVector3::SerializedVector3(float px, float py, float pz)
    : x(RoundTwoDecimals(px)), y(RoundTwoDecimals(py)), z(RoundTwoDecimals(pz)) {}

SerializedVector3 SerializedVector3::Exact(float px, float py, float pz) {
    SerializedVector3 v;
    v.x = px;
    v.y = py;
    v.z = pz;
    return v;
}

BlockData BlockData::Copy(const BlockData& other) {
    BlockData copy(other.CanShuffle, other.Hide, SerializedVector3(other.Pos.ToVector3()), std::nullopt, other.Size);
    if (other.Rot) copy.Rot = SerializedVector3(other.Rot->ToVector3()); // an unrotated block stays unrotated
    return copy;
}

SpawnerData SpawnerData::Copy(const SpawnerData& other) {
    SpawnerData copy = other;
    copy.Pos = SerializedVector3(other.Pos.ToVector3());
    copy.Size = SerializedVector3(other.Size.ToVector3());
    copy.Rot = SerializedVector3(other.Rot.ToVector3());
    copy.Bounds = SerializedVector3(other.Bounds.ToVector3());
    copy.Spacing = SerializedVector3(other.Spacing.ToVector3());
    return copy;
}

std::optional<LevelData> LevelData::FromJson(std::string_view text, std::string* error) {
    Engine::JsonReadError failure;
    std::optional<LevelData> data = Engine::JsonUtility::FromJson<LevelData>(text, failure);
    // The layout's own wording, naming the field as a reference into the file.
    if (!data && error) {
        const std::string where = failure.path.empty() ? "the top" : failure.Path();
        if (failure.notJson) *error = "not JSON: " + failure.reason;
        else if (!failure.expected.empty()) *error = "expected " + failure.expected + " at " + where;
        else *error = failure.reason + " at " + where;
    }
    if (data && !WithinSizeLimit(*data, error)) return std::nullopt;
    return data;
}

std::string LevelData::ToJson() const { return Engine::JsonUtility::ToJson(*this); }

int LevelData::ItemCount() const {
    int n = 0;
    for (const auto& g : InstantiateData) n += static_cast<int>(g.itemData.size());
    return n;
}

} // namespace Quenza::Gulmora
