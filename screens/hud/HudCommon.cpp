/*
 * Supplies the stage HUD with small helpers that tolerate missing objects, and with the pictures
 * its widgets share. The picture functions draw with a ShapePainter on first request and hand out
 * a reference to a stored sprite. Pictures without parameters live in a function's static, which
 * the language initialises once. BarFillSprite and BlindBoxSprite keep a static map instead and
 * fill an entry when its key is first asked for. Those two maps have no lock, so calls to them
 * must not overlap on several threads.
 */
#include "screens/hud/HudCommon.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapePainter.h"
#include "game/core/GraphicManager.h"
#include "screens/art/UIKit.h"

namespace Quenza::Gulmora::Hud {

using Engine::Color;
using Engine::ShapePainter;
using Engine::Vector2;
namespace Shapes = Engine::Shapes;
namespace Palette = UIKit::Palette;

// Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
int RoundToInt(float value) {
    if (std::isnan(value)) return 0;
    // Works in double because INT_MAX has no exact float. The limits are tested before the cast,
    // since converting an out-of-range value to int is undefined.
    const double r = std::nearbyint(static_cast<double>(value));
    if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (r <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(r);
}

void SetActive(Engine::GameObject* go, bool active) {
    // Compares the object's own flag, not its state in the hierarchy, so repeated calls every
    // frame cause no further activation work.
    if (go && go->activeSelf() != active) go->SetActive(active);
}

bool PlaceAtScreenPointOf(Engine::RectTransform* rect, Engine::Vector3 world) {
    const Engine::Camera* camera = Engine::Camera::main();
    if (camera == nullptr || rect == nullptr) return false;
    // Only x and y are used; the depth is dropped so the rectangle stays in the canvas plane.
    const Engine::Vector3 screen = camera->WorldToScreenPoint(world);
    // A screen-space overlay canvas: world x and y are screen pixels.
    rect->SetPosition(Engine::Vector3(screen.x, screen.y, 0.0f));
    return true;
}

int QualityLevel() {
    const GraphicManager* graphics = GraphicManager::instance.Get();
    return graphics ? graphics->qualityLevel : 2;
}

// --- pictures ---------------------------------------------------------------------------------------------

const std::shared_ptr<Engine::Sprite>& BarFillSprite(Color colour, const char* name) {
    // The key is the name alone. The first colour drawn under a name stays, so each colour needs a
    // name of its own, and the name must not be null.
    static std::map<std::string, std::shared_ptr<Engine::Sprite>> cache;
    auto& sprite = cache[name];
    if (!sprite) {
        ShapePainter painter(256, 32);
        // Boxes are given as centre and half size: 126 by 14 around (128, 16) leaves a margin of 2
        // pixels on each side of the 256 by 32 picture.
        painter.Fill(Shapes::Box(Vector2(128, 16), Vector2(126, 14), 13.0f), colour);
        painter.Fill(Shapes::Box(Vector2(128, 10), Vector2(118, 4), 4.0f), Color(1.0f, 1.0f, 1.0f, 0.35f));
        sprite = painter.ToSprite(name);
    }
    return sprite;
}

const std::shared_ptr<Engine::Sprite>& ClockSprite() {
    static const auto sprite = [] {
        ShapePainter painter(64);
        painter.Outlined(Shapes::Box(Vector2(32, 8), Vector2(7, 4), 2.0f), Palette::Red, Palette::Ink, 2.5f);
        painter.Outlined(Shapes::Circle(Vector2(32, 36), 23.0f), Color::white(), Palette::Ink, 3.0f);
        // Both hands start at the dial's centre (32, 36). Y grows downward, so the end at y 21
        // points straight up.
        painter.Fill(Shapes::Segment(Vector2(32, 36), Vector2(32, 21), 2.6f), Palette::Ink);
        painter.Fill(Shapes::Segment(Vector2(32, 36), Vector2(42, 40), 2.6f), Palette::Ink);
        painter.Fill(Shapes::Circle(Vector2(32, 36), 3.5f), Palette::Red);
        return painter.ToSprite("hud_clock");
    }();
    return sprite;
}

const std::shared_ptr<Engine::Sprite>& SnowflakeSprite() {
    static const auto sprite = [] {
        ShapePainter painter(64);
        const Color ice(0.75f, 0.92f, 1.0f, 1.0f);
        constexpr float kPi = 3.14159265f;
        // Each bar runs through the centre in both directions, so three bars at 0, 60 and 120
        // degrees make six arms.
        for (int i = 0; i < 3; ++i) {
            const float a = static_cast<float>(i) * kPi / 3.0f;
            const Vector2 d(std::cos(a) * 26.0f, std::sin(a) * 26.0f);
            painter.Outlined(Shapes::Segment(Vector2(32, 32) - d, Vector2(32, 32) + d, 3.5f), ice, Palette::Ink, 2.0f);
        }
        painter.Fill(Shapes::Circle(Vector2(32, 32), 6.0f), Color::white());
        return painter.ToSprite("hud_snowflake");
    }();
    return sprite;
}

const std::shared_ptr<Engine::Sprite>& SparkSprite() {
    static const auto sprite = [] {
        ShapePainter painter(32);
        // Discs of radius 15, 11.5, 8 and 4.5 overlap: the middle gets four thin layers and the
        // rim one, which makes the soft edge.
        for (int i = 0; i < 4; ++i)
            painter.Fill(Shapes::Circle(Vector2(16, 16), 15.0f - 3.5f * static_cast<float>(i)), Color(1, 1, 1, 0.3f));
        return painter.ToSprite("hud_spark");
    }();
    return sprite;
}

const std::shared_ptr<Engine::Sprite>& RingSprite() {
    static const auto sprite = [] {
        ShapePainter painter(96);
        painter.Fill(Shapes::Ring(Vector2(48, 48), 42.0f, 5.0f), Color::white());
        return painter.ToSprite("hud_ring");
    }();
    return sprite;
}

const std::shared_ptr<Engine::Sprite>& BlindBoxSprite(int tier, int part) {
    static std::map<int, std::shared_ptr<Engine::Sprite>> cache;
    // A tier outside the range takes the nearest box, so 0 draws as 1 and 7 as 3. This also keeps
    // the array indexes below in bounds.
    const int t = std::clamp(tier, 1, 3);
    // Tier 2, part 1 gives key 21. Part must stay a single digit, or keys of different tiers would
    // meet.
    const int key = t * 10 + part;
    // Adding entries to a std::map doesn't move the others, so references returned earlier stay
    // valid.
    auto& sprite = cache[key];
    if (sprite) return sprite;
    // Bronze, silver and gold boxes, each with a contrasting ribbon.
    const Color bodies[] = {Color(0.8f, 0.5f, 0.25f, 1.0f), Color(0.62f, 0.7f, 0.82f, 1.0f), Palette::Gold};
    const Color ribbons[] = {Palette::Green, Palette::Blue, Palette::Red};
    const Color body = bodies[t - 1];
    const Color ribbon = ribbons[t - 1];
    const std::string name = "hud_blindbox_" + std::to_string(t) + "_" + std::to_string(part);
    if (part == 0) {
        // The lid is 116 wide against the body's 100, so it overhangs at equal scale. Its ribbon
        // has the same half width, 10, as the separate band.
        ShapePainter painter(128, 48);
        painter.Outlined(Shapes::Box(Vector2(64, 28), Vector2(58, 14), 6.0f), Shapes::Shade(body, 1.1f), Palette::Ink, 3.0f);
        painter.Fill(Shapes::Box(Vector2(64, 28), Vector2(10, 14), 0.0f), ribbon);
        painter.Outlined(Shapes::Ellipse(Vector2(50, 10), Vector2(13, 7)), ribbon, Palette::Ink, 2.0f);
        painter.Outlined(Shapes::Ellipse(Vector2(78, 10), Vector2(13, 7)), ribbon, Palette::Ink, 2.0f);
        sprite = painter.ToSprite(name);
    } else if (part == 1) {
        ShapePainter painter(112, 88);
        painter.Outlined(Shapes::Box(Vector2(56, 44), Vector2(50, 40), 6.0f), body, Palette::Ink, 3.0f);
        painter.Fill(Shapes::Box(Vector2(56, 20), Vector2(46, 6), 3.0f), Color(1, 1, 1, 0.25f));
        sprite = painter.ToSprite(name);
    } else {
        // The band has the body picture's height of 88 and fills it from top to bottom.
        ShapePainter painter(24, 88);
        painter.Fill(Shapes::Box(Vector2(12, 44), Vector2(10, 44), 0.0f), ribbon);
        painter.Fill(Shapes::Box(Vector2(9, 44), Vector2(3, 40), 1.0f), Color(1, 1, 1, 0.3f));
        sprite = painter.ToSprite(name);
    }
    return sprite;
}

const std::shared_ptr<Engine::Sprite>& PauseSprite() {
    static const auto sprite = [] {
        ShapePainter painter(64);
        painter.Outlined(Shapes::Circle(Vector2(32, 32), 27.5f), Palette::Blue, Palette::Ink, 3.0f);
        painter.Fill(Shapes::Box(Vector2(24, 32), Vector2(4.5f, 12.0f), 2.0f), Color::white());
        painter.Fill(Shapes::Box(Vector2(40, 32), Vector2(4.5f, 12.0f), 2.0f), Color::white());
        return painter.ToSprite("hud_pause");
    }();
    return sprite;
}

} // namespace Quenza::Gulmora::Hud
