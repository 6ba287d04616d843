/*
 * Draws the screens' shared pictures with a shape painter and builds the UI objects that show
 * them. A picture is painted in a local static on the first call and then handed out by reference,
 * so its callers share one sprite. The object makers go through Node for placement, or stretch
 * over the parent, then add and set up an image or label and return it for further setup. Painter
 * coordinates run with y down, while canvas positions and mesh vertices have y up.
 */
#include "screens/art/UIKit.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Vector4.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapePainter.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/text/TextLabel.h"

namespace Quenza::Gulmora::UIKit {

using Engine::Color;
using Engine::ShapePainter;
using Engine::Vector2;
namespace Shapes = Engine::Shapes;

namespace {

// The slices leave a middle of 48 - 2 x 20 = 8 pixels to stretch. The box starts 3 pixels in with
// a corner radius of 15, so its curve ends at 18, inside the 20-pixel border; a larger radius or
// inset would let stretching distort the corners.
constexpr int kPanelPixels = 48;
constexpr float kPanelSlice = 20.0f;
constexpr float kShadowDrop = 8.0f; // canvas units a panel's drop shadow lies below it

std::shared_ptr<Engine::Sprite> RoundedBox(const char* name, bool outlined) {
    const float half = kPanelPixels * 0.5f;
    ShapePainter painter(kPanelPixels);
    const auto box = Shapes::Box(Vector2(half, half), Vector2(half - 3.0f, half - 3.0f), 15.0f);
    if (outlined)
        painter.Outlined(box, Color::white(), Palette::Ink, 2.5f);
    else
        painter.Fill(Shapes::Grown(box, 2.5f), Color::white());
    return painter.ToSprite(name, Engine::Vector4(kPanelSlice, kPanelSlice, kPanelSlice, kPanelSlice));
}

/// A five-pointed star's corners around `centre` (y down), outer radius `r`.
std::vector<Vector2> StarPoints(Vector2 centre, float r) {
    std::vector<Vector2> points;
    constexpr float kPi = 3.14159265f;
    for (int i = 0; i < 10; ++i) {
        // With y down, -90 degrees points up, so corner 0 is the top tip; even corners are tips
        // and odd ones notches, 36 degrees apart. For centre (48, 51) and r = 42 the first is (48,
        // 9) and the second, at radius 19.74, about (59.6, 35).
        const float angle = -kPi / 2.0f + static_cast<float>(i) * kPi / 5.0f;
        const float radius = i % 2 == 0 ? r : r * 0.47f;
        points.emplace_back(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle));
    }
    return points;
}

/// A panel's face that draws its own drop shadow first, from the same quads moved down, so that face and
/// shadow always show, hide and fade together.
class PanelImage : public Engine::Cloneable<PanelImage, Engine::Image> {
public:
    void OnPopulateMesh(std::vector<Engine::UIQuad>& quads) const override {
        // The list may already hold quads; counting them first limits the shadow to those this
        // panel adds.
        const std::size_t first = quads.size();
        Engine::Image::OnPopulateMesh(quads);
        std::vector<Engine::UIQuad> shadow(quads.begin() + static_cast<std::ptrdiff_t>(first), quads.end());
        Color colour = Palette::Shadow;
        // The shadow ignores the panel's hue but follows its alpha: at half alpha it gets 0.35 x
        // 0.5 = 0.175.
        colour.a *= color().a;
        const Engine::Color32 shade(colour);
        for (Engine::UIQuad& q : shadow)
            for (Engine::UIVertex& v : q.v) {
                v.position.y -= kShadowDrop;
                v.color = shade;
            }
        // The shadow goes before the face in the list, because quads are drawn in list order and
        // the face must cover it.
        quads.insert(quads.begin() + static_cast<std::ptrdiff_t>(first), shadow.begin(), shadow.end());
    }
};

} // namespace

const std::shared_ptr<Engine::Sprite>& PanelSprite() {
    static const auto sprite = RoundedBox("ui_panel", true);
    return sprite;
}

const std::shared_ptr<Engine::Sprite>& FlatSprite() {
    static const auto sprite = RoundedBox("ui_flat", false);
    return sprite;
}

