#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace Zandu::UI {

/// Marks the top layer that dragged items move into, so they draw above everything else while dragged. An item
/// uses the nearest controller on itself or its ancestors.
class UIDragController : public Engine::Cloneable<UIDragController, Engine::MonoBehaviour> {
public:
    /// The layer dragged items are moved into.
    Engine::Ref<Engine::RectTransform> dragContainer;

    UIDragController() = default;
    UIDragController(const UIDragController& other) : Cloneable(other), dragContainer(other.dragContainer) {}
    void OnRemap(const Engine::RefRemap& remap) override { remap(dragContainer); }
};

} // namespace Zandu::UI
