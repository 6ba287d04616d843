/*
 * Pins down where in a frame coroutines run, what each kind of wait holds back, and what ends a
 * routine early. Progress is read from counters, a local log or the shared journal, where the
 * host's own Update and LateUpdate lines give the position within the frame. StartCoroutine runs
 * the body to its first co_yield at once, and stepped frames then move it on. A counter that rises
 * once per step therefore reads one more than the number of frames it was stepped in.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "tests/engine/core/CoreFixture.h"

namespace Engine::Testing {
namespace {

using Lines = std::vector<std::string>;

/// A host that journals its frame hooks, so routine steps can be placed within the frame.
struct Host : MonoBehaviour {
    void Update() override { Journal().push_back("Update"); }
    void LateUpdate() override { Journal().push_back("LateUpdate"); }
};

// Takes three steps: one at the start and one in each of the next two frames. The last one raises
// the counter but journals nothing, so the end shows in the counter alone.
IEnumerator Steps(int& counter) {
    ++counter;
    Journal().push_back("step 1");
    co_yield nullptr;
    ++counter;
    Journal().push_back("step 2");
    co_yield nullptr;
    ++counter;
}

IEnumerator Inner(std::vector<std::string>& log) {
    log.push_back("inner 1");
    co_yield nullptr;
    log.push_back("inner 2");
}

// Yields another routine rather than a wait, so "outer 2" has to come after everything Inner logs.
IEnumerator Outer(std::vector<std::string>& log) {
    log.push_back("outer 1");
    co_yield Inner(log);
    log.push_back("outer 2");
}

// Has no end of its own, so the counter tells exactly how often it was resumed. The counter is
// held by reference and must outlive the last step.
IEnumerator Forever(int& counter) {
    for (;;) {
        ++counter;
        co_yield nullptr;
    }
}

class CoroutineTest : public CoreTest {
protected:
    // The extra frame takes the host past its start. The second clear then drops the Update and
    // LateUpdate lines of that frame, so a test's journal begins with its own first step.
    void SetUp() override {
        CoreTest::SetUp();
        Journal().clear();
        host = GameObject::Create("Host")->AddComponent<Host>();
        Frames(1); // Start
        Journal().clear();
    }
    Host* host = nullptr;
};

TEST_F(CoroutineTest, FirstStepRunsInsideStartThenOnePerFrameAfterUpdate) {
    int counter = 0;
    Coroutine c = host->StartCoroutine(Steps(counter));
    EXPECT_TRUE(c);
    EXPECT_EQ(counter, 1) << "the first step runs inside StartCoroutine";
    Frames(1);
    EXPECT_EQ(Journal(), (Lines{"step 1", "Update", "step 2", "LateUpdate"}));
    // The first of these frames runs the third and last step; the second finds nothing left to
    // run.
    Frames(2);
    EXPECT_EQ(counter, 3);
    EXPECT_EQ(host->coroutineCount(), 0) << "a finished routine is gone";
}

TEST_F(CoroutineTest, NestedRoutineRunsAtOnceAndTheCallerGoesOnWhenItEnds) {
    std::vector<std::string> log;
    host->StartCoroutine(Outer(log));
    EXPECT_EQ(log, (Lines{"outer 1", "inner 1"}));
    Frames(1);
    // "inner 2" and "outer 2" fall in the same frame: the hand-back to the caller costs no frame
    // of its own.
    EXPECT_EQ(log, (Lines{"outer 1", "inner 1", "inner 2", "outer 2"}));
}

TEST_F(CoroutineTest, ScaledWaitsFreezeAtTimeScaleZeroRealtimeWaitsDoNot) {
    bool scaledDone = false;
    bool realDone = false;
    // The lambda takes its state as a parameter and captures nothing. Parameters are kept in the
    // coroutine's own frame, while captures live in the closure, a temporary that is gone after
    // this statement although the routine still has to resume.
    host->StartCoroutine([](bool& done) -> IEnumerator {
        co_yield WaitForSeconds(0.5f);
        done = true;
    }(scaledDone));
    host->StartCoroutine([](bool& done) -> IEnumerator {
        co_yield WaitForSecondsRealtime(0.5f);
        done = true;
    }(realDone));
    Time::SetTimeScale(0.0f);
    // 30 frames are 0.6 s of real time, enough for the realtime wait, and no scaled time at all.
    // Later 24 frames bring the scaled wait to 0.48 s, and two more take it past 0.5 s.
    Frames(30, 0.02f);
    EXPECT_TRUE(realDone);
    EXPECT_FALSE(scaledDone);
    Time::SetTimeScale(1.0f);
    Frames(24, 0.02f);
    EXPECT_FALSE(scaledDone);
    Frames(2, 0.02f);
    EXPECT_TRUE(scaledDone);
}

// A condition that owns what it reads, in a routine that ends right after the wait, met at once or later. It is
// a named local: GCC 12 destroys a closure made inside a co_yield operand twice (see WaitUntil).
TEST_F(CoroutineTest, AConditionOwningItsStateOutlivesNoneOfIt) {
    for (bool atOnce : {true, false}) {
        auto answer = std::make_shared<std::optional<bool>>();
        // Set before the start, the condition already holds when it is first asked. Otherwise the
        // wait spans two frames until the value arrives below.
        if (atOnce) *answer = true;
        bool seen = false;
        host->StartCoroutine([](std::shared_ptr<std::optional<bool>> a, bool& s) -> IEnumerator {
            auto answered = [a] { return a->has_value(); };
            co_yield WaitUntil(answered);
            s = a->value();
        }(answer, seen));
        Frames(2);
        *answer = true;
        Frames(2);
        // The routine has ended and let go of its copies, so this drops the last reference. A copy
        // released twice would have freed the value while the test still held it.
        answer.reset();
        Frames(2);
        EXPECT_TRUE(seen) << atOnce;
    }
}

TEST_F(CoroutineTest, ConditionEndOfFrameAndFixedWaits) {
    bool flag = false;
    std::vector<std::string> log;
    host->StartCoroutine([](bool& f, std::vector<std::string>& l) -> IEnumerator {
        // This closure captures just a reference, so unlike the owning one in the test above it
        // has nothing to release.
        co_yield WaitUntil([&f] { return f; });
        l.push_back("until");
        co_yield WaitWhile([&f] { return f; });
        l.push_back("while");
    }(flag, log));
    host->StartCoroutine([]() -> IEnumerator {
        co_yield WaitForEndOfFrame();
        Journal().push_back("end of frame");
        co_yield WaitForFixedUpdate();
        Journal().push_back("fixed");
    }());
    Frames(2);
    EXPECT_TRUE(log.empty());
    // One frame with the flag up ends the first wait and leaves the routine in WaitWhile; one
    // frame with it down ends that wait too.
    flag = true;
    Frames(1);
    flag = false;
    Frames(1);
    EXPECT_EQ(log, (Lines{"until", "while"}));
    const Lines& j = Journal();
    const auto endAt = std::find(j.begin(), j.end(), "end of frame");
    // The entry was made in the first of four frames, so it has neighbours on both sides in the
    // journal and both can be read.
    ASSERT_NE(endAt, j.end());
    EXPECT_EQ(*(endAt - 1), "LateUpdate") << "after the frame's LateUpdate";
    EXPECT_EQ(*(endAt + 1), "fixed") << "the next fixed step comes before the next Update";
}

TEST_F(CoroutineTest, RoutinesStopWithTheirHost) {
    int deactivated = 0, destroyed = 0, stopped = 0, disabledOnly = 0;
    host->StartCoroutine(Forever(deactivated));
    auto* second = host->gameObject()->AddComponent<Host>();
    Frames(1);

    host->gameObject()->SetActive(false);
    EXPECT_EQ(host->coroutineCount(), 0);
    Frames(2);
    // One step at the start and one in the frame before the deactivation; the two frames after it
    // add none.
    EXPECT_EQ(deactivated, 2);
    host->gameObject()->SetActive(true);

    Coroutine c = host->StartCoroutine(Forever(stopped));
    // Stopped before a frame has passed, so the count stays at the single step taken inside
    // StartCoroutine.
    host->StopCoroutine(c);
    Frames(2);
    EXPECT_EQ(stopped, 1);

    host->StartCoroutine(Forever(disabledOnly));
    host->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(disabledOnly, 3) << "disabling the script alone keeps its routines";

    second->StartCoroutine(Forever(destroyed));
    Object::Destroy(second);
    Frames(3);
    EXPECT_EQ(destroyed, 2) << "stepped once more in the frame of the deferred destroy";
}

TEST_F(CoroutineTest, ARoutineMayDestroyItsOwnHost) {
    struct SelfDestruct : MonoBehaviour {
        // A member routine keeps `this` in its frame. After the destroy that pointer dangles, so
        // the rest of the body touches only log, which belongs to the test.
        IEnumerator Run(std::vector<std::string>& log) {
            log.push_back("before");
            co_yield nullptr;
            Object::DestroyImmediate(gameObject());
            log.push_back("after destroy"); // the frame is still alive here
            co_yield nullptr;
            log.push_back("never");
        }
    };
    std::vector<std::string> log;
    auto* script = GameObject::Create("Doomed")->AddComponent<SelfDestruct>();
    Ref<SelfDestruct> ref = script;
    script->StartCoroutine(script->Run(log));
    Frames(3);
    EXPECT_FALSE(ref);
    EXPECT_EQ(log, (Lines{"before", "after destroy"}));
}

TEST_F(CoroutineTest, InactiveHostsAndFailingRoutinesAreReported) {
    LogCapture log;
    host->gameObject()->SetActive(false);
    int counter = 0;
    // Calling Forever merely builds the routine. As the start is refused, its body never begins:
    // the returned handle reads false and the counter stays at 0.
    EXPECT_FALSE(host->StartCoroutine(Forever(counter)));
    EXPECT_EQ(counter, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "inactive"));

    host->gameObject()->SetActive(true);
    host->StartCoroutine([]() -> IEnumerator {
        co_yield nullptr;
        // Thrown after the first yield, so it arises while the loop steps the routine and not
        // inside StartCoroutine. It ends up in the log and the routine is dropped, while the frame
        // loop carries on.
        throw std::runtime_error("routine failed");
    }());
    Frames(2);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "routine failed"));
    EXPECT_EQ(host->coroutineCount(), 0);
}

TEST_F(CoroutineTest, WaitsForAnotherRoutineOrAnythingWithIsDone) {
    // Shares no base with the engine's own waits; offering IsDone() is enough to be yielded. It
    // holds a pointer, so it sees the flag change after the wait has begun.
    struct Handle {
        const bool* done;
        bool IsDone() const { return *done; }
    };
    bool loaded = false;
    int counter = 0;
    std::vector<std::string> log;
    Coroutine worker = host->StartCoroutine(Steps(counter));
    host->StartCoroutine([](Coroutine w, const bool* l, std::vector<std::string>& out) -> IEnumerator {
        co_yield w;
        out.push_back("worker done");
        co_yield Handle{l};
        out.push_back("handle done");
    }(worker, &loaded, log));
    Frames(3);
    EXPECT_EQ(log, (Lines{"worker done"}));
    loaded = true;
    Frames(1);
    EXPECT_EQ(log, (Lines{"worker done", "handle done"}));
}

// Yields before it logs, so starting it leaves no trace and each frame adds one tag. The tag is
// taken by value because the argument is a temporary and the routine needs its own copy in later
// frames.
IEnumerator Tagged(std::vector<std::string>& log, std::string tag) {
    for (;;) {
        co_yield nullptr;
        log.push_back(tag);
    }
}

TEST_F(CoroutineTest, StoppingSomeRoutinesKeepsTheOthersRunningInStartOrder) {
    auto* a = GameObject::Create("A")->AddComponent<Host>();
    auto* b = GameObject::Create("B")->AddComponent<Host>();
    Frames(1);
    std::vector<std::string> log;
    host->StartCoroutine(Tagged(log, "h1"));
    a->StartCoroutine(Tagged(log, "a1"));
    b->StartCoroutine(Tagged(log, "b1"));
    host->StartCoroutine(Tagged(log, "h2"));
    const Coroutine a2 = a->StartCoroutine(Tagged(log, "a2"));
    b->StartCoroutine(Tagged(log, "b2"));
    host->StartCoroutine(Tagged(log, "h3"));
    const Coroutine a3 = a->StartCoroutine(Tagged(log, "a3"));
    const Coroutine a4 = a->StartCoroutine(Tagged(log, "a4"));
    Frames(1);
    // Routines step in the order they were started across all hosts, not grouped by host.
    EXPECT_EQ(log, (Lines{"h1", "a1", "b1", "h2", "a2", "b2", "h3", "a3", "a4"}));

    // From the middle of a host's routines, then the one that took its place, then a whole host.
    a->StopCoroutine(a2);
    a->StopCoroutine(a4);
    host->StopCoroutine(a3); // another host's routine is not this host's to stop
    b->StopAllCoroutines();
    // a1 and a3 remain, since the request to stop a3 went to the wrong host and had no effect.
    EXPECT_EQ(a->coroutineCount(), 2);
    EXPECT_EQ(b->coroutineCount(), 0);
    log.clear();
    Frames(1);
    EXPECT_EQ(log, (Lines{"h1", "a1", "h2", "h3", "a3"}));

    // Most of the list is stopped now; a routine started after that still runs last.
    a->StopCoroutine(a3);
    // Takes a1 along with the object, so h1, h2 and h3 are what is left of the nine.
    Object::DestroyImmediate(a->gameObject());
    host->StartCoroutine(Tagged(log, "h4"));
    log.clear();
    Frames(2);
    EXPECT_EQ(log, (Lines{"h1", "h2", "h3", "h4", "h1", "h2", "h3", "h4"}));
    EXPECT_EQ(host->coroutineCount(), 4);
}

TEST_F(CoroutineTest, AStoppedRoutineEndsItsLocalsAtOnceAndTheyMayStopAndStartRoutines) {
    // Lives as a local of a routine, so its callback runs when the coroutine's frame is destroyed.
    // It is built in place from the function, so no temporary guard can fire the callback early.
    struct Guard {
        std::function<void()> onEnd;
        ~Guard() { onEnd(); }
    };
    auto* other = GameObject::Create("Other")->AddComponent<Host>();
    Frames(1);
    std::vector<std::string> log;
    int sibling = 0, started = 0;
    Coroutine siblingRoutine;
    host->StartCoroutine([](std::function<void()> end) -> IEnumerator {
        Guard guard{std::move(end)};
        for (;;) co_yield nullptr;
    }([&] {
        log.push_back("ended");
        host->StopCoroutine(siblingRoutine); // already being stopped with the rest of the host's routines
        other->StartCoroutine(Forever(started));
    }));
    // Assigned after the guarded routine has started. The callback holds this variable by
    // reference, so it finds the handle in it when it runs.
    siblingRoutine = host->StartCoroutine(Forever(sibling));
    Frames(1);

    host->StopAllCoroutines();
    EXPECT_EQ(log, (Lines{"ended"})) << "the frame ends with the stop, not at the next frame";
    EXPECT_EQ(host->coroutineCount(), 0);
    EXPECT_EQ(other->coroutineCount(), 1);
    EXPECT_EQ(started, 1);
    Frames(2);
    EXPECT_EQ(sibling, 2);
    // One step as the callback started it, then one in each of the two frames. The sibling stays
    // at 2, stopped with its host.
    EXPECT_EQ(started, 3);
    EXPECT_EQ(log.size(), 1u);
}

// A routine's local may destroy the host as the routine is stopped; the host's other routines, stopped with
// it, must not reach the host once it is gone, whichever way the routines were stopped.
TEST_F(CoroutineTest, ALocalThatDestroysTheHostWhenItsRoutineStopsLeavesTheOtherRoutinesSound) {
    struct Guard {
        std::function<void()> onEnd;
        ~Guard() { onEnd(); }
    };
    struct Case {
        const char* name;
        void (*stop)(Host* host);
    };
    const Case cases[] = {
        {"stopping them all", [](Host* h) { h->StopAllCoroutines(); }},
        {"deactivating the host", [](Host* h) { h->gameObject()->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* doomed = GameObject::Create("Doomed")->AddComponent<Host>();
        Ref<Host> ref = doomed;
        int before = 0, after = 0;
        // The guarded routine is started between two plain ones, so the host disappears while it
        // has a neighbour on either side.
        doomed->StartCoroutine(Forever(before));
        doomed->StartCoroutine([](std::function<void()> end) -> IEnumerator {
            Guard guard{std::move(end)};
            for (;;) co_yield nullptr;
        }([doomed] { Object::DestroyImmediate(doomed->gameObject()); }));
        doomed->StartCoroutine(Forever(after));
        Frames(1);
        // In the second case the object is destroyed from within its own SetActive(false) call.
        c.stop(doomed);
        EXPECT_FALSE(ref);
        Frames(2);
        // One step at the start and one in the single frame before the stop; the two frames after
        // it add nothing to either counter.
        EXPECT_EQ(before, 2);
        EXPECT_EQ(after, 2);
    }
}

} // namespace
} // namespace Engine::Testing
