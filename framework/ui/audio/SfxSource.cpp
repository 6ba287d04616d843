/*
 * Turns a list of effect names into collection indexes once, then plays a random one of them per
 * call. Until that table exists every play is silent, so it is built on waking and tried again at
 * start. A play goes through the shared manager, or straight to an own source if one is set.
 */
#include "framework/ui/audio/SfxSource.h"

#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "framework/ui/audio/BaseAudioManager.h"
#include "framework/utilities/Debug.h"

namespace Zandu::Audio {

namespace {

// The coin toss makes lower and higher pitch equally likely: m = 2 gives 0.5 to 1 half the time
// and 1 to 2 otherwise.
void ApplyRandomPitch(Engine::AudioSource& source, float m) {
    if (m == 1.0f) return;
    if (Engine::Random::value() < 0.5f) source.SetPitch(Engine::Random::Range(1.0f / m, 1.0f));
    else source.SetPitch(Engine::Random::Range(1.0f, m));
}

}  // namespace

void SfxSource::Init() {
    if (m_initialized) return;
    AudioManager* manager = AudioManager::Instance();
    if (manager == nullptr) {
        Zandu::Debug::LogError(std::string("Not found Audio Manager!"));
        return;
    }
    m_indexes.clear();
    for (const auto& name : mClips) {
        int index = -1;
        if (manager->audioCollection) manager->audioCollection->GetSFXClip(name, index);
        // Names not found keep their place as -1, and a play that draws one is silent.
        m_indexes.push_back(index);
    }
    m_initialized = true;
}

void SfxSource::SetUp(std::vector<std::string> pClips, bool pIsLoop) {
    mClips = std::move(pClips);
    mIsLoop = pIsLoop;
    // The table follows the names, so a longer list never picks past it.
    if (m_initialized) {
        // Init returns early while this flag is set.
        m_initialized = false;
        Init();
    }
}

void SfxSource::PlaySFX() {
    AudioManager* manager = AudioManager::Instance();
    if (!m_initialized || manager == nullptr || !manager->EnabledSFX() || m_indexes.empty()) return;
    const int pick = Engine::Random::Range(0, static_cast<int>(m_indexes.size()));
    const int index = m_indexes[static_cast<std::size_t>(pick)];
    if (index < 0) return;
    Engine::AudioSource* own = m_AudioSource.Get();
    if (own == nullptr) {
        manager->PlaySFX(index, m_Limit, mIsLoop, m_PitchRandomMultiplier);
        return;
    }
    auto clip = manager->audioCollection ? manager->audioCollection->GetSFXClip(index) : nullptr;
    if (!clip) return;
    own->SetVolume(manager->SFXVolume() * manager->MasterVolume() * m_Vol);
    own->SetLoop(mIsLoop);
    own->SetClip(clip);
    // ApplyRandomPitch leaves the source alone for a factor of 1, so an earlier random pitch is
    // cleared first.
    own->SetPitch(1.0f);
    ApplyRandomPitch(*own, m_PitchRandomMultiplier);
    if (mIsLoop) own->Play();
    else own->PlayOneShot(clip);
}

void SfxSource::StopSFX() {
    if (Engine::AudioSource* own = m_AudioSource.Get()) {
        own->Stop();
        return;
    }
    Engine::Log::Error("This AudioSFX must have independent to able to stop, " + name());
}

}  // namespace Zandu::Audio
