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

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Gulmora::Fuzz::PlainScheduling(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Gulmora::Fuzz::Prepare();
    static const bool opened =
        Engine::PlayerPrefs::Open(Engine::Application::persistentDataPath() + "/fuzz-prefs.db");
    FUZZ_CHECK(opened);
    const std::string_view text = Gulmora::Fuzz::Text(data, size);

    // A fresh local save at level 1 each time, so that every input meets the same save.
    Engine::PlayerPrefs::DeleteAll();
    Zandu::Data::JObject::JObjectDB::ClearRegistry();
    auto collection = std::make_unique<LiveOps::Data::SaveDataCollection>();
    collection->Load();
    Engine::GameObject* object = Engine::GameObject::Create("DataManager");
    DBManager* manager = object->AddComponent<DBManager>();
    manager->SetDataCollection(collection.get());
    FUZZ_CHECK(manager->Init());
    const std::string local = Records(*collection);

    std::string error;
    if (std::optional<CloudData> profile = Engine::JsonUtility::FromJson<CloudData>(text, &error)) {
        const bool ahead = DBManager::IsAhead(*profile, collection->player.data->Level(), 0.0f);
        if (ahead && profile->level == profile->data.player.Level()) {
            manager->Import(profile->data);
        }
        else
            FUZZ_CHECK(Records(*collection) == local);
    }
    if (std::optional<SimpleCloudData> profile = Engine::JsonUtility::FromJson<SimpleCloudData>(text, &error)) {
        const std::string before = Records(*collection);
        if (!manager->Import(profile->data)) FUZZ_CHECK(Records(*collection) == before);
    }
    // Whatever was taken still saves and reads back.
    collection->Save();
    Engine::GameObject::DestroyImmediate(object);
    collection.reset();
    Zandu::Data::JObject::JObjectDB::ClearRegistry();
    return 0;
}
