// The pending-notifications file: any bytes are a list that writes back to a file reading as the same list, or
// a damaged file that is logged and deleted so the schedule is rebuilt.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ctime>

#include "engine/platform/Application.h"
#include "fuzz/support/FuzzSupport.h"
#include "sdk/notifications/NotificationCenter.h"
#include "services/notifications/DefaultSerializer.h"
#include "services/notifications/NotificationsPlatform.h"

using Zandu::Service::DefaultSerializer;
using Zandu::Service::NotificationsPlatform;

namespace {

void Write(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Gulmora::Fuzz::Prepare();
    static NotificationsPlatform* const platform = [] {
        setenv("TZ", "UTC", 1);
        tzset();
        return new NotificationsPlatform(Sdk::Notifications::DefaultArgs());
    }();
    const std::string path = Engine::Application::persistentDataPath() + "/pending.bin";
    Write(path, data, size);
    DefaultSerializer serializer(path);
    const auto list = serializer.Deserialize(*platform);
    if (!list) {
        FUZZ_CHECK(!std::filesystem::exists(path));
        return 0;
    }
    const std::vector<std::uint8_t> encoded = DefaultSerializer::Encode(*list);
    Write(path, encoded.data(), encoded.size());
    const auto again = serializer.Deserialize(*platform);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(DefaultSerializer::Encode(*again) == encoded);
    std::filesystem::remove(path);
    return 0;
}
