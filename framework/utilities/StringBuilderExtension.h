#pragma once

#include <string>

namespace Zandu {

/// Operations on the text builders of the framework (std::string used as a growing buffer).
class StringBuilderExtension {
public:
    /// Empties the builder and releases its storage; returns the same builder for chaining.
    static std::string& Clear(std::string& pBuilder) {
        pBuilder.clear();
        pBuilder.shrink_to_fit();
        return pBuilder;
    }
};

} // namespace Zandu
