// The localization table loader: any resource text of a newly chosen language either becomes the table's
// texts or is refused with the loaded texts kept, and every loaded text formats with or without arguments.
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/platform/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "fuzz/support/FuzzSupport.h"
#include "liveops/localization/LocalizationTable.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Gulmora::Fuzz::PlainScheduling(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Gulmora::Fuzz::Prepare();
    static const bool opened =
        Engine::PlayerPrefs::Open(Engine::Application::persistentDataPath() + "/fuzz-prefs.db");
    FUZZ_CHECK(opened);
    Engine::PlayerPrefs::DeleteAll();
    // The table with the shipped English texts, read once; each input starts from a copy of it (reading and
    // parsing the shipped file would cost most of a run).
    static const LiveOps::LocalizationTable english = [] {
        LiveOps::LocalizationTable table("LocalizationCommon", {"Play", "Level", "Coins"});
        table.Init();
        return table;
    }();
    const std::string text(Gulmora::Fuzz::Text(data, size));
    LiveOps::LocalizationTable table(english);
    FUZZ_CHECK(table.m_LanguageTemp == "en");
    const std::vector<std::string> shipped = table.m_Texts;
    FUZZ_CHECK(!shipped.empty());

    Engine::Resources::Clear();
    Engine::Resources::Register("Fuzz/LocalizationCommon_de", [text] {
        return std::make_unique<Engine::TextAsset>("LocalizationCommon_de", text);
    });
    table.Folder = "Fuzz";
    table.SetCurrentLanguage("de");
    const std::optional<std::vector<std::string>> read = LiveOps::LocalizationTable::GetJsonList(text);
    FUZZ_CHECK(table.m_Texts == (read ? *read : shipped));

    const std::vector<std::string> args = {"7", "<b>x</b>", "{0}"};
    for (int32_t id = -1; id <= static_cast<int32_t>(std::min<std::size_t>(table.m_Texts.size(), 64)); ++id) {
        table.Get(id);
        table.Get(id, args);
        table.Get(id, std::span<const std::string>(args.data(), 1));
    }
    table.Get(text);
    Engine::Resources::Clear();
    return 0;
}
