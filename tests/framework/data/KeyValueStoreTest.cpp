/*
 * Checks the key/value store below the typed fields: named collections of ordered pairs, the list
 * of their names, and the files they can be written to. Changes stay in the live collection until
 * Save, which puts its whole text into the preferences or, when switched, into a binary file.
 * Imports and restores go the other way and refill collections that are already registered. The
 * last tests fix the byte layout of the binary file and the refusal of streams that differ from
 * it.
 */
#include <fstream>

#include "engine/log/Log.h"
#include "framework/data/BinaryDataSaver.h"
#include "framework/data/KeyValueDB.h"
#include "framework/utilities/Encryption.h"
#include "tests/framework/data/DataFixture.h"

namespace Zandu::Data::Testing {
namespace {

using Engine::PlayerPrefs;
using KeyValue::KeyValueCollection;
using KeyValue::KeyValueDB;
using KeyValue::KeyValueSS;

class KeyValueStoreTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        KeyValueDB::ClearRegistry();
    }
    // The storage switches are static and would carry over to the next test, which would then
    // write files instead of preferences.
    void TearDown() override {
        KeyValueDB::ClearRegistry();
        KeyValueDB::USE_BINARY = false;
        KeyValueDB::USE_PLAYERPREFS = true;
        DataTest::TearDown();
    }
    // Lists keys in the order the collection holds them, which can differ from the sorted order of
    // its text.
    static std::vector<std::string> Keys(const KeyValueCollection& c) {
        std::vector<std::string> keys;
        for (const auto& p : c.dataList()) keys.push_back(p.k);
        return keys;
    }
};

