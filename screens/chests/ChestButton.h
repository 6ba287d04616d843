#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "liveops/config/ConfigRecords.h"
#include "screens/flyin/FlyInCounter.h"
#include "sdk/tween/Tween.h"

namespace Engine {
class Image;
class Sprite;
} // namespace Engine

namespace Zandu::UI {
class JustButton;
class PanelController;
} // namespace Zandu::UI

namespace LiveOps {
class ProgressBar;
}

namespace LiveOps::UI {

class PopupRewardChest;
class BurstFX;

/// A progress chest of the home screen: a button with a fill bar that grows with a glow, a notice dot and a
/// ready look when full. Pressing a full chest claims it and opens its reward popup; pressing one that is not
/// full opens its info popup. The fly-ins bring its points (`AddValue`) and open it after a stage (`Open`).
/// The two members differ in their progress, table, claim and popups.
class ChestButton : public Engine::Cloneable<ChestButton, Engine::MonoBehaviour>, public IChestCounter {
public:
    Engine::Ref<Engine::Transform> m_fxPosition;             ///< where the point fly-ins start
    Engine::Ref<Zandu::UI::JustButton> m_btnShowPopup;       ///< the chest button
    Engine::Ref<Engine::GameObject> m_notif;                 ///< notice dot, shown when full
    Engine::Ref<PopupRewardChest> m_popupRewardChest;        ///< the chest reward popup
    Engine::Ref<Engine::Image> m_Icon;                       ///< the chest icon (the fly-ins' target)
    Engine::Ref<ProgressBar> m_progressBar;                  ///< the fill bar
    Engine::Ref<Engine::Image> m_effect;                     ///< the glow played while the bar grows
    Engine::Ref<Engine::GameObject> m_waitingGroup;          ///< the look of a chest not full
    Engine::Ref<Engine::GameObject> m_readyGroup;            ///< the look of a full chest
    std::shared_ptr<Engine::Sprite> m_bigIcon;               ///< the large chest picture

    ChestButton() = default;
    ChestButton(const ChestButton& other);
    void OnRemap(const Engine::RefRemap& remap) override;

    // --- the fly-ins' counter -----------------------------------------------------------------------------
    int CurrentValue() const override { return m_value; }
    int ProcessingValue() const override { return m_processingValue; }
    void SetProcessingValue(int value) override { m_processingValue = value; }
    /// Shows `value` of progress and clears the pending value.
    void SetValue(int value) override;
    /// Adds `value`; reaching the chest's point refreshes from the save instead of filling past full.
    void AddValue(int value) override;
    void RefreshNow() override { Refresh(); }
    Engine::Image* ImgIcon() const override { return m_Icon.Get(); }
    Engine::Transform* FxPosition() const override { return m_fxPosition ? m_fxPosition.Get() : transform(); }
    const std::shared_ptr<Engine::Sprite>& BigIcon() const override { return m_bigIcon; }
    /// Presses the button; answers its chest reward popup.
    Zandu::UI::PanelController* Open() override;

    // --- the chest ----------------------------------------------------------------------------------------
    /// The glow once or looping; restarted when `active`, stopped otherwise.
    void EnableVFX(bool active, bool loop);
    /// The chest's claim or its info popup.
    virtual void BtnShowPopup_Pressed() {}
    /// Recomputes the chest's range and progress from the save and the table; clears the pending value.
    virtual void Refresh() {}
    /// The chest's point and the previous chest's (0 before the first).
    int MaxValue() const { return m_maxValue; }
    int Offset() const { return m_offset; }
    /// The fill the bar shows or grows to.
    float TargetFill() const { return m_targetFill; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    /// Grows the bar to `f` (with the glow), or sets it at once for a drop; the looks follow.
    void SetFillAmount(float f);
    /// Shows the ready or waiting look and the notice dot for fill `f`.
    void ShowLooks(float f, bool notice);
    /// The claim step shared by both members: the reward popup with `rewards` on the hub, or the info popup.
    void ShowClaimOrInfo(const std::optional<std::vector<Config::RewardConfig>>& rewards, int milestone,
                         Zandu::UI::PanelController* info, const std::string& placement);

    int m_maxValue = 0;
    int m_offset = 0;
    int m_value = 0;
    int m_processingValue = 0;
    float m_targetFill = 0.0f;
    bool m_started = false;
    Sdk::Tween::Tween m_glow;
};

} // namespace LiveOps::UI
