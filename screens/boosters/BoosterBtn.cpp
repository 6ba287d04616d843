/*
 * Runs one booster button from two observed variables, the booster's timer and its stock. Enabling
 * sets the icons and the lock, subscribes and then draws the current values; disabling
 * unsubscribes. Timer changes switch between the idle and the running look, with isActivated
 * keeping a switch from repeating. The badges are decided in one method from the lock, the running
 * state and the stock, so these must be up to date before it is called. A press raises the booster
 * event or requests a purchase whose callback presses again.
 */
#include "screens/boosters/BoosterBtn.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "game/play/AudioLibrary.h"
#include "game/progress/ABTestManager.h"
#include "liveops/assets/AssetsCollection.h"
#include "liveops/models/PlayerModel.h"
#include "sdk/tween/Shortcuts.h"

namespace Quenza::Gulmora {

namespace {

void Show(const Engine::Ref<Engine::GameObject>& object, bool value) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(value);
}

} // namespace

std::shared_ptr<Engine::Sprite> BoosterBtn::IconActive() const {
    return boosterIcon ? boosterIcon->sprite() : nullptr;
}

bool BoosterBtn::Locked() const {
    const Engine::GameObject* lock = lockLayer.Get();
    return lock && lock->activeSelf();
}

void BoosterBtn::OnEnable() {
    if (itemData) {
        if (const auto* icons = LiveOps::Config::AssetsCollection::Instance()->GetBoosterIcon(
                static_cast<LiveOps::IDs::Booster>(itemData->id))) {
            if (boosterIcon) boosterIcon->SetSprite(icons->icon.Sprite());
            if (lockedBoosterIcon) lockedBoosterIcon->SetSprite(icons->iconDisabled.Sprite());
        }
    }
    // The lock first: the badges below read it, and a stage reached since the last showing may have
    // lifted it.
    const LiveOps::Data::PlayerData* player = ButtonPlayerModel(playerModel).data.get();
    // Without player data the button counts as usable. A lock of 4 holds at stage 3 and lifts at
    // stage 4, and the label reads Lv.5 because stages count from 0.
    const bool locked = player && player->stage < boosterStageLock;
    if (boosterIcon) boosterIcon->gameObject()->SetActive(!locked);
    Show(lockLayer, locked);
    if (locked) {
        if (Engine::TextLabel* text = lockLayer->GetComponentInChildren<Engine::TextLabel>(true))
            text->SetText("Lv." + std::to_string(boosterStageLock + 1));
        if (btn) btn->SetInteractable(false);
    } else if (btn) {
        btn->SetInteractable(true);
    }

    // The values are drawn by hand after subscribing, as changes made while the button was
    // disabled were not heard.
    Listen();
    UpdateBoosterTimer(boosterTimer ? boosterTimer->Value() : -1.0f);
    UpdateBoosterCount(itemData ? itemData->Stock() : 0);
    // With an empty stock the call above hides both badges; this one brings the add badge back.
    UpdateBoosterCountVisual(true);
    // An idle timer update has just enabled the button, so the lock must be applied again after
    // it.
    if (locked && btn) btn->SetInteractable(false);
}

void BoosterBtn::OnDisable() { StopListening(); }

void BoosterBtn::OnDestroy() {
    StopListening();
    m_scaleTween.Kill();
}

void BoosterBtn::Listen() {
    StopListening();
    if (boosterTimer) {
        // The variable is remembered with its token because the public field may be replaced, and
        // removal must go to the one subscribed to.
        m_listenedTimer = boosterTimer;
        m_timerToken = boosterTimer->AddListener([this](const float& value) { UpdateBoosterTimer(value); });
    }
    if (auto stock = Count()) {
        m_listenedCount = stock;
        m_countToken = stock->AddListener([this](const int& value) { UpdateBoosterCount(value); });
    }
}

void BoosterBtn::StopListening() {
    if (m_listenedTimer) m_listenedTimer->RemoveListener(m_timerToken);
    if (m_listenedCount) m_listenedCount->RemoveListener(m_countToken);
    m_listenedTimer.reset();
    m_listenedCount.reset();
}

