#pragma once

namespace Engine {

/// What a render backend keeps for a mesh or a texture (buffers, a texture name). The owner frees it
/// with itself; the backend rebuilds it when the owner's version changes.
struct GpuResource {
    virtual ~GpuResource() = default;
    /// Version of the owner's data this resource was made from.
    unsigned long long version = 0;
};

} // namespace Engine
