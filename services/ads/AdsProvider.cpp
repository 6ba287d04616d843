#include "services/ads/AdsProvider.h"

namespace Zandu::Service {

AdsProvider& AdsProvider::Instance() {
    static AdsProvider provider;
    return provider;
}

} // namespace Zandu::Service
