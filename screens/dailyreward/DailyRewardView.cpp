/*
 * Draws one day of the reward calendar and passes its claim on to the owner. Init takes the day's
 * row, fills in the name, value and icons, settles on one of three states and lets Refresh show
 * the parts that belong to it. A press hands the stored row to the callback given to Init; the
 * view does not grant the reward or change its own state. The day 7 variant runs the same steps
 * and adds a pulsing icon and a description coloured by state.
 */
#include "screens/dailyreward/DailyRewardView.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/format/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/runtime/TimeHelper.h"
#include "liveops/assets/AssetsCollection.h"
#include "liveops/localization/LocalizationCommon.h"
#include "sdk/tween/Shortcuts.h"
#include "sdk/tween/Tween.h"

namespace LiveOps::UI {

void DailyRewardView::Start() {
    // Keeps a repeated Start from adding a second listener, which would report one press twice.
    if (m_bound) return;
    m_bound = true;
    if (Engine::Button* button = m_btnClaim.Get()) button->onClick.Add([this] { BtnClaim_Pressed(); });
}

void DailyRewardView::BtnClaim_Pressed() {
    // An empty callback is allowed; the press then does nothing.
    if (m_onClaim) m_onClaim(m_dailyReward);
}

void DailyRewardView::Init(const Config::DailyRewardConfig& row, bool available, bool claimed,
                           std::function<void(const Config::DailyRewardConfig&)> onClaim) {
    const std::vector<Config::RewardConfig> rewards = row.GetRewards();
    m_dailyReward = row;
    m_onClaim = std::move(onClaim);
    if (m_txtName) {
        const std::string args[] = {std::to_string(row.day)};
        m_txtName->SetText(LocalizationCommon::Get(LocalizationCommon::Day_X, args));
    }
    // Only the first reward of a day is drawn.
    if (!rewards.empty()) {
        const Config::RewardConfig& first = rewards.front();
        // Infinite lives are a length of time and are written as one; any other reward is an
        // amount with "x" in front.
        if (m_txtValue)
            m_txtValue->SetText(first.rwType == IDs::RwType::r_InfLiveDuration ? Zandu::TimeHelper::FormatDHMs(first.rwValue, 2)
                                                                               : "x" + Engine::NumberFormat::ToString(first.rwValue));
        if (const Config::AssetsCollection* assets = Config::AssetsCollection::Instance()) {
            const auto icon = assets->GetRewardIcon(first);
            if (m_imgIcon) m_imgIcon->SetSprite(icon);
            if (m_imgBoxIcon) m_imgBoxIcon->SetSprite(icon);
        }
    }
    // Claimed wins over available: a day passed in with both set is drawn as claimed. With neither
    // set it waits.
    m_state = claimed ? State::Claimed : available ? State::Claimable : State::Waiting;
    Refresh();
}

void DailyRewardView::Refresh() {
    if (m_state != State::Waiting && m_state != State::Claimable && m_state != State::Claimed) return;
    const bool waiting = m_state == State::Waiting, claimable = m_state == State::Claimable, claimed = m_state == State::Claimed;
    const auto show = [](Engine::GameObject* object, bool on) {
        if (object && object->activeSelf() != on) object->SetActive(on);
    };
    // The plain icon appears only on a claimed day. Until then the reward box stands in its place,
    // which is why Init gives both images the same sprite.
    if (m_imgIcon) show(m_imgIcon->gameObject(), claimed);
    show(m_rewardBox.Get(), !claimed);
    show(m_claimedMark.Get(), claimed);
    if (m_txtCollect) show(m_txtCollect->gameObject(), claimable);
    if (m_bgWaiting) show(m_bgWaiting->gameObject(), waiting);
    if (m_bgClaimable) show(m_bgClaimable->gameObject(), claimable);
    if (m_bgClaimed) show(m_bgClaimed->gameObject(), claimed);
    // Only the claimable state accepts a press, so waiting and claimed days cannot reach the
    // callback through the button.
    if (Engine::Button* button = m_btnClaim.Get()) button->SetInteractable(claimable);
    if (Engine::TextLabel* title = m_txtName.Get()) {
        // A text keeps its own material where the day's is not set.
        if (const auto& font = waiting ? m_fontWaiting : claimable ? m_fontClaimable : m_fontClaimed) title->material = font;
        title->SetColor(claimed ? m_fontColorNormal : m_fontColorHighlight);
    }
}

void Day7RewardView::Init(const Config::DailyRewardConfig& row, bool available, bool claimed,
                          std::function<void(const Config::DailyRewardConfig&)> onClaim) {
    DailyRewardView::Init(row, available, claimed, std::move(onClaim));
    // The picture that shows while the day waits for its claim pulses.
    Engine::Image* icon = m_imgBoxIcon ? m_imgBoxIcon.Get() : m_imgIcon.Get();
    if (available && icon) {
        // Init may run again during a pulse, so the old tween is killed and the scale reset before
        // a new one starts from one.
        Sdk::Tween::Tweens::Kill(icon->transform());
        icon->transform()->SetLocalScale(Engine::Vector3::one());
        // Thirty half-second runs last 15 seconds. The count is even, so the last run shrinks and
        // leaves the icon at its normal size.
        Sdk::Tween::Scale(icon->transform(), 1.15f, 0.5f).SetLoops(30, Sdk::Tween::LoopType::Yoyo).SetEase(Sdk::Tween::Ease::InOutQuad);
    }
}

void Day7RewardView::Refresh() {
    // The shared parts are set first, so a view without a description is still drawn in full
    // before the return below.
    DailyRewardView::Refresh();
    Engine::TextLabel* description = m_txtDescription.Get();
    if (description == nullptr) return;
    switch (m_state) {
        case State::Waiting: description->SetColor(m_desColorWaiting); break;
        case State::Claimable: description->SetColor(m_desColorClaimable); break;
        case State::Claimed: description->SetColor(m_desColorClaimed); break;
    }
}

} // namespace LiveOps::UI
