/*
 * Builds and runs a row of three offer pages with a dot for each, shown on the lose screen.
 * BuildLoseOfferCarousel creates the nodes, invisible at first, and hands the manager its packs,
 * dots and scroll view. Enabling the manager schedules Init, which picks the pages to show and
 * calls MoveFocus to choose the starting page and fade the group in. Later page changes reach
 * OnItemChange, which repaints the dots, and buying the premium or no-ads pack ends in PlayOn. The
 * delay and the fade carry the manager as their id, so one Kill stops both.
 */
#include "screens/stage/LoseOfferCarousel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ShapePainter.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "framework/ui/scroll/HorizontalSnapScrollView.h"
#include "game/play/VisualBehaviours.h"
#include "screens/art/UIKit.h"
#include "screens/shop/ShopItemBase.h"
#include "screens/stage/StageLosePanel.h"
#include "screens/stage/StageScreenArt.h"
#include "sdk/tween/Shortcuts.h"
#include "sdk/tween/Tween.h"

namespace Quenza::Gulmora {

using Sdk::Tween::Tweens;

// The inited flag and the listener tokens are not copied, because they describe listeners the
// source registered; a copy gets its own in Start and OnEnable.
StageLoseIAPOfferManager::StageLoseIAPOfferManager(const StageLoseIAPOfferManager& other)
    : Cloneable(other), indicatorActive(other.indicatorActive), indicatorInactive(other.indicatorInactive),
      indicatorList(other.indicatorList), snapScrollView(other.snapScrollView), premiumPack(other.premiumPack),
      noAdsPack(other.noAdsPack), beginnerPack(other.beginnerPack), stageLosePanel(other.stageLosePanel),
      canvasGroup(other.canvasGroup) {}

void StageLoseIAPOfferManager::OnRemap(const Engine::RefRemap& remap) {
    MonoBehaviour::OnRemap(remap);
    // The dots and the other references lead to scene objects and need remapping; the two
    // indicator sprites are shared assets and stay as copied.
    for (auto& dot : indicatorList) remap(dot);
    remap(snapScrollView);
    remap(premiumPack);
    remap(noAdsPack);
    remap(beginnerPack);
    remap(stageLosePanel);
    remap(canvasGroup);
}

void StageLoseIAPOfferManager::Start() {
    inited = true;
    const Engine::Ref<StageLoseIAPOfferManager> self(this);
    auto playOn = [self] {
        if (StageLoseIAPOfferManager* manager = self.Get()) manager->PlayOn();
    };
    // Slots 0 and 1 belong to premium and no-ads in this order, and OnDestroy removes by the same
    // slots. These listeners are added once in Start and stay through disabling, unlike the index
    // listener.
    if (LiveOps::UI::ShopItemBase* pack = premiumPack.Get()) m_buyTokens[0] = pack->onBuy.Add(playOn);
    if (LiveOps::UI::ShopItemBase* pack = noAdsPack.Get()) m_buyTokens[1] = pack->onBuy.Add(playOn);
}

void StageLoseIAPOfferManager::OnEnable() {
    Tweens::Kill(this);
    const Engine::Ref<StageLoseIAPOfferManager> self(this);
    // Unscaled: the lose screen may stand over a stopped game clock.
    Tweens::DelayedCall(kInitDelay, [self] {
        if (StageLoseIAPOfferManager* manager = self.Get()) manager->Init();
    }, true).SetId(this);
    if (Zandu::UI::HorizontalSnapScrollView* view = snapScrollView.Get())
        m_indexToken = view->onIndexChanged.Add([self](int index) {
            if (StageLoseIAPOfferManager* manager = self.Get()) manager->OnItemChange(index);
        });
}

void StageLoseIAPOfferManager::OnDisable() {
    Tweens::Kill(this);
    // Without the removal, each new enable would add another listener and one page change would
    // repaint the dots several times.
    if (m_indexToken >= 0)
        if (Zandu::UI::HorizontalSnapScrollView* view = snapScrollView.Get()) view->onIndexChanged.Remove(m_indexToken);
    m_indexToken = -1;
}

void StageLoseIAPOfferManager::OnDestroy() {
    Tweens::Kill(this);
    if (LiveOps::UI::ShopItemBase* pack = premiumPack.Get()) pack->onBuy.Remove(m_buyTokens[0]);
    if (LiveOps::UI::ShopItemBase* pack = noAdsPack.Get()) pack->onBuy.Remove(m_buyTokens[1]);
}

// Offers either the no-ads pack or the premium pack, never both: while no-ads is available premium
// is hidden, and otherwise, also when there is no no-ads pack at all, premium takes its place. The
// beginner pack is not switched here.
void StageLoseIAPOfferManager::Init() {
    if (!inited) return;
    // Hidden while pages are switched and scrolled; MoveFocus fades it in at the end.
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = 0.0f;
    const bool noAds = noAdsPack && noAdsPack->IsAvailable();
    if (noAdsPack) noAdsPack->gameObject()->SetActive(noAds);
    if (premiumPack) premiumPack->gameObject()->SetActive(!noAds);
    // Must follow the switching of the pages and come before MoveFocus, which reads the view's
    // items.
    if (Zandu::UI::HorizontalSnapScrollView* view = snapScrollView.Get()) view->Validate();
    MoveFocus();
}

// Starts on the beginner pack when it is available and otherwise on page 0. The index is searched
// for in the view's own items, since a page's place there need not match its build order; if the
// page is not found, 0 stands.
void StageLoseIAPOfferManager::MoveFocus() {
    int index = 0;
    if (Zandu::UI::HorizontalSnapScrollView* view = snapScrollView.Get()) {
        if (beginnerPack && beginnerPack->IsAvailable())
            if (auto* page = beginnerPack->gameObject()->GetComponent<Zandu::UI::SnapScrollItem>()) {
                const auto& items = view->Items();
                for (std::size_t i = 0; i < items.size(); ++i)
                    if (items[i].Get() == page) index = static_cast<int>(i);
            }
        view->MoveToItem(index, true);
    }
    // Called directly so that the dots are painted even if the move reports no change, as it may
    // when the view already stands at that page.
    OnItemChange(index);
    if (Engine::CanvasGroup* group = canvasGroup.Get())
        Sdk::Tween::Fade(group, 1.0f, kFadeDuration).SetDelay(kFadeDelay).SetUpdate(true).SetId(this);
}

// Finds the dot by the page's link, not by its number. Suppose premium is hidden and the view
// lists only the other two: index 0 is then the no-ads page, whose dot is indicatorList[1], and
// the link still finds it. An index out of range, a page without a link or a missing view leaves
// all dots inactive.
void StageLoseIAPOfferManager::OnItemChange(int index) {
    Engine::GameObject* linked = nullptr;
    if (Zandu::UI::HorizontalSnapScrollView* view = snapScrollView.Get()) {
        const auto& items = view->Items();
        if (index >= 0 && index < static_cast<int>(items.size()))
            if (Zandu::UI::SnapScrollItem* item = items[static_cast<std::size_t>(index)].Get())
                if (auto* link = item->gameObject()->GetComponent<LinkedActivation>()) linked = link->linkedObject.Get();
    }
    for (auto& dot : indicatorList)
        if (Engine::Image* image = dot.Get())
            image->SetSprite(linked != nullptr && image->gameObject() == linked ? indicatorActive : indicatorInactive);
}

void StageLoseIAPOfferManager::PlayOn() {
    if (StageLosePanel* panel = stageLosePanel.Get()) panel->PlayOnNoCondition(kPlayOnSeconds);
}

// --- the built carousel --------------------------------------------------------------------------------------

namespace {

using Engine::Color;
using Engine::ShapePainter;
using Engine::Vector2;
namespace Shapes = Engine::Shapes;
namespace Palette = UIKit::Palette;
using Palette::Ink;

const Vector2 kCentre(0.5f, 0.5f);
const Vector2 kPageSize(440.0f, 190.0f);

// The sprite is painted on the first call and kept in a static, so later calls return the same
// one. Coordinates are on a 128 by 128 canvas with y growing downwards: the crown's tips are at y
// 24 and 40 and its base is at 98.
const std::shared_ptr<Engine::Sprite>& CrownSprite() {
    static const auto sprite = [] {
        ShapePainter painter(128);
        painter.Outlined(Shapes::Polygon({Vector2(14, 98), Vector2(10, 40), Vector2(40, 66), Vector2(64, 24),
                                          Vector2(88, 66), Vector2(118, 40), Vector2(114, 98)}),
                         Palette::Gold, Ink, 4.0f);
        painter.Outlined(Shapes::Box(Vector2(64, 104), Vector2(52, 10), 4.0f), Shapes::Shade(Palette::Gold, 0.85f), Ink, 4.0f);
        painter.Outlined(Shapes::Circle(Vector2(64, 72), 9.0f), Palette::Red, Ink, 3.0f);
        painter.Outlined(Shapes::Circle(Vector2(10, 38), 7.0f), Palette::Blue, Ink, 3.0f);
        painter.Outlined(Shapes::Circle(Vector2(64, 20), 7.0f), Palette::Green, Ink, 3.0f);
        painter.Outlined(Shapes::Circle(Vector2(118, 38), 7.0f), Palette::Blue, Ink, 3.0f);
        return painter.ToSprite("offer_crown");
    }();
    return sprite;
}

// A red "no" sign, drawn over the ad badge.
const std::shared_ptr<Engine::Sprite>& NoSignSprite() {
    static const auto sprite = [] {
        ShapePainter painter(128);
        const Shapes::Shape ring = Shapes::Ring(Vector2(64, 64), 52.0f, 8.0f);
        // Turned by pi/4 radians, which is 45 degrees, and joined with the ring before painting so
        // that no ink line is drawn where the two meet.
        const Shapes::Shape bar = Shapes::Turned(Shapes::Box(Vector2(64, 64), Vector2(52, 8)), Vector2(64, 64), 0.785398f);
        painter.Outlined(Shapes::Union(ring, bar), Palette::Red, Ink, 3.5f);
        return painter.ToSprite("offer_no_ads");
    }();
    return sprite;
}

const std::shared_ptr<Engine::Sprite>& GiftSprite() {
    static const auto sprite = [] {
        ShapePainter painter(128);
        painter.Outlined(Shapes::Box(Vector2(64, 84), Vector2(44, 34), 6.0f), Palette::Green, Ink, 4.0f);
        painter.Outlined(Shapes::Box(Vector2(64, 46), Vector2(52, 12), 5.0f), Shapes::Shade(Palette::Green, 1.15f), Ink, 4.0f);
        // The ribbon is painted after the box and the lid so that it lies over both; the knot
        // comes last and covers the inner ends of the two bows.
        painter.Outlined(Shapes::Box(Vector2(64, 84), Vector2(9, 34)), Palette::Red, Ink, 3.0f);
        painter.Outlined(Shapes::Box(Vector2(64, 46), Vector2(9, 12)), Palette::Red, Ink, 3.0f);
        painter.Outlined(Shapes::Ellipse(Vector2(46, 26), Vector2(18, 10)), Palette::Red, Ink, 3.0f);
        painter.Outlined(Shapes::Ellipse(Vector2(82, 26), Vector2(18, 10)), Palette::Red, Ink, 3.0f);
        painter.Outlined(Shapes::Circle(Vector2(64, 30), 8.0f), Palette::Red, Ink, 3.0f);
        return painter.ToSprite("offer_gift");
    }();
    return sprite;
}

// The first call paints both states, whichever is asked for, and each is kept for the life of the
// program.
const std::shared_ptr<Engine::Sprite>& DotSprite(bool active) {
    static const auto on = [] {
        ShapePainter painter(32);
        painter.Outlined(Shapes::Circle(Vector2(16, 16), 12.0f), Palette::Gold, Ink, 3.0f);
        return painter.ToSprite("offer_dot_on");
    }();
    static const auto off = [] {
        ShapePainter painter(32);
        painter.Outlined(Shapes::Circle(Vector2(16, 16), 12.0f), Color(0.8f, 0.8f, 0.84f, 1.0f), Ink, 3.0f);
        return painter.ToSprite("offer_dot_off");
    }();
    return active ? on : off;
}

struct PackLook {
    const char* name;
    const char* packId;
    Color colour;
    std::vector<std::shared_ptr<Engine::Sprite>> icons; ///< drawn over one another
};

LiveOps::UI::ShopItemBase* MakePage(Engine::Transform* content, const PackLook& look, Engine::GameObject* dot) {
    Engine::RectTransform* page = UIKit::Node(look.name, content, kCentre, Vector2(0, 0), kPageSize);
    // The page's object carries the pack, so a pack that hides itself leaves the carousel with its dot.
    auto* link = page->gameObject()->AddComponent<LinkedActivation>();
    link->linkedObject = dot;
    auto* item = page->gameObject()->AddComponent<SnapScrollLoseOfferItem>();
    item->m_Main = UIKit::Fill(std::string(look.name) + " main", page);
    Engine::Image* card = UIKit::MakePanel(std::string(look.name) + " card", item->m_Main.Get(), look.colour, kCentre,
                                           Vector2(0, 4), Vector2(kPageSize.x - 24.0f, kPageSize.y - 20.0f));
    Engine::RectTransform* iconRoot = UIKit::Node("Icon", card->transform(), Vector2(0.0f, 0.5f), Vector2(84, 0), Vector2(130, 130));
    UIKit::MakeImage("Icon back", iconRoot, UIKit::DiscSprite(), Palette::Paper, kCentre, Vector2(0, 0), Vector2(130, 130));
    // The first icon is 100 wide and later ones 110, so on the no-ads page the sign is drawn
    // larger than the badge under it.
    for (std::size_t i = 0; i < look.icons.size(); ++i)
        UIKit::MakeImage("Icon " + std::to_string(i), iconRoot, look.icons[i], Color::white(), kCentre, Vector2(0, 0),
                         i == 0 ? Vector2(100, 100) : Vector2(110, 110));
    // The pack sits on the page object itself: Init hides the page by switching the pack's object
    // off, and MoveFocus looks there for the scroll item.
    auto* shop = page->gameObject()->AddComponent<LiveOps::UI::ShopItemBase>();
    shop->m_packId = look.packId;
    shop->m_placement = "lose_offer";
    shop->m_packName = UIKit::MakeLabel("Pack name", card->transform(), look.name, 32.0f, kCentre, Vector2(70, 40),
                                        Vector2(250, 50));
    Engine::Image* buy = UIKit::MakePanel("Buy", card->transform(), Palette::Green, kCentre, Vector2(70, -32),
                                          Vector2(200, 70));
    buy->raycastTarget = true;
    auto* button = buy->gameObject()->AddComponent<Zandu::UI::JustButton>();
    button->targetGraphic = buy;
    button->m_img = buy;
    shop->m_btnBuy = button;
    shop->m_txtPrice = UIKit::MakeLabel("Price", buy->transform(), "", 32.0f, kCentre, Vector2(0, 2), Vector2(180, 60));
    return shop;
}

} // namespace

StageLoseIAPOfferManager* BuildLoseOfferCarousel(Engine::Transform* parent, StageLosePanel* panel,
                                                 LiveOps::Data::PlayerModel* player) {
    // Of the 230 height the pages take the top 190, which leaves 40 for the dots: 28 high around
    // 16 from the bottom, they span 2 to 30.
    Engine::RectTransform* root = UIKit::Node("Lose offers", parent, kCentre, Vector2(0, 0), Vector2(kPageSize.x, 230.0f));
    auto* group = root->gameObject()->AddComponent<Engine::CanvasGroup>();
    group->alpha = 0.0f;

    Engine::RectTransform* viewport = UIKit::Node("Offer view", root, Vector2(0.5f, 1.0f), Vector2(0, -kPageSize.y * 0.5f), kPageSize);
    Engine::Image* hit = viewport->gameObject()->AddComponent<Engine::Image>();
    hit->SetColor(Color::clear());
    hit->raycastTarget = true; // drags start anywhere on the page
    viewport->gameObject()->AddComponent<Engine::RectMask2D>();
    auto* scroll = viewport->gameObject()->AddComponent<Engine::ScrollRect>();
    scroll->vertical = false;
    scroll->viewport = viewport;
    // The width for three pages, 1320, is only a start; the fitter below then sets it to what the
    // layout prefers, so two active pages take 880.
    Engine::RectTransform* content = UIKit::Node("Offer pages", viewport, kCentre, Vector2(0, 0), Vector2(kPageSize.x * 3.0f, kPageSize.y));
    auto* layout = content->gameObject()->AddComponent<Engine::HorizontalLayoutGroup>();
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    layout->childAlignment = Engine::TextAnchor::MiddleLeft;
    content->gameObject()->AddComponent<Engine::ContentSizeFitter>()->horizontalFit =
        Engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = content;

    Engine::RectTransform* dots = UIKit::Node("Offer dots", root, Vector2(0.5f, 0.0f), Vector2(0, 16), Vector2(200, 28));
    auto* dotLayout = dots->gameObject()->AddComponent<Engine::HorizontalLayoutGroup>();
    dotLayout->childControlWidth = dotLayout->childControlHeight = false;
    dotLayout->childForceExpandWidth = dotLayout->childForceExpandHeight = false;
    dotLayout->childAlignment = Engine::TextAnchor::MiddleCenter;
    dotLayout->spacing = 10.0f;

    auto* manager = root->gameObject()->AddComponent<StageLoseIAPOfferManager>();
    manager->indicatorActive = DotSprite(true);
    manager->indicatorInactive = DotSprite(false);
    manager->stageLosePanel = panel;
    manager->canvasGroup = group;
    const PackLook looks[] = {
        {"Mega Bundle", "mega_pack", Palette::Purple, {CrownSprite()}},
        {"No Ads Pack", "no_ads_pack", Palette::Header, {StageArt::AdBadgeSprite(), NoSignSprite()}},
        {"Beginner Pack", "beginner_pack", Palette::Blue, {GiftSprite()}},
    };
    LiveOps::UI::ShopItemBase* packs[3] = {};
    // The loop index ties look, dot and page together, and the assignments after it rely on that
    // order: 0 is premium, 1 no-ads, 2 beginner.
    for (int i = 0; i < 3; ++i) {
        Engine::Image* dot = UIKit::MakeImage("Dot " + std::to_string(i), dots, DotSprite(false), Color::white(), kCentre,
                                              Vector2(0, 0), Vector2(24, 24));
        manager->indicatorList.emplace_back(dot);
        packs[i] = MakePage(content, looks[i], dot->gameObject());
        packs[i]->player = player;
    }
    manager->premiumPack = packs[0];
    manager->noAdsPack = packs[1];
    manager->beginnerPack = packs[2];
    manager->snapScrollView = viewport->gameObject()->AddComponent<Zandu::UI::HorizontalSnapScrollView>();
    manager->snapScrollView->m_ScrollView = scroll;
    return manager;
}

} // namespace Quenza::Gulmora
