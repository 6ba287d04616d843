#include "game/core/GraphicManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/platform/SystemInfo.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/SingleInstance.h"

namespace Quenza::Gulmora {

namespace {
constexpr const char* kQualityKey = "QualityLevel";
}

Engine::Ref<GraphicManager> GraphicManager::instance;

int GraphicManager::QualityForMemory(int memoryMegabytes) {
    if (memoryMegabytes < 4000) return 0;
    if (memoryMegabytes < 7000) return 1;
    return 2;
}

void GraphicManager::Awake() {
    if (!ClaimInstance(instance, this)) return;
    DontDestroyOnLoad(gameObject());
    if (Engine::PlayerPrefs::HasKey(kQualityKey)) Apply(Engine::PlayerPrefs::GetInt(kQualityKey, 2));
    else SetQualityLevel();
    Engine::PlayerPrefs::Save();
}

void GraphicManager::OnDestroy() {
    ReleaseInstance(instance, this);
}

void GraphicManager::SetQualityLevel() {
    const int level = QualityForMemory(Engine::SystemInfo::systemMemorySize());
    Apply(level);
    Engine::PlayerPrefs::SetInt(kQualityKey, level);
}

float GraphicManager::GetFPS() {
    const float dt = Engine::Time::unscaledDeltaTime();
    return dt > 0.0f ? 1.0f / dt : 0.0f;
}

void GraphicManager::CountFrame(float deltaTime) {
    // A frame that took no time (the first one) says nothing about the rate and counts as fast.
    const bool slow = deltaTime > 0.0f && 1.0f / deltaTime < 45.0f;
    if (!slow) {
        lowFrameRateTime = 0.0f;
        return;
    }
    lowFrameRateTime += deltaTime;
    if (lowFrameRateTime > 5.0f) {
        Apply(std::max(0, qualityLevel - 1));
        Engine::PlayerPrefs::SetInt(kQualityKey, qualityLevel);
        Engine::PlayerPrefs::Save();
        lowFrameRateTime = 0.0f;
    }
}

// The rate is what the device draws, so it is measured in real time: scaled time would read every frame of a
// paused game (time scale 0) as infinitely fast, and every slow-motion frame as five times slower.
void GraphicManager::Update() { CountFrame(Engine::Time::unscaledDeltaTime()); }

void GraphicManager::Apply(int level) { qualityLevel = std::clamp(level, 0, 2); }

} // namespace Quenza::Gulmora
