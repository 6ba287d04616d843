/*
 * Paints the piggy bank's pictures with a ShapePainter and hands each out as a shared sprite. A
 * picture is painted on the first call of its function, and later calls return the same object.
 * Shapes cover those painted before them, so the order of the paint calls is part of each picture.
 */
#include "screens/piggybank/PiggyArt.h"

#include "engine/render/Sprite.h"
#include "engine/ui/ShapePainter.h"
#include "screens/art/UIKit.h"

namespace LiveOps::UI::PiggyArt {

using Engine::Color;
using Engine::ShapePainter;
using Engine::Vector2;
namespace Shapes = Engine::Shapes;
namespace Palette = Quenza::Gulmora::UIKit::Palette;

const std::shared_ptr<Engine::Sprite>& PiggySprite() {
    // The lambda runs once, when this static is initialised; the static outlives the call, so the
    // returned reference stays valid for callers.
    static const auto sprite = [] {
        // 160 x 128, y down: body, ear, snout, legs, tail, slot and a highlight.
        ShapePainter painter(160, 128);
        const Color pink(1.0f, 0.62f, 0.74f, 1.0f);
        const Color deep(0.93f, 0.42f, 0.58f, 1.0f);
        const Color ink = Palette::Ink;
        // Legs and tail are painted before the body so that its ellipse covers their inner ends;
        // painted later they would lie across the belly.
        for (const Vector2 leg : {Vector2(50, 106), Vector2(70, 110), Vector2(100, 110), Vector2(120, 106)})
            painter.Outlined(Shapes::Box(leg, Vector2(9, 12), 5.0f), deep, ink, 3.0f);
        painter.Outlined(Shapes::Ring(Vector2(146, 58), 8.0f, 2.5f), deep, ink, 2.0f);
        painter.Outlined(Shapes::Ellipse(Vector2(84, 66), Vector2(62, 44)), pink, ink, 3.5f);
        painter.Outlined(Shapes::Triangle(Vector2(44, 34), Vector2(66, 26), Vector2(50, 8)), deep, ink, 3.0f);
        painter.Outlined(Shapes::Ellipse(Vector2(24, 72), Vector2(14, 18)), deep, ink, 3.0f);
        painter.Fill(Shapes::Ellipse(Vector2(20, 66), Vector2(3, 5)), ink);
        painter.Fill(Shapes::Ellipse(Vector2(28, 78), Vector2(3, 5)), ink);
        painter.Fill(Shapes::Circle(Vector2(50, 56), 5.5f), ink);
        painter.Fill(Shapes::Circle(Vector2(48, 54), 2.0f), Color::white());
        painter.Fill(Shapes::Box(Vector2(92, 27), Vector2(18, 3.5f), 3.0f), ink);
        painter.Fill(Shapes::Ellipse(Vector2(108, 46), Vector2(16, 9)), Color(1.0f, 1.0f, 1.0f, 0.45f));
        return painter.ToSprite("ui_piggy");
    }();
    return sprite;
}

const std::shared_ptr<Engine::Sprite>& MarkerGlowSprite() {
    static const auto sprite = [] {
        ShapePainter painter(96);
        // Concentric discs with radii 46, 39, 32, 25, 18 and 11. Each is faint, but the centre
        // lies under all six and the rim under one, which makes the glow fade outwards.
        for (int i = 0; i < 6; ++i)
            painter.Fill(Shapes::Circle(Vector2(48, 48), 46.0f - 7.0f * static_cast<float>(i)), Color(1.0f, 0.86f, 0.3f, 0.16f));
        return painter.ToSprite("ui_piggy_marker_glow");
    }();
    return sprite;
}

const std::shared_ptr<Engine::Sprite>& MarkerSprite() {
    static const auto sprite = [] {
        ShapePainter painter(64);
        const Color rim(0.96f, 0.66f, 0.1f, 1.0f);
        // With y pointing down, 46 is the lowest coin. Going from the bottom up lets each coin
        // overlap the one beneath it.
        for (const float y : {46.0f, 36.0f, 26.0f}) {
            painter.Outlined(Shapes::Ellipse(Vector2(32, y), Vector2(22, 9)), rim, Palette::Ink, 3.0f);
            painter.Fill(Shapes::Ellipse(Vector2(32, y - 1.5f), Vector2(15, 5)), Palette::Gold);
        }
        return painter.ToSprite("ui_piggy_marker");
    }();
    return sprite;
}

} // namespace LiveOps::UI::PiggyArt
