// The record serialiser's reader over the save records: any text either fills a record that writes back to
// the same text, or is refused with the record left exactly as it was.
#include "engine/json/JsonUtility.h"
#include "fuzz/support/FuzzSupport.h"
#include "liveops/models/CompetitionData.h"
#include "liveops/models/PlayerData.h"
#include "liveops/models/QuestData.h"
#include "liveops/models/RewardData.h"

namespace {

template <class T>
void Check(std::string_view text) {
    // A fresh record writes the same text every time: written once per record type.
    static const std::string before = Engine::JsonUtility::ToJson(T{});
    T record;
    std::string error;
    if (!Engine::JsonUtility::FromJsonOverwrite(text, record, &error)) {
        FUZZ_CHECK(Engine::JsonUtility::ToJson(record) == before);
        FUZZ_CHECK(!error.empty());
        return;
    }
    const std::string written = Engine::JsonUtility::ToJson(record);
    std::optional<T> again = Engine::JsonUtility::FromJson<T>(written);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(Engine::JsonUtility::ToJson(*again) == written);
    std::optional<T> minimized = Engine::JsonUtility::FromJson<T>(Engine::JsonUtility::ToMinimizedJson(record));
    FUZZ_CHECK(minimized.has_value());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Gulmora::Fuzz::PlainScheduling(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Gulmora::Fuzz::Prepare();
    const std::string_view text = Gulmora::Fuzz::Text(data, size);
    Check<LiveOps::Data::PlayerData>(text);
    Check<LiveOps::Data::QuestData>(text);
    Check<LiveOps::Data::CompetitionData>(text);
    Check<LiveOps::Data::RewardData>(text);
    return 0;
}
