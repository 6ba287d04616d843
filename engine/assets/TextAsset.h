#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace Engine {

/// A text file of the content folder, loaded as an asset (level layouts, tables, localization texts).
class TextAsset : public Object {
public:
    /// A text asset named `name` holding `text`.
    TextAsset(std::string name, std::string text) : Object(std::move(name)), m_text(std::move(text)) {}

    /// The whole file as UTF-8 text.
    const std::string& text() const { return m_text; }
    /// Size of the text in bytes.
    std::size_t size() const { return m_text.size(); }

    /// Reads the content file `relativePath` (under Application::dataPath()) through the file reader; absent,
    /// with the reason in `error`, when it is missing, not a regular file, over the reader's size limit, or
    /// the path leaves the content folder.
    static std::optional<std::string> ReadContentFile(std::string_view relativePath, std::string* error = nullptr);

private:
    std::string m_text;
};

} // namespace Engine
