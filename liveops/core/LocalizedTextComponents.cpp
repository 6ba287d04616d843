/*
 * Instantiates the LocalizedText template explicitly for each of the two tables.
 */
#include "liveops/core/LocalizationCommonText.h"
#include "liveops/core/LocalizationNotifText.h"

namespace LiveOps {

template class LocalizedText<LocalizationCommon>;
template class LocalizedText<LocalizationNotif>;

} // namespace LiveOps
