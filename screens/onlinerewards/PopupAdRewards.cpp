/*
 * Runs the popup with one free gift and a chain of gifts paid for by watching ads. Refresh redraws
 * every card from the reward model and the config table, and restarts a routine that rewrites the
 * time texts once a second. A press goes to CollectReward, which claims gift 0 at once and the
 * others after a rewarded ad; Claim then closes the popup, takes the gift from the model and hands
 * it to the hub's reward popup. Gift numbers are table rows throughout, so ad gift k sits in view
 * k - 1. The second half builds the widgets.
 */
#include "screens/onlinerewards/PopupAdRewards.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/format/NumberFormat.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/runtime/TimeHelper.h"
#include "framework/ui/controls/JustButton.h"
#include "liveops/assets/AssetsCollection.h"
#include "liveops/config/DataConfigCollection.h"
#include "liveops/localization/LocalizationCommon.h"
#include "liveops/models/ModelEvents.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/art/UIKit.h"
#include "screens/boosters/ItemArt.h"
#include "screens/hub/LiveOpsUI.h"
#include "screens/onlinerewards/OnlineRewardsArt.h"
#include "services/ads/AdsProvider.h"
#include "services/analytics/Tracker.h"

namespace LiveOps::UI {

namespace {

// A null viewFrom or milestone leaves that field of the record unset, so each caller passes just
// what its event carries.
void LogLiveOps(Analytics::Feature_LIVE_OPS::ACTION_TYPE type, Analytics::Feature_LIVE_OPS::ACTION_NAME name,
                const std::string* viewFrom, const std::string* milestone) {
    Analytics::Feature_LIVE_OPS record;
    record.eventName = Analytics::Feature_LIVE_OPS::EVENT_NAME::live_ops;
    record.event_name = std::string(PopupAdRewards::kPlacement);
    record.action_type = type;
    record.action_name = name;
    if (viewFrom) record.view_from = *viewFrom;
    if (milestone) record.milestone = *milestone;
    Analytics::Tracker::LogEvent(record);
}

// Compares with the object's own flag and not with its state in the hierarchy, so cards can be set
// correctly even while the popup itself is inactive.
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool on) {
    if (Engine::GameObject* go = object.Get(); go && go->activeSelf() != on) go->SetActive(on);
}

template <class T>
void SetShown(const Engine::Ref<T>& component, bool on) {
    if (T* c = component.Get(); c && c->gameObject()->activeSelf() != on) c->gameObject()->SetActive(on);
}

} // namespace

// Copies the model pointer and the widget references only. The event subscription, the countdown
// handle and the bound and pending flags belong to one instance and are not carried over.
PopupAdRewards::PopupAdRewards(const PopupAdRewards& other)
    : Engine::Cloneable<PopupAdRewards, Zandu::UI::PanelController>(other), m_rewardModel(other.m_rewardModel),
      m_rewardView(other.m_rewardView), m_adRewardViews(other.m_adRewardViews),
      m_txtRefreshCountdown(other.m_txtRefreshCountdown) {}

// Moves the copied references from the source's widgets to the clone's own. A Ref added to either
// view struct needs a line here too, or the clone would go on drawing into the source's widget.
void PopupAdRewards::OnRemap(const Engine::RefRemap& remap) {
    PanelController::OnRemap(remap);
    remap(m_rewardView.imgReward);
    remap(m_rewardView.txtReward);
    remap(m_rewardView.btnCollect);
    remap(m_rewardView.txtCountdown);
    for (AdRewardView& view : m_adRewardViews) {
        remap(view.imgReward);
        remap(view.txtReward);
        remap(view.btnCollect);
        remap(view.txtWait);
        remap(view.btnLock);
        remap(view.claimed);
        remap(view.available);
        remap(view.waiting);
    }
    remap(m_txtRefreshCountdown);
}

// Looks the save collection up on each call instead of storing it. The result can be null, and the
// callers check for that.
Data::RewardModel* PopupAdRewards::Model() const {
    if (m_rewardModel) return m_rewardModel;
    Data::SaveDataCollection* save = Data::SaveDataCollection::Instance();
    return save ? &save->reward : nullptr;
}

