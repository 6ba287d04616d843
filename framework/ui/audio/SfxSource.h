#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace Zandu::Audio {

/// Plays one effect picked at random from a list of names of the framework `AudioManager`'s collection:
/// through the manager's pool, or on a source of its own at effect × master × `m_Vol`.
class SfxSource : public Engine::Cloneable<SfxSource, Engine::MonoBehaviour> {
public:
    std::vector<std::string> mClips;          ///< effect names; one is picked per play
    bool mIsLoop = false;                     ///< play looped
    float m_PitchRandomMultiplier = 1.0f;     ///< random pitch factor (1: normal pitch)
    int m_Limit = 0;                          ///< per-clip limit passed to the manager
    Engine::Ref<Engine::AudioSource> m_AudioSource; ///< its own source (optional)
    float m_Vol = 1.0f;                       ///< own volume factor, with its own source only

    /// Plays one of its effects; nothing until its table is built, while effects are off or without names.
    void PlaySFX();
    /// Stops its own source; without one it logs an error and stops nothing.
    void StopSFX();
    /// Sets the names and the loop flag; a built table is rebuilt for the new names.
    void SetUp(std::vector<std::string> pClips, bool pIsLoop);
    void SetLoop(bool pLoop) { mIsLoop = pLoop; }
    void SetVolume(float pVal) { m_Vol = pVal; }

    /// Whether the index table is built.
    bool initialized() const { return m_initialized; }
    /// The collection index of each name (−1: not found).
    const std::vector<int>& indexes() const { return m_indexes; }

protected:
    void Awake() override { Init(); }
    void Start() override { Init(); }

private:
    void Init();
    bool m_initialized = false;
    std::vector<int> m_indexes;
};

}  // namespace Zandu::Audio
