/*
 * Runs the preference wrappers against a real store in a temporary file. The tests create wrappers
 * by key, change them in memory, save them, and read PlayerPrefs directly to see what was written.
 * Create loads the stored value and registers the wrapper, so creating another one for the same
 * key is how a test reads its own output back. Store and container are both static, so the fixture
 * resets them around each test.
 */
#include "framework/runtime/ZPlayerPref.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/storage/PlayerPrefs.h"

namespace {

using namespace Zandu;
using Engine::PlayerPrefs;

struct Profile {
    std::string name;
    int level = 0;
    bool vip = false;
    GULMORA_RECORD(name, level, vip)
};

class ZPlayerPrefTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = std::filesystem::temp_directory_path() /
               ("gulmora_zprefs_" + std::to_string(::getpid()) + ".db");
        std::filesystem::remove(path);
        ASSERT_TRUE(PlayerPrefs::Open(path.string()));
        PlayerPrefs::DeleteAll();
        ZPlayerPrefContainer::Clear();
    }
    void TearDown() override {
        ZPlayerPrefContainer::Clear();
        // Close comes before the removal because the file is in use until then; the usual store is
        // opened last so that code run later in this process finds one open.
        PlayerPrefs::Close();
        std::filesystem::remove(path);
        PlayerPrefs::Open((std::filesystem::path(Engine::Application::persistentDataPath()) / "prefs.db").string());
    }
    std::filesystem::path path;
};

TEST_F(ZPlayerPrefTest, ScalarsWriteOnlyRealChanges) {
    PlayerPrefs::SetInt("flag", 2);
    auto flag = ZPlayerPrefBool::Create("flag", true);
    EXPECT_FALSE(flag->Value());  // any stored integer other than 1 reads as false

    auto sound = ZPlayerPrefBool::Create("sound", false);
    int updates = 0;
    sound->onUpdated.Add([&](bool) { ++updates; });
    // The value goes false, true, false and ends where it began, yet the wrapper stays changed:
    // writes are noted as they happen, not compared with the loaded value. The -1 fallback below
    // tells a stored 0 from a missing key.
    sound->SetValue(true);
    sound->SetValue(false);
    EXPECT_EQ(updates, 2);
    EXPECT_TRUE(sound->IsChanged());
    sound->SaveChange();
    EXPECT_EQ(PlayerPrefs::GetInt("sound", -1), 0);

    auto coins = ZPlayerPrefInt::Create("coins", 7);
    // Writing the value already held marks nothing, so the default 7 never reaches the store.
    coins->SetValue(7);
    coins->SaveChange();
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    coins->SetValue(9);
    coins->SaveChange();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 9);

    auto speed = ZPlayerPrefFloat::Create("QuestSpeedUp", 1.0f);
    EXPECT_EQ(speed->Value(), 1.0f);
    auto name = ZPlayerPrefString::Create("name", "guest");
    name->SetValue("guest");
    EXPECT_FALSE(name->IsChanged());
}

TEST_F(ZPlayerPrefTest, ALaterWrapperForAKeyTakesTheEarliersPlaceInTheContainer) {
    auto first = ZPlayerPrefInt::Create("coins", 0);
    auto other = ZPlayerPrefInt::Create("gems", 0);
    auto second = ZPlayerPrefInt::Create("coins", 0);
    ASSERT_EQ(ZPlayerPrefContainer::Wrappers().size(), 2u);
    EXPECT_EQ(ZPlayerPrefContainer::Wrappers()[0], second);
    // first is still usable but no longer registered, so SaveChanges skips its 1; second sits in
    // slot 0 and gems keeps slot 1.
    first->SetValue(1);
    second->SetValue(2);
    ZPlayerPrefContainer::SaveChanges();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 2);
}

