#include "engine/json/Json.h"

namespace Engine {

namespace {

template <class Node>
std::optional<Node> Parse(std::string_view text, std::string* error) {
    try {
        return Node::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

} // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error) { return Parse<Json>(text, error); }

std::optional<OrderedJson> ParseOrderedJson(std::string_view text, std::string* error) {
    return Parse<OrderedJson>(text, error);
}

namespace {

template <class Node>
bool IsDefaultValue(const Node& node) {
    if (node.is_null()) return true;
    if (node.is_boolean()) return !node.template get<bool>();
    if (node.is_number_unsigned()) return node.template get<uint64_t>() == 0;
    if (node.is_number_integer()) return node.template get<int64_t>() == 0;
    if (node.is_number_float()) return node.template get<double>() == 0.0;
    return false;
}

template <class Node>
void RemoveDefaults(Node& node) {
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end();) {
            if (IsDefaultValue(*it)) {
                it = node.erase(it);
            } else {
                RemoveDefaults(*it);
                ++it;
            }
        }
    } else if (node.is_array()) {
        for (auto& element : node) RemoveDefaults(element);
    }
}

} // namespace

void RemoveDefaultMembers(OrderedJson& node) { RemoveDefaults(node); }
void RemoveDefaultMembers(Json& node) { RemoveDefaults(node); }

} // namespace Engine
