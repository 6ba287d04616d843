/*
 * Paints the home screen's pictures in code, builds its UI tree under a canvas and keeps its texts
 * in step with the saved player record. The two sprites are painted on first use and shared from
 * then on. The builder creates the objects, stores the ones that change later in the screen
 * component, and runs one refresh before handing the screen back. After that the component's
 * per-frame update repeats the refresh, so a changed record shows without anyone notifying the
 * screen.
 */
#include "game/ui/home/HomeScreen.h"

#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapePainter.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "game/ui/UIKit.h"
#include "liveops/models/SaveDataCollection.h"

namespace Quenza::Gulmora::Home {

using Engine::Color;
using Engine::Vector2;
namespace Shapes = Engine::Shapes;
namespace Palette = UIKit::Palette;

namespace {

const Color kSkyTop(0.36f, 0.72f, 1.0f, 1.0f);
const Color kSkyBottom(0.62f, 0.9f, 0.72f, 1.0f);
const Color kSlime(0.36f, 0.86f, 0.42f, 1.0f);

/// A tall backdrop: sky blue fading into a light green meadow, with soft clouds and a few hills.
const std::shared_ptr<Engine::Sprite>& BackdropSprite() {
    static const auto sprite = [] {
        constexpr int kW = 135, kH = 240;
        Engine::ShapePainter painter(kW, kH);
        for (int y = 0; y < kH; ++y) {
            // Dividing by kH - 1 lets the last row reach the end colour exactly: row 0 gives 0 and
            // row 239 gives 239 / 239 = 1.
            const float t = static_cast<float>(y) / (kH - 1);
            const Color row = Color::Lerp(kSkyTop, kSkyBottom, t);
            // One box per pixel row: row 10 is centred at 10.5 with half height 0.5, so it covers
            // 10 to 11. The half width of 68.5 around 67.5 runs from -1 to 136, one pixel past
            // both sides.
            painter.Fill(Shapes::Box(Vector2(kW * 0.5f, y + 0.5f), Vector2(kW * 0.5f + 1.0f, 0.5f)), row);
        }
        const Color cloud(1.0f, 1.0f, 1.0f, 0.55f);
        // Each cloud is an ellipse with a puff up and to the left. They are joined before filling
        // because the white is translucent and two separate fills would show a brighter patch
        // where they overlap.
        for (const Vector2 c : {Vector2(28, 40), Vector2(100, 62), Vector2(60, 22)}) {
            painter.Fill(Shapes::Union(Shapes::Ellipse(c, Vector2(16, 6)), Shapes::Circle(c + Vector2(-4, -4), 6)), cloud);
        }
        // The hills' centres lie below the 240-pixel picture, so only their caps show: this one
        // rises to y = 250 - 48 = 202, the next to 256 - 44 = 212, painted over it.
        painter.Fill(Shapes::Ellipse(Vector2(25, 250), Vector2(70, 48)), Color(0.42f, 0.8f, 0.46f, 1.0f));
        painter.Fill(Shapes::Ellipse(Vector2(115, 256), Vector2(70, 44)), Color(0.35f, 0.74f, 0.4f, 1.0f));
        return painter.ToSprite("home_backdrop");
    }();
    return sprite;
}

} // namespace

// Later fills cover earlier ones, so the order here is the depth order: shadow, body, shine, eyes,
// mouth.
const std::shared_ptr<Engine::Sprite>& SlimeSprite() {
    static const auto sprite = [] {
        constexpr int kSize = 160;
        Engine::ShapePainter painter(kSize);
        // Its shadow, then the body: a dome with a flat, slightly wavy base.
        painter.Fill(Shapes::Ellipse(Vector2(80, 142), Vector2(58, 10)), Palette::Shadow);
        // Ellipse and box share the half width 62, so both span x 18 to 142 and the sides run on
        // without a step. The outline is drawn around their union, which keeps ink off the seam
        // between them.
        const Shapes::Shape body = Shapes::Union(Shapes::Ellipse(Vector2(80, 88), Vector2(62, 54)),
                                                 Shapes::Box(Vector2(80, 118), Vector2(62, 22), 20));
        painter.Outlined(body, kSlime, Palette::Ink, 4.0f);
        painter.Fill(Shapes::Ellipse(Vector2(56, 56), Vector2(14, 9)), Color(1.0f, 1.0f, 1.0f, 0.7f));
        // The eyes sit 18 to either side of the centre at x = 80. Both glints shift 3 to the
        // right, rather than mirroring, so the light seems to come from one side.
        for (const float x : {62.0f, 98.0f}) {
            painter.Fill(Shapes::Ellipse(Vector2(x, 90), Vector2(9, 12)), Palette::Ink);
            painter.Fill(Shapes::Circle(Vector2(x + 3, 85), 3.5f), Color::white());
        }
        painter.Fill(Shapes::Segment(Vector2(72, 112), Vector2(88, 112), 2.5f), Palette::Ink);
        return painter.ToSprite("home_slime");
    }();
    return sprite;
}

// Works without save data: a missing collection or player record reads as 0 coins, 0 lives and
// level 1.
void HomeScreen::Refresh() {
    const auto* saves = LiveOps::Data::SaveDataCollection::Instance();
    const LiveOps::Data::PlayerData* player = saves ? saves->player.data.get() : nullptr;
    const int coins = player ? player->coin : 0;
    const int lives = player ? player->live : 0;
    const int level = player ? player->Level() : 1;
    // The label's own text serves as the record of what was last shown. Since this runs each
    // frame, an unchanged value skips SetText; a label that is gone is skipped too.
    if (Engine::TextLabel* t = coinsText.Get(); t && t->text() != std::to_string(coins)) t->SetText(std::to_string(coins));
    if (Engine::TextLabel* t = livesText.Get(); t && t->text() != std::to_string(lives)) t->SetText(std::to_string(lives));
    const std::string play = "Level " + std::to_string(level);
    if (Engine::TextLabel* t = playText.Get(); t && t->text() != play) t->SetText(play);
}

HomeScreen* BuildHomeScreen(Engine::Transform* canvas, std::function<void()> onPlay) {
    Engine::RectTransform* root = UIKit::Fill("Home UI", canvas);
    // Siblings draw in order, so being first puts the home UI beneath the canvas's other children.
    root->SetAsFirstSibling();
    auto* back = root->gameObject()->AddComponent<Engine::Image>();
    back->SetSprite(BackdropSprite());
    // The backdrop takes the taps that fall between the buttons, so they never reach the stage below.
    back->raycastTarget = true;
    HomeScreen* screen = root->gameObject()->AddComponent<HomeScreen>();

    // Top bar: coins and lives.
    Engine::Image* coins = UIKit::MakePanel("Coins", root, Palette::Paper, Vector2(0.0f, 1.0f), Vector2(110, -50), Vector2(170, 56));
    UIKit::MakeImage("Icon", coins->transform(), UIKit::CoinSprite(), Color::white(), Vector2(0.0f, 0.5f), Vector2(28, 0), Vector2(48, 48));
    screen->coinsText = UIKit::MakeLabel("Count", coins->transform(), "0", 30, Vector2(0.5f, 0.5f), Vector2(22, 0),
                                         Vector2(100, 44), Palette::Ink);
    Engine::Image* lives = UIKit::MakePanel("Lives", root, Palette::Paper, Vector2(1.0f, 1.0f), Vector2(-110, -50), Vector2(170, 56));
    UIKit::MakeImage("Icon", lives->transform(), UIKit::HeartSprite(), Color::white(), Vector2(0.0f, 0.5f), Vector2(28, 0), Vector2(46, 46));
    screen->livesText = UIKit::MakeLabel("Count", lives->transform(), "0", 30, Vector2(0.5f, 0.5f), Vector2(22, 0),
                                         Vector2(100, 44), Palette::Ink);

    // Title.
    UIKit::MakeLabel("Title", root, "Gulmora", 84, Vector2(0.5f, 1.0f), Vector2(0, -170), Vector2(500, 110), Palette::Gold);

    // The slime (its own picture until the projector shows it).
    Engine::RectTransform* area = UIKit::Node("Slime Area", root, Vector2(0.5f, 0.5f), Vector2(0, 40), Vector2(360, 360));
    screen->slimeArea = area;
    screen->slimePicture = UIKit::MakeImage("Slime", area, SlimeSprite(), Color::white(), Vector2(0.5f, 0.5f), Vector2(0, 10),
                                            Vector2(300, 300));

    // The play button.
    Engine::Image* play = UIKit::MakePanel("Play Button", root, Palette::Green, Vector2(0.5f, 0.0f), Vector2(0, 200), Vector2(320, 110));
    play->raycastTarget = true;
    auto* button = play->gameObject()->AddComponent<Zandu::UI::JustButton>();
    button->m_img = play;
    screen->playButton = button;
    screen->playText = UIKit::MakeLabel("Label", play->transform(), "Level 1", 48, Vector2(0.5f, 0.5f), Vector2(0, 0),
                                        Vector2(290, 90));
    // An empty callback is not registered, since calling an empty std::function throws. The test
    // comes before the move, and the listener then owns the callback, which has to outlive this
    // function.
    if (onPlay) button->onClick.Add([onPlay = std::move(onPlay)] { onPlay(); });
    // Replaces the placeholder texts at once, so they don't show before the first LateUpdate.
    screen->Refresh();
    return screen;
}

} // namespace Quenza::Gulmora::Home
