/*
 * Covers the parts below the save manager: how models send debounced events, how collections
 * create, key, save and import their records, and when data is flushed. Collections are mostly
 * loaded and saved directly, without a manager, so each step can be checked on its own. Load
 * creates the records and must come first, and Save writes them to the preference store. The
 * first-generation test then adds a manager to show that the flush belongs to it and not to the
 * collection.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/data/JObjectDBManager.h"
#include "framework/data/JObjectDataCollection.h"
#include "tests/framework/data/DataFixture.h"

namespace Zandu::Data::Testing {
namespace {

using Engine::PlayerPrefs;
using namespace JObject;

struct CoinsChangedEvent : BaseEvent {
    ZANDU_EVENT(CoinsChangedEvent)
    int32_t coins = 0;
};
struct LivesChangedEvent : BaseEvent {
    ZANDU_EVENT(LivesChangedEvent)
    int32_t lives = 0;
};

// Lets a test send events through the model's own DispatchEvent. Two event types are needed to
// show that one type's pending event does not replace the other's.
class LoudModel : public CoinModel {
public:
    void Announce(int coins, float debounce) {
        CoinsChangedEvent e;
        e.coins = coins;
        DispatchEvent(e, debounce);
    }
    void AnnounceLives(float debounce) { DispatchEvent(LivesChangedEvent{}, debounce); }
};

class SaveModelsTest : public DataTest {};

TEST_F(SaveModelsTest, DebouncedModelEventsFoldByTypeOnUnscaledTime) {
    LoudModel model;
    std::vector<int> heard;
    int lives = 0;
    auto coins = EventDispatcher::Subscribe<CoinsChangedEvent>([&](const CoinsChangedEvent& e) { heard.push_back(e.coins); });
    auto livesSub = EventDispatcher::Subscribe<LivesChangedEvent>([&](const LivesChangedEvent&) { ++lives; });
    // A debounce of zero or less sends at once, so both values arrive without a frame.
    model.Announce(1, 0.0f);
    model.Announce(2, -1.0f);
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
    heard.clear();
    Engine::Time::SetTimeScale(0.0f); // unscaled: the wait goes on
    model.Announce(3, 1.0f);
    model.AnnounceLives(1.0f);
    Step(3);
    // This event replaces the waiting 3 and restarts the 1 s wait. Nine steps later 1.2 s have
    // passed since the 3 but only 0.9 s since the 4, so no coin event has been heard; three more
    // steps deliver the 4 alone.
    model.Announce(4, 1.0f);
    Step(9);
    EXPECT_TRUE(heard.empty());
    Step(3);
    EXPECT_EQ(heard, std::vector<int>{4});
    EXPECT_EQ(lives, 1);
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(SaveModelsTest, HandlersOwnNoRecord) {
    SessionDataHandler handler;
    try {
        handler.Save();
        FAIL() << "no exception";
    } catch (const NotImplementedException& e) {
        EXPECT_STREQ(e.what(), "This method should not be called. Save functionality is not implemented.");
    }
}

class ExampleDataCollection : public JObjectDataCollection {
public:
    std::shared_ptr<CoinData> coins;
    void Load() override {
        // The base load comes first because it lists the session record, which the test expects at
        // index 0.
        JObjectDataCollection::Load();
        coins = CreateJObjectData<CoinData>("");
    }
};

TEST_F(SaveModelsTest, FirstGenerationCollectionsListRecordsAndTheManagerFlushes) {
    ExampleDataCollection collection;
    collection.Load();
    EXPECT_EQ(collection.coins->key, "CoinData");
    ASSERT_EQ(collection.Datas().size(), 2u);
    EXPECT_EQ(collection.Datas()[0]->key, "SessionData");
    EXPECT_EQ(collection.sessionDataHandler->dataCollection, &collection);
    collection.coins->coin = 3;
    collection.Save();
    EXPECT_TRUE(PlayerPrefs::HasPendingChanges()); // the collection itself does not flush

    auto* manager = Engine::GameObject::Create("V1")->AddComponent<JObjectDBManager<ExampleDataCollection>>();
    ExampleDataCollection managed;
    manager->SetDataCollection(&managed);
    // Both collections use the keys SessionData and CoinData, so the registry is emptied before
    // the manager loads the second one.
    JObjectDB::ClearRegistry();
    ASSERT_TRUE(manager->Init());
    Step(3);
    managed.coins->coin = 12;
    EXPECT_TRUE(manager->Save(true));
    EXPECT_FALSE(PlayerPrefs::HasPendingChanges());
    EXPECT_GT(managed.sessionData->lastActive, 0);
}

TEST_F(SaveModelsTest, ModelKeysComeFromTheAssetOrTheRecordType) {
    class KeyedCollection : public JObjectModelCollection {
    public:
        CoinModel named;
        CoinModel unnamed;
        void Load() override {
            JObjectModelCollection::Load();
            // The key has to be set before CreateModel, which gives it to the new record. The
            // record is then stored under Wallet, with nothing under its type name.
            named.key = "Wallet";
            CreateModel<CoinData>(&named);
        }
    };
    KeyedCollection collection;
    collection.Load();
    EXPECT_EQ(collection.named.data->key, "Wallet");
    collection.named.data->coin = 4;
    EXPECT_TRUE(collection.Save());
    EXPECT_TRUE(PlayerPrefs::HasKey("Wallet"));
    EXPECT_FALSE(PlayerPrefs::HasKey("CoinData"));
    // Members for unknown keys change nothing.
    EXPECT_TRUE(collection.Import(R"({"Other":"{\"coin\":1}"})"));
    EXPECT_EQ(collection.named.data->coin, 4);
}

TEST_F(SaveModelsTest, ASaveStampsTheSessionBeforeWritingIt) {
    CoinCollection collection;
    collection.Load();
    collection.Save();
    const int stamped = collection.session->data->lastActive;
    EXPECT_GT(stamped, 0);
    EXPECT_EQ(collection.coins.preSaves, 1);
    // Reading the stored text back proves the order: had the stamp been set after the write, the
    // text would still hold the old lastActive while the record in memory looked right.
    const std::string stored = PlayerPrefs::GetString("SessionData");
    EXPECT_NE(stored.find("\"lastActive\":" + std::to_string(stamped)), std::string::npos);
}

} // namespace
} // namespace Zandu::Data::Testing
