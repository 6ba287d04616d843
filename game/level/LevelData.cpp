#include "game/level/LevelData.h"

#include <cmath>

#include "engine/json/JsonUtility.h"
#include "engine/log/Log.h"
#include "game/level/ContentCheck.h"

namespace Quenza::Gulmora {

namespace {

// Scaled in float, not double, and rounded with the default mode (halves to even), so a saved layout
// keeps the very values the level tools wrote.
float RoundTwoDecimals(float value) {
    const float scaled = value * 100.0f;
    return std::nearbyint(scaled) / 100.0f;
}

std::string Index(std::size_t i) { return "[" + std::to_string(i) + "]"; }

std::string ItemField(std::size_t group, std::size_t item) {
    return ".InstantiateData" + Index(group) + ".itemData" + Index(item);
}

void CheckItem(ContentCheck& check, const LevelItemData& item, const std::string& at) {
    check.Position(at + ".pos", item.pos.x, item.pos.y, item.pos.z);
    check.Finite(at + ".rot", item.rot.x, item.rot.y, item.rot.z);
}

// Blocks and spawners: positions within the stage bounds, every other number finite.
void CheckStructure(ContentCheck& check, const LevelData& data) {
    for (std::size_t i = 0; i < data.BlockData.size(); ++i) {
        const BlockData& block = data.BlockData[i];
        const std::string at = ".BlockData" + Index(i);
        check.Position(at + ".Pos", block.Pos.x, block.Pos.y, block.Pos.z);
        if (block.Rot) check.Finite(at + ".Rot", block.Rot->x, block.Rot->y, block.Rot->z);
    }
    for (std::size_t i = 0; i < data.SpawnerData.size(); ++i) {
        const SpawnerData& spawner = data.SpawnerData[i];
        const std::string at = ".SpawnerData" + Index(i);
        check.Position(at + ".Pos", spawner.Pos.x, spawner.Pos.y, spawner.Pos.z);
        const std::pair<const char*, const SerializedVector3*> vectors[] = {
            {".Size", &spawner.Size}, {".Rot", &spawner.Rot}, {".Bounds", &spawner.Bounds}, {".Spacing", &spawner.Spacing}};
        for (const auto& [name, v] : vectors) check.Finite(at + name, v->x, v->y, v->z);
        check.Finite(at + ".YRot", spawner.YRot);
    }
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

std::optional<LevelData> LevelData::FromJson(std::string_view text, std::string* error, std::string_view source) {
    Engine::JsonReadError failure;
    std::optional<LevelData> data = Engine::JsonUtility::FromJson<LevelData>(text, failure);
    // The layout's own wording, naming the field as a reference into the file.
    if (!data) {
        if (error) {
            const std::string where = failure.path.empty() ? "the top" : failure.Path();
            if (failure.notJson) *error = "not JSON: " + failure.reason;
            else if (!failure.expected.empty()) *error = "expected " + failure.expected + " at " + where;
            else *error = failure.reason + " at " + where;
        }
        return std::nullopt;
    }
    if (!WithinSizeLimit(*data, error)) return std::nullopt;

    // The ground and the spawners are referred to by index, so one of them out of bounds refuses the layout.
    ContentCheck structure;
    CheckStructure(structure, *data);
    if (!structure.Passed()) {
        if (error) *error = structure.Summary();
        return std::nullopt;
    }
    // An edible is independent of the others: one out of bounds is left out and the stage plays without it.
    for (std::size_t g = 0; g < data->InstantiateData.size(); ++g) {
        auto& items = data->InstantiateData[g].itemData;
        std::vector<LevelItemData> kept;
        kept.reserve(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            ContentCheck check;
            CheckItem(check, items[i], ItemField(g, i));
            if (check.Passed()) kept.push_back(std::move(items[i]));
            else Engine::Log::Error("Level layout '" + std::string(source) + "': " + check.Summary() + "; the edible is left out");
        }
        items = std::move(kept);
    }
    return data;
}

std::optional<std::string> LevelData::ToJson(std::string* error) const {
    // The writer turns a number that is not finite into null, which would read back as 0: check first.
    ContentCheck check;
    CheckStructure(check, *this);
    for (std::size_t g = 0; g < InstantiateData.size(); ++g)
        for (std::size_t i = 0; i < InstantiateData[g].itemData.size(); ++i)
            CheckItem(check, InstantiateData[g].itemData[i], ItemField(g, i));
    if (!check.Passed()) {
        if (error) *error = check.Summary();
        return std::nullopt;
    }
    return Engine::JsonUtility::ToJson(*this);
}

int LevelData::ItemCount() const {
    int n = 0;
    for (const auto& g : InstantiateData) n += static_cast<int>(g.itemData.size());
    return n;
}

} // namespace Quenza::Gulmora
