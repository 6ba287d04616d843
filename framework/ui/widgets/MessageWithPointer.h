#pragma once

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/widgets/PointerAlignment.h"

namespace Zandu::UI {

/// A tutorial hint: a message box and an arrow, each placed on a chosen side of a target control, the arrow
/// turned to point at it. Neither is moved to stay on screen: the side is always the caller's choice.
///
/// With post-validation, the placement is repeated on the next five frames, one frame apart, so a target whose
/// layout is still settling is followed. Those repetitions run on the scene's timer object, not on the hint,
/// so they go on while the hint is hidden.
class MessageWithPointer : public Engine::Cloneable<MessageWithPointer, Engine::MonoBehaviour> {
public:
    /// The message box.
    Engine::Ref<Engine::RectTransform> m_rectMessage;
    /// The message text inside the box.
    Engine::Ref<Engine::TextLabel> m_txtMessage;
    /// The arrow; at rotation 0 it points down.
    Engine::Ref<Engine::RectTransform> m_rectPointer;
    /// The owner's notification id.
    int id = 0;

    MessageWithPointer() = default;
    MessageWithPointer(const MessageWithPointer& other)
        : Cloneable(other), m_rectMessage(other.m_rectMessage), m_txtMessage(other.m_txtMessage),
          m_rectPointer(other.m_rectPointer), id(other.id) {}
    void OnRemap(const Engine::RefRemap& remap) override {
        remap(m_rectMessage);
        remap(m_txtMessage);
        remap(m_rectPointer);
    }

    /// The message box.
    Engine::RectTransform* RectMessage() const { return m_rectMessage.Get(); }
    /// The arrow.
    Engine::RectTransform* RectPointer() const { return m_rectPointer.Get(); }

    /// Shows the arrow on side `pAlignment` of `pTarget`, `pOffset` canvas units away from it, turned towards
    /// it (`Center` keeps its rotation). Nothing without a target or an arrow. With `pPostValidate` it is
    /// placed again on each of the next five frames; a repetition whose target or hint is gone ends them.
    void PointToTarget(Engine::RectTransform* pTarget, PointerAlignment pAlignment, float pOffset, bool pPostValidate);
    /// Shows the box with `pMessage`, sized `pSize`, on side `pAlignment` of `pTarget` and `pOffset` units away
    /// (at anchored position (0, 0) without a target); the box is never rotated. With `pPostValidate` it is
    /// placed again on each of the next five frames; a repetition that cannot run is skipped and the others
    /// still run.
    void MessageToTarget(Engine::RectTransform* pTarget, const std::string& pMessage, PointerAlignment pAlignment,
                         Engine::Vector2 pSize, float pOffset, bool pPostValidate);

    /// The arrow's rotation about z for a side, degrees; `Center` (and any value outside the nine) has none.
    static bool ArrowAngle(PointerAlignment pAlignment, float& degrees);
    /// Frames of repetition after a post-validated placement.
    static constexpr int kPostValidateFrames = 5;
};

} // namespace Zandu::UI
