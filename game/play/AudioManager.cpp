/*
 * Plays the background music on one dedicated source and effects on a pool of reusable ones. Awake
 * claims the instance and prepares the music source and track; Start then subscribes to settings
 * changes and starts the music, and OnDestroy undoes the subscription and the claim. Start,
 * settings changes and SetBGMusicTrack all end in PlayBGMusic, which compares the source's clip
 * with bgMusicTrack to choose between starting and resuming.
 */
#include "game/play/AudioManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "framework/runtime/EventDispatcher.h"
#include "game/core/SingleInstance.h"
#include "liveops/models/PlayerModel.h"

namespace Quenza::Gulmora {

void AudioManager::Awake() {
    if (!ClaimInstance(instance, this)) return;
    DontDestroyOnLoad(gameObject());
    if (!bgPlayer) {
        Engine::GameObject* music = Engine::GameObject::Create("BGMusic", transform());
        bgPlayer = music->AddComponent<Engine::AudioSource>();
        bgPlayer->SetPlayOnAwake(false);
    }
    bgMusicTrack = Library().bgMusic;
}

void AudioManager::Start() {
    Zandu::EventDispatcher::AddListener(this, &AudioManager::OnSettingsChanged);
    PlayBGMusic(MusicOn(), 0.25f);
}

void AudioManager::OnDestroy() {
    Zandu::EventDispatcher::RemoveListener(this, &AudioManager::OnSettingsChanged);
    ReleaseInstance(instance, this);
}

void AudioManager::OnSettingsChanged(const LiveOps::Config::SettingsChangedEvent&) { PlayBGMusic(MusicOn(), 0.25f); }

AudioLibrary& AudioManager::Library() {
    if (audioLibrary == nullptr) audioLibrary = &AudioLibrary::Shared();
    return *audioLibrary;
}

// The tests run left to right, so the switch is read only once both the model and its data are
// known to exist.
bool AudioManager::MusicOn() const { return m_playerModel == nullptr || !m_playerModel->data || m_playerModel->data->musicOn; }
bool AudioManager::SfxOn() const { return m_playerModel == nullptr || !m_playerModel->data || m_playerModel->data->sfxOn; }

void AudioManager::PlayBGMusic(bool isPlay, float volume) {
    Engine::AudioSource* player = bgPlayer.Get();
    if (player == nullptr) return;
    if (!isPlay) {
        player->Pause();
        return;
    }
    if (player->clip() != bgMusicTrack) {
        player->SetClip(bgMusicTrack);
        player->SetLoop(true);
        player->Play();
    } else if (!player->isPlaying()) {
        // The same track resumes where the pause held it; restarting it on every settings change would jump
        // the music back to its start whenever an unrelated switch moved.
        player->UnPause();
        // Fallback for a source that resuming did not set going.
        if (!player->isPlaying()) player->Play();
    }
    player->SetVolume(volume);
}

void AudioManager::SetBGMusicTrack(std::shared_ptr<Engine::AudioClip> clip, float volume) {
    // With music off this only records the track: the source keeps its old clip until a later
    // PlayBGMusic with music on sees the difference and starts the new one. The volume is not
    // remembered; a settings change applies 0.25.
    bgMusicTrack = std::move(clip);
    PlayBGMusic(MusicOn(), volume);
}

Engine::AudioSource* AudioManager::PlayClipAtPoint(std::shared_ptr<Engine::AudioClip> clip, Engine::Vector3 position,
                                                   float volume, bool true3D) {
    if (!clip) return nullptr;
    if (true3D && SfxOn()) {
        Engine::AudioSource::PlayClipAtPoint(std::move(clip), position, volume);
        return nullptr;
    }
    Engine::AudioSource* source = nullptr;
    // A source readied while sound is off is not playing, so it counts as idle too. A caller
    // should not hold on to the returned pointer for long: once the source is idle, a later call
    // may give it another clip and place.
    for (auto& ref : audioSourcePool)
        if (Engine::AudioSource* s = ref.Get(); s && !s->isPlaying()) {
            source = s;
            break;
        }
    if (source == nullptr) {
        const std::string name = "Sfx_" + std::to_string(audioSourcePool.size());
        Engine::GameObject* object = Engine::GameObject::Create(name, transform());
        source = object->AddComponent<Engine::AudioSource>();
        source->SetPlayOnAwake(false);
        audioSourcePool.emplace_back(source);
    }
    source->transform()->SetPosition(position);
    source->SetClip(std::move(clip));
    source->SetVolume(volume);
    // Undoes any pitch a previous user set on this pooled source, which would otherwise carry over
    // to the next sound.
    source->SetPitch(1.0f);
    if (SfxOn()) source->Play();
    return source;
}

} // namespace Quenza::Gulmora
