/*
 * Exercises the example key-value manager, the inventory and achievement data and the two JSON
 * object managers. The inventory and achievement tests work on plain objects with no manager or
 * scene, while the others add a manager to a game object and go through the store. A round trip
 * has two halves with Restart between them: the first fills and saves the data, and the second
 * builds a new object and compares what it reads. Log checks count in the fixture's list of lines,
 * so a test clears that list just before the call it wants to measure.
 */
#include <memory>

#include "engine/core/GameObject.h"
#include "framework/examples/data/ExampleJObjectDBManager.h"
#include "framework/examples/data/ExampleKeyValueDBManager.h"
#include "tests/framework/examples/ExamplesFixture.h"

namespace Zandu::Example::Testing {
namespace {

using namespace Data::JObject;
using Data::KeyValue::ExampleKeyValueDBManager;

using Inventory = InventoryData<InvItemData>;

// An id of 0 asks Insert to choose one, while any other id used here is explicit and must be free.
// The second argument is the base id that Exist searches and SortByBaseId orders by.
InvItemData Item(std::int32_t id, std::int32_t fk = 0) {
    InvItemData item;
    item.id = id;
    item.fk = fk;
    return item;
}

// Keeps the order of the list, so a comparison checks the positions of the items as well as their
// ids.
std::vector<std::int32_t> Ids(const Inventory& inventory) {
    std::vector<std::int32_t> ids;
    for (const InvItemData& item : inventory.items) ids.push_back(item.id);
    return ids;
}

class DataExamplesTest : public ExamplesTest {};

// --- key-value ------------------------------------------------------------------------------------------------

TEST_F(DataExamplesTest, KeyValueGroupsComeBackFromTheStoreAfterARestart) {
    auto* manager = Engine::GameObject::Create("Data")->AddComponent<ExampleKeyValueDBManager>();
    manager->Init();
    manager->Init(); // a second call does nothing
    manager->RandomizeData();
    auto& g = *manager->mainGroup1;
    // These are copies, because the manager goes away with the scene in Restart and neither it nor
    // g may be used after that.
    const auto integer = g.integerData->Value();
    const auto text = g.stringData->Value();
    const auto subText = g.subGroup->stringData->Value();
    const auto stamp = g.dateTimeData->Value();
    EXPECT_TRUE(text.ends_with("asd"));
    EXPECT_EQ(g.longData->Value() % 10000, 0);
    manager->mainGroup2->inputFieldText->SetValue("hello");
    manager->mainGroup2->tabIndex->SetValue(3);
    // Sixty steps of 1/60 s pass here, so a remainder near 99 means that the countdown stood at
    // about 100 before them.
    Seconds(1.0f);
    const float left = g.timedTask->RemainSeconds();
    EXPECT_NEAR(left, 99.0f, 0.1f);
    Restart(); // the quit handler saves

    auto* again = Engine::GameObject::Create("Data")->AddComponent<ExampleKeyValueDBManager>();
    // No frame is stepped after the restart, so Init is called by hand before the groups are read.
    again->Init();
    const auto& h = *again->mainGroup1;
    EXPECT_EQ(h.integerData->Value(), integer);
    EXPECT_EQ(h.stringData->Value(), text);
    EXPECT_EQ(h.subGroup->stringData->Value(), subText);
    EXPECT_EQ(h.dateTimeData->Value(), stamp);
    EXPECT_EQ(again->mainGroup2->inputFieldText->Value(), "hello");
    EXPECT_EQ(again->mainGroup2->tabIndex->Value(), 3);
    // The two bounds leave room for time spent on the restart itself. The remainder may fall below
    // the earlier reading, but it must not begin again at 100.
    EXPECT_GT(h.timedTask->RemainSeconds(), 90.0f) << "the countdown runs on after the restart";
    EXPECT_LE(h.timedTask->RemainSeconds(), left);
}

TEST_F(DataExamplesTest, ASecondKeyValueManagerRemovesItselfAndLogWritesEveryValue) {
    auto* first = Engine::GameObject::Create("First")->AddComponent<ExampleKeyValueDBManager>();
    Engine::GameObject* secondObject = Engine::GameObject::Create("Second");
    secondObject->AddComponent<ExampleKeyValueDBManager>();
    // The second manager is not initialized by the test. One frame is enough for it to take its
    // whole object away, and Instance must still give the first.
    Frames(1);
    EXPECT_EQ(ExampleKeyValueDBManager::Instance(), first);
    EXPECT_EQ(Engine::GameObject::Find("Second"), nullptr);

    first->Init();
    first->mainGroup1->integerData->SetValue(42);
    first->mainGroup1->floatData->SetValue(0.1f);
    lines.clear();
    first->Log();
    // Log writes one line for each value in this order. The group was never randomized, so apart
    // from the two values set above the entries show what a fresh store gives. For the text and
    // the date only the label is compared.
    const std::vector<std::string> prefixes = {"integerData: 42", "floatData: 0.1", "longData: 0", "stringData: ",
                                               "boolData: False", "dateTimeData: ", "timerTask: 0"};
    // Stops the test on a wrong count, since the loop below indexes lines by the position of the
    // prefix.
    ASSERT_EQ(lines.size(), prefixes.size());
    for (std::size_t i = 0; i < prefixes.size(); ++i) EXPECT_NE(lines[i].find(prefixes[i]), std::string::npos) << lines[i];
    lines.clear();
    // The list is cleared before Save, so the two lines expected below are all that Save and
    // LogAll write together. Saving first gives LogAll stored data to show.
    first->Save(true);
    first->LogAll();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("Saved Data: [{"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("Running Data: "), std::string::npos);
}

// --- inventory ------------------------------------------------------------------------------------------------

TEST_F(DataExamplesTest, InsertGivesIdsAndReusesFreedOnes) {
    Inventory inventory;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(inventory.Insert(Item(0, 10 + i)));
    EXPECT_EQ(Ids(inventory), (std::vector<std::int32_t>{1, 2, 3}));
    // Deleting 2 puts it on the freed list. The next insert takes it from there and goes to the
    // end, hence 1, 3, 2, and the counter still moves from 3 to 4 although the new item did not
    // use its value.
    EXPECT_TRUE(inventory.Delete(2));
    EXPECT_TRUE(inventory.Insert(Item(0, 20)));
    EXPECT_EQ(Ids(inventory), (std::vector<std::int32_t>{1, 3, 2}));
    EXPECT_EQ(inventory.lastItemId, 4);
    EXPECT_TRUE(inventory.freedIds.empty());
    // A freed id that an explicit insert took back is skipped, not given twice.
    EXPECT_TRUE(inventory.Delete(3));
    EXPECT_TRUE(inventory.Insert(Item(3)));
    // Id 3 is on the freed list but in use again, so the insert passes over it and takes the next
    // counter value, 4 + 1 = 5.
    EXPECT_TRUE(inventory.Insert(Item(0)));
    EXPECT_EQ(Ids(inventory), (std::vector<std::int32_t>{1, 2, 3, 5}));
    // An explicit id above the counter raises it.
    EXPECT_TRUE(inventory.Insert(Item(9)));
    EXPECT_EQ(inventory.lastItemId, 9);

    int noticed = 0;
    // Exist searches by base id and hands back the id of the item found: base 20 belongs to item
    // 2. When nothing matches it writes 0, so an earlier result does not linger.
    EXPECT_TRUE(inventory.Exist(20, noticed));
    EXPECT_EQ(noticed, 2);
    EXPECT_FALSE(inventory.Exist(99, noticed));
    EXPECT_EQ(noticed, 0);
    // Ids that Insert chose stay noticed until they are removed here. Of 1, 2, 3 and 5 this leaves
    // the last three, and 9 was explicit. Item 3 keeps its notice although it was deleted and put
    // back in between.
    inventory.RemoveNoticedId(1);
    std::vector<std::int32_t> seen;
    for (const InvItemData& item : inventory.GetNoticedItems()) seen.push_back(item.id);
    EXPECT_EQ(seen, (std::vector<std::int32_t>{2, 3, 5})) << "explicit ids are never noticed; 3 was given once";
    EXPECT_EQ(inventory.GetItemById(0), nullptr);
    EXPECT_EQ(inventory.GetItemById(-1), nullptr);
    EXPECT_EQ(inventory.GetItemById(5)->id, 5);

    // Freed ids come back last freed first, and each new item still moves the counter on.
    EXPECT_TRUE(inventory.Delete(1));
    EXPECT_TRUE(inventory.Delete(2));
    // The freed list holds 1 and then 2, so the batch receives 2 first and 1 second. Two new items
    // move the counter from 9 to 11.
    EXPECT_TRUE(inventory.Insert(std::vector<InvItemData>{Item(0), Item(0)}));
    EXPECT_EQ(Ids(inventory), (std::vector<std::int32_t>{3, 5, 9, 2, 1}));
    EXPECT_EQ(inventory.lastItemId, 11);
}

TEST_F(DataExamplesTest, AnInsertThatWouldRepeatAnIdChangesNothing) {
    struct Case {
        const char* name;
        std::vector<InvItemData> batch;
    };
    // Each batch meets an inventory that holds 1 and 2 with 3 on the freed list. In the last case
    // the new item would be given 3 from that list, which then collides with the explicit 3 behind
    // it. The clash shows up only when ids are worked out for the batch as a whole.
    const std::vector<Case> cases = {
        {"one item with a taken id", {Item(1)}},
        {"a batch ending on a taken id", {Item(0), Item(0), Item(2)}},
        {"a batch repeating its own id", {Item(7), Item(0), Item(7)}},
        {"a batch whose new item would take an explicit id", {Item(0), Item(3)}},
    };
    for (const Case& c : cases) {
        Inventory inventory;
        ASSERT_TRUE(inventory.Insert(std::vector<InvItemData>{Item(0), Item(0), Item(0)}));
        ASSERT_TRUE(inventory.Delete(3)); // items 1, 2; 3 is free
        // The JSON text is a snapshot of the whole inventory, so a batch refused halfway through
        // cannot leave an early item or a used id behind unnoticed.
        const std::string before = inventory.ToJson();
        lines.clear();
        // A batch of one goes through the overload for a single item and the longer ones through
        // the vector overload, so both have to refuse without a trace. Either way the refusal is
        // logged once.
        EXPECT_FALSE(c.batch.size() == 1 ? inventory.Insert(c.batch.front()) : inventory.Insert(c.batch)) << c.name;
        EXPECT_EQ(inventory.ToJson(), before) << c.name << ": no item, id, freed id or noticed id is used up";
        EXPECT_EQ(Logged("Id of inventory item must be unique!"), 1) << c.name;
    }
}

TEST_F(DataExamplesTest, UpdateDeleteAndSortsWorkOnIdsAndFields) {
    Inventory inventory;
    // The items receive ids 1, 2 and 3 with bases 3, 1 and 2. The update then gives item 2 the
    // base 7.
    ASSERT_TRUE(inventory.Insert(std::vector<InvItemData>{Item(0, 3), Item(0, 1), Item(0, 2)}));
    EXPECT_TRUE(inventory.Update(Item(2, 7)));
    EXPECT_EQ(inventory.GetItemById(2)->fk, 7);
    lines.clear();
    EXPECT_FALSE(inventory.Update(Item(8, 1)));
    EXPECT_FALSE(inventory.Delete(8));
    EXPECT_EQ(Logged("Could not update item, because Id is not found!"), 1);
    EXPECT_EQ(Logged("Could not delete item, because Id is not found!"), 1);
    // The flag true sorts from high to low and false from low to high, here and in the sorts
    // below. By base that gives 2, 3, 7, which are items 3, 1, 2.
    inventory.SortById(true);
    EXPECT_EQ(Ids(inventory), (std::vector<std::int32_t>{3, 2, 1}));
    inventory.SortByBaseId(false); // bases 2, 7, 3
    EXPECT_EQ(Ids(inventory), (std::vector<std::int32_t>{3, 1, 2}));

    InventoryRpgData<InvRPGItemData> rpg;
    // Ids follow the insertion order: 1 has rarity 2, 2 has rarity 0, 3 has rarity 3 and 4 has
    // rarity 2. The quantity is twice the level, so the highest level, 9, also gives the highest
    // quantity, 18.
    for (auto [rarity, level] : {std::pair{2, 5}, {0, 9}, {3, 1}, {2, 4}}) {
        InvRPGItemData item;
        item.rarity = rarity;
        item.level = level;
        item.quantity = level * 2;
        ASSERT_TRUE(rpg.Insert(item));
    }
    // Both queries return ids, not items, and the minimum is inclusive: rarity 2 itself counts.
    // They are read before the sorts, while the items still stand in insertion order.
    EXPECT_EQ(rpg.GetItemsByRarity(2), (std::vector<std::int32_t>{1, 4}));
    EXPECT_EQ(rpg.GetItemsByMinRarity(2), (std::vector<std::int32_t>{1, 3, 4}));
    rpg.SortByLevel(false);
    EXPECT_EQ(rpg[0].level, 1);
    EXPECT_EQ(rpg[3].level, 9);
    // Items 1 and 4 share rarity 2, so just the two ends are checked and the order among equals is
    // left open.
    rpg.SortByRarity(true);
    EXPECT_EQ(rpg[0].rarity, 3);
    EXPECT_EQ(rpg[3].rarity, 0);
    rpg.SortByQuantity(true);
    EXPECT_EQ(rpg[0].quantity, 18);
    EXPECT_EQ(rpg.TypeName(), "InventoryRpgData");
}

// --- achievements ---------------------------------------------------------------------------------------------

TEST_F(DataExamplesTest, ProgressIsSetOrAddedAndEveryChangeIsTold) {
    AchievementData data;
    TaskData task;
    task.id = 4;
    task.count = 3;
    task.targetNumber = 5;
    data.achievements = {task};
    std::vector<std::int32_t> told;
    // Records the count carried by each notification, so the list shows both how often the
    // callback ran and that it ran after the change.
    data.onTaskUpdated = [&](const TaskData& t) { told.push_back(t.count); };
    data.SetProgress(4, 5);
    EXPECT_EQ(data.Get(4)->count, 5) << "set, not added";
    // The count may run past the target: 5 plus 2 gives 7 while the target is 5.
    data.AddProgress(4, 2);
    EXPECT_EQ(data.Get(4)->count, 7);
    // An unknown id changes nothing and does not run the callback, which is why the list below
    // holds just 5 and 7. That list is compared before the overflowing call further down adds to
    // it.
    data.AddProgress(9, 1); // no such task
    data.SetProgress(9, 1);
    EXPECT_EQ(told, (std::vector<std::int32_t>{5, 7}));
    // The count is already 7, so the sum does not fit in 32 bits and has to stop at the largest
    // value.
    data.AddProgress(4, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(data.Get(4)->count, std::numeric_limits<std::int32_t>::max()) << "saturates instead of wrapping";
    EXPECT_EQ(data.Get(9), nullptr);
}

TEST_F(DataExamplesTest, TasksAreClaimableOnceReachedAndNeverWithoutATarget) {
    const auto make = [](std::int32_t id, std::int32_t count, std::int32_t target, bool claimed) {
        TaskData t;
        t.id = id;
        t.count = count;
        t.targetNumber = target;
        t.claimed = claimed;
        return t;
    };
    AchievementData data;
    // Task 1 is reached and unclaimed, 2 is reached and claimed, and 3 falls short at 2 of 5.
    // Tasks 4 and 5 have no target. For them a bare comparison of count with target would hold,
    // even at 0 of 0, so the target must be tested as well.
    data.achievements = {make(1, 5, 5, false), make(2, 5, 5, true), make(3, 2, 5, false), make(4, 3, 0, false),
                         make(5, 0, 0, false)};
    EXPECT_TRUE(data.Get(1)->Claimable());
    EXPECT_FALSE(data.Get(1)->Finished());
    EXPECT_TRUE(data.Get(2)->Finished());
    EXPECT_FALSE(data.Get(2)->Claimable());
    EXPECT_FLOAT_EQ(data.Get(4)->Fill(), 0.0f) << "a zero target does not divide";
    EXPECT_FALSE(data.Get(4)->Claimable());
    EXPECT_FALSE(data.Get(5)->Claimable());
    // Notices count claimable tasks, and of the five just task 1 is one.
    EXPECT_EQ(data.CountNotices(), 1);

    // Unclaimed first, by fill; claimed after, by id.
    std::vector<TaskData> tasks = {make(9, 1, 1, true), make(3, 4, 5, false), make(7, 1, 5, false), make(2, 1, 1, true)};
    // CompareTo answers below, at or above zero. Testing for less than zero gives the strict order
    // that std::sort requires, since equal tasks must not come before each other. Fill 0.2
    // precedes 0.8, and claimed 2 precedes 9.
    std::sort(tasks.begin(), tasks.end(), [](const TaskData& a, const TaskData& b) { return a.CompareTo(b) < 0; });
    std::vector<std::int32_t> order;
    for (const TaskData& t : tasks) order.push_back(t.id);
    EXPECT_EQ(order, (std::vector<std::int32_t>{7, 3, 2, 9}));

    TaskData fill = make(1, 0, 10, false);
    // With a target of 10 the products are 2.5, 7.5, 5 and 10. The first gives 2 and the second 8,
    // which tells rounding to even from always rounding a half up.
    for (auto [value, count] : {std::pair{0.25f, 2}, {0.75f, 8}, {0.5f, 5}, {1.0f, 10}}) {
        fill.SetFill(value);
        EXPECT_EQ(fill.count, count) << value << " rounds to the nearest, halves to even";
    }
}

// --- both generations of collection ----------------------------------------------------------------------------

TEST_F(DataExamplesTest, RecordsSavedThroughHandlersLoadAsModelsAfterARestart) {
    Engine::GameObject* scene = Engine::GameObject::Create("Scene");
    auto* manager = scene->AddComponent<ExampleJObjectDBManager>();
    // The manager is handed the address of this local, so it has to outlive the save that Restart
    // triggers.
    ExampleJObjectDataCollection handlers;
    manager->SetDataCollection(&handlers);
    Frames(1); // the manager starts on its first frame
    ASSERT_TRUE(manager->Initialzied());
    EXPECT_EQ(handlers.inventoryHandler->dataCollection, &handlers);
    // The keys name the stored records, and the model collection must find the same records after
    // the restart. The position of each one in the list is fixed too.
    ASSERT_EQ(handlers.Datas().size(), 5u);
    EXPECT_EQ(handlers.Datas()[1]->key, "Inventory");
    EXPECT_EQ(handlers.Datas()[2]->key, "InventoryRPG");
    EXPECT_EQ(handlers.Datas()[3]->key, "Achievement");
    EXPECT_EQ(handlers.Datas()[4]->key, "DailyReward");
    // The two items receive ids 1 and 2. Deleting 1 leaves item 2, the freed id 1 and the counter
    // at 2, which is exactly what the second half expects to load.
    ASSERT_TRUE(handlers.inventory->Insert(std::vector<InvItemData>{Item(0, 5), Item(0, 6)}));
    handlers.inventory->Delete(1);
    TaskData task;
    task.id = 1;
    task.targetNumber = 2;
    handlers.achievement->achievements.push_back(task);
    // A count of 2 reaches the target of 2 and the task is unclaimed, so it gives the single
    // notice counted after loading.
    handlers.achievement->SetProgress(1, 2);
    Restart();

    scene = Engine::GameObject::Create("Scene");
    // The other manager class reads what the first one saved, so both have to agree on keys and on
    // the stored form of the data.
    auto* v2 = scene->AddComponent<ExampleJObjectDBManagerV2>();
    ExampleJObjectModelCollection models;
    v2->SetDataCollection(&models);
    Frames(1);
    ASSERT_TRUE(v2->Initialzied());
    const Inventory& inventory = *models.inventory.data;
    EXPECT_EQ(Ids(inventory), (std::vector<std::int32_t>{2}));
    EXPECT_EQ(inventory.freedIds, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(inventory.lastItemId, 2);
    EXPECT_EQ(models.achievement.data->CountNotices(), 1);
    EXPECT_EQ(models.Models().size(), 5u);
}

} // namespace
} // namespace Zandu::Example::Testing
