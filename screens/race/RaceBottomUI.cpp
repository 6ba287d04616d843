/*
 * Shows a strip that switches between two areas in the same place: the standings of a round and
 * the Join button. Refresh does the switching, reading the competition model on each enable and on
 * each return of focus. A coroutine rewrites the countdown once a second, using the m_duration
 * that Refresh sets, or the round's own time. Join opens the race screen through the hub. The
 * builder wires a hidden strip with a single template row, and Refresh clones further rows from it
 * when the standings need them.
 */
#include "screens/race/RaceBottomUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/runtime/TimeHelper.h"
#include "framework/runtime/WebRequestHelper.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/art/UIKit.h"
#include "screens/boosters/ItemArt.h"
#include "screens/hub/LiveOpsUI.h"
#include "screens/race/RaceArt.h"
#include "screens/toasts/MessagesManager.h"

namespace LiveOps::UI {

using Engine::Color;
using Engine::Vector2;
using RaceState = Data::RaceRoundData::State_;
namespace UIKit = Quenza::Gulmora::UIKit;
namespace Palette = Quenza::Gulmora::UIKit::Palette;
namespace ItemArt = Quenza::Gulmora::ItemArt;

namespace {
// Null until the save collection exists and holds competition data, so callers test one pointer
// before they read data.
Data::CompetitionModel* Model() {
    Data::SaveDataCollection* saves = Data::SaveDataCollection::Instance();
    return saves && saves->competition.data ? &saves->competition : nullptr;
}
} // namespace

// Copies the references as they stand, so they point to the source's parts until OnRemap redirects
// them. A new field has to be added here, and a reference to OnRemap as well.
RaceBottomUI::RaceBottomUI(const RaceBottomUI& other)
    : Cloneable(other), m_txtDuration(other.m_txtDuration), m_recordsContainer(other.m_recordsContainer), m_records(other.m_records),
      m_joinContainer(other.m_joinContainer), m_btnJoin(other.m_btnJoin), m_duration(other.m_duration) {}

void RaceBottomUI::OnRemap(const Engine::RefRemap& remap) {
    remap(m_txtDuration);
    remap(m_recordsContainer);
    // Taken by reference, so that the stored entries are remapped and not copies of them.
    for (Engine::Ref<ParticipantRecordUI>& row : m_records) remap(row);
    remap(m_joinContainer);
    remap(m_btnJoin);
}

void RaceBottomUI::Start() {
    const Engine::Ref<RaceBottomUI> self(this);
    if (Zandu::UI::JustButton* join = m_btnJoin.Get())
        join->onClick.Add([] {
            // Tested on each click. Offline, the click ends with a toast before the hub is asked
            // to open anything.
            if (!Zandu::WebRequestHelper::IsOnline()) {
                if (MessagesManager* messages = MessagesManager::Instance()) messages->ShowToast("Require internet connection!");
                return;
            }
            // The panel opens asynchronously and the click handler does not wait for it.
            if (LiveOpsUI* hub = LiveOpsUI::Instance()) hub->ShowPanelRace("RaceBottomUI", false).Forget();
        });
}

void RaceBottomUI::OnEnable() {
    // Comes first, so that m_duration is set before the coroutine shows it.
    Refresh();
    StartCoroutine(IECountdown());
}

void RaceBottomUI::OnApplicationFocus(bool focused) {
    // Takes the time left from the clock again, since the one-second steps may fall behind while
    // the application is in the background.
    if (focused) Refresh();
}

void RaceBottomUI::Refresh() {
    Data::CompetitionModel* model = Model();
    if (model == nullptr) return;
    m_duration = model->data->race.endAt - Zandu::TimeHelper::GetNowTimestamp(false);
    // The pool never shrinks, so all rows are hidden first. With five rows and three standings,
    // the loop below shows rows 0 to 2 again, and rows 3 and 4 stay hidden.
    for (const Engine::Ref<ParticipantRecordUI>& row : m_records)
        if (ParticipantRecordUI* r = row.Get()) r->gameObject()->SetActive(false);
    const auto standings = model->GetRaceRecords();
    // Points to the component and not to the vector's slot, so the resize below does not
    // invalidate it.
    const ParticipantRecordUI* tpl = m_records.empty() ? nullptr : m_records.front().Get();
    if (standings && tpl) {
        for (std::size_t i = 0; i < standings->list.size(); ++i) {
            // Adds one empty slot, which the next line fills with a clone. On a first fill with
            // five standings, row 0 is the template itself and rows 1 to 4 are cloned.
            if (i >= m_records.size()) m_records.resize(i + 1);
            if (!m_records[i]) m_records[i] = Engine::Object::Instantiate(tpl, m_recordsContainer.Get());
            ParticipantRecordUI* row = m_records[i].Get();
            row->gameObject()->SetActive(true);
            row->transform()->SetSiblingIndex(static_cast<int>(i));
            row->Init(standings->list[i], standings->list[i].Id() == standings->own.Id());
        }
    }
    // Read after the standings, which may have finished the round.
    const RaceState state = model->data->race.round.State();
    // A finished round still counts as running here, so its rows stay up; in any other state Join
    // takes their place.
    const bool running = state == RaceState::Racing || state == RaceState::Finished;
    if (Engine::GameObject* join = m_joinContainer.Get()) join->SetActive(!running);
    if (Engine::Transform* rows = m_recordsContainer.Get()) rows->gameObject()->SetActive(running);
}

Engine::IEnumerator RaceBottomUI::IECountdown() {
    for (;;) {
        const Data::CompetitionModel* model = Model();
        if (Engine::TextLabel* text = m_txtDuration.Get(); text && model) {
            // A round being raced shows its own time. In the other states, Finished included, the
            // label shows the time left in the week.
            const Data::RaceRoundData& round = model->data->race.round;
            text->SetText(Zandu::TimeHelper::FormatDHMs(round.State() == RaceState::Racing ? round.Duration : m_duration, 2));
        }
        // Counts on even while the round's time is displayed, so the week's time is current when
        // the label switches back to it.
        --m_duration;
        co_yield Engine::WaitForSeconds(1.0f);
    }
}

RaceBottomUI* BuildRaceBottomUI(Engine::Transform* parent) {
    constexpr Vector2 kCard(86.0f, 62.0f);
    Engine::Image* body = UIKit::MakePanel("RaceBottomUI", parent, Palette::Header, Vector2(0.5f, 0.5f), Vector2(0, -392),
                                           Vector2(470, 146));
    auto* strip = body->gameObject()->AddComponent<RaceBottomUI>();
    Engine::Transform* t = body->transform();
    Engine::Image* flag = UIKit::MakeImage("Flag", t, RaceArt::FlagSprite(), Color::white(), Vector2(0.0f, 1.0f), Vector2(26, -18),
                                           Vector2(34, 34));
    flag->preserveAspect = true;
    UIKit::MakeLabel("Title", t, "Grand Prix", 22, Vector2(0.0f, 1.0f), Vector2(110, -16), Vector2(140, 28), Palette::Gold);
    Engine::Image* box = UIKit::MakePanel("Countdown", t, Palette::Ink, Vector2(1.0f, 1.0f), Vector2(-80, -16), Vector2(140, 26));
    strip->m_txtDuration = UIKit::MakeLabel("Duration", box->transform(), "", 20, Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(136, 26));
    // The five participants in one row, in the order of the standings list.
    Engine::RectTransform* row = UIKit::Node("Records", t, Vector2(0.5f, 0.0f), Vector2(0, 42), Vector2(450, 70));
    strip->m_recordsContainer = row;
    ParticipantRecordUI* record = BuildParticipantRecordCard(row, kCard, RaceArt::RankSprites(), 26.0f);
    strip->m_records.push_back(record);
    auto* layout = row->gameObject()->AddComponent<Engine::HorizontalLayoutGroup>();
    layout->spacing = 4.0f;
    layout->childAlignment = Engine::TextAnchor::MiddleCenter;
    // The layout places the cards but leaves their size alone, so they keep kCard's width: 5 * 86
    // + 4 * 4 = 446, just inside the row's 450.
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    // Before a round: the join button in the same place.
    Engine::RectTransform* joinArea = UIKit::Node("Join", t, Vector2(0.5f, 0.0f), Vector2(0, 54), Vector2(450, 100));
    strip->m_joinContainer = joinArea->gameObject();
    UIKit::MakeLabel("Hint", joinArea, "Race four rivals to the goal!", 20, Vector2(0.5f, 1.0f), Vector2(0, -14), Vector2(440, 24),
                     Color::white());
    Zandu::UI::JustButton* join = ItemArt::MakeButton("BtnJoin", joinArea, Palette::Green, Vector2(0.5f, 0.0f), Vector2(0, 28),
                                                      Vector2(200, 52));
    UIKit::MakeLabel("Label", join->transform(), "Join", 28, Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(180, 44));
    strip->m_btnJoin = join;
    // Left hidden for the caller to activate, so that OnEnable then finds the parts wired.
    body->gameObject()->SetActive(false);
    return strip;
}

} // namespace LiveOps::UI
