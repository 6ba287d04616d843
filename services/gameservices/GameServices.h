#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "sdk/gameservices/GameServicesPlatform.h"

namespace Zandu::Service {

using Sdk::GameServices::TimeScope;
using Sdk::GameServices::UserScope;
using Sdk::GameServices::Score;
using Sdk::GameServices::UserProfile;

/// Result of the saved-game selection screen.
enum class SelectUIStatus {
    SavedGameSelected = 1,
    UserClosedUI = 2,
    InternalError = -1,
    TimeoutError = -2,
    AuthenticationError = -3,
    BadInputError = -4,
    UiBusy = -5,
};

/// A saved game's description. Nothing implements it.
class ISavedGameMetadata {
public:
    virtual ~ISavedGameMetadata() = default;
    virtual bool IsOpen() const = 0;
    virtual void SetIsOpen(bool value) = 0;
    virtual std::string Filename() const = 0;
    virtual void SetFilename(std::string value) = 0;
    virtual std::string Description() const = 0;
    virtual void SetDescription(std::string value) = 0;
    virtual std::string CoverImageURL() const = 0;
    virtual void SetCoverImageURL(std::string value) = 0;
    virtual double TotalTimePlayed() const = 0; ///< seconds
    virtual void SetTotalTimePlayed(double seconds) = 0;
    virtual int64_t LastModifiedTimestamp() const = 0; ///< ms since 1970
    virtual void SetLastModifiedTimestamp(int64_t value) = 0;
};

/// A waiting score request.
struct LoadScoreRequest {
    bool useLeaderboardDefault = false;
    bool loadLocalUserScore = false;
    std::string leaderboardId;
    int32_t fromRank = 0;
    int32_t scoreCount = 0;
    TimeScope timeScope = TimeScope::AllTime;
    UserScope userScope = UserScope::Global;
    std::function<void(std::string, std::vector<Score>)> callback;
};

/// The game's access to the social platform (local user, leaderboards, achievements) and to the store's
/// in-app review and update flows. `Init` signs nobody in; the other calls work only when the platform's
/// user is signed in, and otherwise log and answer failure.
///
/// Every call that waits for the platform gives up after `CallTimeoutSeconds` (unscaled time, so a paused game still gives up) and answers
/// failure or an empty result then, and a platform call that throws answers the same; a late answer is
/// dropped. So a score request that the platform never answers cannot hold back the ones queued after it.
class GameServices {
public:
    /// Seconds a platform call may take before it is answered as failed.
    static float CallTimeoutSeconds;

    static void Init(std::function<void(bool)> pOnAuthenticated);
    static bool IsInitialized();
    /// Always false.
    static bool Authenticated() { return false; }
    /// The platform's user when initialised, else null.
    static Sdk::GameServices::LocalUser* LocalUser();
    /// The user's id when initialised, else "".
    static std::string UserId();

    static void ShowLeaderboardUI();
    static void ShowLeaderboardUI(const std::string& leaderboardId, TimeScope timeScope);
    static void ShowAchievementsUI();

    static void ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> callback);
    /// Progress 0.
    static void RevealAchievement(const std::string& achievementId, std::function<void(bool)> callback);
    /// Progress 100.
    static void UnlockAchievement(const std::string& achievementId, std::function<void(bool)> callback);
    static void ReportAchievementProgress(const std::string& achievementId, double progress, std::function<void(bool)> callback);

    static void LoadFriends(std::function<void(std::vector<UserProfile>)> callback);
    static void LoadUsers(const std::vector<std::string>& userIds, std::function<void(std::vector<UserProfile>)> callback);

    /// Queues a request for the leaderboard's default score list.
    static void LoadScores(const std::string& leaderboardId, std::function<void(std::string, std::vector<Score>)> callback);
    /// Queues a request with a range (used when both are above 0) and scopes.
    static void LoadScores(const std::string& leaderboardId, int32_t fromRank, int32_t scoreCount, TimeScope timeScope,
                           UserScope userScope, std::function<void(std::string, std::vector<Score>)> callback);
    /// Queues a request for the local user's score.
    static void LoadLocalUserScore(const std::string& leaderboardId, std::function<void(std::string, std::optional<Score>)> callback);

    // --- saved games: not offered -----------------------------------------------------------------------
    static void ShowSelectSavedGameUI(const std::string& uiTitle,
                                      std::function<void(std::shared_ptr<ISavedGameMetadata>, SelectUIStatus)> p);
    static void UploadSavedGame(const std::string& jsonData, double totalPlayTime, std::function<void(bool)> p);
    static void UploadSavedGame(const std::string& pFileName, const std::string& pContent, double pTotalPlayTime,
                                std::function<void(bool)> pCallback);
    static void DownloadSavedGame(const std::string& pFileName, std::function<void(bool, std::string)> pCallback);
    static void DownloadSavedGame(std::function<void(bool, std::string)> p);
    static void DeleteSavedGame(std::shared_ptr<ISavedGameMetadata> data) {}
    static void DeleteSelectedSavedGame() {}

    /// The store's review flow; when it fails, the store page "market://details?id=<app id>" opens instead.
    static Engine::Task<> ShowInAppReview();
    /// The update check; an available update runs the immediate flow (with or without `forceUpdate`).
    static Engine::Task<> ShowInAppUpdate(bool forceUpdate);

    /// The store page address of the app.
    static std::string StorePageUrl();

    /// Whether a score request is being served.
    static bool IsLoadingScore;
    /// Waiting score requests, oldest first.
    static std::vector<LoadScoreRequest> LoadScoreRequests;

    /// Forgets the run's state (tests).
    static void Reset();

private:
    static void ServeScoreRequests();
    static std::unique_ptr<Sdk::GameServices::ReviewManager> m_ReviewManager;
    static std::function<void(bool)> m_OnUserLoginSucceeded;
};

} // namespace Zandu::Service
