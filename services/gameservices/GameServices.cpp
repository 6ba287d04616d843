/*
 * Passes the game's score, achievement, friend and user requests to the platform's social service
 * and runs its in-app review and update flows. Social requests made while the player is not logged
 * in are refused at once, and the saved-game calls answer failure without asking the platform.
 * Calls that wait for a social answer go through `Guard`, which gives the callback the platform's
 * answer, or a fallback on an exception or time-out. Score loads also pass through a queue that
 * sends one at a time. `Reset` raises a run number, so that answers from before it are dropped.
 */
#include "services/gameservices/GameServices.h"

#include <exception>
#include <tuple>

#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "framework/utilities/Debug.h"

namespace Zandu::Service {

namespace Platform = Sdk::GameServices;

float GameServices::CallTimeoutSeconds = 10.0f;
bool GameServices::IsLoadingScore = false;
std::vector<LoadScoreRequest> GameServices::LoadScoreRequests;
std::unique_ptr<Platform::ReviewManager> GameServices::m_ReviewManager;
std::function<void(bool)> GameServices::m_OnUserLoginSucceeded;

namespace {

/// Bumped by Reset: answers of an earlier run are dropped.
int g_run = 0;

/// Calls the game's callback; what it throws is logged, so that it cannot stop the services' own work.
template <class F, class... A>
void Tell(const F& callback, A&&... args) {
    // An empty callback means the caller wants no answer; calling it would throw
    // std::bad_function_call and log an error for nothing.
    if (!callback) return;
    try {
        callback(std::forward<A>(args)...);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Game services: a callback failed: ") + e.what());
    }
}

/// One answer to a platform call: the first of the platform's answer, the time-out and a failure wins.
template <class... A>
struct Once {
    std::function<void(A...)> callback;
    bool done = false;
    int run = 0;
    void operator()(A... args) {
        // A platform answer after the time-out finds `done` set, and one from before a `Reset`
        // carries an older run number: started in run 0, it is dropped once `g_run` is 1.
        if (done || run != g_run) return;
        // Set before the callback runs, so that a second answer arriving from inside it is dropped
        // too.
        done = true;
        Tell(callback, std::move(args)...);
    }
};

Engine::Task<> Deadline(std::function<bool()> answered, std::function<void()> onTimeout) {
    // With the default of 10, a call started at 42 on the unscaled clock gives up at 52. The limit
    // is read once, so a later change does not affect a call already waiting.
    const float end = Engine::Time::unscaledTime() + GameServices::CallTimeoutSeconds;
    // Named, not a temporary of the await: GCC 12 mishandles awaited temporaries that own memory.
    std::function<bool()> over = [answered, end] { return answered() || Engine::Time::unscaledTime() >= end; };
    co_await Engine::Tasks::WaitUntil(over);
    // Asks again, because the wait ends for either reason; an answer that came in the same step as
    // the deadline still counts.
    if (!answered()) onTimeout();
}

/// Runs `call` with a guarded answer: `fallback` is answered when it throws or takes too long.
template <class... A>
struct Guard {
// A static member of a class template, so that `Guard<...>` fixes A and lambdas convert to the
// function parameters; a function template would try to deduce the pack from the lambdas and fail.
static void Run(const std::string& what, std::function<void(A...)> callback, std::tuple<A...> fallback,
                const std::function<void(std::function<void(A...)>)>& call) {
    // Shared by the platform's answer, the failure path and the deadline, which may outlive this
    // call and must see the same `done`.
    auto once = std::make_shared<Once<A...>>();
    once->callback = std::move(callback);
    once->run = g_run;
    std::function<void(A...)> answer = [once](A... args) { (*once)(std::move(args)...); };
    // Passes copies of the fallback's parts through the same `once`, so a fallback that follows a
    // real answer does nothing.
    auto fail = [once, fallback] { std::apply([&](auto... f) { (*once)(f...); }, fallback); };
    try {
        // Runs before this method returns, so the callers' lambdas may capture by reference; a
        // callback handed on to the platform must hold `answer` by value.
        call(answer);
    } catch (const std::exception& e) {
        Debug::LogError("Game services: " + what + " failed: " + e.what());
        fail();
        return;
    }
    if (once->done) return;
    // A changed run counts as answered too, so a `Reset` ends the wait early, with no log and no
    // callback.
    Deadline([once] { return once->done || once->run != g_run; },
             [once, fail, what] {
                 if (once->run != g_run) return;
                 Debug::LogError("Game services: " + what + " timed out");
                 fail();
             })
        .Forget();
}
};

/// Waits for `task` at most the time-out; none when it took too long.
template <class T>
Engine::Task<std::optional<T>> Within(Engine::Task<T> task) {
    const float end = Engine::Time::unscaledTime() + GameServices::CallTimeoutSeconds;
    // The reference to `task` stays valid across the wait because a by-value parameter lives in
    // the coroutine frame.
    std::function<bool()> over = [&task, end] { return task.IsDone() || Engine::Time::unscaledTime() >= end; };
    co_await Engine::Tasks::WaitUntil(over);
    if (!task.IsDone()) co_return std::nullopt;
    // Throws the exception of a faulted task, so callers need a catch as well as a check for none.
    co_return std::optional<T>(task.Result());
}

void ReportProgress(const std::string& achievementId, double progress, std::function<void(bool)> callback) {
    if (!GameServices::IsInitialized()) {
        Debug::Log("Failed to report progress for achievement " + achievementId + ": user is not logged in.");
        Tell(callback, false);
        return;
    }
    Guard<bool>::Run("the progress of " + achievementId, std::move(callback), {false},
                  [&](std::function<void(bool)> answer) { Platform::Social::ReportProgress(achievementId, progress, answer); });
}

} // namespace

// Only looks at the login state and starts no login; the answer comes before this method returns.
void GameServices::Init(std::function<void(bool)> pOnAuthenticated) {
    bool result = true;
    if (!Platform::Social::localUser().authenticated) {
        m_OnUserLoginSucceeded = pOnAuthenticated;
        Debug::LogError("Failed to initialize Game Services");
        result = false;
    }
    Tell(pOnAuthenticated, result);
}

bool GameServices::IsInitialized() { return Platform::Social::localUser().authenticated; }

Platform::LocalUser* GameServices::LocalUser() { return IsInitialized() ? &Platform::Social::localUser() : nullptr; }

std::string GameServices::UserId() { return IsInitialized() ? Platform::Social::localUser().id : std::string(); }

void GameServices::ShowLeaderboardUI() {
    if (!IsInitialized()) {
        Debug::Log("Couldn't show leaderboard UI: user is not logged in.");
        return;
    }
    Platform::Social::ShowLeaderboardUI();
}

void GameServices::ShowLeaderboardUI(const std::string& leaderboardId, TimeScope timeScope) { ShowLeaderboardUI(); }

void GameServices::ShowAchievementsUI() {
    if (!IsInitialized()) {
        Debug::Log("Couldn't show achievements UI: user is not logged in.");
        return;
    }
    Platform::Social::ShowAchievementsUI();
}

void GameServices::ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> callback) {
    if (!IsInitialized()) {
        Debug::Log("Failed to report score to leaderboard " + leaderboardId + ": user is not logged in.");
        Tell(callback, false);
        return;
    }
    Guard<bool>::Run("the score for " + leaderboardId, std::move(callback), {false},
                  [&](std::function<void(bool)> answer) { Platform::Social::ReportScore(score, leaderboardId, answer); });
}

