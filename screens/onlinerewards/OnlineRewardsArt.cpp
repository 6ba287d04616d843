/*
 * Paints the gift icon and the inline clock from simple shapes. Each picture is made on the first
 * call and kept in a function static, so later calls return the same shared object and the
 * reference stays valid while the program runs. Shapes painted later cover earlier ones, so the
 * order of calls is part of the drawing.
 */
#include "screens/onlinerewards/OnlineRewardsArt.h"

#include "engine/render/Sprite.h"
#include "engine/ui/ShapePainter.h"
#include "engine/ui/text/TextSpriteAsset.h"
#include "screens/art/UIKit.h"

namespace LiveOps::UI::OnlineRewardsArt {

using Engine::Color;
using Engine::ShapePainter;
using Engine::Vector2;
namespace Shapes = Engine::Shapes;
namespace Palette = Quenza::Gulmora::UIKit::Palette;

const std::shared_ptr<Engine::Sprite>& GiftSprite() {
    static const auto sprite = [] {
        // 96 x 96, y down: the box, its lid, the ribbon across both and a bow on top.
        ShapePainter painter(96);
        const Color box(0.64f, 0.36f, 0.95f, 1.0f);
        const Color lid(0.74f, 0.5f, 1.0f, 1.0f);
        const Color ribbon = Palette::Gold;
        // The two loops come first so that the lid covers their lower edge, and the knot comes
        // near the end to hide where they meet around x 48.
        painter.Outlined(Shapes::Ellipse(Vector2(36, 22), Vector2(14, 10)), ribbon, Palette::Ink, 3.0f);
        painter.Outlined(Shapes::Ellipse(Vector2(60, 22), Vector2(14, 10)), ribbon, Palette::Ink, 3.0f);
        painter.Outlined(Shapes::Box(Vector2(48, 62), Vector2(32, 26), 5.0f), box, Palette::Ink, 3.0f);
        painter.Outlined(Shapes::Box(Vector2(48, 38), Vector2(38, 10), 5.0f), lid, Palette::Ink, 3.0f);
        painter.Fill(Shapes::Box(Vector2(48, 62), Vector2(7, 24.5f)), ribbon);
        painter.Fill(Shapes::Box(Vector2(48, 38), Vector2(7, 8.5f)), ribbon);
        painter.Outlined(Shapes::Circle(Vector2(48, 26), 7.0f), ribbon, Palette::Ink, 2.5f);
        painter.Fill(Shapes::Box(Vector2(30, 56), Vector2(6, 14), 3.0f), Color(1.0f, 1.0f, 1.0f, 0.3f));
        return painter.ToSprite("ui_gift");
    }();
    return sprite;
}

const std::shared_ptr<Engine::TextSpriteAsset>& ClockTextSprites() {
    static const auto asset = [] {
        auto a = std::make_shared<Engine::TextSpriteAsset>();
        a->name = "online_rewards";
        ShapePainter p(64);
        p.Outlined(Shapes::Circle(Vector2(32, 32), 26.0f), Palette::Blue, Palette::Ink, 3.5f);
        p.Fill(Shapes::Circle(Vector2(32, 32), 19.0f), Color::white());
        // One hand points straight up, 14 long, and the other to the lower right, about 11 long,
        // so the clock reads roughly four.
        p.Fill(Shapes::Segment(Vector2(32, 32), Vector2(32, 18), 3.0f), Palette::Ink);
        p.Fill(Shapes::Segment(Vector2(32, 32), Vector2(42, 36), 3.0f), Palette::Ink);
        a->Add(p.ToSprite("ic_clock"));
        return a;
    }();
    return asset;
}

} // namespace LiveOps::UI::OnlineRewardsArt