const std::shared_ptr<Engine::Sprite>& DiscSprite() {
    static const auto sprite = [] {
        ShapePainter painter(64);
        painter.Outlined(Shapes::Circle(Vector2(32, 32), 27.5f), Color::white(), Palette::Ink, 3.0f);
        return painter.ToSprite("ui_disc");
    }();
    return sprite;
}

const std::shared_ptr<Engine::Sprite>& CoinSprite() {
    static const auto sprite = [] {
        ShapePainter painter(64);
        // Layers go from back to front: the gold face of radius 20 leaves a darker rim 7 pixels
        // wide, and the bar and highlight must follow it or be covered.
        painter.Outlined(Shapes::Circle(Vector2(32, 32), 27.0f), Color(0.96f, 0.66f, 0.1f, 1.0f), Palette::Ink, 3.0f);
        painter.Fill(Shapes::Circle(Vector2(32, 32), 20.0f), Palette::Gold);
        painter.Fill(Shapes::Box(Vector2(32, 32), Vector2(4.5f, 11.0f), 4.0f), Color(0.96f, 0.66f, 0.1f, 1.0f));
        painter.Fill(Shapes::Circle(Vector2(24, 22), 4.0f), Color(1.0f, 1.0f, 1.0f, 0.7f));
        return painter.ToSprite("ui_coin");
    }();
    return sprite;
}

const std::shared_ptr<Engine::Sprite>& HeartSprite() {
    static const auto sprite = [] {
        ShapePainter painter(64);
        // The parts are joined before painting so that the outline runs round the whole and not
        // through the overlaps. The triangle's top corners lie on the circles' edges: at y = 30
        // the left circle reaches x = 22 - sqrt(169 - 36), about 10.5.
        const auto heart = Shapes::Union(Shapes::Union(Shapes::Circle(Vector2(22, 24), 13.0f),
                                                       Shapes::Circle(Vector2(42, 24), 13.0f)),
                                         Shapes::Triangle(Vector2(10.5f, 30), Vector2(53.5f, 30), Vector2(32, 54)));
        painter.Outlined(heart, Palette::Red, Palette::Ink, 3.0f);
        painter.Fill(Shapes::Circle(Vector2(20, 20), 4.0f), Color(1.0f, 1.0f, 1.0f, 0.6f));
        return painter.ToSprite("ui_heart");
    }();
    return sprite;
}

const std::shared_ptr<Engine::Sprite>& StarSprite(bool earned) {
    static const auto gold = [] {
        ShapePainter painter(96);
        // Centre y is 51 and not 48 because a star reaches less far down than up: its tips, from y
        // = 9 to about 85, then sit almost midway in 96 pixels.
        painter.Outlined(Shapes::Polygon(StarPoints(Vector2(48, 51), 42.0f)), Palette::Gold, Palette::Ink, 3.5f);
        painter.Fill(Shapes::Circle(Vector2(40, 38), 5.0f), Color(1.0f, 1.0f, 1.0f, 0.65f));
        return painter.ToSprite("ui_star");
    }();
    static const auto empty = [] {
        ShapePainter painter(96);
        painter.Outlined(Shapes::Polygon(StarPoints(Vector2(48, 51), 42.0f)), Color(0.78f, 0.8f, 0.88f, 1.0f),
                         Palette::Ink, 3.5f);
        return painter.ToSprite("ui_star_empty");
    }();
    return earned ? gold : empty;
}

const std::shared_ptr<Engine::Sprite>& TickSprite() {
    static const auto sprite = [] {
        ShapePainter painter(64);
        painter.Outlined(Shapes::Circle(Vector2(32, 32), 27.0f), Palette::Green, Palette::Ink, 3.0f);
        painter.Fill(Shapes::Segment(Vector2(19, 32), Vector2(28, 42), 4.5f), Color::white());
        painter.Fill(Shapes::Segment(Vector2(28, 42), Vector2(46, 22), 4.5f), Color::white());
        return painter.ToSprite("ui_tick");
    }();
    return sprite;
}

