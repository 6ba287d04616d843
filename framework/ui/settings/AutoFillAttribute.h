#pragma once

#include <string>
#include <utility>

namespace Fendrel::Runtime::Inspector {

/// An inert marker for a reference field that editor tooling fills in; nothing reads it while the game runs.
/// The framework's own marker of the same shape is Zandu::Inspector::AutoFillAttribute.
struct AutoFillAttribute {
    /// Where the tooling looks for the reference (empty: anywhere).
    std::string Path;
    /// A marker with the given path.
    explicit AutoFillAttribute(std::string pPath = {}) : Path(std::move(pPath)) {}
};

} // namespace Fendrel::Runtime::Inspector