TEST_F(ZPlayerPrefTest, ListMarksEveryWriteAndAnEmptyListDeletesItsKey) {
    auto used = ZPlayerPrefList<int>::Create("UsedNotifications");
    EXPECT_FALSE(used->Contain(1));
    used->Add(1);
    used->TryAdd(1);
    used->SaveChange();
    EXPECT_EQ(PlayerPrefs::GetString("UsedNotifications"), "[1]");

    used->AddRange({4, 5});
    (*used)[0] = 3;  // a write through the indexer is saved too
    EXPECT_TRUE(used->Remove(4));
    EXPECT_FALSE(used->Remove(42));
    used->SaveChange();
    EXPECT_EQ(PlayerPrefs::GetString("UsedNotifications"), "[3,5]");
    EXPECT_EQ(ZPlayerPrefList<int>::Create("UsedNotifications")->Values(), (std::vector<int>{3, 5}));

    used->Clear();
    used->SaveChange();
    EXPECT_FALSE(PlayerPrefs::HasKey("UsedNotifications"));

    PlayerPrefs::SetString("empty", "[]");
    ZPlayerPrefList<std::string>::Create("empty")->SaveChange();  // unchanged, but empty
    EXPECT_FALSE(PlayerPrefs::HasKey("empty"));

    PlayerPrefs::SetString("broken", "{oops");  // unreadable: the list starts empty (the list reader logs it)
    // The default {9} is not used for unreadable text, unlike the object wrapper's default in the
    // garbled case further down.
    EXPECT_TRUE(ZPlayerPrefList<int>::Create("broken", {9})->Values().empty());
}

TEST_F(ZPlayerPrefTest, DictionaryIndexerWritesAreSaved) {
    auto prices = ZPlayerPrefDict<std::string, std::string>::Create("m_cacheLocalizedPrices");
    (*prices)["coins_1"] = "$0.99";
    prices->SaveChange();
    EXPECT_EQ(PlayerPrefs::GetString("m_cacheLocalizedPrices"), R"({"coins_1":"$0.99"})");
    prices->Add("coins_2", "$1.99");
    prices->SaveChange();
    auto again = ZPlayerPrefDict<std::string, std::string>::Create("m_cacheLocalizedPrices");
    EXPECT_EQ(again->Values().size(), 2u);
    // The cast to a const reference makes this a read. Reading a missing key throws, where
    // operator[] of std::map would insert an empty entry.
    EXPECT_EQ(static_cast<const std::string&>((*again)["coins_2"]), "$1.99");
    EXPECT_THROW(static_cast<void>(static_cast<const std::string&>((*again)["none"])), std::out_of_range);

    auto counts = ZPlayerPrefDict<int, int>::Create("counts");
    counts->Add(3, 30);
    counts->SaveChange();
    EXPECT_EQ((ZPlayerPrefDict<int, int>::Create("counts")->Values().at(3)), 30);

    Engine::LogCapture capture;
    PlayerPrefs::SetString("badDict", "[1,2]");
    EXPECT_TRUE((ZPlayerPrefDict<std::string, int>::Create("badDict")->Values().empty()));
    EXPECT_FALSE(capture.Messages(Engine::LogLevel::Error).empty());

    // Numbers beyond the key's or the value's type are refused, not wrapped round or converted unchecked.
    for (const char* stored : {R"({"1":1e10})", R"({"1":-3e9})", R"({"1":2.5})", R"({"4294967297":1})", R"({"1":"2"})"}) {
        // A new capture for each text keeps the count at one error per text. 1e10 and -3e9 are
        // outside int, 2.5 has a fraction, 4294967297 is 2^32 + 1 and would wrap to key 1, and "2"
        // is text, not a number.
        Engine::LogCapture log;
        PlayerPrefs::SetString("wideDict", stored);
        EXPECT_TRUE((ZPlayerPrefDict<int, int>::Create("wideDict")->Values().empty())) << stored;
        EXPECT_EQ(log.Messages(Engine::LogLevel::Error).size(), 1u) << stored;
    }
    // The exact limits of int are accepted, and so is 3.0, because its fraction is zero.
    PlayerPrefs::SetString("wideDict", R"({"-2147483648":2147483647,"7":3.0})");
    EXPECT_EQ((ZPlayerPrefDict<int, int>::Create("wideDict")->Values()), (std::map<int, int>{{INT32_MIN, INT32_MAX}, {7, 3}}));
}

