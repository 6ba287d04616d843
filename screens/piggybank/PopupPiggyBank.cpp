/*
 * Shows the coins in the piggy bank and sells them through the purchase service. Refresh redraws
 * everything from the reward record and the purchase flag; it runs on enable, before showing, on
 * the first frame and around a purchase. A press sets the flag, hands callbacks to the service and
 * waits: success closes the popup and flies the coins, any other end brings the button back.
 * BuildTemplate assembles the object tree once as a template, and the copy constructor with
 * OnRemap lets a clone point at its own parts.
 */
#include "screens/piggybank/PopupPiggyBank.h"

#include <string>
#include <vector>

#include "engine/assets/Addressables.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/runtime/TimerEvents.h"
#include "framework/ui/controls/JustButton.h"
#include "liveops/config/Constants.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/art/UIKit.h"
#include "screens/boosters/ItemArt.h"
#include "screens/hub/LiveOpsUI.h"
#include "screens/piggybank/PiggyArt.h"
#include "screens/shop/ShopItemBase.h"
#include "services/analytics/TrackerManager.h"
#include "services/purchases/IAPManager.h"
#include "startup/ProgressBar.h"

namespace LiveOps::UI {

namespace {

/// Coins in the bank, 0 without a reward record.
int32_t PiggyValue() {
    const Data::SaveDataCollection* save = Data::SaveDataCollection::Instance();
    return save && save->reward.data ? save->reward.data->piggy.value : 0;
}

} // namespace

// Copies the scene references only. The bound flag, the purchase flag and the close timer keep
// their defaults, so a clone adds its own press listener in Start and inherits no purchase or
// timer from its source. The copied references still point into the source's tree until OnRemap
// has run.
PopupPiggyBank::PopupPiggyBank(const PopupPiggyBank& other)
    : Engine::Cloneable<PopupPiggyBank, Zandu::UI::PanelController>(other), m_btnPurchase(other.m_btnPurchase),
      m_txtPrice(other.m_txtPrice), m_progressBar(other.m_progressBar), m_coin1(other.m_coin1), m_coin2(other.m_coin2),
      m_txtValue(other.m_txtValue) {}

// Each reference the copy constructor takes over needs its line here, those inside the two coins
// included. One left out would make a clone draw on the template's object instead of its own.
void PopupPiggyBank::OnRemap(const Engine::RefRemap& remap) {
    PanelController::OnRemap(remap);
    remap(m_btnPurchase);
    remap(m_txtPrice);
    remap(m_progressBar);
    remap(m_coin1.effect);
    remap(m_coin1.txtValue);
    remap(m_coin2.effect);
    remap(m_coin2.txtValue);
    remap(m_txtValue);
}

// For whole numbers this is the same as reaching the maximum: with a maximum of 8000, 7999 gives
// "7999" and 8000 gives "FULL!".
std::string PopupPiggyBank::ValueText(int32_t value) {
    return value > Constants::PIGGY_BANK_MAX - 1 ? std::string(kFull) : std::to_string(value);
}

void PopupPiggyBank::Start() {
    PanelController::Start();
    // The flag keeps a repeated Start from adding a second press listener.
    if (m_bound) return;
    m_bound = true;
    if (m_coin1.txtValue) m_coin1.txtValue->SetText(std::to_string(Constants::PIGGY_BANK_MIN));
    if (m_coin2.txtValue) m_coin2.txtValue->SetText(std::to_string(Constants::PIGGY_BANK_MAX));
    if (m_btnPurchase) m_btnPurchase->onClick.Add([this] { BtnPurchase_Pressed(); });
    // The enable before this first frame drew the markers already; this only keeps them in step.
    Refresh();
}

void PopupPiggyBank::OnEnable() {
    PanelController::OnEnable();
    Refresh();
}

void PopupPiggyBank::BeforeShowing() {
    // Decided before the panel wakes, so the close button is already put away when it first draws.
    Refresh();
    // While the bank can be bought the player first sees the offer; the close button follows 2 s later.
    const bool buyable = m_btnPurchase && m_btnPurchase->Enabled();
    // Refresh has just set the button from the current coins, so its state answers whether there
    // is an offer. With an empty bank the close button shows at once.
    ShowClose(!buyable);
    if (!buyable) return;
    const Engine::Ref<PopupPiggyBank> self(this);
    if (Zandu::TimerEventsInScene* timers = Zandu::TimerEventsInScene::Instance()) {
        // A timer left from an earlier showing must go first. With one started 1.5 s ago still
        // running, the close button would appear after 0.5 s instead of 2 s.
        if (m_closeDelay) timers->RemoveCountdownEvent(m_closeDelay);
        // The timer holds a reference rather than the bare pointer, so a popup destroyed during
        // the wait is noticed and skipped.
        m_closeDelay = timers->WaitForSeconds(kCloseDelay, [self] {
            if (PopupPiggyBank* popup = self.Get()) popup->ShowClose(true);
        });
    } else {
        // Without a timer service nothing would bring the close button back later, so it shows
        // right away.
        ShowClose(true);
    }
}

void PopupPiggyBank::OnDisable() {
    // Hiding ends the wait. The close button may stay hidden by this, but BeforeShowing decides
    // about it anew at the next opening.
    if (m_closeDelay)
        if (Zandu::TimerEventsInScene* timers = Zandu::TimerEventsInScene::Instance()) timers->RemoveCountdownEvent(m_closeDelay);
    m_closeDelay.reset();
    PanelController::OnDisable();
}

void PopupPiggyBank::ShowClose(bool show) {
    if (Engine::Button* close = btnBack.Get()) close->gameObject()->SetActive(show);
}

// Can be called at any time and repeatedly: it only reads the record and writes to the views, and
// each view that is not set is skipped.
void PopupPiggyBank::Refresh() {
    const int32_t value = PiggyValue();
    if (Engine::TextLabel* price = m_txtPrice.Get()) {
        // Stays empty without a purchase service; PriceText then has only the dollar price to work
        // with.
        std::optional<std::string> localized;
        if (Zandu::Service::IAPManager* iap = Zandu::Service::IAPManager::Instance())
            localized = iap->GetProductLocalizedPrice(PackId);
        price->SetText(ShopItemBase::PriceText(localized, kPrice));
    }
    if (m_txtValue) m_txtValue->SetText(ValueText(value));
    if (ProgressBar* bar = m_progressBar.Get()) {
        // The maximum is set before the value so that the value is measured against the right
        // scale: 4000 of 8000 is half the bar, where the first marker stands.
        bar->SetMax(static_cast<float>(Constants::PIGGY_BANK_MAX));
        bar->SetValue(static_cast<float>(value));
    }
    // At 3999 both glows are dark, from 4000 the first is lit, and from 8000 both are.
    if (m_coin1.effect) m_coin1.effect->SetActive(value >= Constants::PIGGY_BANK_MIN);
    if (m_coin2.effect) m_coin2.effect->SetActive(value >= Constants::PIGGY_BANK_MAX);
    // The test is for more than 0 coins; the marker thresholds play no part in it. A purchase on
    // its way blocks the button whatever the value.
    const bool buyable = value > 0 && !m_purchasing;
    if (Zandu::UI::JustButton* buy = m_btnPurchase.Get(); buy && buy->Enabled() != buyable) buy->SetEnable(buyable);
}

void PopupPiggyBank::BtnPurchase_Pressed() {
    // Read once and captured below, so the flying coins show the amount at the moment of the press
    // even if the record has changed by the time the store answers.
    const int32_t value = PiggyValue();
    // An empty bank holds nothing to buy, and a second press must not start a second purchase.
    if (value <= 0 || m_purchasing) return;
    Zandu::Service::IAPManager* iap = Zandu::Service::IAPManager::Instance();
    // Leaves before the flag is set. Otherwise no callback would ever clear it and the button
    // would stay inactive.
    if (iap == nullptr) return;
    // Set before the Purchase call, so a callback that arrives during that call clears the flag
    // for good instead of having it set again afterwards.
    m_purchasing = true;
    Refresh();
    const Engine::Ref<PopupPiggyBank> self(this);
    // The service has granted the coins before it calls back: the popup only closes and flies them.
    auto succeeded = [self, value](const Sdk::Store::Product&) {
        // The store may answer after the popup is gone. The coins then still fly, but with an
        // empty list of starting points.
        PopupPiggyBank* popup = self.Get();
        std::vector<Engine::Transform*> from;
        if (popup) {
            // No Refresh follows here: the button keeps its inactive look while the popup closes,
            // and the next opening redraws it.
            popup->m_purchasing = false;
            if (popup->m_txtValue) from.push_back(popup->m_txtValue->transform());
            // Back is called only while the popup is up; one already hidden has nothing to close.
            if (popup->Showed()) popup->Back();
        }
        if (LiveOpsUI* hub = LiveOpsUI::Instance())
            hub->TweenRewards({Config::RewardConfig(IDs::RwType::r_Currency, static_cast<int32_t>(IDs::Currency::c_Coin), value)},
                              from);
    };
    // A failed, cancelled or paid-later purchase changes nothing here; the button comes back.
    auto ended = [self](const Sdk::Store::Product&) {
        if (PopupPiggyBank* popup = self.Get()) {
            popup->m_purchasing = false;
            // With the flag cleared first, Refresh enables the button again if the bank still
            // holds coins.
            popup->Refresh();
        }
    };
    // The same callback is passed for both endings without a grant, since each needs only the flag
    // cleared and a redraw.
    iap->Purchase(PackId, succeeded, ended, ended, kPlacement);
    if (::TrackerManager* tracker = ::TrackerManager::instance) tracker->TrackButtonIAP(PackId);
}

namespace {

Engine::GameObject* BuildTemplate() {
    namespace Palette = Quenza::Gulmora::UIKit::Palette;
    namespace UIKit = Quenza::Gulmora::UIKit;
    namespace ItemArt = Quenza::Gulmora::ItemArt;
    using Engine::Color;
    using Engine::Vector2;
    Engine::GameObject* tree = Engine::GameObject::CreatePrefab("PopupPiggyBank");
    auto* root = tree->AddComponent<Engine::RectTransform>();
    // Anchors in opposite corners with a zero size delta stretch the root over its whole parent,
    // so the dimmer covers the screen area behind the panel.
    root->SetAnchors(Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f));
    root->SetSizeDelta(Vector2::zero());
    tree->AddComponent<Engine::Image>()->SetColor(Palette::Dimmer);
    auto* popup = tree->AddComponent<PopupPiggyBank>();

