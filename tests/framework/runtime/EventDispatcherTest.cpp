/*
 * Exercises the typed event dispatcher: listeners register as an object and method pair or as a
 * callable held by a subscription handle, and a raise reaches them at once or, when debounced,
 * from a later player loop step. Handlers append to a shared or local list, so one comparison
 * checks order, count and payload together. The dispatcher is static and its registrations are not
 * tied to the fixture, so tests remove their listeners or let them end with their owner, and
 * compare the lookup count with a starting value instead of zero. Time advances through
 * PlayerLoop::Step, so nothing here sleeps.
 */
#include "framework/runtime/EventDispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "framework/utilities/ZUtil.h"

namespace {

using Zandu::EventDispatcher;

// Built as ScoreChangedEvent{{}, 1}: the empty braces initialise the BaseEvent part and the second
// item sets value.
struct ScoreChangedEvent : Zandu::BaseEvent {
    ZANDU_EVENT(ScoreChangedEvent)
    int value = 0;
};

// Has the same layout as ScoreChangedEvent, so the tests that use both show that listeners are
// chosen by type and not by content.
struct LivesChangedEvent : Zandu::BaseEvent {
    ZANDU_EVENT(LivesChangedEvent)
    int value = 0;
};

namespace other {
// Same simple name as above in another namespace: shares the key, must never reach the other type's listeners.
struct ScoreChangedEvent : Zandu::BaseEvent {
    // The macro receives the bare name without its namespace, which is how two types come to share
    // one key.
    ZANDU_EVENT(ScoreChangedEvent)
    std::string text;
};
}  // namespace other

// Shared by the handlers of all tests here; SetUp empties it, and some tests clear it between
// raises to look at one raise alone.
std::vector<std::string> g_calls;

// Stands for a listener that is not an engine object. Its two handlers take the event by const
// reference and by value, so both signatures are covered.
struct Receiver : Zandu::EventReceiver {
    explicit Receiver(std::string n) : name(std::move(n)) {}
    std::string name;
    // Runs after the call has been recorded, which lets a test remove or destroy listeners in the
    // middle of a raise.
    std::function<void()> onScore;
    void OnScore(const ScoreChangedEvent& e) {
        g_calls.push_back(name + ":" + std::to_string(e.value));
        if (onScore) onScore();
    }
    void OnLives(LivesChangedEvent e) { g_calls.push_back(name + ":lives" + std::to_string(e.value)); }
};

// A listener whose lifetime belongs to the engine: it goes away with its game object and not
// through a C++ owner.
struct ScriptListener : Engine::MonoBehaviour {
    void OnScore(const ScoreChangedEvent& e) { g_calls.push_back("script:" + std::to_string(e.value)); }
};

class EventDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        g_calls.clear();
    }
    void TearDown() override { Engine::PlayerLoop::Reset(); }

    static void Raise(int value) { EventDispatcher::Raise(ScoreChangedEvent{{}, value}); }
};

