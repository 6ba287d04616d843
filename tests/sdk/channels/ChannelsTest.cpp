/*
 * Checks who hears a channel, in what order, and what happens when listeners act during a raise.
 * An event calls its listeners on Raise, a variable does so when its value changes, and the
 * EventListener component ties responses to channels for as long as it is enabled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/PlayerLoop.h"
#include "sdk/channels/EventListener.h"
#include "sdk/channels/ScriptableEvent.h"
#include "sdk/channels/ScriptableVariable.h"

namespace Sdk::Channels {
namespace {

TEST(ScriptableEventTest, SceneListenersLastFirstThenCodeHandlersInOrder) {
    ScriptableEvent<int> channel("c");
    std::vector<std::string> calls;
    channel.AddSceneListener([&](const int& v) { calls.push_back("scene1:" + std::to_string(v)); });
    // The returned token is what RemoveListener takes later; removing one handler leaves the order
    // of the others alone.
    const int code1 = channel.AddListener([&](const int&) { calls.push_back("code1"); });
    channel.AddSceneListener([&](const int&) { calls.push_back("scene2"); });
    channel.AddListener([&](const int&) { calls.push_back("code2"); });
    channel.Raise(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"scene2", "scene1:4", "code1", "code2"}));
    calls.clear();
    channel.RemoveListener(code1);
    channel.Raise(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"scene2", "scene1:5", "code2"}));
}

TEST(ScriptableEventTest, HandlerRemovedDuringARaiseIsNotCalled) {
    ScriptableEvent<int> channel;
    int second = 0, token = 0;
    // The token is captured by reference: it is still 0 here and gets its value on the next line,
    // before the raise. The first handler thus removes the second while the raise is under way.
    channel.AddListener([&](const int&) { channel.RemoveListener(token); });
    token = channel.AddListener([&](const int&) { ++second; });
    channel.Raise(1);
    EXPECT_EQ(second, 0);
}

TEST(ScriptableVariableTest, AnnouncesChangesOnlyAndResetsToItsDefault) {
    IntVariable timer("timer", 30);
    std::vector<int> heard;
    timer.AddListener([&](const int& v) { heard.push_back(v); });
    timer.SetValue(29);
    // The value is already 29, so nobody is told; the reset then goes back to 30 and is heard as a
    // change.
    timer.SetValue(29);
    timer.ResetToDefault();
    EXPECT_EQ(heard, (std::vector<int>{29, 30}));
    // A listener that writes a held value back (the freeze) settles at once.
    timer.AddListener([&](const int&) { timer.SetValue(12); });
    // Setting 5 calls the listener, which sets 12; that change calls it again, and setting 12 a
    // second time changes nothing, which ends the recursion.
    timer.SetValue(5);
    EXPECT_EQ(timer.Value(), 12);
}

TEST(EventListenerTest, SceneListenerHearsItsChannelsOnlyWhileEnabled) {
    Engine::PlayerLoop::Reset();
    auto load = std::make_shared<ScriptableEvent<int>>("load");
    auto retry = std::make_shared<ScriptableEvent<int>>("retry");
    std::vector<int> heard;
    auto* listener = Engine::GameObject::Create("Listener")->AddComponent<EventListener<int>>();
    listener->Bind(load, [&](const int& v) { heard.push_back(v); });
    listener->Bind(retry, [&](const int& v) { heard.push_back(-v); });
    listener->Bind(nullptr, [&](const int&) { heard.push_back(0); }); // an unbound entry hears nothing
    load->Raise(1);
    retry->Raise(2);
    listener->SetEnabled(false);
    load->Raise(3);
    listener->SetEnabled(true);
    load->Raise(4);
    EXPECT_EQ(heard, (std::vector<int>{1, -2, 4}));
    // The entry without a channel still counts as a response and keeps its place in the list.
    ASSERT_EQ(listener->EventResponses().size(), 3u);
    EXPECT_EQ(listener->EventResponses()[1].ScriptableEvent(), retry);
    // The channel lives on after the listener, so destruction has to end the subscription;
    // otherwise the next raise would add a fourth value.
    Engine::Object::DestroyImmediate(listener->gameObject());
    load->Raise(5);
    EXPECT_EQ(heard.size(), 3u);
    Engine::PlayerLoop::Reset();
}

} // namespace
} // namespace Sdk::Channels
