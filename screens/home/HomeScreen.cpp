/*
 * Builds the home screen in code and shows the saved coins and lives on it. BuildHomeScreen fills
 * the canvas with a drawn backdrop, adds the panels, title, slime and play button, and stores the
 * parts needed later in the HomeScreen component. Refresh reads the save data when it is called,
 * so a change there shows at the next call. PlayButtonShown looks up the button of whichever play
 * look is active.
 */
#include "screens/home/HomeScreen.h"

#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapePainter.h"
#include "engine/ui/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "screens/home/PlayButton.h"
#include "screens/home/PlayerRenderer.h"
#include "screens/art/UIKit.h"
#include "liveops/models/SaveDataCollection.h"

namespace Quenza::Gulmora::Home {

using Engine::Color;
using Engine::Vector2;
namespace Shapes = Engine::Shapes;
namespace Palette = UIKit::Palette;

namespace {

const Color kSkyTop(0.36f, 0.72f, 1.0f, 1.0f);
const Color kSkyBottom(0.62f, 0.9f, 0.72f, 1.0f);

/// A tall backdrop: sky blue fading into a light green meadow, with soft clouds and a few hills.
const std::shared_ptr<Engine::Sprite>& BackdropSprite() {
    // Drawn at the first call and kept for the rest of the run; later calls return the same
    // sprite.
    static const auto sprite = [] {
        constexpr int kW = 135, kH = 240;
        Engine::ShapePainter painter(kW, kH);
        for (int y = 0; y < kH; ++y) {
            // Dividing by 239 makes t run from exactly 0 in the first row to exactly 1 in the
            // last, so both end colours appear unmixed.
            const float t = static_cast<float>(y) / (kH - 1);
            const Color row = Color::Lerp(kSkyTop, kSkyBottom, t);
            painter.Fill(Shapes::Box(Vector2(kW * 0.5f, y + 0.5f), Vector2(kW * 0.5f + 1.0f, 0.5f)), row);
        }
        const Color cloud(1.0f, 1.0f, 1.0f, 0.55f);
        for (const Vector2 c : {Vector2(28, 40), Vector2(100, 62), Vector2(60, 22)}) {
            painter.Fill(Shapes::Union(Shapes::Ellipse(c, Vector2(16, 6)), Shapes::Circle(c + Vector2(-4, -4), 6)), cloud);
        }
        // Both hills are centred below the last row, at y 250 and 256 in a picture 240 high, so
        // just their upper parts show; the second is painted over the first.
        painter.Fill(Shapes::Ellipse(Vector2(25, 250), Vector2(70, 48)), Color(0.42f, 0.8f, 0.46f, 1.0f));
        painter.Fill(Shapes::Ellipse(Vector2(115, 256), Vector2(70, 44)), Color(0.35f, 0.74f, 0.4f, 1.0f));
        return painter.ToSprite("home_backdrop");
    }();
    return sprite;
}

} // namespace

void HomeScreen::Refresh() {
    const auto* saves = LiveOps::Data::SaveDataCollection::Instance();
    // Missing save data, or a missing player in it, counts as 0 coins and 0 lives.
    const LiveOps::Data::PlayerData* player = saves ? saves->player.data.get() : nullptr;
    const int coins = player ? player->coin : 0;
    const int lives = player ? player->live : 0;
    // The text is set only when the number differs, so repeated calls leave an unchanged label
    // alone.
    if (Engine::TextLabel* t = coinsText.Get(); t && t->text() != std::to_string(coins)) t->SetText(std::to_string(coins));
    if (Engine::TextLabel* t = livesText.Get(); t && t->text() != std::to_string(lives)) t->SetText(std::to_string(lives));
}

Engine::Button* HomeScreen::PlayButtonShown() const {
    const PlayButton* play = playButton.Get();
    if (play == nullptr) return nullptr;
    // The looks are tried in this order and the first one active in the hierarchy wins. While a
    // parent of the play button is hidden none of them is active, and the result is null.
    for (const auto& look : {play->m_playButton, play->m_playButtonHard, play->m_playButtonSuperHard})
        if (look && look->activeInHierarchy()) return look->GetComponentInChildren<Engine::Button>();
    return nullptr;
}

HomeScreen* BuildHomeScreen(Engine::Transform* canvas, std::function<void()> onPlay) {
    Engine::RectTransform* root = UIKit::Fill("Home UI", canvas);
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

    // The slime, drawn by its projector's camera into a screen-sized texture.
    screen->slime = BuildPlayerRenderer(root);

    screen->playButton = BuildPlayButton(root, std::move(onPlay));
    // Has to follow the creation of both labels: it replaces their initial "0" with the saved
    // numbers.
    screen->Refresh();
    return screen;
}

} // namespace Quenza::Gulmora::Home
