#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "framework/runtime/CustomPool.h"
#include "framework/ui/panels/PanelRoot.h"
#include "liveops/config/ConfigRecords.h"

namespace Engine {
class CanvasGroup;
class Image;
class RectTransform;
class TextLabel;
} // namespace Engine

namespace LiveOps::UI {

/// One toast: a dark pill with a line of white text, faded as one through its group.
class ToastText : public Engine::Cloneable<ToastText, Engine::MonoBehaviour> {
public:
    Engine::Ref<Engine::TextLabel> label;
    Engine::Ref<Engine::CanvasGroup> group;
    void OnRemap(const Engine::RefRemap& remap) override;
};

/// A tooltip box placed right above or right below a target control; a press outside it closes it.
class InfoBox : public Engine::MonoBehaviour {
public:
    Engine::Ref<Engine::RectTransform> m_container;
    Engine::Ref<Engine::RectTransform> m_arrowUp, m_arrowDown;

    /// Deactivates the box and stops its checks.
    virtual void Hide();
    /// Shows the box touching `target` (centred on it; above it with `upOrDown`, else below), or at the
    /// middle of its parent without a target.
    void Place(Engine::RectTransform* target, bool upOrDown);
    /// Whether the box is open.
    bool Open() const { return m_checking; }

protected:
    void Update() override;
    bool m_checking = false;
};

/// The text box.
class MessageInfoBox : public InfoBox {
public:
    Engine::Ref<Engine::TextLabel> m_txtMessage;
    /// When it answers true the box closes by itself.
    std::function<bool()> m_disableCondition;

    void Hide() override;

protected:
    void Update() override;
};

/// The rewards box: an icon and an amount per reward.
class RewardsInfoBox : public InfoBox {
public:
    /// One item view: its icon and label. The first one is the template of the others.
    struct Item {
        Engine::Ref<Engine::GameObject> root;
        Engine::Ref<Engine::Image> icon;
        Engine::Ref<Engine::TextLabel> label;
    };
    std::vector<Item> m_iwtRewards;

    /// Fills the items from `rewards`.
    void Fill(const std::vector<Config::RewardConfig>& rewards);
    /// The amount text of one reward: "x" and the short number, or the duration of infinite lives.
    static std::string AmountText(const Config::RewardConfig& reward);
};

/// The messages layer of the home scene: toasts that rise, stay and fade (at most three at once; a fourth
/// takes the oldest one's text and ends that toast), and the two tooltip boxes.
class MessagesManager : public Engine::MonoBehaviour {
public:
    static constexpr int kMaxToasts = 3;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kRise = 50.0f;

    float m_displayDuration = 1.5f;               ///< seconds a toast stays fully shown
    Engine::Ref<ToastText> m_toastPrefab;         ///< the toast template (inactive)
    Engine::Ref<RewardsInfoBox> m_rewardsInfoBox;
    Engine::Ref<MessageInfoBox> m_messageInfoBox;

    static MessagesManager* Instance();

    /// A toast at the middle of the layer.
    void ShowToast(const std::string& text);
    /// A toast at a world position; nothing for an empty text.
    void ShowToast(const std::string& text, Engine::Vector3 position);
    /// Fills and places the text box.
    MessageInfoBox* ShowMessageInfoBox(const std::string& message, Engine::RectTransform* target, bool upOrDown,
                                       std::function<bool()> disableCondition = {});
    /// Fills and places the rewards box.
    RewardsInfoBox* ShowRewardsInfoBox(const std::vector<Config::RewardConfig>& rewards, Engine::RectTransform* target,
                                       bool upOrDown);
    /// The toasts on screen, oldest first.
    std::vector<ToastText*> ActiveToasts() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::IEnumerator IEToast(Engine::Ref<ToastText> toast, std::string text, Engine::Vector3 position);
    void EnsurePool();
    std::unique_ptr<Zandu::CustomPool<ToastText>> m_pool;
    std::map<const ToastText*, Engine::Coroutine> m_routines;
};

/// A second panel root the scene may hold beside the hub; it answers every panel request with none.
class MasterUI : public Engine::Cloneable<MasterUI, Zandu::UI::PanelRoot> {
protected:
    Zandu::UI::PanelController* OnReceivedPanelRequest(const std::string&, const std::any&) override { return nullptr; }
};

/// Builds the messages layer over `parent` (stretched over it, drawn above what is already there): the toast
/// template and the two boxes. Answers the manager.
MessagesManager* BuildMessagesManager(Engine::Transform* parent);

} // namespace LiveOps::UI