TEST_F(EventDispatcherTest, ListenersRunInRegistrationOrderOncePerIdentity) {
    const int before = EventDispatcher::DelegateLookupCount();
    Receiver a("A"), b("B"), c("C");
    EventDispatcher::AddListener(&a, &Receiver::OnScore);
    EventDispatcher::AddListener(&b, &Receiver::OnScore);
    EventDispatcher::AddListener(&c, &Receiver::OnScore);
    EventDispatcher::AddListener(&a, &Receiver::OnScore);  // same object and method: ignored
    EventDispatcher::AddListener(&a, &Receiver::OnLives);  // another type
    // Five calls add four entries. The repeated pair of a and OnScore is dropped, while a with
    // OnLives counts as a separate listener.
    EXPECT_EQ(EventDispatcher::DelegateLookupCount(), before + 4);

    Raise(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A:1", "B:1", "C:1"}));

    EventDispatcher::RemoveListener(&b, &Receiver::OnScore);
    EventDispatcher::RemoveListener(&b, &Receiver::OnScore);  // not registered any more: ignored
    // The two removals of b lower the count by one, from before + 4 to before + 3.
    EXPECT_EQ(EventDispatcher::DelegateLookupCount(), before + 3);
    g_calls.clear();
    Raise(2);
    EventDispatcher::Raise(LivesChangedEvent{{}, 5});
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A:2", "C:2", "A:lives5"}));

    EventDispatcher::RemoveListener(&a, &Receiver::OnScore);
    EventDispatcher::RemoveListener(&c, &Receiver::OnScore);
    EventDispatcher::RemoveListener(&a, &Receiver::OnLives);
    EXPECT_EQ(EventDispatcher::DelegateLookupCount(), before);
    g_calls.clear();
    Raise(3);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(EventDispatcherTest, RemovalDuringARaiseTakesEffectWithTheNextRaise) {
    Receiver a("A"), c("C");
    // A is registered first, so C is removed while the raise that still has to reach it is
    // running. C gets event 1 all the same and misses event 2. On the second raise this removal
    // finds nothing and is ignored.
    a.onScore = [&] { EventDispatcher::RemoveListener(&c, &Receiver::OnScore); };
    EventDispatcher::AddListener(&a, &Receiver::OnScore);
    EventDispatcher::AddListener(&c, &Receiver::OnScore);
    Raise(1);
    Raise(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A:1", "C:1", "A:2"}));
    EventDispatcher::RemoveListener(&a, &Receiver::OnScore);
}

TEST_F(EventDispatcherTest, DestroyedListenersAreNeverCalled) {
    // A receiver deleted by an earlier listener of the same raise.
    auto doomed = std::make_unique<Receiver>("doomed");
    Receiver killer("killer");
    // Destruction differs from removal: a removed listener still gets the running raise, a
    // destroyed one must be skipped at once. The killer is registered first so that it runs ahead
    // of its victims.
    killer.onScore = [&] { doomed.reset(); };
    EventDispatcher::AddListener(&killer, &Receiver::OnScore);
    EventDispatcher::AddListener(doomed.get(), &Receiver::OnScore);

    // A subscription ended by an earlier listener of the same raise.
    Zandu::EventSubscription subscription =
        EventDispatcher::Subscribe<ScoreChangedEvent>([](const ScoreChangedEvent&) { g_calls.push_back("sub"); });
    // Replaces the first callback, because the subscription it has to capture did not exist until
    // now.
    killer.onScore = [&] {
        doomed.reset();
        subscription.Reset();
    };

    Raise(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"killer:1"}));
    EventDispatcher::RemoveListener(&killer, &Receiver::OnScore);

    // An engine object: called while alive, never after its destruction has run.
    Engine::GameObject* go = Engine::GameObject::Create("listener");
    auto* script = go->AddComponent<ScriptListener>();
    // Taken before the script is added, so the equal count at the end shows that its entry
    // disappeared without a RemoveListener call.
    const int count = EventDispatcher::DelegateLookupCount();
    EventDispatcher::AddListener(script, &ScriptListener::OnScore);
    g_calls.clear();
    Raise(2);
    Engine::Object::Destroy(go);
    // Destroy leaves the object pending; this step lets the destruction run before the next raise.
    Engine::PlayerLoop::Step(0.02f);
    Raise(3);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"script:2"}));
    EXPECT_EQ(EventDispatcher::DelegateLookupCount(), count);
}

TEST_F(EventDispatcherTest, ThrowingListenerIsLoggedAndTheOthersStillRun) {
    Engine::LogCapture capture;
    // Registered ahead of the second listener, so "after:7" proves that the raise carried on past
    // the exception.
    auto thrower = EventDispatcher::Subscribe<ScoreChangedEvent>(
        [](const ScoreChangedEvent&) { throw std::runtime_error("boom"); });
    auto after = EventDispatcher::Subscribe<ScoreChangedEvent>(
        [](const ScoreChangedEvent& e) { g_calls.push_back("after:" + std::to_string(e.value)); });
    EXPECT_NO_THROW(Raise(7));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"after:7"}));
    // The exception is logged under its own level, so a search among the Error lines would not be
    // the right check.
    const auto exceptions = capture.Messages(Engine::LogLevel::Exception);
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_NE(exceptions[0].find("boom"), std::string::npos);
}

