// The design-table loader: any text as one of the sixteen tables, or as the settings asset, loads the rows
// that fit and leaves out the rest, and every look-up works on what was loaded.
#include <map>

#include "fuzz/support/FuzzSupport.h"
#include "liveops/config/DataConfigCollection.h"

namespace {

/// The collection with one table file's text replaced by the input.
class FuzzedTables : public LiveOps::Config::DataConfigCollection {
public:
    FuzzedTables(std::string file, std::string text) : m_file(std::move(file)), m_text(std::move(text)) {}

protected:
    std::optional<std::string> LoadConfig(const std::string& pFile) override {
        if (pFile == m_file) return m_text;
        // The shipped tables are read once per process.
        static std::map<std::string, std::optional<std::string>> shipped;
        auto it = shipped.find(pFile);
        if (it == shipped.end()) it = shipped.emplace(pFile, DataConfigCollection::LoadConfig(pFile)).first;
        return it->second;
    }

private:
    std::string m_file;
    std::string m_text;
};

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
