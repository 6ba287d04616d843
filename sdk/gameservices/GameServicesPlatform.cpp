/*
 * Answers social, review and update calls from file-level state and one JSON-lines file. Score and
 * achievement reports pass through `Answer`, which defers the work by a frame, and are appended by
 * `Write`; score queries read the same file back through `ReadScores`. Review and update calls are
 * coroutines that yield once and then answer from their own switches, so `Social::SetResponses`
 * does not affect them. The state has no lock of its own. `OpenURL` stands apart and starts a
 * separate process.
 */
#include "sdk/gameservices/GameServicesPlatform.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/platform/FileReader.h"
#include "engine/platform/Window.h"
#include "sdk/common/JsonLines.h"

// POSIX leaves the declaration of `environ` to the program; it is handed to the opener so that the
// child sees the same desktop session.
extern char** environ;

namespace Sdk::GameServices {

namespace {

namespace fs = std::filesystem;

JsonLines& Records() {
    static JsonLines lines("gameservices.jsonl");
    return lines;
}

Responses g_responses = Responses::Normal;
// Shared by every `ReviewManager`, not kept per object; the values here match what `ResetOutcome`
// restores.
ReviewErrorCode g_reviewRequest = ReviewErrorCode::PlayStoreNotFound;
ReviewErrorCode g_reviewLaunch = ReviewErrorCode::NoError;
bool g_updateAvailable = false;
int g_updatesStarted = 0;

int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

/// Runs `work` on the next frame, as the platform answers; never with Never, throws at once with Throw.
void Answer(std::function<void()> work) {
    // Thrown on the caller's own stack before anything is queued, so the exception leaves the
    // public call itself and its callback does not run.
    if (g_responses == Responses::Throw) throw std::runtime_error("the game-services platform failed");
    // The work is dropped here, and the caller's callback with it.
    if (g_responses == Responses::Never) return;
    // The lambda captures nothing and takes the work as a parameter on purpose: parameters are
    // kept in the coroutine frame, whereas captures would stay in the temporary lambda, which is
    // gone before the coroutine resumes.
    [](std::function<void()> w) -> Engine::Task<> {
        co_await Engine::Tasks::Yield();
        w();
    }(std::move(work)).Forget();
}

// Puts "event" ahead of the caller's fields, which keep their order. A field that is itself named
// "event" would replace the event name that `ReadScores` filters on.
void Write(const std::string& event, Engine::OrderedJson fields) {
    Engine::OrderedJson line = Engine::OrderedJson::object();
    line["event"] = event;
    for (auto& [key, value] : fields.items()) line[key] = std::move(value);
    Records().Append(std::move(line));
}

/// Every score recorded for `leaderboardId`: the best per user, best first, ranked.
std::vector<Score> ReadScores(const std::string& leaderboardId) {
    std::map<std::string, Score> best;
    Engine::FileReader::Failure failure = Engine::FileReader::Failure::None;
    std::string error;
    const std::optional<std::string> text = Engine::FileReader::ReadText(Records().Path(), &error, &failure);
    if (!text) {
        // A missing file just means that nothing has been recorded yet, so it gives an empty list
        // without an error in the log.
        if (failure != Engine::FileReader::Failure::Missing) Engine::Log::Error("Game services: " + error);
        return {};
    }
    std::istringstream lines(*text);
    std::string line;
    while (std::getline(lines, line)) {
        // Achievement and review records share this file, hence the filter on "event". The object
        // check has to come before the member lookups, because `value()` throws on other kinds of
        // JSON.
        const std::optional<Engine::Json> record = Engine::ParseJson(line);
        // A damaged line costs only itself.
        if (!record || !record->is_object() || record->value("event", "") != "score" ||
            record->value("leaderboard", "") != leaderboardId || !(*record)["value"].is_number_integer())
            continue;
        // The rank stays 0 until the sort below has settled the order.
        Score score{leaderboardId, (*record)["value"].get<int64_t>(), record->value("user", ""), 0,
                    record->value("time", int64_t{0})};
        auto it = best.find(score.userID);
        // The strict comparison keeps the earlier record, and its date, when a user repeats the
        // same best value.
        if (it == best.end() || score.value > it->second.value) best[score.userID] = score;
    }
    std::vector<Score> scores;
    for (auto& [user, score] : best) scores.push_back(score);
    // The map hands the scores over in user-id order and the stable sort keeps that order for
    // ties. Values a=50, b=80, c=80 give b rank 1, c rank 2 and a rank 3: equal scores still get
    // different ranks.
    std::stable_sort(scores.begin(), scores.end(), [](const Score& a, const Score& b) { return a.value > b.value; });
    for (std::size_t i = 0; i < scores.size(); ++i) scores[i].rank = static_cast<int32_t>(i + 1);
    return scores;
}

} // namespace

// --- social platform -------------------------------------------------------------------------------------

LocalUser& Social::localUser() {
    static LocalUser user;
    return user;
}

void LocalUser::LoadFriends(std::function<void(bool)> done) {
    // The sign-in state is read from the shared user when the answer runs, not when the call is
    // made. The `friends` list is left as it is.
    Answer([done = std::move(done)] {
        if (done) done(Social::localUser().authenticated);
    });
}

void Social::ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) {
    // The arguments are captured by value because the caller's references may be gone by the next
    // frame.
    Answer([score, leaderboardId, done = std::move(done)] {
        // Checked a frame after the call, so a sign-in or sign-out in between counts. A signed-out
        // user gets `done(false)` and nothing is recorded.
        const bool ok = localUser().authenticated;
        if (ok) Write("score", {{"leaderboard", leaderboardId}, {"user", localUser().id}, {"value", score}});
        if (done) done(ok);
    });
}

