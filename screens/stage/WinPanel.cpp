/*
 * Turns a stage result into analytics, a win sequence and the final coin payment.
 * StageCompletePanel receives the record, logs it, and either plays the logo and opens WinPanel or
 * opens the retry panel. WinPanel reveals the stars, then activates RandomRewardBox if the wheel
 * is offered. A claim freezes the wheel's multiplier, asks for a rewarded ad and, once that is
 * earned, comes back through WinPanel::Continue, which closes the screen and pays the extra. The
 * record travels along as a shared pointer, and the wheel's base coins must be set before its
 * object is activated.
 */
#include "screens/stage/WinPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/format/NumberFormat.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "game/play/AudioLibrary.h"
#include "game/play/VisualBehaviours.h"
#include "game/play/StageManager.h"
#include "screens/stage/RetryPanel.h"
#include "screens/stage/StageScreenParts.h"
#include "liveops/models/PlayerModel.h"
#include "sdk/tween/Shortcuts.h"

namespace Quenza::Gulmora {

int WinStars(const CompleteStageParameter& record, bool isIAA) {
    // The stars the save has recorded for this result, so that the screen never shows other ones.
    return record.CalcStar(isIAA);
}

// Copies the result into the tracker's form, with the stage index corrected for wins. Without a
// level definition the edible count and both durations keep the defaults of TrackedLevelEnd;
// without a timer the seconds left are 0.
TrackedLevelEnd ToTrackedLevelEnd(const CompleteStageParameter& record) {
    TrackedLevelEnd end;
    end.isWin = record.isWin;
    // The index the stage opened with. A won progress stage has already advanced the request's index, and the
    // record copied it; a stage of a custom request keeps its own.
    const bool advanced = record.isWin && (!record.loadStageParameter || record.loadStageParameter->customLoadParameter.empty());
    // A won progress stage whose record says 8 was opened as 7 and is logged as 7; a lost one that
    // says 8 stays 8.
    end.stageIndex = advanced ? record.stage - 1 : record.stage;
    end.secondsLeft = record.timeLeft ? record.timeLeft->Value() : 0;
    end.boosterUsed = record.boosterUsed;
    end.rewardAdsWatched = record.rewardAdsWatched;
    // The cast carries the number over, so both enums must list their reasons with the same
    // values.
    end.loseReason = static_cast<TrackedLevelEnd::LoseReason>(record.loseReason);
    end.eatenItemsCount = record.eatenItemsCount;
    if (record.levelDefinition) {
        end.allEdibleCount = record.levelDefinition->GetAllEdibleCount();
        end.durationIAA = record.levelDefinition->GetDurationInSeconds(true);
        end.durationIAP = record.levelDefinition->GetDurationInSeconds(false);
    }
    return end;
}

// --- stage result ------------------------------------------------------------------------------------------

void StageCompletePanel::OnStageComplete(std::shared_ptr<CompleteStageParameter> record) {
    if (!record) return;
    // The HUD stays hidden through the win sequence; OnDisable brings it back when this panel is
    // deactivated.
    SetHudAlpha(hidablePanel, 0.0f);
    if (TrackerManager* tracker = TrackerManager::instance) tracker->TrackEndLevel(ToTrackedLevelEnd(*record));
    if (record->isWin) {
        gameObject()->SetActive(true);
        StartCoroutine(WinSequence(std::move(record)));
    } else if (RetryPanel* retry = retryPanel.Get()) retry->OpenPanel(0, 0, record->loadStageParameter);
}

// Restores what a win changed: the HUD's alpha and the text. Clearing the text keeps the next win
// from playing its logo with "Well Done!" already on screen, since WinSequence sets it after the
// logo.
void StageCompletePanel::OnDisable() {
    SetHudAlpha(hidablePanel, 1.0f);
    if (stageCompleteText) stageCompleteText->SetText("");
}

// Shows the logo for as long as its appear animation lasts, then swaps it for the text and opens
// the win screen. With no animation state or no track entry the time stays 0 and the wait is
// skipped, so the win screen still opens.
Engine::IEnumerator StageCompletePanel::WinSequence(std::shared_ptr<CompleteStageParameter> record) {
    PlayScreenSound(AudioLibrary::Shared().win);
    SetShown(logo, true);
    float appear = 0.0f;
    if (m_logoAnimation)
        if (Sdk::Skeletal::TrackEntry* entry = m_logoAnimation->SetAnimation(0, m_logoAppearAnim, false))
            appear = entry->AnimationEnd();
    if (appear > 0.0f) co_yield Engine::WaitForSeconds(appear);
    SetShown(logo, false);
    if (stageCompleteText) stageCompleteText->SetText("Well Done!");
    if (WinPanel* win = winPanel.Get()) win->OpenPanel(record);
}

// --- wheel -------------------------------------------------------------------------------------------------

float RandomRewardBox::OuterMultiplier() const {
    // No services counts as 0, which gives 1.5. A scenario value of 1 also gives 1.5, while 3
    // gives 3.
    const int m = services ? services->Scenario().multiple_end_game_coin : 0;
    return m >= 2 ? static_cast<float>(m) : 1.5f;
}

// The zones mirror each other around 0, so the sign is dropped: -40 and 40 both give 2. The upper
// bounds are exclusive, so exactly 23 is already the 2 zone and exactly 53 the outer one. Update
// picks the enlarged label with the same two limits; change them together.
float RandomRewardBox::MultiplierAt(float degrees) const {
    const float a = std::fabs(degrees);
    if (a < 23.0f) return 3.0f;
    if (a < 53.0f) return 2.0f;
    return OuterMultiplier();
}

// Makes the wheel ready for a new claim. WinPanel deactivates the box on opening and activates it
// after the stars, so this runs for each offer. The pointer's angle is not reset: the swing goes
// on from where it last stood.
void RandomRewardBox::OnEnable() {
    isRotating = true;
    currentMultiplier = 1.0f;
    direction = -1.0f;
    m_adPending = false;
    if (claimButton) claimButton->SetEnable(true);
    const std::string outer = "x" + Engine::NumberFormat::ToString(OuterMultiplier());
    if (left15) left15->SetText(outer);
    if (right15) right15->SetText(outer);
    if (Engine::TextLabel* text = rewardText.Get()) {
        // Ends a tween left from an earlier claim, which would otherwise fight the new one over
        // the same scale.
        Sdk::Tween::Tweens::Kill(text->transform());
        text->transform()->SetLocalScale(Engine::Vector3::zero());
        Sdk::Tween::Scale(text->transform(), 1.0f, 0.3f).SetEase(Sdk::Tween::Ease::OutBounce);
    }
}

void RandomRewardBox::Update() {
    if (baseRWText) baseRWText->SetText(std::to_string(baseCoin));
    if (isRotating) {
        const float step = direction * speed * Engine::Time::deltaTime();
        eulerZ += step;
        // A step that would leave the range of -90 to 90 is taken back and the direction flips. At
        // 120 degrees per second and a 0.02 s frame the step is 2.4: from -89 it would reach
        // -91.4, so the pointer stays at -89 and moves up in the next frame.
        if (eulerZ < -90.0f || eulerZ > 90.0f) {
            direction = -direction;
            eulerZ -= step;
        }
        const float a = std::fabs(eulerZ);
        // All zone labels return to size 50 before the one under the pointer gets 70, so just one
        // is large. Positive angles belong to the left labels.
        for (const auto* label : {&left15, &right15, &left2, &right2, &middle3})
            if (Engine::TextLabel* l = label->Get()) l->settings.fontSizeMax = l->settings.fontSize = 50.0f;
        const Engine::Ref<Engine::TextLabel>* under = a < 23.0f ? &middle3
                                                     : a < 53.0f ? (eulerZ > 0.0f ? &left2 : &right2)
                                                                 : (eulerZ > 0.0f ? &left15 : &right15);
        if (Engine::TextLabel* l = under->Get()) l->settings.fontSizeMax = l->settings.fontSize = 70.0f;
        currentMultiplier = MultiplierAt(eulerZ);
        // The shown coins are the paid ones: the same rounding as the payment.
        targetCoin = static_cast<float>(MultipliedCoins(baseCoin, currentMultiplier));
    }
    // Closes part of the gap to the target in each frame: 0.02 s closes 30 percent. The cap of 1
    // keeps a frame longer than 1/15 s from overshooting. This runs outside the rotation check, so
    // the number still settles after a claim stops the pointer.
    currentCoin += (targetCoin - currentCoin) * std::min(1.0f, 15.0f * Engine::Time::deltaTime());
    if (rewardText)
        rewardText->SetText("<sprite name=\"ic_coin\"> " + std::to_string(static_cast<int>(std::nearbyint(currentCoin))));
    if (Engine::Transform* t = arrow.Get()) t->SetLocalEulerAngles(Engine::Vector3(0.0f, 0.0f, eulerZ));
}

void RandomRewardBox::OnClaim() {
    // One press, one ad: the button stays off while the ad is on.
    if (m_adPending) return;
    // Stopping the pointer also freezes currentMultiplier, which Update changes only while
    // rotating. It does not start again if the ad fails, so another press claims the same zone.
    isRotating = false;
    if (Engine::TextLabel* text = rewardText.Get()) {
        Engine::Transform* t = text->transform();
        Sdk::Tween::Tweens::Kill(t);
        t->SetLocalScale(Engine::Vector3::one());
        Sdk::Tween::Scale(t, 1.2f, 0.15f).SetEase(Sdk::Tween::Ease::OutSine).SetLoops(2, Sdk::Tween::LoopType::Yoyo);
    }
    if (!services) return;
    // Set before the ad is asked for, because the callback clears it: set afterwards, it would
    // stay on if the callback ran inside the call.
    m_adPending = true;
    if (claimButton) claimButton->SetEnable(false);
    // The ad may answer after the box is gone, so the callback holds a Ref and checks it, and
    // takes the multiplier by value.
    Engine::Ref<RandomRewardBox> self(this);
    const float multiplier = currentMultiplier;
    const bool started = services->ShowRewardedAd("RW_ClaimMult", [self, multiplier](bool earned) {
        RandomRewardBox* box = self.Get();
        if (box == nullptr) return;
        box->m_adPending = false;
        if (box->claimButton) box->claimButton->SetEnable(true);
        if (!earned) return;
        // Counts an earned ad towards the limit that OffersWheel checks. A dismissed ad returns
        // above and costs nothing.
        if (LiveOps::Data::PlayerData* player = box->services->Player()) player->rwAdEndgameCount += 1;
        if (box->claimButton) box->claimButton->SetEnable(false);
        // Started on the win screen, so the pause before the payment does not depend on the box
        // staying active.
        if (WinPanel* win = box->winPanel.Get()) win->StartCoroutine(box->ContinueAfter(1.0f, multiplier));
    });
    // No ad was started, so the claim is opened again for another press.
    if (!started) {
        m_adPending = false;
        if (claimButton) claimButton->SetEnable(true);
    }
}

// Takes the win screen into a local before the wait and touches no member of the box after it.
Engine::IEnumerator RandomRewardBox::ContinueAfter(float seconds, float multiplier) {
    Engine::Ref<WinPanel> win = winPanel;
    co_yield Engine::WaitForSeconds(seconds);
    if (WinPanel* panel = win.Get()) panel->Continue(multiplier);
}

// --- win screen --------------------------------------------------------------------------------------------

bool WinPanel::OffersWheel(const CompleteStageParameter& record) const {
    if (record.levelDefinition && record.levelDefinition->isCoinLevel) return false;
    if (record.coinCollected <= 0) return false;
    const LiveOps::Data::PlayerData* player = services ? services->Player() : nullptr;
    const int used = player ? player->rwAdEndgameCount : 0;
    return services && used < services->Scenario().rwad_endgame_limit;
}

// Resets all that an earlier opening left behind, then starts the star reveal. The multiplier goes
// back to 1, so leaving without a claim pays nothing on top, and clearing m_closed lets Close work
// again.
void WinPanel::OpenPanel(std::shared_ptr<CompleteStageParameter> record) {
    completeStageParameter = std::move(record);
    currentMultiplier = 1.0f;
    m_closed = false;
    shownStars = 0;
    if (Engine::Transform* parent = transform()->parent()) parent->gameObject()->SetActive(true);
    gameObject()->SetActive(true);
    for (const auto& star : stars) {
        if (!star) continue;
        star->SetActive(false);
        if (star->transform()->childCount() > 0) star->transform()->GetChild(0)->gameObject()->SetActive(false);
    }
    SetShown(proceedBtn, false);
    if (randomRewardBox) randomRewardBox->gameObject()->SetActive(false);
    FitBody(completeStageParameter && OffersWheel(*completeStageParameter));
    // The streak grows once the save's stage index is above 18, the same limit from which the
    // start popup shows the streak count instead of its unlock text.
    if (LiveOps::Data::PlayerData* player = services ? services->Player() : nullptr)
        if (player->stage > 18) player->winStreak += 1;
    StartCoroutine(StarRoutine(completeStageParameter));
}

// Reveals the earned stars one by one, then the wheel if it is offered, and the home button last.
// The home button stays hidden until then, so the player cannot leave in the middle of the reveal.
Engine::IEnumerator WinPanel::StarRoutine(std::shared_ptr<CompleteStageParameter> record) {
    if (m_btnGoHome) m_btnGoHome->gameObject()->SetActive(false);
    const LiveOps::Data::PlayerData* player = services ? services->Player() : nullptr;
    const int count = WinStars(*record, player && player->curUserAttributionGroupIdx == 1);
    const auto& clips = AudioLibrary::Shared().starSFXs;
    // Bounded by the star objects as well as by the count; a missing sound clip skips just the
    // sound.
    for (int k = 0; k < count && k < static_cast<int>(stars.size()); ++k) {
        Engine::GameObject* star = stars[static_cast<std::size_t>(k)].Get();
        if (star) star->SetActive(true);
        if (k < static_cast<int>(clips.size())) PlayScreenSound(clips[static_cast<std::size_t>(k)]);
        co_yield Engine::WaitForSeconds(0.2f);
        if (star && star->transform()->childCount() > 0) star->transform()->GetChild(0)->gameObject()->SetActive(true);
        shownStars = k + 1;
        if (k == 2) co_yield Engine::WaitForSeconds(0.2f);
    }
    if (OffersWheel(*record)) {
        co_yield Engine::WaitForSeconds(0.5f);
        if (RandomRewardBox* box = randomRewardBox.Get()) {
            // Set before the box is activated, so that its first Update already works with this
            // stage's coins.
            box->baseCoin = record->coinCollected;
            box->gameObject()->SetActive(true);
        }
        SetShown(proceedBtn, true);
        // The claim button stands alone for 2 s before the way home appears.
        co_yield Engine::WaitForSeconds(2.0f);
    }
    if (m_btnGoHome) m_btnGoHome->gameObject()->SetActive(true);
}

// Fits the popup's height to its content and moves it so that the top edge stays put, which holds
// for a centred pivot. With heights of 600 and 400 the smaller body sits at y = 100: its top is
// 100 + 200 = 300, the same as 0 + 300 for the full one.
void WinPanel::FitBody(bool wheel) {
    Engine::RectTransform* body = popupBody.Get();
    const float height = wheel ? heightWithWheel : heightWithoutWheel;
    if (body == nullptr || height <= 0.0f || heightWithWheel <= 0.0f) return;
    body->SetSizeDelta(Engine::Vector2(body->sizeDelta().x, height));
    // The top stays where the full popup has it, under the title.
    body->SetAnchoredPosition(Engine::Vector2(body->anchoredPosition().x, (heightWithWheel - height) * 0.5f));
}

void WinPanel::Continue(float multiplier) {
    currentMultiplier = multiplier;
    Close();
}

void WinPanel::Close() {
    // A second press (the ad's late answer, a double tap) must neither end the stage nor pay twice.
    if (m_closed || !completeStageParameter) return;
    // Set before the event is raised, so a listener that comes back into Close is turned away.
    m_closed = true;
    // The local keeps the record alive and unchanged through the event, even if a listener opens
    // the panel with another one.
    const std::shared_ptr<CompleteStageParameter> record = completeStageParameter;
    if (endStage) endStage->Raise({});
    gameObject()->SetActive(false);
    if (Engine::Transform* parent = transform()->parent()) parent->gameObject()->SetActive(false);
    // The stage's own coins were paid with the result; the claim adds what the multiplier brings on top.
    const int extra = MultipliedCoins(record->coinCollected, currentMultiplier) - record->coinCollected;
    // With 40 coins and a multiplier of 3, the extra is 120 - 40 = 80.
    if (extra > 0)
        if (LiveOps::Data::PlayerModel* model = services ? services->PlayerModel() : nullptr; model && model->data)
            model->data->AddCurrency(LiveOps::IDs::Currency::c_Coin, extra, "win");
    if (services && services->CanShowInterstitial(IntertitialPosition::Win, record->stage))
        services->ShowInterstitial("FA_EndStage");
}

} // namespace Quenza::Gulmora
