/*
 * Drives the feedback around the hole: floating words, ground material values, swallow sounds and
 * the slime's menu pose. The components run independently of one another; the two sound players
 * share only the choice of audio library. Words live in a list that both a timed coroutine and
 * disabling clean up, and that list also decides when the anchor order restarts. The ground
 * materials are rewritten each frame from the hole's transform and keep what was last written.
 */
#include "game/play/PlayerEffects.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/ui/text/TextLabel.h"
#include "engine/ui/text/WorldTextLabel.h"
#include "game/play/AudioLibrary.h"

namespace Quenza::Gulmora {

namespace {

AudioLibrary& Library(AudioLibrary* library) { return library != nullptr ? *library : AudioLibrary::Shared(); }

// The search resumes where the tag was cut out, so back-to-back tags go too. The tag must not be
// empty, as an empty one would match at the same spot forever.
std::string WithoutTag(std::string text, const std::string& tag) {
    for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at)) text.erase(at, tag.size());
    return text;
}

/// Sets the text of the first canvas or world label on `object` itself (`root`) or, with `root` false, of the
/// first one below it; answers whether there was one.
bool SetFirstText(Engine::GameObject* object, bool root, const std::string& text) {
    if (root) {
        if (auto* label = object->GetComponent<Engine::TextLabel>()) return label->SetText(text), true;
        if (auto* label = object->GetComponent<Engine::WorldTextLabel>()) return label->SetText(text), true;
        return false;
    }
    // Depth first in child order: the first text that is not on the root.
    std::vector<Engine::Transform*> stack;
    // Children are pushed last to first so that the first is popped first: with children A and B,
    // A and everything below it are tried before B.
    for (int i = object->transform()->childCount(); i-- > 0;) stack.push_back(object->transform()->GetChild(i));
    while (!stack.empty()) {
        Engine::Transform* t = stack.back();
        stack.pop_back();
        if (SetFirstText(t->gameObject(), true, text)) return true;
        for (int i = t->childCount(); i-- > 0;) stack.push_back(t->GetChild(i));
    }
    return false;
}

} // namespace

// --- floating words -----------------------------------------------------------------------------------

void PlayerWordEffectSpawner::SpawnWord(const std::string& wordText) {
    SpawnWord(wordText, wordText.find(' ') != std::string::npos ? 1 : 0);
}

void PlayerWordEffectSpawner::SpawnWord(const std::string& wordText, int type) {
    // The range is tested before the cast index is used, and the empty slot last, so a bad type
    // never reads outside the list.
    if (type < 0 || static_cast<std::size_t>(type) >= wordTemplates.size() || !wordTemplates[static_cast<std::size_t>(type)]) {
        Engine::Log::Error("PlayerWordEffectSpawner has no word template " + std::to_string(type));
        return;
    }
    if (spawnPoses.empty()) {
        Engine::Log::Error("PlayerWordEffectSpawner has no anchors");
        return;
    }
    // The index is a public field and the anchor list can change between words, so it is checked
    // again before use.
    if (currentSpawnIndex < 0 || static_cast<std::size_t>(currentSpawnIndex) >= spawnPoses.size()) currentSpawnIndex = 0;
    Engine::Transform* anchor = spawnPoses[static_cast<std::size_t>(currentSpawnIndex)].Get();
    Engine::GameObject* word = Engine::Object::Instantiate(wordTemplates[static_cast<std::size_t>(type)].Get(), anchor);
    word->SetActive(true);
    SetFirstText(word, true, WithoutTag(wordText, kEffectFontTag));
    // This search starts below the root, so the untagged text just set there stays.
    SetFirstText(word, false, wordText);
    // With three anchors the words take 0, 1, 2 and then 0 again.
    currentSpawnIndex = (currentSpawnIndex + 1) % static_cast<int>(spawnPoses.size());
    spawnedWords.emplace_back(word);
    StartCoroutine(RemoveLater(Engine::Ref<Engine::GameObject>(word)));
}

// The reference is taken by value because the coroutine outlives the call that started it.
Engine::IEnumerator PlayerWordEffectSpawner::RemoveLater(Engine::Ref<Engine::GameObject> word) {
    co_yield Engine::WaitForSeconds(kWordSeconds);
    if (word) Engine::Object::Destroy(word.Get());
    // Drops this word along with entries whose object is already gone, so the emptiness test below
    // counts live words.
    std::erase_if(spawnedWords, [&](const Engine::Ref<Engine::GameObject>& w) { return !w || w.Get() == word.Get(); });
    if (spawnedWords.empty()) currentSpawnIndex = 0;
}

