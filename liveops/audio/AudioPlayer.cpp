/*
 * Ties the framework's audio manager to the player's saved switches and to UI sound events, from
 * claiming the single instance in Awake to unsubscribing in OnDestroy.
 */
#include "liveops/audio/AudioPlayer.h"

#include <string_view>

#include "engine/platform/Haptics.h"
#include "framework/runtime/EventDispatcher.h"
#include "liveops/audio/SfxIDs.h"
#include "liveops/models/SaveDataCollection.h"

namespace LiveOps {

void AudioPlayer::Awake() {
    if (m_instance && m_instance.Get() != this) {
        // A second player removes its whole game object and leaves the first registered.
        Destroy(gameObject());
        return;
    }
    m_instance = this;
    BaseAudioManager::Awake();
}

void AudioPlayer::Start() {
    BaseAudioManager::Start();
    Zandu::EventDispatcher::AddListener(this, &AudioPlayer::OnUISfx);
    Zandu::EventDispatcher::AddListener(this, &AudioPlayer::OnSettingsEvent);
    // Events only tell of later changes, so the saved switches are applied once here.
    OnSettingsChanged();
}

void AudioPlayer::OnDestroy() {
    Zandu::EventDispatcher::RemoveListener(this, &AudioPlayer::OnUISfx);
    Zandu::EventDispatcher::RemoveListener(this, &AudioPlayer::OnSettingsEvent);
    // A destroyed duplicate must not clear the reference to the live instance.
    if (m_instance.Get() == this) m_instance.Reset();
    BaseAudioManager::OnDestroy();
}

Data::PlayerModel* AudioPlayer::Model() {
    // A model assigned beforehand is kept; otherwise the save collection's is looked up once.
    if (PlayerModel == nullptr) PlayerModel = &Data::SaveDataCollection::Instance()->player;
    return PlayerModel;
}

void AudioPlayer::OnSettingsChanged() {
    Data::PlayerModel* model = Model();
    if (model == nullptr || !model->data) return;
    EnableMusic(model->data->musicOn);
    EnableSFX(model->data->sfxOn);
}

void AudioPlayer::OnSFXTriggered(const std::string& sfx) {
    constexpr std::string_view suffix = "button";
    // The length test comes first because the unsigned subtraction would wrap for shorter names.
    // "play_button" matches, as does "button" itself.
    const bool isButton = sfx.size() >= suffix.size() && std::string_view(sfx).substr(sfx.size() - suffix.size()) == suffix;
    if (isButton) PlaySFX(SfxIDs::sfx_button, 0, false, 1.0f);
    else PlaySFX(std::string_view(sfx), 0, false, 1.0f);
    Data::PlayerModel* model = Model();
    if (model && model->data && model->data->hapticOn) Engine::Haptics::Impact(Engine::HapticImpact::Light);
}

}  // namespace LiveOps
