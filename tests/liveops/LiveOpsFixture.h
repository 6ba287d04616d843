/*
 * Gives each test its own environment: SetUp opens a preference database at a unique temporary
 * path and empties the process-wide stores, and TearDown empties them again and deletes the file.
 * Those stores are static, so whatever one test left in them would reach the next. A log listener
 * copies messages of level Warning and above into errors, which tests read directly or through
 * Logged.
 */
#pragma once

#include "tests/support/TempPath.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/log/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/runtime/ZPlayerPref.h"
#include "liveops/assets/IconLibrary.h"
#include "liveops/localization/LocalizationCommon.h"
#include "liveops/localization/LocalizationNotif.h"
#include "liveops/localization/LocalizationsManager.h"
#include "liveops/localization/LocalizedLabels.h"

/// A scratch preference store, fresh settings assets and text tables, and the engine log's lines.
class LiveOpsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_Path = ::Gulmora::Test::UniqueTempPath("liveops.db");
        std::filesystem::remove(m_Path);
        // If this fails, googletest skips the test body but still runs TearDown, with m_Token at
        // its initial 0.
        ASSERT_TRUE(Engine::PlayerPrefs::Open(m_Path.string()));
        Engine::PlayerPrefs::DeleteAll();
        Zandu::ZPlayerPrefContainer::Clear();
        Engine::SettingsAssets::Clear();
        Engine::Resources::Clear();
        ResetTables();
        // The lambda captures this, so it must be removed before the fixture is destroyed;
        // TearDown does that first.
        m_Token = Engine::Log::AddListener([this](Engine::LogLevel level, const std::string& message) {
            if (level >= Engine::LogLevel::Warning) errors.push_back(message);
        });
        Engine::Log::SetStderrEnabled(false);
    }
    void TearDown() override {
        Engine::Log::RemoveListener(m_Token);
        Engine::Log::SetStderrEnabled(true);
        ResetTables();
        LiveOps::LocalizedLabels::SetBackend({});
        Engine::SettingsAssets::Clear();
        Engine::Resources::Clear();
        Zandu::ZPlayerPrefContainer::Clear();
        // The store is closed before its file is removed, because some platforms refuse to delete
        // an open file.
        Engine::PlayerPrefs::Close();
        std::filesystem::remove(m_Path);
    }
    // Runs before and after each test, so a language callback that captured a test's locals cannot
    // outlive them.
    static void ResetTables() {
        LiveOps::LocalizationCommon::Table().Reset();
        LiveOps::LocalizationNotif::Table().Reset();
        LiveOps::LocalizationsManager::OnLanguageChanged().Clear();
    }
    /// Whether some logged warning or error contains `part`.
    bool Logged(const std::string& part) const {
        for (const std::string& e : errors) {
            if (e.find(part) != std::string::npos) return true;
        }
        return false;
    }

    /// Warnings and errors logged during the test.
    std::vector<std::string> errors;

private:
    std::filesystem::path m_Path;
    int m_Token = 0;
};
