/*
 * Paints the quest pictures in code and hands them out as shared sprites. A chest's table index
 * becomes a skin name, the name picks three colours, and the painted chest is kept in a map so
 * that later calls with the same skin and lid state get the same sprite. The scroll is painted
 * once, on first use, and the star is taken from UIKit. Since callers share these objects, a
 * change made to one sprite shows wherever it is used.
 */
#include "screens/quests/QuestArt.h"

#include <map>

#include "engine/render/Sprite.h"
#include "engine/ui/ShapePainter.h"
#include "screens/art/UIKit.h"

namespace LiveOps::UI::QuestArt {

using Engine::Color;
using Engine::ShapePainter;
using Engine::Vector2;
namespace Shapes = Engine::Shapes;
namespace Palette = Quenza::Gulmora::UIKit::Palette;

namespace {

struct ChestLook {
    Color body, band, lock;
};

// A name without a match, "default" included, gets the wooden colours, so an unknown skin still
// draws a chest.
ChestLook LookOf(const std::string& skin) {
    if (skin == "gold") return {Color(1.0f, 0.76f, 0.18f, 1.0f), Color(0.86f, 0.45f, 0.08f, 1.0f), Color(0.95f, 0.3f, 0.3f, 1.0f)};
    if (skin == "silver") return {Color(0.76f, 0.8f, 0.9f, 1.0f), Color(0.45f, 0.5f, 0.66f, 1.0f), Color(0.3f, 0.6f, 1.0f, 1.0f)};
    return {Color(0.74f, 0.46f, 0.22f, 1.0f), Color(1.0f, 0.8f, 0.25f, 1.0f), Color(1.0f, 0.8f, 0.25f, 1.0f)};
}

} // namespace

// The index counts from zero: 1 gives silver, 2 gives gold, and 0, 3 or a negative index gives the
// default skin.
std::string ChestSkin(int index) {
    if (index == 1) return "silver";
    if (index == 2) return "gold";
    return "default";
}

std::shared_ptr<Engine::Sprite> ChestSprite(const std::string& skin, bool opened) {
    static std::map<std::string, std::shared_ptr<Engine::Sprite>> cache;
    // The key needs both parts, as the two lid states are different pictures: "gold" gives
    // "gold_open" or "gold_closed".
    const std::string key = skin + (opened ? "_open" : "_closed");
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    const ChestLook look = LookOf(skin);
    ShapePainter p(96);
    // Body in the lower half, the lid above it (y grows downwards).
    if (opened) {
        // The lid thrown back, the dark inside and a sparkle of what it held.
        p.Outlined(Shapes::Turned(Shapes::Box(Vector2(48, 22), Vector2(34, 12), 6.0f), Vector2(48, 34), -0.35f), look.body,
                   Palette::Ink, 3.0f);
        p.Outlined(Shapes::Box(Vector2(48, 46), Vector2(36, 9), 4.0f), Color(0.2f, 0.12f, 0.1f, 1.0f), Palette::Ink, 3.0f);
        p.Fill(Shapes::Circle(Vector2(36, 40), 5.0f), Color(1.0f, 0.95f, 0.6f, 1.0f));
        p.Fill(Shapes::Circle(Vector2(58, 38), 3.5f), Color(1.0f, 0.95f, 0.6f, 1.0f));
    } else {
        p.Outlined(Shapes::Box(Vector2(48, 36), Vector2(38, 16), 10.0f), look.body, Palette::Ink, 3.0f);
        p.Fill(Shapes::Box(Vector2(48, 36), Vector2(38, 3), 0.0f), look.band);
    }
    // The body is painted after the lid or the dark inside because it overlaps their lower edge;
    // painted earlier, it would be covered there.
    p.Outlined(Shapes::Box(Vector2(48, 66), Vector2(38, 22), 6.0f), look.body, Palette::Ink, 3.0f);
    p.Fill(Shapes::Box(Vector2(26, 66), Vector2(4, 21), 0.0f), look.band);
    p.Fill(Shapes::Box(Vector2(70, 66), Vector2(4, 21), 0.0f), look.band);
    if (!opened) p.Outlined(Shapes::Box(Vector2(48, 54), Vector2(8, 10), 3.0f), look.lock, Palette::Ink, 2.0f);
    auto sprite = p.ToSprite("quest_chest_" + key);
    cache[key] = sprite;
    return sprite;
}

const std::shared_ptr<Engine::Sprite>& QuestScrollSprite() {
    static const auto sprite = [] {
        ShapePainter p(96);
        const Color paper(1.0f, 0.94f, 0.76f, 1.0f);
        p.Outlined(Shapes::Box(Vector2(48, 50), Vector2(30, 38), 6.0f), paper, Palette::Ink, 3.5f);
        p.Outlined(Shapes::Box(Vector2(48, 13), Vector2(36, 6), 5.0f), Color(0.86f, 0.62f, 0.36f, 1.0f), Palette::Ink, 3.0f);
        p.Outlined(Shapes::Box(Vector2(48, 87), Vector2(36, 6), 5.0f), Color(0.86f, 0.62f, 0.36f, 1.0f), Palette::Ink, 3.0f);
        for (int i = 0; i < 3; ++i) {
            // The three lines sit 17 apart, at y 34, 51 and 68. The tick's two strokes meet at
            // (33, y + 5).
            const float y = 34.0f + 17.0f * static_cast<float>(i);
            p.Fill(Shapes::Segment(Vector2(28, y), Vector2(33, y + 5), 2.6f), Palette::Green);
            p.Fill(Shapes::Segment(Vector2(33, y + 5), Vector2(40, y - 4), 2.6f), Palette::Green);
            p.Fill(Shapes::Segment(Vector2(47, y), Vector2(68, y), 2.4f), Color(0.55f, 0.45f, 0.35f, 1.0f));
        }
        return p.ToSprite("quest_scroll");
    }();
    return sprite;
}

const std::shared_ptr<Engine::Sprite>& PointSprite() { return Quenza::Gulmora::UIKit::StarSprite(true); }

} // namespace LiveOps::UI::QuestArt
