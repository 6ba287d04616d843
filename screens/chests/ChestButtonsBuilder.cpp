/*
 * Builds the level and star chest buttons with their popups entirely in code. MakeChestButton lays
 * out one button and fills in the references that ChestButton animates, and MakeInfoPopup does the
 * same for the popup that shows progress. BuildChestButtons calls both for each chest and adds the
 * reward popup. Parts that depend on progress start hidden or empty, because the button's Refresh
 * and the popup's OnEnable set them from the save later.
 */
#include "screens/chests/ChestButtonsBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapePainter.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "screens/art/SkeletonFigures.h"
#include "screens/art/UIKit.h"
#include "screens/boosters/ItemArt.h"
#include "screens/chests/LevelChestButton.h"
#include "screens/chests/PopupChestInfo.h"
#include "screens/chests/StarChestButton.h"
#include "screens/rewards/PopupRewardChest.h"
#include "screens/rewards/RewardPopupsBuilder.h"
#include "startup/ProgressBar.h"

namespace LiveOps::UI {

using Engine::Color;
using Engine::Vector2;
namespace UIKit = Quenza::Gulmora::UIKit;
namespace ItemArt = Quenza::Gulmora::ItemArt;
namespace Palette = UIKit::Palette;
namespace Shapes = Engine::Shapes;

namespace {

/// Seconds after which a chest opened after a stage opens by itself.
constexpr float kAutoOpen = 3.0f;

// Stacks eight faint discs with radii from 62 down to 20 in steps of 6. The rim is covered by one
// layer and the centre by all eight, which gives a soft falloff without a gradient. The static
// local draws the sprite on the first call and shares it afterwards.
const std::shared_ptr<Engine::Sprite>& GlowSprite() {
    static const auto sprite = [] {
        Engine::ShapePainter p(128, 128);
        for (int i = 0; i < 8; ++i)
            p.Fill(Shapes::Circle(Vector2(64, 64), 62.0f - 6.0f * static_cast<float>(i)), Color(1.0f, 0.95f, 0.6f, 0.14f));
        return p.ToSprite("chest_glow");
    }();
    return sprite;
}

/// A filled bar: the track and a fill image driven by a progress bar.
ProgressBar* MakeBar(Engine::Transform* parent, Vector2 position, Vector2 size, Color colour) {
    Engine::Image* track = UIKit::MakeImage("Bar", parent, UIKit::PanelSprite(), Color(0.2f, 0.22f, 0.38f, 1.0f),
                                            Vector2(0.5f, 0.5f), position, size);
    // The fill is 10 units smaller than the track each way, so the track shows as a border: a 104
    // x 28 bar gets a 94 x 18 fill.
    Engine::Image* fill = UIKit::MakeImage("Fill", track->transform(), UIKit::FlatSprite(), colour, Vector2(0.5f, 0.5f),
                                           Vector2(0, 0), size - Vector2(10, 10));
    // The Filled type makes the fill amount cut the image; the image itself keeps its full size.
    fill->type = Engine::Image::Type::Filled;
    fill->SetFillAmount(0.0f);
    auto* bar = track->gameObject()->AddComponent<ProgressBar>();
    bar->fill = fill;
    return bar;
}

/// The button's look, shared by both chests.
template <class Button>
Button* MakeChestButton(Engine::Transform* home, const std::string& name, const std::string& skin, Vector2 anchor,
                        Vector2 position, Color barColour) {
    // Button must derive from ChestButton, as the lines below assign that class's members. The
    // component sits on the same object as the JustButton, so hiding that object hides the whole
    // chest and brings OnEnable when it is shown again.
    Zandu::UI::JustButton* press = ItemArt::MakeButton(name, home, Palette::Paper, anchor, position, Vector2(124, 142));
    press->scaleBounceEffect = true;
    auto* button = press->gameObject()->AddComponent<Button>();
    // Must be set before the component's Start runs, since Start adds the click handler only if
    // this reference is there.
    button->m_btnShowPopup = press;
    Engine::Transform* t = press->transform();
    Engine::Image* glow = UIKit::MakeImage("Glow", t, GlowSprite(), Color(1, 1, 1, 0), Vector2(0.5f, 0.5f), Vector2(0, 16),
                                           Vector2(150, 150));
    // Starts inactive and with zero alpha; EnableVFX activates it and fades it in.
    glow->gameObject()->SetActive(false);
    button->m_effect = glow;
    Engine::Image* icon = UIKit::MakeImage("Icon", t, Quenza::Gulmora::Art::RewardChestSprite(skin), Color::white(),
                                           Vector2(0.5f, 0.5f), Vector2(0, 16), Vector2(96, 82));
    icon->preserveAspect = true;
    button->m_Icon = icon;
    // The fly-ins both start from and land on the icon, so the same object serves as m_fxPosition
    // and m_Icon.
    button->m_fxPosition = icon->transform();
    button->m_bigIcon = Quenza::Gulmora::Art::RewardChestSprite(skin);
    button->m_progressBar = MakeBar(t, Vector2(0, -44), Vector2(104, 28), barColour);
    // ShowLooks switches this node against the ready label. The bar hangs on the button itself and
    // not on this node, so it stays active when the chest is full, and the label is placed at the
    // bar's own position, (0, -44).
    Engine::RectTransform* waiting = UIKit::Node("Waiting", t, Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(10, 10));
    button->m_waitingGroup = waiting->gameObject();
    Engine::TextLabel* ready = UIKit::MakeLabel("Ready", t, "OPEN!", 26.0f, Vector2(0.5f, 0.5f), Vector2(0, -44),
                                                Vector2(110, 34), Palette::Gold);
    ready->gameObject()->SetActive(false);
    button->m_readyGroup = ready->gameObject();
    Engine::Image* dot = UIKit::MakeImage("Notice", t, UIKit::DiscSprite(), Palette::Red, Vector2(1.0f, 1.0f), Vector2(-14, -14),
                                          Vector2(34, 34));
    UIKit::MakeLabel("Mark", dot->transform(), "!", 26.0f, Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(30, 30));
    // Hidden until SetFillAmount decides on the notice.
    dot->gameObject()->SetActive(false);
    button->m_notif = dot->gameObject();
    return button;
}

// Info must derive from PopupChestInfo, whose references are filled in here. The concrete type
// supplies the progress, the message and the event name; title, skin and colour are fixed at build
// time.
template <class Info>
Info* MakeInfoPopup(Engine::Transform* hub, const std::string& name, const std::string& title, const std::string& skin,
                    Color colour) {
    Engine::RectTransform* root = UIKit::Fill(name, hub);
    // Must come before the component is added: PopupChestInfo::OnEnable logs an impression, which
    // should happen when the popup is shown and not while it is being built.
    root->gameObject()->SetActive(false);
    Engine::Image* dimmer = root->gameObject()->AddComponent<Engine::Image>();
    dimmer->SetColor(Palette::Dimmer);
    // The full-screen dimmer takes the touches, so they do not reach the screen behind the popup.
    dimmer->raycastTarget = true;
    auto* popup = root->gameObject()->AddComponent<Info>();
    Engine::Image* body = UIKit::MakePanel("Body", root, Palette::Paper, Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(440, 530));
    Engine::Image* band = UIKit::MakeImage("Title", body->transform(), UIKit::PanelSprite(), colour, Vector2(0.5f, 1.0f),
                                           Vector2(0, -42), Vector2(440, 84));
    UIKit::MakeLabel("Text", band->transform(), title, 38.0f, Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(330, 60));
    Engine::Image* chest = UIKit::MakeImage("Chest", body->transform(), Quenza::Gulmora::Art::RewardChestSprite(skin),
                                            Color::white(), Vector2(0.5f, 1.0f), Vector2(0, -180), Vector2(190, 163));
    chest->preserveAspect = true;
    popup->m_progressBar = MakeBar(body->transform(), Vector2(0, -12), Vector2(320, 40), colour);
    // The text is a placeholder; Refresh replaces it each time the popup is enabled.
    popup->m_txtProgress = UIKit::MakeLabel("Progress", popup->m_progressBar->transform(), "0/0", 28.0f, Vector2(0.5f, 0.5f),
                                            Vector2(0, 0), Vector2(200, 36));
    popup->m_txtMessage = UIKit::MakeLabel("Message", body->transform(), "", 28.0f, Vector2(0.5f, 0.5f), Vector2(0, -78),
                                           Vector2(380, 70), Palette::Ink);
    Zandu::UI::JustButton* ok = ItemArt::MakeButton("BtnContinue", body->transform(), Palette::Green, Vector2(0.5f, 0.0f),
                                                    Vector2(0, 66), Vector2(260, 80));
    UIKit::MakeLabel("Label", ok->transform(), "Continue", 36.0f, Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(220, 56));
    popup->m_btnContinue = ok;
    popup->btnBack = ItemArt::MakeRoundButton("BtnClose", body->transform(), Palette::Red, UIKit::CrossSprite(),
                                              Vector2(1.0f, 1.0f), Vector2(-14, -14), 62.0f);
    return popup;
}

} // namespace

// The anchors put the level chest at the top left, (0, 1), and the star chest at the top right,
// (1, 1), so levelAt and starAt are offsets from different corners. The buttons belong to home and
// the popups to hub, because ShowClaimOrInfo pushes the popups on the hub.
ChestButtons BuildChestButtons(Engine::Transform* home, Engine::Transform* hub, Vector2 levelAt, Vector2 starAt) {
    ChestButtons made;
    made.level = MakeChestButton<LevelChestButton>(home, "LevelChest", "default", Vector2(0.0f, 1.0f), levelAt, Palette::Green);
    made.level->m_popupLevelChestInfo =
        MakeInfoPopup<PopupLevelChestInfo>(hub, "PopupLevelChestInfo", "Level Chest", "default", Palette::Orange);
    // The skin name matches the one given to the button and the info popup, so the same chest is
    // seen in all three.
    made.level->m_popupRewardChest = BuildPopupRewardChest(hub, "PopupLevelChest", "default", kAutoOpen);
    made.star = MakeChestButton<StarChestButton>(home, "StarChest", "star", Vector2(1.0f, 1.0f), starAt, Palette::Gold);
    made.star->m_popupStarChestInfo =
        MakeInfoPopup<PopupStarChestInfo>(hub, "PopupStarChestInfo", "Star Chest", "star", Palette::Purple);
    made.star->m_popupRewardChest = BuildPopupRewardChest(hub, "PopupStarChest", "star", kAutoOpen);
    return made;
}

} // namespace LiveOps::UI
