/*
 * Drives the game services through a scripted platform whose sign-in state, response mode, review
 * outcome and update availability each test sets first. Calls are then made, the player loop is
 * stepped by hand, and the answers are read from callbacks, collected log lines or the platform's
 * own log file. Much of the state is static and shared between tests, including the score queue
 * and the call timeout, so the fixture resets it around each one. What a test expects before the
 * first step is as important as what it expects after, since refusals and thrown errors are
 * answered at once while platform replies need frames.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/PlayerLoop.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/utilities/Debug.h"
#include "sdk/gameservices/GameServicesPlatform.h"
#include "services/gameservices/GameServices.h"
#include "tests/support/LogCollector.h"
#include "tests/support/TempPath.h"

namespace {

using namespace Zandu::Service;
using Platform = Sdk::GameServices::Social;
using Sdk::GameServices::Responses;

/// A run of the game services over the stand-in, with the framework logger on and its lines collected.
class GameServicesTest : public ::testing::Test {
protected:
    // Logging starts last, so the collected lines come from the test body and not from the resets.
    // The platform's log file is removed as well, because entries of an earlier test could
    // otherwise satisfy a text search.
    void SetUp() override {
        m_prefs = Gulmora::Test::UniqueTempPath("gameservices.db");
        ASSERT_TRUE(Engine::PlayerPrefs::Open(m_prefs.string()));
        Engine::PlayerLoop::Reset();
        std::filesystem::remove(Platform::LogPath());
        Platform::Reset();
        Sdk::GameServices::ReviewManager::ResetOutcome();
        Sdk::GameServices::AppUpdateManager::Reset();
        GameServices::Reset();
        // The timeout is static and one test shortens it to 2 seconds, so it is put back here for
        // the next.
        GameServices::CallTimeoutSeconds = 10.0f;
        Zandu::Debug::SetEnabled(true);
        m_log.Start(Engine::LogLevel::Info);
    }
    // Collecting stops before the resets so that they add no lines, and the preferences are closed
    // before their file is deleted.
    void TearDown() override {
        m_log.Stop();
        GameServices::Reset();
        Platform::Reset();
        Engine::PlayerLoop::Reset();
        Zandu::Debug::SetEnabled(false);
        Engine::PlayerPrefs::Close();
        std::filesystem::remove(m_prefs);
    }
    // Sets the flag on the platform's user directly, so a test can be signed in without calling
    // Init.
    static void SignIn() { Platform::localUser().authenticated = true; }
    // Simulated time is frames times seconds: Step(10, 0.1f) moves the clock by about 1 second
    // without any real waiting.
    static void Step(int frames = 1, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) Engine::PlayerLoop::Step(seconds);
    }
    // Matches a part of a line, so callers can leave out whatever the logger puts around the
    // message.
    bool Logged(const std::string& part) const {
        for (const std::string& line : lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    // Must stay declared above m_log, which is built with a reference to it; members are
    // constructed in this order and destroyed in reverse.
    std::vector<std::string> lines;

private:
    std::filesystem::path m_prefs;
    Gulmora::Test::LogCollector m_log{lines};
};

TEST_F(GameServicesTest, SignedOutEveryCallLogsAndAnswersFailureAtOnce) {
    // Optionals tell a callback that never ran from one that ran with false: an empty optional
    // does not equal false, so the checks below fail if no answer came.
    std::optional<bool> init, score, unlock;
    std::optional<std::size_t> scores;
    bool localAnswered = false;
    GameServices::Init([&](bool ok) { init = ok; });
    // A null callback must be accepted on the failure path too.
    GameServices::Init(nullptr);
    GameServices::ReportScore(10, "weekly", [&](bool ok) { score = ok; });
    GameServices::UnlockAchievement("first_win", [&](bool ok) { unlock = ok; });
    GameServices::LoadScores("weekly", [&](std::string id, std::vector<Score> s) { scores = s.size(); });
    GameServices::LoadLocalUserScore("weekly", [&](std::string id, std::optional<Score> s) { localAnswered = !s; });

    EXPECT_EQ(init, false);
    EXPECT_EQ(score, false);
    EXPECT_EQ(unlock, false);
    EXPECT_EQ(scores, 0u);
    EXPECT_TRUE(localAnswered);
    // A refused request is not queued, otherwise it would sit there and be sent after a later
    // sign-in.
    EXPECT_TRUE(GameServices::LoadScoreRequests.empty());
    for (const char* line : {"Failed to initialize Game Services", "Failed to report score to leaderboard weekly: user is not logged in.",
                             "Failed to report progress for achievement first_win: user is not logged in.",
                             "Failed to load scores from leaderboard weekly: user is not logged in.",
                             "Failed to load local user's score from leaderboard weekly: user is not logged in."})
        EXPECT_TRUE(Logged(line)) << line;
    EXPECT_EQ(GameServices::UserId(), "");
    EXPECT_EQ(GameServices::LocalUser(), nullptr);
}

TEST_F(GameServicesTest, SignedInScoresAndProgressAreRecordedAndReadBack) {
    SignIn();
    std::optional<bool> init;
    GameServices::Init([&](bool ok) { init = ok; });
    EXPECT_EQ(init, true);
    std::vector<bool> reported;
    GameServices::ReportScore(40, "weekly", [&](bool ok) { reported.push_back(ok); });
    // The second report to the same leaderboard is both later and higher, and 75 is the value read
    // back below.
    GameServices::ReportScore(75, "weekly", [&](bool ok) { reported.push_back(ok); });
    GameServices::UnlockAchievement("first_win", [&](bool ok) { reported.push_back(ok); });
    GameServices::RevealAchievement("secret", [&](bool ok) { reported.push_back(ok); });
    Step(2);
    EXPECT_EQ(reported, (std::vector<bool>{true, true, true, true}));

    std::optional<Score> own;
    GameServices::LoadLocalUserScore("weekly", [&](std::string, std::optional<Score> s) { own = s; });
    Step(2);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->value, 75);

    // Reads what reached the platform, not what the callbacks claimed: unlocking is recorded as
    // progress 100.0 and revealing as 0.0, both for the local player.
    std::ifstream file(Platform::LogPath());
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find(R"("achievement":"first_win","user":"local-player","progress":100.0)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("achievement":"secret","user":"local-player","progress":0.0)"), std::string::npos) << text;
}

TEST_F(GameServicesTest, ScoreRequestsAreServedOneAtATimeInOrder) {
    SignIn();
    std::vector<std::string> answered;
    GameServices::LoadScores("a", [&](std::string id, std::vector<Score>) { answered.push_back(id); });
    GameServices::LoadScores("b", 1, 5, TimeScope::Week, UserScope::Global,
                             [&](std::string id, std::vector<Score>) { answered.push_back(id); });
    EXPECT_TRUE(GameServices::IsLoadingScore);
    // Only "b" is in the queue, because "a" was taken out and sent as soon as it was asked for.
    ASSERT_EQ(GameServices::LoadScoreRequests.size(), 1u);
    EXPECT_EQ(GameServices::LoadScoreRequests[0].leaderboardId, "b");
    // One frame answers "a" and lets "b" go out; the next answers "b". The loading flag drops only
    // once the queue has run dry.
    Step(1);
    EXPECT_EQ(answered, std::vector<std::string>{"a"});
    Step(1);
    EXPECT_EQ(answered, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(GameServices::IsLoadingScore);
}

TEST_F(GameServicesTest, ACallThePlatformNeverAnswersFailsAtItsTimeOutAndFreesTheQueue) {
    SignIn();
    GameServices::CallTimeoutSeconds = 2.0f;
    Platform::SetResponses(Responses::Never);
    std::optional<bool> score;
    std::vector<std::string> answered;
    GameServices::ReportScore(5, "weekly", [&](bool ok) { score = ok; });
    GameServices::LoadScores("stuck", [&](std::string id, std::vector<Score>) { answered.push_back(id); });
    GameServices::LoadScores("next", [&](std::string id, std::vector<Score>) { answered.push_back(id); });
    // The mode counts at the moment a call reaches the platform. The report and "stuck" went out
    // under Never and stay unanswered, while "next" is still queued and will be sent under Normal.
    Platform::SetResponses(Responses::Normal);
    // Ten frames of 0.1 s make 1 second, short of the 2 second limit, so nothing may have been
    // answered yet.
    Step(10, 0.1f);
    EXPECT_FALSE(score);
    EXPECT_TRUE(answered.empty());
    // Twelve more bring the total to 2.2 seconds: the limit passes near the twentieth frame, and
    // the frames left over serve "next".
    Step(12, 0.1f);
    EXPECT_EQ(score, false);
    EXPECT_EQ(answered, (std::vector<std::string>{"stuck", "next"}));
    EXPECT_TRUE(Logged("timed out"));
}

TEST_F(GameServicesTest, ACallThatThrowsAnswersFailureAndTheNextRequestIsServed) {
    SignIn();
    Platform::SetResponses(Responses::Throw);
    std::optional<bool> score;
    std::vector<std::size_t> answered;
    GameServices::ReportScore(5, "weekly", [&](bool ok) { score = ok; });
    GameServices::LoadScores("broken", [&](std::string, std::vector<Score> s) { answered.push_back(s.size()); });
    // Both failures arrive without a step, since the throw is turned into an answer inside the
    // call.
    EXPECT_EQ(score, false);
    // One element of value 0, not an empty vector: the callback ran once and got an empty score
    // list.
    EXPECT_EQ(answered, std::vector<std::size_t>{0});
    Platform::SetResponses(Responses::Normal);
    // Would never be answered if the throwing request had left the loading flag set.
    GameServices::LoadScores("fine", [&](std::string, std::vector<Score> s) { answered.push_back(s.size()); });
    Step(1);
    EXPECT_EQ(answered.size(), 2u);
    EXPECT_FALSE(GameServices::IsLoadingScore);
}

TEST_F(GameServicesTest, AFailedReviewOpensTheStorePageAndASuccessfulOneDoesNot) {
    using Sdk::GameServices::ReviewErrorCode;
    const std::string page = "market://details?id=" + Engine::Application::identifier();
    // The task is detached, so its outcome can be seen only through the log after a few frames.
    // With the outcome left as reset, the review fails with PlayStoreNotFound.
    GameServices::ShowInAppReview().Forget();
    Step(3);
    EXPECT_TRUE(Logged(page));
    EXPECT_TRUE(Logged("PlayStoreNotFound"));

    // Cleared between the three rounds; a store page logged by an earlier one would satisfy the
    // second check and break the last.
    lines.clear();
    // The first step succeeds and the launch fails, which must lead to the store page just as the
    // earlier failure did.
    Sdk::GameServices::ReviewManager::SetOutcome(ReviewErrorCode::NoError, ReviewErrorCode::ErrorLaunchingFlow);
    GameServices::ShowInAppReview().Forget();
    Step(3);
    EXPECT_TRUE(Logged(page));
    EXPECT_TRUE(Logged("ErrorLaunchingFlow"));

    lines.clear();
    Sdk::GameServices::ReviewManager::SetOutcome(ReviewErrorCode::NoError, ReviewErrorCode::NoError);
    GameServices::ShowInAppReview().Forget();
    Step(3);
    EXPECT_FALSE(Logged(page));
}

TEST_F(GameServicesTest, AnUpdateFlowStartsOnlyWhenAnUpdateIsAvailable) {
    GameServices::ShowInAppUpdate(false).Forget();
    Step(3);
    EXPECT_EQ(Sdk::GameServices::AppUpdateManager::updatesStarted(), 0);
    Sdk::GameServices::AppUpdateManager::SetUpdateAvailable(true);
    GameServices::ShowInAppUpdate(false).Forget();
    Step(3);
    // The count runs on from the reset in SetUp, so 1 means that the first call added nothing and
    // the second exactly one.
    EXPECT_EQ(Sdk::GameServices::AppUpdateManager::updatesStarted(), 1);
}

} // namespace
