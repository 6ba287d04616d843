/*
 * Draws the artwork of the special offer popups, assembles each popup as a component tree, and
 * ties the trees to the hub and the campaign page. One constant record per offer drives all of it:
 * its address keys both the template factory and the hub's holder, while its pack ids, placement
 * and colour go into the tree when the factory runs. Texts that depend on prices or rewards are
 * left empty here and are written by the popup's own fill. The campaign buttons get a pointer to a
 * hub member rather than a popup.
 */
#include "screens/offers/OffersBuilder.h"

#include <cmath>
#include <string>

#include "engine/assets/Addressables.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapePainter.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "framework/ui/layout/TableAlignment.h"
#include "framework/ui/widgets/ImageWithTextTMP.h"
#include "liveops/config/DataConfigCollection.h"
#include "screens/art/UIKit.h"
#include "screens/boosters/ItemArt.h"
#include "screens/hub/LiveOpsUI.h"
#include "screens/menu/MainMenu.h"
#include "screens/offers/PopupSkinPackOffer.h"
#include "screens/offers/PopupSpecialOffer.h"
#include "screens/offers/SpecialOfferButton.h"

namespace LiveOps::UI {

namespace {

using Engine::Color;
using Engine::Vector2;
namespace Shapes = Engine::Shapes;
namespace UIKit = Quenza::Gulmora::UIKit;
namespace ItemArt = Quenza::Gulmora::ItemArt;
namespace Palette = UIKit::Palette;

/// One offer: its template's address, its pack, the pack of its old price, its look.
struct OfferLook {
    // The key under which the template is registered and by which the hub's holder refers to it.
    // Both uses read this field, so they cannot drift apart.
    const char* address;
    // Also picks the template root's name and names the campaign button, as in
    // "Btn_beginner_pack".
    const char* packId;
    // Used for its price text alone; the popup's buy button purchases `packId`.
    const char* oldPricePackId;
    const char* placement;
    // Colours the title band, the "Special offer!" line and the disc of the campaign button.
    Color band;
    // Selects the popup class, and through it whether the tree gets skin images or the chest.
    bool skin;
};
// Here the beginner pack shows the price of coin_pack_2 struck through above its own.
const OfferLook kBeginner{"ui/PopupBeginnerPack", "beginner_pack", "coin_pack_2", "offer_beginner_pack", Color(0.2f, 0.66f, 0.95f, 1.0f), false};
const OfferLook kDouble{"ui/PopupDoublePack", "double_pack", "mega_pack", "offer_double_pack", Color(0.93f, 0.36f, 0.55f, 1.0f), false};
const OfferLook kSkin{"ui/PopupSkinPack", "skin_pack", "coin_pack_3", "offer_skin_pack", Color(0.95f, 0.62f, 0.15f, 1.0f), true};


/// A soft sunburst: rays of light behind the offer's artwork.
const std::shared_ptr<Engine::Sprite>& BurstSprite() {
    // The static is initialised by the first call and kept, so the drawing runs once and later
    // callers share the same sprite.
    static const auto sprite = [] {
        Engine::ShapePainter p(128);
        const Color ray(1.0f, 0.95f, 0.6f, 0.55f);
        for (int i = 0; i < 12; ++i) {
            // Twelve steps of pi/6 (30 degrees) close the circle. For i = 3 the angle is 90
            // degrees and the ray ends at about (64, 124), still inside the 128-unit canvas.
            const float a = static_cast<float>(i) * 3.14159265f / 6.0f;
            p.Fill(Shapes::Segment(Vector2(64, 64), Vector2(64 + 60 * std::cos(a), 64 + 60 * std::sin(a)), 7.0f), ray);
        }
        // Painted after the rays so that it covers the point where they all meet.
        p.Fill(Shapes::Circle(Vector2(64, 64), 34.0f), Color(1.0f, 0.97f, 0.75f, 0.85f));
        return p.ToSprite("offer_burst");
    }();
    return sprite;
}

/// A treasure chest brimming with coins: the beginner and double packs' artwork.
const std::shared_ptr<Engine::Sprite>& ChestSprite() {
    static const auto sprite = [] {
        Engine::ShapePainter p(128);
        const Color wood(0.72f, 0.42f, 0.2f, 1.0f), band = Palette::Gold, ink = Palette::Ink;
        // Later shapes paint over earlier ones, so the coins must come first: the body and lid
        // then hide the parts they overlap, and the coins seem to lie inside the chest.
        for (const Vector2 c : {Vector2(40, 44), Vector2(62, 38), Vector2(86, 44), Vector2(52, 30), Vector2(74, 28)})
            p.Outlined(Shapes::Circle(c, 13.0f), Palette::Gold, Color(0.82f, 0.55f, 0.08f, 1.0f), 3.0f);
        p.Outlined(Shapes::Box(Vector2(64, 84), Vector2(48, 30), 6.0f), wood, ink, 4.0f);
        p.Outlined(Shapes::Box(Vector2(64, 58), Vector2(50, 8), 4.0f), Shapes::Shade(wood, 1.15f), ink, 4.0f);
        // The two straps sit 28 units either side of the centre line: 64 - 28 = 36 and 64 + 28 =
        // 92.
        p.Fill(Shapes::Box(Vector2(36, 84), Vector2(5, 28)), band);
        p.Fill(Shapes::Box(Vector2(92, 84), Vector2(5, 28)), band);
        p.Outlined(Shapes::Box(Vector2(64, 76), Vector2(9, 11), 3.0f), band, ink, 3.0f);
        return p.ToSprite("offer_chest");
    }();
    return sprite;
}

/// The root of a template: stretched over the hub, a dimmer behind the body.
Engine::RectTransform* TemplateRoot(const std::string& name) {
    Engine::GameObject* tree = Engine::GameObject::CreatePrefab(name);
    auto* rect = tree->AddComponent<Engine::RectTransform>();
    // Anchors on the parent's opposite corners with a zero size delta make the root follow the
    // parent's size, so the dimmer covers it at any resolution.
    rect->SetAnchors(Vector2::zero(), Vector2(1.0f, 1.0f));
    rect->SetSizeDelta(Vector2::zero());
    tree->AddComponent<Engine::Image>()->SetColor(Palette::Dimmer);
    return rect;
}

/// Builds one offer popup's template tree.
Engine::GameObject* BuildOfferTemplate(const OfferLook& look) {
    const Config::DataConfigCollection* tables = Config::DataConfigCollection::Instance();
    // The row is needed here only for the title. Without tables or without a matching row the tree
    // is still built, under the title "Special Offer". The title is fixed when the template is
    // built, whereas prices and contents are read by each copy.
    const std::optional<Config::ShopItemConfig> row = tables ? tables->GetShopItem(look.packId) : std::nullopt;
    // The comparison goes through std::string so that it tests the text, not the pointers. Any
    // offer that is neither the skin nor the double pack takes the beginner name, so a further
    // offer needs its own case here.
    Engine::RectTransform* root = TemplateRoot(look.skin ? "PopupSkinPack" : std::string(look.packId) == kDouble.packId ? "PopupDoublePack" : "PopupBeginnerPack");
    // Both pointers name the same component for the skin offer. For the others `skinPopup` stays
    // null, which is what selects the chest further down.
    PopupSpecialOffer* popup = nullptr;
    PopupSkinPackOffer* skinPopup = nullptr;
    if (look.skin) popup = skinPopup = root->gameObject()->AddComponent<PopupSkinPackOffer>();
    else popup = root->gameObject()->AddComponent<PopupSpecialOffer>();
    // These three strings are all the popup needs to find its rows later; its copy constructor
    // carries them from the template to each copy.
    popup->m_packId = look.packId;
    popup->m_packIdForGetOldPrice = look.oldPricePackId;
    popup->m_placement = look.placement;

    Engine::Image* body = UIKit::MakePanel("Body", root, Palette::Paper, Vector2(0.5f, 0.5f), Vector2(0, 10), Vector2(460, 680));
    // Anchor y = 1 is the body's top edge and negative offsets run down from it. The band is as
    // wide as the body, and its offset of 42 is half its height of 84, so it caps the panel.
    Engine::Image* band = UIKit::MakeImage("Title", body->transform(), UIKit::PanelSprite(), look.band, Vector2(0.5f, 1.0f),
                                           Vector2(0, -42), Vector2(460, 84));
    UIKit::MakeLabel("Label", band->transform(), row ? row->name : std::string("Special Offer"), 36.0f, Vector2(0.5f, 0.5f),
                     Vector2::zero(), Vector2(360, 60));
    UIKit::MakeLabel("Limited", body->transform(), "Special offer!", 24.0f, Vector2(0.5f, 1.0f), Vector2(0, -108),
                     Vector2(400, 34), look.band);

    // The artwork: the pack's chest (or skin) in a sunburst.
    UIKit::MakeImage("Burst", body->transform(), BurstSprite(), Color::white(), Vector2(0.5f, 1.0f), Vector2(0, -228), Vector2(230, 230));
    // The skin images start without a sprite and the name without text, because the skin is known
    // only from the pack's rewards, which `PopupSkinPackOffer::Fill` reads.
    if (skinPopup != nullptr) {
        skinPopup->m_imgSkinBig = UIKit::MakeImage("SkinBig", body->transform(), nullptr, Color::white(), Vector2(0.5f, 1.0f),
                                                   Vector2(0, -222), Vector2(150, 150));
        Engine::Image* badge = UIKit::MakeImage("SkinBadge", body->transform(), UIKit::DiscSprite(), Color(1.0f, 0.95f, 0.8f, 1.0f),
                                                Vector2(0.5f, 1.0f), Vector2(130, -170), Vector2(74, 74));
        // A child of the badge, so it stays centred on the disc wherever the badge is moved.
        skinPopup->m_imgSkinSmall = UIKit::MakeImage("SkinSmall", badge->transform(), nullptr, Color::white(), Vector2(0.5f, 0.5f),
                                                     Vector2::zero(), Vector2(54, 54));
        skinPopup->m_txtSkinName = UIKit::MakeLabel("SkinName", body->transform(), "", 30.0f, Vector2(0.5f, 1.0f), Vector2(0, -322),
                                                    Vector2(360, 40), Palette::Ink);
    } else {
        UIKit::MakeImage("Chest", body->transform(), ChestSprite(), Color::white(), Vector2(0.5f, 1.0f), Vector2(0, -226), Vector2(170, 170));
    }

    // The coins, then the other contents in a row or two.
    Engine::RectTransform* coinLine = UIKit::Node("Coins", body->transform(), Vector2(0.5f, 1.0f), Vector2(0, -368), Vector2(300, 50));
    UIKit::MakeImage("Coin", coinLine, UIKit::CoinSprite(), Color::white(), Vector2(0.5f, 0.5f), Vector2(-70, 0), Vector2(46, 46));
    popup->m_txtCoinValue = UIKit::MakeLabel("Value", coinLine, "", 38.0f, Vector2(0.5f, 0.5f), Vector2(30, 0), Vector2(170, 50),
                                             Palette::Gold);
    Engine::RectTransform* items = UIKit::Node("Items", body->transform(), Vector2(0.5f, 1.0f), Vector2(0, -440), Vector2(420, 150));
    auto* table = items->gameObject()->AddComponent<Zandu::UI::TableAlignmentUI>();
    // Five cells of width 80 at steps of 82 take 4 * 82 + 80 = 408 of the 420 units, and two rows
    // take 76 + 72 = 148 of the 150. A third row would run out of the node.
    table->maxColumn = 5;
    table->columnDistance = 82.0f;
    table->rowDistance = 76.0f;
    table->horizontalLayout = Zandu::UI::TableAlignmentUI::AlignmentHorizontal::CenterTop;
    table->tweenTime = 0.0f;
    // The cell must be a direct child of `items`: the popup finds both the pool and its table
    // through the parent of the first display.
    Engine::RectTransform* cell = UIKit::Node("Item", items, Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(80, 72));
    auto* display = cell->gameObject()->AddComponent<Zandu::UI::ImageWithTextTMP>();
    display->m_Img = UIKit::MakeImage("Icon", cell, nullptr, Color::white(), Vector2(0.5f, 0.5f), Vector2(0, 8), Vector2(50, 50));
    display->m_Txt = UIKit::MakeLabel("Amount", cell, "", 22.0f, Vector2(0.5f, 0.0f), Vector2(0, 10), Vector2(80, 26));
    display->m_AutoResize = true;
    display->m_FixedSize = Vector2(50, 50);
    // Left active in the template: the popup hides it with the rest of the pool when it fills them.
    popup->m_iwtItems.emplace_back(display);

    // The old price struck through above the offer's own.
    popup->m_txtOldPrice = UIKit::MakeLabel("OldPrice", body->transform(), "", 28.0f, Vector2(0.5f, 0.0f), Vector2(0, 132),
                                            Vector2(200, 38), Color(0.5f, 0.5f, 0.58f, 1.0f));
    popup->m_txtOldPrice->settings.strikethrough = true;
    Zandu::UI::JustButton* buy = ItemArt::MakeButton("BtnBuy", body->transform(), Palette::Green, Vector2(0.5f, 0.0f), Vector2(0, 70),
                                                     Vector2(280, 84));
    popup->m_txtPrice = UIKit::MakeLabel("Price", buy->transform(), "", 42.0f, Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(260, 64));
    buy->EnableGrey(true);
    popup->m_btnBuy = buy;
    // This is the panel's inherited back button, which the popup hides for a while at each
    // showing.
    popup->btnBack = ItemArt::MakeRoundButton("BtnClose", body->transform(), Palette::Red, UIKit::CrossSprite(), Vector2(1.0f, 1.0f),
                                              Vector2(-14, -14), 62.0f);
    return root->gameObject();
}

// Registers the offer's factory and points the hub's holder at the same address. No tree is built
// here; that happens when the factory is called.
void Register(LiveOpsUI::Holder& holder, const OfferLook& look, Engine::Transform* parent) {
    // The factory outlives this call, so it holds the record by value. A shallow copy is enough
    // because the strings are literals.
    const OfferLook copy = look;
    Engine::Addressables::RegisterTemplate(look.address, [copy] { return BuildOfferTemplate(copy); }, {}, look.address);
    holder.reference = Zandu::Data::ComponentRef<Zandu::UI::PanelController>(look.address);
    holder.parent = parent;
}

/// A small offer button of the campaign page: the chest on a coloured disc with its name under it.
SpecialOfferButton* OfferButton(Engine::Transform* page, const OfferLook& look, const char* text, Vector2 anchor, Vector2 position,
                                LiveOpsUI::Holder LiveOpsUI::*holder) {
    Zandu::UI::JustButton* open = ItemArt::MakeRoundButton(std::string("Btn_") + look.packId, page, look.band, ChestSprite(), anchor,
                                                           position, 92.0f);
    UIKit::MakeLabel("Label", open->transform(), text, 22.0f, Vector2(0.5f, 0.0f), Vector2(0, -6), Vector2(130, 30));
    auto* button = open->gameObject()->AddComponent<SpecialOfferButton>();
    button->m_packId = look.packId;
    button->m_btnOpen = open;
    // A pointer to member: it says which of the hub's holders to use without needing the hub
    // itself at this point.
    button->m_popupSpecialOffer = holder;
    return button;
}

} // namespace

// The registrations come before the check of the page, so the hub can load all three popups even
// when there is no campaign page to carry buttons.
void BuildSpecialOffers(LiveOpsUI& hub, Engine::Transform* panelParent, PageCampaign* campaign) {
    Register(hub.abPopupBeginnerPack, kBeginner, panelParent);
    Register(hub.abPopupDoublePack, kDouble, panelParent);
    Register(hub.abPopupSkinPack, kSkin, panelParent);
    if (campaign == nullptr) return;
    // The buttons go under the page's main node when it has one, else directly under the page.
    Engine::Transform* page = campaign->m_Main ? static_cast<Engine::Transform*>(campaign->m_Main.Get()) : campaign->transform();
    // The two buttons mirror each other, 70 units in from the left and right edges at the same
    // height. The skin pack gets no button here.
    SpecialOfferButton* beginner = OfferButton(page, kBeginner, "Starter", Vector2(0.0f, 1.0f), Vector2(70, -450),
                                               &LiveOpsUI::abPopupBeginnerPack);
    SpecialOfferButton* twice = OfferButton(page, kDouble, "Double", Vector2(1.0f, 1.0f), Vector2(-70, -450),
                                            &LiveOpsUI::abPopupDoublePack);
    campaign->m_btnBeginnerPack = beginner->gameObject();
    campaign->m_btnDoublePack = twice->gameObject();
    // The callbacks stay with the page, so they capture references and test them on each call; if
    // a button is gone, its callback does nothing.
    const Engine::Ref<SpecialOfferButton> b(beginner), d(twice);
    campaign->validateBeginnerPack = [b] {
        if (SpecialOfferButton* button = b.Get()) button->Validate();
    };
    campaign->validateDoublePack = [d] {
        if (SpecialOfferButton* button = d.Get()) button->Validate();
    };
}

} // namespace LiveOps::UI
