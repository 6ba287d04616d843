#pragma once

#include <functional>
#include <memory>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "liveops/config/ConfigRecords.h"

namespace Engine {
class Animator;
class GameObject;
class Image;
class Sprite;
class TextLabel;
} // namespace Engine

namespace Zandu::UI {
class JustButton;
}

namespace LiveOps::UI {

/// One chest on the daily quests' point bar. A chest whose points are reached and that is not opened yet
/// glows and wobbles, and a press opens it; any other chest answers a press with its rewards in the info box.
class DailyQuestRewardView : public Engine::Cloneable<DailyQuestRewardView, Engine::MonoBehaviour> {
public:
    std::shared_ptr<Engine::Sprite> m_sptOpened, m_sptClosed; ///< the chest opened and closed
    Engine::Ref<Engine::Image> m_imgIcon;            ///< the chest
    Engine::Ref<Engine::GameObject> m_claimed;       ///< the opened mark
    Engine::Ref<Engine::TextLabel> m_txtPoint;       ///< the points it needs; its parent is the threshold block
    Engine::Ref<Engine::GameObject> m_particle;      ///< the glow of a chest ready to open
    Engine::Ref<Engine::Image> m_effect;             ///< the shine of a chest ready to open
    Engine::Ref<Zandu::UI::JustButton> m_btnOpen;    ///< the chest's button
    Engine::Ref<Engine::Animator> m_animator;        ///< "trigger", and "anim" 2 (wobble) or 0 (still)

    DailyQuestRewardView() = default;
    DailyQuestRewardView(const DailyQuestRewardView& other);
    void OnRemap(const Engine::RefRemap& remap) override;

    /// Shows chest `config`: opened when `claimed`, ready to open when `unlocked` and not claimed, in which
    /// case a press runs `onOpen`.
    void Init(const Config::PointBasedTaskRewardConfig& config, bool claimed, bool unlocked, std::function<void()> onOpen);
    /// The chest's opened look; the button no longer answers.
    void Open();
    /// Whether a press opens it now.
    bool Claimable() const { return m_claimable; }

private:
    Config::PointBasedTaskRewardConfig m_config;
    bool m_claimable = false;
};

} // namespace LiveOps::UI
