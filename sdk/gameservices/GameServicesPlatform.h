#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"

namespace Sdk::GameServices {

/// The period a leaderboard's scores cover.
enum class TimeScope { Today = 0, Week = 1, AllTime = 2 };
/// Whose scores a leaderboard lists.
enum class UserScope { Global = 0, FriendsOnly = 1 };

/// A player as the platform describes one.
struct UserProfile {
    std::string id;
    std::string userName;
};

/// One score of a leaderboard.
struct Score {
    std::string leaderboardID;
    int64_t value = 0;
    std::string userID;
    int32_t rank = 0;      ///< 1 for the best
    int64_t date = 0;      ///< ms since 1970
};

/// The player signed in to the platform, or not. The stand-in's user is local and signed out.
class LocalUser {
public:
    std::string id = "local-player";
    std::string userName = "Player";
    bool authenticated = false;
    std::vector<UserProfile> friends;
    /// Loads the friends list; `done(success)` on a later frame.
    void LoadFriends(std::function<void(bool)> done);
};

/// A leaderboard query: set its scopes and range, then load.
class Leaderboard {
public:
    std::string id;
    UserScope userScope = UserScope::Global;
    TimeScope timeScope = TimeScope::AllTime;
    int32_t rangeFrom = 1;  ///< first rank
    int32_t rangeCount = 10;
    /// Loads the scores of the range; `done(success)` on a later frame, with `scores` and `localUserScore` set.
    void LoadScores(std::function<void(bool)> done);
    std::vector<Score> scores;
    std::optional<Score> localUserScore;
};

/// How the stand-in answers (tests drive the failure paths with it).
enum class Responses {
    Normal, ///< answers on the next frame
    Never,  ///< never answers (a platform that hangs)
    Throw,  ///< the call throws std::runtime_error
};

/// Local stand-in for the engine's social-platform layer. Scores and achievement progress are kept as JSON
/// lines in "gameservices.jsonl" in the data folder and read back by the score queries. The screens are not
/// drawn: opening one writes a log line. Nothing leaves the machine.
class Social {
public:
    static LocalUser& localUser();
    static void ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> done);
    static void ReportProgress(const std::string& achievementId, double progress, std::function<void(bool)> done);
    /// The leaderboard's best score per user, best first.
    static void LoadScores(const std::string& leaderboardId, std::function<void(std::vector<Score>)> done);
    static void LoadUsers(const std::vector<std::string>& userIds, std::function<void(std::vector<UserProfile>)> done);
    static void ShowLeaderboardUI();
    static void ShowAchievementsUI();
    static std::shared_ptr<Leaderboard> CreateLeaderboard();

    /// How the next calls answer.
    static void SetResponses(Responses responses);
    static Responses responses();
    /// Signed out, no friends, normal answers (a new run; the file stays).
    static void Reset();
    /// The record file's path.
    static std::string LogPath();
};

// --- the store's in-app review and in-app update flows -----------------------------------------------

/// The review flow's error codes.
enum class ReviewErrorCode { NoError, ErrorRequestingFlow, PlayStoreNotFound, InvalidRequest, ErrorLaunchingFlow };
std::string ToString(ReviewErrorCode code);

/// What a review request hands on to the launch.
struct PlayReviewInfo {
    std::string token;
};

template <class T>
struct ReviewResult {
    ReviewErrorCode error = ReviewErrorCode::NoError;
    std::optional<T> result;
};

/// The store's review client. Without the store app (this desktop) the request answers PlayStoreNotFound.
class ReviewManager {
public:
    Engine::Task<ReviewResult<PlayReviewInfo>> RequestReviewFlow();
    Engine::Task<ReviewResult<bool>> LaunchReviewFlow(PlayReviewInfo info);
    /// What the next requests and launches answer (tests).
    static void SetOutcome(ReviewErrorCode request, ReviewErrorCode launch);
    static void ResetOutcome();
};

enum class UpdateAvailability { Unknown, UpdateNotAvailable, UpdateAvailable, DeveloperTriggeredUpdateInProgress };
enum class AppUpdateStatus { Unknown, Pending, Downloading, Downloaded, Installing, Installed, Failed, Canceled };
enum class AppUpdateType { Flexible, Immediate };

struct AppUpdateInfo {
    UpdateAvailability updateAvailability = UpdateAvailability::Unknown;
    int32_t availableVersionCode = 0;
};

struct AppUpdateOptions {
    AppUpdateType type = AppUpdateType::Immediate;
    bool allowAssetPackDeletion = false;
};

/// The store's update client. The stand-in answers "no update" unless told otherwise.
class AppUpdateManager {
public:
    /// Succeeds with the app's update information on the next frame.
    Engine::Task<std::optional<AppUpdateInfo>> GetAppUpdateInfo();
    /// Runs the update flow (a logged line here); ends Downloaded.
    Engine::Task<AppUpdateStatus> StartUpdate(AppUpdateInfo info, AppUpdateOptions options);
    /// Installs a downloaded update (a logged line here).
    void CompleteUpdate();
    /// Whether the next checks find an update (tests).
    static void SetUpdateAvailable(bool available);
    /// Updates started since the last reset (tests).
    static int updatesStarted();
    static void Reset();
};

/// Opens a web or store address with the desktop's opener ("xdg-open", run directly, without a shell) when
/// a window is on screen; in headless runs and offscreen windows it only writes the address to the log.
void OpenURL(const std::string& url);

} // namespace Sdk::GameServices
