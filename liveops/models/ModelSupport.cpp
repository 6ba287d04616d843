/*
 * Gives the save models wall-clock seconds, saturating number conversions, asset counts and a
 * one-second ticker. The numeric helpers and SecondsUntilLocal all narrow through ClampToInt, so
 * an out-of-range result stops at the int limits instead of wrapping. The three count methods
 * share one set of replaceable functions: a function that is set wins, otherwise the list in
 * AssetsCollection is measured, and without an instance the count is 0.
 */
#include "liveops/models/ModelSupport.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "framework/runtime/TimeHelper.h"
#include "liveops/assets/AssetsCollection.h"

namespace LiveOps::Data {

namespace {

template <class List>
int32_t SizeOf(const List& list) {
    return static_cast<int32_t>(std::min<std::size_t>(list.size(), INT32_MAX));
}

struct AssetCounts {
    std::function<int32_t()> collectionItems;
    std::function<int32_t()> avatars;
    std::function<int32_t()> frames;
};

// The static is built on the first call, so it exists no matter which caller comes first.
AssetCounts& Counts() {
    static AssetCounts counts;
    return counts;
}

int32_t ClampToInt(double value) {
    // NaN fails both comparisons below and casting it to an int is undefined, so it has to be
    // caught first.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

} // namespace

Zandu::DateTime ModelSupport::LocalNow() { return Zandu::TimeHelper::GetNow(false); }

int32_t ModelSupport::LocalNowTimestamp() { return Zandu::TimeHelper::GetNowTimestamp(false); }

Zandu::DateTime ModelSupport::FromLocalTimestamp(int64_t localTimestamp) {
    // The product is formed in 64 bits, because present-day seconds times 1000 do not fit 32.
    return Zandu::DateTime::FromUnixMilliseconds(localTimestamp * 1000, Zandu::DateTimeKind::Local);
}

int32_t ModelSupport::ToLocalTimestamp(const Zandu::DateTime& wallClock) {
    return Zandu::TimeHelper::DateTimeToUnixTimestampInt(wallClock);
}

int32_t ModelSupport::SecondsUntilLocal(int32_t localTimestamp) {
    // Both sides are local date-times, so their difference is the real time between them.
    const double seconds = (FromLocalTimestamp(localTimestamp) - LocalNow()).TotalSeconds();
    // Rounding down makes a moment that has just passed negative: -0.5 s gives -1, while 0.5 s
    // left gives 0.
    return ClampToInt(std::floor(seconds));
}

int32_t ModelSupport::TruncToInt(float value) { return ClampToInt(std::trunc(static_cast<double>(value))); }

int32_t ModelSupport::RoundToInt(double value) { return ClampToInt(std::nearbyint(value)); }

int32_t ModelSupport::SaturatingAdd(int32_t a, int32_t b) {
    // The 64-bit sum cannot overflow, and a double holds it exactly.
    return ClampToInt(static_cast<double>(static_cast<int64_t>(a) + static_cast<int64_t>(b)));
}

int32_t ModelSupport::CollectionItemCount() {
    const auto& f = Counts().collectionItems;
    if (f) return f();
    const Config::AssetsCollection* assets = Config::AssetsCollection::Instance();
    return assets ? SizeOf(assets->collectionItemIcons) : 0;
}

int32_t ModelSupport::AvatarCount() {
    const auto& f = Counts().avatars;
    if (f) return f();
    const Config::AssetsCollection* assets = Config::AssetsCollection::Instance();
    return assets ? SizeOf(assets->avatar.avatars) : 0;
}

int32_t ModelSupport::AvatarFrameCount() {
    const auto& f = Counts().frames;
    if (f) return f();
    const Config::AssetsCollection* assets = Config::AssetsCollection::Instance();
    return assets ? SizeOf(assets->avatar.frameIcons) : 0;
}

void ModelSupport::SetAssetCounts(std::function<int32_t()> collectionItems, std::function<int32_t()> avatars,
                                  std::function<int32_t()> frames) {
    Counts() = {std::move(collectionItems), std::move(avatars), std::move(frames)};
}

int SecondTicker::Gather(float deltaTime) {
    // Written as a negation so that NaN is rejected too; once added, it would stay in `elapsed`
    // for good.
    if (!(deltaTime > 0.0f)) return 0;
    elapsed += std::min(deltaTime, 3600.0f); // a stalled frame catches up at most an hour

    int ticks = 0;
    // Exactly one second is not enough: 2.5 gathered gives 2 ticks and keeps 0.5, but 2.0 gives 1
    // tick and keeps 1.0.
    while (elapsed > 1.0f) {
        elapsed -= 1.0f;
        ++ticks;
    }
    return ticks;
}

} // namespace LiveOps::Data
