#pragma once

#include <memory>
#include <optional>

#include "engine/core/Coroutine.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "framework/runtime/EventDispatcher.h"
#include "liveops/config/ConfigRecords.h"
#include "screens/flyin/FlyInCounter.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class Image;
class Sprite;
class TextLabel;
} // namespace Engine

namespace Zandu::UI {
class JustButton;
}

namespace LiveOps {
class ProgressBar;
}

namespace LiveOps::UI {

/// The collection bar of the home screen: the item being collected, the count towards the current milestone,
/// the milestone's reward and the time left in the collection. Below level 12 it shows only its lock label.
///
/// The fly-ins bring collected items to its item icon (`AddValue`), and the bar then fills by itself. A full
/// bar claims its milestone: the reward leaves the reward block (a currency flies to its counter, anything
/// else shows in the single-reward popup), then the bar starts on the next milestone, with the new item icon
/// and reward icon flown in when they change. After the last milestone the bar hides itself.
///
/// The counts are the quest model's; the bar keeps only what it shows.
class CollectionItemProgressBar : public Engine::Cloneable<CollectionItemProgressBar, Engine::MonoBehaviour>,
                                  public ICollectionCounter {
public:
    /// What the bar is doing.
    enum class State { None = 0, FillingBar = 1, CollectingReward = 2, Finished = 3 };
    /// The lock label, filled with the unlock level.
    static constexpr const char* kUnlockText = "Unlock at level {0}";

    // --- scene references ---------------------------------------------------------------------------------
    Engine::Ref<ProgressBar> m_progressBar;           ///< the fill
    Engine::Ref<Engine::TextLabel> m_txtProgress;     ///< the fill's "{0}/{1}"
    Engine::Ref<Engine::TextLabel> m_txtDuration;     ///< time left in the collection
    Engine::Ref<Engine::Image> m_imgArchivedItem;     ///< the current item's icon; where collected items land
    Engine::Ref<Engine::CanvasGroup> m_futureRwGroup; ///< the milestone reward block
    Engine::Ref<Engine::Image> m_imgFutureRw;         ///< the milestone reward's icon
    Engine::Ref<Engine::TextLabel> m_txtFutureRw;     ///< the milestone reward's value
    Engine::Ref<Zandu::UI::JustButton> m_btnSelect;   ///< opens the collection through the hub
    Engine::Ref<Engine::GameObject> m_main;           ///< everything shown once unlocked
    Engine::Ref<Engine::TextLabel> m_txtLock;         ///< the lock label; its parent is the lock block

    CollectionItemProgressBar() = default;
    CollectionItemProgressBar(const CollectionItemProgressBar& other);
    void OnRemap(const Engine::RefRemap& remap) override;

    // --- the fly-ins' counter -----------------------------------------------------------------------------
    int CurrentValue() const override { return m_curValue; }
    int ProcessingValue() const override { return m_processingValue; }
    void SetProcessingValue(int value) override { m_processingValue = value; }
    /// Shows a collected count: a rise fills the bar (1 s for a full bar), a fall or an empty bar jumps; a
    /// full bar claims its milestone.
    void SetValue(int value) override;
    void AddValue(int delta) override { SetValue(m_curValue + delta); }
    /// Redraws from the record and claims a milestone already reached.
    void RefreshNow() override;
    Engine::Image* ImgIcon() const override { return ImgArchivedItem(); }
    /// Filling, claiming, or an item or reward icon still flying in.
    bool Processing() const override;

    // --- state --------------------------------------------------------------------------------------------
    /// The current item's icon.
    Engine::Image* ImgArchivedItem() const { return m_imgArchivedItem.Get(); }
    State CurState() const { return m_curState; }
    /// The milestone shown.
    const std::optional<Config::CollectionMilestoneConfig>& ShownMilestone() const { return m_collectionMilestone; }
    /// From level 12 the bar and its button; below, the lock block.
    void CheckUnlock();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// Starts a claim on the bar's routines (it waits for a running claim or icon flight first).
    void StartClaim();
    Engine::IEnumerator IE_ClaimCollectionReward();
    Engine::IEnumerator IE_Countdown();
    /// Sets the fill's text to "{value}/{max}".
    void SetProgressText(int value, int max);
    void SetFill(float fill);
    void ShowRewardBlock(bool shown);
    void SetRewardIcon(const Config::CollectionMilestoneConfig& milestone);
    /// Flies the reward icon onto the block; the bar is settled when it lands.
    void FlyRewardIn();

    std::optional<Config::CollectionMilestoneConfig> m_collectionMilestone;
    bool m_transiting = false;
    State m_curState = State::None;
    int m_curValue = 0;
    int m_processingValue = 0;
    float m_tweenFill = 0.0f; // the fill the running tween stands at
    bool m_started = false;
    bool m_countdown = false;
    // A claim or a flight was cut short by the bar being hidden: it redraws from the record when shown again.
    bool m_redrawOnEnable = false;
    Zandu::EventSubscription m_levelChanged;
};

} // namespace LiveOps::UI
