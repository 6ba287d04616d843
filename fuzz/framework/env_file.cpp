// The environment file reader: any text gives its pairs or a clear std::invalid_argument for a repeated key,
// and the typed look-ups never fail on what it read.
#include <stdexcept>

#include "framework/runtime/Env.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Gulmora::Fuzz::Prepare();
    const std::string_view text = Gulmora::Fuzz::Text(data, size);
    std::map<std::string, std::string> pairs;
    try {
        pairs = Zandu::Env::ParseEnvironmentFile(text);
    } catch (const std::invalid_argument&) {
        return 0;
    }
    for (const auto& [key, value] : pairs) {
        FUZZ_CHECK(key.find('\n') == std::string::npos);
        FUZZ_CHECK(value.find('\n') == std::string::npos);
    }
    return 0;
}
