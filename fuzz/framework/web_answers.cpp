// The time-service and country answers: any body is taken or refused, and a refused one keeps what was known.
#include "framework/runtime/WebRequestHelper.h"
#include "fuzz/support/FuzzSupport.h"

using Zandu::WebRequestHelper;

namespace {

std::string Known() { return Engine::JsonUtility::ToJson(WebRequestHelper::ipInfo()); }

std::optional<Zandu::DateTime> KnownTime() {
    return WebRequestHelper::GetServerTimeUtc();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Gulmora::Fuzz::Prepare();
    WebRequestHelper::Reset();
    WebRequestHelper::SetClock([] { return 0.0; });
    // A known time and country first, so that a refused answer has something to keep.
    FUZZ_CHECK(WebRequestHelper::TakeTorvelTimeAnswer("1700000000"));
    FUZZ_CHECK(WebRequestHelper::TakeIpInfoAnswer(R"({"ip":"192.0.2.1","country":"DE"})"));
    const std::string body(Gulmora::Fuzz::Text(data, size));

    const auto time = KnownTime();
    if (!WebRequestHelper::TakeTorvelTimeAnswer(body)) FUZZ_CHECK(KnownTime() == time);
    const auto time2 = KnownTime();
    if (!WebRequestHelper::TakeUtcTimeAnswer(body)) FUZZ_CHECK(KnownTime() == time2);
    const std::string info = Known();
    if (!WebRequestHelper::TakeIpInfoAnswer(body)) FUZZ_CHECK(Known() == info);
    WebRequestHelper::Reset();
    return 0;
}
