// The level layout reader: any text is a layout or refused with a reason, and a read layout writes a text that
// reads back to the same layout (or, past the writer's bounds, writes nothing).
#include "fuzz/support/FuzzSupport.h"
#include "game/level/LevelData.h"

using Quenza::Gulmora::LevelData;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Gulmora::Fuzz::PlainScheduling(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Gulmora::Fuzz::Prepare();
    std::string error;
    const std::optional<LevelData> layout = LevelData::FromJson(Gulmora::Fuzz::Text(data, size), &error, "fuzz");
    if (!layout) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    layout->ItemCount();
    std::string writeError;
    const std::optional<std::string> written = layout->ToJson(&writeError);
    if (!written) {
        FUZZ_CHECK(!writeError.empty());
        return 0;
    }
    const std::optional<LevelData> again = LevelData::FromJson(*written);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(*again == *layout);
    return 0;
}
