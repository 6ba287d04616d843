#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "framework/ui/layout/ITweenItem.h"
#include "liveops/config/ConfigRecords.h"

namespace Engine {
class Image;
class TextLabel;
} // namespace Engine

namespace LiveOps::UI {

/// One reward drawn as an icon and a value ("x100", or the time of infinite lives). While the reward popups'
/// arranger moves it, its trail shows; once it rests, its aura does.
class RewardView : public Engine::Cloneable<RewardView, Engine::MonoBehaviour>, public Zandu::UI::ITweenItem {
public:
    Engine::Ref<Engine::Image> m_imgIcon;
    Engine::Ref<Engine::TextLabel> m_txtValue;
    Engine::Ref<Engine::GameObject> m_fxTrail;  ///< optional
    Engine::Ref<Engine::GameObject> m_fxAura;   ///< optional

    RewardView() = default;
    RewardView(const RewardView& other)
        : Cloneable(other), m_imgIcon(other.m_imgIcon), m_txtValue(other.m_txtValue), m_fxTrail(other.m_fxTrail),
          m_fxAura(other.m_fxAura), m_reward(other.m_reward) {}
    void OnRemap(const Engine::RefRemap& remap) override;

    /// The reward shown.
    const Config::RewardConfig& reward() const { return m_reward; }
    /// Shows `reward`: its icon and its value; both effects hidden.
    void Init(const Config::RewardConfig& reward);

    void OnStart() override;
    void OnFinish() override;

protected:
    void Update() override;

private:
    Config::RewardConfig m_reward;
};

/// The value text of a reward: "x{0}" with the value in the default number format, or for infinite lives
/// the time in at most two units.
std::string RewardValueText(const Config::RewardConfig& reward);

} // namespace LiveOps::UI