void GameServices::RevealAchievement(const std::string& achievementId, std::function<void(bool)> callback) {
    // Revealing is a report of zero progress and unlocking one of 100, so both get the login check
    // and the guard of `ReportProgress`.
    ReportProgress(achievementId, 0.0, std::move(callback));
}

void GameServices::UnlockAchievement(const std::string& achievementId, std::function<void(bool)> callback) {
    ReportProgress(achievementId, 100.0, std::move(callback));
}

void GameServices::ReportAchievementProgress(const std::string& achievementId, double progress, std::function<void(bool)> callback) {
    ReportProgress(achievementId, progress, std::move(callback));
}

void GameServices::LoadFriends(std::function<void(std::vector<UserProfile>)> callback) {
    if (!IsInitialized()) {
        Debug::Log("Failed to load friends: user is not logged in.");
        Tell(callback, std::vector<UserProfile>());
        return;
    }
    Platform::LocalUser& user = Platform::Social::localUser();
    // A list loaded earlier is answered as it stands, without asking the platform; an empty one is
    // asked for again, even when the player has no friends.
    if (!user.friends.empty()) {
        Tell(callback, user.friends);
        return;
    }
    Guard<std::vector<UserProfile>>::Run("the friends list", std::move(callback), {std::vector<UserProfile>()},
                                      [&](std::function<void(std::vector<UserProfile>)> answer) {
                                          user.LoadFriends([answer](bool ok) {
                                              answer(ok ? Platform::Social::localUser().friends : std::vector<UserProfile>());
                                          });
                                      });
}

