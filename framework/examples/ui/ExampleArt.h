#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/SimpleTMPButton.h"

/// The plain look of the examples, drawn in code: rounded cards, labels and buttons on a 540 x 960 canvas.
namespace Zandu::Example::Art {

/// Size of the canvas the examples lay out on.
inline const Engine::Vector2 kReference(540.0f, 960.0f);

namespace Palette {
inline const Engine::Color Ink(0.12f, 0.14f, 0.22f, 1.0f);
inline const Engine::Color Paper(0.98f, 0.97f, 0.94f, 1.0f);
inline const Engine::Color Backdrop(0.86f, 0.89f, 0.95f, 1.0f);
inline const Engine::Color Blue(0.25f, 0.55f, 0.95f, 1.0f);
inline const Engine::Color Green(0.3f, 0.75f, 0.4f, 1.0f);
inline const Engine::Color Orange(0.98f, 0.6f, 0.2f, 1.0f);
inline const Engine::Color Purple(0.6f, 0.4f, 0.9f, 1.0f);
inline const Engine::Color Red(0.9f, 0.3f, 0.32f, 1.0f);
inline const Engine::Color Grey(0.72f, 0.75f, 0.82f, 1.0f);
} // namespace Palette

/// A white rounded rectangle with a dark outline, nine-sliced.
const std::shared_ptr<Engine::Sprite>& CardSprite();
/// A white rounded rectangle without outline, nine-sliced.
const std::shared_ptr<Engine::Sprite>& FlatSprite();

/// A UI object at `position` from `anchor` (both corners of the anchor at that point) of `size`.
Engine::RectTransform* Node(const std::string& name, Engine::Transform* parent, Engine::Vector2 anchor,
                            Engine::Vector2 position, Engine::Vector2 size);
/// A rounded card tinted `colour`.
Engine::Image* Card(const std::string& name, Engine::Transform* parent, Engine::Color colour, Engine::Vector2 anchor,
                    Engine::Vector2 position, Engine::Vector2 size, bool outlined = true);
/// A centred label.
Engine::TextLabel* Label(const std::string& name, Engine::Transform* parent, const std::string& text, float fontSize,
                         Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size,
                         Engine::Color colour = Palette::Ink);
/// A rounded button with a white label.
Zandu::UI::SimpleTMPButton* Button(const std::string& name, Engine::Transform* parent, const std::string& text,
                        Engine::Color colour, Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size);

} // namespace Zandu::Example::Art
