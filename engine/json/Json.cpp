#include "engine/json/Json.h"

#include <string>
#include <unordered_set>
#include <vector>

#include "engine/log/Log.h"

namespace Engine {

namespace {

// Deeper values are refused: every copy, comparison and dump of a parsed document recurses once per level,
// and no text the game reads nests more than a handful of levels.
constexpr int kMaxDepth = 256;

// Thrown from the parser's callback to stop parsing with our own message.
struct Refused {
    std::string message;
};

// Refuses, while the parser reads, a value nested deeper than kMaxDepth and a key written twice in one object
// (the parser itself would silently keep one of the two values).
template <class Node>
class ParseGuard {
public:
    bool operator()(int depth, nlohmann::json::parse_event_t event, Node& parsed) {
        using Event = nlohmann::json::parse_event_t;
        // `depth` counts the containers already open around the one that starts.
        if ((event == Event::object_start || event == Event::array_start) && depth >= kMaxDepth)
            throw Refused{"nesting deeper than " + std::to_string(kMaxDepth) + " levels"};
        if (event == Event::object_start) {
            m_Keys.emplace_back();
        } else if (event == Event::object_end) {
            m_Keys.pop_back();
        } else if (event == Event::key) {
            const std::string& key = parsed.template get_ref<const std::string&>();
            if (!m_Keys.back().insert(key).second) throw Refused{"duplicate key " + Log::Quote(key)};
        }
        return true;
    }

private:
    std::vector<std::unordered_set<std::string>> m_Keys; // the keys seen in each open object, innermost last
};

template <class Node>
std::optional<Node> Parse(std::string_view text, std::string* error) {
    // The parser takes a NUL byte for the end of the text and would ignore whatever follows it.
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
        if (error) *error = "NUL byte at offset " + std::to_string(nul);
        return std::nullopt;
    }
    try {
        return Node::parse(text.begin(), text.end(), ParseGuard<Node>());
    } catch (const Refused& refused) {
        if (error) *error = refused.message;
    } catch (const nlohmann::json::exception& e) {
        // The parser's message quotes the last bytes it read, which may be any bytes of the text.
        if (error) *error = Log::Escape(e.what());
    }
    return std::nullopt;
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

// Walks the tree with a stack of its own rather than by recursion, so that a tree built by code to any
// depth cannot exhaust the call stack.
template <class Node>
void RemoveDefaults(Node& root) {
    std::vector<Node*> pending{&root};
    while (!pending.empty()) {
        Node& node = *pending.back();
        pending.pop_back();
        if (node.is_object()) {
            // A node's own members are all erased before any is queued: erasing moves the members that remain.
            for (auto it = node.begin(); it != node.end();) {
                if (IsDefaultValue(*it)) it = node.erase(it);
                else ++it;
            }
        }
        if (node.is_object() || node.is_array()) {
            for (auto& child : node) pending.push_back(&child);
        }
    }
}

} // namespace

void RemoveDefaultMembers(OrderedJson& node) { RemoveDefaults(node); }
void RemoveDefaultMembers(Json& node) { RemoveDefaults(node); }

} // namespace Engine
