/*
 * Paints the small item pictures in code and assembles buttons from UIKit parts. Each picture is
 * painted on the first call and kept in a function-local static, so later calls hand out the same
 * sprite by reference. Both button makers follow one pattern: a transparent image on the outer
 * node takes the presses, while a child named Body is what the player sees and what the button
 * component treats as its graphic.
 */
#include "screens/boosters/ItemArt.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapePainter.h"
#include "framework/ui/controls/JustButton.h"
#include "screens/art/UIKit.h"

namespace Quenza::Gulmora::ItemArt {

using Engine::Color;
using Engine::ShapePainter;
using Engine::Vector2;
namespace Shapes = Engine::Shapes;
namespace Palette = UIKit::Palette;

const std::shared_ptr<Engine::Sprite>& PlusSprite() {
    static const auto sprite = [] {
        ShapePainter painter(64);
        painter.Outlined(Shapes::Circle(Vector2(32, 32), 27.0f), Palette::Green, Palette::Ink, 3.0f);
        // The two bars reach 13 units either side of the centre at 32, from 19 to 45, which keeps
        // the plus inside the disc of radius 27.
        painter.Fill(Shapes::Segment(Vector2(32, 19), Vector2(32, 45), 5.0f), Color::white());
        painter.Fill(Shapes::Segment(Vector2(19, 32), Vector2(45, 32), 5.0f), Color::white());
        return painter.ToSprite("item_plus");
    }();
    return sprite;
}

const std::shared_ptr<Engine::Sprite>& LockSprite() {
    static const auto sprite = [] {
        ShapePainter painter(64);
        // The shackle is painted before the body so that the body covers its lower part and only
        // the arch shows above.
        painter.Outlined(Shapes::Ring(Vector2(32, 26), 12.0f, 4.0f), Color(0.75f, 0.78f, 0.86f, 1.0f), Palette::Ink, 2.5f);
        painter.Outlined(Shapes::Box(Vector2(32, 41), Vector2(19, 15), 5.0f), Palette::Gold, Palette::Ink, 3.0f);
        painter.Fill(Shapes::Circle(Vector2(32, 39), 4.0f), Palette::Ink);
        painter.Fill(Shapes::Segment(Vector2(32, 40), Vector2(32, 48), 2.0f), Palette::Ink);
        return painter.ToSprite("item_lock");
    }();
    return sprite;
}

const std::shared_ptr<Engine::Sprite>& AdSprite() {
    static const auto sprite = [] {
        ShapePainter painter(64);
        painter.Outlined(Shapes::Box(Vector2(32, 32), Vector2(25, 18), 6.0f), Color::white(), Palette::Ink, 3.0f);
        // The corners average about x 31.7 and y 32, so the mark looks centred in the frame
        // although its box is not.
        painter.Fill(Shapes::Triangle(Vector2(26, 21), Vector2(26, 43), Vector2(43, 32)), Palette::Orange);
        return painter.ToSprite("item_ad");
    }();
    return sprite;
}

const std::shared_ptr<Engine::Sprite>& RingSprite() {
    static const auto sprite = [] {
        ShapePainter painter(96);
        // Radius 41 plus the full width of 6 gives 47, inside the half size of 48, so the edge is
        // not cut. White lets the image's colour tint it freely.
        painter.Fill(Shapes::Ring(Vector2(48, 48), 41.0f, 6.0f), Color::white());
        return painter.ToSprite("item_ring");
    }();
    return sprite;
}

Zandu::UI::JustButton* MakeButton(const std::string& name, Engine::Transform* parent, Color colour, Vector2 anchor,
                                  Vector2 position, Vector2 size) {
    Engine::RectTransform* area = UIKit::Node(name, parent, anchor, position, size);
    auto* hit = area->gameObject()->AddComponent<Engine::Image>();
    // Zero alpha hides the image but keeps it as the target for presses; without it the outer node
    // would have no graphic of its own.
    hit->SetColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
    Engine::Image* body = UIKit::MakePanel("Body", area, colour, Vector2(0.5f, 0.5f), Vector2(0.0f, 0.0f), size);
    auto* button = area->gameObject()->AddComponent<Zandu::UI::JustButton>();
    button->targetGraphic = body;
    button->m_img = body;
    return button;
}

Zandu::UI::JustButton* MakeRoundButton(const std::string& name, Engine::Transform* parent, Color colour,
                                       std::shared_ptr<Engine::Sprite> icon, Vector2 anchor, Vector2 position,
                                       float diameter) {
    Engine::RectTransform* area = UIKit::Node(name, parent, anchor, position, Vector2(diameter, diameter));
    auto* hit = area->gameObject()->AddComponent<Engine::Image>();
    hit->SetColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
    // Siblings draw in creation order, so the shadow has to come before the body and the icon
    // after it.
    UIKit::MakeImage("Shadow", area, UIKit::DiscSprite(), Palette::Shadow, Vector2(0.5f, 0.5f), Vector2(0.0f, -5.0f),
                     Vector2(diameter, diameter));
    Engine::Image* body = UIKit::MakeImage("Body", area, UIKit::DiscSprite(), colour, Vector2(0.5f, 0.5f),
                                           Vector2(0.0f, 0.0f), Vector2(diameter, diameter));
    // A null icon leaves the disc plain; otherwise the icon takes 55% of the diameter, for example
    // 55 for a button of 100.
    if (icon)
        UIKit::MakeImage("Icon", area, std::move(icon), Color::white(), Vector2(0.5f, 0.5f), Vector2(0.0f, 0.0f),
                         Vector2(diameter * 0.55f, diameter * 0.55f));
    auto* button = area->gameObject()->AddComponent<Zandu::UI::JustButton>();
    button->targetGraphic = body;
    button->m_img = body;
    return button;
}

} // namespace Quenza::Gulmora::ItemArt
