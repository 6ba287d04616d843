#pragma once

namespace Engine {

/// A scope around destroying many objects at once (a batch, a subtree, a scene, the teardown). While one
/// is open, a subsystem may set its removals aside and finish them together when the outermost scope
/// closes, in one pass instead of one pass per object. Scopes nest; only the outermost one finishes.
class DestroyBatch {
public:
    DestroyBatch();
    ~DestroyBatch();
    DestroyBatch(const DestroyBatch&) = delete;
    DestroyBatch& operator=(const DestroyBatch&) = delete;

    /// Whether a scope is open.
    static bool open();
    /// Adds `finish` to what runs when the outermost scope closes (once per function, in the order added).
    /// It must not throw.
    static void AddFinisher(void (*finish)());
};

} // namespace Engine
