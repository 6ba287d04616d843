/*
 * Holds effect and music clips in lists addressed by index, filled either by name when the JSON
 * settings are read or on demand from the asset reference at the same index. Look-ups by name
 * first turn the name into an index, so a miss by name and an index out of range both end as a
 * null clip. On-demand loads fill the slot from a completion callback, so a caller has to look the
 * clip up again once the load is done. Slot i and reference i belong together, and the code keeps
 * empty places to preserve that pairing.
 */
#include "framework/ui/audio/AudioCollection.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/Addressables.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"

namespace Zandu::Audio {

namespace {

// The length test comes first so that the loop can index both views by the same i. The casts
// matter because std::tolower is undefined for negative values, which a plain char may hold.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

using ClipList = std::vector<std::shared_ptr<Engine::AudioClip>>;

// Accepts the -1 that Find returns for a miss and turns it into null, so callers can pass Find's
// result straight in. The sign is tested before the cast to an unsigned index.
std::shared_ptr<Engine::AudioClip> At(const ClipList& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(index)];
}

// Empty slots are passed over but still counted: in a list of null, "click", "CLICK", a search for
// "Click" gives 1, the first of the two matches.
int Find(const ClipList& list, std::string_view name) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] && EqualsIgnoreCase(list[i]->name(), name)) return static_cast<int>(i);
    return -1;
}

// The asset system owns what it loaded; the slot gets its own clip over the same samples, so that it stays
// valid after the load is released.
std::shared_ptr<Engine::AudioClip> OwnCopy(const Engine::AudioClip* loaded) {
    if (loaded == nullptr) return nullptr;
    return std::make_shared<Engine::AudioClip>(loaded->name(), loaded->sampleData());
}

// A missing key counts as success and leaves `out` as it was. On failure `out` may already hold
// the entries before the bad one: for ["a", 3] it keeps "a", so the caller must discard it.
bool ReadNames(const Engine::Json& root, const char* key, std::vector<std::string>& out, std::string& error) {
    auto it = root.find(key);
    if (it == root.end()) return true;
    if (!it->is_array()) {
        error = std::string("'") + key + "' is not a list";
        return false;
    }
    for (const auto& v : *it) {
        if (!v.is_string()) {
            error = std::string("'") + key + "' holds an entry that is not a text";
            return false;
        }
        out.push_back(v.get<std::string>());
    }
    return true;
}

}  // namespace

std::shared_ptr<Engine::AudioClip> LoadContentClip(const std::string& name) {
    // The engine logs a missing clip; the slot then stays empty and silent.
    return Engine::AudioClip::LoadContent(name);
}

std::shared_ptr<Engine::AudioClip> AudioCollection::GetSFXClip(int pIndex) const { return At(sfxClips, pIndex); }
std::shared_ptr<Engine::AudioClip> AudioCollection::GetMusicClip(int pIndex) const { return At(musicClips, pIndex); }

std::shared_ptr<Engine::AudioClip> AudioCollection::GetSFXClip(std::string_view pName) const {
    return At(sfxClips, Find(sfxClips, pName));
}

std::shared_ptr<Engine::AudioClip> AudioCollection::GetSFXClip(std::string_view pKey, int& pIndex) const {
    pIndex = -1;
    pIndex = Find(sfxClips, pKey);
    return At(sfxClips, pIndex);
}

std::shared_ptr<Engine::AudioClip> AudioCollection::GetMusicClip(std::string_view pKey) const {
    return At(musicClips, Find(musicClips, pKey));
}

std::shared_ptr<Engine::AudioClip> AudioCollection::GetMusicClip(std::string_view pKey, int& pIndex) const {
    const int found = Find(musicClips, pKey);
    // On a miss the caller's old value survives: with pIndex 4 on entry it is still 4 on return.
    // Test the returned clip, not the index.
    if (found >= 0) pIndex = found;
    return At(musicClips, found);
}

std::vector<std::string> AudioCollection::GetSFXNames() const {
    std::vector<std::string> names;
    names.reserve(sfxClips.size());
    // Empty slots add an entry too, so that position i in the result matches slot i.
    for (const auto& clip : sfxClips) names.push_back(clip ? clip->name() : std::string());
    return names;
}

