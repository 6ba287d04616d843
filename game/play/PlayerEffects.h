#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Animator.h"
#include "game/play/Edible.h"

namespace Quenza::Gulmora {

class AudioLibrary;

/// Floating words over the hole: each booster or power-up word is a copy of a text template shown at the
/// next anchor for 2 s.
class PlayerWordEffectSpawner : public Engine::Cloneable<PlayerWordEffectSpawner, Engine::MonoBehaviour> {
public:
    /// The font tag that only the template's inner text keeps.
    static constexpr const char* kEffectFontTag =
        "<font=\"PANTON-VORKA-EFFECT SDF\" material=\"PANTON-VORKA-EFFECT SDF Yellow\">";
    /// Seconds a word stays.
    static constexpr float kWordSeconds = 2.0f;

    /// Text templates: 0 for single words, 1 for texts with a blank. Each holds a text on its root and at
    /// least one more text inside.
    std::vector<Engine::Ref<Engine::GameObject>> wordTemplates;
    /// Anchors the words take in turn.
    std::vector<Engine::Ref<Engine::Transform>> spawnPoses;
    /// The words shown now.
    std::vector<Engine::Ref<Engine::GameObject>> spawnedWords;
    int currentSpawnIndex = 0;

    /// Shows `wordText` with the second template when it holds a blank, else the first.
    void SpawnWord(const std::string& wordText);
    /// Shows `wordText` with template `type` at the next anchor (logged and skipped without one).
    void SpawnWord(const std::string& wordText, int type);

    void OnRemap(const Engine::RefRemap& remap) override;

protected:
    void OnDisable() override;

private:
    Engine::IEnumerator RemoveLater(Engine::Ref<Engine::GameObject> word);
};

/// Hands the hole's world position and scale to the ground materials ("_Position", "_Scale") at creation and
/// every frame; a destroyed component leaves every material's "_Scale" at zero.
class ModuleManage : public Engine::Cloneable<ModuleManage, Engine::MonoBehaviour> {
public:
    Engine::Ref<Engine::GameObject> Hole;
    std::vector<std::shared_ptr<Engine::Material>> moduleMaterials;
    Engine::Vector3 position;
    Engine::Vector3 scale;

    void OnRemap(const Engine::RefRemap& remap) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Write();
    static int PositionId();
    static int ScaleId();
};

/// Plays the swallow clip where it stands (bound at assembly).
class PlayEatSoundReceiver : public Engine::Cloneable<PlayEatSoundReceiver, Engine::MonoBehaviour> {
public:
    AudioLibrary* audioLibrary = nullptr; ///< null: the shared library
    void PlayEatSound();
};

/// Plays the swallow clip at the camera once its object has shrunk below 0.011, after a random wait of up to
/// 0.3 s; once per shrink (disabling the object arms it again).
class PlayAudioWhenScaleIsZero : public Engine::Cloneable<PlayAudioWhenScaleIsZero, Engine::MonoBehaviour> {
public:
    static constexpr float kThreshold = 0.011f;
    static constexpr float kMaxWait = 0.3f;
    AudioLibrary* audioLibrary = nullptr; ///< null: the shared library
    bool audioPlayed = false;

protected:
    void Update() override;
    void OnDisable() override;

private:
    Engine::IEnumerator PlayLater(float wait);
};

/// A slime skin model: its effects, animator and renderer, and the menu pose.
class SlimeSkin : public Engine::Cloneable<SlimeSkin, Engine::MonoBehaviour> {
public:
    Engine::Ref<Engine::ParticleSystem> eatVFX, collectStar, lvUp;
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::Renderer> slimeRenderer;
    int previewYRotation = 0;
    Engine::Ref<Engine::GameObject> slimeBaseModel, slimeBoosterModel;

    /// Turns the model to its preview angle and sets "_ClipPos" to 1 on its material.
    void SetMenuRenderMode();

    void OnRemap(const Engine::RefRemap& remap) override;
};

/// A capsule holding a skin: a plain edible.
class SkinCapsule : public Engine::Cloneable<SkinCapsule, Edible> {};

/// Marks an object as a collectable sprite.
class CollectSprite : public Engine::Cloneable<CollectSprite, Engine::MonoBehaviour> {};

/// Marks an object whose materials are replaced.
class MaterialReplacer : public Engine::Cloneable<MaterialReplacer, Engine::MonoBehaviour> {};

} // namespace Quenza::Gulmora
