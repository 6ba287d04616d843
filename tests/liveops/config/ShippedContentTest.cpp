/*
 * Checks the content the game is built with by loading the real tables, assets and texts and
 * comparing them with each other. The configuration tests read the singletons, so they see what
 * the game sees, and one of them also builds a second collection with LoadData to compare against.
 * The language test skips the singletons' loaded texts and reads the files straight from the
 * source tree. Most checks are non-fatal, so one run lists many problems at once, and ASSERT is
 * kept for values that later lines depend on.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/json/Json.h"
#include "liveops/assets/AssetsCollection.h"
#include "liveops/config/Constants.h"
#include "liveops/config/DataConfigCollection.h"
#include "liveops/assets/IconLibrary.h"
#include "liveops/localization/LocalizationCommon.h"
#include "liveops/localization/LocalizationNotif.h"
#include "liveops/localization/LocalizationsManager.h"
#include "liveops/localization/TextFormat.h"
#include "tests/liveops/LiveOpsFixture.h"

// Walks the authored design tables, asset look-ups and localization files against their rules.

namespace {

using namespace LiveOps;
using namespace LiveOps::Config;

std::string ReadFile(const std::string& relative) {
    // Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty string,
    // which GetJsonList rejects, so the language test then fails with the file's name.
    std::ifstream in(std::string(GULMORA_TEST_SOURCE_DIR) + "/content/" + relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Adds nothing of its own; the `errors` list the tests read comes from the base fixture.
class ShippedContentTest : public LiveOpsFixture {};

TEST_F(ShippedContentTest, DesignTablesKeepEveryRule) {
    DataConfigCollection* config = DataConfigCollection::Instance();
    ASSERT_NE(config, nullptr);
    for (const std::string& problem : config->Validate()) ADD_FAILURE() << problem;
    // The streamed message is evaluated only when the check fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();

    // Store products: every pack id is its own, and none takes the ids of ad removal or the piggy bank.
    for (const ShopItemConfig& item : config->shopItems) {
        EXPECT_NE(item.packId, Constants::IAP_REMOVE_ADS);
        EXPECT_NE(item.packId, Constants::IAP_PIGGY_BANK);
    }
    // Every notification names texts of the notification table; every quest text takes its two arguments.
    for (const NotificationConfig& n : config->notifications) {
        // GetIndex answers a negative number for an unknown key, so a misspelled title or body
        // fails here.
        EXPECT_GE(LocalizationNotif::GetIndex(n.title), 0) << n.title;
        EXPECT_GE(LocalizationNotif::GetIndex(n.body), 0) << n.body;
    }
    for (const PointBasedTaskConfig& quest : config->dailyQuests) {
        // The count is the highest placeholder number plus one, or -1 for malformed braces. A text
        // using {0} and {1} gives 2 and passes; one using only {2} gives 3 and fails.
        const int placeholders = TextFormat::PlaceholderCount(quest.desc);
        EXPECT_TRUE(placeholders >= 0 && placeholders <= 2) << quest.desc;
    }
    // A day of quests is at most six tasks: the pool names no more task types than that, and finishing all
    // of them reaches every reward of the points bar whichever rows are drawn.
    std::map<IDs::TaskType, int32_t> cheapest;
    for (const PointBasedTaskConfig& quest : config->dailyQuests) {
        // emplace leaves an existing entry alone, so `added` tells a new task type from a repeated
        // one. Rows of the same type worth 20 and then 10 points leave 10.
        auto [it, added] = cheapest.emplace(quest.taskType, quest.point);
        if (!added) it->second = std::min(it->second, quest.point);
    }
    EXPECT_LE(cheapest.size(), 6u);
    int32_t worstDay = 0;
    // Sums the lowest-paying row of each type. With cheapest rows of 10, 20 and 30 points the sum
    // is 60, so a reward at 60 passes and one at 61 fails.
    for (const auto& [type, point] : cheapest) worstDay += point;
    for (const PointBasedTaskRewardConfig& reward : config->dailyQuestRewards) EXPECT_LE(reward.pointRequired, worstDay);
    // Both calendar groups run a full week.
    for (int32_t group : {1, 2}) {
        std::set<int32_t> days;
        for (const DailyRewardConfig& row : config->GetDailyRewards(group)) days.insert(row.day);
        // The set drops repeats, so this finds a missing day or one outside 1 to 7, but not two
        // rows for the same day.
        EXPECT_EQ(days, (std::set<int32_t>{1, 2, 3, 4, 5, 6, 7})) << group;
    }
    // Race rewards cover the podium of every round.
    for (int32_t round = 1; round <= 3; ++round) {
        for (int32_t rank = 1; rank <= 3; ++rank) EXPECT_TRUE(config->GetRaceReward(round, rank)) << round << "/" << rank;
    }
}

TEST_F(ShippedContentTest, TheShippedAssetHoldsExactlyTheAuthoredTables) {
    const DataConfigCollection* shipped = DataConfigCollection::Instance();
    // A separate object, so loading the authored tables leaves the shared instance as it was.
    DataConfigCollection authored;
    authored.LoadData();
    EXPECT_TRUE(errors.empty()) << errors.front();
    // Each table has its own row type, so the two collections cannot be compared directly in one
    // generic lambda. The inner visit finds the table with the same field name, and both sides are
    // compared as JSON text. A field without a partner leaves fromTables empty and fails.
    shipped->VisitTables([&authored](const char* field, const char* file, const auto& rows) {
        std::string fromTables;
        authored.VisitTables([&](const char* otherField, const char*, const auto& otherRows) {
            // Wrapping one side in std::string compares the characters; two bare const char* would
            // compare addresses.
            if (std::string(otherField) != field) return;
            Engine::JsonWriter writer;
            Engine::JsonDetail::WriteValue(writer, otherRows);
            fromTables = writer.Take();
        });
        Engine::JsonWriter writer;
        Engine::JsonDetail::WriteValue(writer, rows);
        // Two empty tables would be equal, so emptiness is checked separately.
        EXPECT_FALSE(rows.empty()) << field;
        EXPECT_EQ(writer.Text(), fromTables) << field << " differs from content/tables/" << file
                                             << ".json: run tools/tables/build_data_config.py";
    });
}

TEST_F(ShippedContentTest, AssetLookUpsCoverEveryIdentifierWithARealPicture) {
    const AssetsCollection* assets = AssetsCollection::Instance();
    ASSERT_NE(assets, nullptr);
    for (const std::string& problem : assets->Validate()) ADD_FAILURE() << problem;
    const DataConfigCollection* config = DataConfigCollection::Instance();

    // Compares only the number of entries, not which skin each one belongs to.
    EXPECT_EQ(assets->skins.size(), config->skins.size());
    for (int32_t c : {IDs::c_Coin, IDs::c_Live}) EXPECT_TRUE(assets->GetCurrencyIcon(static_cast<IDs::Currency>(c))) << c;
    // Walks the enum by number, so an identifier added after b_Navigation is covered only once
    // this bound moves. The same holds for p_Time in the loop over power-ups.
    for (int32_t b = IDs::b_Size; b <= IDs::b_Navigation; ++b) {
        const BoosterAsset* booster = assets->GetBoosterIcon(static_cast<IDs::Booster>(b));
        // Fatal, because the next line dereferences the pointer.
        ASSERT_NE(booster, nullptr) << b;
        EXPECT_TRUE(booster->icon.Sprite() && booster->iconDisabled.Sprite()) << b;
    }
    for (int32_t p = IDs::p_Exp; p <= IDs::p_Time; ++p) ASSERT_NE(assets->GetPowerUpIcon(static_cast<IDs::PowerUp>(p)), nullptr) << p;
    // Every reward of every table has a picture, and every drawn quest has a task icon.
    auto rewardsOf = [](const auto& row) {
        // Brings both row shapes to one list: a row deriving from RewardsConfig supplies its own,
        // and any other row is itself one reward, copied as its RewardConfig part. `if constexpr`
        // is needed because the branch not taken would not compile for the other shape.
        if constexpr (std::is_base_of_v<RewardsConfig, std::decay_t<decltype(row)>>) return row.GetRewards();
        else return std::vector<RewardConfig>{row};
    };
    config->VisitTables([&](const char* field, const char*, const auto& rows) {
        using Row = typename std::decay_t<decltype(rows)>::value_type;
        // Tables whose rows carry no rewards are skipped at compile time, so rewardsOf is never
        // instantiated for them.
        if constexpr (std::is_base_of_v<RewardsConfig, Row> || std::is_base_of_v<RewardConfig, Row>) {
            for (const Row& row : rows) {
                for (const RewardConfig& reward : rewardsOf(row)) {
                    EXPECT_TRUE(assets->GetRewardIcon(reward)) << field << " reward " << static_cast<int>(reward.rwType);
                }
            }
        }
    });
    for (const PointBasedTaskConfig& quest : config->dailyQuests) {
        EXPECT_TRUE(assets->GetTaskIcon(quest.taskType, quest.targetId)) << quest.id;
    }
    // A drawn icon is a real picture: opaque in the middle, transparent in a corner.
    std::shared_ptr<Engine::Sprite> coin = assets->GetCurrencyIcon(IDs::Currency::c_Coin);
    ASSERT_TRUE(coin && coin->texture());
    // A blank picture fails the centre check and a fully filled square fails the corner check, so
    // only a drawn shape passes both.
    EXPECT_GT(coin->texture()->GetPixel(IconLibrary::SIZE / 2, IconLibrary::SIZE / 2).a, 0.9f);
    EXPECT_LT(coin->texture()->GetPixel(0, 0).a, 0.1f);
}

/// The placeholder numbers of a text, e.g. {0}; {1, 3} for "a {1} b {3}".
std::set<int> Placeholders(const std::string& text) {
    std::set<int> found;
    // Starts each search one past the last opening brace; a brace that is never closed adds
    // nothing. Text between braces must begin with a number, since stoi throws otherwise.
    for (std::size_t i = text.find('{'); i != std::string::npos; i = text.find('{', i + 1)) {
        const std::size_t close = text.find('}', i);
        if (close != std::string::npos) found.insert(std::stoi(text.substr(i + 1, close - i - 1)));
    }
    return found;
}

TEST_F(ShippedContentTest, EveryLanguageHasEveryTextWithTheSamePlaceholders) {
    struct Table {
        std::string name;
        // A reference to the table's own key list, so keys and texts share the same index k.
        const std::vector<std::string>& keys;
    };
    const Table tables[] = {{"LocalizationCommon", LocalizationCommon::Table().idString},
                            {"LocalizationNotif", LocalizationNotif::Table().idString}};
    // The keys of the common table whose text takes an argument; a new one of that kind has to be
    // added here.
    const std::set<std::string> withArgument = {"Day X", "Refresh In X", "Version X", "Level Chest msg", "Star Chest msg"};
    for (const Table& table : tables) {
        std::vector<std::string> english;
        for (const std::string& code : LocalizationsManager::languages()) {
            const std::string file = "localization/" + table.name + "_" + code + ".txt";
            std::string error;
            const auto texts = LocalizationTable::GetJsonList(ReadFile(file), &error);
            // Fatal, as is the size check after it: the loop dereferences the result and indexes
            // keys and English texts by the same k.
            ASSERT_TRUE(texts) << file << ": " << error;
            ASSERT_EQ(texts->size(), table.keys.size()) << file;
            // English has to come first in languages(), because every language, English included,
            // is compared with this copy.
            if (code == "en") english = *texts;
            for (std::size_t k = 0; k < texts->size(); ++k) {
                const std::string& text = (*texts)[k];
                EXPECT_FALSE(text.empty()) << file << " " << table.keys[k];
                EXPECT_GE(TextFormat::PlaceholderCount(text), 0) << file << " " << table.keys[k] << ": " << text;
                EXPECT_EQ(Placeholders(text), Placeholders(english[k])) << file << " " << table.keys[k] << ": " << text;
                if (table.name == "LocalizationCommon") {
                    // count() gives 1 for a listed key and 0 otherwise, which is the number of
                    // distinct placeholders expected: "Day X" needs one, "Buy" none. A text that
                    // repeats {0} still counts as one.
                    EXPECT_EQ(Placeholders(text).size(), withArgument.count(table.keys[k])) << file << " " << table.keys[k];
                } else if (table.keys[k].find("title") != std::string::npos) {
                    EXPECT_EQ(Placeholders(text), std::set<int>{0}) << file << " " << table.keys[k];  // name or event
                }
                // Positions 1 to 14 and characters_set may equal the English text. The bounds are
                // positions in the key list, so inserting a key near its start shifts which texts
                // are exempt.
                if (code != "en" && table.name == "LocalizationCommon" && (k == 0 || k > 14) &&
                    table.keys[k] != "characters_set" && text == english[k]) {
                    // Words shared with English ("Feedback", "Score", "Version {0}") are fine in a few languages.
                    static const std::set<std::string> shared = {"Feedback", "Score", "Version {0}", "Master"};
                    EXPECT_TRUE(shared.contains(text)) << file << " " << table.keys[k] << " is left in English";
                }
            }
        }
    }
}

} // namespace