TEST_F(KeyValueStoreTest, CollectionsAreListedOnceAndStartFromTheirStoredText) {
    KeyValueCollection* example = KeyValueDB::CreateCollection("example");
    ASSERT_NE(example, nullptr);
    EXPECT_TRUE(example->dataList().empty());
    // The names of all collections share this one entry, joined by colons in order of creation.
    EXPECT_EQ(PlayerPrefs::GetString("6597123654782136"), "example");
    KeyValueDB::CreateCollection("other");
    EXPECT_EQ(PlayerPrefs::GetString("6597123654782136"), "example:other");
    Engine::LogCapture log;
    // A name already registered gives null and an error; the first collection stays in use.
    EXPECT_EQ(KeyValueDB::CreateCollection("example"), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Collection example Existed"));

    example->Set("0.0", "12");
    example->Set("0.1", "True");
    example->Save(false);
    EXPECT_EQ(PlayerPrefs::GetString("example"), R"([{"k":"0.0","v":"12"},{"k":"0.1","v":"True"}])");
    // Forgets the objects but not the stored text, so the next creation reads both pairs back and
    // does not list the name twice.
    KeyValueDB::ClearRegistry();
    KeyValueCollection* again = KeyValueDB::CreateCollection("example");
    EXPECT_EQ(PlayerPrefs::GetString("6597123654782136"), "example:other");
    int position = -1;
    EXPECT_EQ(again->Get("0.1", position), "True");
    EXPECT_EQ(position, 1);
    EXPECT_TRUE(again->GetBoolean("0.1", position, false));
    // The stored "12" is not a boolean, so the fallback passed as the last argument is returned.
    EXPECT_FALSE(again->GetBoolean("0.0", position, false));
}

TEST_F(KeyValueStoreTest, SetMarksAChangeAndSaveWritesOnlyWhenChangedOrForced) {
    KeyValueCollection* c = KeyValueDB::CreateCollection("example");
    EXPECT_EQ(c->Set("0.0", "1"), 0);
    c->Save(false);
    // Overwrites the entry behind the collection's back: if the text survives a save, nothing was
    // written.
    PlayerPrefs::SetString("example", "touched");
    c->Save(false);
    EXPECT_EQ(PlayerPrefs::GetString("example"), "touched");
    // Setting an equal value still marks the collection as changed. Filtering out equal values is
    // left to the typed fields above it.
    EXPECT_EQ(c->Set("0.0", "1"), 0);
    EXPECT_TRUE(c->IsChanged());
    c->Save(false);
    EXPECT_EQ(PlayerPrefs::GetString("example"), R"([{"k":"0.0","v":"1"}])");
    PlayerPrefs::SetString("example", "touched");
    // True forces the write although nothing has changed since the last save.
    c->Save(true);
    EXPECT_EQ(PlayerPrefs::GetString("example"), R"([{"k":"0.0","v":"1"}])");
    // By position, writing past the end throws while reading gives an empty result.
    EXPECT_THROW(c->Set(3, "x"), std::out_of_range);
    EXPECT_FALSE(c->Get(3).has_value());
}

TEST_F(KeyValueStoreTest, RemoveKeysRemovesFromTheBackAndKeyOrderIsNumeric) {
    KeyValueCollection* c = KeyValueDB::CreateCollection("example");
    for (const char* k : {"a", "b", "c", "d", "e"}) c->Set(k, "v");
    // The caller's list is itself sorted downwards to 4, 2, 1, so e, c and b are removed in turn.
    // Going upwards, each removal would shift the positions still to come.
    std::vector<int> positions = {1, 4, 2};
    c->RemoveKeys(positions);
    EXPECT_EQ(positions, (std::vector<int>{4, 2, 1}));
    EXPECT_EQ(Keys(*c), (std::vector<std::string>{"a", "d"}));

    KeyValueCollection* d = KeyValueDB::CreateCollection("ordered");
    // Key parts compare as numbers, so 0.2 comes before 0.10, which text order would reverse. Only
    // the produced text is sorted; the collection keeps its insertion order.
    for (const char* k : {"0.10", "0.2", "1.0"}) d->Set(k, "x");
    EXPECT_EQ(d->GetCurrentData(), R"([{"k":"0.2","v":"x"},{"k":"0.10","v":"x"},{"k":"1.0","v":"x"}])");
    EXPECT_EQ(Keys(*d), (std::vector<std::string>{"0.10", "0.2", "1.0"}));
    // Only the parts both keys have are compared, so a key ranks equal to one that extends it.
    EXPECT_EQ(KeyValueSS("0.7", "").CompareTo(KeyValueSS("0.7.1", "")), 0);
}

TEST_F(KeyValueStoreTest, ExportImportAndClearing) {
    KeyValueCollection* c = KeyValueDB::CreateCollection("example");
    c->Set("0.0", "5");
    c->Save(false);
    EXPECT_EQ(KeyValueDB::GetAllData(), R"([{"k":"example","v":"[{\"k\":\"0.0\",\"v\":\"5\"}]"}])");

    ASSERT_TRUE(KeyValueDB::ImportData(R"([{"k":"example","v":"[{\"k\":\"0.0\",\"v\":\"9\"}]"}])"));
    int position = -1;
    // The import refills the registered collection, so the pointer taken before it stays usable,
    // and the new text is stored without a separate save.
    EXPECT_EQ(c->Get("0.0", position), "9");
    EXPECT_EQ(PlayerPrefs::GetString("example"), R"([{"k":"0.0","v":"9"}])");
    Engine::LogCapture log;
    EXPECT_FALSE(KeyValueDB::ImportData("not a document"));
    EXPECT_EQ(c->Get("0.0", position), "9");

    // Empties the collections but keeps them registered and listed: the entry becomes an empty
    // list, and the name remains.
    KeyValueDB::DeleteAll();
    EXPECT_TRUE(c->dataList().empty());
    EXPECT_EQ(PlayerPrefs::GetString("example"), "[]");
    EXPECT_EQ(PlayerPrefs::GetString("6597123654782136"), "example");
}

TEST_F(KeyValueStoreTest, AnUnreadableStoredCollectionIsKeptAside) {
    // The text breaks off inside a pair. The collection starts empty, and the old text moves to
    // its own key before a save can replace it.
    PlayerPrefs::SetString("example", "[{\"k\":1");
    KeyValueCollection* c = KeyValueDB::CreateCollection("example");
    EXPECT_TRUE(c->dataList().empty());
    EXPECT_EQ(PlayerPrefs::GetString("example.corrupt"), "[{\"k\":1");
}

TEST_F(KeyValueStoreTest, EncryptedCollectionsStoreScrambledValues) {
    auto encryption = std::make_shared<Encryption>(std::vector<std::uint8_t>{7, 99, 13});
    KeyValueCollection* c = KeyValueDB::CreateCollection("secret", encryption);
    c->Set("0.0", "1000");
    c->Save(false);
    // Only the stored text has to hide the value; reading through the collection still gives it in
    // plain form.
    EXPECT_EQ(PlayerPrefs::GetString("secret").find("1000"), std::string::npos);
    int position = -1;
    EXPECT_EQ(c->Get("0.0", position), "1000");
}

TEST_F(KeyValueStoreTest, BackupAndRestoreStayInsideTheDataFolder) {
    KeyValueCollection* c = KeyValueDB::CreateCollection("example");
    c->Set("0.0", "5");
    c->Save(false);
    ASSERT_TRUE(KeyValueDB::BackupData("kv-backup.json"));
    EXPECT_TRUE(std::filesystem::exists(m_Folder + "/kv-backup.json"));
    // Saves a different value so that the 5 found later can come only from the backup file.
    c->Set("0.0", "6");
    c->Save(false);
    ASSERT_TRUE(KeyValueDB::RestoreData(m_Folder + "/kv-backup.json"));
    int position = -1;
    EXPECT_EQ(c->Get("0.0", position), "5");
    Engine::LogCapture log;
    // An absolute path outside the data folder and a relative one climbing out of it are both
    // refused, and no file may appear.
    EXPECT_FALSE(KeyValueDB::BackupData("/tmp/kv-outside.json"));
    EXPECT_FALSE(KeyValueDB::RestoreData("../kv-backup.json"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/kv-outside.json"));
}

TEST_F(KeyValueStoreTest, BinaryStorageKeepsCollectionsInBinFiles) {
    // Set before the collection is created, because the switch governs where it is loaded from as
    // well as where it is saved.
    KeyValueDB::USE_BINARY = true;
    KeyValueCollection* c = KeyValueDB::CreateCollection("example");
    c->Set("0.0", "Hố đen");
    c->Save(false);
    EXPECT_TRUE(std::filesystem::exists(m_Folder + "/example.bin"));
    EXPECT_EQ(BinaryDataSaver::Load("example"), R"([{"k":"0.0","v":"Hố đen"}])");
    KeyValueDB::ClearRegistry();
    int position = -1;
    EXPECT_EQ(KeyValueDB::CreateCollection("example")->Get("0.0", position), "Hố đen");
}

// --- binary saver -------------------------------------------------------------------------------------------

TEST_F(KeyValueStoreTest, BinarySaverRoundTripsTexts) {
    EXPECT_EQ(BinaryDataSaver::Load("never"), "");
    // Lengths are stored seven bits to a byte, low part first: 300 is 2 * 128 + 44, giving 0xAC
    // and then 0x02.
    const std::string big(300, 'x'); // a length that needs two bytes
    for (const std::string& text : {std::string(), std::string("Hố đen \"quoted\""), big}) {
        BinaryDataSaver::Save(text, "doc");
        EXPECT_EQ(BinaryDataSaver::Load("doc"), text);
    }
    BinaryDataSaver::Delete("doc");
    EXPECT_EQ(BinaryDataSaver::Load("doc"), "");
    // A name that would leave the folder throws here, where the collection backup returns false.
    EXPECT_THROW(BinaryDataSaver::GetFilePath("../escape"), std::invalid_argument);
    EXPECT_EQ(BinaryDataSaver::GetFilePath("doc"), m_Folder + "/doc.bin");
}

TEST_F(KeyValueStoreTest, BinarySaverWritesTheMsNrbfRecordLayout) {
    const auto bytes = BinaryDataSaver::Serialize(BinaryDataSaver::DataWrap("hi"));
    const std::vector<std::uint8_t> header = {0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0,
                                              0x0C, 2, 0, 0, 0};
    // Has to stop the test on failure, since the comparison below reads as many bytes as the
    // header has, whatever the stream's length.
    ASSERT_GT(bytes.size(), header.size());
    EXPECT_TRUE(std::equal(header.begin(), header.end(), bytes.begin()));
    const std::vector<std::uint8_t> tail = {0x06, 3, 0, 0, 0, 2, 'h', 'i', 0x0B};
    // Comparing from the back anchors the tail to the end of the stream without computing its
    // offset.
    EXPECT_TRUE(std::equal(tail.rbegin(), tail.rend(), bytes.rbegin()));
    const std::string text(bytes.begin(), bytes.end());
    // The length is passed explicitly because the pattern contains zero bytes, where a plain C
    // string would end. The leading \x23 is 35, the length of the class name. The literal is split
    // before "document" because its d would otherwise be read as part of the hex escape.
    EXPECT_NE(text.find("\x23Zandu.Data.BinaryDataSaver+DataWrap\x01\x00\x00\x00\x08" "document\x01\x02\x00\x00\x00",
                        0, 1 + 35 + 4 + 1 + 8 + 1 + 4),
              std::string::npos);
}

TEST_F(KeyValueStoreTest, BinarySaverRefusesEveryOtherStream) {
    const auto good = BinaryDataSaver::Serialize(BinaryDataSaver::DataWrap("hi"));
    // Swaps the first occurrence of a name for one of equal length, so lengths and offsets stay
    // valid and only the name can cause the refusal.
    auto withClass = [&](const std::string& from, const std::string& to) {
        std::string s(good.begin(), good.end());
        s.replace(s.find(from), from.size(), to);
        return std::vector<std::uint8_t>(s.begin(), s.end());
    };
    std::vector<std::vector<std::uint8_t>> bad = {
        {},
        std::vector<std::uint8_t>(good.begin(), good.end() - 1),          // no message end
        withClass("DataWrap", "DataWarp"),                                   // another class
        withClass("document", "documenx"),                                   // another member
    };
    // A complete stream followed by one extra byte must be refused too.
    auto trailing = good;
    trailing.push_back(0);
    bad.push_back(trailing);
    auto int32Member = good;
    // Counted from the end: the tail takes 9 bytes and the library id 4, so the type byte is the
    // fifth before the tail.
    int32Member[good.size() - 9 - 5] = 0; // member type Primitive instead of String
    bad.push_back(int32Member);
    for (std::size_t i = 0; i < bad.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_THROW(BinaryDataSaver::Deserialize(bad[i]), BinaryFormatException);
    }
    { std::ofstream(m_Folder + "/junk.bin") << "{\"json\":true}"; }
    // A file that exists but has another format throws, unlike a missing one, which loads as an
    // empty text.
    EXPECT_THROW(BinaryDataSaver::Load("junk"), BinaryFormatException);
}

} // namespace
} // namespace Zandu::Data::Testing
