#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// The JSON object model: a parsed document whose object members are kept sorted by key.
using Json = nlohmann::json;
/// The JSON object model with object members kept in insertion order (where key order matters).
using OrderedJson = nlohmann::ordered_json;

/// The deepest nesting of arrays and objects ParseJson takes. Every copy, comparison and dump of a parsed
/// document recurses once per level, and no text the game reads nests more than a handful of levels.
inline constexpr int kMaxJsonDepth = 256;

/// Parses `text`, the one way in for JSON from outside the program; absent, with a message fit for a log
/// line in `error` (when given), when it is not JSON, holds a NUL byte, nests deeper than kMaxJsonDepth
/// levels or writes a key twice in one object.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);
/// ParseJson keeping member order.
std::optional<OrderedJson> ParseOrderedJson(std::string_view text, std::string* error = nullptr);

/// Whether `a` and `b` dump to the same text: the same kinds at every depth (an integer is not identical to a
/// float of the same value, nor a signed integer to an unsigned one), numbers with the same bits, texts byte
/// for byte, objects with the same members in the same order. A memo keyed by a document asks this, not
/// `==`, which takes 1 and 1.0 for equal though they dump as "1" and "1.0".
bool Identical(const Json& a, const Json& b);
/// `Identical` for the insertion-ordered model.
bool Identical(const OrderedJson& a, const OrderedJson& b);

/// Leaves out, at every depth, every object member that is null, false or numeric zero; objects inside arrays
/// are cleaned too, array elements themselves stay; texts, arrays and objects always stay, even when empty.
/// For a record use JsonUtility::ToMinimizedJson, which compares with the record's own defaults instead.
void RemoveDefaultMembers(OrderedJson& node);
/// `RemoveDefaultMembers` for the unordered model.
void RemoveDefaultMembers(Json& node);

} // namespace Engine
