/*
 * Shows the weekly standings as a grid of cards with a countdown beside them, both read from the
 * competition model. Enabling the strip drives everything: it refills the cards once, then starts
 * a routine that rewrites the countdown every second. The cards live in a pool whose first item is
 * also the template for the others, so the builder has to put one card there before the strip can
 * show standings.
 */
#include "screens/leaderboard/WeeklyContestBottomUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/runtime/TimeHelper.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/art/UIKit.h"
#include "screens/leaderboard/LeaderboardArt.h"

namespace LiveOps::UI {

using Engine::Color;
using Engine::Vector2;
namespace UIKit = Quenza::Gulmora::UIKit;
namespace Palette = Quenza::Gulmora::UIKit::Palette;

void WeeklyContestBottomUI::OnEnable() {
    Refresh();
    StartCoroutine(IECountdown());
}

// Hides the whole pool first, so cards left over from a longer list stay out of sight: after ten
// standings, a list of seven leaves cards 7 to 9 hidden. Without standings or a template nothing
// is shown.
void WeeklyContestBottomUI::Refresh() {
    for (const Engine::Ref<ParticipantRecordUI>& row : m_records)
        if (ParticipantRecordUI* r = row.Get()) r->gameObject()->SetActive(false);
    Data::SaveDataCollection* saves = Data::SaveDataCollection::Instance();
    auto standings = saves ? saves->competition.GetWeeklyContestRecords() : std::nullopt;
    const ParticipantRecordUI* tpl = m_records.empty() ? nullptr : m_records.front().Get();
    if (!standings || tpl == nullptr) return;
    for (std::size_t i = 0; i < standings->list.size(); ++i) {
        // Grows the pool on demand: with only the template, i = 1 resizes it to 2 and clones into
        // slot 1. `tpl` points at the card itself, not into the vector, so the resize does not
        // invalidate it.
        if (i >= m_records.size() || !m_records[i])
            m_records.resize(std::max(m_records.size(), i + 1)), m_records[i] = Engine::Object::Instantiate(tpl, m_recordsContainer.Get());
        ParticipantRecordUI* row = m_records[i].Get();
        row->gameObject()->SetActive(true);
        row->transform()->SetSiblingIndex(static_cast<int>(i));
        row->Init(standings->list[i], standings->list[i].Id() == standings->own.Id());
    }
}

// A week with Duration 0 whose reward is not yet taken gives false, as does a missing player or
// competition record.
bool WeeklyContestBottomUI::ShouldShow() {
    const Data::SaveDataCollection* saves = Data::SaveDataCollection::Instance();
    const Data::PlayerData* player = saves ? saves->player.data.get() : nullptr;
    const Data::CompetitionData* record = saves ? saves->competition.data.get() : nullptr;
    if (player == nullptr || record == nullptr || player->Level() < 23) return false;
    return record->weeklyContest.Duration > 0 || record->weeklyContest.Rewarded();
}

// The record is looked up again on each pass, so one that appears later is picked up; until then
// the label keeps its text.
Engine::IEnumerator WeeklyContestBottomUI::IECountdown() {
    for (;;) {
        const Data::SaveDataCollection* saves = Data::SaveDataCollection::Instance();
        const Data::CompetitionData* record = saves ? saves->competition.data.get() : nullptr;
        if (Engine::TextLabel* text = m_txtDuration.Get(); text && record)
            text->SetText(Zandu::TimeHelper::FormatDHMs(record->weeklyContest.Duration, 2));
        co_yield Engine::WaitForSeconds(1.0f);
    }
}

WeeklyContestBottomUI* BuildWeeklyContestBottomUI(Engine::Transform* parent) {
    constexpr Vector2 kCard(86.0f, 62.0f);
    Engine::Image* body = UIKit::MakePanel("WeeklyContestBottomUI", parent, Palette::Header, Vector2(0.5f, 0.5f), Vector2(0, -388),
                                           Vector2(470, 166));
    auto* strip = body->gameObject()->AddComponent<WeeklyContestBottomUI>();
    Engine::Transform* t = body->transform();
    UIKit::MakeLabel("Title", t, "Weekly Contest", 22, Vector2(0.0f, 1.0f), Vector2(96, -16), Vector2(180, 28), Palette::Gold);
    Engine::Image* box = UIKit::MakePanel("Countdown", t, Palette::Ink, Vector2(1.0f, 1.0f), Vector2(-80, -16), Vector2(140, 26));
    strip->m_txtDuration = UIKit::MakeLabel("Duration", box->transform(), "", 20, Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(136, 26));
    // Two rows of five cards, in standing order.
    Engine::RectTransform* grid = UIKit::Node("Records", t, Vector2(0.5f, 0.0f), Vector2(0, 70), Vector2(450, 128));
    strip->m_recordsContainer = grid;
    ParticipantRecordUI* row = BuildParticipantRecordCard(grid, kCard, LeaderboardArt::Medals(), 24.0f);
    strip->m_records.push_back(row);
    // Five columns take 5 * 86 + 4 * 4 = 446 of the 450 width, and two rows take 2 * 62 + 4 = 128,
    // the full height. A change to kCard or the spacing must keep these sums within the node's
    // size.
    auto* layout = grid->gameObject()->AddComponent<Engine::GridLayoutGroup>();
    layout->cellSize = kCard;
    layout->spacing = Vector2(4, 4);
    layout->constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 5;
    // Left inactive so that the next activation runs OnEnable, which fills the finished strip.
    body->gameObject()->SetActive(false);
    return strip;
}

} // namespace LiveOps::UI
