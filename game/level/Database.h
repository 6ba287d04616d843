#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/level/EdibleDefinition.h"
#include "game/level/LevelData.h"
#include "game/level/LevelDefinition.h"

namespace Quenza::Gulmora {

/// Time limit of a stage in a time-limit text asset.
struct StageTimeLimitData {
    std::string stageID;    ///< stage id
    float timeLimit = 0.0f; ///< seconds
    GULMORA_RECORD(stageID, timeLimit)
};

/// The content of a time-limit text asset.
struct StageTimeLimitDataList {
    std::vector<StageTimeLimitData> stageTimeLimitDataList; ///< the limits
    GULMORA_RECORD(stageTimeLimitDataList)
};

/// The stage catalogue: the hole's growth settings, the levels in stage order, the developer level and every
/// edible definition with a dictionary by id.
///
/// Content files: content/settings/HoleConfig.json (the growth table), content/edibles/Edibles.json (the
/// edible catalogue), content/levels/Database.json (the level lists by name), and per level
/// content/levels/definitions/<Name>.json with its layout at the definition's `jsonAssetReference`.
class Database {
public:
    bool saveTrigger = false;                                     ///< editor switch (not read)
    HoleConfig playerConfig;                                      ///< the hole's growth
    std::shared_ptr<LevelDefinition> customLevelDefinition;       ///< the level of a developer load
    std::vector<std::shared_ptr<LevelDefinition>> allLevels;      ///< levels in stage order (looped past 20)
    std::vector<std::shared_ptr<LevelDefinition>> allCoinLevels;  ///< coin stages
    std::vector<std::shared_ptr<EdibleDefinition>> allEdibles;    ///< every edible definition (entries may be null)
    std::map<std::string, std::shared_ptr<EdibleDefinition>> edibleDict; ///< edible id to definition (filled by Init)
    std::vector<std::string> validationWhiteList;                 ///< ids the validation accepts unseen
    std::map<int, std::string> unreadableLevels;                  ///< why an entry of `allLevels` is null, by index: its file and reason
    std::string loadError;                                        ///< why the catalogue could not be read or was refused (file and reason); empty when sound

    /// Fills `edibleDict` from `allEdibles`: null entries and repeated ids are logged and left out (the first
    /// definition of an id wins).
    void Init();
    /// Does nothing.
    void SelectStageAssets(int index) {}
    /// The definition of `id`, or null.
    std::shared_ptr<EdibleDefinition> FindEdible(const std::string& id) const;
    /// The level played at stage index `stage`: the entry itself below the list size, else looped
    /// ((stage − n) mod (n − 20) + 20); null with 20 levels or fewer past the end.
    std::shared_ptr<LevelDefinition> LevelForStage(int stage) const;
    /// The looped index of `stage` (itself below the list size); -1 when it cannot loop.
    int LoopedIndex(int stage) const;
    /// Why stage `stage` has no level: the catalogue's `loadError`, else the reason its definition file was
    /// refused; empty when neither holds.
    std::string LevelError(int stage) const;

    /// Every problem of the catalogue, one line each, naming the file or entry: too few levels for looping,
    /// missing layouts, unknown edible ids in layouts and missions, unreadable durations, a short growth table,
    /// missing special edibles ("Coin", "Bomb", "Energy", "Freezee"). Reads every layout.
    std::vector<std::string> Validate() const;
    /// The problems of `Validate` that need no layout read: what start-up checks.
    std::vector<std::string> ValidateCatalogue() const;
    /// The problems of `Validate` within the layout `layout` of `level`: unknown edible ids, edibles on
    /// blocks that do not exist, missions asking for more than the layout holds.
    std::vector<std::string> ValidateLayout(const LevelDefinition& level, const LevelData& layout) const;
    /// Logs the problems of `ValidateLayout` as "Stage catalogue: ..." errors, the first time a stage loads
    /// this level's layout.
    void CheckLoadedLayout(const LevelDefinition& level, const LevelData& layout);

    /// Loads the catalogue from the content folder and runs `Init`; every problem is logged with its file's
    /// name and field. Absent (with the reason in `error`) when a list file itself is unreadable. Values out
    /// of bounds (see the records' OutOfBounds and ContentCheck) refuse what holds them: an edible is left
    /// out of the catalogue, a level definition (also one with a mission count below 1, or a regular stage
    /// without missions) leaves its entry null (reason in `unreadableLevels`), a growth value gives way to
    /// its default. A list of 20 levels or fewer cannot loop: the catalogue is refused (`loadError` set, logged).
    static std::shared_ptr<Database> LoadFromContent(std::string* error = nullptr);
    /// The catalogue of the run, loaded and validated on first use (an empty one with its `loadError`, logged,
    /// when it cannot load).
    static std::shared_ptr<Database> Shared();
    /// Replaces the catalogue of the run (tests).
    static void SetShared(std::shared_ptr<Database> database);

private:
    std::vector<std::string> Validate(bool layouts) const;
    bool KnownEdible(const std::string& id) const;

    std::set<std::string> m_checkedLayouts; // levels whose loaded layout was checked, by name and address
};

} // namespace Quenza::Gulmora