void BoosterBtn::ScaleTo(std::initializer_list<float> steps, bool unscaled) {
    // The old sequence ends first, or two would set the scale at once. A step takes 0.1 s, so
    // {1.5, 1.2} lasts 0.2 s.
    m_scaleTween.Kill();
    m_scaleTween = Sdk::Tween::Tweens::NewSequence();
    for (float s : steps) m_scaleTween.Append(Sdk::Tween::Scale(transform(), s, 0.1f));
    m_scaleTween.SetUpdate(unscaled);
}

void BoosterBtn::UpdateBoosterTimer(float value) {
    if (value < 0.0f) {
        if (btn) btn->SetInteractable(true);
        if (isActivated) {
            // Cleared before the badge update below, which hides the badges while this is set.
            isActivated = false;
            ScaleTo({1.0f}, false);
            if (boosterFill) boosterFill->gameObject()->SetActive(false);
            UpdateBoosterCountVisual(true);
        }
    } else {
        if (btn) btn->SetInteractable(false);
        if (!isActivated) {
            isActivated = true;
            ScaleTo({1.5f, 1.2f}, false);
            if (boosterFill) boosterFill->gameObject()->SetActive(true);
            UpdateBoosterCountVisual(false);
        }
    }
    // The fill empties as the booster runs out; a duration of 0 shows an empty fill.
    const float duration = boosterDuration ? boosterDuration->Value() : 0.0f;
    // This equals value / duration: 7.5 s left of 10 gives 0.75.
    if (boosterFill) boosterFill->SetFillAmount(duration > 0.0f ? 1.0f - (duration - value) / duration : 0.0f);
}

void BoosterBtn::UpdateBoosterCount(int newValue) {
    if (count) count->SetText(std::to_string(newValue));
    // A stock falling to 0 hides both badges here; the add badge comes with a later call that
    // passes true, such as the end of the timer.
    UpdateBoosterCountVisual(newValue > 0);
}

void BoosterBtn::UpdateBoosterCountVisual(bool isShow) {
    Engine::GameObject* badge = count && count->transform()->parent() ? count->transform()->parent()->gameObject() : nullptr;
    // A running booster shows its fill alone, whatever happens to the stock meanwhile.
    if (!isShow || Locked() || isActivated) {
        Show(btnAdd, false);
        if (badge) badge->SetActive(false);
        return;
    }
    const int stock = itemData ? itemData->Stock() : 0;
    Show(btnAdd, stock == 0);
    if (badge) badge->SetActive(stock != 0);
    if (count && stock != 0) count->SetText(std::to_string(stock));
}

void BoosterBtn::ActivateBooster() {
    if (!itemData) {
        Engine::Log::Error("Booster button '" + gameObject()->name() + "' has no item");
        return;
    }
    if (itemData->Stock() != 0) {
        if (activateBooster) activateBooster->Raise(boosterIndex);
        const Engine::Camera* camera = Engine::Camera::main();
        const AudioLibrary& clips = audioLibrary ? *audioLibrary : AudioLibrary::Shared();
        AudioLibrary::PlayClipAtPoint(clips.boosterUse, camera ? camera->transform()->position() : Engine::Vector3::zero(),
                                      1.0f, false);
        return;
    }
    // Play may be paused behind the popup: the nudge runs on unscaled time.
    ScaleTo({1.1f, 1.0f}, true);
    if (!buyItem) return;
    // The callback below keeps this by reference, so the model must outlive the request.
    LiveOps::Data::PlayerModel& model = ButtonPlayerModel(playerModel);
    BuyItemParameter request;
    request.item = itemData;
    request.count = 3;
    request.pauseGameplay = true;
    // Without an A/B manager the settings' default scenario decides.
    request.enableRwadBuy = model.data && RewardedItemOffered(*model.data, ABTestManager::CurrentScenario());
    // The button may be destroyed before the purchase ends; the Ref then yields null instead of a
    // dangling pointer.
    Engine::Ref<BoosterBtn> self(this);
    request.onPurchase = [self, &model](bool paidByAd) {
        // Counted before the button check, so a purchase paid by an ad is recorded even when the
        // button is gone.
        if (paidByAd && model.data) model.data->rwAdBoosterCount += 1;
        BoosterBtn* button = self.Get();
        if (!button) return;
        button->UpdateBoosterCountVisual(true);
        // A purchase that left the stock empty would only reopen the popup.
        if (button->itemData && button->itemData->Stock() != 0) button->ActivateBooster();
    };
    buyItem->Raise(request);
}

} // namespace Quenza::Gulmora
