#include "app/AutoplayTaps.h"

#include "app/MainScene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/ui/home/HomeScreen.h"
#include "game/ui/home/MenuUI.h"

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

std::vector<TapStep> AutoplayTaps::ScriptFor(MainScene& scene) {
    std::vector<TapStep> script;
    // At home with nothing over it: play.
    script.push_back({"home.play", [&scene]() -> Engine::Button* {
                          const auto* hub = scene.menu.Get();
                          const auto* home = scene.home.Get();
                          if (hub == nullptr || home == nullptr || !scene.AtHome() || hub->TopPanel() != nullptr) return nullptr;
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
