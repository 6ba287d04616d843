#pragma once

#include <string>

#include "framework/ui/audio/BaseAudioManager.h"
#include "liveops/models/SettingsChangedEvent.h"

namespace LiveOps::Data {
class PlayerModel;
}

namespace LiveOps {

/// The meta-game's sound player: the framework audio manager with the player's music and sound switches
/// applied (at start and on every `SettingsChangedEvent`), the UI sounds that buttons and toggles ask for,
/// and a light haptic tap with each of them while the player's vibration switch is on. Single instance.
class AudioPlayer : public Engine::Cloneable<AudioPlayer, Zandu::Audio::BaseAudioManager> {
public:
    /// The instance (null while none is awake).
    static AudioPlayer* Instance() { return m_instance.Get(); }

    /// The player's settings; null: the save collection's player model.
    Data::PlayerModel* PlayerModel = nullptr;

    /// Music and effects on or off by the player record's `musicOn` and `sfxOn`.
    void OnSettingsChanged();
    /// A UI sound: any name ending in "button" plays `sfx_button`, another name the clip of that name; then a
    /// light haptic when the record's `hapticOn` is set.
    void OnSFXTriggered(const std::string& sfx);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Data::PlayerModel* Model();
    void OnUISfx(const Zandu::Audio::UISfxTriggeredEvent& e) { OnSFXTriggered(e.sfx); }
    void OnSettingsEvent(const Config::SettingsChangedEvent&) { OnSettingsChanged(); }
    static inline Engine::Ref<AudioPlayer> m_instance;
};

}  // namespace LiveOps
