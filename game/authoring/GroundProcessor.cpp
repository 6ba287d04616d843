/*
 * Turns an authored ground text into objects and reads the standing objects back as a layout. The
 * text is nested: the outer record carries the layout as a JSON string, so reading takes two
 * parses, and members change after both succeed. `Spawn` goes through that reading first, then
 * clears the old pieces and creates new ones, recording them in `groundElements`. `CurrentLayout`
 * relies on that list, on the id mark each piece carries and on the group order left in
 * `groundData`. The reference grid at the end shares none of this state.
 */
#include "game/authoring/GroundProcessor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"

namespace Quenza::Gulmora {

namespace {

// A missing or null key, or a missing or null axis, leaves the default in `out` and counts as
// success; a value of the wrong type is what fails. `at` is the path so far, so a text in place of
// x yields a message ending in ".elts.rock[2].p.x".
bool ReadVector(const Engine::OrderedJson& node, const char* key, SerializedVector2& out, std::string& error,
                const std::string& at) {
    auto it = node.find(key);
    if (it == node.end() || it->is_null()) return true;
    if (!it->is_object()) {
        error = "expected an object at " + at + "." + key;
        return false;
    }
    for (const char* axis : {"x", "y"}) {
        auto v = it->find(axis);
        if (v == it->end() || v->is_null()) continue;
        if (!v->is_number()) {
            error = "expected a number at " + at + "." + key + "." + axis;
            return false;
        }
        (axis[0] == 'x' ? out.x : out.y) = v->get<float>();
    }
    return true;
}

Engine::OrderedJson VectorJson(const SerializedVector2& v) { return {{"x", v.x}, {"y", v.y}}; }

} // namespace

// Fills a local `GroundData` and returns it once the whole text fits, so a caller never gets half
// a layout. Each failure goes through `fail`, which writes the message if `error` is given and
// returns an empty optional.
std::optional<GroundData> GroundData::FromJson(std::string_view text, std::string* error) {
    std::string reason;
    std::optional<Engine::OrderedJson> document = Engine::ParseOrderedJson(text, &reason);
    const auto fail = [&](std::string why) -> std::optional<GroundData> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (!document) return fail(reason);
    if (!document->is_object()) return fail("expected an object at the top");
    GroundData data;
    if (auto id = document->find("presetId"); id != document->end() && !id->is_null()) {
        if (!id->is_string()) return fail("expected a text at .presetId");
        data.presetId = id->get<std::string>();
    }
    auto elts = document->find("elts");
    // A layout without pieces is valid: it comes back with its `presetId` and no groups.
    if (elts == document->end() || elts->is_null()) return data;
    if (!elts->is_object()) return fail("expected an object at .elts");
    for (auto group = elts->begin(); group != elts->end(); ++group) {
        const std::string at = ".elts." + group.key();
        if (!group->is_array()) return fail("expected an array at " + at);
        std::vector<GroundElementData> pieces;
        for (std::size_t i = 0; i < group->size(); ++i) {
            const Engine::OrderedJson& piece = (*group)[i];
            const std::string here = at + "[" + std::to_string(i) + "]";
            if (!piece.is_object()) return fail("expected an object at " + here);
            GroundElementData element;
            if (!ReadVector(piece, "p", element.p, reason, here) || !ReadVector(piece, "s", element.s, reason, here))
                return fail(reason);
            if (auto r = piece.find("r"); r != piece.end() && !r->is_null()) {
                if (!r->is_number()) return fail("expected a number at " + here + ".r");
                element.r = r->get<float>();
            }
            // A valid JSON number can still exceed a float, which ends near 3.4e38: 1e39 would
            // become infinite. It is refused here, before it could reach a transform or be written
            // back.
            if (!std::isfinite(element.p.x) || !std::isfinite(element.p.y) || !std::isfinite(element.r) ||
                !std::isfinite(element.s.x) || !std::isfinite(element.s.y))
                return fail("a number out of range at " + here);
            pieces.push_back(element);
        }
        // Added even when the array was empty, so the id keeps its place in the order.
        data.elts.emplace_back(group.key(), std::move(pieces));
    }
    return data;
}

std::string GroundData::ToJson() const {
    Engine::OrderedJson elements = Engine::OrderedJson::object();
    for (const auto& [id, pieces] : elts) {
        Engine::OrderedJson list = Engine::OrderedJson::array();
        for (const GroundElementData& e : pieces) list.push_back({{"p", VectorJson(e.p)}, {"r", e.r}, {"s", VectorJson(e.s)}});
        // Assigned by key, so ids must be unique within `elts`: a repeated id would replace the
        // earlier list.
        elements[id] = std::move(list);
    }
    Engine::OrderedJson root = {{"presetId", presetId}, {"elts", std::move(elements)}};
    return root.dump();
}

// Both parses write to locals and share `reason`, which therefore holds the message of the stage
// that failed. The second parse runs only if the first gave a record.
bool GroundProcessor::DeserializeGroundData(std::string* error) {
    std::string reason;
    std::optional<GroundSerializedData> serialized = Engine::JsonUtility::FromJson<GroundSerializedData>(jsonInput, &reason);
    std::optional<GroundData> layout;
    if (serialized) layout = GroundData::FromJson(serialized->GroundJson, &reason);
    if (!serialized || !layout) {
        Engine::Log::Error("GroundProcessor: the ground text cannot be read: " + reason);
        if (error) *error = reason;
        return false;
    }
    groundSerializedData = std::move(*serialized);
    groundData = std::move(*layout);
    return true;
}

bool GroundProcessor::LogAllKey() {
    if (!DeserializeGroundData()) return false;
    for (const auto& group : groundData.elts) Engine::Log::Info(group.first);
    return true;
}

bool GroundProcessor::Spawn(std::string* error) {
    // Must come before `Clear`: an unreadable text then leaves the standing pieces alone.
    if (!DeserializeGroundData(error)) return false;
    Clear();
    for (const auto& [id, pieces] : groundData.elts) {
        // The first entry with the id decides. If its template is gone the whole group is skipped,
        // without trying a later entry.
        auto prefab = std::find_if(groundPrefabs.begin(), groundPrefabs.end(), [&id = id](const GroundPrefab& p) { return p.Id == id; });
        if (prefab == groundPrefabs.end() || !prefab->Prefab) continue;
        for (const GroundElementData& piece : pieces) {
            Engine::GameObject* copy = Engine::Object::Instantiate(prefab->Prefab.Get(), transform());
            // Position and turn are set in world space and the stretch locally, the same spaces
            // `CurrentLayout` reads, so the two must change together.
            copy->transform()->SetPosition({piece.p.x, 0.0f, piece.p.y});
            copy->transform()->SetLocalScale({piece.s.x, 1.0f, piece.s.y});
            copy->transform()->SetRotation(Engine::Quaternion::Euler(0.0f, piece.r, 0.0f));
            // `CurrentLayout` groups by this mark. A template that already carries one keeps its
            // own `Id`, even where that differs from the layout's.
            if (!copy->GetComponent<GroundElement>()) copy->AddComponent<GroundElement>()->Id = id;
            groundElements.emplace_back(copy);
        }
    }
    return true;
}

void GroundProcessor::Clear() {
    // A piece may have been destroyed elsewhere since it was created, so each reference is tested
    // first.
    for (auto& element : groundElements)
        if (Engine::GameObject* go = element.Get()) Engine::Object::DestroyImmediate(go);
    groundElements.clear();
}

GroundData GroundProcessor::CurrentLayout() const {
    GroundData data;
    data.presetId = groundData.presetId;
    // Starting with the groups of the last layout read fixes their order and keeps ids that have
    // no piece standing.
    for (const auto& group : groundData.elts) data.elts.emplace_back(group.first, std::vector<GroundElementData>{});
    for (const auto& element : groundElements) {
        const Engine::GameObject* go = element.Get();
        const GroundElement* mark = go ? go->GetComponent<GroundElement>() : nullptr;
        if (mark == nullptr) continue;
        auto group = std::find_if(data.elts.begin(), data.elts.end(), [&](const auto& g) { return g.first == mark->Id; });
        // Reached when a template's own mark names an id the layout lacks; its group goes to the
        // end.
        if (group == data.elts.end()) group = data.elts.insert(data.elts.end(), {mark->Id, {}});
        const Engine::Vector3 p = go->transform()->position();
        const Engine::Vector3 s = go->transform()->localScale();
        float turn = go->transform()->eulerAngles().y;
        // Brings the turn to at most 180 degrees: 270 becomes -90, while 180 stays. An authored
        // 270 is thus written back as -90, the same direction.
        if (turn > 180.0f) turn -= 360.0f;
        GroundElementData piece;
        piece.p = {p.x, p.z};
        piece.r = turn;
        piece.s = {s.x, s.z};
        group->second.push_back(piece);
    }
    return data;
}

// Points are laid out around zero, turned, then moved to the object's position, so the grid turns
// about its centre. The object's own rotation and scale play no part. With the defaults, 10 by 10
// cells of edge 1, the half extents are 5 and the result has 11 + 11 = 22 segments.
std::vector<std::pair<Engine::Vector3, Engine::Vector3>> GridDrawer::Lines() const {
    std::vector<std::pair<Engine::Vector3, Engine::Vector3>> lines;
    const Engine::Quaternion turn = Engine::Quaternion::Euler(0.0f, yRotation, 0.0f);
    const Engine::Vector3 origin = transform()->position();
    const float halfX = static_cast<float>(columns) * cellSize / 2.0f, halfZ = static_cast<float>(rows) * cellSize / 2.0f;
    const auto place = [&](Engine::Vector3 local) { return origin + turn * local; };
    // Inclusive bound: n rows of cells need n + 1 lines to close the outer edge.
    for (int32_t row = 0; row <= rows; ++row) {
        const float z = static_cast<float>(row) * cellSize - halfZ;
        lines.emplace_back(place({-halfX, 0.0f, z}), place({halfX, 0.0f, z}));
    }
    for (int32_t column = 0; column <= columns; ++column) {
        const float x = static_cast<float>(column) * cellSize - halfX;
        lines.emplace_back(place({x, 0.0f, -halfZ}), place({x, 0.0f, halfZ}));
    }
    return lines;
}

} // namespace Quenza::Gulmora