void PlayerWordEffectSpawner::OnDisable() {
    Engine::Log::Info("OnDisable");
    for (auto& word : spawnedWords)
        if (word) Engine::Object::Destroy(word.Get());
    spawnedWords.clear();
    currentSpawnIndex = 0;
}

void PlayerWordEffectSpawner::OnRemap(const Engine::RefRemap& remap) {
    remap(wordTemplates);
    remap(spawnPoses);
    remap(spawnedWords);
}

// --- ground materials ---------------------------------------------------------------------------------

int ModuleManage::PositionId() {
    // Looked up on the first call, then shared by all instances.
    static const int id = Engine::Shader::PropertyToID("_Position");
    return id;
}

int ModuleManage::ScaleId() {
    static const int id = Engine::Shader::PropertyToID("_Scale");
    return id;
}

void ModuleManage::Awake() { Write(); }

void ModuleManage::Update() { Write(); }

void ModuleManage::Write() {
    if (!Hole) return; // the last values stay
    position = Hole->transform()->position();
    scale = Hole->transform()->lossyScale();
    for (const auto& m : moduleMaterials) {
        if (!m) continue;
        m->SetVector(PositionId(), Engine::Vector4(position.x, position.y, position.z, 0.0f));
        m->SetVector(ScaleId(), Engine::Vector4(scale.x, scale.y, scale.z, 0.0f));
    }
}

// The materials can outlive this component, so the hole's last size would otherwise remain in
// them; "_Position" is left as it was.
void ModuleManage::OnDestroy() {
    for (const auto& m : moduleMaterials)
        if (m) m->SetVector(ScaleId(), Engine::Vector4(0.0f, 0.0f, 0.0f, 0.0f));
}

void ModuleManage::OnRemap(const Engine::RefRemap& remap) { remap(Hole); }

// --- swallow sounds -----------------------------------------------------------------------------------

void PlayEatSoundReceiver::PlayEatSound() {
    AudioLibrary::PlayClipAtPoint(Library(audioLibrary).slimeEat, transform()->position(), 1.0f, false);
}

void PlayAudioWhenScaleIsZero::Update() {
    // Only the local x scale counts: 0.010 triggers, 0.011 does not.
    if (audioPlayed || !(transform()->localScale().x < kThreshold)) return;
    // Set before the wait, or each frame during it would start another sound. Growing back does
    // not clear it.
    audioPlayed = true;
    StartCoroutine(PlayLater(Engine::Random::Range(0.0f, kMaxWait)));
}

Engine::IEnumerator PlayAudioWhenScaleIsZero::PlayLater(float wait) {
    co_yield Engine::WaitForSeconds(wait);
    // Read after the wait, so the sound starts where the camera is by then, or at this object if
    // there is no main camera.
    Engine::Camera* camera = Engine::Camera::main();
    const Engine::Vector3 at = camera != nullptr ? camera->transform()->position() : transform()->position();
    AudioLibrary::PlayClipAtPoint(Library(audioLibrary).slimeEat, at, 1.0f, false);
}

void PlayAudioWhenScaleIsZero::OnDisable() { audioPlayed = false; }

// --- slime skin ---------------------------------------------------------------------------------------

void SlimeSkin::SetMenuRenderMode() {
    // The turn is applied even without a renderer, and it resets the local x and z angles to zero.
    transform()->SetLocalEulerAngles(Engine::Vector3(0.0f, static_cast<float>(previewYRotation), 0.0f));
    if (!slimeRenderer) return;
    if (const auto& material = slimeRenderer->material()) material->SetInt("_ClipPos", 1);
}

// A reference field added to the class must be listed here too, or remapping passes it by.
void SlimeSkin::OnRemap(const Engine::RefRemap& remap) {
    remap(eatVFX);
    remap(collectStar);
    remap(lvUp);
    remap(animator);
    remap(slimeRenderer);
    remap(slimeBaseModel);
    remap(slimeBoosterModel);
}

} // namespace Quenza::Gulmora
