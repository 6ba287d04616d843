// The design-table loader: any text as one of the sixteen tables, or as the settings asset, loads the rows
// that fit and leaves out the rest, and every look-up works on what was loaded.
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Random.h"
#include "fuzz/support/FuzzSupport.h"
#include "liveops/config/DataConfigCollection.h"

namespace {

/// The collection with one table file's text replaced by the input; the other tables are lent by
/// `SwapShipped`, not parsed again.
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

/// The shipped tables, parsed once per process. Their rows are lent to each input's collection and taken back
/// after its look-ups (a swap, where copying fifteen tables would cost a good part of a run); every look-up
/// reads the rows only, and the row counts are checked when they come back.
LiveOps::Config::DataConfigCollection& Shipped() {
    static LiveOps::Config::DataConfigCollection shipped;
    static const bool loaded = (shipped.LoadData(), true);
    (void)loaded;
    return shipped;
}

/// Exchanges the rows of every table of `tables` but the one read from `file` with the shipped ones.
void SwapShipped(LiveOps::Config::DataConfigCollection& tables, const std::string& file) {
    std::vector<void*> shipped;
    Shipped().VisitTables([&](const char*, const char*, auto& rows) { shipped.push_back(&rows); });
    std::size_t i = 0;
    tables.VisitTables([&](const char*, const char* name, auto& rows) {
        if (name != file) rows.swap(*static_cast<std::remove_reference_t<decltype(rows)>*>(shipped[i]));
        ++i;
    });
}

/// The row count of every table.
std::vector<std::size_t> RowCounts(const LiveOps::Config::DataConfigCollection& tables) {
    std::vector<std::size_t> counts;
    tables.VisitTables([&](const char*, const char*, const auto& rows) { counts.push_back(rows.size()); });
    return counts;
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
    static const std::vector<std::size_t> shippedCounts = RowCounts(Shipped());
    // The random picks (daily quests, notifications, free rewards) start from the same state for every input.
    Engine::Random::InitState(1);
    const std::size_t pick = data[0] % (files.size() + 1);
    const std::string text(Gulmora::Fuzz::Text(data + 1, size - 1));
    const int32_t point = size > 1 ? static_cast<int8_t>(data[1]) : 0;
    if (pick < files.size()) {
        FuzzedTables tables(files[pick], text);
        tables.Init();
        tables.LoadData();
        SwapShipped(tables, files[pick]);
        LookUps(tables, point);
        SwapShipped(tables, files[pick]);
        FUZZ_CHECK(RowCounts(Shipped()) == shippedCounts);
    } else {
        LiveOps::Config::DataConfigCollection tables;
        tables.Init();
        std::string error;
        tables.LoadSettings(text, error);
        LookUps(tables, point);
    }
    return 0;
}
