#include "app/AutoplayTaps.h"

#include "app/MainScene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "framework/ui/controls/JustButton.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "screens/boosters/BoosterBtn.h"
#include "screens/boosters/BoosterTutorial.h"
#include "screens/menu/MainMenu.h"
#include "screens/race/PanelRace.h"
#include "screens/race/RaceLaneUI.h"
#include "screens/flyin/PopupTweenReward.h"
#include "screens/flyin/TweenFXManager.h"
#include "screens/home/MenuUI.h"
#include "screens/rewards/PopupRewardChest.h"
#include "screens/stage/RetryPanel.h"
#include "screens/stage/StageLosePanel.h"
#include "screens/stage/StageScreensBuilder.h"
#include "screens/stage/WinPanel.h"
#include "screens/start/PopupStartGame.h"

namespace Gulmora::App {

Engine::Vector2 AutoplayTaps::ScreenPoint(const Engine::RectTransform* rect) {
    const auto corners = rect->GetWorldCorners();
    const Engine::Vector3 middle = (corners[0] + corners[2]) * 0.5f;
    return Engine::RectTransformUtility::WorldToScreenPoint(nullptr, middle);
}

bool AutoplayTaps::Tappable(const Engine::Button* button) {
    return button != nullptr && button->gameObject()->activeInHierarchy() && button->isActiveAndEnabled() &&
           button->IsInteractable();
}

Engine::Button* AutoplayTaps::Named(const Engine::Component* root, const std::string& name) {
    if (root == nullptr || !root->gameObject()->activeInHierarchy()) return nullptr;
    for (Engine::Button* button : root->gameObject()->GetComponentsInChildren<Engine::Button>())
        if (button->gameObject()->name() == name) return button;
    return nullptr;
}

std::vector<TapStep> AutoplayTaps::ScriptFor(MainScene& scene) {
    using namespace Quenza::Gulmora;
    std::vector<TapStep> script;
    // A booster tutorial holds the stage until its button is pressed.
    script.push_back({"tutorial.booster", [&scene]() -> Engine::Button* {
                          const BoosterTutorial* tutorial = scene.boosterTutorial.Get();
                          if (tutorial == nullptr || !tutorial->Showing()) return nullptr;
                          const BoosterBtn* booster = tutorial->currentBooster.Get();
                          return booster ? booster->btn.Get() : nullptr;
                      }});
    // A won stage: take the stage's coins and go home (the wheel's extra needs an ad).
    script.push_back({"win.home", [&scene]() -> Engine::Button* {
                          const WinPanel* win = scene.stageScreens ? scene.stageScreens->win : nullptr;
                          if (win == nullptr || !win->gameObject()->activeInHierarchy()) return nullptr;
                          return win->m_btnGoHome.Get();
                      }});
    // A lost stage: give up (through its warnings), then home from the retry panel.
    script.push_back({"lose.giveup", [&scene]() -> Engine::Button* {
                          return Named(scene.stageScreens ? scene.stageScreens->lose : nullptr, "Give up");
                      }});
    script.push_back({"retry.home", [&scene]() -> Engine::Button* {
                          return Named(scene.stageScreens ? scene.stageScreens->retry : nullptr, "Home");
                      }});
    // A reward popup on top (a chest opened after the stage): open it, decline the doubling ad, take the rewards.
    script.push_back({"reward.skip", [&scene]() -> Engine::Button* {
                          const auto* hub = scene.menu.Get();
                          const auto* chest = hub ? dynamic_cast<const LiveOps::UI::PopupRewardChest*>(hub->TopPanel()) : nullptr;
                          return chest && !chest->Transiting() && chest->m_btnSkipX2 ? chest->m_btnSkipX2.Get() : nullptr;
                      }});
    script.push_back({"reward.tap", [&scene]() -> Engine::Button* {
                          const auto* hub = scene.menu.Get();
                          const auto* popup = hub ? dynamic_cast<const LiveOps::UI::RewardPopupBase*>(hub->TopPanel()) : nullptr;
                          if (popup == nullptr || popup->Transiting()) return nullptr;
                          const auto* chest = dynamic_cast<const LiveOps::UI::PopupRewardChest*>(popup);
                          // A closed chest takes the tap that opens it; else only an unlocked popup closes.
                          if (!(chest && !chest->Opened() && !chest->Opening()) && popup->IsLocked()) return nullptr;
                          return Named(popup, "TapArea");
                      }});
    // The single-reward popup: close it (the doubling needs an ad).
    script.push_back({"reward.close", [&scene]() -> Engine::Button* {
                          const auto* fx = scene.flyIn.Get();
                          const auto* popup = fx ? fx->m_popupTweenReward.Get() : nullptr;
                          if (popup == nullptr || !popup->gameObject()->activeInHierarchy()) return nullptr;
                          if (Tappable(popup->m_btnClose.Get())) return popup->m_btnClose.Get();
                          return popup->m_btnSkipX2.Get();
                      }});
    // A won race round on top: claim its chest from the player's own lane.
    script.push_back({"race.claim", [&scene]() -> Engine::Button* {
                          const auto* hub = scene.menu.Get();
                          const auto* race = hub ? dynamic_cast<const LiveOps::UI::PanelRace*>(hub->TopPanel()) : nullptr;
                          if (race == nullptr || !race->Showed() || race->Transiting()) return nullptr;
                          for (const Engine::Ref<LiveOps::UI::RaceLaneUI>& lane : race->m_lanes)
                              if (lane && Tappable(lane->m_reward.btnClaim.Get())) return lane->m_reward.btnClaim.Get();
                          return nullptr;
                      }});
    // The start popup: play.
    script.push_back({"start.play", [&scene]() -> Engine::Button* {
                          const PopupStartGame* popup = scene.startPopup.Get();
                          if (popup == nullptr || !popup->Showed() || popup->Transiting()) return nullptr;
                          return popup->m_btnPlay.Get();
                      }});
    // Any other popup at home (the ones that open by themselves after a stage or at start): pass it as a
    // player would, by its close button, or else by a tap beside it. A reward chest opens on the first such tap,
    // then its rewards are taken by the next.
    script.push_back({"home.popup", [&scene]() -> Engine::Button* {
                          const auto* hub = scene.menu.Get();
                          if (hub == nullptr || !scene.AtHome()) return nullptr;
                          const Zandu::UI::PanelController* top = hub->TopPanel();
                          if (top == nullptr || top == scene.startPopup.Get() || !top->Showed() || top->Transiting()) return nullptr;
                          if (Engine::Button* close = top->btnBack.Get(); Tappable(close)) return close;
                          return hub->dimmerOverlay();
                      }});
    // At home with nothing over it: play.
    script.push_back({"home.play", [&scene]() -> Engine::Button* {
                          const auto* hub = scene.menu.Get();
                          const auto* home = scene.home.Get();
                          if (hub == nullptr || home == nullptr || !scene.AtHome() || hub->TopPanel() != nullptr) return nullptr;
                          // Not while the after-stage effects hold the home screen.
                          if (const Engine::GameObject* blocker = hub->menuBlocker.Get(); blocker && blocker->activeSelf()) return nullptr;
                          return home->PlayButtonShown();
                      }});
    return script;
}

void AutoplayTaps::Start() {
    if (steps.empty() && scene != nullptr) steps = ScriptFor(*scene);
}

void AutoplayTaps::Update() {
    if (m_wait > 0) {
        --m_wait;
        return;
    }
    for (const TapStep& step : steps) {
        Engine::Button* button = step.target ? step.target() : nullptr;
        if (!Tappable(button)) continue;
        const auto* rect = button->rectTransform();
        if (rect == nullptr) continue;
        Engine::ScriptedInput::Tap(ScreenPoint(rect));
        tapped.push_back(step.name);
        m_wait = kPauseFrames;
        return;
    }
}

} // namespace Gulmora::App
