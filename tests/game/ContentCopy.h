#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/json/Json.h"
#include "engine/platform/Application.h"
#include "tests/support/TempPath.h"

namespace Quenza::Gulmora::Testing {

/// The shipped catalogue files (levels, edibles, settings) copied into a temporary content folder, so a
/// test can spoil one value and load the catalogue from there. Removed again on destruction.
class ContentCopy {
public:
    ContentCopy() : m_root(::Gulmora::Test::UniqueTempPath("content")) {
        const std::filesystem::path shipped = std::filesystem::path(GULMORA_TEST_SOURCE_DIR) / "content";
        std::filesystem::create_directories(m_root);
        for (const char* folder : {"levels", "edibles", "settings"})
            std::filesystem::copy(shipped / folder, m_root / folder, std::filesystem::copy_options::recursive);
    }
    ~ContentCopy() {
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;

    /// Rewrites the JSON file `relativePath` after `edit` has changed its document.
    void Edit(const std::string& relativePath, const std::function<void(Engine::OrderedJson&)>& edit) {
        const std::filesystem::path path = m_root / relativePath;
        std::stringstream text;
        text << std::ifstream(path, std::ios::binary).rdbuf();
        Engine::OrderedJson document = Engine::OrderedJson::parse(text.str());
        edit(document);
        Write(relativePath, document.dump());
    }
    /// Replaces the file `relativePath` with `text`.
    void Write(const std::string& relativePath, const std::string& text) {
        std::ofstream(m_root / relativePath, std::ios::binary | std::ios::trunc) << text;
    }
    /// Makes the copy the content folder the catalogue loads from.
    void Use() const { Engine::Application::SetDataPath(m_root.string()); }

private:
    std::filesystem::path m_root;
};

} // namespace Quenza::Gulmora::Testing
