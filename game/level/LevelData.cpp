#include "game/level/LevelData.h"

#include <cmath>
#include <stdexcept>

#include "engine/json/Json.h"
#include "engine/json/JsonUtility.h"

namespace Quenza::Gulmora {

namespace {

float RoundTwoDecimals(float value) {
    const float scaled = value * 100.0f;
    return std::nearbyint(scaled) / 100.0f;
}

// --- reading -------------------------------------------------------------------------------------------

struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& path, const char* expected) {
    throw ReadError("expected " + std::string(expected) + " at " + path);
}

const Engine::Json* Member(const Engine::Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

void ReadBool(const Engine::Json& object, const char* key, bool& out, const std::string& path) {
    if (const auto* v = Member(object, key)) {
        if (!v->is_boolean()) Fail(path + "." + key, "a boolean");
        out = v->get<bool>();
    }
}

void ReadInt(const Engine::Json& object, const char* key, int32_t& out, const std::string& path) {
    if (const auto* v = Member(object, key)) {
        if (v->is_number_integer()) {
            const auto n = v->get<int64_t>();
            if (n < INT32_MIN || n > INT32_MAX) Fail(path + "." + key, "a 32-bit integer");
            out = static_cast<int32_t>(n);
        } else if (v->is_number_float() && std::floor(v->get<double>()) == v->get<double>()) {
            out = static_cast<int32_t>(v->get<double>());
        } else {
            Fail(path + "." + key, "an integer");
        }
    }
}

void ReadFloat(const Engine::Json& object, const char* key, float& out, const std::string& path) {
    if (const auto* v = Member(object, key)) {
        if (!v->is_number()) Fail(path + "." + key, "a number");
        out = Engine::JsonDetail::NearestFloatOf(v->get<double>());
    }
}

void ReadText(const Engine::Json& object, const char* key, std::optional<std::string>& out, const std::string& path) {
    auto it = object.find(key);
    if (it == object.end()) return;
    if (it->is_null()) {
        out.reset();
        return;
    }
    if (!it->is_string()) Fail(path + "." + key, "a text");
    out = it->get<std::string>();
}

template <class E>
void ReadEnum(const Engine::Json& object, const char* key, E& out, const std::string& path) {
    int32_t value = static_cast<int32_t>(out);
    ReadInt(object, key, value, path);
    out = static_cast<E>(value);
}

SerializedVector3 VectorOf(const Engine::Json& node, const std::string& path) {
    if (!node.is_object()) Fail(path, "an object");
    SerializedVector3 v;
    ReadFloat(node, "x", v.x, path);
    ReadFloat(node, "y", v.y, path);
    ReadFloat(node, "z", v.z, path);
    return v;
}

void ReadVector(const Engine::Json& object, const char* key, SerializedVector3& out, const std::string& path) {
    if (const auto* v = Member(object, key)) out = VectorOf(*v, path + "." + key);
}

void ReadVector(const Engine::Json& object, const char* key, std::optional<SerializedVector3>& out,
                const std::string& path) {
    auto it = object.find(key);
    if (it == object.end()) return;
    if (it->is_null()) out.reset();
    else out = VectorOf(*it, path + "." + key);
}

template <class T, class F>
void ReadArray(const Engine::Json& object, const char* key, std::vector<T>& out, const std::string& path, F readOne) {
    const auto* v = Member(object, key);
    if (!v) return;
    if (!v->is_array()) Fail(path + "." + key, "an array");
    out.clear();
    for (std::size_t i = 0; i < v->size(); ++i) {
        const std::string at = path + "." + key + "[" + std::to_string(i) + "]";
        const Engine::Json& element = (*v)[i];
        T item{};
        if (!element.is_null()) {
            if (!element.is_object()) Fail(at, "an object");
            readOne(element, item, at);
        }
        out.push_back(std::move(item));
    }
}

void ReadItem(const Engine::Json& o, LevelItemData& item, const std::string& path) {
    ReadVector(o, "pos", item.pos, path);
    ReadVector(o, "rot", item.rot, path);
    ReadInt(o, "bId", item.bId, path);
    ReadBool(o, "sk", item.sk, path);
    ReadText(o, "cont", item.cont, path);
    ReadInt(o, "oLvl", item.oLvl, path);
    ReadInt(o, "spId", item.spId, path);
}

void ReadGroup(const Engine::Json& o, LevelItemInstantiateData& group, const std::string& path) {
    ReadText(o, "itemId", group.itemId, path);
    ReadArray(o, "itemData", group.itemData, path, ReadItem);
}

void ReadBlock(const Engine::Json& o, BlockData& block, const std::string& path) {
    ReadBool(o, "CanShuffle", block.CanShuffle, path);
    ReadBool(o, "Hide", block.Hide, path);
    ReadVector(o, "Pos", block.Pos, path);
    ReadVector(o, "Rot", block.Rot, path);
    ReadEnum(o, "Size", block.Size, path);
}

void ReadSpawner(const Engine::Json& o, SpawnerData& s, const std::string& path) {
    ReadBool(o, "Hide", s.Hide, path);
    ReadVector(o, "Pos", s.Pos, path);
    ReadVector(o, "Size", s.Size, path);
    ReadVector(o, "Rot", s.Rot, path);
    ReadFloat(o, "YRot", s.YRot, path);
    ReadInt(o, "Mode", s.Mode, path);
    ReadVector(o, "Bounds", s.Bounds, path);
    ReadVector(o, "Spacing", s.Spacing, path);
    ReadBool(o, "Fill", s.Fill, path);
    ReadInt(o, "Type", s.Type, path);
    ReadInt(o, "bId", s.bId, path);
    ReadText(o, "pfbId", s.pfbId, path);
    ReadText(o, "spfbId", s.spfbId, path);
}

// --- writing -------------------------------------------------------------------------------------------

void WriteVector(Engine::JsonWriter& w, const char* key, const SerializedVector3& v) {
    w.Key(key);
    w.BeginObject();
    w.Key("x");
    w.Float(v.x);
    w.Key("y");
    w.Float(v.y);
    w.Key("z");
    w.Float(v.z);
    w.EndObject();
}

void WriteText(Engine::JsonWriter& w, const char* key, const std::optional<std::string>& text) {
    w.Key(key);
    if (text) w.String(*text);
    else w.Null();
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
    std::string message;
    std::optional<Engine::Json> document = Engine::ParseJson(text, &message);
    if (!document) {
        if (error) *error = "not JSON: " + message;
        return std::nullopt;
    }
    if (!document->is_object()) {
        if (error) *error = "expected an object at the top";
        return std::nullopt;
    }
    LevelData data;
    try {
        ReadArray(*document, "InstantiateData", data.InstantiateData, "", ReadGroup);
        ReadArray(*document, "BlockData", data.BlockData, "", ReadBlock);
        ReadArray(*document, "SpawnerData", data.SpawnerData, "", ReadSpawner);
    } catch (const ReadError& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
    return data;
}

std::string LevelData::ToJson() const {
    Engine::JsonWriter w(false);
    w.BeginObject();
    w.Key("InstantiateData");
    w.BeginArray();
    for (const auto& group : InstantiateData) {
        w.BeginObject();
        WriteText(w, "itemId", group.itemId);
        w.Key("itemData");
        w.BeginArray();
        for (const auto& item : group.itemData) {
            w.BeginObject();
            WriteVector(w, "pos", item.pos);
            WriteVector(w, "rot", item.rot);
            w.Key("bId");
            w.Int(item.bId);
            w.Key("sk");
            w.Bool(item.sk);
            WriteText(w, "cont", item.cont);
            w.Key("oLvl");
            w.Int(item.oLvl);
            w.Key("spId");
            w.Int(item.spId);
            w.EndObject();
        }
        w.EndArray();
        w.EndObject();
    }
    w.EndArray();
    w.Key("BlockData");
    w.BeginArray();
    for (const auto& block : BlockData) {
        w.BeginObject();
        w.Key("CanShuffle");
        w.Bool(block.CanShuffle);
        w.Key("Hide");
        w.Bool(block.Hide);
        WriteVector(w, "Pos", block.Pos);
        if (block.Rot) {
            WriteVector(w, "Rot", *block.Rot);
        } else {
            w.Key("Rot");
            w.Null();
        }
        w.Key("Size");
        w.Int(static_cast<int32_t>(block.Size));
        w.EndObject();
    }
    w.EndArray();
    w.Key("SpawnerData");
    w.BeginArray();
    for (const auto& s : SpawnerData) {
        w.BeginObject();
        w.Key("Hide");
        w.Bool(s.Hide);
        WriteVector(w, "Pos", s.Pos);
        WriteVector(w, "Size", s.Size);
        WriteVector(w, "Rot", s.Rot);
        w.Key("YRot");
        w.Float(s.YRot);
        w.Key("Mode");
        w.Int(s.Mode);
        WriteVector(w, "Bounds", s.Bounds);
        WriteVector(w, "Spacing", s.Spacing);
        w.Key("Fill");
        w.Bool(s.Fill);
        w.Key("Type");
        w.Int(s.Type);
        w.Key("bId");
        w.Int(s.bId);
        WriteText(w, "pfbId", s.pfbId);
        WriteText(w, "spfbId", s.spfbId);
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    return w.Take();
}

int LevelData::ItemCount() const {
    int n = 0;
    for (const auto& g : InstantiateData) n += static_cast<int>(g.itemData.size());
    return n;
}

} // namespace Quenza::Gulmora