void GameServices::LoadUsers(const std::vector<std::string>& userIds, std::function<void(std::vector<UserProfile>)> callback) {
    if (!IsInitialized()) {
        Debug::Log("Failed to load users: user is not logged in.");
        Tell(callback, std::vector<UserProfile>());
        return;
    }
    Guard<std::vector<UserProfile>>::Run("the users", std::move(callback), {std::vector<UserProfile>()},
                                      [&](std::function<void(std::vector<UserProfile>)> answer) { Platform::Social::LoadUsers(userIds, answer); });
}

void GameServices::LoadScores(const std::string& leaderboardId, std::function<void(std::string, std::vector<Score>)> callback) {
    // Checked when the request is queued and not again when it is sent; after a logout in between,
    // the outcome rests with the platform and the time-out.
    if (!IsInitialized()) {
        Debug::Log("Failed to load scores from leaderboard " + leaderboardId + ": user is not logged in.");
        Tell(callback, leaderboardId, std::vector<Score>());
        return;
    }
    LoadScoreRequest request;
    request.useLeaderboardDefault = true;
    request.leaderboardId = leaderboardId;
    request.callback = std::move(callback);
    LoadScoreRequests.push_back(std::move(request));
    ServeScoreRequests();
}

void GameServices::LoadScores(const std::string& leaderboardId, int32_t fromRank, int32_t scoreCount, TimeScope timeScope,
                              UserScope userScope, std::function<void(std::string, std::vector<Score>)> callback) {
    if (!IsInitialized()) {
        Debug::Log("Failed to load scores from leaderboard " + leaderboardId + ": user is not logged in.");
        Tell(callback, leaderboardId, std::vector<Score>());
        return;
    }
    LoadScoreRequests.push_back({false, false, leaderboardId, fromRank, scoreCount, timeScope, userScope, std::move(callback)});
    ServeScoreRequests();
}

void GameServices::LoadLocalUserScore(const std::string& leaderboardId,
                                      std::function<void(std::string, std::optional<Score>)> callback) {
    if (!IsInitialized()) {
        Debug::Log("Failed to load local user's score from leaderboard " + leaderboardId + ": user is not logged in.");
        Tell(callback, leaderboardId, std::optional<Score>());
        return;
    }
    // Turns the list answer of the queue into a single score: `ServeScoreRequests` hands over one
    // score or none here, and none, also after a failure or time-out, becomes an absent score.
    auto first = [callback](std::string id, std::vector<Score> scores) {
        Tell(callback, id, scores.empty() ? std::optional<Score>() : std::optional<Score>(scores.front()));
    };
    LoadScoreRequests.push_back({false, true, leaderboardId, -1, -1, TimeScope::AllTime, UserScope::Global, first});
    ServeScoreRequests();
}

void GameServices::ServeScoreRequests() {
    // Returns while a load runs; `finish` calls this method again, so a request queued meanwhile
    // still gets its turn.
    if (IsLoadingScore || LoadScoreRequests.empty()) return;
    IsLoadingScore = true;
    LoadScoreRequest request = std::move(LoadScoreRequests.front());
    LoadScoreRequests.erase(LoadScoreRequests.begin());
    auto board = Platform::Social::CreateLeaderboard();
    board->id = request.leaderboardId;
    const int run = g_run;
    // Answered once (platform, failure or time-out); then the next request is served.
    auto finish = [request, run](std::vector<Score> scores) {
        if (run != g_run) return;
        // Told before the flag is cleared: scores asked for inside the callback are only queued,
        // and go out after the requests already waiting.
        Tell(request.callback, request.leaderboardId, std::move(scores));
        IsLoadingScore = false;
        // With two loads queued, the default limit and no platform answer, the first gets an empty
        // list after 10 seconds and the second after about 20.
        ServeScoreRequests();
    };
    Guard<std::vector<Score>>::Run("the scores of " + request.leaderboardId, finish, {std::vector<Score>()},
                                [&](std::function<void(std::vector<Score>)> answer) {
                                    if (request.useLeaderboardDefault) {
                                        Platform::Social::LoadScores(request.leaderboardId, answer);
                                        return;
                                    }
                                    board->timeScope = request.timeScope;
                                    board->userScope = request.userScope;
                                    // A range needs both numbers above zero: 1 and 25 ask for 25
                                    // scores from rank 1, while the -1 and -1 of
                                    // `LoadLocalUserScore` leave the board's own range.
                                    if (request.fromRank > 0 && request.scoreCount > 0) {
                                        board->rangeFrom = request.fromRank;
                                        board->rangeCount = request.scoreCount;
                                    }
                                    const bool local = request.loadLocalUserScore;
                                    board->LoadScores([board, answer, local](bool) {
                                        if (!local) {
                                            answer(board->scores);
                                            return;
                                        }
                                        std::vector<Score> own;
                                        if (board->localUserScore) own.push_back(*board->localUserScore);
                                        answer(std::move(own));
                                    });
                                });
}