TEST_F(ZPlayerPrefTest, ObjectWrappersScrambleKeyAndTextWhenAsked) {
    auto secret = ZPlayerPrefObject<Profile>::Create("profile", true, Profile{"", 0, false});
    // Encrypting the same text has to give the same result each time, or the stored key could not
    // be found again.
    const std::string scrambledKey = Encryption::Singleton().Encrypt("profile");
    EXPECT_EQ(secret->key, scrambledKey);
    secret->value = Profile{"ann", 3, false};
    secret->SaveChange();
    EXPECT_FALSE(PlayerPrefs::HasKey("profile"));
    // vip is missing from the text because false is its type's default.
    EXPECT_EQ(Encryption::Singleton().Decrypt(PlayerPrefs::GetString(scrambledKey)), R"({"name":"ann","level":3})");
    EXPECT_EQ(ZPlayerPrefObject<Profile>::Create("profile", true, Profile{})->value.name, "ann");
    // Without scrambling the lookup goes to the plain key, which was never written, so the default
    // comes back.
    EXPECT_EQ(ZPlayerPrefObject<Profile>::Create("profile", false, Profile{"default", 1, true})->value.name, "default");

    // This kind saves without any change having been made, and writes members at their defaults
    // too.
    auto plain = ZPlayerPrefSerializableObject<Profile>::Create("record", false, Profile{"bo", 0, false});
    plain->SaveChange();
    EXPECT_EQ(PlayerPrefs::GetString("record"), R"({"name":"bo","level":0,"vip":false})");

    PlayerPrefs::SetString(Encryption::Singleton().Encrypt("garbled"), "%%% not base64");
    EXPECT_EQ(ZPlayerPrefObject<Profile>::Create("garbled", true, Profile{"safe", 0, false})->value.name, "safe");
}

TEST_F(ZPlayerPrefTest, StoredMembersAtTheTypesDefaultReadBackAsStored) {
    // A member saved at its type's default is left out of the minimised text; it must not come back as the
    // wrapper's default value.
    auto saved = ZPlayerPrefObject<Profile>::Create("defaults", false, Profile{"", 0, false});
    saved->SaveChange();
    ZPlayerPrefContainer::Clear();
    // Every member here differs from its type's default, so one left over would show: level would
    // read 100 instead of 0.
    auto read = ZPlayerPrefObject<Profile>::Create("defaults", false, Profile{"default", 100, true});
    EXPECT_EQ(read->value.name, "");
    EXPECT_EQ(read->value.level, 0);
    EXPECT_FALSE(read->value.vip);
}

TEST_F(ZPlayerPrefTest, DeleteAllThenSaveChangesRewritesOnlyTheAlwaysWrittenKinds) {
    auto coins = ZPlayerPrefInt::Create("coins", 0);
    coins->SetValue(5);
    auto list = ZPlayerPrefList<int>::Create("list");
    list->Add(1);
    const DateTime when(2026, 12, 25, 15, 36, 26);
    auto stamp = ZPlayerPrefDateTime::Create("stamp", when);
    auto record = ZPlayerPrefSerializableObject<Profile>::Create("record", false, Profile{});
    ZPlayerPrefContainer::SaveChanges();
    EXPECT_EQ(PlayerPrefs::GetString("stamp"), "25-12-2026 15:36:26");
    EXPECT_EQ(ZPlayerPrefDateTime::Create("stamp", DateTime(2000, 1, 1))->Value(), when);

    // The store is emptied but the wrappers stay registered. coins and list have no write since
    // the last save and stay absent; stamp and record are written regardless.
    ZPlayerPrefContainer::DeleteAll();
    ZPlayerPrefContainer::SaveChanges();
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    EXPECT_FALSE(PlayerPrefs::HasKey("list"));
    EXPECT_TRUE(PlayerPrefs::HasKey("stamp"));
    EXPECT_TRUE(PlayerPrefs::HasKey("record"));
}

}  // namespace
