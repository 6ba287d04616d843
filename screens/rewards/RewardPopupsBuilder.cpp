/*
 * Builds the node trees of the two reward popups in code and connects them to the popups' fields.
 * MakeFrame makes the part they share: an inactive root, the tap area, the burst and the ribbon.
 * Each build function then adds an arranger holding one template view and a hint, and the chest
 * popup also gets its skeleton and buttons. The order of creation matters, since it sets the order
 * of siblings: the tap area comes first and the buttons later. Both popups are returned inactive,
 * and their Init fills in the rewards.
 */
#include "screens/rewards/RewardPopupsBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapePainter.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "framework/ui/layout/UICircleArranger.h"
#include "screens/art/SkeletonFigures.h"
#include "screens/art/UIKit.h"
#include "screens/boosters/ItemArt.h"
#include "screens/flyin/BurstFX.h"
#include "screens/rewards/PopupReward.h"
#include "screens/rewards/PopupRewardChest.h"
#include "screens/rewards/RewardView.h"
#include "sdk/skeletal/SkeletonGraphic.h"

namespace LiveOps::UI {

using Engine::Color;
using Engine::Vector2;
namespace UIKit = Quenza::Gulmora::UIKit;
namespace ItemArt = Quenza::Gulmora::ItemArt;
namespace Palette = UIKit::Palette;
namespace Shapes = Engine::Shapes;

namespace {

/// A soft round halo, white (tint it): the aura of a revealed reward and the popups' shine.
const std::shared_ptr<Engine::Sprite>& HaloSprite() {
    // Drawn on the first call and then shared by every image that uses it; the static keeps the
    // sprite alive.
    static const auto sprite = [] {
        constexpr int kSize = 128;
        Engine::ShapePainter p(kSize, kSize);
        // Eight circles with radii from 62 down to 13 lie on one another. With ordinary alpha
        // blending the rim has an opacity of 0.12 and the centre about 0.64 (1 - 0.88^8), which
        // gives the soft edge.
        for (int i = 0; i < 8; ++i)
            p.Fill(Shapes::Circle(Vector2(64, 64), 62.0f - 7.0f * static_cast<float>(i)), Color(1, 1, 1, 0.12f));
        return p.ToSprite("halo");
    }();
    return sprite;
}

/// A ribbon banner, white with an ink outline (tint it).
const std::shared_ptr<Engine::Sprite>& RibbonSprite() {
    static const auto sprite = [] {
        Engine::ShapePainter p(440, 110);
        // A tint multiplies the sprite's colours, so this grey makes the tails a darker shade of
        // whatever colour the ribbon gets.
        const Color dark(0.78f, 0.78f, 0.78f, 1.0f);
        // Mirrors one tail to both sides. The left one starts at x = 70, has its tips at 4 and its
        // notch at 26; the right one starts at 370, with tips at 436 and its notch at 414. The 4
        // pixels left at each edge hold the outline.
        for (float side : {-1.0f, 1.0f}) {
            const float x = 220 + side * 150;
            p.Outlined(Shapes::Polygon({Vector2(x, 26), Vector2(x + side * 66, 26), Vector2(x + side * 44, 52),
                                        Vector2(x + side * 66, 80), Vector2(x, 80)}),
                       dark, Palette::Ink, 5.0f);
        }
        // Painted after the tails so that it covers their inner ends.
        p.Outlined(Shapes::Box(Vector2(220, 60), Vector2(170, 34), 10), Color::white(), Palette::Ink, 5.0f);
        p.Fill(Shapes::Box(Vector2(220, 80), Vector2(156, 8), 6), Color(1, 1, 1, 0.35f));
        return p.ToSprite("ribbon");
    }();
    return sprite;
}

/// The pool's first reward view: an aura, a trail, the icon and the value under it.
RewardView* MakeRewardView(Engine::Transform* parent) {
    // The aura and trail are made before the icon and so lie behind it. The icon has no sprite and
    // the label no text until the view is given a reward.
    Engine::RectTransform* root = UIKit::Node("RewardView", parent, Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(130, 150));
    auto* view = root->gameObject()->AddComponent<RewardView>();
    Engine::Image* aura = UIKit::MakeImage("Aura", root, HaloSprite(), Color(1.0f, 0.92f, 0.5f, 0.9f), Vector2(0.5f, 0.5f),
                                           Vector2(0, 14), Vector2(170, 170));
    Engine::Image* trail = UIKit::MakeImage("Trail", root, HaloSprite(), Color(1, 1, 1, 0.5f), Vector2(0.5f, 0.5f),
                                            Vector2(0, 14), Vector2(110, 110));
    Engine::Image* icon = UIKit::MakeImage("Icon", root, nullptr, Color::white(), Vector2(0.5f, 0.5f), Vector2(0, 18),
                                           Vector2(96, 96));
    // Reward pictures of other shapes fit inside the 96 by 96 square without being stretched.
    icon->preserveAspect = true;
    view->m_imgIcon = icon;
    view->m_txtValue = UIKit::MakeLabel("Value", root, "", 34.0f, Vector2(0.5f, 0.5f), Vector2(0, -50), Vector2(170, 46));
    view->m_fxAura = aura->gameObject();
    view->m_fxTrail = trail->gameObject();
    // The template is itself a member of the pool, so while active it would count as a shown
    // reward.
    root->gameObject()->SetActive(false);
    return view;
}

// Sets the spread for a fan of views. The chest popup uses these limits as they are;
// BuildPopupReward replaces both degree limits after the call.
Zandu::UI::UICircleArranger* MakeArranger(Engine::Transform* parent, Vector2 position, float radius) {
    Engine::RectTransform* node = UIKit::Node("Rewards", parent, Vector2(0.5f, 0.5f), position, Vector2(10, 10));
    auto* arranger = node->gameObject()->AddComponent<Zandu::UI::UICircleArranger>();
    arranger->radius = radius;
    arranger->radiusStep = 130.0f;
    arranger->maxDegreeBetween = 38.0f;
    arranger->maxDegree = 150.0f;
    arranger->centerOnTop = true;
    arranger->tweenDuration = 0.35f;
    arranger->emitInterval = 0.06f;
    // Views grow from a fifth of their size to full size along a straight line: 0.6 at the halfway
    // point. The position curves run evenly from 0 to 1.
    arranger->scaleOverLifeTime = Engine::AnimationCurve::Linear(0, 0.2f, 1, 1);
    arranger->positionXOverMoveTime = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    arranger->positionYOverMoveTime = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    return arranger;
}

/// The shared frame of both popups: the dimmer taking the taps (they run `Back`), the burst and the ribbon.
template <class Popup>
Popup* MakeFrame(Engine::Transform* parent, const std::string& name, const std::string& title, Color ribbon, float ribbonY) {
    Engine::RectTransform* root = UIKit::Fill(name, parent);
    // Must come before the popup component is added. On an active object OnEnable would run at
    // once, and PopupReward would start a reveal with its fields still unset.
    root->gameObject()->SetActive(false);
    Engine::Image* dimmer = root->gameObject()->AddComponent<Engine::Image>();
    dimmer->SetColor(Color(0.04f, 0.05f, 0.14f, 0.8f));
    dimmer->raycastTarget = true;
    auto* popup = root->gameObject()->AddComponent<Popup>();
    Engine::RectTransform* tapArea = UIKit::Fill("TapArea", root);
    Engine::Image* hit = tapArea->gameObject()->AddComponent<Engine::Image>();
    // Fully transparent, yet it still takes taps, because raycastTarget and not the colour decides
    // that.
    hit->SetColor(Color(0, 0, 0, 0));
    hit->raycastTarget = true;
    auto* tap = tapArea->gameObject()->AddComponent<Engine::Button>();
    const Engine::Ref<Popup> ref(popup);
    // Back is virtual, so the same tap area opens the chest in one popup and closes the other once
    // it is unlocked.
    tap->onClick.Add([ref] {
        if (ref) ref->Back();
    });
    Engine::Image* burst = UIKit::MakeImage("OpenFx", root, HaloSprite(), Color(1.0f, 0.86f, 0.4f, 1.0f), Vector2(0.5f, 0.5f),
                                            Vector2(0, 60), Vector2(420, 420));
    auto* burstFx = burst->gameObject()->AddComponent<BurstFX>();
    burstFx->image = burst;
    burstFx->duration = 0.8f;
    burstFx->endScale = 1.6f;
    // Stays off until IEReveal turns it on; OnDisable in the base class turns it off again.
    burst->gameObject()->SetActive(false);
    popup->m_rewardOpenFx = burstFx;
    Engine::Image* band = UIKit::MakeImage("Ribbon", root, RibbonSprite(), ribbon, Vector2(0.5f, 0.5f), Vector2(0, ribbonY),
                                           Vector2(440, 110));
    // A child of the ribbon, so the title follows when the ribbon is moved.
    UIKit::MakeLabel("Title", band->transform(), title, 44.0f, Vector2(0.5f, 0.5f), Vector2(0, 6), Vector2(320, 60));
    return popup;
}

} // namespace

PopupReward* BuildPopupReward(Engine::Transform* parent) {
    PopupReward* popup = MakeFrame<PopupReward>(parent, "PopupReward", "Rewards!", Palette::Header, 320.0f);
    Engine::Transform* root = popup->transform();
    Zandu::UI::UICircleArranger* arranger = MakeArranger(root, Vector2(0, -10), 150.0f);
    // Turns the fan into a full ring: at 60 degrees apart, six steps go once round 360.
    arranger->maxDegree = 360.0f;
    arranger->maxDegreeBetween = 60.0f;
    // IEReveal uses this arranger's node as the parent of the views, so the template is built
    // under the same node.
    popup->m_rwViewsAlignment = arranger;
    // The pool needs this first view: IEReveal shows no rewards when the pool is empty.
    popup->m_rewardViews.emplace_back(MakeRewardView(arranger->transform()));
    // The text is a placeholder that Init replaces with the localized one.
    popup->m_txtTapToOpen = UIKit::MakeLabel("TapHint", root, "Tap to continue", 32.0f, Vector2(0.5f, 0.5f), Vector2(0, -300),
                                             Vector2(400, 50));
    return popup;
}

PopupRewardChest* BuildPopupRewardChest(Engine::Transform* parent, const std::string& name, const std::string& skin,
                                        float autoOpenAfter) {
    // Only the skin "star" gets the purple ribbon; any other name, "default" included, gets
    // orange.
    PopupRewardChest* popup = MakeFrame<PopupRewardChest>(parent, name, "Chest!", skin == "star" ? Palette::Purple : Palette::Orange,
                                                          330.0f);
    Engine::Transform* root = popup->transform();
    // Kept on the popup as well as set on the skeleton below, because Init applies chestSkin again
    // for each opening.
    popup->chestSkin = skin;
    popup->m_autoOpenAfter = autoOpenAfter;
    Engine::RectTransform* chestNode = UIKit::Node("Chest", root, Vector2(0.5f, 0.5f), Vector2(0, -90), Vector2(300, 300));
    auto* chest = chestNode->gameObject()->AddComponent<Sdk::Skeletal::SkeletonGraphic>();
    // Comes before the skin and animation calls, which work on the skeleton loaded here.
    chest->Initialize(Quenza::Gulmora::Art::RewardChest());
    chest->SetSkin(skin);
    chest->startingAnimation = "idle";
    chest->startingLoop = true;
    chest->animationState().SetAnimation(0, "idle", true);
    popup->m_animChest = chest;

    Zandu::UI::UICircleArranger* arranger = MakeArranger(root, Vector2(0, -60), 190.0f);
    popup->m_rwViewsAlignment = arranger;
    popup->m_rewardViews.emplace_back(MakeRewardView(arranger->transform()));
    popup->m_txtTapToOpen = UIKit::MakeLabel("TapHint", root, "Tap to open", 32.0f, Vector2(0.5f, 0.5f), Vector2(0, -290),
                                             Vector2(400, 50));

    // Overlaps the hint, which is centred at -290. That works because the two are not shown
    // together: FinishReveal shows one or the other, and a completed doubling swaps them.
    Zandu::UI::JustButton* x2 = ItemArt::MakeButton("BtnX2", root, Palette::Orange, Vector2(0.5f, 0.5f), Vector2(0, -300),
                                                    Vector2(300, 86));
    UIKit::MakeImage("Ad", x2->transform(), ItemArt::AdSprite(), Color::white(), Vector2(0.5f, 0.5f), Vector2(-90, 0),
                     Vector2(52, 52));
    UIKit::MakeLabel("Label", x2->transform(), "Claim x2", 36.0f, Vector2(0.5f, 0.5f), Vector2(28, 0), Vector2(200, 60));
    x2->gameObject()->SetActive(false);
    popup->m_btnX2Reward = x2;
    // Sits below the doubling button with a gap of 20: that one ends at -300 - 43 = -343, and this
    // one begins at -395 + 32 = -363.
    Zandu::UI::JustButton* skip = ItemArt::MakeButton("BtnSkip", root, Color(0.55f, 0.58f, 0.7f, 1.0f), Vector2(0.5f, 0.5f),
                                                      Vector2(0, -395), Vector2(220, 64));
    UIKit::MakeLabel("Label", skip->transform(), "No, thanks", 30.0f, Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(200, 50));
    // Hidden like the doubling button until FinishReveal finds that the offer applies.
    skip->gameObject()->SetActive(false);
    popup->m_btnSkipX2 = skip;
    // Anchored to the top right corner, unlike the centred parts, so it keeps its distance from
    // that corner on any screen size.
    popup->btnBack = ItemArt::MakeRoundButton("BtnClose", root, Palette::Red, UIKit::CrossSprite(), Vector2(1.0f, 1.0f),
                                              Vector2(-50, -110), 62.0f);
    return popup;
}

} // namespace LiveOps::UI