// A timed reward holds a duration and is written as time; any other is written as an amount, so a
// value of 5 becomes "x5".
std::string PopupAdRewards::ValueText(const Config::RewardConfig& reward) {
    if (reward.rwType == IDs::RwType::r_InfLiveDuration) return Zandu::TimeHelper::FormatDHMs(reward.rwValue, 2);
    return "x" + Engine::NumberFormat::ToString(reward.rwValue);
}

void PopupAdRewards::OnEnable() {
    PanelController::OnEnable();
    m_changed = Zandu::EventDispatcher::Subscribe<Config::OnlineRewardChangedEvent>(
        [this](const Config::OnlineRewardChangedEvent&) { Refresh(); });
    Refresh();
}

void PopupAdRewards::OnDisable() {
    // The handler captures this and redraws, so it is dropped here and a disabled popup ignores
    // reward changes until OnEnable subscribes again.
    m_changed.Reset();
    // The routine ends with the object's deactivation.
    m_countdown = {};
    PanelController::OnDisable();
}

// Logged once the show has ended, when the hub has set the popup up (it does so after placing it).
void PopupAdRewards::AfterShowing() {
    const std::string from = "button";
    LogLiveOps(Analytics::Feature_LIVE_OPS::ACTION_TYPE::_start, Analytics::Feature_LIVE_OPS::ACTION_NAME::_impression, &from,
               nullptr);
}

void PopupAdRewards::AfterHiding() {
    LogLiveOps(Analytics::Feature_LIVE_OPS::ACTION_TYPE::_end, Analytics::Feature_LIVE_OPS::ACTION_NAME::_close_popup, nullptr,
               nullptr);
}

// Sets every card from scratch, so it can be called at any time and any number of times. When data
// is missing it returns before the buttons are bound, and a later successful call still binds
// them.
void PopupAdRewards::Refresh() {
    Data::RewardModel* model = Model();
    const Config::DataConfigCollection* config = Config::DataConfigCollection::Instance();
    if (model == nullptr || !model->data || config == nullptr || config->onlineRws.empty()) {
        Engine::Log::Error("PopupAdRewards: no reward record or online reward table; nothing to show");
        return;
    }
    const auto& rows = config->onlineRws;
    Data::RewardData::OnlineReward& online = model->data->onlineRw;
    const Config::AssetsCollection* assets = Config::AssetsCollection::Instance();
    // Without the asset collection the icon stays as it was, but the value text is still written.
    const auto draw = [assets](const Config::RewardConfig& row, const Engine::Ref<Engine::Image>& icon,
                               const Engine::Ref<Engine::TextLabel>& value) {
        if (Engine::Image* image = icon.Get(); image && assets) image->SetSprite(assets->GetRewardIcon(row));
        if (Engine::TextLabel* text = value.Get()) text->SetText(ValueText(row));
    };

    // The free gift: row 0.
    draw(rows[0], m_rewardView.imgReward, m_rewardView.txtReward);
    const bool freeReady = online.CountdownFree() <= 0;
    // Each collect button claims its own gift: bound once, on the first redraw.
    const bool bind = !m_bound;
    m_bound = true;
    if (Zandu::UI::JustButton* collect = m_rewardView.btnCollect.Get()) {
        if (bind) collect->onClick.Add([this] { CollectReward(0); });
        // The test is true when the button is in the opposite of the wanted state. With an ad
        // pending and the button enabled it is switched off; with no ad pending and the button
        // disabled it is switched on.
        if (collect->Enabled() == m_adPending) collect->SetEnable(!m_adPending);
    }
    SetShown(m_rewardView.btnCollect, freeReady);
    // The countdown shows with its wait block, its parent.
    if (Engine::TextLabel* countdown = m_rewardView.txtCountdown.Get())
        if (Engine::Transform* block = countdown->transform()->parent(); block && block->gameObject()->activeSelf() == freeReady)
            block->gameObject()->SetActive(!freeReady);
    // This plain time stands until the countdown routine writes the full refresh sentence over it,
    // which it does while time remains.
    if (m_txtRefreshCountdown) m_txtRefreshCountdown->SetText(Zandu::TimeHelper::FormatDHMs(online.Countdown(), 2));

    // The ad gifts, in order: L of them claimed, the next one waiting for its hour or ready, the rest locked.
    const int last = online.lastRwIdx;
    const bool adReady = online.CountdownAd() <= 0;
    // Row 0 is the free gift, so k starts at 1. The loop ends with the shorter of table and views,
    // so a table that differs in length from the one used for building cannot run past either.
    for (std::size_t k = 1; k < rows.size() && k <= m_adRewardViews.size(); ++k) {
        AdRewardView& view = m_adRewardViews[k - 1];
        const int gift = static_cast<int>(k);
        draw(rows[k], view.imgReward, view.txtReward);
        SetActive(view.claimed, last >= gift);
        SetActive(view.waiting, last < gift);
        // The next gift has both its waiting and its available face on. The available one is built
        // later at the same size, so it covers the other.
        SetActive(view.available, gift == last + 1);
        SetShown(view.btnLock, gift > last + 1);
        if (Engine::TextLabel* wait = view.txtWait.Get())
            if (Engine::Transform* block = wait->transform()->parent()) {
                const bool on = gift == last + 1 && !adReady;
                if (block->gameObject()->activeSelf() != on) block->gameObject()->SetActive(on);
            }
        SetShown(view.btnCollect, gift == last + 1 && adReady);
        if (Zandu::UI::JustButton* collect = view.btnCollect.Get()) {
            if (bind) collect->onClick.Add([this, gift] { CollectReward(gift); });
            if (collect->Enabled() == m_adPending) collect->SetEnable(!m_adPending);
        }
    }

    // The old routine has to stop first, or each redraw would leave one more loop writing the same
    // labels every second.
    if (m_countdown) StopCoroutine(m_countdown);
    m_countdown = {};
    // A redraw of an inactive popup starts no routine; the Refresh in OnEnable does so when the
    // popup is shown again.
    if (gameObject()->activeInHierarchy()) m_countdown = StartCoroutine(IE_Countdown());
}

