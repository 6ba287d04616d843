// A player process killed at any moment keeps every stage result it had saved: a child plays and saves
// results in a loop and reports each one that landed through a pipe; the parent kills it at a random point,
// reopens the store and looks for every reported result.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <map>
#include <random>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/game/progress/ProgressFixture.h"

namespace Quenza::Gulmora::Testing {
namespace {

/// One saved result as the child reports it.
struct Report {
    int32_t stage = 0; ///< the stage reached after the win
    int32_t stars = 0; ///< its stars
};

class KillTest : public ProgressTest {
protected:
    /// The child's life: resumes from the store, then wins stage after stage, reporting each saved one.
    [[noreturn]] void PlayUntilKilled(int out) {
        if (!Engine::PlayerPrefs::Open((m_Folder / "prefs.db").string())) _exit(3);
        StartManager();
        for (int i = 0; i < 100000; ++i) {
            Engine::PlayerLoop::Step(0.25f); // past the guard between two real saves
            const int32_t next = Player().stage + 1;
            const int32_t secondsLeft = (next * 37) % 90; // stars 1 to 3, varying
            if (!manager->OnCompleteStage(Result(true, next, secondsLeft))) _exit(4);
            // The save is committed on the store's writer thread: a result counts as saved once it landed.
            if (!Engine::PlayerPrefs::Flush()) _exit(6);
            const Report report{next, Result(true, next, secondsLeft)->CalcStar(false)};
            if (write(out, &report, sizeof report) != static_cast<ssize_t>(sizeof report)) _exit(5);
        }
        _exit(0);
    }

    /// Reads whole reports until the pipe is empty and closed, or `waitMs` pass without one.
    static void ReadReports(int in, std::vector<Report>& into, int waitMs) {
        Report report;
        pollfd fd{in, POLLIN, 0};
        while (poll(&fd, 1, waitMs) > 0) {
            const ssize_t n = read(in, &report, sizeof report);
            if (n <= 0) return;
            ASSERT_EQ(n, static_cast<ssize_t>(sizeof report)); // writes of this size are atomic on a pipe
            into.push_back(report);
        }
    }
};

TEST_F(KillTest, EveryResultReportedAsSavedSurvivesASigkillAtARandomPoint) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::map<int32_t, int32_t> saved; // stage -> stars, over every run
    int32_t reached = 0;

    for (int run = 0; run < 12; ++run) {
        StopManager();
        Engine::PlayerPrefs::Close();
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            PlayUntilKilled(fds[1]);
        }
        close(fds[1]);
        std::vector<Report> reports;
        // Wait for the first report, so that the kill lands in the loop, then a random while more.
        Report first;
        pollfd fd{fds[0], POLLIN, 0};
        ASSERT_GT(poll(&fd, 1, 60000), 0) << "the child never reported";
        ASSERT_EQ(read(fds[0], &first, sizeof first), static_cast<ssize_t>(sizeof first));
        reports.push_back(first);
        usleep(std::uniform_int_distribution<useconds_t>(0, 40000)(random));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself: " << status;
        ReadReports(fds[0], reports, 0);
        close(fds[0]);

        for (const Report& r : reports) {
            EXPECT_EQ(r.stage, reached + 1) << "the child did not resume where the last run left off";
            reached = r.stage;
            saved[r.stage] = r.stars;
        }

        ASSERT_TRUE(Engine::PlayerPrefs::Open((m_Folder / "prefs.db").string()));
        StartManager();
        // The result being saved when the kill came may have landed too, but nothing less than reported.
        ASSERT_GE(Player().stage, reached);
        ASSERT_LE(Player().stage, reached + 1);
        reached = Player().stage;
        std::map<int32_t, int32_t> stored;
        for (const auto& entry : Player().stageStars) stored[entry.k] = entry.v;
        for (const auto& [stage, stars] : saved) EXPECT_EQ(stored[stage], stars) << "stage " << stage;
        if (stored.count(reached) != 0) saved[reached] = stored[reached];
    }
    EXPECT_GE(saved.size(), 12u);
}

} // namespace
} // namespace Quenza::Gulmora::Testing