    Engine::Image* body = UIKit::MakePanel("Body", root, Palette::Paper, Vector2(0.5f, 0.5f), Vector2(0.0f, 10.0f),
                                           Vector2(460.0f, 600.0f));
    Engine::Image* band = UIKit::MakeImage("Title", body->transform(), UIKit::PanelSprite(), Color(0.93f, 0.42f, 0.58f, 1.0f),
                                           Vector2(0.5f, 1.0f), Vector2(0.0f, -42.0f), Vector2(460.0f, 84.0f));
    UIKit::MakeLabel("Label", band->transform(), "Piggy Bank", 38.0f, Vector2(0.5f, 0.5f), Vector2::zero(),
                     Vector2(340.0f, 60.0f));

    UIKit::MakeImage("Glow", body->transform(), PiggyArt::MarkerGlowSprite(), Color(1.0f, 1.0f, 1.0f, 0.8f),
                     Vector2(0.5f, 1.0f), Vector2(0.0f, -190.0f), Vector2(300.0f, 240.0f));
    UIKit::MakeImage("Piggy", body->transform(), PiggyArt::PiggySprite(), Color::white(), Vector2(0.5f, 1.0f),
                     Vector2(0.0f, -196.0f), Vector2(240.0f, 192.0f));
    Engine::Image* plate = UIKit::MakeImage("ValuePlate", body->transform(), UIKit::PanelSprite(), Color(0.2f, 0.22f, 0.38f, 0.9f),
                                            Vector2(0.5f, 1.0f), Vector2(0.0f, -318.0f), Vector2(220.0f, 56.0f));
    UIKit::MakeImage("Coin", plate->transform(), UIKit::CoinSprite(), Color::white(), Vector2(0.0f, 0.5f),
                     Vector2(30.0f, 0.0f), Vector2(44.0f, 44.0f));
    popup->m_txtValue = UIKit::MakeLabel("Value", plate->transform(), "0", 34.0f, Vector2(0.5f, 0.5f), Vector2(18.0f, 0.0f),
                                         Vector2(160.0f, 50.0f), Palette::Gold);

