/*
 * Gives the player one life for coins or for a watched ad, then plays the reward flight and closes
 * the popup. Both button handlers pass the same CanRefill gate, change the player record through
 * AddCurrency and end in IE_RewardDisplay. Two flags hold the state between them: m_adPending from
 * the ad request to its callback, and m_closing from a granted refill to the next opening. A
 * routine started on enable updates the regeneration line and the buttons once a second. The
 * builder fills the references while the popup is inactive, because Start attaches the click
 * handlers to them.
 */
#include "screens/lives/PopupRefillLive.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/runtime/TimeHelper.h"
#include "framework/ui/controls/JustButton.h"
#include "liveops/config/Constants.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/art/UIKit.h"
#include "screens/boosters/ItemArt.h"
#include "screens/hub/LiveOpsUI.h"
#include "screens/toasts/MessagesManager.h"
#include "services/ads/AdsProvider.h"

namespace LiveOps::UI {

namespace {
// Null without a save collection or a player record. The record is fetched anew for each use, so
// no pointer to it is held across a wait or an ad.
Data::PlayerData* Player() {
    Data::SaveDataCollection* save = Data::SaveDataCollection::Instance();
    return save ? save->player.data.get() : nullptr;
}
} // namespace

// Copies the references but not the three flags, which start false in the clone: it attaches its
// own click handlers in Start and inherits neither a pending ad nor a closing state.
PopupRefillLive::PopupRefillLive(const PopupRefillLive& other)
    : Engine::Cloneable<PopupRefillLive, Zandu::UI::PanelController>(other), m_ImgIcon(other.m_ImgIcon),
      m_btnRefillByCoin(other.m_btnRefillByCoin), m_btnRefillByAd(other.m_btnRefillByAd), m_txtPrice(other.m_txtPrice),
      m_txtRegenTime(other.m_txtRegenTime), m_txtCurrentLive(other.m_txtCurrentLive) {}

// Passes on the same six references that the copy constructor copies. A new reference field has to
// be added in both places, or a clone would lack it or keep the source's object.
void PopupRefillLive::OnRemap(const Engine::RefRemap& remap) {
    PanelController::OnRemap(remap);
    remap(m_ImgIcon);
    remap(m_btnRefillByCoin);
    remap(m_btnRefillByAd);
    remap(m_txtPrice);
    remap(m_txtRegenTime);
    remap(m_txtCurrentLive);
}

void PopupRefillLive::Start() {
    PanelController::Start();
    // Keeps the handlers from being added twice, which would run a refill handler twice for one
    // press.
    if (m_listening) return;
    m_listening = true;
    if (m_btnRefillByCoin) m_btnRefillByCoin->onClick.Add([this] { RefillByCoin(); });
    if (m_btnRefillByAd) m_btnRefillByAd->onClick.Add([this] { RefillByAd(); });
    if (m_txtPrice) m_txtPrice->SetText(std::to_string(Constants::REFILL_LIVE_COST));
}

void PopupRefillLive::OnEnable() {
    PanelController::OnEnable();
    // The same popup object can be opened again, and a refill leaves this flag set; without the
    // reset CanRefill would stay false. It has to come before the routine starts, since its first
    // pass refreshes the buttons. m_adPending is left alone, because an ad may still be running
    // from the previous opening.
    m_closing = false;
    // The count is the one the player opened the popup with; the countdown below keeps running.
    const Data::PlayerData* player = Player();
    if (m_txtCurrentLive) m_txtCurrentLive->SetText(std::to_string(player ? player->live : 0));
    // The routine ends with the object's deactivation.
    StartCoroutine(IE_RegenDisplay());
}

// The handlers test this again on a press, since the buttons follow the record only once a second.
// m_closing bars a second refill during the delay before the popup closes.
bool PopupRefillLive::CanRefill() const {
    const Data::PlayerData* player = Player();
    return player != nullptr && !m_closing && player->live < Constants::MAX_LIVE;
}

// Calls SetEnable only when the state changes, so the pass made every second leaves settled
// buttons untouched. A pending ad turns off just the ad button; coins can still be used.
void PopupRefillLive::RefreshButtons() {
    const bool can = CanRefill();
    if (m_btnRefillByCoin && m_btnRefillByCoin->Enabled() != can) m_btnRefillByCoin->SetEnable(can);
    const bool ad = can && !m_adPending;
    if (m_btnRefillByAd && m_btnRefillByAd->Enabled() != ad) m_btnRefillByAd->SetEnable(ad);
}

Engine::IEnumerator PopupRefillLive::IE_RegenDisplay() {
    while (true) {
        const Data::PlayerData* player = Player();
        const int32_t regen = player ? player->liveRegenTime : 0;
        if (m_txtRegenTime) {
            // At zero the line is hidden instead of showing an empty countdown; 299 seconds reads
            // "Next life in: 00:04:59".
            m_txtRegenTime->gameObject()->SetActive(regen > 0);
            if (regen > 0) m_txtRegenTime->SetText(kNextLifeIn + Zandu::TimeHelper::FormatHhMmSs(regen, 3));
        }
        // A life that regenerates to full while the popup is open turns the refill off within a second.
        RefreshButtons();
        co_yield Engine::WaitForSeconds(1.0f);
    }
}

void PopupRefillLive::RefillByCoin() {
    Data::PlayerData* player = Player();
    if (player == nullptr) {
        Engine::Log::Error("Lives refill without a player record");
        return;
    }
    if (!CanRefill()) return;
    // Tested before the spend so that a shortfall gets its own toast. At a price of 100, 99 coins
    // stop here and exactly 100 go on.
    if (player->GetCurrency(IDs::Currency::c_Coin) < Constants::REFILL_LIVE_COST) {
        if (MessagesManager* messages = MessagesManager::Instance()) messages->ShowToast(kNotEnoughCoin);
        return;
    }
    // The coins go first and the life follows only if the spend succeeded, so a refused spend
    // grants nothing.
    if (!player->AddCurrency(IDs::Currency::c_Coin, -Constants::REFILL_LIVE_COST, kPlacement)) return;
    player->AddCurrency(IDs::Currency::c_Live, 1, kPlacement);
    StartCoroutine(IE_RewardDisplay());
}

void PopupRefillLive::RefillByAd() {
    if (m_adPending || !CanRefill()) return;
    // Set before the ad is requested: a callback that came at once would clear the flag first, and
    // setting it afterwards would leave the ad button off for good.
    m_adPending = true;
    RefreshButtons();
    // The callback holds a Ref instead of `this`, so it can tell whether the popup still exists
    // when the ad ends.
    const Engine::Ref<PopupRefillLive> self(this);
    Zandu::Service::AdsProvider::Instance().ShowRewardedAd(kPlacement, [self](bool watched) {
        PopupRefillLive* popup = self.Get();
        // Cleared whether or not the ad was watched, so the player can ask for another one.
        if (popup) popup->m_adPending = false;
        if (!watched) {
            if (popup) popup->RefreshButtons();
            return;
        }
        // The ad was watched to its end: the life is the player's even when the popup has gone meanwhile.
        Data::PlayerData* player = Player();
        if (player) player->AddCurrency(IDs::Currency::c_Live, 1, kPlacement);
        if (popup == nullptr) return;
        // The flight and the delayed close are only for a popup still on screen; a hidden one just
        // has its buttons brought up to date.
        if (popup->gameObject()->activeInHierarchy()) popup->StartCoroutine(popup->IE_RewardDisplay());
        else popup->RefreshButtons();
    });
}

// Display only: the caller has already added the life. m_closing is set before the wait, so the
// buttons are off for the whole delay.
Engine::IEnumerator PopupRefillLive::IE_RewardDisplay() {
    m_closing = true;
    RefreshButtons();
    if (LiveOpsUI* hub = LiveOpsUI::Instance()) {
        std::vector<Engine::Transform*> from;
        if (m_ImgIcon) from.push_back(m_ImgIcon->transform());
        hub->TweenRewards({Config::RewardConfig(IDs::RwType::r_Currency, static_cast<int32_t>(IDs::Currency::c_Live), 1)},
                          from);
    }
    co_yield Engine::WaitForSeconds(kCloseDelay);
    // The player may have closed the popup during the delay, so Back runs only if it is still
    // showing.
    if (Showed()) Back();
}

PopupRefillLive* BuildPopupRefillLive(Engine::Transform* parent) {
    namespace Palette = Quenza::Gulmora::UIKit::Palette;
    namespace UIKit = Quenza::Gulmora::UIKit;
    namespace ItemArt = Quenza::Gulmora::ItemArt;
    using Engine::Vector2;
    Engine::RectTransform* root = UIKit::Fill("PopupRefillLive", parent);
    // Built inactive: the panel takes its back button when it first wakes.
    root->gameObject()->SetActive(false);
    auto* dimmer = root->gameObject()->AddComponent<Engine::Image>();
    dimmer->SetColor(Palette::Dimmer);
    // Added while the root is inactive, so Start and OnEnable find the references below already
    // assigned.
    auto* popup = root->gameObject()->AddComponent<PopupRefillLive>();

    Engine::Image* body = UIKit::MakePanel("Body", root, Palette::Paper, Vector2(0.5f, 0.5f), Vector2(0.0f, 10.0f),
                                           Vector2(440.0f, 560.0f));
    Engine::Image* band = UIKit::MakeImage("Title", body->transform(), UIKit::PanelSprite(), Palette::Header,
                                           Vector2(0.5f, 1.0f), Vector2(0.0f, -42.0f), Vector2(440.0f, 84.0f));
    UIKit::MakeLabel("Label", band->transform(), "More Lives", 38.0f, Vector2(0.5f, 0.5f), Vector2(0.0f, 0.0f),
                     Vector2(330.0f, 60.0f));
    Engine::Image* disc = UIKit::MakeImage("IconBack", body->transform(), UIKit::DiscSprite(),
                                           Engine::Color(1.0f, 0.88f, 0.9f, 1.0f), Vector2(0.5f, 1.0f),
                                           Vector2(0.0f, -190.0f), Vector2(180.0f, 180.0f));
    popup->m_ImgIcon = UIKit::MakeImage("Icon", disc->transform(), UIKit::HeartSprite(), Engine::Color::white(),
                                        Vector2(0.5f, 0.5f), Vector2(0.0f, 0.0f), Vector2(140.0f, 130.0f));
    popup->m_txtCurrentLive = UIKit::MakeLabel("CurrentLive", popup->m_ImgIcon->transform(), "0", 52.0f,
                                               Vector2(0.5f, 0.5f), Vector2(0.0f, 4.0f), Vector2(110.0f, 70.0f));
    popup->m_txtRegenTime = UIKit::MakeLabel("RegenTime", body->transform(), "", 28.0f, Vector2(0.5f, 1.0f),
                                             Vector2(0.0f, -318.0f), Vector2(380.0f, 44.0f), Palette::Ink);

    Zandu::UI::JustButton* coin = ItemArt::MakeButton("BtnRefillByCoin", body->transform(), Palette::Green,
                                                      Vector2(0.5f, 0.0f), Vector2(0.0f, 160.0f), Vector2(300.0f, 86.0f));
    UIKit::MakeImage("Coin", coin->transform(), UIKit::CoinSprite(), Engine::Color::white(), Vector2(0.5f, 0.5f),
                     Vector2(-70.0f, 0.0f), Vector2(54.0f, 54.0f));
    // A placeholder: Start replaces the text with REFILL_LIVE_COST.
    popup->m_txtPrice = UIKit::MakeLabel("Price", coin->transform(), "100", 40.0f, Vector2(0.5f, 0.5f),
                                         Vector2(30.0f, 0.0f), Vector2(150.0f, 60.0f));
    coin->EnableGrey(true);
    popup->m_btnRefillByCoin = coin;

    Zandu::UI::JustButton* ad = ItemArt::MakeButton("BtnRefillByAd", body->transform(), Palette::Orange,
                                                    Vector2(0.5f, 0.0f), Vector2(0.0f, 60.0f), Vector2(300.0f, 76.0f));
    UIKit::MakeImage("Ad", ad->transform(), ItemArt::AdSprite(), Engine::Color::white(), Vector2(0.5f, 0.5f),
                     Vector2(-82.0f, 0.0f), Vector2(54.0f, 54.0f));
    UIKit::MakeLabel("Label", ad->transform(), "FREE", 34.0f, Vector2(0.5f, 0.5f), Vector2(24.0f, 0.0f),
                     Vector2(150.0f, 54.0f));
    ad->EnableGrey(true);
    popup->m_btnRefillByAd = ad;

    popup->btnBack = ItemArt::MakeRoundButton("BtnClose", body->transform(), Palette::Red, UIKit::CrossSprite(),
                                              Vector2(1.0f, 1.0f), Vector2(-14.0f, -14.0f), 62.0f);
    return popup;
}

} // namespace LiveOps::UI
