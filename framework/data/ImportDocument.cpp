#include "framework/data/ImportDocument.h"

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "framework/data/KeyValueDB.h"

namespace Zandu::Data {

namespace {

// Records are stored as texts, so every member must be one; a document with any other member is refused
// whole rather than half imported.
std::optional<ImportDocument::Members> ReadObjectOfTexts(std::string_view text, std::string& error) {
    auto document = Engine::ParseOrderedJson(text, &error);
    if (!document) return std::nullopt;
    if (!document->is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    ImportDocument::Members members;
    for (auto& [k, v] : document->items()) {
        if (!v.is_string()) {
            error = "the member '" + k + "' is not a text";
            return std::nullopt;
        }
        members.emplace_back(k, v.get<std::string>());
    }
    return members;
}

// The key-value export is itself a collection text, so it goes through the collections' own reader.
std::optional<ImportDocument::Members> ReadListOfPairs(std::string_view text, std::string& error) {
    auto pairs = KeyValue::KeyValueCollection::FromText(text, &error);
    if (!pairs) return std::nullopt;
    ImportDocument::Members members;
    members.reserve(pairs->size());
    for (auto& pair : *pairs) members.emplace_back(std::move(pair.k), std::move(pair.v));
    return members;
}

} // namespace

std::optional<ImportDocument::Members> ImportDocument::Read(std::string_view text, Form form, std::string_view refusal) {
    std::string error;
    auto members = form == Form::ObjectOfTexts ? ReadObjectOfTexts(text, error) : ReadListOfPairs(text, error);
    if (!members) Engine::Log::Error(std::string(refusal) + ": " + error);
    return members;
}

const std::string* ImportDocument::Find(const Members& members, const std::string& key) {
    for (const auto& [k, text] : members)
        if (k == key) return &text;
    return nullptr;
}

} // namespace Zandu::Data