void GameServices::ShowSelectSavedGameUI(const std::string& uiTitle,
                                         std::function<void(std::shared_ptr<ISavedGameMetadata>, SelectUIStatus)> p) {
    // The metadata is null, so the callback must look at the status before it uses the pointer.
    Tell(p, nullptr, SelectUIStatus::AuthenticationError);
}

void GameServices::UploadSavedGame(const std::string& jsonData, double totalPlayTime, std::function<void(bool)> p) { Tell(p, false); }

void GameServices::UploadSavedGame(const std::string& pFileName, const std::string& pContent, double pTotalPlayTime,
                                   std::function<void(bool)> pCallback) {
    // Nothing is stored: the callback gets false before the call returns.
    Tell(pCallback, false);
}

void GameServices::DownloadSavedGame(const std::string& pFileName, std::function<void(bool, std::string)> pCallback) {
    Tell(pCallback, false, std::string());
}

void GameServices::DownloadSavedGame(std::function<void(bool, std::string)> p) { Tell(p, false, std::string()); }

// The market scheme opens the store app on Android, at the page of the running app's own
// identifier.
std::string GameServices::StorePageUrl() { return "market://details?id=" + Engine::Application::identifier(); }

Engine::Task<> GameServices::ShowInAppReview() {
    if (!m_ReviewManager) m_ReviewManager = std::make_unique<Platform::ReviewManager>();
    try {
        const std::optional<Platform::ReviewResult<Platform::PlayReviewInfo>> request =
            co_await Within(m_ReviewManager->RequestReviewFlow());
        // The order matters: after a time-out `request` is empty and may not be dereferenced, and
        // `result` has to be present because the launch below dereferences it.
        if (!request || request->error != Platform::ReviewErrorCode::NoError || !request->result) {
            Platform::OpenURL(StorePageUrl());
            Debug::LogError(request ? Platform::ToString(request->error) : std::string("review request timed out"));
            co_return;
        }
        const std::optional<Platform::ReviewResult<bool>> launch = co_await Within(m_ReviewManager->LaunchReviewFlow(*request->result));
        if (!launch || launch->error != Platform::ReviewErrorCode::NoError) {
            Platform::OpenURL(StorePageUrl());
            Debug::LogError(launch ? Platform::ToString(launch->error) : std::string("review flow timed out"));
        }
    } catch (const std::exception& e) {
        // The player can still rate on the store page.
        Platform::OpenURL(StorePageUrl());
        Debug::LogError(std::string("Game services: the review flow failed: ") + e.what());
    }
}

Engine::Task<> GameServices::ShowInAppUpdate(bool forceUpdate) {
    try {
        // Lives in the coroutine frame, so the same client stays alive across both waits.
        Platform::AppUpdateManager client;
        const std::optional<std::optional<Platform::AppUpdateInfo>> info = co_await Within(client.GetAppUpdateInfo());
        // There are two layers: the outer one is empty after a time-out, the inner one when the
        // platform gave no info. Both, and a state other than available, end the method without a
        // log.
        if (!info || !*info || (*info)->updateAvailability != Platform::UpdateAvailability::UpdateAvailable) co_return;
        // The immediate flow, with and without forceUpdate; asset packs may not be deleted.
        Platform::AppUpdateOptions options;
        options.type = Platform::AppUpdateType::Immediate;
        options.allowAssetPackDeletion = false;
        const std::optional<Platform::AppUpdateStatus> status = co_await Within(client.StartUpdate(**info, options));
        if (!status) {
            Debug::LogError("Game services: the update flow timed out");
            co_return;
        }
        client.CompleteUpdate();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Game services: the update check failed: ") + e.what());
    }
}

void GameServices::Reset() {
    // Answers and deadlines still pending hold the old number, so they neither call the game nor
    // touch the new run's queue.
    ++g_run;
    IsLoadingScore = false;
    // The waiting requests are dropped without an answer: their callbacks are not called.
    LoadScoreRequests.clear();
    m_ReviewManager.reset();
    m_OnUserLoginSucceeded = nullptr;
}

} // namespace Zandu::Service
