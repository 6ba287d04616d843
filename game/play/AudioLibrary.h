#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/ScriptableObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/math/Vector3.h"

namespace Engine {
class AudioSource;
}

namespace Quenza::Gulmora {

/// The game's clips, one field per sound. The settings asset "AudioLibrary" (content/settings/AudioLibrary.json)
/// names, per field, a clip of content/audio: {"bgMusic": "music_loop", ..., "starSFXs": ["...", ...]}. A field
/// it leaves out, or whose clip cannot be read, stays empty and plays nothing.
class AudioLibrary : public Engine::ScriptableObject {
public:
    using Clip = std::shared_ptr<Engine::AudioClip>;
    Clip bgMusic, bgMusicInGame;
    Clip coinSpawnSound, coinCollectSound, buttonTap, missionCollectSound, missionCompleteSound;
    Clip boosterUse, freezeBooster, magnetBooster, expPowerUp, timePowerUp, bombActivate;
    Clip levelUp, lose, win, explosionSound, slimeEat, collectSpecial, dizzySound, spikeSound, spikeStabSound;
    std::vector<Clip> starSFXs;

    /// The run's library (the settings asset, read on first use).
    static AudioLibrary& Shared();

    /// Plays `clip` through the game's audio manager (see `AudioManager::PlayClipAtPoint`); null without one.
    static Engine::AudioSource* PlayClipAtPoint(const Clip& clip, Engine::Vector3 position, float volume = 1.0f,
                                                bool true3D = false);

    /// The clip field named `field` (for content checks and tools); null for an unknown name.
    Clip* Field(std::string_view field);

    bool LoadSettings(std::string_view json, std::string& error) override;
};

} // namespace Quenza::Gulmora
