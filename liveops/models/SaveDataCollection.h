#pragma once

#include <string>

#include "framework/data/JObjectModelCollection.h"
#include "liveops/models/CompetitionModel.h"
#include "liveops/models/PlayerModel.h"
#include "liveops/models/QuestsModel.h"
#include "liveops/models/RewardModel.h"

namespace LiveOps::Data {

/// The meta-game's save models, one settings asset ("SaveDataCollection"): the session model (from the
/// base) and the player, reward, quest and competition models, reached in that order by every hook.
/// Each record is one preference entry under its model's key (the record type's name when the key is empty).
class SaveDataCollection : public Zandu::Data::JObject::JObjectModelCollection {
public:
    /// The player model.
    PlayerModel player;
    /// The reward model.
    RewardModel reward;
    /// The quests and collection model.
    QuestsModel quest;
    /// The competition model.
    CompetitionModel competition;

    /// The collection with its models wired to each other.
    SaveDataCollection();

    /// The asset "SaveDataCollection", loaded on first use and kept; does not call Load.
    static SaveDataCollection* Instance();

    /// The session model, then the player model (with the fresh-install default record), then the reward,
    /// quest and competition models; each record is the stored one when there is one.
    void Load() override;
    /// Fills the records from an exported or cloud copy, then applies the same fixes a load does.
    bool Import(const std::string& jsonData) override;

    /// The player record of a fresh install: 100 coins, 5 lives, every booster and power-up at 0.
    static PlayerData DefaultPlayerData();

private:
    void RepairLoadedRecords();
};

} // namespace LiveOps::Data