void Social::ReportProgress(const std::string& achievementId, double progress, std::function<void(bool)> done) {
    Answer([achievementId, progress, done = std::move(done)] {
        const bool ok = localUser().authenticated;
        if (ok) Write("achievement", {{"achievement", achievementId}, {"user", localUser().id}, {"progress", progress}});
        if (done) done(ok);
    });
}

void Social::LoadScores(const std::string& leaderboardId, std::function<void(std::vector<Score>)> done) {
    Answer([leaderboardId, done = std::move(done)] {
        if (done) done(ReadScores(leaderboardId));
    });
}

void Social::LoadUsers(const std::vector<std::string>& userIds, std::function<void(std::vector<UserProfile>)> done) {
    // The local user is the one profile known here. Other ids are left out, so the answer can be
    // shorter than the request and must not be matched to it by position.
    Answer([userIds, done = std::move(done)] {
        std::vector<UserProfile> users;
        for (const std::string& id : userIds)
            if (id == localUser().id) users.push_back({id, localUser().userName});
        if (done) done(std::move(users));
    });
}

void Leaderboard::LoadScores(std::function<void(bool)> done) {
    // The board object lives as long as the caller keeps it; the answer must not outlive it.
    Answer([this, done = std::move(done)] {
        // `id` and the range are read when the answer runs, so changes made after the call still
        // take effect.
        std::vector<Score> all = ReadScores(id);
        // Cleared first, so that a score from an earlier load does not linger. The search below
        // covers the whole list, so the user's score is found even when it lies outside the
        // requested range.
        localUserScore.reset();
        for (const Score& s : all)
            if (s.userID == Social::localUser().id) localUserScore = s;
        // Turns the 1-based first rank into an index, with anything below 1 taken as 1. With five
        // scores, `rangeFrom` 3 and `rangeCount` 2 give indexes 2 and 3, that is ranks 3 and 4; a
        // start past the end gives an empty list.
        const std::size_t from = static_cast<std::size_t>(std::max(1, rangeFrom) - 1);
        const std::size_t count = static_cast<std::size_t>(std::max(0, rangeCount));
        scores.clear();
        for (std::size_t i = from; i < all.size() && scores.size() < count; ++i) scores.push_back(all[i]);
        if (done) done(true);
    });
}

void Social::ShowLeaderboardUI() { Engine::Log::Info("Game services: the leaderboards screen would open here"); }

void Social::ShowAchievementsUI() { Engine::Log::Info("Game services: the achievements screen would open here"); }

std::shared_ptr<Leaderboard> Social::CreateLeaderboard() { return std::make_shared<Leaderboard>(); }

void Social::SetResponses(Responses responses) { g_responses = responses; }

Responses Social::responses() { return g_responses; }

void Social::Reset() {
    g_responses = Responses::Normal;
    // Assigned in place, so references already taken from `localUser()` stay valid. The review and
    // update switches have resets of their own.
    localUser() = LocalUser();
}

std::string Social::LogPath() { return Records().Path(); }

// --- review ------------------------------------------------------------------------------------------------

