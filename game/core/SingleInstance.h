#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Quenza::Gulmora {

/// The rule of the game's single-instance scene objects, run when one wakes: a second one destroys its own
/// object, the first becomes `instance`. Answers whether `self` is the instance.
template <class T>
bool ClaimInstance(Engine::Ref<T>& instance, T* self) {
    if (instance && instance.Get() != self) {
        Engine::Object::Destroy(self->gameObject());
        return false;
    }
    instance = self;
    return true;
}

/// Forgets `instance` when it is `self` (run when it is destroyed).
template <class T>
void ReleaseInstance(Engine::Ref<T>& instance, const T* self) {
    if (instance.Get() == self) instance.Reset();
}

} // namespace Quenza::Gulmora
