#pragma once

#include <cstdint>
#include <string>

#include "engine/json/JsonUtility.h"
#include "framework/data/SessionData.h"
#include "liveops/models/CompetitionData.h"
#include "liveops/models/PlayerData.h"
#include "liveops/models/QuestData.h"
#include "liveops/models/RewardData.h"

namespace LiveOps {

/// Who a cloud profile belongs to and how far the player is; the JSON keys are the field names.
struct IdentityData {
    std::string DeviceId; ///< the device's unique identifier
    std::string email;    ///< empty
    std::string fbId;     ///< empty
    std::string gpgsId;   ///< the signed-in game-services user id; empty when signed out
    int32_t level = 0;    ///< the player's level (the stage played next, 1-based)
    std::string country;  ///< country code of the IP look-up; empty before it answered
    int32_t lastActive = 0; ///< UTC unix seconds when the profile was built
    int32_t activeTime = 0; ///< seconds of play, rounded halves to even
    int32_t version = 0;  ///< the app version as a number (1.4.2 gives 10402)
    GULMORA_RECORD(DeviceId, email, fbId, gpgsId, level, country, lastActive, activeTime, version)
};

/// The cloud profile the game uploads and downloads: the identity, then the five save records in full.
struct CloudData : IdentityData {
    /// The five save records of the profile.
    struct Data {
        Zandu::Data::JObject::SessionData session; ///< the session record
        ::LiveOps::Data::PlayerData player;                   ///< the player record
        ::LiveOps::Data::RewardData reward;                   ///< the reward record
        ::LiveOps::Data::QuestData quest;                     ///< the quests and collection record
        ::LiveOps::Data::CompetitionData competition;         ///< the competition record
        GULMORA_RECORD(session, player, reward, quest, competition)
    };
    Data data; ///< the save records
    GULMORA_RECORD_DERIVED(IdentityData, data)
};

/// The alternative profile form: the identity and the whole-store export as one JSON text.
struct SimpleCloudData : IdentityData {
    std::string data; ///< the store's export, a JSON object of record key to record text
    GULMORA_RECORD_DERIVED(IdentityData, data)
};

} // namespace LiveOps
