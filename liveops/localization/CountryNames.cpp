/*
 * Turns a two-letter code into a country name through a map that is filled from a content file on
 * the first look-up and reused from then on. The code is folded to upper case before the search,
 * and whatever the map lacks comes back as UNKNOWN. Reset drops the map, which makes the next
 * look-up load it again.
 */
#include "liveops/localization/CountryNames.h"

#include <map>
#include <optional>

#include "engine/assets/TextAsset.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"

namespace LiveOps {

namespace {

constexpr std::string_view kFile = "regions/CountryNames.json";

std::optional<std::map<std::string, std::string, std::less<>>>& Table() {
    static std::optional<std::map<std::string, std::string, std::less<>>> table;
    return table;
}

const std::map<std::string, std::string, std::less<>>& Load() {
    auto& table = Table();
    if (table) return *table;
    // An empty map is put in place before the file is read, so after a failure the next call finds
    // a table and neither reads nor logs again.
    table.emplace();
    std::string error;
    const std::optional<std::string> text = Engine::TextAsset::ReadContentFile(kFile, &error);
    if (!text) {
        Engine::Log::Error("CountryNames: " + error);
        return *table;
    }
    const std::optional<Engine::Json> document = Engine::ParseJson(*text, &error);
    if (!document || !document->is_object()) {
        Engine::Log::Error("CountryNames: " + std::string(kFile) + " is not a JSON object" +
                           (error.empty() ? std::string() : ": " + error));
        return *table;
    }
    // A row that is not a two-letter code with a text name is skipped, so one bad row costs only its country.
    for (auto it = document->begin(); it != document->end(); ++it) {
        if (it.key().size() != 2 || !it->is_string()) {
            Engine::Log::Error("CountryNames: skipped the entry " + Engine::Log::Quote(it.key()));
            continue;
        }
        table->emplace(it.key(), it->get<std::string>());
    }
    return *table;
}

} // namespace

std::string CountryNames::GetCountryNameByCode(std::string_view isoCode) {
    if (isoCode.size() != 2) return std::string(UNKNOWN);
    std::string code(isoCode);
    // Keys match exactly, so rows need upper-case codes: "vn" is searched as "VN".
    for (char& c : code) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    const auto& table = Load();
    const auto it = table.find(code);
    return it == table.end() ? std::string(UNKNOWN) : it->second;
}

void CountryNames::Reset() { Table().reset(); }

} // namespace LiveOps
