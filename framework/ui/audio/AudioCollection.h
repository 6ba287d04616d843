#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetReference.h"
#include "engine/audio/AudioClip.h"
#include "engine/assets/ScriptableObject.h"

namespace Zandu::Audio {

/// The clips of an audio manager: effect and music lists addressed by index or by clip name, and for each
/// index an optional asset reference from which the clip can be loaded on demand. The game's effect ids are
/// indexes into `sfxClips`. As a settings asset its JSON names the clips of content/audio:
/// {"sfxClips": ["sfx_button", ...], "musicClips": [...], "abSfxClips": [key or "", ...], "abMusicClips": [...]};
/// a clip that cannot be read leaves its slot empty, with an error in the log.
class AudioCollection : public Engine::ScriptableObject {
public:
    /// Settings for the tool that writes clip-id source files; nothing reads them at run time.
    struct ScriptGenerator {
        std::string namespace_;
        std::string inputMusicsFolder;
        std::string inputSfxsFolder;
        std::string outputIDsFolder;
    };

    std::vector<std::shared_ptr<Engine::AudioClip>> sfxClips;   ///< effect clips (a slot may be empty)
    std::vector<std::shared_ptr<Engine::AudioClip>> musicClips; ///< music clips
    std::vector<Engine::AssetReference> abSfxClips;             ///< per effect index, a loadable reference
    std::vector<Engine::AssetReference> abMusicClips;           ///< per music index, a loadable reference
    ScriptGenerator generator;                                  ///< id-file generator settings

    // --- look-ups ------------------------------------------------------------------------------------
    /// The effect clip at `pIndex`; null outside the list.
    std::shared_ptr<Engine::AudioClip> GetSFXClip(int pIndex) const;
    /// The music clip at `pIndex`; null outside the list.
    std::shared_ptr<Engine::AudioClip> GetMusicClip(int pIndex) const;
    /// The first effect clip whose name equals `pName` ignoring case; null when none.
    std::shared_ptr<Engine::AudioClip> GetSFXClip(std::string_view pName) const;
    /// The same; `pIndex` is set to −1 first, then to the index found.
    std::shared_ptr<Engine::AudioClip> GetSFXClip(std::string_view pKey, int& pIndex) const;
    /// The first music clip whose name equals `pKey` ignoring case; null when none.
    std::shared_ptr<Engine::AudioClip> GetMusicClip(std::string_view pKey) const;
    /// The same; `pIndex` is written only when a clip is found.
    std::shared_ptr<Engine::AudioClip> GetMusicClip(std::string_view pKey, int& pIndex) const;
    /// The effect clips' names in list order (an empty slot gives "").
    std::vector<std::string> GetSFXNames() const;

    // --- loads on demand -----------------------------------------------------------------------------
    /// Starts loading the effect slot `pIndex` from its reference, when the slot is inside the list, empty
    /// and has a reference; returns at once. A failed load leaves the slot empty and is logged.
    void LoadABSfx(int pIndex);
    /// The same for a music slot; it loads by the reference's key, not through the reference's own load.
    void LoadABMusic(int pIndex);
    /// Empties the effect slot and releases its reference's load (when the slot has a reference).
    void UnloadABSfx(int pIndex);
    /// Empties the music slot and releases its load (when the slot has a reference).
    void UnloadABMusic(int pIndex);

    bool LoadSettings(std::string_view json, std::string& error) override;

private:
    // The music loads by key, held here so that unloading can release them.
    std::vector<Engine::AsyncOperationHandle<Engine::AudioClip>> m_musicLoads;
};

/// Reads content clip `name` (content/audio/<name>.wav or .ogg); null, with an error naming it, when missing.
std::shared_ptr<Engine::AudioClip> LoadContentClip(const std::string& name);

}  // namespace Zandu::Audio
