/*
 * Drives audio along two separate paths: a frame-loop hook advances the enabled sources, while
 * SDL's callback pulls samples from the shared mixer, normally on SDL's own thread. Ensure sets up
 * both, and the hook is registered whether or not a device opens. One static Device holds the
 * outcome, so a failed opening is not retried until SetDeviceEnabled resets it.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/LoopHook.h"
#include "engine/log/Log.h"

namespace Engine {

namespace {

void FillCallback(void* userdata, Uint8* stream, int len) {
    auto* mixer = static_cast<AudioMixer*>(userdata);
    // `len` is in bytes and a stereo float frame takes 8, so 8192 bytes ask for 1024 frames.
    mixer->Mix(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)));
}

// Closes the device before the mixer it plays goes away at exit.
struct Device {
    SDL_AudioDeviceID id = 0;
    bool tried = false;
    bool enabled = true;
    std::string driver;

    void Close() {
        // A nonzero id also means the audio subsystem is held, so both are released together and a
        // second Close does nothing.
        if (id != 0) {
            SDL_CloseAudioDevice(id);
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        id = 0;
        driver.clear();
    }
    ~Device() { Close(); }
};

Device& TheDevice() {
    AudioMixer::Shared(); // built first, so destroyed after the device
    static Device device;
    return device;
}

LoopHook& Hook() {
    static LoopHook hook;
    return hook;
}

void AdvanceSources() {
    const float dt = Time::unscaledDeltaTime();
    // A copy: a source may stop, disable or destroy others while advancing.
    std::vector<AudioSource*> sources = AudioSource::AllSources();
    for (AudioSource* s : sources) {
        const auto& live = AudioSource::AllSources();
        // Only the address is compared, so a source destroyed earlier in this pass is never
        // dereferenced.
        if (std::find(live.begin(), live.end(), s) != live.end()) s->Advance(dt);
    }
}

} // namespace

void AudioSystem::Ensure() {
    Hook().Ensure(PlayerLoopSlot::Audio, AdvanceSources);
    Device& device = TheDevice();
    if (device.tried || !device.enabled) return;
    device.tried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no sound device, playing silently (") + SDL_GetError() + ")");
        return;
    }
    AudioMixer& mixer = AudioMixer::Shared();
    SDL_AudioSpec want{};
    want.freq = mixer.outputRate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = FillCallback;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    // Allowing no changes (the last 0) makes SDL convert as needed, so FillCallback can rely on
    // stereo floats.
    device.id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device.id == 0) {
        Log::Warning(std::string("Audio: the sound device did not open, playing silently (") + SDL_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    device.driver = driver != nullptr ? driver : "";
    Log::Info("Audio: sound through SDL's \"" + device.driver + "\" driver");
    // SDL opens devices paused; the callback starts here.
    SDL_PauseAudioDevice(device.id, 0);
}

bool AudioSystem::deviceOpen() { return TheDevice().id != 0; }

std::string AudioSystem::driverName() { return TheDevice().driver; }

void AudioSystem::SetDeviceEnabled(bool enabled) {
    Device& device = TheDevice();
    device.enabled = enabled;
    if (!enabled) device.Close();
    // Lets the next Ensure try again once enabled; nothing opens here.
    device.tried = false;
}

} // namespace Engine
