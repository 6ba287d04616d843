/*
 * Builds and plays popups that explain a feature in numbered picture cards. BuildPopupIntroduction
 * lays out the popup, one card per slide, and lists the card objects in m_introductions in the
 * order given. Enabling the popup starts IE_ShowSlides, which hides those cards and brings them
 * back one at a time with a scale tween. The list links the two halves: a card missing from it
 * would stay as built, without a pop. BuildDailyQuestIntroduction supplies the texts and pictures
 * for the daily quests.
 */
#include "screens/messages/PopupIntroduction.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapePainter.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "screens/art/SkeletonFigures.h"
#include "screens/art/UIKit.h"
#include "screens/boosters/ItemArt.h"
#include "screens/widgets/MoveUIBackground.h"
#include "sdk/tween/Shortcuts.h"
#include "sdk/tween/Tween.h"

namespace LiveOps::UI {

namespace Tw = Sdk::Tween;
namespace UIKit = Quenza::Gulmora::UIKit;
namespace Palette = Quenza::Gulmora::UIKit::Palette;
using Engine::Color;
using Engine::Vector2;
namespace Shapes = Engine::Shapes;

PopupIntroduction::PopupIntroduction(const PopupIntroduction& other)
    : Engine::Cloneable<PopupIntroduction, Zandu::UI::PanelController>(other), m_introductions(other.m_introductions) {}

void PopupIntroduction::OnRemap(const Engine::RefRemap& remap) {
    PanelController::OnRemap(remap);
    // By reference, since remap rewrites the ref inside the list; on a by-value copy the new popup
    // would go on animating the cards of the one it was copied from.
    for (auto& slide : m_introductions) remap(slide);
}

void PopupIntroduction::OnEnable() {
    PanelController::OnEnable();
    // The routine ends with the object's deactivation; a new enabling starts the slides over.
    StartCoroutine(IE_ShowSlides());
}

// Slides start 0.5 s apart while each takes 0.7 s to pop and settle, so neighbours overlap: the
// second starts at 0.5 s, as the first reaches 110 %, and the first comes to rest at 0.7 s. With
// three slides the last starts at 1.0 s and rests at 1.7 s. An empty ref is passed over without a
// wait.
Engine::IEnumerator PopupIntroduction::IE_ShowSlides() {
    for (const auto& slide : m_introductions)
        if (Engine::GameObject* object = slide.Get()) {
            // A tween left from an earlier showing would go on writing the scale against the new
            // one; Kill finds it by the transform that SetTarget names below.
            Tw::Tweens::Kill(object->transform());
            object->SetActive(false);
        }
    for (const auto& slide : m_introductions) {
        Engine::GameObject* object = slide.Get();
        if (object == nullptr) continue;
        object->SetActive(true);
        Engine::Transform* t = object->transform();
        // The scale is set before the tween so that it starts from nothing; after an earlier
        // showing the card is still at full size.
        t->SetLocalScale(Engine::Vector3::zero());
        // The callback runs half a second later, when the card may be gone, so it holds a Ref and
        // asks again instead of keeping the raw pointer.
        const Engine::Ref<Engine::Transform> target(t);
        Tw::Scale(t, kOvershoot, kPopSeconds).SetEase(Tw::Ease::InOutQuad).SetTarget(t).OnComplete([target] {
            // The settling tween gets a target as well, so a restart within its 0.2 s can still
            // kill it.
            if (Engine::Transform* settled = target.Get())
                Tw::Scale(settled, 1.0f, kSettleSeconds).SetEase(Tw::Ease::InOutQuad).SetTarget(settled);
        });
        co_yield Engine::WaitForSeconds(kSlideInterval);
    }
}

namespace {

/// Polka dots in rows, each row half a step along from the one before, white to tint.
std::shared_ptr<Engine::Sprite> DotsSprite() {
    static const auto sprite = [] {
        Engine::ShapePainter painter(256);
        constexpr float kStep = 32.0f;
        for (int row = 0; row < 9; ++row)
            for (int column = -1; column < 9; ++column) {
                // Even rows have their first dots at x 8, odd rows at 24: column 0 gives 0 + 16 +
                // 8.
                const float x = static_cast<float>(column) * kStep + (row % 2 == 0 ? 0.0f : kStep * 0.5f) + 8.0f;
                painter.Fill(Shapes::Circle(Vector2(x, static_cast<float>(row) * kStep + 8.0f), 7.0f), Color::white());
            }
        return painter.ToSprite("intro_dots");
    }();
    return sprite;
}

} // namespace

PopupIntroduction* BuildPopupIntroduction(Engine::Transform* parent, const std::string& name, const std::string& title,
                                          const std::vector<IntroductionSlide>& slides) {
    constexpr float kCardHeight = 150.0f, kCardGap = 18.0f, kTop = 104.0f, kBottom = 36.0f;
    // Every card brings a gap with it, and the one after the last card is taken off again: three
    // slides give 104 + 36 + 3 * 168 - 18 = 626.
    const float height = kTop + kBottom + static_cast<float>(slides.size()) * (kCardHeight + kCardGap) - kCardGap;
    Engine::RectTransform* root = UIKit::Fill(name, parent);
    // Built inactive: the panel takes its back button when it first wakes.
    root->gameObject()->SetActive(false);
    auto* dimmer = root->gameObject()->AddComponent<Engine::Image>();
    dimmer->SetColor(Palette::Dimmer);
    auto* popup = root->gameObject()->AddComponent<PopupIntroduction>();

    Engine::Image* body = UIKit::MakePanel("Body", root, Palette::Paper, Vector2(0.5f, 0.5f), Vector2(0.0f, 10.0f),
                                           Vector2(460.0f, height));
    // A dotted backdrop wanders slowly behind the slides, clipped to the box below its title.
    constexpr float kWander = 30.0f;
    // The box is 94 shorter than the body and sits 40 below its middle, which leaves 87 at the
    // top, just past the 84 of the title band, and 7 at the bottom, whatever the height.
    Engine::RectTransform* backdrop = UIKit::Node("Backdrop", body->transform(), Vector2(0.5f, 0.5f), Vector2(0.0f, -40.0f),
                                                  Vector2(446.0f, height - 94.0f));
    backdrop->gameObject()->AddComponent<Engine::RectMask2D>();
    // The dots reach 30 past the clip on each side, the same 30 that moveRange gets, so a shift of
    // that much bares no edge.
    Engine::Image* dots = UIKit::MakeImage("Dots", backdrop, DotsSprite(), Color(0.37f, 0.33f, 0.86f, 0.16f), Vector2(0.5f, 0.5f),
                                           Vector2::zero(), Vector2(446.0f + 2.0f * kWander, height - 94.0f + 2.0f * kWander));
    auto* wander = backdrop->gameObject()->AddComponent<MoveUIBackground>();
    wander->background = dynamic_cast<Engine::RectTransform*>(dots->transform());
    wander->moveSpeed = 8.0f;
    wander->moveRange = kWander;
    Engine::Image* band = UIKit::MakeImage("Title", body->transform(), UIKit::PanelSprite(), Palette::Header,
                                           Vector2(0.5f, 1.0f), Vector2(0.0f, -42.0f), Vector2(460.0f, 84.0f));
    UIKit::MakeLabel("Label", band->transform(), title, 36.0f, Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(340.0f, 60.0f));
    for (std::size_t i = 0; i < slides.size(); ++i) {
        // Measured down from the body's top edge to the card's middle: three slides lie at -179,
        // -347 and -515. The last one ends at -590, which leaves kBottom, 36, of a body 626 high.
        const float y = -kTop - kCardHeight * 0.5f - static_cast<float>(i) * (kCardHeight + kCardGap);
        Engine::Image* card = UIKit::MakePanel("Slide" + std::to_string(i + 1), body->transform(),
                                               Color(0.91f, 0.93f, 1.0f, 1.0f), Vector2(0.5f, 1.0f), Vector2(0.0f, y),
                                               Vector2(410.0f, kCardHeight));
        Engine::Image* disc = UIKit::MakeImage("Back", card->transform(), UIKit::DiscSprite(), Color(1.0f, 0.95f, 0.78f, 1.0f),
                                               Vector2(0.0f, 0.5f), Vector2(72.0f, 0.0f), Vector2(118.0f, 118.0f));
        UIKit::MakeImage("Picture", disc->transform(), slides[i].picture, Color::white(), Vector2(0.5f, 0.5f),
                         Vector2::zero(), Vector2(92.0f, 92.0f));
        UIKit::MakeImage("Number", card->transform(), UIKit::DiscSprite(), Palette::Header, Vector2(0.0f, 1.0f),
                         Vector2(20.0f, -20.0f), Vector2(40.0f, 40.0f));
        UIKit::MakeLabel("Step", card->transform(), std::to_string(i + 1), 26.0f, Vector2(0.0f, 1.0f), Vector2(20.0f, -20.0f),
                         Vector2(40.0f, 40.0f));
        Engine::TextLabel* caption = UIKit::MakeLabel("Caption", card->transform(), slides[i].caption, 27.0f,
                                                      Vector2(0.0f, 0.5f), Vector2(284.0f, 0.0f), Vector2(240.0f, 130.0f),
                                                      Palette::Ink);
        caption->settings.horizontalAlignment = Engine::HorizontalAlignment::Left;
        caption->settings.verticalAlignment = Engine::VerticalAlignment::Middle;
        // Slides appear in the order of this list, so it is filled in step with the loop, from the
        // top card down.
        popup->m_introductions.emplace_back(card->gameObject());
    }
    popup->btnBack = Quenza::Gulmora::ItemArt::MakeRoundButton("BtnClose", body->transform(), Palette::Red,
                                                               UIKit::CrossSprite(), Vector2(1.0f, 1.0f),
                                                               Vector2(-14.0f, -14.0f), 62.0f);
    return popup;
}

namespace {

/// A task list: three lines on a sheet, the first two ticked.
std::shared_ptr<Engine::Sprite> TaskListSprite() {
    static const auto sprite = [] {
        Engine::ShapePainter painter(96);
        painter.Outlined(Shapes::Box(Vector2(48, 50), Vector2(32, 40), 7.0f), Color::white(), Palette::Ink, 3.0f);
        painter.Fill(Shapes::Box(Vector2(48, 12), Vector2(14, 6), 3.0f), Palette::Header);
        for (int row = 0; row < 3; ++row) {
            const float y = 34.0f + static_cast<float>(row) * 19.0f;
            const bool done = row < 2;
            painter.Outlined(Shapes::Circle(Vector2(30, y), 6.5f), done ? Palette::Green : Color(0.85f, 0.87f, 0.93f, 1.0f),
                             Palette::Ink, 2.0f);
            if (done) {
                painter.Fill(Shapes::Segment(Vector2(27, y), Vector2(29.5f, y + 3.0f), 1.5f), Color::white());
                painter.Fill(Shapes::Segment(Vector2(29.5f, y + 3.0f), Vector2(34, y - 3.0f), 1.5f), Color::white());
            }
            painter.Fill(Shapes::Box(Vector2(56, y), Vector2(15, 3.5f), 3.0f), Color(0.6f, 0.63f, 0.75f, 1.0f));
        }
        return painter.ToSprite("intro_tasks");
    }();
    return sprite;
}

/// A points bar three-quarters full, with a star at its end.
std::shared_ptr<Engine::Sprite> PointsBarSprite() {
    static const auto sprite = [] {
        Engine::ShapePainter painter(96);
        painter.Outlined(Shapes::Box(Vector2(42, 52), Vector2(34, 11), 10.0f), Color(0.82f, 0.84f, 0.92f, 1.0f), Palette::Ink, 3.0f);
        painter.Fill(Shapes::Box(Vector2(33, 52), Vector2(23, 7), 7.0f), Palette::Purple);
        painter.Fill(Shapes::Box(Vector2(31, 49), Vector2(19, 2), 2.0f), Color(1.0f, 1.0f, 1.0f, 0.45f));
        std::vector<Vector2> star;
        constexpr float kPi = 3.14159265f;
        // Ten corners, 36 degrees apart, take turns between the outer radius 20 and the inner 9.5,
        // which makes five points. The first angle is -90 degrees, up on this canvas: corner 0
        // lies at (76, 31), corner 1 at about (81.6, 43.3).
        for (int i = 0; i < 10; ++i) {
            const float angle = -kPi / 2.0f + static_cast<float>(i) * kPi / 5.0f;
            const float r = i % 2 == 0 ? 20.0f : 9.5f;
            star.emplace_back(76.0f + r * std::cos(angle), 51.0f + r * std::sin(angle));
        }
        painter.Outlined(Shapes::Polygon(star), Palette::Gold, Palette::Ink, 2.5f);
        // A green badge above the bar, with a plus sign made of an upright and a crossbar.
        painter.Fill(Shapes::Box(Vector2(42, 24), Vector2(12, 6), 5.0f), Palette::Green);
        painter.Fill(Shapes::Box(Vector2(42, 24), Vector2(2, 4.5f), 1.0f), Color::white());
        painter.Fill(Shapes::Box(Vector2(42, 24), Vector2(6, 1.5f), 1.0f), Color::white());
        return painter.ToSprite("intro_points");
    }();
    return sprite;
}

} // namespace

PopupIntroduction* BuildDailyQuestIntroduction(Engine::Transform* parent) {
    return BuildPopupIntroduction(parent, "PopupDailyQuestIntroduction", "Daily Quests",
                                  {{TaskListSprite(), "Play levels to finish the day's tasks."},
                                   {PointsBarSprite(), "Every finished task adds points to the bar."},
                                   {Quenza::Gulmora::Art::RewardChestSprite("default"), "Fill the bar to open the chests!"}});
}

} // namespace LiveOps::UI
