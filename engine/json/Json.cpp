#include "engine/json/Json.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/Log.h"

namespace Engine {

namespace {

// Builds the document from the parser's events, as the library's own builder does, and stops the parse at a
// value nested deeper than kMaxJsonDepth or a key written twice in one object (the library would silently
// keep one of the two values). Stopping here, not in the library's filter callback, keeps the parse as fast
// as the unchecked one. The reason for a stop is written only when the caller asked for it.
template <class Node>
class GuardedBuilder {
public:
    explicit GuardedBuilder(bool explain) : m_Explain(explain) {}

    using Integer = typename Node::number_integer_t;
    using Unsigned = typename Node::number_unsigned_t;
    using Float = typename Node::number_float_t;
    using String = typename Node::string_t;
    using Binary = typename Node::binary_t;

    bool null() { return Put(Node(nullptr)); }
    bool boolean(bool value) { return Put(Node(value)); }
    bool number_integer(Integer value) { return Put(Node(value)); }
    bool number_unsigned(Unsigned value) { return Put(Node(value)); }
    bool number_float(Float value, const String&) { return Put(Node(value)); }
    bool string(String& value) { return Put(Node(std::move(value))); }
    bool binary(Binary& value) { return Put(Node::binary(std::move(value))); }

    bool start_object(std::size_t) { return Open(Node::object()); }
    bool key(String& name) {
        Node& object = *m_Open.back();
        if (object.contains(name)) return Refuse([&] { return "duplicate key " + Log::Quote(name); });
        m_Slot = &object[std::move(name)];
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Node::array()); }
    bool end_array() { return Close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& e) {
        // The parser's message quotes the last bytes it read, which may be any bytes of the text.
        return Refuse([&] { return Log::Escape(e.what()); });
    }

    Node& Root() { return m_Root; }
    const std::string& Error() const { return m_Error; }

private:
    // Stores `value` where the next value goes: the root, the end of the open array or the member just named.
    Node* Place(Node&& value) {
        if (m_Open.empty()) {
            m_Root = std::move(value);
            return &m_Root;
        }
        Node& container = *m_Open.back();
        if (container.is_array()) {
            container.push_back(std::move(value));
            return &container.back();
        }
        *m_Slot = std::move(value);
        return m_Slot;
    }
    bool Put(Node&& value) {
        Place(std::move(value));
        return true;
    }
    // Open containers stay put: their parent takes no other value until they are closed.
    bool Open(Node&& container) {
        if (m_Open.size() >= static_cast<std::size_t>(kMaxJsonDepth))
            return Refuse([] { return "nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels"; });
        m_Open.push_back(Place(std::move(container)));
        return true;
    }
    bool Close() {
        m_Open.pop_back();
        return true;
    }
    template <class Message>
    bool Refuse(Message&& message) {
        if (m_Explain) m_Error = message();
        return false;
    }

    Node m_Root;
    std::vector<Node*> m_Open; // the open arrays and objects, innermost last
    Node* m_Slot = nullptr;    // the member of the innermost open object whose key came last
    bool m_Explain;            // whether a stop writes its reason
    std::string m_Error;
};

template <class Node>
std::optional<Node> Parse(std::string_view text, std::string* error) {
    // The parser takes a NUL byte for the end of the text and would ignore whatever follows it.
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
        if (error) *error = "NUL byte at offset " + std::to_string(nul);
        return std::nullopt;
    }
    GuardedBuilder<Node> builder(error != nullptr);
    if (Node::sax_parse(text.begin(), text.end(), &builder)) return std::move(builder.Root());
    if (error) *error = builder.Error();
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

// Walks both trees side by side; nested containers wait on a stack of their own, as in RemoveDefaults, so
// that no depth exhausts the call stack and a flat document needs no stack at all.
template <class Node>
bool SameTree(const Node& a, const Node& b) {
    std::vector<std::pair<const Node*, const Node*>> pending;
    // Compares two values, leaving the members of two containers of one size for later.
    auto same = [&](const Node& x, const Node& y) {
        if (x.type() != y.type()) return false;
        if (x.is_structured()) {
            if (x.size() != y.size()) return false;
            pending.emplace_back(&x, &y);
            return true;
        }
        if (x.is_number_float()) {
            // By the bits: 0.0 and -0.0 are equal numbers but different texts.
            const double u = x.template get<double>(), v = y.template get<double>();
            return std::memcmp(&u, &v, sizeof u) == 0;
        }
        return x == y;
    };
    auto members = [&](const Node& x, const Node& y) {
        for (auto i = x.begin(), j = y.begin(); i != x.end(); ++i, ++j)
            if ((x.is_object() && i.key() != j.key()) || !same(*i, *j)) return false;
        return true;
    };
    if (a.type() != b.type()) return false;
    if (!a.is_structured()) return same(a, b);
    if (a.size() != b.size() || !members(a, b)) return false;
    while (!pending.empty()) {
        const auto [x, y] = pending.back();
        pending.pop_back();
        if (!members(*x, *y)) return false;
    }
    return true;
}

} // namespace

bool Identical(const Json& a, const Json& b) { return SameTree(a, b); }
bool Identical(const OrderedJson& a, const OrderedJson& b) { return SameTree(a, b); }

void RemoveDefaultMembers(OrderedJson& node) { RemoveDefaults(node); }
void RemoveDefaultMembers(Json& node) { RemoveDefaults(node); }

} // namespace Engine