std::string ToString(ReviewErrorCode code) {
    switch (code) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::ErrorRequestingFlow: return "ErrorRequestingFlow";
    case ReviewErrorCode::PlayStoreNotFound: return "PlayStoreNotFound";
    case ReviewErrorCode::InvalidRequest: return "InvalidRequest";
    case ReviewErrorCode::ErrorLaunchingFlow: return "ErrorLaunchingFlow";
    }
    // Reached just for a value outside the enumerators, such as one made by a cast.
    return "ErrorRequestingFlow";
}

Engine::Task<ReviewResult<PlayReviewInfo>> ReviewManager::RequestReviewFlow() {
    co_await Engine::Tasks::Yield();
    ReviewResult<PlayReviewInfo> answer;
    // Read after the yield, so an outcome set while the request is waiting still applies. `result`
    // stays empty on every error.
    answer.error = g_reviewRequest;
    if (answer.error == ReviewErrorCode::NoError) answer.result = PlayReviewInfo{"review-" + std::to_string(NowMs())};
    co_return answer;
}

Engine::Task<ReviewResult<bool>> ReviewManager::LaunchReviewFlow(PlayReviewInfo info) {
    co_await Engine::Tasks::Yield();
    ReviewResult<bool> answer;
    answer.error = g_reviewLaunch;
    if (answer.error == ReviewErrorCode::NoError) {
        // The token is recorded as given and is not compared with the one from the request.
        Write("review", {{"token", info.token}});
        answer.result = true;
    }
    co_return answer;
}

void ReviewManager::SetOutcome(ReviewErrorCode request, ReviewErrorCode launch) {
    g_reviewRequest = request;
    g_reviewLaunch = launch;
}

void ReviewManager::ResetOutcome() { SetOutcome(ReviewErrorCode::PlayStoreNotFound, ReviewErrorCode::NoError); }

// --- update ------------------------------------------------------------------------------------------------

Engine::Task<std::optional<AppUpdateInfo>> AppUpdateManager::GetAppUpdateInfo() {
    co_await Engine::Tasks::Yield();
    AppUpdateInfo info;
    // Only the availability is filled in; `availableVersionCode` keeps its default 0 even when an
    // update is reported.
    info.updateAvailability = g_updateAvailable ? UpdateAvailability::UpdateAvailable : UpdateAvailability::UpdateNotAvailable;
    co_return std::optional<AppUpdateInfo>(info);
}

Engine::Task<AppUpdateStatus> AppUpdateManager::StartUpdate(AppUpdateInfo info, AppUpdateOptions options) {
    ++g_updatesStarted;
    Engine::Log::Info(std::string("Game services: the ") + (options.type == AppUpdateType::Immediate ? "immediate" : "flexible") +
                      " update flow would run here");
    co_await Engine::Tasks::Yield();
    // Both update types end here; installing is the separate `CompleteUpdate` call.
    co_return AppUpdateStatus::Downloaded;
}

void AppUpdateManager::CompleteUpdate() { Engine::Log::Info("Game services: the downloaded update would be installed here"); }

void AppUpdateManager::SetUpdateAvailable(bool available) { g_updateAvailable = available; }

int AppUpdateManager::updatesStarted() { return g_updatesStarted; }

void AppUpdateManager::Reset() {
    g_updateAvailable = false;
    g_updatesStarted = 0;
}

// --- opener ------------------------------------------------------------------------------------------------

void OpenURL(const std::string& url) {
    if (!Engine::Window::IsOpen() || Engine::Window::IsOffscreen()) {
        Engine::Log::Info("Open URL (no screen to open it on): " + Engine::Log::Escape(url));
        return;
    }
    // The address is one argument of the opener, never a shell's text.
    std::vector<char*> argv{const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // `posix_spawnp` searches the PATH and returns an error number instead of setting `errno`, so
    // any nonzero result means that no child was started.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) {
        Engine::Log::Info("Open URL (no desktop opener): " + Engine::Log::Escape(url));
        return;
    }
    // Tells that the opener was started, not that it managed to open the address; its exit status
    // is not looked at.
    Engine::Log::Info("Open URL: " + Engine::Log::Escape(url));
    // Reaped off the main thread, so that a slow opener never holds a frame and no zombie stays.
    std::thread([pid] {
        int status = 0;
        // Blocks until the opener exits. The thread outlives this call, which is why `pid` is
        // captured by value.
        waitpid(pid, &status, 0);
    }).detach();
}

} // namespace Sdk::GameServices
