/*
 * Checks typed fields layered over a key/value collection, then the manager that saves them. A
 * group loads its fields from the collection by dotted key, staging copies changed values into the
 * collection, and saving the collection writes its text to the preferences. A field must be loaded
 * before it is staged, and a staged value is not stored until the collection is saved. Device time
 * comes from a replaceable clock and frames from stepping the loop, so timers and delayed saves
 * run without waiting.
 */
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "framework/data/InventoryData.h"
#include "framework/data/KeyValueDBManager.h"
#include "framework/data/ListData.h"
#include "framework/data/ObjectData.h"
#include "framework/data/TimedTaskData.h"
#include "framework/data/ValueData.h"
#include "framework/runtime/DateTime.h"
#include "tests/framework/data/DataFixture.h"

namespace Zandu::Data::Testing {
namespace {

using Engine::PlayerPrefs;
using namespace KeyValue;

// Value type for the object field tests. CompareTo returns 0 only when both hp and perks match,
// which is how an equal copy is told from a change.
struct Stats {
    int32_t hp = 10;
    std::vector<int32_t> perks;
    GULMORA_RECORD(hp, perks)
    int CompareTo(const Stats& other) const { return hp != other.hp ? (hp < other.hp ? -1 : 1) : (perks == other.perks ? 0 : 1); }
};

/// The example shape: a top group with fields, a sub-group and typed fields.
class ExampleGroup : public DataGroup {
public:
    // Ids join from the top down into dotted keys: flag is child 0 of group 7 in group 0, so its
    // key is 0.7.0. Ids need to be unique only among siblings. AddData takes over the field and
    // returns a plain pointer to it.
    explicit ExampleGroup(int id) : DataGroup(id) {
        coins = AddData(std::make_unique<IntegerData>(0, 5));
        name = AddData(std::make_unique<StringData>(1, "anon"));
        sub = AddData(std::make_unique<DataGroup>(7));
        flag = sub->AddData(std::make_unique<BoolData>(0, false));
        speed = sub->AddData(std::make_unique<FloatData>(1, 1.5f));
    }
    IntegerData* coins;
    StringData* name;
    DataGroup* sub;
    BoolData* flag;
    FloatData* speed;
};

// Milliseconds that Clock reports. Tests move time by changing this value.
std::int64_t g_nowMs = 0;
std::int64_t Clock() { return g_nowMs; }

// Adds a registered collection named "example" and a controlled device clock to the data folder
// fixture.
class KeyValueRecordsTest : public DataTest {
protected:
    // The base runs first because creating a collection reads the store that the base opens.
    void SetUp() override {
        DataTest::SetUp();
        KeyValueDB::ClearRegistry();
        collection = KeyValueDB::CreateCollection("example");
        g_nowMs = 1'700'000'000'000LL;
        DateTime::SetDeviceClockForTests(&Clock);
    }
    // Undoes SetUp in reverse. The clock hook outlives the test object, so leaving it set would
    // hand this fake time to later tests, and the registry is cleared while the store is still
    // open.
    void TearDown() override {
        DateTime::SetDeviceClockForTests(nullptr);
        KeyValueDB::ClearRegistry();
        DataTest::TearDown();
    }
    // Belongs to the registry. A test that clears the registry has to fetch it again before using
    // it.
    KeyValueCollection* collection = nullptr;
};

TEST_F(KeyValueRecordsTest, FieldsLoadDefaultsAndStageOnlyRealChanges) {
    ExampleGroup group(0);
    // The empty parent key makes the group's own id the first part of its children's keys.
    group.Load("", "example");
    EXPECT_EQ(group.coins->Key(), "0.0");
    EXPECT_EQ(group.flag->Key(), "0.7.0");
    EXPECT_EQ(group.coins->Value(), 5);
    // Index is the entry's position in the collection, with -1 while it has none. Staging coins
    // first gives it position 0.
    EXPECT_EQ(group.coins->Index(), -1);
    EXPECT_FALSE(group.Stage());
    // Equal to the current value, so there is nothing to stage.
    group.coins->SetValue(5);
    EXPECT_FALSE(group.Stage());
    group.coins->SetValue(8);
    group.speed->SetValue(0.1f);
    EXPECT_TRUE(group.Stage());
    EXPECT_EQ(group.coins->Index(), 0);
    collection->Save(false);
    // Only the two changed fields have entries; name and flag stay at their defaults and take no
    // space.
    EXPECT_EQ(PlayerPrefs::GetString("example"), R"([{"k":"0.0","v":"8"},{"k":"0.7.1","v":"0.1"}])");
}

TEST_F(KeyValueRecordsTest, TextFormsOfTheScalarFields) {
    EXPECT_EQ(ValueText::Write(true), "True");
    EXPECT_EQ(ValueText::Write(std::int32_t{-12}), "-12");
    EXPECT_EQ(ValueText::Write(std::int64_t{9'000'000'000LL}), "9000000000");
    struct Case {
        float value;
        const char* text;
    };
    // Floats are written with at most seven significant digits: 1234567 stays plain, while
    // 12345678 is rounded to 1.234568E+07. Negative zero loses its sign. Reading the rounded text
    // gives 12345680, which is 2 float steps away and within the 4 that EXPECT_FLOAT_EQ allows.
    for (const Case& c : {Case{0.1f, "0.1"}, Case{1.5f, "1.5"}, Case{1234567.0f, "1234567"}, Case{1e20f, "1E+20"},
                          Case{1.5e-5f, "1.5E-05"}, Case{-2.25f, "-2.25"}, Case{-0.0f, "0"},
                          Case{12345678.0f, "1.234568E+07"}}) {
        EXPECT_EQ(ValueText::Write(c.value), c.text);
        float back = 0;
        ASSERT_TRUE(ValueText::Read(c.text, back));
        EXPECT_FLOAT_EQ(back, c.value);
    }
    float kept = 3.0f;
    // 1e39 is beyond the float range, and the named non-finite values are refused as well. A
    // refused read leaves the output variable alone.
    for (const char* refused : {"1e39", "inf", "nan", "infinity"}) EXPECT_FALSE(ValueText::Read(refused, kept)) << refused;
    EXPECT_EQ(kept, 3.0f);
    bool b = false;
    EXPECT_TRUE(ValueText::Read("  tRUe ", b));
    EXPECT_TRUE(b);
}

TEST_F(KeyValueRecordsTest, UnreadableStoredTextsGiveTheDefaultWithAnError) {
    // Both texts are planted before Load, so the fields find entries they cannot parse. They fall
    // back to 5 and false, and the error names the key, the text and the type.
    collection->Set("0.0", "abc");
    collection->Set("0.7.0", "maybe");
    ExampleGroup group(0);
    Engine::LogCapture log;
    group.Load("", "example");
    EXPECT_EQ(group.coins->Value(), 5);
    EXPECT_FALSE(group.flag->Value());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "can not parse key 0.0 with value abc to int"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "can not parse key 0.7.0 with value maybe to bool"));
}

TEST_F(KeyValueRecordsTest, StoredIntegersTakeOneLeadingSign) {
    struct Case {
        const char* stored;
        int loaded; // 5: the field's default, the text refused
    };
    // Surrounding spaces and one sign are accepted; two signs, or a sign without digits, are
    // refused. Since 5 marks a refusal here, an accepted row must not use 5 as its number.
    for (const Case& c : {Case{"+7", 7}, Case{" -3 ", -3}, Case{"+-1", 5}, Case{"-+1", 5}, Case{"++1", 5}, Case{"+", 5}}) {
        collection->Set("0.0", c.stored);
        ExampleGroup group(0);
        Engine::LogCapture log;
        group.Load("", "example");
        EXPECT_EQ(group.coins->Value(), c.loaded) << c.stored;
        // Ties the error to the refusal in both directions: present for refused rows, absent for
        // accepted ones.
        EXPECT_EQ(log.Contains(Engine::LogLevel::Error, "can not parse key 0.0"), c.loaded == 5) << c.stored;
    }
    // The 64-bit overload follows the same sign rule and also keeps the old value on refusal.
    std::int64_t kept = 4;
    EXPECT_FALSE(ValueText::Read("+-1", kept));
    EXPECT_EQ(kept, 4);
}

TEST_F(KeyValueRecordsTest, CleanableFieldsAndCleaning) {
    ExampleGroup group(0);
    group.Load("", "example");
    EXPECT_FALSE(group.coins->Cleanable()); // never found nor written
    group.coins->SetValue(9);
    group.name->SetValue("Ana");
    group.flag->SetValue(true);
    // The first staging creates the entries for 0.0, 0.1 and 0.7.0. The second only rewrites their
    // values, because going back to a default does not remove an entry.
    group.Stage();
    group.coins->SetValue(5); // back to its default
    group.flag->SetValue(false);
    group.Stage();
    group.CleanData();
    std::vector<std::string> keys;
    for (const auto& pair : collection->dataList()) keys.push_back(pair.k);
    EXPECT_EQ(keys, (std::vector<std::string>{"0.1", "0.7.0"})); // only the direct field went
    // Removing 0.0 shifts the entries behind it, so the position name remembered would be wrong.
    // It is dropped to -1.
    EXPECT_EQ(group.name->Index(), -1);
    std::vector<std::string> descendants;
    // The walk goes depth first and yields the fields inside the sub-group, not the group itself.
    for (FunData* field : group.GetDescendant()) descendants.push_back(field->Key());
    EXPECT_EQ(descendants, (std::vector<std::string>{"0.0", "0.1", "0.7.0", "0.7.1"}));
}

TEST_F(KeyValueRecordsTest, DateFieldsResetAndCalendarSteps) {
    DateTimeData date(3, DateTime(2024, 1, 31, 0, 0, 0, 0, DateTimeKind::Utc));
    date.Load("", "example");
    // February has no 31st, so the day is cut to the month's last, which is the 29th in the leap
    // year 2024.
    date.AddMonths(1);
    EXPECT_EQ(date.Get(), DateTime(2024, 2, 29));
    // Staging makes the February date the reference point; going back to the January default
    // therefore counts as a change.
    date.Stage();
    date.Reset();
    EXPECT_TRUE(date.Changed());
    DateTimeData empty(4);
    EXPECT_TRUE(empty.IsNullOrEmpty());
    EXPECT_EQ(empty.Get(), DateTime());
}

TEST_F(KeyValueRecordsTest, DuplicateIdsAreRefusedWithTheirLine) {
    DataGroup group(0);
    group.AddData(std::make_unique<IntegerData>(1));
    Engine::LogCapture log;
    IntegerData* second = group.AddData(std::make_unique<IntegerData>(1));
    // The refusal shows in the log and in the child count, not in the result, which is non-null
    // even for a field that was not added.
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(group.ChildCount(), 1);
    // The message is matched letter for letter, so its spelling is part of what this test fixes.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "ID 1 is aldready exited!"));
    // A lookup by id with the wrong type gives null, whereas an index past the end throws.
    EXPECT_EQ(group.GetData<StringData>(1), nullptr);
    EXPECT_THROW(group.GetDataByIndex<IntegerData>(3), std::out_of_range);
}

TEST_F(KeyValueRecordsTest, ObjectValuesFindChangesInsideTheValue) {
    ObjectData<Stats> stats(0, std::make_shared<Stats>());
    stats.Load("", "example");
    EXPECT_EQ(stats.Value()->hp, 10);
    EXPECT_TRUE(stats.Stage()); // the loaded value has no snapshot yet: written once more
    EXPECT_FALSE(stats.Stage());
    auto value = std::make_shared<Stats>();
    value->hp = 20;
    stats.SetValue(value);
    EXPECT_TRUE(stats.Stage());
    // The equal copy is not adopted: the field goes on holding the earlier object. That is why the
    // edit made through value below is noticed and stored.
    stats.SetValue(std::make_shared<Stats>(*value)); // equal: no change
    EXPECT_FALSE(stats.Stage());
    value->perks.push_back(3); // edited in place
    EXPECT_TRUE(stats.Stage());
    int position = -1;
    EXPECT_EQ(collection->Get("0", position), R"({"hp":20,"perks":[3]})");
    // Stored text that does not parse gives the field its default object, with hp 10.
    collection->Set("1", "{broken");
    ObjectData<Stats> broken(1, std::make_shared<Stats>());
    broken.Load("", "example");
    EXPECT_EQ(broken.Value()->hp, 10);
}

TEST_F(KeyValueRecordsTest, ListValuesAndTheirDefaults) {
    ListData<int32_t> list(0, std::vector<int32_t>{1, 2});
    list.Load("", "example");
    ASSERT_EQ(list.Count(), 2);
    // The list becomes 1, 2, 3 and Reset brings back 1, 2, so adding must not touch the default
    // itself.
    list.Add(3);
    list.Reset();
    EXPECT_EQ(*list.GetValues(), (std::vector<int32_t>{1, 2}));
    list.Stage();
    // Removing a value that is not in the list still marks a change, while setting the list to
    // itself does not.
    list.Remove(42);
    EXPECT_TRUE(list.Changed());
    list.Stage();
    list.SetValues(list.GetValues());
    EXPECT_FALSE(list.Changed());
    // The position is past the end of a two-item list. The throw must come before the change is
    // marked.
    EXPECT_THROW(list.Insert(5, 1), std::out_of_range);
    EXPECT_FALSE(list.Changed());
    list.Add(0);
    list.Sort();
    list.Stage();
    int position = -1;
    EXPECT_EQ(collection->Get("0", position), "[0,1,2]");

    // With neither a default nor a stored text, counting and searching still work as on an empty
    // list, but removing by position throws.
    ListData<int32_t> absent(1);
    absent.Load("", "example");
    EXPECT_EQ(absent.Count(), 0);
    EXPECT_FALSE(absent.Contain(1));
    EXPECT_THROW(absent.RemoveAt(0), std::out_of_range);
}

TEST_F(KeyValueRecordsTest, InventoryIdsCountersAndNotices) {
    InventoryData<InvItemData> inventory(0);
    inventory.Load("", "example");
    // Id 0 asks the inventory to assign one, so the first two items become 1 and 2.
    EXPECT_TRUE(inventory.Insert(InvItemData{0, 5}));
    EXPECT_TRUE(inventory.Insert(InvItemData{0, 6}));
    EXPECT_EQ(inventory[0].id, 1);
    EXPECT_EQ(inventory[1].id, 2);
    EXPECT_EQ(inventory.GetNoticedItems().size(), 2u);
    // Id 1 becomes free and the next insertion takes it again, yet the counter stands at 3 while
    // the highest id in use is 2.
    EXPECT_TRUE(inventory.Delete(1));
    EXPECT_TRUE(inventory.Insert(InvItemData{0, 7}));
    EXPECT_EQ(inventory[1].id, 1);
    EXPECT_EQ(inventory.LastItemId(), 3);
    Engine::LogCapture log;
    EXPECT_FALSE(inventory.Insert(InvItemData{2, 9}));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Id of inventory item must be unique!"));
    EXPECT_FALSE(inventory.Delete(99));
    EXPECT_EQ(inventory.Count(), 2);
    // An explicit id lifts the counter to 10, so the next single insertion gets 11. The batch's
    // other item has its zero replaced too, as no item can be found under 0.
    EXPECT_TRUE(inventory.Insert(std::vector<InvItemData>{{10, 1}, {0, 1}}));
    EXPECT_EQ(inventory.LastItemId(), 10);
    EXPECT_TRUE(inventory.Insert(InvItemData{0, 1}));
    EXPECT_EQ(inventory[4].id, 11);
    EXPECT_EQ(inventory.GetItemById(0), nullptr);
    std::int32_t found = 0;
    EXPECT_TRUE(inventory.Exist(7, found));
    EXPECT_EQ(found, 1);

    // The whole inventory survives a save and a reload.
    inventory.Stage();
    collection->Save(false);
    // Dropping the registry makes the new collection read the saved text, so the five items and
    // the counter must all have been stored.
    KeyValueDB::ClearRegistry();
    collection = KeyValueDB::CreateCollection("example");
    InventoryData<InvItemData> reloaded(0);
    reloaded.Load("", "example");
    EXPECT_EQ(reloaded.Count(), 5);
    EXPECT_EQ(reloaded.LastItemId(), 11);
}

TEST_F(KeyValueRecordsTest, InventoryExchangeSorts) {
    InventoryRPGData inventory(0);
    inventory.Load("", "example");
    // The inner braces hold id and base id, followed by quantity, level and rarity.
    inventory.Insert(std::vector<InvRPGItemData>{{{2, 2}, 1, 1, 3}, {{5, 1}, 1, 1, 1}, {{3, 1}, 1, 1, 2}});
    inventory.SortById(true);
    EXPECT_EQ((std::vector<int>{inventory[0].id, inventory[1].id, inventory[2].id}), (std::vector<int>{5, 3, 2}));
    // False sorts upwards. Items 5 and 3 share base id 1 and keep their order, and item 2 with
    // base id 2 goes last. The rarity query then returns ids in that same order: 3, 2.
    inventory.SortByBaseId(false);
    EXPECT_EQ(inventory[2].fk, 2);
    EXPECT_EQ(inventory.GetItemsByMinRarity(2), (std::vector<int32_t>{3, 2}));
    inventory.Stage();
    // The items are stored under 0.0, a child key of the inventory's own key 0.
    int position = -1;
    EXPECT_EQ(collection->Get("0.0", position),
              R"([{"id":5,"fk":1,"quantity":1,"level":1,"rarity":1},{"id":3,"fk":1,"quantity":1,"level":1,"rarity":2},{"id":2,"fk":2,"quantity":1,"level":1,"rarity":3}])");
}

TEST_F(KeyValueRecordsTest, TimedTasksSurviveARestart) {
    float finished = 1.0f;
    {
        TimedTaskData task(0);
        task.Load("", "example");
        // The task goes out of scope after the save, so the rows below can learn about it only
        // from the store.
        task.Start(100.0f);
        task.Stage();
        collection->Save(false);
    }
    struct Case {
        std::int64_t laterMs;
        bool running;
        float remaining;
        float finishedWith;
    };
    // After 30 of 100 seconds 70 remain and the callback has not run, so finished keeps its 1.
    // After 120 seconds the task is 20 over, and the callback receives -20.
    for (const Case& c : {Case{30'000, true, 70.0f, 1.0f}, Case{120'000, false, 0.0f, -20.0f}}) {
        SCOPED_TRACE(c.laterMs);
        const std::int64_t saved = g_nowMs;
        g_nowMs += c.laterMs;
        finished = 1.0f;
        KeyValueDB::ClearRegistry();
        collection = KeyValueDB::CreateCollection("example");
        TimedTaskData task(0);
        // Must be set before loading, because a task that ran out in the meantime reports it
        // during Load or PostLoad.
        task.SetOnFinished([&](float pass) { finished = pass; });
        task.Load("", "example");
        task.PostLoad();
        EXPECT_EQ(task.IsRunning(), c.running);
        EXPECT_NEAR(task.RemainSeconds(), c.remaining, 0.01f);
        EXPECT_FLOAT_EQ(finished, c.finishedWith);
        // Puts the clock back so that the next row measures from the same start.
        g_nowMs = saved;
    }
}

TEST_F(KeyValueRecordsTest, AsynchronousStagingRunsOneFieldPerFrame) {
    ExampleGroup group(0);
    group.Load("", "example");
    group.coins->SetValue(1);
    group.speed->SetValue(2.0f);
    int first = 0;
    int second = 0;
    group.StageAsync([&] { ++first; });
    // A request made while staging is running is not queued: its callback does not run even after
    // the first has finished.
    group.StageAsync([&] { ++second; });
    EXPECT_TRUE(group.IsStaging());
    // The first field is handled within the call, so coins has its entry before a frame passes.
    // Five frames are enough for the rest, and only speed adds another entry.
    EXPECT_EQ(collection->dataList().size(), 1u);
    Step(5);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(group.IsStaging());
    EXPECT_EQ(collection->dataList().size(), 2u);
}

// --- manager ------------------------------------------------------------------------------------------------

class ExampleManager : public KeyValueDBManager {
public:
    // Both groups carry id 0 so that registering the second meets a duplicate.
    ExampleGroup main{0};
    ExampleGroup second{0};
    int postSaves = 0;
    void Register(KeyValueCollection* c) { AddMainDataGroup(&main, c); }
    void RegisterDuplicate(KeyValueCollection* c) { AddMainDataGroup(&second, c); }
    void PostSave() override { ++postSaves; }
};

class KeyValueManagerTest : public KeyValueRecordsTest {
protected:
    // The group is registered before Init, and the tests then use its fields without loading them
    // themselves.
    void SetUp() override {
        KeyValueRecordsTest::SetUp();
        manager = Engine::GameObject::Create("KV")->AddComponent<ExampleManager>();
        manager->Register(collection);
        manager->Init();
    }
    // Reads coins from the saved text rather than from the live collection, so it shows whether a
    // save really happened. It returns -1 when there is no such entry. An empty text is replaced
    // by an empty list because the parsed result is used unchecked.
    int Stored() {
        auto text = KeyValueDB::GetData("example");
        auto pairs = KeyValueCollection::FromText(text.empty() ? "[]" : text);
        for (const auto& p : *pairs)
            if (p.k == "0.0") return std::stoi(p.v);
        return -1;
    }
    ExampleManager* manager = nullptr;
};

TEST_F(KeyValueManagerTest, DelayedSavesFoldIntoOneFiveSecondsAfterTheLast) {
    // Requests come 0.3 s apart, and each restarts the five-second wait. With 3 + 46 steps of 0.1
    // s after the last one nothing is stored; two more steps pass the limit and write the latest
    // value, 3, once.
    for (int i = 1; i <= 3; ++i) {
        manager->main.coins->SetValue(i);
        manager->Save(false);
        Step(3);
    }
    EXPECT_EQ(Stored(), -1);
    Step(46); // 4.9 s after the third request
    EXPECT_EQ(Stored(), -1);
    Step(2);
    EXPECT_EQ(Stored(), 3);
    EXPECT_EQ(manager->postSaves, 1);
}

TEST_F(KeyValueManagerTest, ImmediatePauseAndQuitSavesIgnoreTheAutoSaveSwitch) {
    manager->main.coins->SetValue(4);
    manager->Save(false);
    // Saves at once and also cancels the delayed save requested just before.
    manager->Save(true);
    EXPECT_EQ(Stored(), 4);
    EXPECT_FALSE(manager->HasPendingSave());
    manager->EnableAutoSave(false);
    manager->main.coins->SetValue(5);
    // With the switch off, a delayed request has no effect even after 6 seconds. The 5 stays in
    // the field until the pause writes it.
    manager->Save(false);
    Step(60);
    EXPECT_EQ(Stored(), 4);
    // Resuming does not save; only entering the pause does.
    Engine::PlayerLoop::SetPaused(false);
    EXPECT_EQ(Stored(), 4);
    Engine::PlayerLoop::SetPaused(true);
    EXPECT_EQ(Stored(), 5);
    Engine::PlayerLoop::SetPaused(false);
    manager->main.coins->SetValue(6);
    Engine::PlayerLoop::Quit();
    EXPECT_EQ(Stored(), 6);
    const int saves = manager->postSaves;
    manager->SaveNow(); // nothing changed: still flushes and runs the hook
    EXPECT_EQ(manager->postSaves, saves + 1);
}

TEST_F(KeyValueManagerTest, ImportReloadsEveryField) {
    manager->main.coins->SetValue(4);
    manager->Save(true);
    // The outer pair names the collection, and its value is that collection's own list of pairs as
    // text, hence the escaped quotes.
    manager->Import(R"([{"k":"example","v":"[{\"k\":\"0.0\",\"v\":\"77\"}]"}])");
    EXPECT_EQ(manager->main.coins->Value(), 77);
    // The imported text has no entry for name, and the field is then expected to be empty rather
    // than at its default "anon".
    EXPECT_EQ(manager->main.name->Value(), "");
}

TEST_F(KeyValueManagerTest, DuplicateMainGroupsAreLoggedAndKept) {
    Engine::LogCapture log;
    manager->RegisterDuplicate(collection);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Main Data Group with id 0 is already existed"));
    // Despite the error the second group is loaded as well, under the same keys as the first.
    manager->Load();
    EXPECT_EQ(manager->second.coins->Key(), "0.0");
}

} // namespace
} // namespace Zandu::Data::Testing
