#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Addressables.h"
#include "engine/core/PlayerLoop.h"
#include "engine/platform/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/data/JObjectDB.h"
#include "framework/data/JObjectModelCollection.h"
#include "framework/utilities/Debug.h"

namespace Zandu::Data::Testing {

/// A save record shaped like the game's: numbers, texts, lists.
struct CoinData : JObject::JObjectData {
    int32_t coin = 0;
    std::string name;
    std::vector<int32_t> skins;
    float speed = 1.5f;
    ZANDU_JOBJECT_DATA(CoinData, coin, name, skins, speed)
};

/// A model over CoinData that counts its hooks.
class CoinModel : public JObject::JObjectModel<CoinData> {
public:
    int inits = 0;
    int postLoads = 0;
    int pauses = 0;
    int resumes = 0;
    int lastOffline = -1;
    int preSaves = 0;
    void Init() override { ++inits; }
    void OnPostLoad(int now, int offline) override {
        ++postLoads;
        lastOffline = offline;
    }
    void OnPause(bool pause, int now, int offline) override {
        if (pause) ++pauses;
        else ++resumes;
        if (!pause) lastOffline = offline;
    }
    void OnPreSave(int now) override { ++preSaves; }
};

/// A collection with the session model and one coin model; counts its real saves.
class CoinCollection : public JObject::JObjectModelCollection {
public:
    CoinModel coins;
    CoinData defaults;
    int saves = 0;
    CoinCollection() { defaults.coin = 100; }
    void Load() override {
        JObjectModelCollection::Load();
        CreateModel<CoinData>(&coins, &defaults);
    }
    bool Save() override {
        ++saves;
        return JObjectModelCollection::Save();
    }
};

/// A temporary data folder with a real SQLite preference store, a fresh loop and registry.
class DataTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/gulmora-data-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Folder = pattern;
        Engine::Application::SetPersistentDataPath(m_Folder);
        ASSERT_TRUE(Engine::PlayerPrefs::Open(m_Folder + "/prefs.db"));
        Engine::PlayerLoop::Reset();
        Engine::Addressables::Reset();
        JObject::JObjectDB::ClearRegistry();
        Debug::SetEnabled(true);
        Engine::PlayerPrefs::DeleteKey("EnabledLog");
        Engine::PlayerPrefs::Save();
    }
    void TearDown() override {
        JObject::JObjectDB::ClearRegistry();
        Engine::PlayerLoop::Reset();
        Engine::Addressables::Reset();
        Engine::PlayerPrefs::Close();
        std::filesystem::remove_all(m_Folder);
    }
    /// Closes and reopens the store, and forgets the registry, as a new run does.
    void Restart() {
        Engine::PlayerPrefs::Close();
        JObject::JObjectDB::ClearRegistry();
        ASSERT_TRUE(Engine::PlayerPrefs::Open(m_Folder + "/prefs.db"));
    }
    /// Steps the loop `frames` times by `dt` seconds.
    static void Step(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) Engine::PlayerLoop::Step(dt);
    }

    std::string m_Folder;
};

} // namespace Zandu::Data::Testing
