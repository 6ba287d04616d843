#pragma once

// Internal to the UI: what the layout and draw passes need to know about an object's components, found once
// and kept until the object's component list changes (type probes are the costly part of both passes).

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Engine {

class ILayoutController;
class ILayoutElement;
class ILayoutIgnorer;
class RectTransform;
class UIBehaviour;

/// The UI-relevant components of one object.
struct UINodeInfo {
    Ref<GameObject> owner;                 ///< the object (null once destroyed)
    std::vector<const Component*> components; ///< the component list it was built from
    RectTransform* rect = nullptr;         ///< its RectTransform, or null
    std::vector<UIBehaviour*> ui;          ///< UI components with a non-zero uiFlags()
    std::vector<std::pair<ILayoutElement*, Behaviour*>> layoutElements; ///< layout elements (behaviour may be null)
    std::vector<std::pair<ILayoutIgnorer*, Behaviour*>> layoutIgnorers; ///< layout ignorers
    std::vector<std::pair<ILayoutController*, Behaviour*>> layoutControllers; ///< layout groups and fitters
};

/// The cached info of `go` (rebuilt when its components changed). Valid until the next call.
const UINodeInfo& UINodeInfoOf(GameObject* go);

} // namespace Engine