// Rewrites the time texts only. Turning a finished wait into a collect button is left to Refresh.
Engine::IEnumerator PopupAdRewards::IE_Countdown() {
    while (true) {
        // The model is fetched again on every tick, because the save data may change or go away
        // between two yields. If it is gone the routine ends, and the next successful Refresh
        // starts a new one.
        Data::RewardModel* model = Model();
        if (model == nullptr || !model->data) co_return;
        Data::RewardData::OnlineReward& online = model->data->onlineRw;
        if (online.Countdown() > 0 && m_txtRefreshCountdown) {
            const std::string time = std::string(kClock) + Zandu::TimeHelper::FormatHhMmSs(online.Countdown(), 3);
            const std::string args[] = {time};
            m_txtRefreshCountdown->SetText(LocalizationCommon::Get(LocalizationCommon::Refresh_In_X, args));
        }
        if (online.CountdownFree() > 0 && m_rewardView.txtCountdown)
            m_rewardView.txtCountdown->SetText(Zandu::TimeHelper::FormatHhMmSs(online.CountdownFree(), 3));
        for (AdRewardView& view : m_adRewardViews) {
            Engine::TextLabel* wait = view.txtWait.Get();
            Engine::Transform* block = wait ? wait->transform()->parent() : nullptr;
            // Only the next gift's wait block is switched on by Refresh, so the hidden labels of
            // the other cards are left alone.
            if (block && block->gameObject()->activeSelf())
                wait->SetText(Zandu::TimeHelper::FormatHhMmSs(online.CountdownAd(), 3));
        }
        co_yield Engine::WaitForSeconds(1.0f);
    }
}

void PopupAdRewards::CollectReward(int index) {
    if (index == 0) {
        Claim(0);
        return;
    }
    // One ad at a time: a press on another ad gift is ignored until the callback clears the flag.
    if (m_adPending) return;
    // Set before the redraw, which reads it to disable all collect buttons, the free one included.
    // It also has to come before the ad call, so that a callback that ran at once would not have
    // its reset overwritten.
    m_adPending = true;
    Refresh();
    // The ad may end after the popup is destroyed, so the callback holds a Ref and asks for the
    // popup again instead of capturing this.
    const Engine::Ref<PopupAdRewards> self(this);
    Zandu::Service::AdsProvider::Instance().ShowRewardedAd(kPlacement, [self, index](bool watched) {
        PopupAdRewards* popup = self.Get();
        // Cleared on both outcomes and before any redraw below, so that Refresh can enable the
        // buttons again.
        if (popup) popup->m_adPending = false;
        // Not watched to its end: the gift stays ready and the popup open.
        if (!watched) {
            if (popup && popup->gameObject()->activeInHierarchy()) popup->Refresh();
            return;
        }
        if (popup) {
            popup->Claim(index);
        } else if (LiveOpsUI* hub = LiveOpsUI::Instance()) {
            // Watched while the popup went away: the gift is still the player's.
            if (Data::RewardModel* model = hub->RewardModel())
                if (auto rewards = model->ClaimOnlineReward(index)) hub->ShowPopupReward(*rewards);
        }
    });
}

