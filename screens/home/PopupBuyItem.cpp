/*
 * Sells a pack of one item for coins or a rewarded ad, and can keep a stage paused meanwhile.
 * `Init` checks the request against the configuration, fills the labels and takes the pause; the
 * button handlers then work from the stored item, count and callback. An empty `m_item` makes both
 * handlers do nothing. The pause is taken once and given back when the popup is disabled or
 * destroyed, except while the shop it opened covers it.
 */
#include "screens/home/PopupBuyItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "game/core/TimeManager.h"
#include "game/progress/ABTestManager.h"
#include "screens/art/UIKit.h"
#include "screens/boosters/ItemArt.h"
#include "screens/toasts/MessagesManager.h"
#include "liveops/assets/AssetsCollection.h"
#include "liveops/config/DataConfigCollection.h"
#include "liveops/models/PlayerModel.h"
#include "services/ads/AdsProvider.h"

namespace Quenza::Gulmora::Home {

// Copies the widget references and the two context fields only. Item, count, configuration,
// callback and flags start at their defaults, so a copy offers nothing until its own `Init`, holds
// no pause that it would later restore, and adds its own click listeners in `Start`.
PopupBuyItem::PopupBuyItem(const PopupBuyItem& other)
    : Engine::Cloneable<PopupBuyItem, Zandu::UI::PanelController>(other), itemIcon(other.itemIcon),
      itemName(other.itemName), itemDescription(other.itemDescription), countText(other.countText),
      priceText(other.priceText), purchaseButton(other.purchaseButton), purchaseRWButton(other.purchaseRWButton),
      descriptionLayout(other.descriptionLayout), playerModel(other.playerModel), openShop(other.openShop) {}

// Covers each `Ref` declared by this class; a new one belongs here and in the copy constructor.
// `playerModel` and `openShop` are no `Ref`s and stay as copied.
void PopupBuyItem::OnRemap(const Engine::RefRemap& remap) {
    PanelController::OnRemap(remap);
    remap(itemIcon);
    remap(itemName);
    remap(itemDescription);
    remap(countText);
    remap(priceText);
    remap(purchaseButton);
    remap(purchaseRWButton);
    remap(descriptionLayout);
}

void PopupBuyItem::Start() {
    PanelController::Start();
    // A second listener on the coin button would run the purchase twice for one tap.
    if (m_listening) return;
    m_listening = true;
    if (purchaseButton) purchaseButton->onClick.Add([this] { BtnPurchase_Pressed(); });
    if (purchaseRWButton) purchaseRWButton->onClick.Add([this] { BtnPurchaseRW_Pressed(); });
}

// Both rejections return before the pause is taken, and they clear item and callback so that
// nothing from an earlier request can still be bought.
void PopupBuyItem::Init(const BuyItemParameter& parameter) {
    if (!parameter.item) {
        Engine::Log::Error("Item purchase popup opened without an item");
        m_item = nullptr;
        m_onPurchase = nullptr;
        return;
    }
    const auto* configs = LiveOps::Config::DataConfigCollection::Instance();
    const auto* assets = LiveOps::Config::AssetsCollection::Instance();
    // Ids count from 1 and rows from 0: id 1 reads row 0. Id 0 would wrap to the largest `size_t`,
    // so the check below must pass before the index is used.
    const std::size_t index = static_cast<std::size_t>(parameter.item->id - 1);
    std::shared_ptr<Engine::Sprite> icon;
    m_config = {};
    const std::size_t rows = parameter.item->isBooster ? configs->boosterItems.size() : configs->powerUpItems.size();
    if (parameter.item->id < 1 || index >= rows) {
        // Without its row the pack has no price: nothing is offered rather than something for free.
        Engine::Log::Error(std::string("Item purchase popup: no ") + (parameter.item->isBooster ? "booster" : "power-up") +
                           " configuration for item " + std::to_string(parameter.item->id));
        m_item = nullptr;
        m_onPurchase = nullptr;
        return;
    }
    if (parameter.item->isBooster) {
        m_config = configs->boosterItems[index];
        if (const auto* pictures = assets->GetBoosterIcon(static_cast<LiveOps::IDs::Booster>(parameter.item->id)))
            icon = pictures->icon.Sprite();
    } else {
        m_config = configs->powerUpItems[index];
        if (const auto* pictures = assets->GetPowerUpIcon(static_cast<LiveOps::IDs::PowerUp>(parameter.item->id)))
            icon = pictures->icon.Sprite();
    }
    // Without pictures for the id the icon is null, and it is set all the same so that the
    // previous item's icon doesn't stay beside the new name.
    if (itemIcon) itemIcon->SetSprite(icon);
    m_item = parameter.item;
    m_count = parameter.count;
    m_onPurchase = parameter.onPurchase;
    if (itemName) itemName->SetText(m_config.name);
    if (itemDescription) {
        itemDescription->SetText(m_config.description);
        itemDescription->gameObject()->SetActive(!m_config.description.empty());
    }
    // The same product as `GetCost`: a price of 50 with a count of 3 shows "150" next to "x3".
    if (priceText) priceText->SetText(std::to_string(m_config.price * m_count));
    if (countText) countText->SetText("x" + std::to_string(m_count));
    // Taken only when not already held. A second `Init` on an open popup would otherwise read the
    // popup's own pause as the state it found, and closing would leave the game paused.
    if (parameter.pauseGameplay && !m_holdsPause) {
        if (TimeManager* time = TimeManager::instance.Get()) {
            m_pauseFound = time->pause;
            m_holdsPause = true;
            time->pause = true;
        }
    }
    if (purchaseRWButton) purchaseRWButton->gameObject()->SetActive(parameter.enableRwadBuy);
}

void PopupBuyItem::OnEnable() {
    PanelController::OnEnable();
    // Back from under the shop: the pause was held all along.
    m_shopOver = false;
    if (descriptionLayout) StartCoroutine(IE_RefreshLayout());
}

// Switches the layout off and on again in separate steps, with a yield between them. The reference
// is tested after each yield because the object may be gone by then.
Engine::IEnumerator PopupBuyItem::IE_RefreshLayout() {
    co_yield nullptr;
    if (descriptionLayout) descriptionLayout->SetEnabled(false);
    co_yield nullptr;
    if (descriptionLayout) descriptionLayout->SetEnabled(true);
}

void PopupBuyItem::OnDisable() {
    PanelController::OnDisable();
    // Being hidden under the shop is not a close: the pause stays held until the popup comes back
    // and is disabled again, or is destroyed.
    if (!m_shopOver) ReleasePause();
}

void PopupBuyItem::OnDestroy() {
    // Doesn't look at `m_shopOver`: a popup destroyed beneath the shop has no later chance to give
    // the pause back.
    ReleasePause();
    PanelController::OnDestroy();
}

// Clearing the flag first makes further calls do nothing, so disable followed by destroy restores
// once. It writes back the state found, so a game that was paused before the popup opened stays
// paused.
void PopupBuyItem::ReleasePause() {
    if (!m_holdsPause) return;
    m_holdsPause = false;
    if (TimeManager* time = TimeManager::instance.Get()) time->pause = m_pauseFound;
}

void PopupBuyItem::BtnPurchase_Pressed() {
    if (!m_item) return;
    LiveOps::Data::PlayerModel& model = ButtonPlayerModel(playerModel);
    if (!model.data) {
        Engine::Log::Error("Item purchase without a player record");
        return;
    }
    const int32_t cost = GetCost();
    // Having exactly the cost is enough: at a cost of 150, 150 coins buy and 149 lead to the shop.
    if (model.data->coin < cost) {
        if (!openShop) {
            Engine::Log::Error("Item purchase popup: not enough coins and no shop to open");
            return;
        }
        // During a stage the shop covers the popup, which keeps the stage paused until it closes for good; with no
        // shop to open the popup stays as it is, and closing it puts the pause back.
        m_shopOver = true;
        // The flag is set before this call because `OnDisable` reads it, and the popup may be
        // disabled while the shop is being opened.
        if (openShop(this)) return;
        // No shop came up: the popup stays, and its own close gives the pause back.
        m_shopOver = false;
        Engine::Log::Error("Item purchase popup: not enough coins and the shop could not be opened");
        if (LiveOps::UI::MessagesManager* messages = LiveOps::UI::MessagesManager::Instance())
            messages->ShowToast(kNotEnoughCoins);
        return;
    }
    // Payment comes first: when the spend is refused, no item is added, the callback isn't called
    // and the popup stays open.
    if (!model.data->AddCurrency(LiveOps::IDs::Currency::c_Coin, -(m_count * m_config.price), kPlacement)) return;
    if (m_item->count) m_item->count->SetValue(m_item->count->Value() + m_count);
    // The callback's argument tells the ways of paying apart: false for coins, true for the ad.
    if (m_onPurchase) m_onPurchase(false);
    Back();
}

void PopupBuyItem::BtnPurchaseRW_Pressed() {
    if (!m_item || m_adPending) return;
    // Set before the ad is requested, since the callback clears it; set afterwards, it would stay
    // on if the callback ran within the call.
    m_adPending = true;
    if (purchaseRWButton) purchaseRWButton->SetInteractable(false);
    Engine::Ref<PopupBuyItem> self(this);
    // Item and callback are copied for the ad's lifetime, so the reward goes to the item that was
    // asked for even if the popup is destroyed or filled with another item meanwhile.
    auto item = m_item;
    auto onPurchase = m_onPurchase;
    Zandu::Service::AdsProvider::Instance().ShowRewardedAd(kAdPlacement, [self, item, onPurchase](bool watched) {
        PopupBuyItem* popup = self.Get();
        // The popup is used only if it still exists; the grant below doesn't depend on it.
        if (popup) {
            popup->m_adPending = false;
            if (popup->purchaseRWButton) popup->purchaseRWButton->SetInteractable(true);
        }
        if (!watched) return;
        // The ad grants its own amount, whatever the coin pack holds.
        if (item->count) item->count->SetValue(item->count->Value() + ABTestManager::CurrentRewardedADBoosterValue());
        if (onPurchase) onPurchase(true);
        // The player may have closed the popup during the ad, and then there is nothing to go back
        // from.
        if (popup && popup->Showed()) popup->Back();
    });
}

// Assigns the context and widget fields while the root is inactive. Click listeners are not added
// here but in `Start`.
PopupBuyItem* BuildPopupBuyItem(Engine::Transform* parent, const PopupBuyItemContext& context) {
    namespace Palette = UIKit::Palette;
    using Engine::Vector2;
    Engine::RectTransform* root = UIKit::Fill("PopupBuyItem", parent);
    // Built inactive: the panel takes its back button when it first wakes.
    root->gameObject()->SetActive(false);
    // The dimmer takes the taps around the popup.
    auto* dimmer = root->gameObject()->AddComponent<Engine::Image>();
    dimmer->SetColor(Palette::Dimmer);
    auto* popup = root->gameObject()->AddComponent<PopupBuyItem>();
    popup->playerModel = context.playerModel;
    popup->openShop = context.openShop;

    Engine::Image* body = UIKit::MakePanel("Body", root, Palette::Paper, Vector2(0.5f, 0.5f), Vector2(0.0f, 10.0f),
                                           Vector2(440.0f, 580.0f));
    Engine::Image* band = UIKit::MakeImage("Title", body->transform(), UIKit::PanelSprite(), Palette::Header,
                                           Vector2(0.5f, 1.0f), Vector2(0.0f, -42.0f), Vector2(440.0f, 84.0f));
    popup->itemName = UIKit::MakeLabel("Name", band->transform(), "", 36.0f, Vector2(0.5f, 0.5f), Vector2(0.0f, 0.0f),
                                       Vector2(330.0f, 60.0f));
    Engine::Image* disc = UIKit::MakeImage("IconBack", body->transform(), UIKit::DiscSprite(),
                                           Engine::Color(0.84f, 0.92f, 1.0f, 1.0f), Vector2(0.5f, 1.0f),
                                           Vector2(0.0f, -190.0f), Vector2(170.0f, 170.0f));
    popup->itemIcon = UIKit::MakeImage("Icon", disc->transform(), nullptr, Engine::Color::white(), Vector2(0.5f, 0.5f),
                                       Vector2(0.0f, 0.0f), Vector2(120.0f, 120.0f));
    // Like the "0" of the price, this text is a filler that `Init` overwrites.
    popup->countText = UIKit::MakeLabel("Count", disc->transform(), "x3", 40.0f, Vector2(1.0f, 0.0f),
                                        Vector2(10.0f, 14.0f), Vector2(110.0f, 50.0f), Palette::Gold);

    Engine::RectTransform* textBox = UIKit::Node("TextBox", body->transform(), Vector2(0.5f, 1.0f),
                                                 Vector2(0.0f, -330.0f), Vector2(380.0f, 80.0f));
    auto* layout = textBox->gameObject()->AddComponent<Engine::VerticalLayoutGroup>();
    layout->childAlignment = Engine::TextAnchor::MiddleCenter;
    // The group that `IE_RefreshLayout` switches off and on; the description label is its child.
    popup->descriptionLayout = layout;
    popup->itemDescription = UIKit::MakeLabel("Description", textBox, "", 24.0f, Vector2(0.5f, 0.5f),
                                              Vector2(0.0f, 0.0f), Vector2(380.0f, 80.0f), Palette::Ink);

    Zandu::UI::JustButton* buy = ItemArt::MakeButton("BtnPurchase", body->transform(), Palette::Green,
                                                     Vector2(0.5f, 0.0f), Vector2(0.0f, 170.0f), Vector2(300.0f, 86.0f));
    UIKit::MakeImage("Coin", buy->transform(), UIKit::CoinSprite(), Engine::Color::white(), Vector2(0.5f, 0.5f),
                     Vector2(-70.0f, 0.0f), Vector2(54.0f, 54.0f));
    popup->priceText = UIKit::MakeLabel("Price", buy->transform(), "0", 40.0f, Vector2(0.5f, 0.5f),
                                        Vector2(30.0f, 0.0f), Vector2(150.0f, 60.0f));
    popup->purchaseButton = buy;

    Zandu::UI::JustButton* ad = ItemArt::MakeButton("BtnPurchaseRW", body->transform(), Palette::Orange,
                                                    Vector2(0.5f, 0.0f), Vector2(0.0f, 66.0f), Vector2(300.0f, 76.0f));
    UIKit::MakeImage("Ad", ad->transform(), ItemArt::AdSprite(), Engine::Color::white(), Vector2(0.5f, 0.5f),
                     Vector2(-82.0f, 0.0f), Vector2(54.0f, 54.0f));
    UIKit::MakeLabel("Label", ad->transform(), "FREE", 34.0f, Vector2(0.5f, 0.5f), Vector2(24.0f, 0.0f),
                     Vector2(150.0f, 54.0f));
    popup->purchaseRWButton = ad;

    // Has to be assigned before the root is first activated, as that is when the panel picks it
    // up.
    popup->btnBack = ItemArt::MakeRoundButton("BtnClose", body->transform(), Palette::Red, UIKit::CrossSprite(),
                                              Vector2(1.0f, 1.0f), Vector2(-14.0f, -14.0f), 62.0f);
    return popup;
}

} // namespace Quenza::Gulmora::Home
