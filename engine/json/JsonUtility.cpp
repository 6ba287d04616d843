#include "engine/json/JsonUtility.h"

#include <charconv>
#include <cmath>

#include "engine/format/Utf8.h"
#include "engine/log/Log.h"

namespace Engine {

// --- JsonWriter -------------------------------------------------------------------------------------

JsonWriter::JsonWriter(bool prettyPrint) : m_Pretty(prettyPrint) {}

void JsonWriter::NewLine() {
    m_Text += '\n';
    m_Text.append(static_cast<size_t>(m_Depth) * 4, ' ');
}

void JsonWriter::BeforeValue() {
    if (m_AfterKey) {
        m_AfterKey = false;
        return;
    }
    if (m_Depth == 0) return;
    if (!m_First) m_Text += ',';
    if (m_Pretty) NewLine();
    m_First = false;
}

void JsonWriter::BeginObject() {
    BeforeValue();
    m_Text += '{';
    ++m_Depth;
    m_First = true;
}

void JsonWriter::EndObject() {
    --m_Depth;
    if (m_Pretty && !m_First) NewLine();
    m_Text += '}';
    m_First = false;
}

void JsonWriter::BeginArray() {
    BeforeValue();
    m_Text += '[';
    ++m_Depth;
    m_First = true;
}

void JsonWriter::EndArray() {
    --m_Depth;
    if (m_Pretty && !m_First) NewLine();
    m_Text += ']';
    m_First = false;
}

void JsonWriter::Key(std::string_view name) {
    BeforeValue();
    AppendQuoted(name);
    m_Text += m_Pretty ? ": " : ":";
    m_AfterKey = true;
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    m_Text += value ? "true" : "false";
}

void JsonWriter::Int(int64_t value) {
    BeforeValue();
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    m_Text.append(buffer, result.ptr);
}

void JsonWriter::UInt(uint64_t value) {
    BeforeValue();
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    m_Text.append(buffer, result.ptr);
}

void JsonWriter::Float(float value) {
    BeforeValue();
    if (!std::isfinite(value)) {
        m_Text += "null"; // JSON has no infinities or NaN
        return;
    }
    if (value == 0.0f && std::signbit(value)) {
        m_Text += "-0.0"; // "-0" would read back as the integer 0
        return;
    }
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    m_Text.append(buffer, result.ptr);
}

void JsonWriter::Double(double value) {
    BeforeValue();
    if (!std::isfinite(value)) {
        m_Text += "null";
        return;
    }
    if (value == 0.0 && std::signbit(value)) {
        m_Text += "-0.0";
        return;
    }
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    m_Text.append(buffer, result.ptr);
}

void JsonWriter::String(std::string_view value) {
    BeforeValue();
    AppendQuoted(value);
}

void JsonWriter::AppendQuoted(std::string_view value) {
    static const char* hex = "0123456789abcdef";
    m_Text += '"';
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"': m_Text += "\\\""; break;
        case '\\': m_Text += "\\\\"; break;
        case '\b': m_Text += "\\b"; break;
        case '\f': m_Text += "\\f"; break;
        case '\n': m_Text += "\\n"; break;
        case '\r': m_Text += "\\r"; break;
        case '\t': m_Text += "\\t"; break;
        default:
            if (u < 0x20) {
                m_Text += "\\u00";
                m_Text += hex[u >> 4];
                m_Text += hex[u & 0xF];
            } else if (u < 0x80) {
                m_Text += c;
            } else if (const Utf8::Sequence sequence = Utf8::Decode(value, i); sequence.valid) {
                m_Text.append(value.substr(i, sequence.length));
                i += sequence.length - 1;
            } else {
                // Each byte that does not start well-formed UTF-8 becomes one U+FFFD (a cut sequence gives one
                // per byte), so the text stays JSON; the next byte is read afresh.
                m_Text += "\xEF\xBF\xBD";
            }
        }
    }
    m_Text += '"';
}

void JsonWriter::Null() {
    BeforeValue();
    m_Text += "null";
}

// --- reading helpers --------------------------------------------------------------------------------

namespace JsonDetail {

namespace {
double ShortestAsDouble(float value) {
    char buffer[32];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double back = 0.0;
    std::from_chars(buffer, written.ptr, back);
    return back;
}
} // namespace

float NearestFloatOf(double value) {
    const float nearest = static_cast<float>(value);
    if (!std::isfinite(nearest) || static_cast<double>(nearest) == value) return nearest;
    // The text was a float's shortest form read as a double: find the float with that same shortest form.
    // Reading through double can round twice and miss it by one step.
    const float candidates[] = {nearest, std::nextafter(nearest, INFINITY), std::nextafter(nearest, -INFINITY)};
    for (float candidate : candidates)
        if (ShortestAsDouble(candidate) == value) return candidate;
    return nearest;
}

namespace {

// Appends the compact text of `node` until `out` holds more than `limit` bytes, texts escaped for a log line.
// Each level writes a byte before it goes deeper, so neither the work nor the recursion grows with the value.
void AppendExcerpt(std::string& out, const Json& node, size_t limit) {
    if (node.is_object() || node.is_array()) {
        out += node.is_object() ? '{' : '[';
        bool first = true;
        for (auto it = node.begin(); it != node.end() && out.size() <= limit; ++it) {
            if (!first) out += ',';
            first = false;
            if (node.is_object()) out += Log::Quote(it.key(), limit) + ':';
            AppendExcerpt(out, *it, limit);
        }
        out += node.is_object() ? '}' : ']';
    } else if (node.is_string()) {
        out += Log::Quote(node.get_ref<const std::string&>(), limit);
    } else {
        out += node.dump(); // a number, true, false or null
    }
}

} // namespace

std::string Excerpt(const Json& node) {
    constexpr size_t kLimit = 40;
    std::string found;
    AppendExcerpt(found, node, kLimit);
    if (found.size() <= kLimit) return found;
    size_t cut = kLimit;
    while (cut > 0 && (static_cast<unsigned char>(found[cut]) & 0xC0) == 0x80) --cut; // not inside a character
    return found.substr(0, cut) + "...";
}

std::string TypeError(std::string_view expected, const Json& node) {
    return "expected " + std::string(expected) + ", found " + Excerpt(node);
}

} // namespace JsonDetail

// --- JsonReadError ----------------------------------------------------------------------------------

std::string JsonReadError::Message() const {
    std::string message;
    for (const std::string& step : path) message += step + ": ";
    return message + reason;
}

std::string JsonReadError::Path() const {
    std::string text;
    for (const std::string& step : path) {
        if (step.front() != '[') text += '.'; // an index follows its array's name directly
        text += step;
    }
    return text;
}

} // namespace Engine
