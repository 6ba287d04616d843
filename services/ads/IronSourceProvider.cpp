/*
 * The instance lives in a function-local static slot, built on first use; OnDestroy empties it
 * only for its holder, so a rejected duplicate leaves the live one registered.
 */
#include "services/ads/IronSourceProvider.h"

#include "engine/core/GameObject.h"

namespace Zandu::Service {

namespace {
Engine::Ref<IronSourceProvider>& Slot() {
    static Engine::Ref<IronSourceProvider> instance;
    return instance;
}
} // namespace

Engine::Ref<IronSourceProvider> IronSourceProvider::Instance() { return Slot(); }

void IronSourceProvider::Awake() {
    if (Slot() && Slot().Get() != this) {
        Destroy(gameObject());
        return;
    }
    Slot() = this;
}

void IronSourceProvider::OnDestroy() {
    if (Slot().Get() == this) Slot().Reset();
}

} // namespace Zandu::Service