void PopupAdRewards::Claim(int index) {
    // The popup goes back before the reward popup is opened. This happens ahead of the claim, so
    // it also closes when the model then grants nothing.
    if (Showed()) Back();
    Data::RewardModel* model = Model();
    // The model grants only a gift that is ready, so a second press on the same gift takes nothing.
    const auto rewards = model ? model->ClaimOnlineReward(index) : std::nullopt;
    if (!rewards) {
        if (gameObject()->activeInHierarchy()) Refresh();
        return;
    }
    // The milestone is the gift's row: "0" for the free gift, "3" for the third ad gift. It is
    // logged only after the model has granted it.
    const std::string milestone = std::to_string(index);
    LogLiveOps(Analytics::Feature_LIVE_OPS::ACTION_TYPE::_action, Analytics::Feature_LIVE_OPS::ACTION_NAME::_claim_reward,
               nullptr, &milestone);
    if (LiveOpsUI* hub = LiveOpsUI::Instance()) hub->ShowPopupReward(*rewards);
}

// --- building --------------------------------------------------------------------------------------------

namespace {

namespace UIKit = Quenza::Gulmora::UIKit;
namespace Palette = UIKit::Palette;
namespace ItemArt = Quenza::Gulmora::ItemArt;
using Engine::Color;
using Engine::Vector2;

// The faces of a card: the first for the free gift and the next ad gift, the second for ad gifts
// not yet claimed, the third for claimed ones.
const Color kCard(1.0f, 0.93f, 0.78f, 1.0f);
const Color kCardDim(0.86f, 0.84f, 0.9f, 1.0f);
const Color kCardClaimed(0.78f, 0.92f, 0.8f, 1.0f);

/// A small clock face beside a countdown.
Engine::Image* MakeClock(Engine::Transform* parent, Vector2 position, float size) {
    // All parts scale with size. At 28 the upright hand is about 2.8 by 10 and the level one 8.4
    // by 2.8, each shifted from the centre so that it starts near it and the clock reads three.
    Engine::Image* face = UIKit::MakeImage("Clock", parent, UIKit::DiscSprite(), Palette::Blue, Vector2(0.5f, 0.5f), position,
                                           Vector2(size, size));
    UIKit::MakeImage("Hand", face->transform(), UIKit::FlatSprite(), Color::white(), Vector2(0.5f, 0.5f),
                     Vector2(0.0f, size * 0.14f), Vector2(size * 0.1f, size * 0.36f));
    UIKit::MakeImage("Hand2", face->transform(), UIKit::FlatSprite(), Color::white(), Vector2(0.5f, 0.5f),
                     Vector2(size * 0.12f, 0.0f), Vector2(size * 0.3f, size * 0.1f));
    return face;
}

// Builds one ad card with a zero-based index, so index 0 becomes "AdReward1", the same number as
// its gift. Children draw in the order they are made: the three faces first, then icon and value
// above them. The collect button, wait block and padlock share one spot at the bottom, and Refresh
// shows at most one of them.
AdRewardView MakeAdView(Engine::Transform* parent, int index, Vector2 position) {
    const Vector2 size(136.0f, 176.0f);
    AdRewardView view;
    Engine::RectTransform* node = UIKit::Node("AdReward" + std::to_string(index + 1), parent, Vector2(0.5f, 1.0f), position, size);
    Engine::Image* waiting = UIKit::MakePanel("Waiting", node, kCardDim, Vector2(0.5f, 0.5f), Vector2::zero(), size);
    view.waiting = waiting->gameObject();
    Engine::Image* available = UIKit::MakePanel("Available", node, kCard, Vector2(0.5f, 0.5f), Vector2::zero(), size);
    view.available = available->gameObject();
    Engine::Image* claimed = UIKit::MakePanel("Claimed", node, kCardClaimed, Vector2(0.5f, 0.5f), Vector2::zero(), size);
    view.claimed = claimed->gameObject();
    view.imgReward = UIKit::MakeImage("Icon", node, nullptr, Color::white(), Vector2(0.5f, 1.0f), Vector2(0.0f, -52.0f),
                                      Vector2(72.0f, 72.0f));
    view.imgReward->preserveAspect = true;
    view.txtReward = UIKit::MakeLabel("Value", node, "", 28.0f, Vector2(0.5f, 1.0f), Vector2(0.0f, -104.0f),
                                      Vector2(130.0f, 36.0f), Palette::Ink);
    // The tick is a child of the claimed face and appears with it, so it needs no field in the
    // view.
    UIKit::MakeImage("Tick", claimed->transform(), UIKit::TickSprite(), Color::white(), Vector2(0.5f, 0.0f),
                     Vector2(0.0f, 32.0f), Vector2(46.0f, 46.0f));

    Zandu::UI::JustButton* collect = ItemArt::MakeButton("BtnCollect", node, Palette::Orange, Vector2(0.5f, 0.0f),
                                                         Vector2(0.0f, 30.0f), Vector2(120.0f, 50.0f));
    UIKit::MakeImage("Ad", collect->transform(), ItemArt::AdSprite(), Color::white(), Vector2(0.5f, 0.5f),
                     Vector2(-30.0f, 0.0f), Vector2(36.0f, 36.0f));
    UIKit::MakeLabel("Label", collect->transform(), "Get", 24.0f, Vector2(0.5f, 0.5f), Vector2(18.0f, 0.0f),
                     Vector2(60.0f, 34.0f));
    collect->EnableGrey(true);
    view.btnCollect = collect;

    Engine::RectTransform* wait = UIKit::Node("Wait", node, Vector2(0.5f, 0.0f), Vector2(0.0f, 30.0f), Vector2(124.0f, 40.0f));
    MakeClock(wait, Vector2(-46.0f, 0.0f), 28.0f);
    // Refresh and the countdown reach the wait block as this label's parent. The label has to stay
    // its direct child, or they would switch the wrong object.
    view.txtWait = UIKit::MakeLabel("Time", wait, "", 21.0f, Vector2(0.5f, 0.5f), Vector2(14.0f, 0.0f), Vector2(96.0f, 30.0f),
                                    Palette::Ink);
    wait->gameObject()->SetActive(false);

    Engine::Image* lock = UIKit::MakeImage("BtnLock", node, ItemArt::LockSprite(), Color::white(), Vector2(0.5f, 0.0f),
                                           Vector2(0.0f, 30.0f), Vector2(44.0f, 44.0f));
    auto* lockButton = lock->gameObject()->AddComponent<Engine::Button>();
    lockButton->targetGraphic = lock;
    // The padlock only says the gift comes later: it takes no press.
    lockButton->SetInteractable(false);
    view.btnLock = lockButton;
    return view;
}

} // namespace

