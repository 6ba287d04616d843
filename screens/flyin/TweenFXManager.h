#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "liveops/config/ConfigRecords.h"
#include "liveops/config/IDs.h"
#include "screens/flyin/FlyInCounter.h"
#include "screens/flyin/TweenItemCollect.h"

namespace Engine {
class Image;
class RectTransform;
class Sprite;
} // namespace Engine

namespace LiveOps::Data {
class PlayerModel;
class QuestsModel;
} // namespace LiveOps::Data

namespace LiveOps {
class TweenItemFloatUp;
}

namespace LiveOps::UI {

class BurstFX;
class PopupTweenReward;
class TweenItemOnWayPoints;

/// One requested fly-in, which callers may watch: `instance` is set when it is spawned, and the effect hides
/// itself at its end.
struct TweenItemCollectEntity {
    Engine::Ref<TweenItemCollect> templ;            ///< the template played
    Engine::Ref<TweenItemCollect> instance;         ///< the playing effect; empty until spawned
    TweenItemCollect::MoveInfo config;              ///< what flies
    std::function<bool()> endCondition;            ///< when set, the effect counts as finished once it holds
};

/// Plays every reward fly-in of the home screen: icons fly from where a reward was shown to the counter or
/// button the reward increases, and each arrival adds its share to that counter with a short feedback (a
/// punch, a light haptic, a sound and a burst). The saved values have changed before an effect is asked for;
/// the effects only bring the counters on screen up to them.
///
/// The counter rule, for every counter fly-in: the saved value is compared with the counter's pending value
/// (what is already flying; 0 means none) or, without one, with what it shows. A drop is shown at once; a
/// gain is queued as a fly-in, the pending value set to the saved one, and the last arrival clears it. So a
/// second request while the first flies queues only the further gain.
///
/// Counter fly-ins play one after the other through a queue (each starts when the previous one's middle icon
/// is half-way); a reward list starts all of them together. `Processing` is true while anything plays, and
/// holds the hub's popups back. Disabled mid-queue, the manager drops what is queued and in the air, and when
/// enabled again every counter it knows shows the saved value, so no pending value is left waiting for an
/// arrival that will never come.
class TweenFXManager : public Engine::Cloneable<TweenFXManager, Engine::MonoBehaviour> {
public:
    using Entity = std::shared_ptr<TweenItemCollectEntity>;
    using Rewards = std::vector<Config::RewardConfig>;

    /// Seconds between the flights of two effects spawned in one batch.
    static constexpr float kBatchDelay = 0.2f;
    /// Most coin icons in one flight.
    static constexpr int kMaxCoinIcons = 10;

    // --- templates and object lists (scene) ----------------------------------------------------------------
    Engine::Ref<TweenItemCollect> m_coinCollect, m_itemCollect, m_collectionItemCollect, m_collectionRewardCollect,
        m_starChestPointCollect, m_levelChestPointCollect, m_chestCollect;
    std::vector<Engine::Ref<TweenItemOnWayPoints>> m_itemOnWayPoints; ///< the first is the template of more
    std::vector<Engine::Ref<TweenItemFloatUp>> m_itemFloatUps;        ///< the first is the template of more
    std::vector<Engine::Ref<BurstFX>> m_burstParticle;                ///< arrival bursts; the first is the template
    std::vector<Engine::Ref<Engine::Transform>> m_defaultStartPoints; ///< start markers; the first is the template
    Engine::Ref<PopupTweenReward> m_popupTweenReward;                 ///< the single-reward popup
    Engine::Ref<Engine::Image> m_imgDarkBackground;                   ///< the dimmer overlay

    // --- targets (scene; each a component implementing its counter interface) ---------------------------
    Engine::Ref<Engine::Component> m_coinView;            ///< the home coin counter (IFlyInCounter)
    Engine::Ref<Engine::Component> m_liveView;            ///< the home lives counter (ILivesCounter)
    Engine::Ref<Engine::Component> m_btnLevelChest;       ///< the level-chest button (IChestCounter)
    Engine::Ref<Engine::Component> m_btnStarChest;        ///< the star-chest button (IChestCounter)
    Engine::Ref<Engine::Transform> m_rectBtnPlay;         ///< the play button
    Engine::Ref<Engine::Transform> m_rectMainTab;         ///< the home menu's main tab
    Engine::Ref<Engine::Component> m_collectionItemProgressBar; ///< the collection bar (ICollectionCounter)

    // --- set at run time by other screens -----------------------------------------------------------------
    Engine::Ref<Engine::Component> tempCoinView;          ///< a second coin counter (the shop's)
    Engine::Ref<Engine::Component> tempLiveView;          ///< a second lives counter
    std::map<IDs::Booster, Engine::Ref<Engine::Transform>> tempBoosterButtons; ///< the HUD's, during a stage
    std::map<IDs::PowerUp, Engine::Ref<Engine::Transform>> tempPowerUpButtons;

    TweenFXManager() = default;
    TweenFXManager(const TweenFXManager& other);
    void OnRemap(const Engine::RefRemap& remap) override;

    /// The live manager (the first one made), or null.
    static TweenFXManager* Instance();
    Data::PlayerModel* PlayerModel() const;
    Data::QuestsModel* QuestsModel() const;

