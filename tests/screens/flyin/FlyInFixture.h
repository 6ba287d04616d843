/*
 * Builds the scene the fly-in tests share: the real effect manager on a canvas, with fake counters
 * in place of the real ones, and helpers that step frames by hand. A test writes a saved value
 * into the player record and requests a flight; the manager then writes pending and shown values
 * through the counter interfaces, and the test reads them back from the fakes' fields. The save
 * collection, player loop, tweens and graphics outlive a single test, so SetUp replaces or resets
 * them and TearDown puts them back.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/art/UIKit.h"
#include "screens/flyin/FlyInCounter.h"
#include "screens/flyin/TweenFXManager.h"
#include "screens/flyin/TweenFXManagerBuilder.h"
#include "sdk/tween/Tween.h"

namespace LiveOps::UI::Testing {

/// A coin or lives counter as the fly-ins see it: what it shows, what is pending, every number it showed.
class FakeCounter : public Engine::Cloneable<FakeCounter, Engine::MonoBehaviour>, public ILivesCounter {
public:
    Engine::Ref<Engine::Image> icon;
    std::function<int()> saved;       ///< what RefreshNow shows
    int shown = 0, pending = 0, inf = 0, infPending = 0;
    std::vector<int> history;         ///< every number shown after an arrival or a set
    std::vector<int> seen;            ///< the number at the end of each frame it changed, since `Watch`

    /// Starts `seen` afresh from what is shown now.
    void Watch() {
        seen.clear();
        // Tests write `shown` directly to set up a case; without this the next LateUpdate would
        // record that write as a change.
        m_last = shown;
    }

    int CurrentValue() const override { return shown; }
    int ProcessingValue() const override { return pending; }
    void SetProcessingValue(int value) override { pending = value; }
    void SetValue(int value) override { history.push_back(shown = value); }
    void AddValue(int value) override { history.push_back(shown += value); }
    // Goes through SetValue, so a refresh also enters `history`. With no `saved` source the number
    // stays and only the pending value is cleared.
    void RefreshNow() override {
        if (saved) SetValue(saved());
        pending = 0;
    }
    Engine::Image* ImgIcon() const override { return icon.Get(); }
    int CurInfLiveDuration() const override { return inf; }
    int ProcessingInfLiveDuration() const override { return infPending; }
    void SetProcessingInfLiveDuration(int seconds) override { infPending = seconds; }
    void SetInfDuration(int seconds) override { inf = seconds; }

protected:
    void LateUpdate() override {
        // Compares once a frame, so two arrivals within one frame leave a single entry: 0 to 1 to
        // 2 records only 2.
        if (shown != m_last) seen.push_back(m_last = shown);
    }

private:
    int m_last = 0;
};

/// The collection bar as the fly-ins see it; `filling` stands for its own filling after an arrival.
class FakeCollectionBar : public Engine::Cloneable<FakeCollectionBar, Engine::MonoBehaviour>, public ICollectionCounter {
public:
    Engine::Ref<Engine::Image> icon;
    std::function<int()> saved;
    int shown = 0, pending = 0;
    bool filling = false;

    int CurrentValue() const override { return shown; }
    int ProcessingValue() const override { return pending; }
    void SetProcessingValue(int value) override { pending = value; }
    void SetValue(int value) override { shown = value; }
    void AddValue(int value) override {
        shown += value;
        // Nothing in the fake lowers this again. The test does so to choose when the bar counts as
        // filled.
        filling = true;
    }
    void RefreshNow() override {
        if (saved) shown = saved();
        pending = 0;
    }
    Engine::Image* ImgIcon() const override { return icon.Get(); }
    bool Processing() const override { return filling; }
};

/// A 540 x 960 screen on the null renderer, a canvas, the built effect manager with two fake counters at the
/// top corners, a fresh player record and quest record swapped into the save collection; frames of 1/60 s.
class FlyInTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        Sdk::Tween::Tweens::Reset();
        Engine::Application::SetDataPath(std::string(GULMORA_TEST_SOURCE_DIR) + "/content");
        // With a fixed seed, whatever the effects draw from Random repeats from run to run.
        Engine::Random::InitState(20261231);
        Engine::Screen::SetResolution(540, 960);
        Engine::Graphics::Initialize(Engine::GraphicsBackend::Null);
        auto* saves = Data::SaveDataCollection::Instance();
        // Keeps the shared pointers, not copies of the records, so TearDown hands back the very
        // same objects.
        m_player = saves->player.data;
        m_quest = saves->quest.data;
        m_reward = saves->reward.data;
        saves->player.data = std::make_shared<Data::PlayerData>(Data::SaveDataCollection::DefaultPlayerData());
        saves->quest.data = std::make_shared<Data::QuestData>();
        saves->reward.data = std::make_shared<Data::RewardData>();
        // The save collection owns this record; the raw pointer is good only until TearDown swaps
        // the record out.
        player = saves->player.data.get();
        player->hapticOn = false;
        canvas = Engine::CreateUIObject("Canvas");
        canvas->gameObject()->AddComponent<Engine::Canvas>();
        auto* scaler = canvas->gameObject()->AddComponent<Engine::CanvasScaler>();
        scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        // Equal to the screen size, so the canvas scale is 1 and UI units match pixels.
        scaler->referenceResolution = Engine::Vector2(540, 960);
        fx = BuildTweenFXManager(canvas);
        coins = MakeCounter("Coins", Engine::Vector2(0.0f, 1.0f), Engine::Vector2(90, -50));
        // Reads the record when called, so a refresh shows what the test has saved by then.
        coins->saved = [this] { return player->coin; };
        lives = MakeCounter("Lives", Engine::Vector2(1.0f, 1.0f), Engine::Vector2(-90, -50));
        lives->saved = [this] { return player->live; };
        fx->m_coinView = coins;
        fx->m_liveView = lives;
        Frames(1);
    }
    void TearDown() override {
        // Scene and tweens go first, while the test's records are still in place, so nothing left
        // running meets the restored ones.
        Engine::PlayerLoop::Reset();
        Sdk::Tween::Tweens::Reset();
        auto* saves = Data::SaveDataCollection::Instance();
        saves->player.data = m_player;
        saves->quest.data = m_quest;
        saves->reward.data = m_reward;
        Engine::Graphics::Shutdown();
    }
    FakeCounter* MakeCounter(const std::string& name, Engine::Vector2 anchor, Engine::Vector2 at) {
        Engine::RectTransform* node = Quenza::Gulmora::UIKit::Node(name, canvas, anchor, at, Engine::Vector2(120, 50));
        auto* counter = node->gameObject()->AddComponent<FakeCounter>();
        counter->icon = Quenza::Gulmora::UIKit::MakeImage("Icon", node, nullptr, Engine::Color::white(), Engine::Vector2(0, 0.5f),
                                                          Engine::Vector2(20, 0), Engine::Vector2(44, 44));
        return counter;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::PlayerLoop::Step(1.0f / 60.0f);
    }
    /// Steps frames until `done` holds, at most `seconds`; answers whether it held.
    static bool RunUntil(const std::function<bool()>& done, float seconds) {
        // Ten seconds become at most 600 steps. The condition is tested before each step, so one
        // that already holds costs no frame.
        const int frames = static_cast<int>(seconds * 60.0f);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Engine::PlayerLoop::Step(1.0f / 60.0f);
        }
        // Tested once more, so that a result of the very last frame counts.
        return done();
    }
    // Tests poll this straight after a request, before any frame is stepped, so they rely on the
    // manager reporting Processing() from the request itself.
    bool Idle() const { return !fx->Processing(); }

    Engine::RectTransform* canvas = nullptr;
    TweenFXManager* fx = nullptr;
    FakeCounter* coins = nullptr;
    FakeCounter* lives = nullptr;
    Data::PlayerData* player = nullptr;

private:
    std::shared_ptr<Data::PlayerData> m_player;
    std::shared_ptr<Data::QuestData> m_quest;
    std::shared_ptr<Data::RewardData> m_reward;
};

} // namespace LiveOps::UI::Testing
