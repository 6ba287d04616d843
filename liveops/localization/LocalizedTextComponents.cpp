/*
 * Explicitly instantiates the LocalizedText template for two table types, emitting its members
 * here.
 */
#include "liveops/localization/LocalizationCommonText.h"
#include "liveops/localization/LocalizationNotifText.h"

namespace LiveOps {

template class LocalizedText<LocalizationCommon>;
template class LocalizedText<LocalizationNotif>;

} // namespace LiveOps
