/*
 * Assembles the coin counter, the lives counter and the player avatar from code. Each builder
 * makes a root image, puts the view component and one button on it, adds the child images and
 * labels, and stores them in the view's fields. Icons painted here are made on first use and then
 * shared by later counters.
 */
#include "screens/counters/CounterBuilder.h"

#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapePainter.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "screens/art/UIKit.h"
#include "screens/counters/CurrencyView.h"
#include "screens/counters/PlayerAvatar.h"

namespace LiveOps::UI {

using Engine::Color;
using Engine::ShapePainter;
using Engine::Vector2;
namespace Shapes = Engine::Shapes;
namespace UIKit = Quenza::Gulmora::UIKit;
namespace Palette = UIKit::Palette;

namespace {

// Shared by the coin and lives counters. Their icons and labels use fixed offsets and sizes, so
// check those when changing this.
const Vector2 kPill(150.0f, 50.0f);

/// A white plus on a green disc (the add icon).
const std::shared_ptr<Engine::Sprite>& PlusSprite() {
    // A function-local static runs its initialiser once, on the first call, so the painting is not
    // repeated and the returned reference stays valid for later callers.
    static const auto sprite = [] {
        ShapePainter painter(64);
        // The disc spans 5 to 59 on the 64-wide canvas, which leaves 5 on each side for the
        // outline of 3.
        painter.Outlined(Shapes::Circle(Vector2(32, 32), 27.0f), Palette::Green, Palette::Ink, 3.0f);
        painter.Fill(Shapes::Box(Vector2(32, 32), Vector2(13.0f, 4.5f), 2.5f), Color::white());
        painter.Fill(Shapes::Box(Vector2(32, 32), Vector2(4.5f, 13.0f), 2.5f), Color::white());
        return painter.ToSprite("ui_plus");
    }();
    return sprite;
}

/// The infinity sign on a red heart (infinite lives).
const std::shared_ptr<Engine::Sprite>& InfinitySprite() {
    static const auto sprite = [] {
        ShapePainter painter(64);
        // Two overlapping lobes centred at y 24 and a triangle with its tip at y 56. They are
        // joined before painting so that the outline follows the whole heart and not each piece.
        const auto heart = Shapes::Union(Shapes::Union(Shapes::Circle(Vector2(22, 24), 14.0f), Shapes::Circle(Vector2(42, 24), 14.0f)),
                                         Shapes::Triangle(Vector2(9, 30), Vector2(55, 30), Vector2(32, 56)));
        painter.Outlined(heart, Palette::Red, Palette::Ink, 3.0f);
        // The rings' centre lines end at x 31 and x 33. The stroke of 2.6 bridges that gap of 2,
        // so the loops meet as one sign.
        const auto loops = Shapes::Union(Shapes::Ring(Vector2(24, 30), 7.0f, 2.6f), Shapes::Ring(Vector2(40, 30), 7.0f, 2.6f));
        painter.Fill(loops, Color::white());
        return painter.ToSprite("ui_infinite_lives");
    }();
    return sprite;
}

/// A round frame for the avatar.
const std::shared_ptr<Engine::Sprite>& FrameSprite() {
    static const auto sprite = [] {
        ShapePainter painter(96);
        // Both rings share the radius 42. The narrower gold one is painted second and leaves an
        // ink rim on its inner and outer edge; in the reverse order the ink would cover the gold.
        painter.Fill(Shapes::Ring(Vector2(48, 48), 42.0f, 5.0f), Palette::Ink);
        painter.Fill(Shapes::Ring(Vector2(48, 48), 42.0f, 3.0f), Palette::Gold);
        return painter.ToSprite("ui_avatar_frame");
    }();
    return sprite;
}

// The pill is both the area that takes the pointer and the graphic the button works on, so
// raycasts have to be switched on for it.
Zandu::UI::JustButton* PillButton(Engine::Image* pill) {
    pill->raycastTarget = true;
    auto* button = pill->gameObject()->AddComponent<Zandu::UI::JustButton>();
    button->targetGraphic = pill;
    return button;
}

} // namespace

CurrencyView* BuildCoinView(Engine::Transform* parent, Vector2 anchor, Vector2 position) {
    Engine::Image* pill = UIKit::MakePanel("CoinView", parent, Palette::Paper, anchor, position, kPill);
    auto* view = pill->gameObject()->AddComponent<CurrencyView>();
    view->m_currency = IDs::Currency::c_Coin;
    view->m_btnSelect = PillButton(pill);
    view->m_imgIcon = UIKit::MakeImage("Icon", pill->transform(), UIKit::CoinSprite(), Color::white(), Vector2(0.0f, 0.5f),
                                       Vector2(6, 0), Vector2(50, 50));
    view->m_txtValue = UIKit::MakeLabel("Value", pill->transform(), "0", 26, Vector2(0.5f, 0.5f), Vector2(2, 0),
                                        Vector2(84, 40), Palette::Ink);
    // The plus gets no button of its own here; the only one added is on the pill. The view keeps
    // the plus as a game object, not as an image, so it can be switched as a whole.
    Engine::Image* add = UIKit::MakeImage("IconAdd", pill->transform(), PlusSprite(), Color::white(), Vector2(1.0f, 0.5f),
                                          Vector2(-4, 0), Vector2(36, 36));
    view->iconAdd = add->gameObject();
    return view;
}

LiveView* BuildLiveView(Engine::Transform* parent, Vector2 anchor, Vector2 position) {
    Engine::Image* pill = UIKit::MakePanel("LiveView", parent, Palette::Paper, anchor, position, kPill);
    auto* view = pill->gameObject()->AddComponent<LiveView>();
    view->m_btnSelect = PillButton(pill);
    // The heart and the infinity heart have the same anchor, offset and size, so they are meant to
    // take turns. The view gets both game objects to switch between them.
    Engine::Image* heart = UIKit::MakeImage("Icon", pill->transform(), UIKit::HeartSprite(), Color::white(),
                                            Vector2(0.0f, 0.5f), Vector2(6, 0), Vector2(52, 52));
    view->m_imgIcon = heart;
    view->m_icon = heart->gameObject();
    Engine::Image* infinity = UIKit::MakeImage("IconInfinity", pill->transform(), InfinitySprite(), Color::white(),
                                               Vector2(0.0f, 0.5f), Vector2(6, 0), Vector2(52, 52));
    view->m_iconInfinity = infinity->gameObject();
    // Starts with the counted heart showing. As the number is a child of that heart, hiding the
    // heart hides the number with it.
    infinity->gameObject()->SetActive(false);
    // The number sits on the heart; the time text fills the pill.
    view->m_txtValue = UIKit::MakeLabel("Value", heart->transform(), "0", 24, Vector2(0.5f, 0.5f), Vector2(0, 2),
                                        Vector2(44, 36));
    // Moved 22 to the right of the pill's middle to leave room for the heart at the left end.
    view->m_txtTime = UIKit::MakeLabel("Time", pill->transform(), "Full", 22, Vector2(0.5f, 0.5f), Vector2(22, 0),
                                       Vector2(96, 40), Palette::Ink);
    return view;
}

// The sizes nest around one centre: picture 64, disc 76, frame 80. The frame's ring has radius 42
// on a 96 canvas, which becomes 35 at this size and falls between the picture's half width of 32
// and the disc's 38.
PlayerAvatar* BuildPlayerAvatar(Engine::Transform* parent, Vector2 anchor, Vector2 position) {
    Engine::Image* disc = UIKit::MakeImage("PlayerAvatar", parent, UIKit::DiscSprite(), Palette::Blue, anchor, position,
                                           Vector2(76, 76));
    auto* avatar = disc->gameObject()->AddComponent<PlayerAvatar>();
    avatar->m_imgAvatar = UIKit::MakeImage("Avatar", disc->transform(), UIKit::DiscSprite(), Color::white(),
                                           Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(64, 64));
    avatar->m_imgFrame = UIKit::MakeImage("Frame", disc->transform(), FrameSprite(), Color::white(), Vector2(0.5f, 0.5f),
                                          Vector2::zero(), Vector2(80, 80));
    // Makes the disc itself the click area, as PillButton does for a pill; it is written out here
    // because this button also turns on greyscaleEffect.
    disc->raycastTarget = true;
    auto* button = disc->gameObject()->AddComponent<Zandu::UI::JustButton>();
    button->targetGraphic = disc;
    button->greyscaleEffect = true;
    avatar->m_btnOpen = button;
    return avatar;
}

} // namespace LiveOps::UI
