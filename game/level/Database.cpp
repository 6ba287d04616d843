/*
 * Loads the level lists, the edible catalogue and the hole growth table from content files, and
 * answers lookups by edible id and stage number. Loading fails as a whole only when the lists or
 * the catalogue cannot be read; smaller faults are logged and leave a null level, a missing edible
 * or default growth values, so users of a level must expect null. The shared database is loaded on
 * first use and checked without its layouts, which are checked one by one later. Id lookups go
 * through an index that `Init` builds, so it must run again when the edible list changes.
 */
#include "game/level/Database.h"

#include <algorithm>
#include <set>

#include "engine/assets/TextAsset.h"
#include "engine/log/Log.h"
#include "game/level/LevelData.h"

namespace Quenza::Gulmora {

namespace {

/// content/levels/Database.json: the level lists by name.
struct DatabaseFile {
    std::string customLevelDefinition;
    std::vector<std::string> allLevels;
    std::vector<std::string> allCoinLevels;
    std::vector<std::string> validationWhiteList;
    GULMORA_RECORD(customLevelDefinition, allLevels, allCoinLevels, validationWhiteList)
};

/// content/edibles/Edibles.json: the edible catalogue.
struct EdiblesFile {
    std::vector<EdibleDefinition> edibles;
    GULMORA_RECORD(edibles)
};

// Returns a reference so that `Shared` and `SetShared` can replace the pointer; the local static
// is built on the first call, whatever the order of static initialisation elsewhere.
std::shared_ptr<Database>& SharedSlot() {
    static std::shared_ptr<Database> shared;
    return shared;
}

// An empty result covers both an unreadable file and text that does not parse. The path is put
// before the reason, so callers can log the message as it is; `error` may be null.
template <class T>
std::optional<T> ReadRecordFile(const std::string& path, std::string* error) {
    std::string reason;
    std::optional<std::string> text = Engine::TextAsset::ReadContentFile(path, &reason);
    if (!text) {
        if (error) *error = path + ": " + reason;
        return std::nullopt;
    }
    std::optional<T> record = Engine::JsonUtility::FromJson<T>(*text, &reason);
    if (!record && error) *error = path + ": " + reason;
    return record;
}

// The level named `name`, or null (logged) with the reason, its file first, in `why`. `listedStage`: the
// level is one of the catalogue's stages, not the developer level.
std::shared_ptr<LevelDefinition> LoadLevel(const std::string& name, bool listedStage, std::string* why = nullptr) {
    std::string error;
    const std::string path = "levels/definitions/" + name + ".json";
    auto record = ReadRecordFile<LevelDefinition>(path, &error);
    if (record) {
        // A definition holds one hole start and one set of missions: with either unsound there is no stage.
        const std::vector<std::string> problems = record->OutOfBounds(listedStage);
        if (!problems.empty()) {
            error = path + ": " + problems.front();
            // Dropping the record sends an unsound definition down the same refusal path as an
            // unreadable one.
            record.reset();
        }
    }
    if (!record) {
        Engine::Log::Error("Level definition refused: " + error);
        if (why) *why = error;
        return nullptr;
    }
    // Validation messages build the file path from `Name`, so a definition without one takes the
    // name it was listed under.
    if (record->Name.empty()) record->Name = name;
    return std::make_shared<LevelDefinition>(std::move(*record));
}

} // namespace

// Rebuilds the id index from scratch. On a repeated id the first entry wins; the later one stays
// in `allEdibles` but cannot be found by id.
void Database::Init() {
    edibleDict.clear();
    for (std::size_t i = 0; i < allEdibles.size(); ++i) {
        const auto& definition = allEdibles[i];
        if (!definition) {
            Engine::Log::Warning("Edible is null at index " + std::to_string(i));
            continue;
        }
        if (edibleDict.count(definition->id) != 0) {
            Engine::Log::Warning("Duplicate edible ID " + Engine::Log::Escape(definition->id));
            continue;
        }
        edibleDict.emplace(definition->id, definition);
    }
}

std::shared_ptr<EdibleDefinition> Database::FindEdible(const std::string& id) const {
    auto it = edibleDict.find(id);
    return it == edibleDict.end() ? nullptr : it->second;
}

// Maps an endless stage number to a list index, or -1 for none. The first pass plays the whole
// list, later ones repeat it from index 20. With 50 levels, stage 49 gives 49, stage 50 gives 0 %
// 30 + 20 = 20, stage 79 gives 49 and stage 80 gives 20 again.
int Database::LoopedIndex(int stage) const {
    const int n = static_cast<int>(allLevels.size());
    if (stage < 0) return -1;
    if (stage < n) return stage;
    // Exactly 20 levels would make the modulo below divide by zero, and fewer would give an index
    // past the end of the list.
    if (n <= 20) return -1;
    return (stage - n) % (n - 20) + 20;
}

std::shared_ptr<LevelDefinition> Database::LevelForStage(int stage) const {
    const int index = LoopedIndex(stage);
    // The entry itself is null when its definition was refused; `LevelError` then holds the
    // reason.
    return index < 0 ? nullptr : allLevels[static_cast<std::size_t>(index)];
}

// A catalogue-wide error takes precedence over the level's own. An index of -1 matches no key,
// because the keys are list positions, so it yields an empty string.
std::string Database::LevelError(int stage) const {
    if (!loadError.empty()) return loadError;
    auto it = unreadableLevels.find(LoopedIndex(stage));
    return it == unreadableLevels.end() ? std::string() : it->second;
}

// A whitelisted id counts as known even when `FindEdible` returns null for it, so passing
// validation does not promise a definition.
bool Database::KnownEdible(const std::string& id) const {
    return edibleDict.count(id) != 0 ||
           std::find(validationWhiteList.begin(), validationWhiteList.end(), id) != validationWhiteList.end();
}

std::vector<std::string> Database::Validate() const { return Validate(true); }

std::vector<std::string> Database::ValidateCatalogue() const { return Validate(false); }

// Collects every problem instead of stopping at the first; a `continue` skips only the remaining
// checks of that level. `layouts` adds reading and checking each layout file, the costly part.
std::vector<std::string> Database::Validate(bool layouts) const {
    std::vector<std::string> problems;
    if (allLevels.size() <= 20)
        problems.push_back("levels/Database.json: allLevels holds " + std::to_string(allLevels.size()) +
                           " levels; more than 20 are needed for looping");
    if (playerConfig.RequiredXpPerLevel.empty()) problems.push_back("settings/HoleConfig.json: RequiredXpPerLevel is empty");
    // These ids must be in the catalogue itself; the whitelist does not help here, unlike for
    // mission edibles.
    for (const char* special : {"Coin", "Bomb", "Energy", "Freezee"})
        if (edibleDict.count(special) == 0) problems.push_back(std::string("edibles/Edibles.json: no edible \"") + special + "\"");

    std::vector<std::shared_ptr<LevelDefinition>> levels = allLevels;
    levels.insert(levels.end(), allCoinLevels.begin(), allCoinLevels.end());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const auto& level = levels[i];
        if (!level) {
            // A refused definition says why; coin entries come after the regular ones and have no index there.
            auto refused = i < allLevels.size() ? unreadableLevels.find(static_cast<int>(i)) : unreadableLevels.end();
            problems.push_back(refused != unreadableLevels.end()
                                   ? refused->second
                                   : "levels/Database.json: level entry " + std::to_string(i) + " is missing");
            continue;
        }
        const std::string where = "levels/definitions/" + level->Name + ".json";
        if (level->_durationInSecondsIAA <= 0 || level->_durationInSecondsIAP <= 0)
            problems.push_back(where + ": stage times must be above 0");
        if (!level->isCoinLevel && level->_recipeList.empty()) problems.push_back(where + ": no missions");
        for (const auto& mission : level->_recipeList)
            if (!KnownEdible(mission.Id)) problems.push_back(where + ": mission edible \"" + Engine::Log::Escape(mission.Id) + "\" is not in the catalogue");
        if (level->jsonAssetReference.empty()) {
            problems.push_back(where + ": no layout");
            continue;
        }
        if (!layouts) continue;
        std::string reason;
        std::optional<std::string> text = Engine::TextAsset::ReadContentFile(level->jsonAssetReference, &reason);
        if (!text) {
            problems.push_back(level->jsonAssetReference + ": " + reason);
            continue;
        }
        std::optional<LevelData> layout = LevelData::FromJson(*text, &reason, level->jsonAssetReference);
        if (!layout) {
            problems.push_back(level->jsonAssetReference + ": " + reason);
            continue;
        }
        for (std::string& problem : ValidateLayout(*level, *layout)) problems.push_back(std::move(problem));
    }
    return problems;
}

