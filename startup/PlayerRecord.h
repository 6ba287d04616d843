#pragma once

#include <cstdint>
#include <string>

#include "engine/json/JsonUtility.h"

namespace LiveOps {

/// What the game server shows of a player; the JSON keys are the field names.
struct PlayerInfo {
    std::string Name;    ///< display name
    std::string Country; ///< two-letter country code
    int32_t Avatar = 0;  ///< avatar picture index
    int32_t Frame = 0;   ///< avatar frame index
    GULMORA_RECORD(Name, Country, Avatar, Frame)
};

/// A won-stage report: the device and the player's info.
struct PlayerRecord {
    std::string DeviceId; ///< the device's unique identifier
    ::LiveOps::PlayerInfo PlayerInfo; ///< the player
    GULMORA_RECORD(DeviceId, PlayerInfo)
};

} // namespace LiveOps
