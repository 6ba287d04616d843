/*
 * Owns the meta-game's models, connects them to each other and fills their records from storage or
 * from an imported copy. The constructor sets the links, Load refreshes those to the session and
 * creates the records, and both Load and Import finish with the same repair step.
 */
#include "liveops/models/SaveDataCollection.h"

#include "engine/assets/ScriptableObject.h"
#include "liveops/config/Constants.h"

namespace LiveOps::Data {

// The links point at members of this same object, so they hold only while it stays at its address.
SaveDataCollection::SaveDataCollection() {
    reward.playerData = &player;
    reward.sessionData = session;
    quest.m_sessionModel = session;
    quest.m_rewardModel = &reward;
    quest.m_playerModel = &player;
    competition.m_rewardModel = &reward;
    competition.m_playerModel = &player;
}

SaveDataCollection* SaveDataCollection::Instance() {
    return Engine::SettingsAssets::Get<SaveDataCollection>("SaveDataCollection");
}

PlayerData SaveDataCollection::DefaultPlayerData() {
    PlayerData defaults;
    defaults.coin = Constants::DEFAULT_COIN;
    defaults.live = Constants::DEFAULT_ENERGY;
    defaults.boosters = {
        {IDs::Booster::b_Navigation, Constants::DEFAULT_B_NAVIGATION},
        {IDs::Booster::b_Freeze, Constants::DEFAULT_B_FREEZE},
        {IDs::Booster::b_Magnet, Constants::DEFAULT_B_MAGNET},
        {IDs::Booster::b_Size, Constants::DEFAULT_B_SIZE},
    };
    defaults.powerUps = {
        {IDs::PowerUp::p_Exp, Constants::DEFAULT_P_EXP},
        {IDs::PowerUp::p_Time, Constants::DEFAULT_P_TIME},
    };
    return defaults;
}

void SaveDataCollection::Load() {
    JObjectModelCollection::Load();
    // The session model may have been replaced since construction.
    reward.sessionData = session;
    // Only the reward and quest models are given the session; the player and reward links need no
    // refresh, as those members never move.
    quest.m_sessionModel = session;
    const PlayerData defaults = DefaultPlayerData();
    CreateModel<PlayerData>(&player, &defaults);
    CreateModel<RewardData>(&reward);
    CreateModel<QuestData>(&quest);
    CreateModel<CompetitionData>(&competition);
    // Must come after the CreateModel calls, since it works on the records they set up.
    RepairLoadedRecords();
}

bool SaveDataCollection::Import(const std::string& jsonData) {
    // A failed import returns before the repair.
    if (!JObjectModelCollection::Import(jsonData)) return false;
    RepairLoadedRecords();
    return true;
}

void SaveDataCollection::RepairLoadedRecords() {
    // The store fills records field by field; the records' own load steps run here.
    if (player.data) player.data->RepairStageStars();
    if (reward.data) reward.data->onlineRw.EnsureCountdowns();
}

} // namespace LiveOps::Data
