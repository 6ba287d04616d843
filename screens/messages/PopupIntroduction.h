#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "framework/ui/panels/PanelController.h"

namespace Engine {
class GameObject;
class Sprite;
class Transform;
} // namespace Engine

namespace LiveOps::UI {

/// An explanation popup that brings its slides in one after another each time it is enabled: every slide
/// pops from nothing to 110 % in 0.5 s and settles to its size in 0.2 s, and the next one starts 0.5 s (game
/// time) after the one before. The slides then stay shown. Features open their own introduction popups on top
/// of the hub's stack.
class PopupIntroduction : public Engine::Cloneable<PopupIntroduction, Zandu::UI::PanelController> {
public:
    /// Seconds of game time a slide takes to pop to its overshoot, then to settle.
    static constexpr float kPopSeconds = 0.5f;
    static constexpr float kSettleSeconds = 0.2f;
    /// The slide's scale at the top of its pop.
    static constexpr float kOvershoot = 1.1f;
    /// Seconds of game time between the starts of two slides.
    static constexpr float kSlideInterval = 0.5f;

    /// The slides, in showing order.
    std::vector<Engine::Ref<Engine::GameObject>> m_introductions;

    PopupIntroduction() = default;
    PopupIntroduction(const PopupIntroduction& other);

    void OnRemap(const Engine::RefRemap& remap) override;

protected:
    void OnEnable() override;

private:
    Engine::IEnumerator IE_ShowSlides();
};

/// One slide of an introduction: a picture and the line that explains it.
struct IntroductionSlide {
    std::shared_ptr<Engine::Sprite> picture;
    std::string caption;
};

/// Builds an introduction popup named `name` under `parent`, hidden: a title band, the slides as cards
/// from the top down, and a close button.
PopupIntroduction* BuildPopupIntroduction(Engine::Transform* parent, const std::string& name, const std::string& title,
                                          const std::vector<IntroductionSlide>& slides);

/// The daily quests' introduction: finish the day's tasks by playing, tasks give points, points open chests.
PopupIntroduction* BuildDailyQuestIntroduction(Engine::Transform* parent);

} // namespace LiveOps::UI
