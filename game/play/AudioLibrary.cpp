/*
 * Turns a JSON object of sound names into loaded clips and gives access to them by name.
 * LoadSettings parses the text and resolves each single-clip key through Field, so loading and
 * lookup share one table of names. The static PlayClipAtPoint keeps no playback state of its own
 * and hands the request to the current AudioManager.
 */
#include "game/play/AudioLibrary.h"

#include <utility>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "game/play/AudioManager.h"

namespace Quenza::Gulmora {

AudioLibrary& AudioLibrary::Shared() { return *Engine::SettingsAssets::Get<AudioLibrary>("AudioLibrary"); }

Engine::AudioSource* AudioLibrary::PlayClipAtPoint(const Clip& clip, Engine::Vector3 position, float volume, bool true3D) {
    AudioManager* manager = AudioManager::instance.Get();
    return manager ? manager->PlayClipAtPoint(clip, position, volume, true3D) : nullptr;
}

AudioLibrary::Clip* AudioLibrary::Field(std::string_view field) {
    // The table is built per call because it holds addresses of this object's members. A new
    // single sound needs a row here as well as a member, or LoadSettings reports its key as
    // unknown and the member stays null. The star sounds have no row: they are a list, which
    // LoadSettings handles before it calls Field.
    const std::pair<std::string_view, Clip*> fields[] = {
        {"bgMusic", &bgMusic},
        {"bgMusicInGame", &bgMusicInGame},
        {"coinSpawnSound", &coinSpawnSound},
        {"coinCollectSound", &coinCollectSound},
        {"buttonTap", &buttonTap},
        {"missionCollectSound", &missionCollectSound},
        {"missionCompleteSound", &missionCompleteSound},
        {"boosterUse", &boosterUse},
        {"freezeBooster", &freezeBooster},
        {"magnetBooster", &magnetBooster},
        {"expPowerUp", &expPowerUp},
        {"timePowerUp", &timePowerUp},
        {"bombActivate", &bombActivate},
        {"levelUp", &levelUp},
        {"lose", &lose},
        {"win", &win},
        {"explosionSound", &explosionSound},
        {"slimeEat", &slimeEat},
        {"collectSpecial", &collectSpecial},
        {"dizzySound", &dizzySound},
        {"spikeSound", &spikeSound},
        {"spikeStabSound", &spikeStabSound},
    };
    for (const auto& [name, clip] : fields)
        if (name == field) return clip;
    return nullptr;
}

bool AudioLibrary::LoadSettings(std::string_view json, std::string& error) {
    // Only unparsable text or a root that is not an object fails the load, and both return before
    // any clip is touched.
    auto root = Engine::ParseJson(json, &error);
    if (!root) return false;
    if (!root->is_object()) {
        error = "the audio library is not a JSON object";
        return false;
    }
    // Each field is read on its own: a bad entry is logged and leaves that one sound empty, not the library.
    for (auto it = root->begin(); it != root->end(); ++it) {
        const std::string& key = it.key();
        if (key == "starSFXs") {
            starSFXs.clear();
            if (!it->is_array()) {
                Engine::Log::Error("AudioLibrary: 'starSFXs' is not a list of clip names; no star sounds");
                continue;
            }
            // An entry that is not a string becomes a null clip instead of being dropped, so the
            // later ones keep their index: ["a", 5, "b"] gives three entries with the middle one
            // null.
            for (const auto& v : *it) starSFXs.push_back(v.is_string() ? Engine::AudioClip::LoadContent(v.get<std::string>()) : nullptr);
            continue;
        }
        Clip* field = Field(key);
        if (field == nullptr) {
            Engine::Log::Warning("AudioLibrary: unknown sound " + Engine::Log::Quote(key) + " is ignored");
            continue;
        }
        if (!it->is_string()) {
            Engine::Log::Error("AudioLibrary: " + Engine::Log::Quote(key) + " does not name a clip; that sound stays silent");
            continue;
        }
        *field = Engine::AudioClip::LoadContent(it->get<std::string>());
    }
    return true;
}

} // namespace Quenza::Gulmora
