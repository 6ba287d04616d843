/*
 * Runs the daily reward calendar and builds its whole object tree in code. The builder returns an
 * inactive root with seven day views in calendar order; InitFromModel then reads the calendar from
 * the reward model and gives each view its row, its flags and a claim callback. A press on a day
 * comes back through OnClaim, which claims from the model, closes the calendar and pushes the
 * chest popup. While the object is active, a coroutine rewrites the time to the next day about
 * once a second, and the show and hide hooks log analytics.
 */
#include "screens/dailyreward/PopupDailyReward.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/data/SessionData.h"
#include "framework/runtime/TimeHelper.h"
#include "framework/ui/controls/JustButton.h"
#include "liveops/localization/LocalizationCommon.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/art/SkeletonFigures.h"
#include "screens/art/UIKit.h"
#include "screens/boosters/ItemArt.h"
#include "screens/dailyreward/DailyRewardView.h"
#include "screens/hub/LiveOpsUI.h"
#include "screens/onlinerewards/OnlineRewardsArt.h"
#include "services/analytics/Tracker.h"

namespace LiveOps::UI {

namespace {

/// The clock before the time to the next day.
constexpr const char* kClock = " <size=66><sprite name=\"ic_clock\"/></size> ";

// Sends one live_ops event. A null `viewFrom` or `milestone` leaves that field of the record
// unset, so an impression carries its source, a claim carries its day number and a close carries
// neither.
void LogLiveOps(Analytics::Feature_LIVE_OPS::ACTION_TYPE type, Analytics::Feature_LIVE_OPS::ACTION_NAME name,
                const char* viewFrom, const std::string* milestone) {
    Analytics::Feature_LIVE_OPS record;
    record.eventName = Analytics::Feature_LIVE_OPS::EVENT_NAME::live_ops;
    record.event_name = std::string("daily_bonus");
    record.action_type = type;
    record.action_name = name;
    if (viewFrom) record.view_from = std::string(viewFrom);
    if (milestone) record.milestone = *milestone;
    Analytics::Tracker::LogEvent(record);
}

} // namespace

// A null session is accepted: like a count of zero or less, it falls through to the local clock,
// so the countdown needs no check of its own.
float SecondsTillNextDay(const Zandu::Data::JObject::SessionModel* session) {
    if (session && session->secondsTillNextDay > 0.0f) return session->secondsTillNextDay;
    // Before the session has counted: the local clock's own midnight.
    return static_cast<float>(Zandu::TimeHelper::GetSecondsTillMidNight(Zandu::TimeHelper::GetNow(false)));
}

// The fields are listed by hand, so a new one has to be added here to reach a clone.
// `isAutoShowed` is left out on purpose of the list and starts as false in the copy until
// InitFromModel sets it.
PopupDailyReward::PopupDailyReward(const PopupDailyReward& other)
    : Engine::Cloneable<PopupDailyReward, Zandu::UI::PanelController>(other), m_rewardModel(other.m_rewardModel),
      m_sessionModel(other.m_sessionModel), m_txtRefreshIn(other.m_txtRefreshIn), m_dailyRewardViews(other.m_dailyRewardViews),
      m_popupReward(other.m_popupReward) {}

// The label and the day views belong to the popup's own tree, so a clone must be pointed at its
// own ones. `m_popupReward` is not remapped, and a clone goes on opening the same chest popup as
// its source.
void PopupDailyReward::OnRemap(const Engine::RefRemap& remap) {
    PanelController::OnRemap(remap);
    remap(m_txtRefreshIn);
    for (auto& view : m_dailyRewardViews) remap(view);
}

// A model set on the popup wins over the save collection's. The result is null when there is
// neither, and both callers check for that.
Data::RewardModel* PopupDailyReward::Model() const {
    if (m_rewardModel) return m_rewardModel;
    Data::SaveDataCollection* save = Data::SaveDataCollection::Instance();
    return save ? &save->reward : nullptr;
}

// Row i goes to view i, and the loop stops at the shorter of the two lists; views past the last
// row keep what they showed before. A `claimed` list shorter than the rows counts the remaining
// days as not claimed.
void PopupDailyReward::Init(const std::vector<Config::DailyRewardConfig>& rows, const std::vector<bool>& claimed,
                            const std::optional<Config::DailyRewardConfig>& today) {
    // The views keep the callback beyond this call, so it holds a Ref that is checked at the press
    // instead of a bare `this`.
    const Engine::Ref<PopupDailyReward> self(this);
    for (std::size_t i = 0; i < rows.size() && i < m_dailyRewardViews.size(); ++i) {
        DailyRewardView* view = m_dailyRewardViews[i].Get();
        if (view == nullptr) continue;
        // Matched by day number, not by position: with `today` on day 3, only a row whose day is 3
        // becomes available. Without a `today`, no day can be claimed.
        const bool available = today && rows[i].day == today->day;
        view->Init(rows[i], available, i < claimed.size() && claimed[i], [self](const Config::DailyRewardConfig& row) {
            if (PopupDailyReward* popup = self.Get()) popup->OnClaim(row);
        });
        view->gameObject()->SetActive(true);
    }
}

void PopupDailyReward::InitFromModel(bool autoShowed) {
    // Stored even when there is no calendar, because AfterShowing reads it to log the impression
    // as "auto" or "button".
    isAutoShowed = autoShowed;
    Data::RewardModel* model = Model();
    if (const auto calendar = model ? model->GetDailyRewards() : std::nullopt) Init(calendar->rewards, calendar->claimed, calendar->today);
}

// The model claims first, then the calendar closes, and only then is the chest pushed, so the
// chest does not open over a calendar that is still showing. An empty answer from the model ends
// here, with no chest and no claim event.
void PopupDailyReward::OnClaim(const Config::DailyRewardConfig& row) {
    Data::RewardModel* model = Model();
    const auto rewards = model ? model->ClaimDailyReward(row) : std::nullopt;
    // Closed whatever the answer; once hidden, the calendar leaves the stack's top alone.
    if (Showed()) Back();
    if (!rewards) return;
    LiveOpsUI* hub = LiveOpsUI::Instance();
    // By now the model has already answered with the rewards, so a missing hub or chest popup
    // costs only the display. The claim event below is still sent.
    if (hub == nullptr || !m_popupReward) {
        Engine::Log::Error("PopupDailyReward: no chest popup; the day's rewards were granted unseen");
    } else if (Zandu::UI::PanelController* chest = hub->PushPanelToTop(m_popupReward, false)) {
        if (hub->rewards.initRewardChest) hub->rewards.initRewardChest(chest, *rewards, true, kPlacement);
    }
    const std::string milestone = std::to_string(row.day);
    LogLiveOps(Analytics::Feature_LIVE_OPS::ACTION_TYPE::_action, Analytics::Feature_LIVE_OPS::ACTION_NAME::_claim_reward, nullptr,
               &milestone);
}

void PopupDailyReward::OnEnable() {
    PanelController::OnEnable();
    // The routine ends with the object's deactivation.
    StartCoroutine(IE_Countdown());
}

// Logged once the show has ended, when the hub has set the popup up (it does so after placing it).
void PopupDailyReward::AfterShowing() {
    LogLiveOps(Analytics::Feature_LIVE_OPS::ACTION_TYPE::_start, Analytics::Feature_LIVE_OPS::ACTION_NAME::_impression,
               isAutoShowed ? "auto" : "button", nullptr);
}

void PopupDailyReward::AfterHiding() {
    LogLiveOps(Analytics::Feature_LIVE_OPS::ACTION_TYPE::_end, Analytics::Feature_LIVE_OPS::ACTION_NAME::_close_popup, nullptr,
               nullptr);
}

Engine::IEnumerator PopupDailyReward::IE_Countdown() {
    while (true) {
        // Looked up again on every pass, so a session that appears after the popup has opened is
        // picked up at the next tick.
        Zandu::Data::JObject::SessionModel* session = m_sessionModel;
        if (session == nullptr)
            if (Data::SaveDataCollection* save = Data::SaveDataCollection::Instance()) session = save->session;
        if (m_txtRefreshIn) {
            // The clock tag and the time go into the localized text together as its single
            // argument. The tag's picture comes from the sprite asset that the builder gives this
            // label.
            const std::string args[] = {std::string(kClock) + Zandu::TimeHelper::FormatDHMs(SecondsTillNextDay(session), 2)};
            m_txtRefreshIn->SetText(LocalizationCommon::Get(LocalizationCommon::Refresh_In_X, args));
        }
        co_yield Engine::WaitForSeconds(1.0f);
    }
}

// --- building --------------------------------------------------------------------------------------------

namespace {

namespace UIKit = Quenza::Gulmora::UIKit;
namespace Palette = UIKit::Palette;
using Engine::Color;
using Engine::Vector2;

const Color kWaiting(1.0f, 0.93f, 0.78f, 1.0f);
const Color kClaimable(1.0f, 0.78f, 0.24f, 1.0f);
const Color kClaimed(0.8f, 0.82f, 0.9f, 1.0f);

/// The parts every day view shares; `size` is the card's.
template <class View>
View* MakeDay(Engine::Transform* parent, int day, Vector2 position, Vector2 size) {
    // Positions count from the top centre of the parent, so a card further down has a more
    // negative y.
    Engine::RectTransform* node = UIKit::Node("Day" + std::to_string(day), parent, Vector2(0.5f, 1.0f), position, size);
    // A fully transparent image over the whole card. It stays a raycast target, so a press
    // anywhere on the card reaches the button added below.
    auto* hit = node->gameObject()->AddComponent<Engine::Image>();
    hit->SetColor(Color(1, 1, 1, 0));
    hit->raycastTarget = true;
    Engine::Image* waiting = UIKit::MakePanel("BgWaiting", node, kWaiting, Vector2(0.5f, 0.5f), Vector2::zero(), size);
    Engine::Image* claimable = UIKit::MakePanel("BgClaimable", node, kClaimable, Vector2(0.5f, 0.5f), Vector2::zero(), size);
    Engine::Image* claimed = UIKit::MakePanel("BgClaimed", node, kClaimed, Vector2(0.5f, 0.5f), Vector2::zero(), size);
    Engine::TextLabel* title = UIKit::MakeLabel("Name", node, "", 24.0f, Vector2(0.5f, 1.0f), Vector2(0.0f, -20.0f),
                                                Vector2(size.x - 10.0f, 32.0f));
    // The block sits above the collect label of the claimable day.
    Engine::RectTransform* box = UIKit::Node("RewardBox", node, Vector2(0.5f, 0.5f), Vector2(0.0f, 8.0f), Vector2(size.x, 100.0f));
    Engine::Image* boxIcon = UIKit::MakeImage("Icon", box, nullptr, Color::white(), Vector2(0.5f, 0.5f), Vector2(0.0f, 8.0f),
                                              Vector2(64.0f, 64.0f));
    boxIcon->preserveAspect = true;
    Engine::TextLabel* value = UIKit::MakeLabel("Value", box, "", 26.0f, Vector2(0.5f, 0.0f), Vector2(0.0f, 2.0f),
                                                Vector2(size.x - 10.0f, 32.0f), Palette::Ink);
    // Made before the tick, which has the same centre: later siblings are drawn on top, so the
    // tick shows over the faded picture.
    Engine::Image* icon = UIKit::MakeImage("ClaimedIcon", node, nullptr, Color(1.0f, 1.0f, 1.0f, 0.55f), Vector2(0.5f, 0.5f),
                                           Vector2(0.0f, -4.0f), Vector2(60.0f, 60.0f));
    icon->preserveAspect = true;
    Engine::Image* tick = UIKit::MakeImage("ClaimedMark", node, UIKit::TickSprite(), Color::white(), Vector2(0.5f, 0.5f),
                                           Vector2(0.0f, -4.0f), Vector2(50.0f, 50.0f));
    Engine::TextLabel* collect = UIKit::MakeLabel("Collect", node, LocalizationCommon::Get(LocalizationCommon::Collect), 22.0f,
                                                  Vector2(0.5f, 0.0f), Vector2(0.0f, 16.0f), Vector2(size.x - 8.0f, 28.0f));
    auto* button = node->gameObject()->AddComponent<Engine::Button>();
    button->targetGraphic = hit;
    // The tree is still inactive while this runs, so the view's Start comes only after the
    // references below are set.
    auto* view = node->gameObject()->AddComponent<View>();
    view->m_txtName = title;
    view->m_rewardBox = box->gameObject();
    view->m_imgBoxIcon = boxIcon;
    view->m_imgIcon = icon;
    view->m_txtValue = value;
    view->m_bgWaiting = waiting;
    view->m_bgClaimable = claimable;
    view->m_bgClaimed = claimed;
    view->m_claimedMark = tick->gameObject();
    view->m_btnClaim = button;
    view->m_txtCollect = collect;
    view->m_fontColorHighlight = Palette::Ink;
    view->m_fontColorNormal = Color(0.45f, 0.47f, 0.58f, 1.0f);
    // The title reads dark on the cards: an ink label.
    title->SetColor(Palette::Ink);
    return view;
}

} // namespace

// `m_popupReward` is not set here. The caller has to assign it, or OnClaim claims the day and logs
// an error instead of showing the chest.
PopupDailyReward* BuildPopupDailyReward(Engine::Transform* parent) {
    Engine::RectTransform* root = UIKit::Fill("PopupDailyReward", parent);
    // Built inactive: the panel takes its back button when it first wakes.
    root->gameObject()->SetActive(false);
    root->gameObject()->AddComponent<Engine::Image>()->SetColor(Palette::Dimmer);
    auto* popup = root->gameObject()->AddComponent<PopupDailyReward>();

    Engine::Image* body = UIKit::MakePanel("Body", root, Palette::Paper, Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(490.0f, 800.0f));
    Engine::Image* band = UIKit::MakeImage("Title", body->transform(), UIKit::PanelSprite(), Palette::Header, Vector2(0.5f, 1.0f),
                                           Vector2(0.0f, -42.0f), Vector2(490.0f, 84.0f));
    UIKit::MakeLabel("Label", band->transform(), LocalizationCommon::Get(LocalizationCommon::Daily_Bonus), 38.0f,
                     Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(360.0f, 60.0f));

    // Days 1 to 6 in two rows of three, the seventh across the width below them.
    const Vector2 card(140.0f, 176.0f);
    // The views are added in day order because Init pairs them with the calendar rows by index;
    // day 7 must therefore come last.
    for (int i = 0; i < 6; ++i) {
        // Columns run from -1 to 1 around the centre. Day 5 has i = 4: column 1 gives x = 0, and
        // row 1 gives y = -190 - 190 = -380. Steps of 150 and 190 leave gaps of 10 and 14 between
        // cards of 140 by 176.
        const float x = (static_cast<float>(i % 3) - 1.0f) * 150.0f;
        const float y = -190.0f - 190.0f * static_cast<float>(i / 3);
        popup->m_dailyRewardViews.emplace_back(MakeDay<DailyRewardView>(body->transform(), i + 1, Vector2(x, y), card));
    }
    // As wide as the rows above: three cards of 140 and two gaps of 10 make 440. The y of -570
    // below continues the row step of 190.
    const Vector2 wide(440.0f, 176.0f);
    auto* day7 = MakeDay<Day7RewardView>(body->transform(), 7, Vector2(0.0f, -570.0f), wide);
    // The big day: a chest beside its reward, and the promise under it.
    Engine::Image* chest = UIKit::MakeImage("Chest", day7->transform(), Quenza::Gulmora::Art::RewardChestSprite("gold"),
                                            Color::white(), Vector2(0.0f, 0.5f), Vector2(84.0f, -6.0f), Vector2(110.0f, 94.0f));
    chest->preserveAspect = true;
    // MakeDay creates the three backgrounds first, as children 0 to 2, so index 3 is the first
    // place above them. Adding or reordering children there means changing this number too.
    chest->transform()->SetSiblingIndex(3); // over the backgrounds, under the texts
    day7->m_txtDescription = UIKit::MakeLabel("Description", day7->transform(),
                                              LocalizationCommon::Get(LocalizationCommon::Day_7_Reward_Msg), 18.0f,
                                              Vector2(1.0f, 0.5f), Vector2(-90.0f, -10.0f), Vector2(170.0f, 90.0f));
    day7->m_desColorWaiting = Palette::Ink;
    day7->m_desColorClaimable = Palette::Ink;
    day7->m_desColorClaimed = Color(0.45f, 0.47f, 0.58f, 1.0f);
    popup->m_dailyRewardViews.emplace_back(day7);

    popup->m_txtRefreshIn = UIKit::MakeLabel("RefreshIn", body->transform(), "", 30.0f, Vector2(0.5f, 0.0f), Vector2(0.0f, 52.0f),
                                             Vector2(440.0f, 100.0f), Palette::Ink);
    popup->m_txtRefreshIn->spriteAsset = OnlineRewardsArt::ClockTextSprites();
    popup->btnBack = Quenza::Gulmora::ItemArt::MakeRoundButton("BtnClose", body->transform(), Palette::Red, UIKit::CrossSprite(),
                                                               Vector2(1.0f, 1.0f), Vector2(-14.0f, -14.0f), 62.0f);
    return popup;
}

} // namespace LiveOps::UI
