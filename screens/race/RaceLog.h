#pragma once

#include <string>

#include "liveops/models/CompetitionData.h"

namespace LiveOps::UI::RaceLog {

/// The round's result as the race's analytics name it: "wait" before any round, "racing" while one runs,
/// else "win" for places 1 to 3 and "lose" for the others.
std::string Result(const Data::RaceRoundData& round);
/// The race screen was shown, opened from `viewFrom`.
void Impression(const std::string& viewFrom);
/// The race screen was hidden.
void Close(const Data::RaceRoundData& round);
/// The round's reward was claimed.
void Claim(const Data::RaceRoundData& round);

} // namespace LiveOps::UI::RaceLog
