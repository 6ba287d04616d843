/*
 * Runs the popup of a lost stage from the moment a loss record comes in until the stage resumes or
 * the loss is passed on. OpenPanel has to come first, since it stores the record that PlayOn,
 * PlayOnRWAds, PlayOnNoCondition and Close all need and return early without. Both ways of
 * reviving, by coins or by ad, meet in PlayOnNoCondition, while giving up moves through Close,
 * where `phase` remembers between presses which warning was reached. The record also identifies
 * one showing, so that a late ad answer can be told from the current loss.
 */
#include "screens/stage/StageLosePanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "game/play/AudioLibrary.h"
#include "game/play/StageManager.h"
#include "screens/stage/StageScreenParts.h"
#include "liveops/models/PlayerData.h"

namespace Quenza::Gulmora {

void StageLosePanel::OpenPanel(std::shared_ptr<CompleteStageParameter> record) {
    if (!record) return;
    SetHudAlpha(hidablePanel, 0.0f);
    completeStageParameter = std::move(record);
    gameObject()->SetActive(true);
    if (healthLostText) healthLostText->SetText(std::to_string(completeStageParameter->health));
    if (coinLostText) coinLostText->SetText(std::to_string(completeStageParameter->coinCollected));
    // The steps and the body height start over here, because an earlier loss may have left the
    // panel on a warning step.
    phase = 0;
    SetShown(boxPhase0, true);
    SetShown(boxPhase1, false);
    SetShown(boxPhase2, false);
    FitBody(true);
    if (boxPhase0)
        if (auto* rt = dynamic_cast<Engine::RectTransform*>(boxPhase0->transform()))
            rt->SetAnchoredPosition(Engine::Vector2(0.0f, rt->anchoredPosition().y));
    const UserAttributionConfigScenario scenario = services ? services->Scenario() : UserAttributionConfigScenario{};
    if (revivePrice) revivePrice->SetText(std::to_string(scenario.revive_price));
    // Any reason other than Exploded gets the time-out icons and texts.
    const bool exploded = completeStageParameter->loseReason == LoseReason::Exploded;
    if (iconSmall) iconSmall->SetSprite(exploded ? bombIconSmall : timeIconSmall);
    if (iconBig) iconBig->SetSprite(exploded ? bombIconBig : timeIconBig);
    if (desSmall) desSmall->SetText(exploded ? "You die!" : "Time's up!");
    if (desBig) desBig->SetText(exploded ? "You ran out of health!" : "You ran out of time!");
    const std::string coins = std::to_string(completeStageParameter->coinCollected);
    // With infinite lives the life item goes and the text names coins alone: 30 coins read "You
    // will lose 30 coins" instead of "You will lose 1 life and 30 coins".
    const bool infinite = services && services->InfiniteLives();
    SetShown(lifeItem, !infinite);
    if (loseDes)
        loseDes->SetText(infinite ? "You will lose " + coins + " coins" : "You will lose 1 life and " + coins + " coins");
    m_adPending = false;
    if (playOnRwad) {
        playOnRwad->gameObject()->SetActive(OffersAd());
        playOnRwad->SetEnable(true);
    }
    PlayScreenSound(AudioLibrary::Shared().lose);
}

// The limit itself is excluded: with a daily limit of 3, two used revives still offer the ad and
// three do not. A missing player record counts as none used.
bool StageLosePanel::OffersAd() const {
    if (!services) return false;
    const UserAttributionConfigScenario scenario = services->Scenario();
    const LiveOps::Data::PlayerData* player = services->Player();
    const int used = player ? player->rwAdReviveCount : 0;
    return scenario.revive_rwad_enable == 1 && used < scenario.revive_rwad_litmit_daily;
}

bool StageLosePanel::Resumable() const {
    return completeStageParameter && (completeStageParameter->loseReason == LoseReason::Exploded ||
                                      completeStageParameter->loseReason == LoseReason::TimeOut);
}

void StageLosePanel::PlayOn() {
    if (!completeStageParameter || !services) return;
    const int price = services->Scenario().revive_price;
    LiveOps::Data::PlayerData* player = services->Player();
    // Exactly the price is enough: at a price of 100, 99 coins lead to the shop and 100 pay. The
    // panel stays open behind the shop, so the player can press again.
    if (player == nullptr || player->coin < price) {
        if (services->openShop) services->openShop();
        else Engine::Log::Warning("StageLosePanel: too few coins to play on and no shop to open");
        return;
    }
    // A price of 0 skips the charge, and a refused charge ends the attempt before anything
    // resumes.
    if (price > 0 && !player->AddCurrency(LiveOps::IDs::Currency::c_Coin, -price, "play_on")) return;
    if (Resumable()) PlayOnNoCondition(services->Scenario().revive_bonus_time);
}

void StageLosePanel::PlayOnRWAds() {
    // One press, one ad: the button stays off while the ad is on, and a late answer after the panel has moved
    // on grants nothing.
    if (m_adPending || !completeStageParameter || !services) return;
    m_adPending = true;
    if (playOnRwad) playOnRwad->SetEnable(false);
    // The answer may come after the panel is gone, so the callback goes through a Ref and checks
    // it. Holding `shown` keeps the old record alive, so its address cannot be reused by a new
    // record and the comparison below stays reliable.
    Engine::Ref<StageLosePanel> self(this);
    const std::shared_ptr<CompleteStageParameter> shown = completeStageParameter;
    const bool started = services->ShowRewardedAd("RW_PlayOn", [self, shown](bool earned) {
        StageLosePanel* panel = self.Get();
        if (panel == nullptr) return;
        // Flag and button are restored before the checks, so an ad that earned nothing can be
        // tried again.
        panel->m_adPending = false;
        if (panel->playOnRwad) panel->playOnRwad->SetEnable(true);
        if (!earned || panel->completeStageParameter != shown || !panel->gameObject()->activeSelf()) return;
        if (LiveOps::Data::PlayerData* player = panel->services->Player()) player->rwAdReviveCount += 1;
        if (panel->Resumable()) panel->PlayOnNoCondition(panel->services->Scenario().revive_bonus_time);
    });
    // When no ad started no answer will come, so the lock has to be undone here or the button
    // would stay off.
    if (!started) {
        m_adPending = false;
        if (playOnRwad) playOnRwad->SetEnable(true);
    }
}

void StageLosePanel::PlayOnNoCondition(int time) {
    if (!completeStageParameter) return;
    // The bonus is added to what is left: a stage lost with 12 left and a bonus of 30 goes on with
    // 42.
    if (completeStageParameter->timeLeft)
        completeStageParameter->timeLeft->SetValue(completeStageParameter->timeLeft->Value() + time);
    SetHudAlpha(hidablePanel, 1.0f);
    gameObject()->SetActive(false);
    if (StageManager* flow = services ? services->flow.Get() : nullptr) {
        // The timer's pause is lifted before the flow is told to play on. Without a flow only the
        // time, the HUD and the panel change.
        flow->PauseTimer = false;
        flow->PlayOn();
    }
}

void StageLosePanel::FitBody(bool offer) {
    Engine::RectTransform* body = popupBody.Get();
    const float height = offer ? heightWithOffer : heightOfSteps;
    if (body == nullptr || height <= 0.0f) return;
    body->SetSizeDelta(Engine::Vector2(body->sizeDelta().x, height));
}

bool StageLosePanel::CostsSomething() const {
    const bool infinite = services && services->InfiniteLives();
    return !infinite || (completeStageParameter && completeStageParameter->coinCollected > 0);
}

// One press runs on until a step has something to show. With a streak of 3 and limited lives, the
// first press shows the streak, the second the cost and the third leaves. With no streak, infinite
// lives and no coins, the first press leaves at once.
void StageLosePanel::Close() {
    if (!completeStageParameter) return;
    // Each warning step shows only when it has something to say: the streak step with a streak to lose, the
    // cost step with a life or coins to lose.
    if (phase == 0) {
        const LiveOps::Data::PlayerData* player = services ? services->Player() : nullptr;
        const int streak = player ? player->winStreak : 0;
        if (streak > 0) {
            SetShown(boxPhase0, false);
            SetShown(boxPhase2, false);
            SetShown(boxPhase1, true);
            FitBody(false);
            // Streak 1 takes the first sprite. With three sprites a streak of 5 gives min(4, 2) =
            // 2, the last one.
            if (winStreakIcon && !winStreakSprites.empty())
                winStreakIcon->SetSprite(winStreakSprites[static_cast<std::size_t>(
                    std::min<int>(streak - 1, static_cast<int>(winStreakSprites.size()) - 1))]);
            phase = 1;
            return;
        }
        phase = 1;
    }
    if (phase == 1) {
        // The phase moves on before the cost is checked, so the next press skips both steps and
        // leaves.
        phase = 2;
        if (CostsSomething()) {
            SetShown(boxPhase0, false);
            SetShown(boxPhase1, false);
            SetShown(boxPhase2, true);
            FitBody(false);
            return;
        }
    }
    // Taking the record out first makes a repeated Close return at its guard, and a pending ad
    // answer no longer finds its record here.
    const std::shared_ptr<CompleteStageParameter> record = std::move(completeStageParameter);
    completeStageParameter = nullptr;
    if (services && services->CanShowInterstitial(IntertitialPosition::Lose, record->stage))
        services->ShowInterstitial("FA_EndStage");
    gameObject()->SetActive(false);
    // The streak is cleared only after Raise has returned.
    if (completeStage) completeStage->Raise(record);
    if (LiveOps::Data::PlayerData* player = services ? services->Player() : nullptr) player->winStreak = 0;
}

} // namespace Quenza::Gulmora
