/*
 * Checks the JSON record store against a real preference database. A record lives in a registry
 * under its key and reaches the preferences only when saved, so the tests compare the live object,
 * the stored text and the list of saved keys. Clearing the registry or restarting the store forces
 * the next creation to read the stored text again. Other tests cover unreadable text, imports,
 * deletion and backup files.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "engine/log/Log.h"
#include "tests/framework/data/DataFixture.h"

namespace Zandu::Data::Testing {
namespace {

using Engine::PlayerPrefs;
using JObject::JObjectDB;

class JObjectStoreTest : public DataTest {};

TEST_F(JObjectStoreTest, FreshInstallGivesACopyOfTheDefaultAndListsTheKeyOnly) {
    CoinData defaults;
    defaults.coin = 100;
    defaults.skins = {1, 2};
    // The record must be a deep copy: the edits below give it coin 5 and a third skin, while the
    // default keeps 100 and two skins.
    auto record = JObjectDB::CreateCollection<CoinData>("PlayerData", &defaults);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->coin, 100);
    EXPECT_EQ(record->key, "PlayerData");
    EXPECT_EQ(JObjectDB::GetCollection("PlayerData"), record.get());
    record->coin = 5;
    record->skins.push_back(3);
    EXPECT_EQ(defaults.coin, 100);
    EXPECT_EQ(defaults.skins.size(), 2u);
    EXPECT_EQ(JObjectDB::GetSavedCollectionKeys(), std::vector<std::string>{"PlayerData"});
    // Creation lists the key but writes no entry for it. ToJson therefore has to take its text
    // from the live record, which is why coin shows as 5.
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerData"));
    EXPECT_EQ(JObjectDB::ToJson(), R"({"PlayerData":"{\"coin\":5,\"name\":\"\",\"skins\":[1,2,3],\"speed\":1.5}"})");
}

TEST_F(JObjectStoreTest, SaveKillAndReloadKeepsTheLastFlushedState) {
    // The writes happen in a child process so that SIGKILL ends it without destructors or a
    // closing of the store. The parent can then see only what had already been committed.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto record = JObjectDB::CreateCollection<CoinData>("PlayerData");
        record->coin = 1234;
        record->name = "Hố";
        JObjectDB::Save();
        PlayerPrefs::Save();
        PlayerPrefs::Flush(); // the commit runs on the store's writer thread
        record->coin = 9999;  // written but never flushed: lost with the kill
        JObjectDB::Save();
        raise(SIGKILL);
        // Reached only if raise returns. The plain exit then makes WIFSIGNALED false, and the
        // parent fails.
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    Restart();
    CoinData defaults;
    // A default that differs from 1234 makes a fallback to it visible.
    defaults.coin = 1;
    auto record = JObjectDB::CreateCollection<CoinData>("PlayerData", &defaults);
    EXPECT_EQ(record->coin, 1234);
    EXPECT_EQ(record->name, "Hố");
    EXPECT_EQ(JObjectDB::GetSavedCollectionKeys(), std::vector<std::string>{"PlayerData"});
}

TEST_F(JObjectStoreTest, CreatingAKeyTwiceReloadsTheRegisteredRecord) {
    PlayerPrefs::SetString("PlayerData", R"({"coin":7})");
    auto first = JObjectDB::CreateCollection<CoinData>("PlayerData");
    // This edit is not saved, so the second creation drops it and reads 7 from the store. The
    // record is refilled in place: both pointers name the same object.
    first->coin = 50;
    Engine::LogCapture log;
    auto second = JObjectDB::CreateCollection<CoinData>("PlayerData");
    EXPECT_EQ(second.get(), first.get());
    EXPECT_EQ(second->coin, 7);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Overwrite the existed Collection: PlayerData"));
}

TEST_F(JObjectStoreTest, UnreadableRecordsAreKeptAsideBeforeTheDefaultReplacesThem) {
    struct Case {
        const char* stored;
    };
    // Three ways to be unreadable: text that does not parse, a member of the wrong type, and a
    // root that is not an object.
    for (const Case& c : {Case{"{not json"}, Case{R"({"coin":"lots"})"}, Case{"[1,2]"}}) {
        SCOPED_TRACE(c.stored);
        // Without this reset the previous row's record and backup would still be there, and a
        // second backup goes to a numbered key instead of the one checked below.
        JObjectDB::ClearRegistry();
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetString("PlayerData", c.stored);
        PlayerPrefs::Save();
        Engine::LogCapture log;
        CoinData defaults;
        defaults.coin = 100;
        auto record = JObjectDB::CreateCollection<CoinData>("PlayerData", &defaults);
        EXPECT_EQ(record->coin, 100);
        EXPECT_EQ(PlayerPrefs::GetString("PlayerData.corrupt"), c.stored);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "kept aside under 'PlayerData.corrupt'"));
        // The backup is flushed at once: a save of the defaults and a kill leave it readable.
        record->Save();
        PlayerPrefs::Save();
        Restart();
        EXPECT_EQ(PlayerPrefs::GetString("PlayerData.corrupt"), c.stored);
    }
}

TEST_F(JObjectStoreTest, ASecondCorruptTextGetsItsOwnBackupKey) {
    PlayerPrefs::SetString("PlayerData", "{bad one");
    JObjectDB::CreateCollection<CoinData>("PlayerData");
    // Forgetting the record makes the next creation read the preferences as a first one would. The
    // earlier backup must survive, so the second text goes to the key ending in 2.
    JObjectDB::ClearRegistry();
    PlayerPrefs::SetString("PlayerData", "{bad two");
    JObjectDB::CreateCollection<CoinData>("PlayerData");
    EXPECT_EQ(PlayerPrefs::GetString("PlayerData.corrupt"), "{bad one");
    EXPECT_EQ(PlayerPrefs::GetString("PlayerData.corrupt2"), "{bad two");
}

TEST_F(JObjectStoreTest, UnreadableKeyListIsKeptAsideAndRebuilt) {
    // A comma-separated list is not a JSON array, so the whole text is moved aside and the new
    // list starts with only the key being created.
    PlayerPrefs::SetString("JObjectDB", "PlayerData,RewardData");
    Engine::LogCapture log;
    JObjectDB::CreateCollection<CoinData>("QuestData");
    EXPECT_EQ(PlayerPrefs::GetString("JObjectDB.corrupt"), "PlayerData,RewardData");
    EXPECT_EQ(PlayerPrefs::GetString("JObjectDB"), R"(["QuestData"])");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "JObjectDB.corrupt"));
}

TEST_F(JObjectStoreTest, KeyListKeepsEachKeyOnceInFirstSavedOrder) {
    // The stored second B is dropped, A is already listed, and of C, B, D only C and D are
    // appended, which gives B, A, C, D.
    PlayerPrefs::SetString("JObjectDB", R"(["B","A","B"])");
    JObjectDB::SaveCollectionKey("A");
    JObjectDB::SaveCollectionKeys({"C", "B", "D"});
    EXPECT_EQ(JObjectDB::GetSavedCollectionKeys(), (std::vector<std::string>{"B", "A", "C", "D"}));
    PlayerPrefs::SetString("B", R"({"coin":2})");
    // D has an empty text, and A and C have no entry, so B alone is returned.
    PlayerPrefs::SetString("D", "");
    const auto all = JObjectDB::GetAllData(); // listed keys without an entry are skipped
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].first, "B");
}

TEST_F(JObjectStoreTest, ImportStoresListsAndReloadsRegisteredRecords) {
    auto record = JObjectDB::CreateCollection<CoinData>("PlayerData");
    // Member values are JSON carried as text, hence the escaped quotes. The live record is
    // refilled through the same pointer, and the import flushes by itself, so no change is left
    // pending.
    ASSERT_TRUE(JObjectDB::Import(R"({"PlayerData":"{\"coin\":42}","Other":"{\"x\":1}"})"));
    EXPECT_EQ(record->coin, 42);
    EXPECT_EQ(PlayerPrefs::GetString("Other"), R"({"x":1})");
    EXPECT_EQ(JObjectDB::GetSavedCollectionKeys(), (std::vector<std::string>{"PlayerData", "Other"}));
    EXPECT_FALSE(PlayerPrefs::HasPendingChanges());
}

TEST_F(JObjectStoreTest, ImportOfTextThatIsNotAnObjectOfTextsIsRefused) {
    auto record = JObjectDB::CreateCollection<CoinData>("PlayerData");
    record->coin = 8;
    record->Save();
    PlayerPrefs::Save();
    // The last two are valid objects whose member is an object or a number rather than a text. A
    // refusal must leave both the live record and its stored entry as they were.
    for (const char* text : {"", "not json", "[1,2]", R"({"PlayerData":{"coin":1}})", R"({"PlayerData":3})"}) {
        SCOPED_TRACE(text);
        Engine::LogCapture log;
        EXPECT_FALSE(JObjectDB::Import(text));
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Save import refused"));
        EXPECT_EQ(record->coin, 8);
        EXPECT_EQ(PlayerPrefs::GetString("PlayerData"), R"({"coin":8,"name":"","skins":[],"speed":1.5})");
    }
}

TEST_F(JObjectStoreTest, DeleteOfAnUnlistedKeyKeepsItsEntry) {
    // Written straight to the preferences, this key is not in the saved key list, and Delete acts
    // only on listed keys. For a listed key it removes the entry, the listing and the registered
    // record.
    PlayerPrefs::SetString("Loose", "x");
    JObjectDB::Delete("Loose");
    EXPECT_TRUE(PlayerPrefs::HasKey("Loose"));
    JObjectDB::CreateCollection<CoinData>("PlayerData")->Save();
    JObjectDB::Delete("PlayerData");
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerData"));
    EXPECT_TRUE(JObjectDB::GetSavedCollectionKeys().empty());
    EXPECT_EQ(JObjectDB::GetCollection("PlayerData"), nullptr);
}

TEST_F(JObjectStoreTest, BackupNamesFollowTheLocalDateAndTime) {
    EXPECT_EQ(JObjectDB::BackupFileName(2025, 3, 7, 14, 5), "gulpex_250307_14h05");
    // The date part has no leading zero: 2105-01-01 gives 50101, not 050101. Month, day, hour and
    // minute keep two digits.
    EXPECT_EQ(JObjectDB::BackupFileName(2105, 1, 1, 0, 0), "gulpex_50101_00h00");
    EXPECT_EQ(JObjectDB::GetFilePath("x"), m_Folder + "/x.json");
}

TEST_F(JObjectStoreTest, BackupAndRestoreStayInsideTheDataFolder) {
    auto record = JObjectDB::CreateCollection<CoinData>("PlayerData");
    record->coin = 77;
    // The record has not been saved, so the 77 in the backup comes from the live object.
    ASSERT_TRUE(JObjectDB::Backup("mine"));
    record->coin = 1;
    ASSERT_TRUE(JObjectDB::Restore(m_Folder + "/mine.json"));
    EXPECT_EQ(record->coin, 77);
    // Without a name the file gets a dated one. Only its prefix is checked because the rest
    // depends on the clock.
    ASSERT_TRUE(JObjectDB::Backup());
    bool dated = false;
    for (const auto& entry : std::filesystem::directory_iterator(m_Folder))
        dated |= entry.path().filename().string().starts_with("gulpex_");
    EXPECT_TRUE(dated);

    Engine::LogCapture log;
    EXPECT_FALSE(JObjectDB::Backup("../outside"));
    EXPECT_FALSE(JObjectDB::Backup("a/b"));
    // This sibling path starts with the same characters as the data folder, so a plain prefix
    // comparison would accept it. The second refused path starts inside the folder and leaves it
    // through "..".
    const std::string outside = m_Folder + "-outside.json";
    { std::ofstream(outside) << R"({"PlayerData":"{\"coin\":5}"})"; }
    EXPECT_FALSE(JObjectDB::Restore(outside));
    EXPECT_FALSE(JObjectDB::Restore(m_Folder + "/../" + std::filesystem::path(outside).filename().string()));
    EXPECT_FALSE(JObjectDB::Restore(m_Folder + "/missing.json"));
    // The file lies beside the data folder, where the removal in TearDown does not reach it.
    std::filesystem::remove(outside);
    EXPECT_EQ(record->coin, 77);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "outside the data folder"));
}

TEST_F(JObjectStoreTest, MinimisedFormLeavesDefaultsOutAndReadsBack) {
    CoinData data;
    data.name = "a";
    data.speed = 0.0f; // differs from the record's default of 1.5: must be written
    const std::string minimized = data.ToJson(true);
    EXPECT_EQ(minimized.find("coin"), std::string::npos);
    // Starts from the type's own defaults, so the omitted coin comes back as 0. If speed had been
    // omitted too, it would return as 1.5 and the full forms would differ.
    CoinData back;
    ASSERT_TRUE(back.Load(minimized));
    EXPECT_EQ(back.ToJson(false), data.ToJson(false));
}

} // namespace
} // namespace Zandu::Data::Testing