TEST_F(EventDispatcherTest, KeyIsTheStableHashOfTheSimpleNameAndTypesSharingItStayApart) {
    // Checked at compile time, so both the key and the hash have to stay constexpr.
    static_assert(Zandu::EventKey<ScoreChangedEvent>() == Zandu::ZUtil::GetStableHashCode("ScoreChangedEvent"));
    static_assert(Zandu::EventKey<other::ScoreChangedEvent>() == Zandu::EventKey<ScoreChangedEvent>());
    Engine::LogCapture capture;
    auto sub = EventDispatcher::Subscribe<ScoreChangedEvent>(
        [](const ScoreChangedEvent& e) { g_calls.push_back("score:" + std::to_string(e.value)); });
    // The key leads to the listeners of the first type. Delivering by key alone would hand a
    // string payload to a handler that reads an int; instead nobody is called and one error is
    // logged.
    EventDispatcher::Raise(other::ScoreChangedEvent{{}, "text"});
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(capture.Messages(Engine::LogLevel::Error).size(), 1u);
}

TEST_F(EventDispatcherTest, DebouncedRaiseDeliversOnlyTheLastOfABurstOnScaledTime) {
    std::vector<std::string> got;
    auto score = EventDispatcher::Subscribe<ScoreChangedEvent>(
        [&](const ScoreChangedEvent& e) { got.push_back("score" + std::to_string(e.value)); });
    auto lives = EventDispatcher::Subscribe<LivesChangedEvent>(
        [&](const LivesChangedEvent& e) { got.push_back("lives" + std::to_string(e.value)); });

    // Starts at 0 s and would be due at 0.5 s. The second call at 0.2 s moves the delivery to 0.7
    // s and replaces the value 1 with 2.
    EventDispatcher::RaiseDeBounce(ScoreChangedEvent{{}, 1}, 0.5f);
    EXPECT_TRUE(got.empty());  // never within the call
    Engine::PlayerLoop::Step(0.1f);
    Engine::PlayerLoop::Step(0.1f);
    EventDispatcher::RaiseDeBounce(ScoreChangedEvent{{}, 2}, 0.5f);  // 0.2 s later: replaces the first
    EventDispatcher::RaiseDeBounce(LivesChangedEvent{{}, 9}, 0.5f);  // another type: its own
    // Neither delivers nor cancels the waiting value 2, which still arrives later.
    EventDispatcher::Raise(ScoreChangedEvent{{}, 5});                // an immediate raise goes through at once
    EXPECT_EQ(got, (std::vector<std::string>{"score5"}));
    got.clear();
    // Brings the clock to 0.6 s, past the first call's due time, so silence here proves the first
    // event was replaced.
    for (int i = 0; i < 4; ++i) Engine::PlayerLoop::Step(0.1f);
    EXPECT_TRUE(got.empty());
    Engine::PlayerLoop::Step(0.1f);  // 0.5 s after the second call
    EXPECT_EQ(got, (std::vector<std::string>{"score2", "lives9"}));
    // Another second of frames shows that a delivered event does not fire again.
    for (int i = 0; i < 10; ++i) Engine::PlayerLoop::Step(0.1f);
    EXPECT_EQ(got.size(), 2u);
}

TEST_F(EventDispatcherTest, DebouncedRaiseWaitsWhileTimeIsFrozenAndANegativeDelayCancels) {
    int delivered = 0;
    auto sub = EventDispatcher::Subscribe<ScoreChangedEvent>([&](const ScoreChangedEvent&) { ++delivered; });
    Engine::Time::SetTimeScale(0.0f);
    EventDispatcher::RaiseDeBounce(ScoreChangedEvent{{}, 1}, 0.2f);
    // One second of frames passes, five times the delay, but at scale 0 none of it counts.
    for (int i = 0; i < 10; ++i) Engine::PlayerLoop::Step(0.1f);
    EXPECT_EQ(delivered, 0);
    Engine::Time::SetTimeScale(1.0f);
    // Three steps cover 0.3 s of scaled time, one frame more than the delay of 0.2 s needs.
    for (int i = 0; i < 3; ++i) Engine::PlayerLoop::Step(0.1f);
    EXPECT_EQ(delivered, 1);

    EventDispatcher::RaiseDeBounce(ScoreChangedEvent{{}, 2}, 0.2f);
    // Drops the waiting value 2 and is not delivered itself, so the count stays at 1.
    EventDispatcher::RaiseDeBounce(ScoreChangedEvent{{}, 3}, -1.0f);
    for (int i = 0; i < 5; ++i) Engine::PlayerLoop::Step(0.1f);
    EXPECT_EQ(delivered, 1);
}

}  // namespace
