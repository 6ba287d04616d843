/*
 * Builds the examples' interface objects in code. Every builder starts at Node, and Card adds a
 * sliced image to it; Button is a Card that takes clicks, with a Label inside. The cards share two
 * sprites, each drawn once in white so that the image's own colour tints it.
 */
#include "framework/examples/ui/ExampleArt.h"

#include "engine/core/GameObject.h"
#include "engine/math/Vector4.h"
#include "engine/ui/ShapePainter.h"
#include "engine/ui/UIBehaviour.h"

namespace Zandu::Example::Art {

using Engine::Color;
using Engine::Vector2;

namespace {

// The box reaches 21 pixels each way from the centre of a 48-pixel square, leaving 3 pixels at the
// edges for the 2.5-pixel outline. The 20-pixel slice border exceeds margin plus corner radius (3
// + 14 = 17), so the corners keep their shape and the 8 pixels between them stretch.
std::shared_ptr<Engine::Sprite> Rounded(const char* name, bool outlined) {
    constexpr int kPixels = 48;
    constexpr float kHalf = kPixels * 0.5f;
    Engine::ShapePainter painter(kPixels);
    const auto box = Engine::Shapes::Box(Vector2(kHalf, kHalf), Vector2(kHalf - 3.0f, kHalf - 3.0f), 14.0f);
    if (outlined) painter.Outlined(box, Color::white(), Palette::Ink, 2.5f);
    else painter.Fill(box, Color::white());
    return painter.ToSprite(name, Engine::Vector4(20.0f, 20.0f, 20.0f, 20.0f));
}

} // namespace

const std::shared_ptr<Engine::Sprite>& CardSprite() {
    // Drawn on the first call and kept for the rest of the run; later calls return the same
    // sprite.
    static const auto sprite = Rounded("example_card", true);
    return sprite;
}

const std::shared_ptr<Engine::Sprite>& FlatSprite() {
    static const auto sprite = Rounded("example_flat", false);
    return sprite;
}

Engine::RectTransform* Node(const std::string& name, Engine::Transform* parent, Vector2 anchor, Vector2 position,
                            Vector2 size) {
    return Engine::CreateUIObject(name, parent, anchor, position, size);
}

Engine::Image* Card(const std::string& name, Engine::Transform* parent, Color colour, Vector2 anchor, Vector2 position,
                    Vector2 size, bool outlined) {
    auto* image = Node(name, parent, anchor, position, size)->gameObject()->AddComponent<Engine::Image>();
    image->SetSprite(outlined ? CardSprite() : FlatSprite());
    image->type = Engine::Image::Type::Sliced;
    image->SetColor(colour);
    // Plain cards let pointer events through; Button turns this back on for its face.
    image->raycastTarget = false;
    return image;
}

Engine::TextLabel* Label(const std::string& name, Engine::Transform* parent, const std::string& text, float fontSize,
                         Vector2 anchor, Vector2 position, Vector2 size, Color colour) {
    auto* label = Node(name, parent, anchor, position, size)->gameObject()->AddComponent<Engine::TextLabel>();
    label->settings.fontSize = fontSize;
    // Text shrinks to fit, down to half the asked size: 24 may drop to 12.
    label->settings.autoSize = true;
    label->settings.fontSizeMax = fontSize;
    label->settings.fontSizeMin = fontSize * 0.5f;
    label->settings.horizontalAlignment = Engine::HorizontalAlignment::Center;
    label->settings.verticalAlignment = Engine::VerticalAlignment::Middle;
    label->SetColor(colour);
    label->raycastTarget = false;
    label->SetText(text);
    return label;
}

UI::SimpleTMPButton* Button(const std::string& name, Engine::Transform* parent, const std::string& text, Color colour,
                        Vector2 anchor, Vector2 position, Vector2 size) {
    Engine::Image* face = Card(name, parent, colour, anchor, position, size);
    face->raycastTarget = true;
    auto* button = face->gameObject()->AddComponent<UI::SimpleTMPButton>();
    button->targetGraphic = face;
    // Inset by 8 at each side and 4 at top and bottom: a 200 x 60 button has a 184 x 52 caption.
    Engine::TextLabel* caption = Label("Label", face->transform(), text, 24.0f, Vector2(0.5f, 0.5f), Vector2(0.0f, 0.0f),
                                       Vector2(size.x - 16.0f, size.y - 8.0f), Color::white());
    caption->settings.bold = true;
    caption->settings.wordWrap = false; // a long caption shrinks to one line
    caption->style.outlineColor = Palette::Ink;
    caption->style.outlineWidth = 2.0f;
    button->label = caption;
    return button;
}

} // namespace Zandu::Example::Art
