/*
 * Builds the shop twice from the same cards: as a page of the main menu and as a panel that opens
 * over a stage. Both builders make their frame and call BuildShelf, which places the cards; each
 * card function adds an item component and hands it the button, labels and identifiers it works
 * with. Names and prices of the packs are left empty here for those components. The icons are
 * painted in code at first use and then shared. Positions are fixed numbers that depend on the
 * card sizes, so a changed size means changed neighbours.
 */
#include "screens/shop/ShopBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapePainter.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "framework/ui/layout/TableAlignment.h"
#include "framework/ui/widgets/ImageWithTextTMP.h"
#include "screens/art/UIKit.h"
#include "screens/boosters/ItemArt.h"
#include "screens/counters/CounterBuilder.h"
#include "screens/counters/CurrencyView.h"
#include "screens/menu/MainMenu.h"
#include "screens/shop/PanelShop.h"
#include "screens/shop/ShopItemBundle.h"
#include "screens/shop/ShopItemCurrency.h"
#include "screens/shop/ShopItemFreeItem.h"
#include "screens/shop/ShopItemNoAds.h"

namespace LiveOps::UI {

namespace {

using Engine::Color;
using Engine::Vector2;
namespace Shapes = Engine::Shapes;
namespace UIKit = Quenza::Gulmora::UIKit;
namespace ItemArt = Quenza::Gulmora::ItemArt;
namespace Palette = UIKit::Palette;

const Color kInk = Palette::Ink;
const Color kCard(1.0f, 0.97f, 0.9f, 1.0f);
const Color kBundleCard(0.99f, 0.92f, 0.98f, 1.0f);
const Color kBand(0.56f, 0.32f, 0.9f, 1.0f);

/// The bundles on the shelf, in order, and the coin packs.
const char* const kBundles[] = {"beginner_pack", "mega_pack"};
// A pack's place in this list also selects its coin heap and its column. The loops in BuildShelf
// and the cache in CoinHeapSprite are fixed at five, so another pack needs changes there too.
const char* const kCoinPacks[] = {"coin_pack_1", "coin_pack_2", "coin_pack_3", "coin_pack_4", "coin_pack_5"};

// Null when the component's transform is not a RectTransform.
Engine::RectTransform* RectOf(Engine::Component* c) { return dynamic_cast<Engine::RectTransform*>(c->transform()); }

/// A wrapped present: a red box with a gold ribbon and bow.
const std::shared_ptr<Engine::Sprite>& GiftSprite() {
    // Painted on the first call and kept for the life of the program; later calls return the same
    // sprite.
    static const auto sprite = [] {
        Engine::ShapePainter p(128);
        const Color red(0.93f, 0.3f, 0.36f, 1.0f), gold = Palette::Gold;
        // Painted back to front, with y growing downwards: the bow's loops come first so the lid
        // covers their lower part, and the ribbon goes last, over box and lid.
        p.Outlined(Shapes::Circle(Vector2(48, 30), 16.0f), gold, kInk, 4.0f);
        p.Outlined(Shapes::Circle(Vector2(80, 30), 16.0f), gold, kInk, 4.0f);
        p.Outlined(Shapes::Box(Vector2(64, 84), Vector2(44, 36), 6.0f), red, kInk, 4.0f);
        p.Outlined(Shapes::Box(Vector2(64, 50), Vector2(52, 12), 5.0f), Shapes::Shade(red, 1.12f), kInk, 4.0f);
        p.Fill(Shapes::Box(Vector2(64, 84), Vector2(9, 34)), gold);
        p.Fill(Shapes::Box(Vector2(64, 50), Vector2(9, 10)), gold);
        return p.ToSprite("shop_gift");
    }();
    return sprite;
}

/// The ad mark crossed out in red.
const std::shared_ptr<Engine::Sprite>& NoAdsSprite() {
    static const auto sprite = [] {
        Engine::ShapePainter p(128);
        const Color red = Palette::Red;
        p.Outlined(Shapes::Box(Vector2(64, 64), Vector2(42, 32), 10.0f), Color(0.98f, 0.98f, 1.0f, 1.0f), kInk, 4.0f);
        p.Fill(Shapes::Box(Vector2(64, 64), Vector2(10, 12)), kInk);
        p.Fill(Shapes::Box(Vector2(48, 64), Vector2(4, 12)), kInk);
        p.Fill(Shapes::Box(Vector2(80, 64), Vector2(4, 12)), kInk);
        // Drawn last so that it crosses everything else. It runs from 42 units left of and below
        // the centre to 42 right of and above it.
        p.Outlined(Shapes::Segment(Vector2(22, 106), Vector2(106, 22), 8.0f), red, kInk, 3.0f);
        return p.ToSprite("shop_no_ads");
    }();
    return sprite;
}

/// A heap of coins, bigger with `size` 0..4.
std::shared_ptr<Engine::Sprite> CoinHeapSprite(int size) {
    // One slot per size, filled on first request; `size` is used as the index unchecked, so it
    // must stay within 0 to 4. The bundles' large icon and the third coin pack share slot 2.
    static std::shared_ptr<Engine::Sprite> heaps[5];
    std::shared_ptr<Engine::Sprite>& sprite = heaps[size];
    if (sprite) return sprite;
    Engine::ShapePainter p(128);
    const Color gold = Palette::Gold, rim(0.82f, 0.55f, 0.08f, 1.0f);
    // Coins stacked in rows from the bottom: more rows and wider rows for the larger packs.
    const int rows = 1 + size;
    for (int r = 0; r < rows; ++r) {
        // Integer division makes the rows narrow towards the top. Size 4 has 5 rows of 3, 3, 2, 2
        // and 1 coins, 11 in all; size 0 has a single coin.
        const int count = 1 + (rows - r) / 2;
        for (int k = 0; k < count; ++k) {
            // Centres the row on x = 64: three coins land at 34, 64 and 94, two at 49 and 79. The
            // step of 30 is just under the coin's width of 32, so neighbours touch.
            const float x = 64.0f + (static_cast<float>(k) - (count - 1) * 0.5f) * 30.0f;
            // A smaller y is higher up. Rows rise by 16, half a coin, and are drawn from the
            // bottom, so each row overlaps the one below it.
            const float y = 108.0f - static_cast<float>(r) * 16.0f;
            p.Outlined(Shapes::Circle(Vector2(x, y), 16.0f), gold, rim, 3.0f);
            p.Fill(Shapes::Circle(Vector2(x, y), 7.0f), Shapes::Shade(gold, 0.88f));
        }
    }
    sprite = p.ToSprite("shop_coins_" + std::to_string(size));
    return sprite;
}

/// A green price button with its label.
Zandu::UI::JustButton* PriceButton(Engine::Transform* parent, Vector2 position, Vector2 size, Engine::TextLabel** label,
                                   Color colour = Palette::Green) {
    // The label goes back through `label` so that each card can store it in its item's own field.
    // Its font is half the button's height: 22 for a button 44 high, 27 for one of 54.
    Zandu::UI::JustButton* button = ItemArt::MakeButton("BtnBuy", parent, colour, Vector2(0.5f, 0.0f), position, size);
    *label = UIKit::MakeLabel("Price", button->transform(), "", size.y * 0.5f, Vector2(0.5f, 0.5f), Vector2::zero(), size);
    button->EnableGrey(true);
    return button;
}

/// An icon with an amount under it: one reward display.
Zandu::UI::ImageWithTextTMP* RewardDisplay(const std::string& name, Engine::Transform* parent, Vector2 anchor, Vector2 position,
                                           float iconSize, float fontSize) {
    Engine::RectTransform* node = UIKit::Node(name, parent, anchor, position, Vector2(iconSize, iconSize));
    auto* display = node->gameObject()->AddComponent<Zandu::UI::ImageWithTextTMP>();
    display->m_Img = UIKit::MakeImage("Icon", node, nullptr, Color::white(), Vector2(0.5f, 0.5f), Vector2::zero(),
                                      Vector2(iconSize, iconSize));
    // The amount hangs from the icon's bottom edge and scales with the font: at size 40 it sits 16
    // units below the edge in a box 52 high. The box is 1.8 times the icon's width, leaving room
    // for long amounts.
    display->m_Txt = UIKit::MakeLabel("Amount", node, "", fontSize, Vector2(0.5f, 0.0f), Vector2(0.0f, -fontSize * 0.4f),
                                      Vector2(iconSize * 1.8f, fontSize * 1.3f));
    return display;
}

// Takes no placement and has no price label, unlike the other cards; its button carries the ad
// mark and the word "FREE" instead.
void FreeItemCard(Engine::Transform* shelf, Vector2 position) {
    Engine::Image* card = UIKit::MakePanel("ShopItemFreeItem", shelf, kCard, Vector2(0.5f, 1.0f), position, Vector2(240, 150));
    auto* item = card->gameObject()->AddComponent<ShopItemFreeItem>();
    UIKit::MakeImage("Gift", card->transform(), GiftSprite(), Color::white(), Vector2(0.0f, 0.5f), Vector2(50, 24), Vector2(72, 72));
    UIKit::MakeLabel("Name", card->transform(), "Free Gift", 26.0f, Vector2(1.0f, 1.0f), Vector2(-72, -44), Vector2(130, 36), kInk);
    Zandu::UI::JustButton* button =
        ItemArt::MakeButton("BtnFree", card->transform(), Palette::Orange, Vector2(0.5f, 0.0f), Vector2(0, 28), Vector2(200, 44));
    UIKit::MakeImage("Ad", button->transform(), ItemArt::AdSprite(), Color::white(), Vector2(0.5f, 0.5f), Vector2(-54, 0), Vector2(38, 38));
    UIKit::MakeLabel("Label", button->transform(), "FREE", 28.0f, Vector2(0.5f, 0.5f), Vector2(18, 0), Vector2(110, 40));
    button->EnableGrey(true);
    item->m_btnBuy = button;
}

void NoAdsCard(Engine::Transform* shelf, Vector2 position, const std::string& placement) {
    Engine::Image* card = UIKit::MakePanel("ShopItemNoAds", shelf, kCard, Vector2(0.5f, 1.0f), position, Vector2(240, 150));
    auto* item = card->gameObject()->AddComponent<ShopItemNoAds>();
    // The placement tells the item which shop it stands in: "shop" for the menu page, "shop_panel"
    // for the panel over a stage.
    item->m_placement = placement;
    UIKit::MakeImage("Icon", card->transform(), NoAdsSprite(), Color::white(), Vector2(0.0f, 0.5f), Vector2(50, 24), Vector2(72, 72));
    UIKit::MakeLabel("Name", card->transform(), "No Ads", 26.0f, Vector2(1.0f, 1.0f), Vector2(-72, -44), Vector2(130, 36), kInk);
    Engine::TextLabel* price = nullptr;
    item->m_btnBuy = PriceButton(card->transform(), Vector2(0, 28), Vector2(200, 44), &price);
    item->price = price;
}

void BundleCard(Engine::Transform* shelf, Vector2 position, const std::string& packId, const std::string& placement) {
    Engine::Image* card = UIKit::MakePanel("ShopItemBundle_" + packId, shelf, kBundleCard, Vector2(0.5f, 1.0f), position, Vector2(240, 300));
    auto* item = card->gameObject()->AddComponent<ShopItemBundle>();
    item->m_packId = packId;
    item->m_placement = placement;
    item->showGranted = true;
    Engine::Image* band = UIKit::MakeImage("Band", card->transform(), UIKit::PanelSprite(), kBand, Vector2(0.5f, 1.0f),
                                           Vector2(0, -24), Vector2(240, 48));
    item->m_packName = UIKit::MakeLabel("Name", band->transform(), "", 24.0f, Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(220, 40));
    // The first reward large: a heap of coins in the scene unless the pack starts with something else.
    Zandu::UI::ImageWithTextTMP* big = RewardDisplay("Reward", card->transform(), Vector2(0.5f, 1.0f), Vector2(-40, -92), 70.0f, 26.0f);
    big->image()->SetSprite(CoinHeapSprite(2));
    // Moves the amount from under the icon to its right. The label is anchored to the icon's
    // bottom edge, so 35, half of the icon's 70, brings it to mid-height.
    RectOf(big->label())->SetAnchoredPosition(Vector2(92, 35));
    item->m_iwtReward = big;
    // The others small, in a table under it; drawn at 0.42 so that a display of 110 units fits four a row.
    Engine::RectTransform* pool = UIKit::Node("Rewards", card->transform(), Vector2(0.5f, 1.0f), Vector2(0, -150), Vector2(220, 80));
    pool->SetLocalScale(Engine::Vector3(0.42f, 0.42f, 1.0f));
    auto* table = pool->gameObject()->AddComponent<Zandu::UI::TableAlignmentUI>();
    // Distances are in the pool's own units, before its scale. Four icons of 100 at steps of 130
    // span 490, about 206 on a card 240 wide; rows 150 apart come out 63 apart.
    table->columnDistance = 130.0f;
    table->rowDistance = 150.0f;
    table->horizontalLayout = Zandu::UI::TableAlignmentUI::AlignmentHorizontal::CenterTop;
    table->tweenTime = 0.0f;
    Zandu::UI::ImageWithTextTMP* small = RewardDisplay("Reward", pool, Vector2(0.5f, 0.5f), Vector2::zero(), 100.0f, 40.0f);
    // It has neither picture nor amount yet, so it is hidden until it has something to show.
    small->gameObject()->SetActive(false);
    item->m_iwtRewards.emplace_back(small);
    Engine::TextLabel* price = nullptr;
    item->m_btnBuy = PriceButton(card->transform(), Vector2(0, 34), Vector2(200, 54), &price);
    item->m_txtPrice = price;
}

// `index` must be 0 to 4: it picks both the pack's identifier and the heap size, so a later pack
// shows a bigger heap.
void CoinPackCard(Engine::Transform* shelf, Vector2 position, int index, const std::string& placement) {
    Engine::Image* card = UIKit::MakePanel(std::string("ShopItemCurrency_") + kCoinPacks[index], shelf, kCard,
                                           Vector2(0.5f, 1.0f), position, Vector2(96, 170));
    auto* item = card->gameObject()->AddComponent<ShopItemCurrency>();
    item->m_packId = kCoinPacks[index];
    item->m_placement = placement;
    item->m_imgIcon = UIKit::MakeImage("Coins", card->transform(), CoinHeapSprite(index), Color::white(), Vector2(0.5f, 1.0f),
                                       Vector2(0, -46), Vector2(78, 78));
    item->coinValue = UIKit::MakeLabel("Value", card->transform(), "", 22.0f, Vector2(0.5f, 1.0f), Vector2(0, -98), Vector2(92, 28),
                                       Palette::Gold);
    Engine::TextLabel* price = nullptr;
    item->m_btnBuy = PriceButton(card->transform(), Vector2(0, 26), Vector2(88, 42), &price);
    // The button is only 88 wide, so a long price shrinks to as little as 12 instead of running
    // over the edge. This range takes the place of the size PriceButton derived from the height.
    price->settings.autoSize = true;
    price->settings.fontSizeMin = 12.0f;
    price->settings.fontSizeMax = 20.0f;
    item->price = price;
}

/// The shelf: gift and ad removal side by side, the two bundles, the coin packs in a row; `top` is the
/// shelf's top below its parent's top edge. The panel, which opens over a stage, holds only what needs no
/// popup of its own: ad removal and the coin packs (a gift or a bundle's reward popup would clear the panels
/// that hold the stage's pause).
void BuildShelf(Engine::Transform* parent, float top, const std::string& placement, bool overStage) {
    Engine::RectTransform* shelf = UIKit::Node("Shelf", parent, Vector2(0.5f, 1.0f), Vector2(0, -top), Vector2(500, 660));
    // With the pivot on the top edge, `-top` places that edge itself; a pivot in the middle would
    // push half of the 660 units above it.
    shelf->SetPivot(Vector2(0.5f, 1.0f));
    if (overStage) {
        NoAdsCard(shelf, Vector2(0, -75), placement);
        // Columns fall at -202, -101, 0, 101 and 202. Cards 96 wide leave 5 units between them,
        // and the row is 4 * 101 + 96 = 500 wide, the full shelf. It sits higher than on the page
        // because there are no bundles above it.
        for (int i = 0; i < 5; ++i) CoinPackCard(shelf, Vector2((static_cast<float>(i) - 2.0f) * 101.0f, -250), i, placement);
        return;
    }
    // Two cards 240 wide with centres 252 apart leave a gap of 12; the bundles below use the same
    // two columns.
    FreeItemCard(shelf, Vector2(-126, -75));
    NoAdsCard(shelf, Vector2(126, -75), placement);
    // The y values are card centres. The first row ends at -150, the bundles reach from -168 to
    // -468 and the coin packs from -485 to -655, just inside the shelf's 660.
    BundleCard(shelf, Vector2(-126, -318), kBundles[0], placement);
    BundleCard(shelf, Vector2(126, -318), kBundles[1], placement);
    for (int i = 0; i < 5; ++i) CoinPackCard(shelf, Vector2((static_cast<float>(i) - 2.0f) * 101.0f, -570), i, placement);
}

} // namespace

// Unlike the panel, the page is left active and gets no dimmer, coin counter or close button of
// its own.
SnapScrollPage* BuildPageShop(Engine::Transform* parent) {
    Engine::RectTransform* page = UIKit::Node("PageShop", parent, Vector2(0.0f, 0.5f), Vector2::zero(), UIKit::kReference);
    auto* shop = page->gameObject()->AddComponent<SnapScrollPage>();
    shop->tab = MenuTab::Shop;
    Engine::RectTransform* main = UIKit::Fill("Main", page);
    shop->m_Main = main;
    UIKit::MakeLabel("Title", main, "Shop", 50.0f, Vector2(0.5f, 1.0f), Vector2(0, -128), Vector2(400, 60), Palette::Gold);
    // The title's box ends 158 units below the top, so the shelf starts 8 units under it.
    BuildShelf(main, 166.0f, "shop", false);
    return shop;
}

PanelShop* BuildPanelShop(Engine::Transform* parent) {
    Engine::RectTransform* root = UIKit::Fill("PanelShop", parent);
    // Built inactive: the panel takes its back button when it first wakes.
    root->gameObject()->SetActive(false);
    auto* dimmer = root->gameObject()->AddComponent<Engine::Image>();
    dimmer->SetColor(Palette::Dimmer);
    auto* panel = root->gameObject()->AddComponent<PanelShop>();
    Engine::Image* body = UIKit::MakePanel("Body", root, Color(0.42f, 0.36f, 0.78f, 1.0f), Vector2(0.5f, 0.5f), Vector2::zero(),
                                           Vector2(524, 460));
    Engine::Image* band = UIKit::MakeImage("Title", body->transform(), UIKit::PanelSprite(), Palette::Header, Vector2(0.5f, 1.0f),
                                           Vector2(0, -40), Vector2(524, 80));
    UIKit::MakeLabel("Label", band->transform(), "Shop", 40.0f, Vector2(0.0f, 0.5f), Vector2(110, 0), Vector2(180, 60));
    CurrencyView* coins = BuildCoinView(band->transform(), Vector2(1.0f, 0.5f), Vector2(-190, 0));
    // This counter only shows the coins: the shop is already open.
    if (Engine::GameObject* add = coins->iconAdd.Get()) add->SetActive(false);
    // Has to be set before the panel is first enabled, because its OnEnable passes this counter on
    // as the target for flying coins.
    panel->m_coinView = coins;
    // The shelf's node is taller than the body, but over a stage its cards end 335 units down;
    // with the 100 above them that is 435 of the body's 460.
    BuildShelf(body->transform(), 100.0f, "shop_panel", true);
    panel->btnBack = ItemArt::MakeRoundButton("BtnClose", body->transform(), Palette::Red, UIKit::CrossSprite(), Vector2(1.0f, 1.0f),
                                              Vector2(-14, -14), 62.0f);
    return panel;
}

} // namespace LiveOps::UI
