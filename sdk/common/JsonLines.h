#pragma once

#include <mutex>
#include <string>

#include "engine/json/Json.h"

namespace Sdk {

/// A readable log file of the stand-ins: one compact JSON object per line, appended, in the data folder.
class JsonLines {
public:
    /// A log written to `fileName` under the data folder of the moment of each write.
    explicit JsonLines(std::string fileName) : m_fileName(std::move(fileName)) {}

    /// Appends `record` with a "time" member (ms since 1970) first; a failed write is logged once per file.
    void Append(Engine::OrderedJson record);
    /// The full path of the file in the current data folder.
    std::string Path() const;

private:
    std::string m_fileName;
    std::mutex m_mutex;
    bool m_reported = false;
};

} // namespace Sdk