    // --- counter fly-ins (each answers the queued fly-in, or null) ----------------------------------------
    Entity TweenCoin(Engine::Transform* pMoveFrom, IFlyInCounter* pCoinView, int pSfxID);
    Entity TweenCoin(Engine::Transform* pMoveFrom = nullptr);
    Entity TweenLive(Engine::Transform* pMoveFrom = nullptr);
    Entity TweenFullLiveDuration(Engine::Transform* pMoveFrom = nullptr);
    Entity TweenLevelChestPoint();
    Entity TweenStarChestPoint();
    Entity TweenBooster(IDs::Booster booster, Engine::Transform* pMoveFrom = nullptr);
    Entity TweenPowerUp(IDs::PowerUp powerUp, Engine::Transform* pMoveFrom = nullptr);
    Entity TweenCollection();
    /// Fly-ins for a reward list (each kind compares saved and shown values), then the dimmer fade; reward i
    /// flies from `fromTargets[i mod n]`, or the default start point without any.
    void TweenRewards(const Rewards& rewards, const std::vector<Engine::Transform*>& fromTargets);

    // --- one-off effects ----------------------------------------------------------------------------------
    /// The full level chest's icon flies to the middle and the chest opens; the queue waits for its popup.
    void TweenLevelChest();
    /// The same for the star chest.
    void TweenStarChest();
    /// One collection item icon flies from the default start point onto `pTo`, outside the queue.
    Entity TweenCollectionItem(std::shared_ptr<Engine::Sprite> pIcon, Engine::Transform* pTo,
                               std::function<void()> pOnFinished, std::function<bool()> endCondition);
    /// One reward icon with a label flies onto `pTo`, outside the queue.
    Entity TweenCollectionReward(std::shared_ptr<Engine::Sprite> pIcon, Engine::Transform* pTo,
                                 std::function<void()> pOnFinished, std::string displayValue,
                                 std::function<bool()> endCondition);
    /// A copy of `pOriginal` travels from `pMoveFrom` to the reward's counter or button (adding the reward on
    /// arrival), or floats up for a reward without one; nothing (and no callback) without a target.
    void CloneAndTweenRewardOnWayPoint(const Engine::GameObject* pOriginal, Engine::Transform* pMoveFrom,
                                       const Config::RewardConfig& pRw, std::function<void()> pOnCompleted);
    /// The single-reward popup aimed at the reward's counter or button (the play button for the rest);
    /// nothing without a target.
    void ShowPopupTweenReward(const Config::RewardConfig& pRewardCfg, const Engine::GameObject* pOriginal,
                              std::function<void()> pOnCompleted, bool pCanX2);

    // --- state --------------------------------------------------------------------------------------------
    /// True while the queue holds effects, the runner runs, an effect plays outside the queue or the
    /// single-reward popup is up.
    bool Processing() const;
    /// The dimmer: shown at 0.96, fading out over 1 s after 1 s (unscaled time).
    virtual void FadeInAndOutDimmerOverlay();
    /// Shown and pending counts of the boosters and power-ups, which have no counter object.
    int CurrentBooster(IDs::Booster id) const;
    int ProcessingBooster(IDs::Booster id) const;
    int CurrentPowerUp(IDs::PowerUp id) const;
    int ProcessingPowerUp(IDs::PowerUp id) const;
    /// Fly-ins waiting in the queue.
    std::size_t QueuedCount() const { return m_tweenItemCollectEntities.size(); }

    // --- targets ------------------------------------------------------------------------------------------
    IFlyInCounter* GetCurrencyView(IDs::Currency currency) const;
    ILivesCounter* GetLiveView() const;
    IChestCounter* GetLevelChestButton() const;
    IChestCounter* GetStarChestButton() const;
    ICollectionCounter* GetCollectionBar() const;
    Engine::Transform* GetBoosterButton(IDs::Booster id) const;
    Engine::Transform* GetPowerUpButton(IDs::PowerUp id) const;
    Engine::Transform* GetPlayButton() const;
    Engine::Transform* GetMainTab() const;
    /// A start marker at the markers' parent's origin, hidden again 0.5 s later.
    Engine::Transform* GetDefaultStartPoint();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    Entity QueueItemCollect(TweenItemCollect* templ, TweenItemCollect::MoveInfo config, std::function<bool()> endCondition,
                            bool queued);
    TweenItemCollect* SpawnItemCollect(TweenItemCollect* templ, const TweenItemCollect::MoveInfo& config);
    /// The arrival feedback on `pTarget`: a light haptic, the sound, a punch and a burst.
    void ReachTarget(Engine::Transform* pTarget, int pSfxID);

private:
    /// The chest points from `button`'s shown value up to `saved`, flown by `collect`.
    Entity TweenChestPoints(IChestCounter* button, int saved, TweenItemCollect* collect);
    Engine::IEnumerator IETweenItemCollects();
    Engine::IEnumerator IETweenItemCollect(Entity entity);
    void TweenChest(IChestCounter* pChestButton);
    /// The counter rule over a count the manager keeps itself (boosters, power-ups), flying to `target`.
    template <typename Id>
    Entity TweenCountedItem(std::map<Id, int>& current, std::map<Id, int>& processing, Id id, int saved,
                            Engine::Transform* target, std::shared_ptr<Engine::Sprite> icon, Engine::Transform* pMoveFrom);
    Engine::Transform* SourceOr(Engine::Transform* pMoveFrom);
    void ResetBoostersFromSave();
    void RefreshCounters();

    std::map<const TweenItemCollect*, std::vector<Engine::Ref<TweenItemCollect>>> m_tweenItemCollectPools;
    std::vector<Entity> m_tweenItemCollectEntities;
    bool m_runningQueue = false;
    bool m_spawningRewards = false;
    int m_countSecondaryTweenItemCollect = 0;
    bool m_started = false;
    std::map<IDs::Booster, int> m_currentBoosters, m_processingBoosters;
    std::map<IDs::PowerUp, int> m_currentPowerUps, m_processingPowerUps;
};

} // namespace LiveOps::UI
