/*
 * Pins how the cloud wrappers behave when nothing stands behind them: tasks come back already
 * finished with false or null, and callbacks run with a failure before the call returns. No test
 * here steps the player loop for those calls, so an answer deferred to a later frame would fail.
 * Two further tests cover code that does real work, namely how a saved file's metadata and
 * location are built, and how a wait object follows a task until it ends or faults.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/PlayerLoop.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/utilities/Debug.h"
#include "services/cloud/ZFirebaseAuth.h"
#include "services/cloud/ZFirebaseDatabase.h"
#include "services/cloud/ZFirebaseFirestore.h"
#include "services/cloud/ZFirebaseStorage.h"
#include "tests/support/LogCollector.h"
#include "tests/support/TempPath.h"

namespace {

using namespace Zandu::Service;

TEST(InertDocumentStoreTest, FindsNothingAndStoresNothingEvenRightAfterAnUpload) {
    auto upload = ZFirebaseFirestore::UploadPlayerDataAsync("p1", "{\"coin\":5}");
    // Asserted with no loop step after the upload, so the result read next belongs to a task that
    // was finished on return.
    ASSERT_TRUE(upload.IsDone());
    EXPECT_FALSE(upload.Result());
    EXPECT_FALSE(ZFirebaseFirestore::UploadPlayerIdentityAsync("p1", "a@b.c", "fb", "gpg", 3, "VN", 100, "id").Result());
    for (auto load : {ZFirebaseFirestore::LoadPlayerIdentityDoc("p1"), ZFirebaseFirestore::LoadPlayerIdentityByEmailAsync("a@b.c"),
                      ZFirebaseFirestore::LoadPlayerIdentityDoc()}) {
        ASSERT_TRUE(load.IsDone());
        EXPECT_EQ(load.Result(), nullptr);
    }
    EXPECT_EQ(ZFirebaseFirestore::LoadPlayerDataDoc("p1").Result(), nullptr);
    // No list at all, not an empty one.
    EXPECT_EQ(ZFirebaseFirestore::FindPlayerIdentityDocs("VN", 0, 1, 10).Result(), nullptr);
}

TEST(SavedFileDefinitionTest, MetadataKeepsOnlyCompletePairsJoinedByABackslash) {
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // In the first case only level=12 survives: coins has an empty value and x has an empty key.
    // The separator goes only between kept pairs, so a lone pair has none and an empty list gives
    // empty text.
    const std::vector<std::pair<Pairs, std::string>> cases = {
        {{{"level", "12"}, {"coins", ""}, {"", "x"}}, "level=12"},
        {{{"a", "1"}, {"b", "2"}}, "a=1\\b=2"},
        {{{"", ""}}, ""},
        {{}, ""},
    };
    for (const auto& [pairs, want] : cases) EXPECT_EQ(SavedFileDefinition::BuildMetaData(pairs), want);
    const SavedFileDefinition file("saves", "player.json", {{"v", "2"}});
    EXPECT_EQ(file.metaData, "v=2");
    EXPECT_EQ(file.GetStorageLocation("gs://bucket"), "gs://bucket/saves/player.json");
}

TEST(InertWrappersTest, EveryCallAnswersFailureAtOnce) {
    EXPECT_FALSE(ZFirebaseAuth::Initialized() || ZFirebaseAuth::Authenticated() || ZFirebaseDatabase::Initialized() ||
                 ZFirebaseStorage::Initialized());
    EXPECT_TRUE(ZFirebaseAuth::SigninAnonymouslyAsync().IsDone());

    std::vector<std::string> answers;
    // With empty text and a false flag the entry reads "get:0"; text of any kind would show up
    // between the colon and the digit.
    ZFirebaseDatabase::GetData({}, [&](std::string text, bool ok) { answers.push_back("get:" + text + (ok ? "1" : "0")); });
    ZFirebaseDatabase::SetData({}, "x", [&](bool ok) { answers.push_back(ok ? "set:1" : "set:0"); });
    ZFirebaseDatabase::RemoveData({}, [&](bool ok) { answers.push_back(ok ? "remove:1" : "remove:0"); });
    const SavedFileDefinition file("f", "n", {});
    ZFirebaseStorage::UploadStream("x", [&](bool ok, SavedFileDefinition) { answers.push_back(ok ? "up:1" : "up:0"); }, file);
    ZFirebaseStorage::Delete([&](bool ok, SavedFileDefinition) { answers.push_back(ok ? "del:1" : "del:0"); }, file);
    ZFirebaseStorage::DownloadStream([&](Engine::Task<> t, std::string text) { answers.push_back("down:" + text + (t.IsDone() ? "done" : "")); },
                                     file);
    // Exactly one of the three callbacks may run, and it is the failure one, so callers are not
    // told that the file is missing.
    ZFirebaseStorage::DownloadFile(file, [&](std::string) { answers.push_back("found"); }, [&] { answers.push_back("missing"); },
                                   [&] { answers.push_back("failed"); });
    // The exact list checks order and count together: a second answer, or one that comes late,
    // would make it differ.
    EXPECT_EQ(answers, (std::vector<std::string>{"get:0", "set:0", "remove:0", "up:0", "del:0", "down:done", "failed"}));
    // Absent callbacks are skipped.
    ZFirebaseDatabase::GetData({}, nullptr);
    // Reaching the end of the test is the whole check for this call.
    ZFirebaseStorage::DownloadToFile(nullptr, "out", file);
}

TEST(WaitForTaskStorageTest, StopsWhenTheTaskEndsAndReportsAFaultOnce) {
    const auto prefs = Gulmora::Test::UniqueTempPath("wait.db");
    ASSERT_TRUE(Engine::PlayerPrefs::Open(prefs.string()));
    Engine::PlayerLoop::Reset();
    Zandu::Debug::SetEnabled(true);
    std::vector<std::string> errors;
    Gulmora::Test::LogCollector log(errors);
    log.Start(Engine::LogLevel::Error);

    WaitForTaskStorage done(Engine::Task<>::CompletedTask());
    EXPECT_FALSE(done.keepWaiting());

    bool finish = false;
    // The lambda captures nothing and takes the flag as a parameter, because the closure is a
    // temporary that dies at the end of this statement while the coroutine lives on. The reference
    // parameter is kept in the coroutine frame and refers to finish, which outlives it.
    auto pending = [](bool& go) -> Engine::Task<> {
        std::function<bool()> ready = [&go] { return go; };
        co_await Engine::Tasks::WaitUntil(ready);
        throw std::runtime_error("upload refused");
    }(finish);
    WaitForTaskStorage faulted(pending);
    EXPECT_TRUE(faulted.keepWaiting());
    finish = true;
    // Setting the flag does not resume the coroutine by itself; this frame lets the wait see it,
    // and the throw then ends the task as faulted.
    Engine::PlayerLoop::Step(1.0f / 60.0f);
    EXPECT_FALSE(faulted.keepWaiting());
    // Asked again on purpose: the wait stays over, and the fault must not be logged a second time.
    EXPECT_FALSE(faulted.keepWaiting());
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.empty() ? std::string::npos : errors[0].find("upload refused"), std::string::npos);

    log.Stop();
    Zandu::Debug::SetEnabled(false);
    Engine::PlayerLoop::Reset();
    Engine::PlayerPrefs::Close();
    std::filesystem::remove(prefs);
}

} // namespace