    // The fill bar with a marker at each threshold: 4000 at its middle, 8000 at its end.
    constexpr float kBarWidth = 340.0f;
    Engine::Image* track = UIKit::MakeImage("Bar", body->transform(), UIKit::PanelSprite(), Color(0.2f, 0.22f, 0.38f, 1.0f),
                                            Vector2(0.5f, 1.0f), Vector2(-20.0f, -392.0f), Vector2(kBarWidth, 34.0f));
    // The fill is 10 units narrower than the track, which leaves a rim of 5 at either side.
    Engine::Image* fill = UIKit::MakeImage("Fill", track->transform(), UIKit::FlatSprite(), Palette::Gold, Vector2(0.5f, 0.5f),
                                           Vector2::zero(), Vector2(kBarWidth - 10.0f, 24.0f));
    fill->type = Engine::Image::Type::Filled;
    fill->SetFillAmount(0.0f);
    auto* bar = track->gameObject()->AddComponent<ProgressBar>();
    bar->fill = fill;
    popup->m_progressBar = bar;
    // Builds one marker at x, measured from the track's centre. Its label stays empty here because
    // Start writes the thresholds, and its glow stays off until Refresh finds enough coins.
    const auto marker = [&](const char* name, float x) {
        Engine::RectTransform* node = UIKit::Node(name, track->transform(), Vector2(0.5f, 0.5f), Vector2(x, 0.0f), Vector2(60, 60));
        Engine::Image* glow = UIKit::MakeImage("Effect", node, PiggyArt::MarkerGlowSprite(), Color::white(), Vector2(0.5f, 0.5f),
                                               Vector2::zero(), Vector2(96.0f, 96.0f));
        UIKit::MakeImage("Icon", node, PiggyArt::MarkerSprite(), Color::white(), Vector2(0.5f, 0.5f), Vector2::zero(),
                         Vector2(52.0f, 52.0f));
        PopupPiggyBank::Coin coin;
        coin.effect = glow->gameObject();
        coin.txtValue = UIKit::MakeLabel("Value", node, "", 22.0f, Vector2(0.5f, 0.0f), Vector2(0.0f, -14.0f),
                                         Vector2(90.0f, 30.0f), Palette::Ink);
        glow->gameObject()->SetActive(false);
        return coin;
    };
    popup->m_coin1 = marker("Coin1", 0.0f);
    // Half the bar's width from its centre is its right end: 340 * 0.5 = 170.
    popup->m_coin2 = marker("Coin2", kBarWidth * 0.5f);

    Zandu::UI::JustButton* buy = ItemArt::MakeButton("BtnPurchase", body->transform(), Palette::Green, Vector2(0.5f, 0.0f),
                                                     Vector2(0.0f, 70.0f), Vector2(300.0f, 88.0f));
    popup->m_txtPrice = UIKit::MakeLabel("Price", buy->transform(), "", 40.0f, Vector2(0.5f, 0.5f), Vector2::zero(),
                                         Vector2(260.0f, 64.0f));
    buy->EnableGrey(true);
    popup->m_btnPurchase = buy;

    // Stored as the panel's back button, the one ShowClose hides and shows.
    popup->btnBack = ItemArt::MakeRoundButton("BtnClose", body->transform(), Palette::Red, UIKit::CrossSprite(),
                                              Vector2(1.0f, 1.0f), Vector2(-14.0f, -14.0f), 62.0f);
    return tree;
}

} // namespace

// Has to run before the popup is first loaded by its address. The tree itself is not built here;
// only the builder function is handed over.
void RegisterPopupPiggyBank() {
    Engine::Addressables::RegisterTemplate(kPopupPiggyBankAddress, BuildTemplate, {}, kPopupPiggyBankAddress);
}

} // namespace LiveOps::UI
