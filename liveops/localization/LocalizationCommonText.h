#pragma once

#include "engine/core/Component.h"
#include "liveops/localization/LocalizationCommon.h"
#include "liveops/localization/LocalizedText.h"

namespace LiveOps {

/// A label bound to a key of the screen texts (`LocalizationCommon`).
class LocalizationCommonText : public Engine::Cloneable<LocalizationCommonText, LocalizedText<LocalizationCommon>> {
public:
    LocalizationCommonText() = default;
    /// A copy with the same per-label values.
    LocalizationCommonText(const LocalizationCommonText& other) = default;
};

} // namespace LiveOps
