#pragma once

#include <string>

#include "liveops/models/ModelSupport.h"
#include "liveops/models/QuestData.h"

namespace LiveOps::UI {

/// Real seconds left until the collection's end time (a local timestamp); 0 or below once it has passed.
inline int CollectionSecondsLeft(const Data::QuestData& quests) {
    return Data::ModelSupport::SecondsUntilLocal(quests.collection.endTime);
}

/// `text` with its "{0}" replaced by `value`.
inline std::string FillNumber(std::string text, int value) {
    const std::size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(value));
    return text;
}

} // namespace LiveOps::UI
