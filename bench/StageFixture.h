#pragma once

// A stage in play for benchmarks, reached as a player reaches it: the home scene as the game builds it (the
// stage, the HUD and every screen over it) on the null renderer, the autopilot steering the hole and tapping
// through the home screen, the start popup and the stage's count-in. Stepped at 60 Hz.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/AutoplayTaps.h"
#include "app/MainScene.h"
#include "engine/assets/Addressables.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "framework/data/SessionData.h"
#include "game/level/Database.h"
#include "game/level/LevelData.h"
#include "game/play/Player.h"
#include "game/play/Stage.h"
#include "game/play/StageManager.h"
#include "game/session/StageSession.h"
#include "liveops/models/SaveDataCollection.h"

namespace Quenza::Gulmora::Bench {

constexpr float kFrame = 1.0f / 60.0f;

/// Stage indices (0-based) ordered by how many edibles their layout holds, fewest first.
inline std::vector<int> StagesBySize(const Database& db) {
    std::vector<int> order(db.allLevels.size());
    std::iota(order.begin(), order.end(), 0);
    auto count = [&db](int i) {
        const auto& level = db.allLevels[static_cast<std::size_t>(i)];
        return level ? level->GetAllEdibleCount() : -1;
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return count(a) < count(b); });
    order.erase(std::remove_if(order.begin(), order.end(), [&](int i) { return count(i) < 0; }), order.end());
    return order;
}

/// The stage index whose layout holds the most edibles.
inline int LargestStage(const Database& db) { return StagesBySize(db).back(); }

/// Stage `stage` (0-based) played from the home screen, stepped until it is in play (`Playing`). With
/// `duration` > 0 the stage runs that many seconds and its missions never complete, so it cannot end early.
/// `backend` is `Null` for a frame with the renderer's CPU work, `None` for the headless game's frame.
struct StageFixture {
    std::shared_ptr<Database> db;
    std::unique_ptr<::Gulmora::App::MainScene> scene;
    StageSession* session = nullptr;

    explicit StageFixture(int stage, int duration = 0, Engine::GraphicsBackend backend = Engine::GraphicsBackend::Null) {
        Engine::PlayerLoop::Reset();
        Engine::Physics::ResetSettings();
        Engine::Addressables::Reset();
        Engine::Log::SetFilter(Engine::LogLevel::Error);
        Engine::Input::Install();
        Engine::Input::Reset();
        Engine::Random::InitState(7);
        Engine::Screen::SetResolution(540, 960);
        // A benchmark that draws through OpenGL ES has started it already.
        if (Engine::Graphics::backend() != Engine::GraphicsBackend::OpenGLES) Engine::Graphics::Initialize(backend);
        const auto folder = std::filesystem::temp_directory_path() / ("gulmora-bench-stage-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        Engine::Application::SetPersistentDataPath(folder.string());
        db = Database::LoadFromContent();
        if (duration > 0) {
            auto& slot = db->allLevels[static_cast<std::size_t>(stage)];
            auto level = std::make_shared<LevelDefinition>(*slot);
            level->_durationInSecondsIAP = duration;
            level->_recipeList.push_back({"NoSuchEdible", 1}); // a mission that never ends the stage
            slot = level;
        }
        // A player whose next stage is `stage`, as the save would hold it.
        auto* saves = LiveOps::Data::SaveDataCollection::Instance();
        saves->player.data = std::make_shared<LiveOps::Data::PlayerData>(LiveOps::Data::SaveDataCollection::DefaultPlayerData());
        saves->session->data = std::make_shared<Zandu::Data::JObject::SessionData>();
        saves->player.data->stage = stage;
        ::Gulmora::App::MainSceneOptions options;
        options.autoplay = true;
        scene = std::make_unique<::Gulmora::App::MainScene>(db, options);
        session = scene->session.get();
        session->manager->gameObject()->AddComponent<::Gulmora::App::AutoplayTaps>()->scene = scene.get();
        for (int i = 0; i < 60 * 30 && !Playing(); ++i) Engine::PlayerLoop::Step(kFrame);
    }
    ~StageFixture() {
        Engine::PlayerLoop::Reset();
        scene.reset();
        Engine::Addressables::Reset();
        Engine::Input::Reset();
    }
    StageFixture(const StageFixture&) = delete;
    StageFixture& operator=(const StageFixture&) = delete;

    /// Whether the stage is in play: started by its count-in, the hole on it, not ended, away from home.
    bool Playing() const {
        const StageManager* m = session ? session->manager.Get() : nullptr;
        return m != nullptr && m->levelPlaying && m->player && m->currentLevel && !session->Finished() && !scene->AtHome();
    }
    /// The hole's place on the ground.
    Engine::Vector3 HolePosition() const { return session->manager->player->transform()->position(); }
};

/// Why a stretch of play was not play (empty when the stage was in play throughout it, the hole moved and it
/// swallowed something): `before` and `after` are the hole's places, `eaten` the edibles swallowed meanwhile.
inline std::string NotInPlay(const StageFixture& f, Engine::Vector3 before, int eaten) {
    if (!f.Playing()) return "the stage is not in play";
    if ((f.HolePosition() - before).magnitude() < 1.0f) return "the hole stood still";
    if (eaten <= 0) return "the hole swallowed nothing";
    return {};
}

} // namespace Quenza::Gulmora::Bench