std::vector<std::string> Database::ValidateLayout(const LevelDefinition& level, const LevelData& layout) const {
    std::vector<std::string> problems;
    const std::string& file = level.jsonAssetReference;
    std::map<std::string, int> counts;
    for (const auto& group : layout.InstantiateData) {
        const std::string id = group.itemId.value_or("");
        if (!KnownEdible(id)) problems.push_back(file + ": edible \"" + id + "\" is not in the catalogue");
        // Groups may share an id, so their sizes are summed: groups of 3 and 4 together satisfy a
        // mission for 7.
        counts[id] += static_cast<int>(group.itemData.size());
        for (const auto& item : group.itemData)
            if (item.bId < 0 || item.bId >= static_cast<int>(layout.BlockData.size()))
                problems.push_back(file + ": edible \"" + id + "\" stands on block " + std::to_string(item.bId) +
                                   ", which does not exist");
    }
    // Indexing `counts` creates a zero entry for an edible the layout lacks, so its mission is
    // reported as finding 0.
    for (const auto& mission : level._recipeList)
        if (counts[mission.Id] < mission.Count)
            problems.push_back("levels/definitions/" + level.Name + ".json: mission asks for " + std::to_string(mission.Count) +
                               " \"" + mission.Id + "\" but the layout holds " + std::to_string(counts[mission.Id]));
    return problems;
}

