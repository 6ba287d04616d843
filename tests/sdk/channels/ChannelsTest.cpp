#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/channels/ScriptableEvent.h"
#include "sdk/channels/ScriptableVariable.h"

namespace Sdk::Channels {
namespace {

TEST(ScriptableEventTest, SceneListenersLastFirstThenCodeHandlersInOrder) {
    ScriptableEvent<int> channel("c");
    std::vector<std::string> calls;
    channel.AddSceneListener([&](const int& v) { calls.push_back("scene1:" + std::to_string(v)); });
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
    timer.SetValue(29);
    timer.ResetToDefault();
    EXPECT_EQ(heard, (std::vector<int>{29, 30}));
    // A listener that writes a held value back (the freeze) settles at once.
    timer.AddListener([&](const int&) { timer.SetValue(12); });
    timer.SetValue(5);
    EXPECT_EQ(timer.Value(), 12);
}

} // namespace
} // namespace Sdk::Channels
