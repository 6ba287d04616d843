// The design-table loader: any text as one of the sixteen tables, or as the settings asset, loads the rows
// that fit and leaves out the rest, and every look-up works on what was loaded.
#include <string>
#include <type_traits>
#include <vector>

#include "fuzz/support/FuzzSupport.h"
#include "liveops/config/DataConfigCollection.h"

namespace {

/// The collection with one table file's text replaced by the input; the other tables are read by
/// `CopyShipped`, not parsed again.
class FuzzedTables : public LiveOps::Config::DataConfigCollection {
public:
    FuzzedTables(std::string file, std::string text) : m_file(std::move(file)), m_text(std::move(text)) {}

protected:
    std::optional<std::string> LoadConfig(const std::string& pFile) override {
        if (pFile == m_file) return m_text;
        return std::nullopt;
    }

private:
    std::string m_file;
    std::string m_text;
};

/// The shipped tables, parsed once per process.
const LiveOps::Config::DataConfigCollection& Shipped() {
    static LiveOps::Config::DataConfigCollection shipped;
    static const bool loaded = (shipped.LoadData(), true);
    (void)loaded;
    return shipped;
}

/// Puts the shipped rows into every table of `tables` but the one read from `file`.
void CopyShipped(LiveOps::Config::DataConfigCollection& tables, const std::string& file) {
    std::vector<const void*> shipped;
    Shipped().VisitTables([&](const char*, const char*, const auto& rows) { shipped.push_back(&rows); });
    std::size_t i = 0;
    tables.VisitTables([&](const char*, const char* name, auto& rows) {
        if (name != file) rows = *static_cast<const std::remove_reference_t<decltype(rows)>*>(shipped[i]);
        ++i;
    });
}

void LookUps(LiveOps::Config::DataConfigCollection& tables, int32_t point) {
    tables.Validate();
    tables.GetRandomFreeReward();
    tables.GetRandomDailyNotification();
    tables.GetDailyRewards(point % 4);
    tables.GetLevelChest(point);
    tables.GetNextLevelChest(point);
    tables.GetNextStarChest(point);
    tables.GetRandomDailyQuests();
    tables.GetDailyQuest(point);
    tables.GetDailyQuestReward(point);
    tables.GetRaceReward(point % 5, point % 7);
    tables.GetShopItem("remove_ads");
    LiveOps::Config::DataConfigCollection::PastTableRow(point, static_cast<std::size_t>(point & 31));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Gulmora::Fuzz::PlainScheduling(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Gulmora::Fuzz::Prepare();
    if (size == 0) return 0;
    static const std::vector<std::string> files = [] {
        std::vector<std::string> names;
        FuzzedTables probe("", "");
        probe.VisitTables([&](const char*, const char* file, auto&) { names.emplace_back(file); });
        return names;
    }();
    const std::size_t pick = data[0] % (files.size() + 1);
    const std::string text(Gulmora::Fuzz::Text(data + 1, size - 1));
    const int32_t point = size > 1 ? static_cast<int8_t>(data[1]) : 0;
    if (pick < files.size()) {
        FuzzedTables tables(files[pick], text);
        tables.Init();
        tables.LoadData();
        CopyShipped(tables, files[pick]);
        LookUps(tables, point);
    } else {
        LiveOps::Config::DataConfigCollection tables;
        tables.Init();
        std::string error;
        tables.LoadSettings(text, error);
        LookUps(tables, point);
    }
    return 0;
}