void Database::CheckLoadedLayout(const LevelDefinition& level, const LevelData& layout) {
    // The insert reports false for a pair already in the set, so a replayed stage is not checked
    // and logged again. The newline keeps name and path apart, so that two different pairs do not
    // join into the same key.
    if (level.jsonAssetReference.empty() || !m_checkedLayouts.insert(level.Name + "\n" + level.jsonAssetReference).second) return;
    for (const auto& problem : ValidateLayout(level, layout)) Engine::Log::Error("Stage catalogue: " + problem);
}

std::shared_ptr<Database> Database::LoadFromContent(std::string* error) {
    auto database = std::make_shared<Database>();
    std::string reason;
    auto lists = ReadRecordFile<DatabaseFile>("levels/Database.json", &reason);
    if (!lists) {
        if (error) *error = reason;
        return nullptr;
    }
    auto edibles = ReadRecordFile<EdiblesFile>("edibles/Edibles.json", &reason);
    if (!edibles) {
        if (error) *error = reason;
        return nullptr;
    }
    // A growth value out of bounds gives way to its default alone; the rest of the table stands.
    if (auto hole = ReadRecordFile<HoleConfig>("settings/HoleConfig.json", &reason)) {
        // This call changes the record as well as listing the refused values, so it must come
        // before the copy into `playerConfig`.
        for (const auto& problem : hole->ResetOutOfBounds())
            Engine::Log::Error("Hole growth value refused: settings/HoleConfig.json: " + problem);
        database->playerConfig = *hole;
    } else {
        Engine::Log::Error("Hole growth table unreadable, defaults used: " + reason);
    }

    // An edible out of bounds is left out alone: the stages play on without it.
    for (std::size_t i = 0; i < edibles->edibles.size(); ++i) {
        EdibleDefinition& definition = edibles->edibles[i];
        // The index in the message is the entry's place in the file, which differs from its place
        // in `allEdibles` once an earlier entry was left out.
        const std::vector<std::string> problems = definition.OutOfBounds(".edibles[" + std::to_string(i) + "]");
        if (!problems.empty()) {
            Engine::Log::Error("edibles/Edibles.json: " + problems.front() + "; the edible \"" + Engine::Log::Escape(definition.id) +
                               "\" is left out");
            continue;
        }
        // An edible "Coin" without a prefab gets "edibles/Coin". This must happen before the move
        // below empties `definition`.
        if (definition.prefabAssetReference.empty()) definition.prefabAssetReference = "edibles/" + definition.id;
        database->allEdibles.push_back(std::make_shared<EdibleDefinition>(std::move(definition)));
    }
    for (std::size_t i = 0; i < lists->allLevels.size(); ++i) {
        std::string why;
        // A refused level is still pushed, as null, because the position in the list is the stage
        // number; skipping it would shift all later stages.
        database->allLevels.push_back(LoadLevel(lists->allLevels[i], true, &why));
        if (!database->allLevels.back()) database->unreadableLevels[static_cast<int>(i)] = why;
    }
    // Past its end the campaign repeats the levels from index 20 on; a shorter list has nothing to repeat.
    if (database->allLevels.size() <= 20) {
        // The database is still returned, so stages within the short list resolve, while
        // `LevelError` gives this text for every stage.
        database->loadError = "levels/Database.json: allLevels holds " + std::to_string(database->allLevels.size()) +
                              " levels; more than 20 are needed for looping";
        Engine::Log::Error("Stage catalogue refused: " + database->loadError);
    }
    // No reason is kept for coin levels, since `unreadableLevels` is keyed by positions in
    // `allLevels`; `LoadLevel` has already logged it.
    for (const auto& name : lists->allCoinLevels) database->allCoinLevels.push_back(LoadLevel(name, true));
    database->customLevelDefinition = lists->customLevelDefinition.empty()
                                          ? std::make_shared<LevelDefinition>()
                                          : LoadLevel(lists->customLevelDefinition, false);
    // A refused developer level gives way to a default one, so this pointer is not null after a
    // successful load.
    if (!database->customLevelDefinition) database->customLevelDefinition = std::make_shared<LevelDefinition>();
    database->validationWhiteList = lists->validationWhiteList;
    database->Init();
    return database;
}

std::shared_ptr<Database> Database::Shared() {
    auto& shared = SharedSlot();
    if (!shared) {
        std::string error;
        shared = LoadFromContent(&error);
        if (!shared) {
            Engine::Log::Error("Stage catalogue unreadable: " + error);
            // An empty database takes the place of the failed one, so callers get an object
            // instead of null and later calls do not read the files again.
            shared = std::make_shared<Database>();
            shared->loadError = error;
        }
        // The layouts are checked as their stages load (CheckLoadedLayout): reading all of them here would
        // cost every launch a third of its start.
        for (const auto& problem : shared->ValidateCatalogue()) Engine::Log::Error("Stage catalogue: " + problem);
    }
    return shared;
}

// Setting null makes the next `Shared` call load from content again; holders of the old pointer
// keep that database alive.
void Database::SetShared(std::shared_ptr<Database> database) { SharedSlot() = std::move(database); }

} // namespace Quenza::Gulmora
