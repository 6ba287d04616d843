/*
 * Sends the race's analytics events to the Tracker. Each event starts from Make, which fills the
 * names they share, and then adds its own fields. Close and Claim both take their outcome from
 * Result, so the two events word it alike.
 */
#include "screens/race/RaceLog.h"

#include "services/analytics/Tracker.h"

namespace LiveOps::UI::RaceLog {

using Record = Analytics::Feature_LIVE_OPS;
using RaceState = Data::RaceRoundData::State_;

namespace {
Record Make(Record::ACTION_TYPE type, Record::ACTION_NAME name) {
    Record record;
    record.eventName = Record::EVENT_NAME::live_ops;
    record.event_name = std::string("race");
    record.action_type = type;
    record.action_name = name;
    return record;
}
} // namespace

// States other than None and Racing fall to Won(), so a state added later would be logged as "win"
// or "lose" too.
std::string Result(const Data::RaceRoundData& round) {
    switch (round.State()) {
    case RaceState::None: return "wait";
    case RaceState::Racing: return "racing";
    default: return round.Won() ? "win" : "lose";
    }
}

void Impression(const std::string& viewFrom) {
    Record record = Make(Record::ACTION_TYPE::_start, Record::ACTION_NAME::_impression);
    record.view_from = viewFrom;
    Analytics::Tracker::LogEvent(record);
}

void Close(const Data::RaceRoundData& round) {
    Record record = Make(Record::ACTION_TYPE::_end, Record::ACTION_NAME::_close_popup);
    record.result = Result(round);
    Analytics::Tracker::LogEvent(record);
}

void Claim(const Data::RaceRoundData& round) {
    Record record = Make(Record::ACTION_TYPE::_action, Record::ACTION_NAME::_claim_reward);
    // The rank comes from the round as passed, 2 giving "rank_2", so the round must still hold its
    // final place here.
    record.milestone = "rank_" + std::to_string(round.rank);
    record.result = Result(round);
    Analytics::Tracker::LogEvent(record);
}

} // namespace LiveOps::UI::RaceLog
