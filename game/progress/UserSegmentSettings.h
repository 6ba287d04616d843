#pragma once

#include <cstdint>
#include <functional>

namespace Quenza::Gulmora {

/// The remote settings that sort a player into an attribution group, with the remote configuration's
/// defaults.
struct UserSegmentSettings {
    int32_t iap_daysWithoutIAP = 2;        ///< days without a purchase after which a buyer counts as an ad player
    int32_t noiap_firstDaysWithoutIAP = 3; ///< active days after which a player who never bought counts as one
};

/// Where the data manager reads the user-segment settings from; an empty source gives the defaults.
using UserSegmentSource = std::function<UserSegmentSettings()>;

} // namespace Quenza::Gulmora
