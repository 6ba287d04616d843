#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Zandu::Data {

/// The one reader of the stores' export documents: a document is read into its members, each a stored key
/// and the text stored under it, in document order. A document that is not of the expected form is refused
/// as a whole, with a logged error, so an importer changes nothing for it.
class ImportDocument {
public:
    /// The forms of export document.
    enum class Form {
        /// A JSON object whose members are record texts (the save records' export).
        ObjectOfTexts,
        /// A JSON array of {"k": key, "v": text} pairs (the key-value store's export).
        ListOfPairs,
    };
    /// Key and text of each member, in document order.
    using Members = std::vector<std::pair<std::string, std::string>>;

    /// The members of `text` read as a document of `form`; absent, with the error "<refusal>: <reason>"
    /// logged, when it is not one.
    static std::optional<Members> Read(std::string_view text, Form form, std::string_view refusal);
    /// The text of the first member named `key`, or null.
    static const std::string* Find(const Members& members, const std::string& key);
};

} // namespace Zandu::Data
