/*
 * Builds the node tree that a TweenFXManager plays from and stores the pieces in the manager's
 * fields. The helpers at the top draw shared sprites and make flying-item templates, their
 * settings and the reward popup; BuildTweenFXManager calls them and wires the results together.
 * The root stays inactive from its creation until the last field is set, so the manager is not
 * active while half filled. Creation order matters because later siblings are drawn over earlier
 * ones.
 */
#include "screens/flyin/TweenFXManagerBuilder.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapePainter.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "screens/art/UIKit.h"
#include "screens/boosters/ItemArt.h"
#include "screens/flyin/BurstFX.h"
#include "screens/flyin/PopupTweenReward.h"
#include "screens/flyin/TweenFXManager.h"
#include "screens/flyin/TweenItemCollect.h"
#include "screens/flyin/TweenItemFloatUp.h"
#include "screens/flyin/TweenItemOnWayPoints.h"

namespace LiveOps::UI {

using Engine::Color;
using Engine::Vector2;
namespace UIKit = Quenza::Gulmora::UIKit;
namespace ItemArt = Quenza::Gulmora::ItemArt;
namespace Palette = UIKit::Palette;
namespace Shapes = Engine::Shapes;

namespace {

constexpr float kPi = 3.14159265f;

/// A burst of light: a warm core and twelve tapering rays, white so a tint colours it.
const std::shared_ptr<Engine::Sprite>& BurstSprite() {
    // The static local is painted on the first call and then shared, so the popup's shine and the
    // arrival burst use one sprite and differ only in tint and size.
    static const auto sprite = [] {
        constexpr int kSize = 160;
        Engine::ShapePainter p(kSize, kSize);
        const Vector2 c(kSize / 2.0f, kSize / 2.0f);
        for (int i = 0; i < 12; ++i) {
            // Rays stand 30 degrees apart (pi / 6), so i = 3 points along the y axis. Even rays
            // are long and wide, odd ones short and narrow. The longest, 78, stays inside the
            // canvas, whose half size is 80; a larger radius than that would be cut off at the
            // edge.
            const float a = static_cast<float>(i) * kPi / 6.0f;
            const float w = i % 2 == 0 ? 0.13f : 0.08f;
            const float r = i % 2 == 0 ? 78.0f : 58.0f;
            p.Fill(Shapes::Triangle(c, c + Vector2(r * std::cos(a - w), r * std::sin(a - w)), c + Vector2(r * std::cos(a + w), r * std::sin(a + w))),
                   Color(1, 1, 1, 0.7f));
        }
        // Five stacked discs with radii 34, 28, 22, 16 and 10: one faint layer covers the outer
        // ring and all five cover the middle, so the core brightens inwards without a hard rim.
        for (int i = 0; i < 5; ++i) p.Fill(Shapes::Circle(c, 34.0f - 6.0f * static_cast<float>(i)), Color(1, 1, 1, 0.22f));
        return p.ToSprite("burst");
    }();
    return sprite;
}

/// A flying-item template named `name`: one icon `iconSize` large and an optional value label.
TweenItemCollect* MakeCollect(const std::string& name, Engine::Transform* parent, float iconSize, bool label,
                              std::shared_ptr<TweenItemCollectSettings> settings) {
    Engine::RectTransform* root = UIKit::Node(name, parent, Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(10, 10));
    // Switched off before the component is added, so the template itself stays hidden and idle.
    root->gameObject()->SetActive(false);
    auto* collect = root->gameObject()->AddComponent<TweenItemCollect>();
    Engine::Image* icon = UIKit::MakeImage("Item", root, UIKit::CoinSprite(), Color::white(), Vector2(0.5f, 0.5f),
                                           Vector2(0, 0), Vector2(iconSize, iconSize));
    icon->preserveAspect = true;
    auto* item = icon->gameObject()->AddComponent<TweenItem>();
    item->imgIcon = icon;
    // The template holds exactly one item, and BuildTweenFXManager reaches it through front() to
    // change the icon, so this entry must exist before MakeCollect returns.
    collect->m_fxItems.emplace_back(item);
    if (label)
        collect->m_txtValue = UIKit::MakeLabel("Value", root, "", 40.0f, Vector2(0.5f, 0.5f), Vector2(0, 40), Vector2(220, 56),
                                               Palette::Gold);
    // The settings are held through a shared pointer, not copied: two templates given the same
    // object would change together, so BuildTweenFXManager makes one per template.
    collect->m_settings = std::move(settings);
    collect->m_initParent = parent;
    return collect;
}

std::shared_ptr<TweenItemCollectSettings> Settings(int speed, float emit, TweenMoveType move, float scaleEnd) {
    auto s = std::make_shared<TweenItemCollectSettings>();
    s->moveSpeed = speed;
    s->emitDelay = emit;
    s->moveType = move;
    // Icons shrink a little as they near the counter.
    s->scaleXOverMoveTime = Engine::AnimationCurve::Linear(0, 1, 1, scaleEnd);
    // Uses the same end value as the x curve, so the icon keeps its proportions.
    s->scaleYOverMoveTime = Engine::AnimationCurve::Linear(0, 1, 1, scaleEnd);
    return s;
}

// With `adIcon` the icon sits left of the centre by 30% of the width and the text moves 24 to the
// right to make room: on a button 280 wide the icon's centre is at x = -84.
Zandu::UI::JustButton* LabelledButton(const std::string& name, Engine::Transform* parent, Color colour, Vector2 position,
                                      Vector2 size, const std::string& text, bool adIcon) {
    Zandu::UI::JustButton* button = ItemArt::MakeButton(name, parent, colour, Vector2(0.5f, 0.5f), position, size);
    if (adIcon)
        UIKit::MakeImage("Ad", button->transform(), ItemArt::AdSprite(), Color::white(), Vector2(0.5f, 0.5f),
                         Vector2(-size.x * 0.3f, 0), Vector2(48, 48));
    UIKit::MakeLabel("Label", button->transform(), text, 34.0f, Vector2(0.5f, 0.5f), Vector2(adIcon ? 24.0f : 0.0f, 0),
                     Vector2(size.x - 40.0f, size.y - 12.0f));
    return button;
}

// Returns the popup inactive. Claim and x2 share the position (0, -170), so they overlap if both
// are shown. The skip button's top edge is at -238, 26 below the bottom edge of x2 at -212.
PopupTweenReward* MakePopup(Engine::Transform* parent) {
    Engine::RectTransform* root = UIKit::Fill("PopupTweenReward", parent);
    root->gameObject()->SetActive(false);
    auto* popup = root->gameObject()->AddComponent<PopupTweenReward>();
    Engine::Image* back = root->gameObject()->AddComponent<Engine::Image>();
    // Starts fully transparent, with only the dark tint set. The image is on the popup's root, so
    // it fills the whole area and lies behind the shine and the buttons.
    back->SetColor(Color(0.03f, 0.04f, 0.1f, 0.0f));
    back->raycastTarget = true; // the stage below takes no tap while a reward is shown
    popup->m_imgBackground = back;
    Engine::Image* shine = UIKit::MakeImage("Shine", root, BurstSprite(), Color(1.0f, 0.88f, 0.4f, 0.6f), Vector2(0.5f, 0.5f),
                                            Vector2(0, 70), Vector2(380, 380));
    popup->m_showPoint = shine->rectTransform();
    popup->m_btnClose = LabelledButton("BtnClose", root, Palette::Green, Vector2(0, -170), Vector2(260, 84), "Claim", false);
    popup->m_btnX2Reward = LabelledButton("BtnX2", root, Palette::Orange, Vector2(0, -170), Vector2(280, 84), "x2", true);
    popup->m_btnSkipX2 = LabelledButton("BtnSkip", root, Color(0.55f, 0.58f, 0.7f, 1.0f), Vector2(0, -270), Vector2(220, 64),
                                        "No, thanks", false);
    popup->m_moveType = TweenMoveType::Jump;
    popup->m_showMoveSpeed = 500;
    popup->m_endMoveSpeed = 1400;
    popup->m_showScale = 2;
    return popup;
}

/// The dimmer's veil: half see-through, so that at its full alpha the counters the icons fly to still show.
const std::shared_ptr<Engine::Sprite>& DimmerSprite() {
    static const auto sprite = [] {
        Engine::ShapePainter p(8, 8);
        // The box is larger than the 8 by 8 canvas, so each pixel gets the same alpha and no soft
        // edge shows when the sprite is stretched. At the overlay's 0.96 the veil covers about
        // 0.53 (0.55 * 0.96).
        p.Fill(Shapes::Box(Vector2(4, 4), Vector2(16, 16)), Color(1, 1, 1, 0.55f));
        return p.ToSprite("dimmer");
    }();
    return sprite;
}

} // namespace

// Fills the templates, object lists, popup and dimmer only; target references such as `m_coinView`
// are not set here. The returned manager belongs to a node under `parent`.
TweenFXManager* BuildTweenFXManager(Engine::Transform* parent) {
    Engine::RectTransform* root = UIKit::Fill("TweenFXManager", parent);
    root->gameObject()->SetActive(false);
    auto* fx = root->gameObject()->AddComponent<TweenFXManager>();
    Engine::Transform* t = root;

    // The dimmer lies lowest; the flights, movers and bursts go over it as they are made.
    Engine::RectTransform* dimmer = UIKit::Fill("Dimmer", t);
    auto* dim = dimmer->gameObject()->AddComponent<Engine::Image>();
    dim->SetSprite(DimmerSprite());
    dim->SetColor(Color(0.03f, 0.04f, 0.1f, 0.0f));
    // Taps pass through the dimmer, unlike the popup's background, so the screen below stays
    // usable during a fade.
    dim->raycastTarget = false;
    dimmer->gameObject()->SetActive(false);
    fx->m_imgDarkBackground = dim;

    fx->m_coinCollect = MakeCollect("CoinCollect", t, 54.0f, true, Settings(2000, 0.06f, TweenMoveType::Liner, 0.8f));
    fx->m_itemCollect = MakeCollect("ItemCollect", t, 72.0f, true, Settings(1600, 0.12f, TweenMoveType::Jump, 0.7f));
    fx->m_collectionItemCollect = MakeCollect("CollectionItemCollect", t, 80.0f, true, Settings(1400, 0.1f, TweenMoveType::Jump, 0.6f));
    fx->m_collectionRewardCollect = MakeCollect("CollectionRewardCollect", t, 80.0f, true, Settings(1400, 0.1f, TweenMoveType::Jump, 0.6f));
    fx->m_levelChestPointCollect = MakeCollect("LevelChestPointCollect", t, 40.0f, true, Settings(1800, 0.08f, TweenMoveType::Liner, 0.8f));
    fx->m_starChestPointCollect = MakeCollect("StarChestPointCollect", t, 44.0f, true, Settings(1800, 0.08f, TweenMoveType::Liner, 0.8f));
    // MakeCollect gives every template the coin sprite, so the two chest-point templates swap in
    // their own here, after they are made.
    if (auto* star = fx->m_starChestPointCollect->m_fxItems.front()->imgIcon.Get()) star->SetSprite(UIKit::StarSprite(true));
    if (auto* point = fx->m_levelChestPointCollect->m_fxItems.front()->imgIcon.Get()) point->SetSprite(UIKit::TickSprite());
    // The chest rises from its button to the middle and grows there before it opens.
    auto chest = Settings(900, 0.1f, TweenMoveType::Jump, 2.2f);
    // Settings() has no parameters for the delay and the start offset, so they are set on the
    // chest's own object. Its icon grows from 120 to 264 (120 * 2.2).
    chest->moveDelay = 0.2f;
    chest->startYOffset = 30.0f;
    fx->m_chestCollect = MakeCollect("ChestCollect", t, 120.0f, false, chest);

    // The start marker: the middle of the screen.
    Engine::RectTransform* markers = UIKit::Node("StartPoints", t, Vector2(0.5f, 0.5f), Vector2(0, 40), Vector2(10, 10));
    // Sits at its parent's origin, which is 40 above the centre. The movers' first way point aims
    // at that same parent, so moving it shifts both the start of flights and the movers' stop.
    Engine::RectTransform* marker = UIKit::Node("StartPoint", markers, Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(10, 10));
    fx->m_defaultStartPoints.emplace_back(marker);

    // Movers: a rise to the middle, then the way to the reward's target (set per flight).
    Engine::RectTransform* wayRoot = UIKit::Node("ItemOnWayPoints", t, Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(10, 10));
    wayRoot->gameObject()->SetActive(false);
    auto* way = wayRoot->gameObject()->AddComponent<TweenItemOnWayPoints>();
    way->moveType = TweenMoveType::Jump;
    TweenItemOnWayPoints::WayPoint up;
    up.target = markers;
    up.moveSpeed = 900;
    up.targetScale = 1.4f;
    TweenItemOnWayPoints::WayPoint to;
    to.moveSpeed = 1500;
    to.targetScale = 0.6f;
    to.delay = 0.4f;
    // The way points are copied into the list, so their fields must be set before this line. Their
    // order is the route: up to the middle at scale 1.4, then on to the target at 0.6.
    way->wayPoints = {up, to};
    fx->m_itemOnWayPoints.emplace_back(way);

    Engine::RectTransform* floatRoot = UIKit::Node("ItemFloatUp", t, Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(10, 10));
    floatRoot->gameObject()->SetActive(false);
    auto* floatUp = floatRoot->gameObject()->AddComponent<TweenItemFloatUp>();
    // A canvas group's alpha applies to everything beneath its node, so whatever is placed there
    // can fade as one.
    floatUp->m_canvasGroup = floatRoot->gameObject()->AddComponent<Engine::CanvasGroup>();
    floatUp->m_height = 160.0f;
    fx->m_itemFloatUps.emplace_back(floatUp);

    Engine::Image* burst = UIKit::MakeImage("Burst", t, BurstSprite(), Color(1.0f, 0.9f, 0.45f, 1.0f), Vector2(0.5f, 0.5f),
                                            Vector2(0, 0), Vector2(150, 150));
    burst->gameObject()->SetActive(false);
    auto* burstFx = burst->gameObject()->AddComponent<BurstFX>();
    burstFx->image = burst;
    fx->m_burstParticle.emplace_back(burstFx);

    fx->m_popupTweenReward = MakePopup(t);
    // Only the root is switched on; the templates, dimmer and popup were switched off individually
    // and stay hidden.
    root->gameObject()->SetActive(true);
    return fx;
}

} // namespace LiveOps::UI
