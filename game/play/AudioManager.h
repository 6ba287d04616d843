#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "game/play/AudioLibrary.h"
#include "liveops/models/SettingsChangedEvent.h"

namespace LiveOps::Data {
class PlayerModel;
}

namespace Quenza::Gulmora {

/// The game's own audio manager (not the framework's): the background music on `bgPlayer` and the stage's
/// effects on a pool of sources, under the player's music and sound switches, which are read from the player
/// record at each use and applied to the music on every `SettingsChangedEvent`. Single instance, kept across
/// scene loads.
class AudioManager : public Engine::Cloneable<AudioManager, Engine::MonoBehaviour> {
public:
    static inline Engine::Ref<AudioManager> instance; ///< the instance

    LiveOps::Data::PlayerModel* m_playerModel = nullptr;      ///< the player's settings (none: all on)
    AudioLibrary* audioLibrary = nullptr;                     ///< the clips (none: the shared library)
    Engine::Ref<Engine::AudioSource> bgPlayer;                ///< the music source (made when missing)
    std::vector<Engine::Ref<Engine::AudioSource>> audioSourcePool; ///< effect sources; grows only
    std::shared_ptr<Engine::AudioClip> bgMusicTrack;          ///< the music clip in force

    /// The clips.
    AudioLibrary& Library();
    /// The player's music switch (on without a record).
    bool MusicOn() const;
    /// The player's sound switch (on without a record).
    bool SfxOn() const;

    /// Music off: pauses the music. On: gives `bgPlayer` the current track (looped) when it holds another,
    /// plays it from where it is, and sets its volume.
    void PlayBGMusic(bool isPlay, float volume);
    /// Makes `clip` the track and plays it at `volume` when music is on.
    void SetBGMusicTrack(std::shared_ptr<Engine::AudioClip> clip, float volume);
    /// With `true3D` and sound on, plays `clip` once at `position` on a temporary object and answers null.
    /// Otherwise takes the first idle pooled source (a new one when all play), places it at `position`, gives it
    /// the clip and volume, plays it only when sound is on, and answers it. A null clip plays nothing (null).
    Engine::AudioSource* PlayClipAtPoint(std::shared_ptr<Engine::AudioClip> clip, Engine::Vector3 position, float volume,
                                         bool true3D);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnSettingsChanged(const LiveOps::Config::SettingsChangedEvent&);
};

} // namespace Quenza::Gulmora