// Builds the whole popup and returns it still inactive. Icons, values and times stay empty until
// the first Refresh, which OnEnable triggers.
PopupAdRewards* BuildPopupAdRewards(Engine::Transform* parent) {
    Engine::RectTransform* root = UIKit::Fill("PopupAdRewards", parent);
    // Built inactive: the panel takes its back button when it first wakes.
    root->gameObject()->SetActive(false);
    root->gameObject()->AddComponent<Engine::Image>()->SetColor(Palette::Dimmer);
    auto* popup = root->gameObject()->AddComponent<PopupAdRewards>();

    Engine::Image* body = UIKit::MakePanel("Body", root, Palette::Paper, Vector2(0.5f, 0.5f), Vector2(0.0f, 0.0f),
                                           Vector2(490.0f, 800.0f));
    Engine::Image* band = UIKit::MakeImage("Title", body->transform(), UIKit::PanelSprite(), Palette::Header,
                                           Vector2(0.5f, 1.0f), Vector2(0.0f, -42.0f), Vector2(490.0f, 84.0f));
    UIKit::MakeLabel("Label", band->transform(), "Free Gifts", 38.0f, Vector2(0.5f, 0.5f), Vector2::zero(),
                     Vector2(340.0f, 60.0f));

    // The free gift: a wide card with its collect button or the time until it is back.
    Engine::Image* free = UIKit::MakePanel("FreeReward", body->transform(), kCard, Vector2(0.5f, 1.0f),
                                           Vector2(0.0f, -180.0f), Vector2(440.0f, 150.0f));
    UIKit::MakeLabel("Name", free->transform(), "FREE", 30.0f, Vector2(0.0f, 1.0f), Vector2(80.0f, -30.0f),
                     Vector2(130.0f, 40.0f), Palette::Green);
    popup->m_rewardView.imgReward = UIKit::MakeImage("Icon", free->transform(), nullptr, Color::white(), Vector2(0.0f, 0.5f),
                                                     Vector2(80.0f, -14.0f), Vector2(80.0f, 80.0f));
    popup->m_rewardView.imgReward->preserveAspect = true;
    popup->m_rewardView.txtReward = UIKit::MakeLabel("Value", free->transform(), "", 36.0f, Vector2(0.5f, 0.5f),
                                                     Vector2(-30.0f, 0.0f), Vector2(120.0f, 50.0f), Palette::Ink);
    Zandu::UI::JustButton* collect = ItemArt::MakeButton("BtnCollect", free->transform(), Palette::Green, Vector2(1.0f, 0.5f),
                                                         Vector2(-96.0f, 0.0f), Vector2(160.0f, 70.0f));
    UIKit::MakeLabel("Label", collect->transform(), LocalizationCommon::Get(LocalizationCommon::Collect), 28.0f,
                     Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(150.0f, 50.0f));
    collect->EnableGrey(true);
    popup->m_rewardView.btnCollect = collect;
    // Takes the same place as the collect button, as Refresh shows one or the other. As on the ad
    // cards, it is found as the parent of its time label.
    Engine::RectTransform* freeWait = UIKit::Node("Wait", free->transform(), Vector2(1.0f, 0.5f), Vector2(-96.0f, 0.0f),
                                                  Vector2(160.0f, 50.0f));
    MakeClock(freeWait, Vector2(-60.0f, 0.0f), 34.0f);
    popup->m_rewardView.txtCountdown = UIKit::MakeLabel("Time", freeWait, "", 26.0f, Vector2(0.5f, 0.5f), Vector2(18.0f, 0.0f),
                                                        Vector2(120.0f, 40.0f), Palette::Ink);
    freeWait->gameObject()->SetActive(false);

    UIKit::MakeLabel("AdTitle", body->transform(), "Watch ads for more gifts, one an hour", 22.0f, Vector2(0.5f, 1.0f),
                     Vector2(0.0f, -284.0f), Vector2(440.0f, 32.0f), Palette::Ink);
    // The ad gifts in rows of three, one view per row of the table after the free gift.
    const Config::DataConfigCollection* config = Config::DataConfigCollection::Instance();
    // The size test keeps the unsigned subtraction from wrapping on an empty table. Seven rows
    // give six cards; one row, none or no config gives no ad cards.
    const std::size_t count = config && config->onlineRws.size() > 1 ? config->onlineRws.size() - 1 : 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Columns 0, 1 and 2 lie at -146, 0 and 146, which leaves 10 between cards 136 wide. Index
        // 4 is column 1 of row 1, so it lands at (0, -586). Two rows end at -674, just above the
        // refresh text, whose box starts at -682, so a third row would run into it.
        const float x = (static_cast<float>(i % 3) - 1.0f) * 146.0f;
        const float y = -400.0f - 186.0f * static_cast<float>(i / 3);
        popup->m_adRewardViews.push_back(MakeAdView(body->transform(), static_cast<int>(i), Vector2(x, y)));
    }
    // Tall enough for the clock, which the text draws at size 66.
    popup->m_txtRefreshCountdown = UIKit::MakeLabel("Refresh", body->transform(), "", 30.0f, Vector2(0.5f, 0.0f),
                                                    Vector2(0.0f, 60.0f), Vector2(440.0f, 116.0f), Palette::Ink);
    // The refresh text carries its clock as an inline sprite, which the label looks up in this
    // asset.
    popup->m_txtRefreshCountdown->spriteAsset = OnlineRewardsArt::ClockTextSprites();
    // Assigned while the root is still inactive, so the panel finds it on waking.
    popup->btnBack = ItemArt::MakeRoundButton("BtnClose", body->transform(), Palette::Red, UIKit::CrossSprite(),
                                              Vector2(1.0f, 1.0f), Vector2(-14.0f, -14.0f), 62.0f);
    return popup;
}

} // namespace LiveOps::UI
