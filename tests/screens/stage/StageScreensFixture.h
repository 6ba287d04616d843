#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Addressables.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"
#include "game/core/TimeManager.h"
#include "game/level/Database.h"
#include "game/play/StageManager.h"
#include "screens/stage/StageScreensBuilder.h"
#include "liveops/models/CompetitionModel.h"
#include "liveops/models/PlayerModel.h"

namespace Quenza::Gulmora::Testing {

/// The rectangle `t` (a rect transform) covers, in world units.
inline Engine::Rect WorldRect(const Engine::Transform* t) {
    // The cast is unchecked, so `t` must really be a rect transform. Corners 0 and 2 are opposite
    // ones, taken as lowest and highest, which holds for a rectangle that is not rotated or
    // flipped.
    const auto corners = static_cast<const Engine::RectTransform*>(t)->GetWorldCorners();
    return Engine::Rect(corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y);
}

/// The stage screens built on a bare stage flow (no stage is built), with the player and competition models
/// in memory, a scenario the test sets, and ads that answer when the test says so.
class StageScreensTest : public ::testing::Test {
protected:
    // Makes new models, flow and screens, but does not clear the scenario, the counters or the
    // recorded lists. A test that runs it again for another case carries those over and resets
    // them itself where it matters.
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        Engine::Addressables::Reset();
        // The path has to be set before the database is loaded from the content below.
        Engine::Application::SetDataPath(std::string(GULMORA_TEST_SOURCE_DIR) + "/content");
        // A fixed seed gives each test the same random sequence.
        Engine::Random::InitState(20261230);
        m_log = Engine::Log::AddListener([this](Engine::LogLevel level, const std::string& message) {
            if (level == Engine::LogLevel::Error) errors.push_back(message);
        });
        std::string error;
        database = Database::LoadFromContent(&error);
        ASSERT_TRUE(database) << error;
        Database::SetShared(database);
        player.data = std::make_shared<LiveOps::Data::PlayerData>();
        player.data->coin = 1000;
        player.data->live = 5;
        player.data->stage = 10;
        competition.data = std::make_shared<LiveOps::Data::CompetitionData>();
        time = Engine::GameObject::Create("Time")->AddComponent<TimeManager>();
        flow = Engine::GameObject::Create("Flow")->AddComponent<StageManager>();
        flow->database = database;
        canvas = Engine::CreateUIObject("Canvas");
        canvas->gameObject()->AddComponent<Engine::Canvas>();
        auto services = std::make_shared<StageScreenServices>();
        services->player = &player;
        services->competition = &competition;
        // Reads the field at the time of the call, so a test can change the scenario after the
        // screens are built.
        services->scenario = [this] { return scenario; };
        services->canShowInterstitial = [this](IntertitialPosition, int) { return interstitialAllowed; };
        services->showInterstitial = [this](const std::string& placement) { interstitials.push_back(placement); };
        services->showRewardedAd = [this](const std::string& placement, std::function<void(bool)> earned) {
            // A refused ad is neither recorded nor left pending. An accepted one keeps its
            // callback until AnswerAd.
            if (!adReady) return false;
            adPlacements.push_back(placement);
            pendingAd = std::move(earned);
            return true;
        };
        services->openShop = [this] { ++shopOpened; };
        services->openLivesRefill = [this] { ++refillOpened; };
        screens = BuildStageScreens(canvas, *flow, services);
        // One frame runs here so that the new screens have had their first frame before the test
        // starts.
        Step();
    }
    void TearDown() override {
        Engine::PlayerLoop::Reset();
        Engine::Addressables::Reset();
        Database::SetShared(nullptr);
        // The listener points at this fixture and must not outlive it. It goes last, so errors
        // logged while the rest is taken down are still collected.
        Engine::Log::RemoveListener(m_log);
    }

    /// Steps one frame of 1/60 s.
    static void Step() { Engine::PlayerLoop::Step(1.0f / 60.0f); }
    /// Steps `seconds` of frames.
    static void Run(float seconds) {
        // Rounds to the nearest frame, since cutting off could lose one when the product falls
        // just short: 0.2 s gives 12.5, cut to 12.
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) Step();
    }
    /// Answers the pending rewarded ad.
    void AnswerAd(bool earned) {
        ASSERT_TRUE(pendingAd) << "no ad is pending";
        // The callback is taken out and the field emptied before it runs, so an ad requested from
        // inside the callback stays pending and the same ad cannot be answered twice.
        auto answer = std::move(pendingAd);
        pendingAd = nullptr;
        answer(earned);
    }
    /// A stage result of a 90 s level with `secondsLeft` left and `coins` collected.
    std::shared_ptr<CompleteStageParameter> Record(bool win, int secondsLeft, int coins,
                                                   LoseReason reason = LoseReason::None, bool coinLevel = false) {
        auto level = std::make_shared<LevelDefinition>();
        // Both durations get the same value, so it makes no difference which of them a screen
        // reads.
        level->_durationInSecondsIAA = level->_durationInSecondsIAP = 90;
        level->isCoinLevel = coinLevel;
        auto record = std::make_shared<CompleteStageParameter>();
        record->isWin = win;
        record->levelDefinition = level;
        // The record shares the flow's own timer, so making one changes flow->stageTimer at once,
        // and an earlier record then shows the new time too.
        record->timeLeft = flow->stageTimer;
        flow->stageTimer->SetValue(secondsLeft);
        record->coinCollected = coins;
        record->health = 1;
        record->stage = 10;
        // A win drops the given reason, so a record cannot be both won and lost for a cause.
        record->loseReason = win ? LoseReason::None : reason;
        record->loadStageParameter = std::make_shared<LoadStageParameter>();
        record->loadStageParameter->stageIndex = 10;
        return record;
    }

    std::shared_ptr<Database> database;
    LiveOps::Data::PlayerModel player;
    LiveOps::Data::CompetitionModel competition;
    UserAttributionConfigScenario scenario;
    bool interstitialAllowed = false;
    bool adReady = true;
    std::vector<std::string> interstitials, adPlacements, errors;
    std::function<void(bool)> pendingAd;
    int shopOpened = 0, refillOpened = 0;
    Engine::Ref<TimeManager> time;
    StageManager* flow = nullptr;
    Engine::RectTransform* canvas = nullptr;
    StageScreenSet screens;

private:
    int m_log = 0;
};

} // namespace Quenza::Gulmora::Testing