void AudioCollection::LoadABSfx(int pIndex) {
    if (pIndex < 0 || pIndex >= static_cast<int>(sfxClips.size())) return;
    const auto i = static_cast<std::size_t>(pIndex);
    // A filled slot is left alone. The reference list may be shorter than the clip list, so its
    // size is tested before the entry is read.
    if (sfxClips[i] || i >= abSfxClips.size() || !abSfxClips[i].RuntimeKeyIsValid()) return;
    Engine::AssetReference& ref = abSfxClips[i];
    // A reference loads its asset once: a load under way or done is awaited rather than started again.
    auto handle = ref.IsValid() ? ref.OperationHandle().Convert<Engine::AudioClip>() : ref.LoadAssetAsync<Engine::AudioClip>();
    // Copied for the callback, which can then name the asset without going back to the reference
    // list.
    const std::string key = ref.RuntimeKey();
    handle.Completed([this, i, key](Engine::AsyncOperationHandle<Engine::AudioClip> done) {
        if (done.Status() != Engine::AsyncOperationStatus::Succeeded || done.Result() == nullptr) {
            Engine::Log::Error("Effect clip '" + Engine::Log::Escape(key) + "' failed to load: " + done.OperationException());
            return;
        }
        // The list may have become shorter since the load began, so the index is tested again.
        if (i < sfxClips.size()) sfxClips[i] = OwnCopy(done.Result());
    });
}

void AudioCollection::LoadABMusic(int pIndex) {
    if (pIndex < 0 || pIndex >= static_cast<int>(musicClips.size())) return;
    const auto i = static_cast<std::size_t>(pIndex);
    if (musicClips[i] || i >= abMusicClips.size() || !abMusicClips[i].RuntimeKeyIsValid()) return;
    const std::string key = abMusicClips[i].RuntimeKey();
    auto handle = Engine::Addressables::LoadAssetAsync<Engine::AudioClip>(key);
    // The handle list grows only when a load needs it. The checks above put i inside musicClips,
    // so after this it is a valid index here too.
    if (m_musicLoads.size() < musicClips.size()) m_musicLoads.resize(musicClips.size());
    // A second load of the same slot replaces the first, which is released so that nothing leaks.
    if (m_musicLoads[i].IsValid()) Engine::Addressables::Release(m_musicLoads[i]);
    m_musicLoads[i] = handle;
    handle.Completed([this, i, key](Engine::AsyncOperationHandle<Engine::AudioClip> done) {
        if (done.Status() != Engine::AsyncOperationStatus::Succeeded || done.Result() == nullptr) {
            Engine::Log::Error("Music clip '" + Engine::Log::Escape(key) + "' failed to load: " + done.OperationException());
            return;
        }
        if (i < musicClips.size()) musicClips[i] = OwnCopy(done.Result());
    });
}

// The range is that of the reference list: a slot without a valid reference keeps its clip, since
// nothing could load it again on demand.
void AudioCollection::UnloadABSfx(int pIndex) {
    if (pIndex < 0 || pIndex >= static_cast<int>(abSfxClips.size())) return;
    const auto i = static_cast<std::size_t>(pIndex);
    if (!abSfxClips[i].RuntimeKeyIsValid()) return;
    // Only the slot's share of the clip is dropped; a caller still holding the pointer keeps the
    // clip alive.
    if (i < sfxClips.size()) sfxClips[i] = nullptr;
    abSfxClips[i].ReleaseAsset();
}

void AudioCollection::UnloadABMusic(int pIndex) {
    if (pIndex < 0 || pIndex >= static_cast<int>(abMusicClips.size())) return;
    const auto i = static_cast<std::size_t>(pIndex);
    if (!abMusicClips[i].RuntimeKeyIsValid()) return;
    if (i < musicClips.size()) musicClips[i] = nullptr;
    // The music was loaded by key, so its release goes to that load; the reference holds none of its own.
    if (i < m_musicLoads.size() && m_musicLoads[i].IsValid()) Engine::Addressables::Release(m_musicLoads[i]);
    // Clearing the handle keeps a later load or unload of this slot from releasing it a second
    // time.
    if (i < m_musicLoads.size()) m_musicLoads[i] = {};
    abMusicClips[i].ReleaseAsset();
}

bool AudioCollection::LoadSettings(std::string_view json, std::string& error) {
    auto root = Engine::ParseJson(json, &error);
    if (!root) return false;
    if (!root->is_object()) {
        error = "the audio collection is not a JSON object";
        return false;
    }
    // All four lists are read into locals before a member changes, so malformed settings leave the
    // collection as it was.
    std::vector<std::string> sfx, music, abSfx, abMusic;
    if (!ReadNames(*root, "sfxClips", sfx, error) || !ReadNames(*root, "musicClips", music, error) ||
        !ReadNames(*root, "abSfxClips", abSfx, error) || !ReadNames(*root, "abMusicClips", abMusic, error))
        return false;
    sfxClips.clear();
    musicClips.clear();
    // An empty name still takes a slot, so that later indexes do not shift: ["a", "", "b"] puts
    // "b" in slot 2.
    for (const auto& n : sfx) sfxClips.push_back(n.empty() ? nullptr : LoadContentClip(n));
    for (const auto& n : music) musicClips.push_back(n.empty() ? nullptr : LoadContentClip(n));
    abSfxClips.clear();
    abMusicClips.clear();
    for (const auto& k : abSfx) abSfxClips.emplace_back(k);
    for (const auto& k : abMusic) abMusicClips.emplace_back(k);
    return true;
}

}  // namespace Zandu::Audio
