#pragma once

#include <stdexcept>
#include <string>

namespace Zandu::Data {

/// The error of an awaited asset operation that failed; its text is the operation's error.
class AssetLoadException : public std::runtime_error {
public:
    /// The exception with the operation's error text.
    explicit AssetLoadException(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Zandu::Data
