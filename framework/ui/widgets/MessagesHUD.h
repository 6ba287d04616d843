#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"
#include "framework/ui/widgets/HoledLayerMask.h"
#include "framework/ui/widgets/ImageWithTextTMP.h"
#include "framework/ui/widgets/MessageWithPointer.h"
#include "framework/ui/widgets/PointerAlignment.h"

namespace Zandu::UI {

/// A UI layer of transient messages over the screens:
/// - a message bubble near a control (plain or warning colour), kept inside the layer and closed by the next
///   press outside it;
/// - pointer notifications: an arrow and/or a message box on a side of a target control, several at once,
///   each addressed by an id and taken from a pool that only grows (its first entry is the template);
/// - a toast: one short message that goes away after its lifetime of scaled game time (plain or warning).
/// It can also focus a control through the holed mask. It holds no queue: a new bubble or toast replaces the
/// one shown, a new toast restarts the lifetime, and a notification with an id already shown is placed again
/// in its slot. Its per-frame step runs only while a bubble or toast is shown (`mAutoDeactive`).
class MessagesHUD : public Engine::Cloneable<MessagesHUD, Engine::UIBehaviour> {
public:
    /// A message and the size of its box, canvas units.
    struct Message {
        std::string message;
        Engine::Vector2 size;
    };
    /// A bubble: a message lifted `yOffset` units less above its target.
    struct Bubble : Message {
        float yOffset = 0.0f;
        Bubble() = default;
        Bubble(std::string pMessage, Engine::Vector2 pSize, float pYOffset = 0.0f)
            : Message{std::move(pMessage), pSize}, yOffset(pYOffset) {}
    };
    /// A pointer notification on a side of a target control.
    struct Notification : Message {
        int id = 0;
        Engine::Ref<Engine::RectTransform> target;
        PointerAlignment alignment = PointerAlignment::Center;
        bool displayArrow = true;
        explicit Notification(int pId = 0) : id(pId) {}
        /// Whether it carries a message.
        bool displayMessage() const { return !message.empty(); }
    };

    /// Switch the per-frame step off while neither bubble nor toast is shown.
    bool mAutoDeactive = true;
    /// Toast text colour.
    Engine::Color m_DefaultTextColor = Engine::Color::white();
    /// Warning toast text colour.
    Engine::Color m_WarningTextColor = Engine::Color::red();
    /// The bubble widget.
    Engine::Ref<ImageWithTextTMP> mIwtMessage;
    /// The notification pool; its first entry is the template for more.
    std::vector<Engine::Ref<MessageWithPointer>> mNotifications;
    /// The toast widget.
    Engine::Ref<ImageWithTextTMP> mIwtToastMessage;
    /// The focus mask.
    Engine::Ref<HoledLayerMask> m_HoledLayerMask;

    MessagesHUD() = default;
    MessagesHUD(const MessagesHUD& other)
        : Cloneable(other), mAutoDeactive(other.mAutoDeactive), m_DefaultTextColor(other.m_DefaultTextColor),
          m_WarningTextColor(other.m_WarningTextColor), mIwtMessage(other.mIwtMessage),
          mNotifications(other.mNotifications), mIwtToastMessage(other.mIwtToastMessage),
          m_HoledLayerMask(other.m_HoledLayerMask) {}

    /// Frees the notification pool and hides the bubble and the toast (runs at start, and before the first
    /// message when it has not yet).
    void Init();
    /// Shows the bubble over `pTarget` (at the layer's origin without one), in white; answers its rectangle
    /// (null without a bubble widget).
    Engine::RectTransform* ShowMessageBubble(Engine::RectTransform* pTarget, const Bubble& pBubble);
    /// The same in red.
    Engine::RectTransform* ShowWarningBubble(Engine::RectTransform* pTarget, const Bubble& pBubble);
    /// Shows a notification: the pooled entry already showing `pNotification.id`, else a free or new one;
    /// its arrow when `displayArrow`, its box when it has a message (30 units from the target), both followed
    /// for five frames; then it is parented under the target. Null without a pool.
    MessageWithPointer* ShowNotification(const Notification& pNotification);
    /// Hides the shown notification with id `pId` (the first in pool order), if any.
    void HideNotification(int pId);
    /// Focuses `pTarget` through the holed mask at once, following its layout for five frames.
    void FocusTo(Engine::RectTransform* pTarget);
    /// Shows the toast for `pLifeTime` seconds of scaled game time.
    void ShowToastMessage(const std::string& pMessage, float pLifeTime = 2.0f);
    /// The same in the warning colour.
    void ShowWarningToastMessage(const std::string& pMessage, float pLifeTime = 2.0f);
    /// Screen position of the latest primary-pointer press, pixels.
    Engine::Vector2 lastPress() const { return m_lastPress; }

    void OnRemap(const Engine::RefRemap& remap) override {
        remap(mIwtMessage);
        remap(mNotifications);
        remap(mIwtToastMessage);
        remap(m_HoledLayerMask);
    }

protected:
    void Start() override;
    void Update() override;

private:
    bool Shown(const Engine::Ref<ImageWithTextTMP>& widget) const;
    MessageWithPointer* ShownNotification(int pId) const;

    bool mInitialized = false;
    Engine::Vector2 m_lastPress;
};

} // namespace Zandu::UI