const std::shared_ptr<Engine::Sprite>& CrossSprite() {
    static const auto sprite = [] {
        ShapePainter painter(48);
        painter.Fill(Shapes::Segment(Vector2(13, 13), Vector2(35, 35), 5.0f), Color::white());
        painter.Fill(Shapes::Segment(Vector2(35, 13), Vector2(13, 35), 5.0f), Color::white());
        return painter.ToSprite("ui_cross");
    }();
    return sprite;
}

Engine::RectTransform* Node(const std::string& name, Engine::Transform* parent, Vector2 anchor, Vector2 position,
                            Vector2 size) {
    return Engine::CreateUIObject(name, parent, anchor, position, size);
}

Engine::RectTransform* Fill(const std::string& name, Engine::Transform* parent) {
    Engine::RectTransform* rt = Engine::CreateUIObject(name, parent);
    // With the anchors on the parent's corners, the size delta is added to the parent's size; zero
    // makes the object follow the parent when it resizes.
    rt->SetAnchors(Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f));
    rt->SetSizeDelta(Vector2(0.0f, 0.0f));
    rt->SetAnchoredPosition(Vector2(0.0f, 0.0f));
    return rt;
}

Engine::Image* MakeImage(const std::string& name, Engine::Transform* parent, std::shared_ptr<Engine::Sprite> sprite,
                         Color colour, Vector2 anchor, Vector2 position, Vector2 size) {
    Engine::RectTransform* rt = Node(name, parent, anchor, position, size);
    auto* image = rt->gameObject()->AddComponent<Engine::Image>();
    // The border has to be read here, since the next line moves the sprite away. A null sprite
    // gives an unsliced image, and a bordered sprite set later doesn't change the type by this
    // code.
    const bool sliced = sprite && sprite->border() != Engine::Vector4::zero();
    image->SetSprite(std::move(sprite));
    if (sliced) image->type = Engine::Image::Type::Sliced;
    image->SetColor(colour);
    image->raycastTarget = false;
    return image;
}

Engine::TextLabel* MakeLabel(const std::string& name, Engine::Transform* parent, const std::string& text,
                             float fontSize, Vector2 anchor, Vector2 position, Vector2 size, Color colour) {
    Engine::RectTransform* rt = Node(name, parent, anchor, position, size);
    auto* label = rt->gameObject()->AddComponent<Engine::TextLabel>();
    label->settings.fontSize = fontSize;
    // The requested size is the upper limit, and text that doesn't fit may shrink to 40 percent of
    // it: 22 can go down to 8.8.
    label->settings.autoSize = true;
    label->settings.fontSizeMax = fontSize;
    label->settings.fontSizeMin = fontSize * 0.4f;
    label->settings.horizontalAlignment = Engine::HorizontalAlignment::Center;
    label->settings.verticalAlignment = Engine::VerticalAlignment::Middle;
    label->settings.bold = true;
    // Brightness picks the style, alpha not counted: white gives 3.0 and Gold 2.0, so they get
    // outline and shadow, while Ink gives 0.48 and stays plain.
    const bool light = colour.r + colour.g + colour.b > 1.5f;
    if (light) {
        label->style.outlineColor = Palette::Ink;
        label->style.outlineWidth = fontSize * 0.09f;
        label->style.underlayColor = Palette::Shadow;
        label->style.underlayOffset = Vector2(0.0f, -fontSize * 0.07f);
    }
    label->SetColor(colour);
    label->raycastTarget = false;
    label->SetText(text);
    return label;
}

Engine::Image* MakePanel(const std::string& name, Engine::Transform* parent, Color colour, Vector2 anchor,
                         Vector2 position, Vector2 size) {
    Engine::RectTransform* rt = Node(name, parent, anchor, position, size);
    // The shadow is part of this component's mesh and reaches 8 units below `size`, so a layout
    // should leave that room under a panel.
    auto* image = rt->gameObject()->AddComponent<PanelImage>();
    image->SetSprite(PanelSprite());
    image->type = Engine::Image::Type::Sliced;
    image->SetColor(colour);
    image->raycastTarget = false;
    return image;
}

} // namespace Quenza::Gulmora::UIKit
