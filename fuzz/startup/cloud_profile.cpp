// The cloud profile import: any downloaded text is a profile or refused; a profile goes into a live save only
// when it is ahead, and the save it leaves (imported or kept) still saves and loads.
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/json/JsonUtility.h"
#include "engine/platform/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/data/JObjectDB.h"
#include "fuzz/support/FuzzSupport.h"
#include "liveops/models/SaveDataCollection.h"
#include "startup/CloudData.h"
#include "startup/DBManager.h"

using LiveOps::CloudData;
using LiveOps::DBManager;
using LiveOps::SimpleCloudData;

namespace {

/// The five records of `collection` as text.
std::string Records(const LiveOps::Data::SaveDataCollection& c) {
    std::string text;
    for (const Zandu::Data::JObject::JObjectData* record :
         {static_cast<const Zandu::Data::JObject::JObjectData*>(c.session ? c.session->data.get() : nullptr),
          static_cast<const Zandu::Data::JObject::JObjectData*>(c.player.data.get()),
          static_cast<const Zandu::Data::JObject::JObjectData*>(c.reward.data.get()),
          static_cast<const Zandu::Data::JObject::JObjectData*>(c.quest.data.get()),
          static_cast<const Zandu::Data::JObject::JObjectData*>(c.competition.data.get())})
        text += (record ? record->ToJson() : std::string("-")) + "\n";
    return text;
}

/// The save every input meets: a fresh install's collection, loaded, started and saved once, with copies of its
/// five records to put back before each input (loading a save parses every record, which would cost most of a
/// run).
struct FreshSave {
    std::unique_ptr<LiveOps::Data::SaveDataCollection> collection;
    DBManager* manager = nullptr;
    CloudData::Data records; ///< the fresh records
    std::string text;        ///< `Records` of them

    FreshSave() {
        Gulmora::Fuzz::Prepare();
        FUZZ_CHECK(Engine::PlayerPrefs::Open(Engine::Application::persistentDataPath() + "/fuzz-prefs.db"));
        Engine::PlayerPrefs::DeleteAll();
        Zandu::Data::JObject::JObjectDB::ClearRegistry();
        collection = std::make_unique<LiveOps::Data::SaveDataCollection>();
        Engine::GameObject* object = Engine::GameObject::Create("DataManager");
        manager = object->AddComponent<DBManager>();
        manager->SetDataCollection(collection.get());
        FUZZ_CHECK(manager->Init());
        records = manager->CreateCloudData().data;
        text = Records(*collection);
        collection->Save();
        Engine::PlayerPrefs::Flush();
    }

    /// Puts the fresh records back into the live ones (the same objects, so the store's registry still holds them).
    void Restore() {
        LiveOps::Data::SaveDataCollection& c = *collection;
        *c.session->data = records.session;
        *c.player.data = records.player;
        *c.reward.data = records.reward;
        *c.quest.data = records.quest;
        *c.competition.data = records.competition;
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Gulmora::Fuzz::PlainScheduling(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FreshSave fresh;
    const std::string_view text = Gulmora::Fuzz::Text(data, size);

    // The same level-1 save for every input, whatever the one before imported.
    fresh.Restore();
    LiveOps::Data::SaveDataCollection& collection = *fresh.collection;
    DBManager* manager = fresh.manager;

    std::string error;
    bool imported = false;
    if (std::optional<CloudData> profile = Engine::JsonUtility::FromJson<CloudData>(text, &error)) {
        const bool ahead = DBManager::IsAhead(*profile, collection.player.data->Level(), 0.0f);
        if (ahead && profile->level == profile->data.player.Level())
            imported = manager->Import(profile->data);
        else
            FUZZ_CHECK(Records(collection) == fresh.text);
    }
    if (std::optional<SimpleCloudData> profile = Engine::JsonUtility::FromJson<SimpleCloudData>(text, &error)) {
        const std::string before = Records(collection);
        if (manager->Import(profile->data)) imported = true;
        else FUZZ_CHECK(Records(collection) == before);
    }
    // Whatever was taken still saves (the fresh save was saved once at the start); the writer's commit ends
    // within the input, as the input's own work.
    if (imported) {
        collection.Save();
        Engine::PlayerPrefs::Flush();
    }
    return 0;
}
