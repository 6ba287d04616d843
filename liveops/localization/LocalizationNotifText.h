#pragma once

#include "engine/core/Component.h"
#include "liveops/localization/LocalizationNotif.h"
#include "liveops/localization/LocalizedText.h"

namespace LiveOps {

/// A label bound to a key of the notification texts (`LocalizationNotif`).
class LocalizationNotifText : public Engine::Cloneable<LocalizationNotifText, LocalizedText<LocalizationNotif>> {
public:
    LocalizationNotifText() = default;
    /// A copy with the same per-label values.
    LocalizationNotifText(const LocalizationNotifText& other) = default;
};

} // namespace LiveOps
